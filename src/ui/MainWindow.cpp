#include "ui/MainWindow.h"

#include "core/editor/KeyValueWrites.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/shell/StartupSearch.h"
#include "ui/AboutDialog.h"
#include "ui/BalanceCharts.h"
#include "ui/DialogSeam.h"
#include "ui/EditorPanel.h"
#include "ui/FieldKeys.h"
#include "ui/FileCommands.h"
#include "ui/GameCommands.h"
#include "ui/LayerBar.h"
#include "ui/MainMenu.h"
#include "ui/PendingEdit.h"
#include "ui/PictureSource.h"
#include "ui/QtSettings.h"
#include "ui/RulesTreeModel.h"
#include "ui/RulesTreeView.h"
#include "ui/SplashDialog.h"
#include "ui/StatusLine.h"
#include "ui/TextBridge.h"
#include "ui/UsedByList.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace tacticon {

MainWindow::MainWindow(QWidget* parent, const Catalogue& catalogue)
    : QDialog(parent), m_valueCheck(catalogue),
      m_document(new RulesDocument(catalogue, m_valueCheck, this)),
      m_game(new GameCommands(
          this,
          [this] { return m_document->IsOpen() ? m_document->BottomPath() : m_startRulesPath; },
          [this](const QString& text) { m_widgets.status->ShowMessage(text); })),
      m_files(new FileCommands(*this)), m_tools(new ToolViews(this, ToolHooks())),
      m_widgets(this, m_tools) {
    setObjectName("tacticonDialog");
    setWindowTitle("Tacticon");
    setWindowIcon(ApplicationIcon());
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName("mainMenuBar");
    const MainMenuActions actions = CreateMainMenu(menuBar, *this, *m_files, *m_game, *m_tools);
    m_undoAction = actions.undo;
    m_redoAction = actions.redo;
    m_matchAllAction = actions.matchAll;
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_widgets.splitter);

    ConnectGestures();
    m_widgets.SetTabOrder(this);
    m_widgets.SetFirstSize(this);
    RenderPanel();
}

MainWindow::~MainWindow() {
    // The widgets outlive this class's members: a field that loses the focus as they go (a combo
    // box commits its text) must find no editor, and the views no tree.
    DetachViews();
}

void MainWindow::ConnectGestures() {
    const WindowWidgets& w = m_widgets;
    connect(m_document, &RulesDocument::AboutToRebuild, this, &MainWindow::DetachViews);
    connect(m_document, &RulesDocument::Rebuilt, this, &MainWindow::AttachViews);
    connect(m_document, &RulesDocument::StepsChanged, this, &MainWindow::UpdateUndoActions);
    connect(m_document, &RulesDocument::EditedFileChanged, this,
            [this](const QString& name) { OnChangedElsewhere(name, true); });
    connect(m_document, &RulesDocument::LayerChanged, this,
            [this](const QString& name) { OnChangedElsewhere(name, false); });
    connect(m_document, &RulesDocument::EditedFileRemoved, this, &MainWindow::OnRulesFileRemoved);
    connect(w.layerBar, &LayerBar::EditedLayerChosen, this, &MainWindow::OnEditedLayerChosen);
    // The selection, not the focus cursor: a tree that takes the focus moves its cursor to the
    // first node without selecting it, and that is no choice of the user's.
    connect(w.tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = m_widgets.tree->selectionModel()->selectedIndexes();
        if (!chosen.isEmpty())
            OnSelectionMoved(chosen.front());
    });
    connect(w.okButton, &QPushButton::clicked, this, &MainWindow::OnOK);
    connect(w.cancelButton, &QPushButton::clicked, this, &MainWindow::reject);
    connect(w.applyButton, &QPushButton::clicked, this, &MainWindow::OnApply);
    connect(w.defaultButton, &QPushButton::clicked, this, &MainWindow::OnDefault);
    connect(w.matchButton, &QPushButton::clicked, this, &MainWindow::OnMatchAllInSection);
    connect(w.usedBy, &UsedByList::NodeChosen, this, &MainWindow::SelectNode);
    connect(w.panel, &EditorPanel::Tracked, this, &MainWindow::AfterTracking);
    connect(w.panel, &EditorPanel::Edited, this, &MainWindow::ShowPendingState);
    // An edit not applied is settled before the tree moves away from its key.
    w.tree->SetMoveGate([this] { return SettlePendingEdit(); });

    // Enter in a field applies its value and never closes the window; Ctrl+Enter is OK and
    // Ctrl+S is Apply wherever the focus is.
    auto* keys = new FieldKeys(this);
    for (QWidget* field : w.panel->Fields())
        keys->Watch(field);
    connect(keys, &FieldKeys::ApplyPressed, this, [this] {
        if (!m_document->IsOpen())
            return;
        UpdateData(true);
        if (m_document->GetEditor()->HasPendingEdit())
            OnApply();
    });
    connect(keys, &FieldKeys::OkPressed, this, &MainWindow::OnOK);
    for (const QKeySequence& keysOfOk :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keysOfOk, this), &QShortcut::activated, this, &MainWindow::OnOK);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] {
                if (m_widgets.applyButton->isEnabled())
                    OnApply();
            });
}

