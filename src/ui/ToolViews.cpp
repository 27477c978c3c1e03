/*
 * Adds the compare, find-and-replace, section copy-and-paste, file text, problems and balance
 * commands to the window's menus, and owns the two tool panes and the balance window. It reaches
 * the editor only through the hooks: editor() may give null, and each command then returns early;
 * writes, undo steps, rebuilds, selection and status messages go back through the other hooks.
 * CreatePanes must run before ShowFileText or ShowProblems, which use both panes. Refresh brings
 * each visible pane and an open balance window up to the editor's current text.
 */
#include "ui/ToolViews.h"

#include "core/editor/Editor.h"
#include "core/editor/FactoryRules.h"
#include "core/editor/KeyLabel.h"
#include "core/editor/LabelRefresh.h"
#include "core/editor/SectionPaste.h"
#include "core/editor/TreeBuilder.h"
#include "core/insight/Diff.h"
#include "core/insight/FindReplace.h"
#include "core/insight/KeyNotes.h"
#include "core/insight/TreeKeys.h"
#include "core/insight/Validator.h"
#include "core/insight/ValueCheck.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/SectionText.h"
#include "ui/BalanceWindow.h"
#include "ui/CompareDialog.h"
#include "ui/DialogSeam.h"
#include "ui/FileTextPane.h"
#include "ui/FindReplaceDialog.h"
#include "ui/ProblemsPane.h"
#include "ui/TextBridge.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>

