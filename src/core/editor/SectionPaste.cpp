#include "core/editor/SectionPaste.h"

#include "core/rulesfile/SectionText.h"
#include "core/stack/ValueReader.h"

namespace tacticon {

EditResult PasteNewSection(Editor& editor, std::string_view text, std::string_view newName) {
    EditResult result;
    const RulesFile& file = editor.Layers().Edited().file;
    SectionPaste paste = PasteSectionText(file, text, newName);
    if (!paste.problem.empty()) {
        result.messages.push_back(paste.problem);
        return result;
    }
    // The key that undo looks at to tell the section is still as the paste left it: the first
    // key of the new section, or none for a section of no keys.
    const RulesFile pasted(paste.append);
    const std::vector<RulesFile::Entry> entries = pasted.Entries();
    KeyEdit edit;
    edit.path = editor.EditedPath();
    edit.section = std::string(pasted.SectionNames().front());
    edit.key = entries.empty() ? std::string() : std::string(entries.front().key);
    edit.offset = file.Text().size();
    edit.inserted = std::move(paste.append);
    // The paste is the redo of an edit from the file as it is: nothing at its end, the section
    // absent, then the appended bytes.
    if (const int error = editor.Revert(kNoNode, edit, true); error != 0) {
        result.messages.push_back(
            Editor::SaveErrorText(error, edit.section, edit.key, editor.EditedPath()));
        return result;
    }
    if (const auto value = editor.Layers().Edited().file.Lookup(edit.section, edit.key)) {
        edit.after = ValueTextFromFile(*value);
    }
    result.wrote = true;
    result.writes.push_back({kNoNode, edit.after});
    result.edits.push_back(std::move(edit));
    return result;
}

bool AddsSection(const UndoStep& step) {
    for (const KeyWrite& write : step.writes) {
        // The section's header at the start of a line of the inserted bytes.
        const std::string& inserted = write.edit.inserted;
        const std::string header = "[" + write.edit.section + "]";
        if (!write.edit.removed.empty()) {
            continue;
        }
        for (std::size_t at = inserted.find(header); at != std::string::npos;
             at = inserted.find(header, at + 1)) {
            if (at == 0 || inserted[at - 1] == '\n') {
                return true;
            }
        }
    }
    return false;
}

} // namespace tacticon
