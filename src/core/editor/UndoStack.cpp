#include "core/editor/UndoStack.h"

#include "core/editor/EditorText.h"
#include "core/editor/KeyLabel.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"
#include "core/shell/PathRules.h"

#include <algorithm>

namespace tacticon {

namespace {

// The bytes a value write replaces: the text after "=" up to an inline comment, blanks trimmed.
std::optional<std::string> ReplaceableValue(const RulesFile& file, std::string_view section,
                                            std::string_view key) {
    const auto raw = file.Lookup(section, key);
    if (!raw) {
        return std::nullopt;
    }
    return std::string(TrimTrailingBlanks(BeforeFirst(*raw, ';')));
}

// Puts one key back to `value` (nullopt: removes it). When the whole file is kept and the file
// still holds exactly `expected`, the kept `restore` bytes replace it first; the key write after
// that changes nothing and only lets the profile reader see the new file.
int WriteBack(const std::string& path, const KeyWrite& write,
              const std::optional<std::string>& value, const std::string& expected,
              const std::string& restore) {
    if (write.keepsText) {
        const int error = EditFile(path, [&](std::string& text, bool exists) {
            if (exists && text == expected) {
                text = restore;
            }
            return 0;
        });
        if (error != 0) {
            return error;
        }
    }
    return value ? WriteProfileString(write.section, write.key, *value, path)
                 : DeleteProfileKey(write.section, write.key, path);
}

// Whether the step was made in the file the editor now writes; if not, says which layer to edit.
bool InEditedFile(const UndoStep& step, const Editor& editor, EditResult& result) {
    if (SamePath(step.path, editor.RulesPath(), kNativePathStyle)) {
        return true;
    }
    result.messages.push_back(step.name + " was made in " + LayerFileName(step.path) +
                              ": choose that layer to edit before undoing or redoing it");
    return false;
}

} // namespace

UndoStack::Snapshot UndoStack::Begin(const Editor& editor) const {
    Snapshot snapshot;
    snapshot.fileExists = ReadWholeFile(editor.RulesPath(), snapshot.text) == 0;
    if (!snapshot.fileExists) {
        snapshot.text.clear();
    }
    const RulesTree& tree = editor.Tree();
    snapshot.labels.reserve(tree.Size());
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        snapshot.labels.push_back(tree.Label(node));
    }
    return snapshot;
}

bool UndoStack::Record(const Snapshot& before, const Editor& editor, const EditResult& result,
                       std::string name) {
    const RulesTree& tree = editor.Tree();
    UndoStep step;
    step.name = std::move(name);
    // Each write is replayed on the old bytes with the file's own writer, which gives the bytes
    // between the writes of a step and tells whether writing the old value back restores them.
    RulesFile current(before.text);
    for (NodeId node : result.changedNodes) {
        if (!tree.Contains(node) || static_cast<std::size_t>(node) >= before.labels.size()) {
            continue;
        }
        KeyWrite write;
        write.node = node;
        write.section = editor.SectionName(editor.SectionNodeOf(node));
        write.labelBefore = before.labels[static_cast<std::size_t>(node)];
        write.labelAfter = tree.Label(node);
        write.key = LabelKey(write.labelAfter);
        if (write.section.empty() || write.key.empty()) {
            continue;
        }
        write.before = ReplaceableValue(current, write.section, write.key);
        RulesFile next = current;
        // The editor says what it wrote; over layers the label shows the value in effect, which
        // may come from another layer, and Default may have removed the key.
        const auto written = std::find_if(result.writes.rbegin(), result.writes.rend(),
                                          [node](const KeyWritten& w) { return w.node == node; });
        if (written != result.writes.rend() && !written->value) {
            next.RemoveKey(write.section, write.key);
            write.after = std::nullopt;
        } else if (const auto value = written != result.writes.rend()
                                          ? std::optional<std::string>(written->value)
                                          : LabelValue(write.labelAfter)) {
            const std::string text(TrimBlanks(*value));
            if (next.SetValue(write.section, write.key, text)) {
                write.after = text;
            } else {
                write.after = write.before;
            }
        } else {
            // A bare label: Default took the key's line out, for the game to use its own value.
            next.RemoveKey(write.section, write.key);
            write.after = std::nullopt;
        }
        RulesFile inverse = next;
        if (write.before) {
            inverse.SetValue(write.section, write.key, *write.before);
        } else {
            inverse.RemoveKey(write.section, write.key);
        }
        if (inverse.Text() != current.Text()) {
            write.keepsText = true;
            write.textBefore = current.Text();
            write.textAfter = next.Text();
        }
        if (next.Text() == current.Text() && write.labelBefore == write.labelAfter) {
            continue;
        }
        current = std::move(next);
        step.writes.push_back(std::move(write));
    }

    std::string actual;
    if (ReadWholeFile(editor.RulesPath(), actual) != 0) {
        actual.clear();
    }
    if (actual != current.Text()) {
        // A write failed, or another program changed the file meanwhile: record what the file
        // now holds, and undo key by key.
        const RulesFile now(actual);
        for (KeyWrite& write : step.writes) {
            write.after = ReplaceableValue(now, write.section, write.key);
            // A write that failed left the old value and the new label: Redo tries the label's
            // value (or the removal of a bare label) again, so it cannot show a value the file
            // does not hold.
            if (write.after == write.before && write.labelBefore != write.labelAfter) {
                const auto wanted = LabelValue(write.labelAfter);
                write.after =
                    wanted ? std::optional<std::string>(TrimBlanks(*wanted)) : std::nullopt;
            }
            write.keepsText = false;
            write.textBefore.clear();
            write.textAfter.clear();
        }
        std::erase_if(step.writes, [](const KeyWrite& write) {
            return write.before == write.after && write.labelBefore == write.labelAfter;
        });
    }
    if (step.writes.empty()) {
        return false;
    }
    step.path = editor.RulesPath();
    m_undo.push_back(std::move(step));
    if (m_undo.size() > kMaxSteps) {
        m_undo.erase(m_undo.begin());
    }
    m_redo.clear();
    return true;
}