namespace tacticon {

namespace {

// The files of the editor's stack, bottom to top, and the edited one.
std::vector<std::string> StackPaths(const Editor& editor, std::size_t* edited) {
    // Layer 0 is the bottom of the stack; edited receives the index of the edited layer.
    std::vector<std::string> paths;
    const LayerStack& layers = editor.Layers();
    for (std::size_t i = 0; i < layers.Size(); ++i)
        paths.push_back(layers.At(i).path);
    *edited = layers.EditedLayer();
    return paths;
}

// Whether any layer is an expansion; the validator, the key notes and the value check all take
// this flag.
bool WithExpansion(const LayerStack& layers) {
    for (std::size_t i = 0; i < layers.Size(); ++i) {
        if (layers.At(i).role == LayerRole::Expansion)
            return true;
    }
    return false;
}

} // namespace

ToolViews::ToolViews(QWidget* window, Hooks hooks)
    : QObject(window), m_window(window), m_hooks(std::move(hooks)) {}

void ToolViews::AddCommands(QMenu* file, QMenu* edit, QMenu* view) {
    // slot may be a member function pointer or a lambda; connect takes either.
    const auto add = [this](QMenu* menu, const QString& text, const QString& name, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // File: after Save As.
    QAction* beforeLaunch = nullptr;
    // The last action named launchAction wins; with none, beforeLaunch stays null and the inserts
    // below append at the end of the menu.
    for (QAction* action : file->actions()) {
        if (action->objectName() == "launchAction")
            beforeLaunch = action;
    }
    QAction* withFile = add(file, "Co&mpare With...", "compareAction", &ToolViews::OnCompare);
    QAction* withFactory = add(file, "Compare With &Factory File", "compareFactoryAction", [this] {
        // Set before OnCompare, which reads and clears it, so only this command compares with the
        // factory file.
        m_compareFactory = true;
        OnCompare();
    });
    // addAction put both actions at the end; inserting them again moves them above Launch.
    file->insertAction(beforeLaunch, withFile);
    file->insertAction(beforeLaunch, withFactory);
    file->insertSeparator(beforeLaunch);

    edit->addSeparator();
    // The platform's Replace key where it has one (Windows, KDE); Ctrl+H elsewhere.
    QAction* find =
        add(edit, "&Find and Replace...", "findReplaceAction", &ToolViews::OnFindReplace);
    find->setShortcuts(QKeySequence::keyBindings(QKeySequence::Replace));
    if (find->shortcuts().isEmpty())
        find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    add(edit, "&Copy Section", "copySectionAction", &ToolViews::OnCopySection);
    add(edit, "&Paste As New Section...", "pasteSectionAction", &ToolViews::OnPasteSection);

    view->addSeparator();
    QAction* fileText = add(view, "File &Text", "fileTextAction", &ToolViews::ShowFileText);
    fileText->setCheckable(true);
    QAction* problems = add(view, "&Problems", "problemsAction", &ToolViews::ShowProblems);
    problems->setCheckable(true);
    add(view, "&Balance...", "balanceAction", &ToolViews::OnBalance);
}

QWidget* ToolViews::CreatePanes(QWidget* parent) {
    // The splitter and both panes start hidden; the View commands show them.
    auto* panes = new QSplitter(Qt::Vertical, parent);
    panes->setObjectName("toolPanes");
    m_fileText = new FileTextPane(panes);
    m_fileText->setObjectName("fileTextPane");
    m_problems = new ProblemsPane(panes);
    m_problems->setObjectName("problemsPane");
    m_fileText->hide();
    m_problems->hide();
    panes->hide();
    connect(m_fileText, &FileTextPane::KeyClicked, this, &ToolViews::GoTo);
    connect(m_problems, &ProblemsPane::FindingChosen, this,
            [this](const QString& section, const QString& key, int) { GoTo(section, key); });
    connect(m_problems, &ProblemsPane::CountChanged, this,
            [this](int count) { m_hooks.status(ProblemsPane::CountText(count)); });
    return panes;
}

void ToolViews::ShowFileText(bool on) {
    m_fileText->setVisible(on);
    // The splitter stays visible while either pane is, and hides with the last one.
    m_fileText->parentWidget()->setVisible(on || m_problems->isVisible());
    // A pane just shown is filled at once; Refresh skips hidden panes.
    Refresh();
}

void ToolViews::ShowProblems(bool on) {
    m_problems->setVisible(on);
    m_problems->parentWidget()->setVisible(on || m_fileText->isVisible());
    Refresh();
}

void ToolViews::Refresh() {
    Editor* editor = m_hooks.editor();
    if (editor == nullptr)
        return;
    // The edited file as the editor last read or wrote it: no read of the disk here.
    const std::string& text = editor->Layers().Edited().file.Text();
    // Only visible panes are refilled, and a pane not yet made is skipped.
    if (m_fileText != nullptr && m_fileText->isVisible()) {
        m_fileText->ShowText(text);
        FollowSelection(editor->Panel().selectedNode);
    }
    // The problems are found anew from the whole edited text at each refresh.
    if (m_problems != nullptr && m_problems->isVisible())
        m_problems->ShowFindings(
            Validator(editor->GetCatalogue(), WithExpansion(editor->Layers())).Check(text));
    if (m_balance != nullptr) {
        std::size_t edited = 0;
        std::vector<std::string> paths = StackPaths(*editor, &edited);
        // Same files and same edited layer: only the values are reloaded. A layer added or
        // removed, or another layer edited, gives the window a new set of files.
        if (paths == m_balancePaths && edited == m_balanceEdited) {
            m_balance->Reload(); // an edit not yet applied in a cell stays
        } else {
            m_balancePaths = paths;
            m_balanceEdited = edited;
            m_balance->SetFiles(std::move(paths), edited);
        }
    }
}

void ToolViews::FollowSelection(NodeId node) {
    Editor* editor = m_hooks.editor();
    if (editor == nullptr || m_fileText == nullptr || !m_fileText->isVisible() ||
        !editor->Tree().Contains(node))
        return;
    const RulesTree& tree = editor->Tree();
    // Cases in order: a key of the file's own shows its place; a leaf shows its key in its
    // section; a named node shows its section heading; anything else shows the first line.
    if (const auto place = OtherKeyPlace(tree, editor->GetCatalogue(), node)) {
        m_fileText->ShowKey(place->section, place->key);
    } else if (!tree.HasChildren(node)) {
        m_fileText->ShowKey(editor->SectionName(editor->SectionNodeOf(node)),
                            LabelKey(tree.Label(node)));
    } else if (tree.Data(node).nameId != 0) {
        m_fileText->ShowKey(editor->SectionName(node));
    } else {
        m_fileText->ShowLine(0);
    }
}

QString ToolViews::NoteOfSelection() const {
    Editor* editor = m_hooks.editor();
    // A note is given only while the panel shows a key as plain text.
    if (editor == nullptr || !editor->Panel().plainText)
        return {};
    // Built from the edited text at each call, so the note matches the file as the editor holds it
    // now.
    const KeyNotes notes(editor->GetCatalogue(), editor->Layers().Edited().file.Text(),
                         WithExpansion(editor->Layers()));
    return FromText(notes.Note(editor->Panel().textSection, editor->Panel().textKey));
}

void ToolViews::GoTo(const QString& sectionText, const QString& keyText) {
    Editor* editor = m_hooks.editor();
    if (editor == nullptr)
        return;
    // Rules file text is 8-bit, hence ToText (Latin-1) and not ToUtf8.
    const std::string section = ToText(sectionText), key = ToText(keyText);
    const RulesTree& tree = editor->Tree();
    NodeId node = kNoNode;
    // An empty key names a section; a key is looked for first among the catalogue's keys, then
    // among the file's own.
    if (key.empty()) {
        node = FindOtherSection(tree, section);
    } else {
        node = TreeKeys(tree, editor->GetCatalogue()).FindNode(section, key);
        if (node == kNoNode)
            node = FindOtherKey(tree, editor->GetCatalogue(), section, key);
    }
    // When nothing matches, the selection stays as it is.
    if (node != kNoNode)
        m_hooks.select(node);
}

std::string ToolViews::SelectedSection() const {
    Editor* editor = m_hooks.editor();
    if (editor == nullptr)
        return {};
    const RulesTree& tree = editor->Tree();
    const NodeId node = editor->Panel().selectedNode;
    if (!tree.Contains(node))
        return {};
    // Checked in the same order as FollowSelection, with one more case for a section of the file's
    // own.
    if (const auto place = OtherKeyPlace(tree, editor->GetCatalogue(), node))
        return place->section;
    if (tree.Data(node).nameId != 0)
        return editor->SectionName(node);
    if (tree.Parent(node) != kNoNode && tree.Data(tree.Parent(node)).nameId == 0 &&
        tree.HasChildren(node))
        return LabelKey(tree.Label(node)); // a section of the file's own ("Other sections")
    // Any other node gives the section it lies in.
    return editor->SectionName(editor->SectionNodeOf(node));
}

void ToolViews::OnCompare() {
    Editor* editor = m_hooks.editor();
    const bool factory = m_compareFactory;
    // Cleared before the null check, so a later Compare With... is never taken for a factory
    // compare.
    m_compareFactory = false;
    if (editor == nullptr)
        return;
    std::string otherText;
    QString otherName = "the factory file";
    if (factory) {
        otherText = std::string(FactoryRulesBytes());
    } else {
        const QString path = DialogSeam::Current().OpenFile(
            m_window, "Compare With", {}, "Rules files (*.ini *.mpr);;All files (*)");
        if (path.isEmpty())
            return;
        // Read by the path's own bytes, so a name that is no UTF-8 is reached too.
        if (const int error = ReadWholeFile(ToPath(path), otherText); error != 0) {
            m_hooks.fileMessage("Unable To Open File " + path);
            return;
        }
        otherName = path;
    }
    const Catalogue& catalogue = editor->GetCatalogue();
    RulesTree other;
    // The other file is parsed with the same catalogue, so its keys line up with the edited tree's
    // for the diff.
    TreeBuilder(other, catalogue, RulesTextReader(std::move(otherText))).BuildTree();
    const ValueCheck check(catalogue, WithExpansion(editor->Layers()));
    CompareDialog dialog(
        [this](const KeyValueWrites& writes, std::string* message) {
            // Taken values go through the write hook under the name "Take".
            return m_hooks.write(writes, "Take", message);
        },
        m_window);
    dialog.SetEntries(
        DiffTrees(TreeKeys(editor->Tree(), catalogue), TreeKeys(other, catalogue), check),
        otherName);
    dialog.exec();
}

void ToolViews::OnFindReplace() {
    Editor* editor = m_hooks.editor();
    if (editor == nullptr)
        return;
    FindReplaceDialog dialog(
        [this](const FindQuery& query, const std::string& replacement) {
            // Asks the hook for the editor at each preview rather than keeping the one above.
            return PreviewReplace(m_hooks.editor()->Layers(), query, replacement);
        },
        [this](const KeyValueWrites& writes, std::string* message) {
            return m_hooks.write(writes, "Replace All", message);
        },
        m_window);
    const NodeId selected = editor->Panel().selectedNode;
    const RulesTree& tree = editor->Tree();
    // Prefills the dialog with the sections below the selection and the selected item's key.
    dialog.SetSelection(SectionsBelow(tree, editor->GetCatalogue(), selected),
                        tree.Contains(selected) ? FromText(LabelKey(tree.Label(selected)))
                                                : QString());
    dialog.exec();
}

void ToolViews::OnCopySection() {
    Editor* editor = m_hooks.editor();
    const std::string section = SelectedSection();
    // Nothing selected, or no section found for it: only a status message.
    if (editor == nullptr || section.empty()) {
        m_hooks.status("Choose an item or a section to copy.");
        return;
    }
    // Empty when the edited file has no section of that name.
    if (const auto text = SectionText(editor->Layers().Edited().file, section)) {
        QGuiApplication::clipboard()->setText(FromText(*text));
        m_hooks.status("[" + FromText(section) + "] is copied.");
    } else {
        m_hooks.status(FromPath(editor->Layers().Edited().name) + " has no [" + FromText(section) +
                       "].");
    }
}

void ToolViews::OnPasteSection() {
    Editor* editor = m_hooks.editor();
    if (editor == nullptr)
        return;
    bool ok = false;
    const QString name =
        QInputDialog::getText(m_window, "Paste As New Section",
                              "Name of the new section:", QLineEdit::Normal, QString(), &ok);
    // Cancel or a blank name adds nothing.
    if (!ok || name.trimmed().isEmpty())
        return;
    const std::string text = ToText(QGuiApplication::clipboard()->text());
    // With a record hook the paste is one undo step; without one the section is appended to the
    // edited file by its path and the tree is rebuilt.
    if (m_hooks.record) {
        // Through the editor's stack, as one undo step.
        const EditResult result = PasteNewSection(*editor, text, ToText(name));
        if (!result.messages.empty()) {
            // Only the first message is shown, and nothing is recorded.
            m_hooks.fileMessage(FromText(result.messages.front()));
            return;
        }
        m_hooks.record(result, "Paste As New Section");
    } else {
        const AppendResult result = AppendSection(editor->EditedPath(), text, ToText(name));
        if (!result.Ok()) {
            // A problem text is preferred; otherwise the error number is put into words.
            m_hooks.fileMessage(result.problem.empty() ? FromText(ErrorWords(result.error))
                                                       : FromText(result.problem));
            return;
        }
        m_hooks.rebuild();
    }
    m_hooks.status("[" + name.trimmed() + "] is added at the end of the file.");
}

void ToolViews::OnBalance() {
    Editor* editor = m_hooks.editor();
    if (editor == nullptr)
        return;
    // Made once and kept; later calls only bring it forward. It deletes itself when closed.
    if (m_balance == nullptr) {
        m_balancePaths = StackPaths(*editor, &m_balanceEdited);
        m_balance = new BalanceWindow(
            m_balancePaths, m_balanceEdited,
            [this](const std::string& section, const std::string& key, const std::string& value,
                   std::string* message) {
                // Each cell's edit is written as a single key write named "Apply".
                return m_hooks.write({{section, key, value}}, "Apply", message);
            },
            m_window);
        m_balance->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_balance->show();
    m_balance->raise();
    m_balance->activateWindow();
}

} // namespace tacticon
