#pragma once

#include "core/editor/Editor.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tacticon {

// One key write of an edit: enough to put the key back as the file had it, and to write it again.
struct KeyWrite {
    NodeId node = kNoNode;
    std::string section;
    std::string key;
    // The value's replaceable text before the write (after "=", before an inline comment, blanks
    // trimmed); nullopt when the file had no such key.
    std::optional<std::string> before;
    // The value the write put there (what the file holds when the write failed); nullopt when
    // the write removed the key (Default of a key the factory file leaves unset).
    std::optional<std::string> after;
    std::string labelBefore;
    std::string labelAfter;
    // The whole file before and after this write, kept only when removing the key line alone
    // would not give the old bytes back (the write added a section, or a line end to a last line
    // that lacked one) or the old value does not go back by a value write (a value holding ";").
    bool keepsText = false;
    std::string textBefore;
    std::string textAfter;
};

// One command as the user sees it: Apply, Default, or a whole Match All In Section.
struct UndoStep {
    std::string name;
    std::vector<KeyWrite> writes; // in the order they were made
    std::string path;             // the file written: the edited layer at the time
};

// The editor's undo and redo of its own writes in this run. A command is recorded around the
// Editor's call: Begin before it (the file's bytes and the labels), Record after it with the
// EditResult. Undo writes every key of the last step back to its old value through the profile
// write, or removes a key the file did not have, so the file's bytes are what they were before the
// step; Redo writes the new values again. Both relabel the nodes through the Editor and return
// them as changed nodes. A new step clears the redo steps.
class UndoStack {
public:
    // The state before a command.
    struct Snapshot {
        std::string text; // the rules file's bytes
        bool fileExists = false;
        std::vector<std::string> labels; // every node's label
    };

    // At most this many steps are kept; the oldest go first.
    static constexpr std::size_t kMaxSteps = 500;

    Snapshot Begin(const Editor& editor) const;

    // Records the writes of a command whose changed nodes `result` lists, as one step named
    // `name` ("Apply", "Default", "Match All In Section"). Nothing is recorded when no key's file
    // value or label changed; gives whether a step was recorded.
    bool Record(const Snapshot& before, const Editor& editor, const EditResult& result,
                std::string name);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // The name of the step Undo or Redo would act on; empty when none.
    std::string UndoName() const { return m_undo.empty() ? std::string() : m_undo.back().name; }
    std::string RedoName() const { return m_redo.empty() ? std::string() : m_redo.back().name; }

    // Undoes the last step: its keys' old values go back into the file and the labels follow. A
    // failed write stops there with the error message; the keys already undone become a redo step
    // and the others stay to be undone. A step made in another layer than the edited one is not
    // undone: the message names the layer to edit.
    EditResult Undo(Editor& editor);
    // Redoes the last undone step the same way.
    EditResult Redo(Editor& editor);

    // Forgets every step (a new tree, another file).
    void Clear();

    const std::vector<UndoStep>& UndoSteps() const { return m_undo; }
    const std::vector<UndoStep>& RedoSteps() const { return m_redo; }

private:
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
