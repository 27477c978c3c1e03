#include "core/editor/UndoStack.h"

#include "core/Text.h"
#include "core/editor/KeyLabel.h"
#include "core/shell/PathRules.h"

#include <algorithm>

namespace tacticon {

namespace {

// Whether the step was made in the file the editor now writes; if not, says which layer to edit.
bool InEditedFile(const UndoStep& step, const Editor& editor, EditResult& result) {
    if (SamePath(step.path, editor.EditedPath(), kNativePathStyle)) {
        return true;
    }
    result.messages.push_back(step.name + " was made in " + LayerFileName(step.path) +
                              ": choose that layer to edit before undoing or redoing it");
    return false;
}

// The edit as made in the edited file: the step was made there (InEditedFile), though its path
// may be written in another form (letter case, separators on Windows).
KeyEdit InEditedLayer(KeyEdit edit, const Editor& editor) {
    edit.path = editor.EditedPath();
    return edit;
}

} // namespace

bool UndoStack::Record(const Editor& editor, const EditResult& result, std::string name) {
    UndoStep step;
    step.name = std::move(name);
    const std::size_t count = std::min(result.writes.size(), result.edits.size());
    for (std::size_t i = 0; i < count; ++i) {
        const KeyEdit& edit = result.edits[i];
        if (edit.removed == edit.inserted) {
            continue; // the file already read so
        }
        step.writes.push_back({result.writes[i].node, edit});
    }
    // A failed write left a label the file does not hold: undo puts it back, redo tries again.
    for (const auto& [node, edit] : result.failed) {
        step.writes.push_back({node, edit, false});
    }
    if (step.writes.empty()) {
        return false;
    }
    step.path = editor.EditedPath();
    m_undo.push_back(std::move(step));
    if (m_undo.size() > kMaxSteps) {
        m_undo.erase(m_undo.begin());
    }
    m_redo.clear();
    return true;
}

EditResult UndoStack::Replay(Editor& editor, std::vector<UndoStep>& from, std::vector<UndoStep>& to,
                             bool forward) {
    EditResult result;
    if (from.empty()) {
        return result;
    }
    UndoStep& step = from.back();
    if (!InEditedFile(step, editor, result)) {
        return result;
    }
    // Undo goes from the last write back; redo from the first on.
    std::vector<KeyWrite> done;
    const std::size_t count = step.writes.size();
    for (std::size_t n = 0; n < count; ++n) {
        KeyWrite write = step.writes[forward ? n : count - 1 - n];
        if (!write.written && !forward) {
            editor.Relabel(write.node, {}); // the file never held the new value
        } else if (const int error =
                       editor.Revert(write.node, InEditedLayer(write.edit, editor), forward);
                   error != 0) {
            result.messages.push_back(Editor::SaveErrorText(error, write.edit.section,
                                                            write.edit.key, editor.EditedPath()));
            break;
        } else {
            result.wrote = true;
            write.written = true;
        }
        result.changedNodes.push_back(write.node);
        done.push_back(write);
    }
    if (done.empty()) {
        return result;
    }
    if (forward) {
        step.writes.erase(step.writes.begin(),
                          step.writes.begin() + static_cast<std::ptrdiff_t>(done.size()));
    } else {
        step.writes.resize(count - done.size());
        std::reverse(done.begin(), done.end());
    }
    UndoStep moved{step.name, std::move(done), step.path};
    if (step.writes.empty()) {
        from.pop_back();
    }
    to.push_back(std::move(moved));
    return result;
}

EditResult UndoStack::Undo(Editor& editor) {
    return Replay(editor, m_undo, m_redo, false);
}

EditResult UndoStack::Redo(Editor& editor) {
    return Replay(editor, m_redo, m_undo, true);
}

void UndoStack::Clear() {
    m_undo.clear();
    m_redo.clear();
}

void UndoShelf::Keep(const std::string& path, UndoStack steps, std::string bytes) {
    if (!steps.CanUndo() && !steps.CanRedo()) {
        m_kept.erase(path);
        return;
    }
    m_kept.insert_or_assign(path, std::make_pair(std::move(steps), std::move(bytes)));
}

std::optional<UndoStack> UndoShelf::Take(const std::string& path, const std::string& bytes) {
    const auto found = m_kept.find(path);
    if (found == m_kept.end()) {
        return std::nullopt;
    }
    std::optional<UndoStack> steps;
    if (found->second.second == bytes) {
        steps = std::move(found->second.first);
    }
    m_kept.erase(found);
    return steps;
}

} // namespace tacticon
