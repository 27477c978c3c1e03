/*
 * Exposes the embedded factory bytes as a view, parses them once into a RulesFile, and serves
 * value lookups and whole-file writes from that one copy.
 */
#include "core/editor/FactoryRules.h"

#include "core/Text.h"
#include "core/rulesfile/AtomicFile.h"

#include <cstddef>

namespace tacticon {

// Generated at build time from data/factory-rules.ini (cmake/EmbedBytes.cmake).
extern const unsigned char kFactoryRulesData[];
extern const std::size_t kFactoryRulesDataSize;

std::string_view FactoryRulesBytes() {
    return {reinterpret_cast<const char*>(kFactoryRulesData), kFactoryRulesDataSize};
}

const RulesFile& FactoryRules() {
    // A function-local static is built on the first call, is initialised only once even under
    // concurrent first calls, and lives until the program exits.
    static const RulesFile factory{std::string(FactoryRulesBytes())};
    return factory;
}

std::optional<std::string> FactoryValue(std::string_view section, std::string_view key) {
    const auto value = FactoryRules().Lookup(section, key);
    if (!value) {
        return std::nullopt;
    }
    // An inline comment after ';' is cut first and then blanks are trimmed, so "HollowPoint ;
    // note" gives "HollowPoint".
    return std::string(TrimBlanks(BeforeFirst(*value, ';')));
}

int WriteFactoryRules(const std::string& path) {
    return ReplaceFile(path, std::string(FactoryRulesBytes()));
}

} // namespace tacticon
