#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/insight/ValueCheck.h"
#include "ui/RulesDocument.h"
#include "ui/RulesTreeView.h"
#include "ui/ToolViews.h"
#include "ui/WindowWidgets.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

class QAction;
class QKeyEvent;
class QModelIndex;

namespace tacticon {

class FileCommands;
class GameCommands;
class RulesTreeModel;
class SplashDialog;

// The editor's main window: the rules tree on the left, the editor panel on the right, the menu
// and the OK, Cancel, Default and Apply buttons (WindowWidgets). The files open, their Editor
// and undo steps are the RulesDocument's; File and game commands are FileCommands' and
// GameCommands'. This window runs the panel's commands, shows what the edits return and keeps
// the views on the document. Every Apply, Default and Match All In Section is in the file when it
// returns. An edit in the panel that the file does not have yet is shown (a "*" in the title,
// Apply the default button, a mark on the key's row) and never dropped without a word: moving to
// another key, opening another file or closing the window first asks whether to apply it.
class MainWindow : public QDialog {
    Q_OBJECT
public:
    // DoModal's result when the start-up search was given up (Cancel in Program Location).
    static constexpr int kSearchCancelled = -1;

    explicit MainWindow(QWidget* parent = nullptr,
                        const Catalogue& catalogue = Catalogue::Instance());
    ~MainWindow() override;

    // The files the command line named, before OnInitDialog: the rules file (empty: the start-up
    // search finds one) and the layers over it.
    void SetCommandLine(const QString& rulesPath, const QStringList& layers = {});
    // The start-up: reads the settings, finds the rules file, sets the title and builds the tree.
    // False when the user cancelled Program Location during the search: the window must not run.
    bool OnInitDialog();
    // OnInitDialog, then the modal run; kSearchCancelled when the search was given up.
    int DoModal();

    // Edits the stack of `files` (bottom to top; one file alone is a stack of one), writing to
    // the layer `edited` (the top one when not given). The node at the selected path is selected
    // again when the new tree has it.
    void OpenFiles(const QStringList& files, std::optional<std::size_t> edited = std::nullopt);
    // Makes the stack's layer `layer` the one the edits write to; reads no file.
    void OnEditedLayerChosen(std::size_t layer);

    // Moves every bound panel value between the core's panel state and the widgets in one step:
    // true pulls the widgets into the state, false pushes the state into the widgets.
    void UpdateData(bool bSaveAndValidate);

    // Commands.
    void OnTreeSelChanged(const QModelIndex& current);
    void OnApply() { ApplyPanel(true); }
    void OnDefault();
    void OnMatchAllInSection();
    void OnOK();
    void OnExit();
    void OnUndo();
    void OnRedo();
    // Cancel, Escape and the close box: asks about a pending edit first; Cancel there keeps the
    // window open.
    void reject() override;
    // Every end of the run: the window's size and place are kept for the next.
    void done(int result) override;
    void OnAbout();
    // Help > User's Guide: opens the guide installed beside the program.
    void OnGuide();
    void OnSplash();
    bool OnProgramLocation(bool offerFreshRules = false);
    // Takes in a change another program made to the files now (the watchers' check).
    void OnRulesFileChanged() { m_document->CheckFiles(); }
    // Before the panel's edit would be dropped: when it holds one the file does not have, asks
    // "Apply your change to KEY?" and applies or drops it. False when the user chose to stay.
    bool SettlePendingEdit();
    // Selects `node` in the tree (clearing the filter when it hides the node).
    void SelectNode(NodeId node);

    RulesDocument& Document() { return *m_document; }
    const RulesDocument& Document() const { return *m_document; }
    GameCommands& Game() { return *m_game; }
    const Editor* GetEditor() const { return m_document->GetEditor(); }
    const TreeInsight* Insight() const { return m_document->Insight(); }
    const UndoStack& Undo() const { return m_document->Steps(); }
    RulesTreeModel* Model() const { return m_widgets.model; }
    RulesTreeView* Tree() const { return m_widgets.tree; }
    SplashDialog* Splash() const { return m_splash; }

    // False for a run without windows: where the start-up search would run the Program Location
    // dialog it gives up instead, as if the user had cancelled.
    bool m_askProgramLocation = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ConnectGestures();
    // Lets the views go of the document's editor and insight, which are about to be made anew;
    // then shows them again.
    void DetachViews();
    void AttachViews();
    // Shows the panel of the current selection, the states of Apply, Default and Match All In
    // Section, and the "Used by" list.
    void RenderPanel();
    // Tracking: the core took a slider or arrow move; every bound value is pushed again.
    void AfterTracking();
    // Relabels the changed nodes and shows the messages and notes of an edit.
    void ShowEditResult(const EditResult& result);
    // After an undo or a redo: the messages and the selected key's panel.
    void ShowUndoneEdit(const std::optional<EditResult>& result);
    // Shows whether the panel holds an edit not yet applied (title, Apply, the key's row) and
    // what is wrong with the value it holds.
    void ShowPendingState();
    // "Tacticon - " and the files, after a "*" while an edit is pending.
    void UpdateTitle();
    void UpdateUndoActions();
    void OnSelectionMoved(const QModelIndex& current);
    // Another program changed a file (`name`; the edited one when `editedFile`), or removed the
    // edited one.
    void OnChangedElsewhere(const QString& name, bool editedFile);
    void OnRulesFileRemoved();
    // Apply of the panel's edit; a value the game reads as another number is written only when
    // the user agrees, unless `askAboutMisreading` is false (the user agreed already). False when
    // the user chose to edit the value again.
    bool ApplyPanel(bool askAboutMisreading);
    // A failure of the edited file: captioned with its path.
    void ShowFileMessage(const QString& text);
    // The hooks of the tool views; their writes, as one undo step named `name`.
    ToolViews::Hooks ToolHooks();

    ValueCheck m_valueCheck;
    RulesDocument* m_document;
    GameCommands* m_game;
    FileCommands* m_files;
    ToolViews* m_tools; // file text, problems, balance, compare, find, sections
    WindowWidgets m_widgets;
    QString m_startRulesPath; // the command line's, until the start-up search
    QStringList m_startLayers;
    SplashDialog* m_splash = nullptr;
    bool m_revertingSelection = false; // the selection goes back after a Cancel
    QAction* m_matchAllAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
};

} // namespace tacticon
