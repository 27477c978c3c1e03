#include "ui/MainWindow.h"

#include "core/editor/KeyValueWrites.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/shell/ProgramLocation.h"
#include "core/shell/StartupSearch.h"
#include "ui/AboutDialog.h"
#include "ui/DialogSeam.h"
#include "ui/EditorPanel.h"
#include "ui/Launcher.h"
#include "ui/PendingEdit.h"
#include "ui/PictureSource.h"
#include "ui/ProgramLocationDialog.h"
#include "ui/QtSettings.h"
#include "ui/RulesFileWatcher.h"
#include "ui/RulesTreeModel.h"
#include "ui/SplashDialog.h"
#include "ui/StatusLine.h"
#include "ui/TextBridge.h"
#include "ui/UsedByList.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace tacticon {

MainWindow::MainWindow(QWidget* parent, const Catalogue& catalogue)
    : QDialog(parent), m_catalogue(catalogue), m_valueCheck(catalogue) {
    setObjectName("tacticonDialog");
    setWindowTitle("Tacticon");
    setWindowIcon(ApplicationIcon());
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    m_rulesName = FromPath(RulesName());

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName("mainMenuBar");
    m_tools = new ToolViews(this, ToolHooks());
    CreateMenu(menuBar);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("mainSplitter");
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(CreateTreeSide());
    m_splitter->addWidget(CreatePanelSide());
    // The tree takes the room a larger window gives, and is never squeezed below about thirty
    // characters: the labels are what the user reads.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->widget(0)->setMinimumWidth(fontMetrics().averageCharWidth() * 30);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_splitter);

    m_watcher = new RulesFileWatcher(this);

    ConnectGestures();
    SetTabOrder();
    SetFirstSize();
    RenderPanel();
}

MainWindow::~MainWindow() {
    // The widgets outlive this class's members: a field that loses the focus as they go (a combo
    // box commits its text) must find no editor, and the views no tree.
    m_panel->SetEditor(nullptr);
    m_tree->SetTree(nullptr, nullptr);
    m_model->SetMarks(nullptr);
    m_model->SetLayers(nullptr);
    m_model->SetTree(nullptr);
}

bool MainWindow::OnInitDialog() {
    if (m_splash == nullptr)
        m_splash = new SplashDialog(this);

    const std::string startFolder = StartFolder(NativeCurrentFolder());
    QtSettings settings;
    SearchPlatform platform =
        RealSearchPlatform([this](const std::string& text) { ShowAppMessage(FromPath(text)); },
                           [this, &startFolder] {
                               if (!m_askProgramLocation)
                                   return false;
                               // The pass that failed read these; the dialog starts from them.
                               TakeGamePaths(ReadGamePaths(QtSettings(), startFolder));
                               // A missing file named on the command line is not replaced.
                               return OnProgramLocation(m_rulesPath.isEmpty());
                           });
    platform.showWelcome = [this](const std::string& text) {
        DialogSeam::Current().Message(nullptr, FromPath(text), kAppCaption,
                                      QMessageBox::Information, QMessageBox::Ok);
    };
    const SearchResult found = FindRulesFile(ToPath(m_rulesPath), startFolder, settings, platform);
    if (!found.found)
        return false;
    TakeGamePaths(found.paths);
    m_rulesPath = AbsolutePath(FromPath(found.paths.m_rulesPath));
    for (const QString& path : OpenFiles()) {
        if (!MayOpen(path))
            return false;
    }

    BuildTree();
    // The window opens with the tree in hand, the first of Tab's way.
    m_tree->setFocus(Qt::OtherFocusReason);
    return true;
}

int MainWindow::DoModal() {
    if (!OnInitDialog())
        return kSearchCancelled;
    return exec();
}

void MainWindow::TakeGamePaths(const GamePaths& paths) {
    m_gameDir = FromPath(paths.m_gameDir);
    m_gameExe = FromPath(paths.m_gameExe);
    m_workDir = FromPath(paths.m_workDir);
    m_gameRulesPath = FromPath(paths.GameRulesPath());
}