void MainWindow::SetCommandLine(const QString& rulesPath, const QStringList& layers) {
    m_startRulesPath = rulesPath;
    m_startLayers = layers;
}

bool MainWindow::OnInitDialog() {
    if (m_splash == nullptr)
        m_splash = new SplashDialog(this);

    const std::string startFolder = StartFolder(NativeCurrentFolder());
    QtSettings settings;
    SearchPlatform platform = RealSearchPlatform(
        [this](const std::string& text) { ShowProgramMessage(this, FromPath(text)); },
        [this, &startFolder] {
            if (!m_askProgramLocation)
                return false;
            // The pass that failed read these; the dialog starts from them.
            m_game->TakeGamePaths(ReadGamePaths(QtSettings(), startFolder));
            // A missing file named on the command line is not replaced.
            return OnProgramLocation(m_startRulesPath.isEmpty());
        });
    platform.showWelcome = [](const std::string& text) {
        DialogSeam::Current().Message(nullptr, FromPath(text), kAppCaption,
                                      QMessageBox::Information, QMessageBox::Ok);
    };
    const SearchResult found =
        FindRulesFile(ToPath(m_startRulesPath), startFolder, settings, platform);
    if (!found.found)
        return false;
    m_game->TakeGamePaths(found.paths);
    const QStringList files =
        QStringList{AbsolutePath(FromPath(found.paths.m_rulesPath))} + m_startLayers;
    for (const QString& path : files) {
        if (!m_files->MayOpen(path))
            return false;
    }
    OpenFiles(files);
    // The window opens with the tree in hand, the first of Tab's way.
    m_widgets.tree->setFocus(Qt::OtherFocusReason);
    return true;
}

int MainWindow::DoModal() {
    if (!OnInitDialog())
        return kSearchCancelled;
    return exec();
}

void MainWindow::DetachViews() {
    // Nothing may point into the editor and insight that go: a view laid out at once (under a
    // filter) asks the model for layer sources.
    m_widgets.panel->SetEditor(nullptr);
    m_widgets.tree->SetTree(nullptr, nullptr);
    m_widgets.model->SetMarks(nullptr);
    m_widgets.model->SetLayers(nullptr);
    m_widgets.model->SetTree(nullptr);
    m_widgets.usedBy->ShowUsersOf(nullptr, kNoNode);
}

void MainWindow::AttachViews() {
    Editor* editor = m_document->GetEditor();
    m_widgets.model->SetTree(&editor->Tree());
    m_widgets.model->SetMarks(&m_document->Insight()->Marks());
    m_widgets.tree->SetTree(&editor->Tree(), &m_document->Insight()->Filter());
    m_widgets.panel->SetEditor(editor);
    m_widgets.layerBar->ShowLayers(editor);
    m_widgets.model->SetLayers(editor);
    m_widgets.status->Clear();
    // The key selected before, when the new tree has it.
    if (const NodeId selected = editor->Panel().selectedNode; selected != kNoNode) {
        m_widgets.tree->SelectNode(selected);
        m_tools->FollowSelection(selected);
    }
    RenderPanel();
    // A file the game cannot read either (UTF-16) opens with bare labels, and says why.
    const LayerStack::Layer& bottom = editor->Layers().At(0);
    const std::string refusal = FileRefusalText(bottom.readError, bottom.path);
    if (!refusal.empty())
        m_widgets.status->ShowMessage(FromPath(refusal));
    m_tools->Refresh();
}

