#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/editor/UndoStack.h"
#include "core/insight/TreeInsight.h"
#include "core/insight/ValueCheck.h"
#include "core/shell/GamePaths.h"
#include "core/shell/GameRules.h"
#include "ui/Launcher.h"
#include "ui/RulesTreeView.h"
#include "ui/ToolViews.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QModelIndex;
class QPushButton;
class QSplitter;

namespace tacticon {

class SplashDialog;
class EditorPanel;
class LayerBar;
class RulesFileWatcher;
class RulesTreeModel;
class StatusLine;
class UsedByList;

// The editor's main window: the rules tree (RulesTreeView) on the left, the editor panel
// (EditorPanel) on the right, the menu and the OK, Cancel, Default and Apply buttons. The core
// Editor owns the tree and every edit; this window runs the commands, shows the messages the
// edits return and keeps the undo steps. Every Apply, Default and Match All In Section is in the
// file when it returns. An edit in the panel that the file does not have yet is shown (a "*" in
// the title, Apply the default button, a mark on the key's row) and never dropped without a word:
// moving to another key, opening another file or closing the window first asks whether to apply
// it. Beside the labels the tree shows the marks of the tree's insight; the filter box narrows
// the tree, Undo and Redo take back this run's writes (kept per file while the window runs), and
// a change another program makes to the file (RulesFileWatcher) is read back into the labels.
class MainWindow : public QDialog {
    Q_OBJECT
public:
    // DoModal's result when the start-up search was given up (Cancel in Program Location).
    static constexpr int kSearchCancelled = -1;

    explicit MainWindow(QWidget* parent = nullptr,
                        const Catalogue& catalogue = Catalogue::Instance());
    ~MainWindow() override;

    // The start-up: reads the settings, finds the rules file (m_rulesPath when the command line
    // gave one), sets the title and builds the tree. False when the user cancelled Program
    // Location during the search: the window must not be run.
    bool OnInitDialog();
    // OnInitDialog, then the modal run; kSearchCancelled when the search was given up.
    int DoModal();

    // Builds the tree of the file m_rulesPath; the panel returns to its start state.
    void BuildTree();
    // Edits another rules file: m_rulesPath, the title and the tree follow; the node at the
    // selected path is selected again when the new tree has it. With `layersAbove` (bottom to
    // top) the tree shows the stack the game reads, and the edits go to the top layer.
    void OpenRulesFile(const QString& path, const QStringList& layersAbove = {});
    // Edits the stack of `paths`, bottom to top (see OpenRulesFile).
    void OpenLayers(const QStringList& paths);
    // Makes the stack's layer `layer` the one the edits write to; reads no file.
    void OnEditedLayerChosen(std::size_t layer);

    // Moves every bound panel value between the core's panel state and the widgets in one step:
    // true pulls the widgets into the state, false pushes the state into the widgets
    // (EditorPanel::Pull and Push).
    void UpdateData(bool bSaveAndValidate);

    // Commands.
    void OnTreeSelChanged(const QModelIndex& current);
    void OnApply();
    void OnDefault();
    void OnMatchAllInSection();
    void OnOK();
    void OnExit();
    // Cancel, Escape and the close box: asks about a pending edit first; Cancel there keeps the
    // window open.
    void reject() override;
    // Every end of the run: the window's size and place are kept for the next.
    void done(int result) override;
    void OnAbout();
    // Help > User's Guide: opens the guide installed beside the program.
    void OnGuide();
    void OnSplash();
    void OnLaunchRA();
    void OnLaunchRAWithFile();
    void OnFileNew();
    void OnFileOpen();
    void OnFileOpenLayers();
    void OnFileSaveAs();
    // Runs the Program Location dialog; true when it ended with OK (members and settings
    // changed), false when cancelled (nothing changed). The start-up search, when it found no
    // rules file, has the dialog offer a fresh one in the work folder.
    bool OnProgramLocation(bool bOfferFreshRules = false);
    void OnUndo();
    void OnRedo();
    // The rules file changed on disk: when another program changed it, the labels are read again,
    // the selection stays, and an edit not yet applied is kept and the user told so.
    void OnRulesFileChanged();
    // Before the panel's edit would be dropped: when it holds one the file does not have, asks
    // "Apply your change to KEY?" and applies or drops it. False when the user chose to stay.
    bool SettlePendingEdit();
    // Selects `node` in the tree (clearing the filter when it hides the node).
    void SelectNode(NodeId node);

    // The files open now, bottom to top: the rules file and the layers over it.
    QStringList OpenFiles() const { return QStringList{m_rulesPath} + m_layerPaths; }

    const Editor* GetEditor() const { return m_editor.get(); }
    RulesTreeModel* Model() const { return m_model; }
    RulesTreeView* Tree() const { return m_tree; }
    SplashDialog* Splash() const { return m_splash; }
    const TreeInsight* Insight() const { return m_insight.get(); }
    const UndoStack& Undo() const { return m_undo; }

    // The shell's members, named as the settings they hold: the window's GamePaths as texts of
    // the window. m_gameRulesPath follows m_gameDir.
    QString m_workDir;        // "Work"
    QString m_rulesName;      // "/rules.ini" ("\rules.ini" on Windows)
    QString m_gameRulesPath;  // m_gameDir + m_rulesName
    QString m_gameDir;        // "RA_dir"
    QString m_programDir;     // the folder the program started in
    QString m_gameExe;        // "Game"
    QString m_rulesPath;      // the rules file being edited (the bottom layer of a stack)
    QStringList m_layerPaths; // the layers over it, bottom to top; empty: the file alone