void MainWindow::BuildTree() {
    // Nothing may point into the editor and insight that go: a view laid out at once (under a
    // filter) asks the model for layer sources before ShowLayers runs.
    m_tree->SetTree(nullptr, nullptr);
    m_model->SetMarks(nullptr);
    m_model->SetLayers(nullptr);
    m_model->SetTree(nullptr);
    m_panel->SetEditor(nullptr);
    m_usedBy->ShowUsersOf(nullptr, kNoNode);
    m_insight.reset();
    m_undo.Clear();
    m_editor = MakeEditor();
    m_editor->BuildTree();
    m_insight = std::make_unique<TreeInsight>(m_editor->Tree(), m_catalogue, m_valueCheck);
    m_model->SetTree(&m_editor->Tree());
    m_model->SetMarks(&m_insight->Marks());
    m_tree->SetTree(&m_editor->Tree(), &m_insight->Filter());
    m_panel->SetEditor(m_editor.get());
    ShowLayers();
    m_status->Clear();
    UpdateUndoActions();
    WatchFiles();
    RenderPanel();
    // A file the game cannot read either (UTF-16) opens with bare labels, and says why.
    const LayerStack::Layer& bottom = m_editor->Layers().At(0);
    const std::string refusal = FileRefusalText(bottom.readError, bottom.path);
    if (!refusal.empty())
        m_status->ShowMessage(FromPath(refusal));
    m_tools->Refresh();
}

ToolViews::Hooks MainWindow::ToolHooks() {
    ToolViews::Hooks hooks;
    hooks.editor = [this] { return m_editor.get(); };
    hooks.write = [this](const KeyValueWrites& writes, const char* name, std::string* message) {
        return WriteKeys(writes, name, message);
    };
    hooks.select = [this](NodeId node) { SelectNode(node); };
    hooks.rebuild = [this] { BuildTreeAgain(); };
    hooks.status = [this](const QString& text) { m_status->ShowMessage(text); };
    hooks.fileMessage = [this](const QString& text) { ShowFileMessage(text); };
    return hooks;
}

bool MainWindow::WriteKeys(const KeyValueWrites& writes, const char* name, std::string* message) {
    if (m_editor == nullptr || !SettlePendingEdit())
        return false;
    // As a command of the panel: a change by another program is taken in first, and the writes
    // are one undo step.
    OnRulesFileChanged();
    const EditResult result = WriteKeyValues(*m_editor, writes);
    m_undo.Record(*m_editor, result, name);
    m_watcher->Remember();
    UpdateUndoActions();
    ShowEditResult(result);
    RenderPanel();
    if (!result.messages.empty() && message != nullptr)
        *message = result.messages.front();
    return result.messages.empty();
}

void MainWindow::OnRulesFileChanged() {
    if (m_editor != nullptr)
        m_watcher->Check();
}

void MainWindow::OnRulesFileRemoved() {
    // The steps recorded so far would write a file of their keys alone.
    m_undo.Clear();
    UpdateUndoActions();
    m_status->ShowMessage("The rules file was removed by another program; Apply writes the key "
                          "into a new file.");
}

void MainWindow::OnRulesFileChangedElsewhere() {
    const QString what = m_editor->Layers().Size() > 1 ? FromPath(m_editor->Layers().Edited().name)
                                                       : QString("The rules file");
    if (!TakeOutsideChange(what))
        return;
    // The steps recorded so far would write over the other program's change.
    m_undo.Clear();
    UpdateUndoActions();
}

void MainWindow::OnLayerChangedElsewhere(const QString& name) {
    // The edited layer is as the steps left it: they stay, and relabel with the value in effect.
    if (m_editor != nullptr)
        TakeOutsideChange(name);
}

bool MainWindow::TakeOutsideChange(const QString& what) {
    int error = 0;
    bool shapeChanged = false;
    EditResult result;
    result.changedNodes = m_editor->Refresh(&error, &shapeChanged);
    if (error != 0)
        return false;
    bool editKept = false;
    if (shapeChanged) {
        editKept = BuildTreeAgain();
    } else {
        ShowEditResult(result);
        editKept = !RenderAgainUnlessEdited();
    }
    QString status = what + " was changed by another program; the tree shows it again.";
    if (editKept)
        status += " Your edit is kept: Apply writes it.";
    m_status->ShowMessage(status);
    return true;
}