void MainWindow::OpenFiles(const QStringList& files, std::optional<std::size_t> edited) {
    QStringList absolute;
    for (const QString& path : files)
        absolute << AbsolutePath(path);
    const RulesDocument::Opened opened = m_document->Open(absolute, edited);
    if (!opened.unreadable.isEmpty())
        ShowProgramMessage(this, "Unable To Open File " + opened.unreadable);
    if (!opened.note.isEmpty())
        m_widgets.status->ShowMessage(opened.note);
}

void MainWindow::OnEditedLayerChosen(std::size_t layer) {
    if (!m_document->IsOpen())
        return;
    // The panel shows the key in the other layer: an edit not applied is settled first.
    if (!SettlePendingEdit()) {
        m_widgets.layerBar->ShowLayers(m_document->GetEditor());
        return;
    }
    if (!m_document->SetEditedLayer(layer))
        return;
    m_widgets.model->SetLayers(m_document->GetEditor());
    m_widgets.status->Clear();
    RenderPanel();
    m_tools->Refresh();
}

ToolViews::Hooks MainWindow::ToolHooks() {
    ToolViews::Hooks hooks;
    hooks.editor = [this] { return m_document->GetEditor(); };
    hooks.write = [this](const KeyValueWrites& writes, const char* name, std::string* message) {
        if (!m_document->IsOpen() || !SettlePendingEdit())
            return false;
        const EditResult result = m_document->Record(
            name, [&writes](Editor& editor) { return WriteKeyValues(editor, writes); });
        ShowEditResult(result);
        RenderPanel();
        if (!result.messages.empty() && message != nullptr)
            *message = result.messages.front();
        return result.messages.empty();
    };
    hooks.record = [this](const EditResult& r, const char* name) { m_document->Keep(r, name); };
    hooks.select = [this](NodeId node) { SelectNode(node); };
    hooks.rebuild = [this] { m_document->Rebuild(); };
    hooks.status = [this](const QString& text) { m_widgets.status->ShowMessage(text); };
    hooks.fileMessage = [this](const QString& text) { ShowFileMessage(text); };
    return hooks;
}

void MainWindow::OnRulesFileRemoved() {
    // The steps recorded so far would write a file of their keys alone.
    m_document->ForgetSteps();
    m_widgets.status->ShowMessage("The rules file was removed by another program; Apply writes "
                                  "the key into a new file.");
}

