/*
 * Makes a value reader that parses rules text once and answers each section and key lookup from
 * that one parse.
 */
#include "core/editor/LabelRefresh.h"

#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"

#include <memory>

namespace tacticon {

ValueReader RulesTextReader(std::string text) {
    // Shared, so every copy of the returned reader uses the same parse.
    auto file = std::make_shared<const RulesFile>(std::move(text));
    return [file](std::string_view section, std::string_view key) {
        const auto value = file->Lookup(section, key);
        return value ? std::string(value->substr(0, kProfileBufferSize - 1)) : std::string("Empty");
    };
}

} // namespace tacticon