bool MainWindow::BuildTreeAgain() {
    // Node numbers change with the tree: the selection and the edit are carried by the path.
    const PanelState before = m_editor->Panel();
    const bool pending = m_editor->HasPendingEdit();
    const std::string selectedPath =
        before.selectedNode != kNoNode ? GetNodePath(m_editor->Tree(), before.selectedNode) : "";
    const std::size_t edited = m_editor->Layers().EditedLayer();
    BuildTree();
    if (edited != m_editor->Layers().EditedLayer())
        EditLayerAgain(edited);
    const NodeId again = selectedPath.empty() ? kNoNode : m_editor->Tree().FindPath(selectedPath);
    if (again == kNoNode)
        return false;
    m_tree->SelectNode(again);
    if (!pending || m_editor->Panel().selectedNode != again)
        return false;
    m_editor->PullPanel(before);
    RenderPanel();
    ShowPendingState();
    return m_editor->HasPendingEdit();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape clears a filter first; only then does it close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        m_tree->ClearFilter()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::SelectNode(NodeId node) {
    if (m_editor != nullptr && m_editor->Tree().Contains(node))
        m_tree->SelectNode(node);
}

void MainWindow::OnSelectionMoved(const QModelIndex& current) {
    if (m_revertingSelection || m_editor == nullptr)
        return;
    const NodeId node = m_model->NodeOf(current);
    const NodeId shown = m_editor->Panel().selectedNode;
    if (node == kNoNode || node == shown)
        return;
    if (!SettlePendingEdit()) {
        // Cancel: the selection goes back to the key and its edit.
        m_revertingSelection = true;
        m_tree->SelectNode(shown);
        m_revertingSelection = false;
        return;
    }
    OnTreeSelChanged(current);
}

bool MainWindow::SettlePendingEdit() {
    if (m_editor == nullptr)
        return true;
    UpdateData(true);
    if (!m_editor->HasPendingEdit())
        return true;
    switch (AskAboutPendingEdit(this, FromText(m_editor->SelectedKeyName()), MisreadingWarning())) {
    case PendingAnswer::Apply:
        ApplyPanel(false);
        return true;
    case PendingAnswer::Discard:
        m_editor->Select(m_editor->Panel().selectedNode);
        RenderPanel();
        return true;
    case PendingAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::ShowPendingState() {
    const bool pending = m_editor != nullptr && m_editor->HasPendingEdit();
    ShowPendingOnButtons(m_btnApply, m_btnOK, pending);
    // Apply writes only an edit: without one there is nothing to apply.
    m_btnApply->setEnabled(pending);
    m_model->SetPending(pending ? m_editor->Panel().selectedKey : kNoNode);
    UpdateTitle();
    std::optional<ValueProblem> problem;
    if (m_editor != nullptr)
        problem = PanelValueProblem(*m_editor, m_valueCheck);
    // A name being typed that begins an entry of the list (its completion is on offer) is not
    // called unknown yet.
    if (problem && problem->fault == ValueFault::UnknownName) {
        const PanelState& panel = m_editor->Panel();
        if (panel.editor == EditorKind::Choice &&
            FindEntryBeginningWith(panel.choices, panel.choice) >= 0)
            problem.reset();
    }
    // A key of the file's own: what the check of the whole file says of it.
    const QString note = problem ? FromText(problem->text) : m_tools->NoteOfSelection();
    m_panel->ShowProblem(note);
}

void MainWindow::UpdateTitle() {
    QString title = m_rulesPath.isEmpty() ? QString("Tacticon") : "Tacticon - " + m_rulesPath;
    if (!m_layerPaths.isEmpty())
        title += " + " + m_layerPaths.join(" + ");
    setWindowTitle(m_model->Pending() != kNoNode ? "*" + title : title);
}

void MainWindow::OnTreeSelChanged(const QModelIndex& current) {
    if (m_editor == nullptr)
        return;
    const NodeId node = m_model->NodeOf(current);
    if (node == kNoNode)
        return;
    m_editor->Select(node);
    m_status->Clear();
    RenderPanel();
    m_tools->FollowSelection(node);
}

void MainWindow::RenderPanel() {
    m_panel->Render();
    static const PanelState kStartPanel;
    const PanelState& p = m_editor != nullptr ? m_editor->Panel() : kStartPanel;
    m_btnDefault->setEnabled(p.defaultEnabled);
    m_matchAllAction->setEnabled(p.matchEnabled);
    m_btnMatch->setEnabled(p.matchEnabled && p.editor != EditorKind::None);
    m_usedBy->ShowUsersOf(m_insight.get(), p.selectedNode);
    ShowPendingState();
}

void MainWindow::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        m_panel->Pull();
    else
        m_panel->Push();
}

void MainWindow::AfterTracking() {
    UpdateData(false);
    ShowPendingState();
}

void MainWindow::ShowEditResult(const EditResult& result) {
    std::vector<NodeId> nodes = result.changedNodes;
    if (m_insight != nullptr) {
        // The marks follow the labels: the keys and the ancestors whose marks flipped repaint.
        const std::vector<NodeId> marked = m_insight->Relabelled(result.changedNodes);
        nodes.insert(nodes.end(), marked.begin(), marked.end());
    }
    m_model->NodesChanged(nodes);
    for (const std::string& message : result.messages)
        ShowFileMessage(FromText(message));
    ShowNotes(result);
    m_tools->Refresh();
}

void MainWindow::ShowAppMessage(const QString& text) {
    // Start-up and launch failures: captioned with the program's name.
    QWidget* owner = isVisible() ? this : nullptr;
    DialogSeam::Current().Message(owner, text, kAppCaption, QMessageBox::Warning, QMessageBox::Ok);
}

void MainWindow::ShowFileMessage(const QString& text) {
    // Failures of the edited file: owned by the window, captioned with that file's path (over
    // layers, the layer written, not the rules file under it).
    const QString caption = m_editor != nullptr ? FromPath(m_editor->EditedPath()) : m_rulesPath;
    DialogSeam::Current().Message(this, text, caption, QMessageBox::Warning, QMessageBox::Ok);
}

EditResult MainWindow::RecordedEdit(const char* name, EditResult (Editor::*command)()) {
    // A change by another program that the watcher has not yet read back is taken in first, so
    // that it is neither taken for this window's own write nor written over by an undo.
    OnRulesFileChanged();
    EditResult result = ((*m_editor).*command)();
    m_undo.Record(*m_editor, result, name);
    m_watcher->Remember();
    UpdateUndoActions();
    return result;
}

void MainWindow::UpdateUndoActions() {
    m_undoAction->setEnabled(m_undo.CanUndo());
    m_undoAction->setText(m_undo.CanUndo() ? "&Undo " + FromText(m_undo.UndoName()) : "&Undo");
    m_redoAction->setEnabled(m_undo.CanRedo());
    m_redoAction->setText(m_undo.CanRedo() ? "&Redo " + FromText(m_undo.RedoName()) : "&Redo");
}

void MainWindow::OnApply() {
    ApplyPanel(true);
}

QString MainWindow::MisreadingWarning() const {
    if (m_editor == nullptr || !m_editor->HasPendingEdit())
        return {};
    const std::optional<ValueProblem> problem = PanelValueProblem(*m_editor, m_valueCheck);
    const std::optional<std::string> value = m_editor->ComposedValue();
    if (!problem || problem->fault != ValueFault::NotANumber || !value)
        return {};
    return "The game reads " + FromText(problem->gameReads) + " from '" + FromText(*value) + "'.";
}

bool MainWindow::ApplyPanel(bool askAboutMisreading) {
    if (m_editor == nullptr)
        return true;
    UpdateData(true);
    if (askAboutMisreading) {
        if (const QString warning = MisreadingWarning(); !warning.isEmpty()) {
            const int answer = DialogSeam::Current().Message(
                this, warning + " Write it anyway?", kAppCaption, QMessageBox::Warning,
                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
                {{QMessageBox::Yes, "&Write"}, {QMessageBox::Cancel, "&Edit"}});
            if (answer != QMessageBox::Yes)
                return false;
        }
    }
    const EditResult result = RecordedEdit("Apply", &Editor::Apply);
    ShowEditResult(result);
    // The panel's list of layers and the value in effect follow the write.
    if (result.wrote)
        m_panel->Render();
    ShowPendingState();
    return true;
}

void MainWindow::OnDefault() {
    if (m_editor == nullptr)
        return;
    ShowEditResult(RecordedEdit("Default", &Editor::Default));
    // The core shows the key again with its new value.
    RenderPanel();
}

void MainWindow::OnMatchAllInSection() {
    if (m_editor == nullptr)
        return;
    const EditResult result = RecordedEdit("Match All In Section", &Editor::MatchAllInSection);
    ShowEditResult(result);
    ShowPendingState();
    if (result.messages.empty() && result.notes.empty()) {
        const auto count = static_cast<int>(result.writes.size());
        const QString key = FromText(m_editor->SelectedKeyName());
        m_status->ShowMessage(count == 0 ? "No other section of this group has " + key + "."
                              : count == 1
                                  ? key + " matched in 1 other section."
                                  : key + QString(" matched in %1 other sections.").arg(count));
    }
}

void MainWindow::OnUndo() {
    if (m_editor == nullptr)
        return;
    OnRulesFileChanged(); // another program's change clears the steps
    if (m_undo.CanUndo())
        ShowUndoneEdit(m_undo.Undo(*m_editor));
}

void MainWindow::OnRedo() {
    if (m_editor == nullptr)
        return;
    OnRulesFileChanged();
    if (m_undo.CanRedo())
        ShowUndoneEdit(m_undo.Redo(*m_editor));
}

void MainWindow::ShowUndoneEdit(const EditResult& result) {
    m_watcher->Remember();
    UpdateUndoActions();
    ShowEditResult(result);
    // The panel shows the file as the undo left it: an edit not applied goes, and so does any
    // message about the file as it was.
    m_status->Clear();
    if (m_editor->Panel().selectedNode != kNoNode)
        m_editor->Select(m_editor->Panel().selectedNode);
    RenderPanel();
}

bool MainWindow::RenderAgainUnlessEdited() {
    const PanelState& panel = m_editor->Panel();
    if (panel.modified)
        return false;
    if (panel.selectedNode != kNoNode) {
        m_editor->Select(panel.selectedNode);
        RenderPanel();
    }
    return true;
}

void MainWindow::OnOK() {
    if (!ApplyPanel(true))
        return;
    QDialog::accept();
}

void MainWindow::OnExit() {
    // Ends the run like OK without applying, once a pending edit is settled.
    if (SettlePendingEdit())
        QDialog::accept();
}

void MainWindow::reject() {
    if (SettlePendingEdit())
        QDialog::reject();
}

void MainWindow::OnAbout() {
    AboutDialog about(this);
    about.exec();
}

void MainWindow::OnGuide() {
    // Installed from the Debian package, by Setup, or beside a build of the source.
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {dir + "/../share/doc/tacticon/guide.md", dir + "/readme.txt",
                                     dir + "/README.TXT", dir + "/../../docs/guide.md"}) {
        if (QFileInfo(candidate).isFile()) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(candidate).absoluteFilePath()));
            return;
        }
    }
    ShowAppMessage("The user's guide is not installed beside " +
                   QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + ".");
}

void MainWindow::OnSplash() {
    if (m_splash == nullptr)
        m_splash = new SplashDialog(this);
    m_splash->ShowNow();
}

bool MainWindow::OnProgramLocation(bool bOfferFreshRules) {
    const GamePaths paths{ToPath(m_rulesPath), ToPath(m_gameDir), ToPath(m_gameExe),
                          ToPath(m_workDir)};
    ProgramLocation location(paths, ToPath(m_programDir));
    QtSettings settings;
    if (bOfferFreshRules)
        location.OfferFreshRules(settings);
    if (!ProgramLocationDialog::Run(isVisible() ? this : nullptr, location, settings))
        return false;
    TakeGamePaths(location);
    return true;
}

} // namespace tacticon