EditResult UndoStack::Undo(Editor& editor) {
    EditResult result;
    if (m_undo.empty()) {
        return result;
    }
    UndoStep& step = m_undo.back();
    if (!InEditedFile(step, editor, result)) {
        return result;
    }
    std::size_t undone = 0;
    for (std::size_t i = step.writes.size(); i-- > 0;) {
        const KeyWrite& write = step.writes[i];
        const int error =
            WriteBack(editor.RulesPath(), write, write.before, write.textAfter, write.textBefore);
        if (error != 0) {
            result.messages.push_back(
                Editor::SaveErrorText(error, write.section, write.key, editor.RulesPath()));
            break;
        }
        result.wrote = true;
        editor.Relabel(write.node, write.labelBefore);
        result.changedNodes.push_back(write.node);
        ++undone;
    }
    if (undone == 0) {
        return result;
    }
    const auto firstUndone = step.writes.end() - static_cast<std::ptrdiff_t>(undone);
    UndoStep redo{step.name, {firstUndone, step.writes.end()}, step.path};
    step.writes.erase(firstUndone, step.writes.end());
    if (step.writes.empty()) {
        m_undo.pop_back();
    }
    m_redo.push_back(std::move(redo));
    return result;
}

EditResult UndoStack::Redo(Editor& editor) {
    EditResult result;
    if (m_redo.empty()) {
        return result;
    }
    UndoStep& step = m_redo.back();
    if (!InEditedFile(step, editor, result)) {
        return result;
    }
    std::size_t redone = 0;
    for (const KeyWrite& write : step.writes) {
        const int error =
            WriteBack(editor.RulesPath(), write, write.after, write.textBefore, write.textAfter);
        if (error != 0) {
            result.messages.push_back(
                Editor::SaveErrorText(error, write.section, write.key, editor.RulesPath()));
            break;
        }
        result.wrote = true;
        editor.Relabel(write.node, write.labelAfter);
        result.changedNodes.push_back(write.node);
        ++redone;
    }
    if (redone == 0) {
        return result;
    }
    const auto firstLeft = step.writes.begin() + static_cast<std::ptrdiff_t>(redone);
    UndoStep undo{step.name, {step.writes.begin(), firstLeft}, step.path};
    step.writes.erase(step.writes.begin(), firstLeft);
    if (step.writes.empty()) {
        m_redo.pop_back();
    }
    m_undo.push_back(std::move(undo));
    return result;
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