    // False for a run without windows: where the start-up search would run the Program Location
    // dialog it gives up instead, as if the user had cancelled.
    bool m_askProgramLocation = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateMenu(QMenuBar* menuBar);
    QWidget* CreateTreeSide();
    QWidget* CreatePanelSide();
    void ConnectGestures();
    void SetFirstSize();
    // The layers: the bar above the tree, the editor of the file or of its stack, the bar and the
    // model following the editor, and the notes of an edit over layers in the status line.
    QWidget* CreateLayerBar(QWidget* parent);
    std::unique_ptr<Editor> MakeEditor();
    void ShowLayers();
    // Watches the edited file for changes by another program, and over layers the other layers.
    void WatchFiles();
    // After the stack was opened again (which edits its top layer): edits `layer` again.
    void EditLayerAgain(std::size_t layer);
    void ShowNotes(const EditResult& result);

    // Shows the panel of the current selection, the states of Apply, Default and Match All In
    // Section, and the "Used by" list.
    void RenderPanel();
    // Tracking: the core took a slider or arrow move; every bound value is pushed again.
    void AfterTracking();
    // Relabels the changed nodes and shows the messages of an edit.
    void ShowEditResult(const EditResult& result);
    // After an undo or a redo: the undo actions, the messages and the selected key's panel.
    void ShowUndoneEdit(const EditResult& result);
    // Shows whether the panel holds an edit not yet applied (title, Apply, the key's row) and
    // what is wrong with the value it holds.
    void ShowPendingState();
    // The window's title: "Tacticon - " and the rules file, after a "*" while an edit is pending.
    void UpdateTitle();
    // The selection moved to `current` (the view's selection, by mouse or keys).
    void OnSelectionMoved(const QModelIndex& current);
    // Sets up Tab's way through the window: the tree, the shown editor, the buttons.
    void SetTabOrder();
    // Runs one recorded command (Apply, Default, Match All In Section) as one undo step.
    EditResult RecordedEdit(const char* name, EditResult (Editor::*command)());
    void UpdateUndoActions();
    // Another program changed the rules file (the edited layer), or removed it.
    void OnRulesFileChangedElsewhere();
    void OnRulesFileRemoved();
    // Another program changed a layer that is not edited, named `name`.
    void OnLayerChangedElsewhere(const QString& name);
    // Reads back another program's change to the files and says so, naming the file `what`; the
    // tree is built again when one of the expansion's items came or went. False when the files
    // could not be read.
    bool TakeOutsideChange(const QString& what);
    // Builds the tree again from the files, keeping the edited layer, the selection and an edit
    // not yet applied; true when such an edit was kept.
    bool BuildTreeAgain();
    // Whether a copy of the rules file went through; when not, its message is shown.
    bool CopySucceeded(const RulesCopyResult& result);
    // Shows the selected key's value as the file has it again, unless the user has an edit there
    // not yet applied: that stays, and the answer is false.
    bool RenderAgainUnlessEdited();

    // Before a file is opened for editing: false after refusing a file that cannot be read, or
    // when the user declines to open one that does not look like a rules file.
    bool MayOpen(const QString& path);
    // Apply of the panel's edit; a value the game reads as another number is written only when
    // the user agrees, unless `askAboutMisreading` is false (the user agreed already). False when
    // the user chose to edit the value again.
    bool ApplyPanel(bool askAboutMisreading);
    // "The game reads 12 from '12abc'." for a panel value the game reads as another number; empty
    // otherwise.
    QString MisreadingWarning() const;

    void ShowAppMessage(const QString& text);
    void ShowFileMessage(const QString& text);
    // The hooks of the tool views; their writes, as one undo step named `name`.
    ToolViews::Hooks ToolHooks();
    bool WriteKeys(const KeyValueWrites& writes, const char* name, std::string* message);
    void LaunchGame();
    // Shows the message of a launch that did not start (and Program Location after a missing
    // file or folder); true when it started.
    bool ReportLaunch(const LaunchOutcome& outcome);
    // Takes the game folder, the program and the work folder (and the game's rules file) of
    // `paths`; the rules file stays.
    void TakeGamePaths(const GamePaths& paths);

    const Catalogue& m_catalogue;
    std::unique_ptr<Editor> m_editor;
    ValueCheck m_valueCheck;
    std::unique_ptr<TreeInsight> m_insight;
    UndoStack m_undo;
    UndoShelf m_undoShelf;                          // the steps of the files left in this run
    bool m_revertingSelection = false;              // the selection goes back after a Cancel
    RulesFileWatcher* m_watcher = nullptr;          // the edited file
    std::vector<RulesFileWatcher*> m_layerWatchers; // over layers, the others
    RulesTreeModel* m_model = nullptr;
    SplashDialog* m_splash = nullptr;

    RulesTreeView* m_tree = nullptr;
    EditorPanel* m_panel = nullptr;
    QSplitter* m_splitter = nullptr;
    ToolViews* m_tools = nullptr; // file text, problems, balance, compare, find, sections
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnDefault = nullptr;
    QPushButton* m_btnApply = nullptr;
    QPushButton* m_btnMatch = nullptr;
    QAction* m_matchAllAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QLineEdit* m_filterEdit = nullptr;
    StatusLine* m_status = nullptr;
    UsedByList* m_usedBy = nullptr;
    LayerBar* m_layerBar = nullptr;
};

} // namespace tacticon
