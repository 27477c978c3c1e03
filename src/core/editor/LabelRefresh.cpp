#include "core/editor/LabelRefresh.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"

#include <memory>

namespace tacticon {

ValueReader RulesTextReader(std::string text) {
    auto file = std::make_shared<const RulesFile>(std::move(text));
    return [file](std::string_view section, std::string_view key) {
        const auto value = file->Lookup(section, key);
        return value ? std::string(value->substr(0, kProfileBufferSize - 1)) : std::string("Empty");
    };
}

std::vector<NodeId> RefreshLabels(Editor& editor, int* error, bool* shapeChanged) {
    if (editor.HasLayers()) {
        return editor.RefreshLayers(error, shapeChanged);
    }
    if (shapeChanged != nullptr) {
        *shapeChanged = false; // also when the file cannot be read
    }
    std::string text;
    // Read past the profile read's cache: the file changed behind the editor's back.
    const int readError = ReadWholeFile(editor.RulesPath(), text);
    if (error != nullptr) {
        *error = readError;
    }
    if (readError != 0) {
        return {};
    }
    RulesTree fresh;
    TreeBuilder(fresh, editor.GetCatalogue(), RulesTextReader(std::move(text))).BuildTree();
    return editor.TakeLabels(fresh, shapeChanged);
}

} // namespace tacticon
