#pragma once

#include "core/editor/RulesTree.h"
#include "ui/ApplyWrites.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace tacticon {

class BalanceWindow;
class Editor;
struct EditResult;
class FileTextPane;
class ProblemsPane;

// The views a modder would otherwise open the file elsewhere for, beside the tree and the panel:
// the file's own text, its problems, the balance tables, a comparison with another file, find and
// replace across keys, and whole sections copied and pasted. They read the editor's open files and
// write only through the window's hooks, so every change they make is an Apply with its undo step.
class ToolViews : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<Editor*()> editor; // null while no file is open
        std::function<bool(const KeyValueWrites&, const char* name, std::string* message)> write;
        std::function<void(NodeId)> select;              // selects a node in the tree
        std::function<void()> rebuild;                   // builds the tree again (a new section)
        std::function<void(const QString&)> status;      // a line in the status bar
        std::function<void(const QString&)> fileMessage; // a failure of the edited file
        // Records an edit the views made themselves through the editor (a pasted section) as
        // one undo step named `name`, and shows it: the tree is built again around a section it
        // added, the steps kept. Without it a paste is written with no undo step.
        std::function<void(const EditResult&, const char* name)> record;
    };

    ToolViews(QWidget* window, Hooks hooks);

    // The commands: File > Compare With..., Edit > Find and Replace..., Copy Section, Paste As
    // New Section..., View > File Text, Problems, Balance....
    void AddCommands(QMenu* file, QMenu* edit, QMenu* view);
    // The file text and problems panes, hidden until chosen, for the window to place.
    QWidget* CreatePanes(QWidget* parent);

    // After every write, undo, change by another program, new tree or other edited layer.
    void Refresh();
    // The selection moved: the text pane shows its line.
    void FollowSelection(NodeId node);
    // What the check of the whole file says of the selected key, when the catalogue does not
    // describe it ("the game reads Repairable, never Repariable"); empty otherwise.
    QString NoteOfSelection() const;

private:
    void ShowFileText(bool on);
    void ShowProblems(bool on);
    void OnCompare();
    void OnFindReplace();
    void OnCopySection();
    void OnPasteSection();
    void OnBalance();
    void GoTo(const QString& section, const QString& key);
    // The section of the selected item, section or file's own section; empty when none.
    std::string SelectedSection() const;

    QWidget* m_window;
    Hooks m_hooks;
    FileTextPane* m_fileText = nullptr;
    ProblemsPane* m_problems = nullptr;
    QPointer<BalanceWindow> m_balance;
    // The files the balance window was given: the same files are read again, keeping its
    // pending edits; others replace them.
    std::vector<std::string> m_balancePaths;
    std::size_t m_balanceEdited = 0;
    bool m_compareFactory = false; // the next Compare is with the factory file
};

} // namespace tacticon