void MainWindow::OnChangedElsewhere(const QString& name, bool editedFile) {
    const std::optional<RulesDocument::OutsideChange> change = m_document->TakeOutsideChange();
    if (!change)
        return;
    EditResult relabelled;
    relabelled.changedNodes = change->relabelled;
    ShowEditResult(relabelled);
    if (!change->editKept)
        RenderPanel();
    QString status = name + " was changed by another program; the tree shows it again.";
    if (change->editKept)
        status += " Your edit is kept: Apply writes it.";
    m_widgets.status->ShowMessage(status);
    // The steps recorded so far would write over the other program's change. Over another
    // layer, the edited one is as the steps left it: they stay.
    if (editedFile)
        m_document->ForgetSteps();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Escape clears a filter first; only then does it close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        m_widgets.tree->ClearFilter()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::SelectNode(NodeId node) {
    if (m_document->IsOpen() && m_document->GetEditor()->Tree().Contains(node))
        m_widgets.tree->SelectNode(node);
}

void MainWindow::OnSelectionMoved(const QModelIndex& current) {
    if (m_revertingSelection || !m_document->IsOpen())
        return;
    const NodeId node = m_widgets.model->NodeOf(current);
    const NodeId shown = m_document->GetEditor()->Panel().selectedNode;
    if (node == kNoNode || node == shown)
        return;
    if (!SettlePendingEdit()) {
        // Cancel: the selection goes back to the key and its edit.
        m_revertingSelection = true;
        m_widgets.tree->SelectNode(shown);
        m_revertingSelection = false;
        return;
    }
    OnTreeSelChanged(current);
}

bool MainWindow::SettlePendingEdit() {
    Editor* editor = m_document->GetEditor();
    if (editor == nullptr)
        return true;
    UpdateData(true);
    if (!editor->HasPendingEdit())
        return true;
    switch (AskAboutPendingEdit(this, FromText(editor->SelectedKeyName()),
                                MisreadingWarning(*editor, m_valueCheck))) {
    case PendingAnswer::Apply:
        ApplyPanel(false);
        return true;
    case PendingAnswer::Discard:
        editor->Select(editor->Panel().selectedNode);
        RenderPanel();
        return true;
    case PendingAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::ShowPendingState() {
    const Editor* editor = m_document->GetEditor();
    const bool pending = editor != nullptr && editor->HasPendingEdit();
    ShowPendingOnButtons(m_widgets.applyButton, m_widgets.okButton, pending);
    // Apply writes only an edit: without one there is nothing to apply.
    m_widgets.applyButton->setEnabled(pending);
    m_widgets.model->SetPending(pending ? editor->Panel().selectedKey : kNoNode);
    UpdateTitle();
    // A key of the file's own: what the check of the whole file says of it.
    const QString note = editor != nullptr ? PanelValueNote(*editor, m_valueCheck) : QString();
    m_widgets.panel->ShowProblem(note.isEmpty() ? m_tools->NoteOfSelection() : note);
}

void MainWindow::UpdateTitle() {
    const QStringList& files = m_document->Files();
    const QString title = files.isEmpty() ? QString("Tacticon") : "Tacticon - " + files.join(" + ");
    setWindowTitle(m_widgets.model->Pending() != kNoNode ? "*" + title : title);
}

void MainWindow::OnTreeSelChanged(const QModelIndex& current) {
    const NodeId node = m_widgets.model->NodeOf(current);
    if (!m_document->IsOpen() || node == kNoNode)
        return;
    m_document->GetEditor()->Select(node);
    m_widgets.status->Clear();
    RenderPanel();
    m_tools->FollowSelection(node);
}

void MainWindow::RenderPanel() {
    m_widgets.panel->Render();
    static const PanelState kStartPanel;
    const PanelState& p = m_document->IsOpen() ? m_document->GetEditor()->Panel() : kStartPanel;
    m_widgets.defaultButton->setEnabled(p.defaultEnabled);
    m_matchAllAction->setEnabled(p.matchEnabled);
    m_widgets.matchButton->setEnabled(p.matchEnabled && p.editor != EditorKind::None);
    m_widgets.usedBy->ShowUsersOf(m_document->Insight(), p.selectedNode);
    ShowPendingState();
}

void MainWindow::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate)
        m_widgets.panel->Pull();
    else
        m_widgets.panel->Push();
}

void MainWindow::AfterTracking() {
    UpdateData(false);
    ShowPendingState();
}

void MainWindow::ShowEditResult(const EditResult& result) {
    std::vector<NodeId> nodes = result.changedNodes;
    if (TreeInsight* insight = m_document->Insight()) {
        // The marks follow the labels: the keys and the ancestors whose marks flipped repaint.
        const std::vector<NodeId> marked = insight->Relabelled(result.changedNodes);
        nodes.insert(nodes.end(), marked.begin(), marked.end());
    }
    m_widgets.model->NodesChanged(nodes);
    for (const std::string& message : result.messages)
        ShowFileMessage(FromText(message));
    if (!result.notes.empty())
        m_widgets.status->ShowMessage(FromText(result.notes.back()));
    m_tools->Refresh();
}

void MainWindow::ShowFileMessage(const QString& text) {
    // Failures of the edited file: owned by the window, captioned with that file's path (over
    // layers, the layer written, not the rules file under it).
    DialogSeam::Current().Message(this, text, m_document->EditedPath(), QMessageBox::Warning,
                                  QMessageBox::Ok);
}

void MainWindow::UpdateUndoActions() {
    const UndoStack& steps = m_document->Steps();
    m_undoAction->setEnabled(steps.CanUndo());
    m_undoAction->setText(steps.CanUndo() ? "&Undo " + FromText(steps.UndoName()) : "&Undo");
    m_redoAction->setEnabled(steps.CanRedo());
    m_redoAction->setText(steps.CanRedo() ? "&Redo " + FromText(steps.RedoName()) : "&Redo");
}

bool MainWindow::ApplyPanel(bool askAboutMisreading) {
    if (!m_document->IsOpen())
        return true;
    UpdateData(true);
    if (askAboutMisreading) {
        if (const QString warning = MisreadingWarning(*m_document->GetEditor(), m_valueCheck);
            !warning.isEmpty()) {
            const int answer = DialogSeam::Current().Message(
                this, warning + " Write it anyway?", kAppCaption, QMessageBox::Warning,
                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel,
                {{QMessageBox::Yes, "&Write"}, {QMessageBox::Cancel, "&Edit"}});
            if (answer != QMessageBox::Yes)
                return false;
        }
    }
    const EditResult result = m_document->Record("Apply", &Editor::Apply);
    ShowEditResult(result);
    // The panel's list of layers and the value in effect follow the write.
    if (result.wrote)
        m_widgets.panel->Render();
    ShowPendingState();
    return true;
}

void MainWindow::OnDefault() {
    if (!m_document->IsOpen())
        return;
    ShowEditResult(m_document->Record("Default", &Editor::Default));
    // The core shows the key again with its new value.
    RenderPanel();
}

void MainWindow::OnMatchAllInSection() {
    if (!m_document->IsOpen())
        return;
    const EditResult result =
        m_document->Record("Match All In Section", &Editor::MatchAllInSection);
    ShowEditResult(result);
    ShowPendingState();
    if (result.messages.empty() && result.notes.empty()) {
        const auto count = static_cast<int>(result.writes.size());
        const QString key = FromText(m_document->GetEditor()->SelectedKeyName());
        m_widgets.status->ShowMessage(
            count == 0   ? "No other section of this group has " + key + "."
            : count == 1 ? key + " matched in 1 other section."
                         : key + QString(" matched in %1 other sections.").arg(count));
    }
}

void MainWindow::OnUndo() {
    if (m_document->IsOpen())
        ShowUndoneEdit(m_document->UndoLast());
}

void MainWindow::OnRedo() {
    if (m_document->IsOpen())
        ShowUndoneEdit(m_document->RedoLast());
}

void MainWindow::ShowUndoneEdit(const std::optional<EditResult>& result) {
    if (!result)
        return;
    ShowEditResult(*result);
    // The panel shows the file as the undo left it: an edit not applied goes, and so does any
    // message about the file as it was.
    m_widgets.status->Clear();
    Editor& editor = *m_document->GetEditor();
    if (editor.Panel().selectedNode != kNoNode)
        editor.Select(editor.Panel().selectedNode);
    RenderPanel();
}

void MainWindow::OnOK() {
    if (ApplyPanel(true))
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

void MainWindow::done(int result) {
    WindowWidgets::KeepGeometry(this);
    QDialog::done(result);
}

void MainWindow::OnAbout() {
    AboutDialog about(this);
    about.AddNote(BalanceChartsAboutLine());
    about.exec();
}

void MainWindow::OnGuide() {
    OpenUserGuide(this);
}

void MainWindow::OnSplash() {
    if (m_splash == nullptr)
        m_splash = new SplashDialog(this);
    m_splash->ShowNow();
}

bool MainWindow::OnProgramLocation(bool offerFreshRules) {
    return m_game->ProgramLocation(offerFreshRules);
}

} // namespace tacticon
