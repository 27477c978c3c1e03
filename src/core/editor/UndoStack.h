#pragma once

#include "core/editor/Editor.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tacticon {

// One key write of an edit: what the write did to the file, and the node that shows the key.
struct KeyWrite {
    NodeId node = kNoNode;
    KeyEdit edit;
    bool written = true; // false: the write failed, the file kept the old value
};

// One command as the user sees it: Apply, Default, or a whole Match All In Section.
struct UndoStep {
    std::string name;
    std::vector<KeyWrite> writes; // in the order they were made
    std::string path;             // the file written: the edited layer at the time
};

// The editor's undo and redo of its own writes in this run. After each command the window
// records what the Editor's writes did (EditResult::edits): no copy of the file or the labels is
// taken. Undo puts back every write of the last step, last first, so the file's bytes are what
// they were before the step (where another program changed the key's line since, the key's old
// value is written instead); Redo does the writes again. Both relabel the nodes through the
// Editor and return them as changed nodes. A new step clears the redo steps.
class UndoStack {
public:
    // At most this many steps are kept; the oldest go first.
    static constexpr std::size_t kMaxSteps = 500;

    // Records the writes of a command as one step named `name` ("Apply", "Default", "Match All
    // In Section"). Nothing is recorded when no write changed the file; gives whether a step was
    // recorded.
    bool Record(const Editor& editor, const EditResult& result, std::string name);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The name of the step Undo or Redo would act on; empty when none.
    std::string UndoName() const { return m_undo.empty() ? std::string() : m_undo.back().name; }
    std::string RedoName() const { return m_redo.empty() ? std::string() : m_redo.back().name; }

    // Undoes the last step. A failed write stops there with the error message; the keys already
    // undone become a redo step and the others stay to be undone. A step made in another layer
    // than the edited one is not undone: the message names the layer to edit.
    EditResult Undo(Editor& editor);
    // Redoes the last undone step the same way.
    EditResult Redo(Editor& editor);

    // Forgets every step (a new tree, another file).
    void Clear();

    const std::vector<UndoStep>& UndoSteps() const { return m_undo; }
    const std::vector<UndoStep>& RedoSteps() const { return m_redo; }

private:
    // Moves writes of the last step of `from` to a step of `to`, undoing or redoing each.
    EditResult Replay(Editor& editor, std::vector<UndoStep>& from, std::vector<UndoStep>& to,
                      bool forward);

    std::vector<UndoStep> m_undo;
    std::vector<UndoStep> m_redo;
};

// The undo steps of the rules files the window left in this run, each kept with the file's bytes
// as it was left: coming back to a file that no one changed since gives its steps back, and a
// file changed in between gives none (its steps would write over the change).
class UndoShelf {
public:
    // Keeps the steps of the file at `path` (a canonical path), which holds `bytes`. Steps
    // without anything to undo or redo are not kept.
    void Keep(const std::string& path, UndoStack steps, std::string bytes);
    // The steps kept for `path` when the file holds `bytes` again; nullopt when none were kept or
    // the file changed. The shelf forgets them either way.
    std::optional<UndoStack> Take(const std::string& path, const std::string& bytes);
    // Whether steps are kept for `path`.
    bool Holds(const std::string& path) const { return m_kept.count(path) != 0; }

private:
    std::map<std::string, std::pair<UndoStack, std::string>> m_kept;
};

} // namespace tacticon
