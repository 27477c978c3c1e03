#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/editor/UndoStack.h"
#include "core/insight/TreeInsight.h"
#include "core/insight/ValueCheck.h"
#include "core/shell/GamePaths.h"
#include "core/shell/GameRules.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QFileSystemWatcher;
class QKeyEvent;
class QListWidgetItem;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QModelIndex;
class QPushButton;
class QSlider;
class QSplitter;
class QStackedWidget;
class QTreeView;

namespace tacticon {

class CSplashDlg;
class RulesTreeModel;
class UpDownEdit;

// The editor's main window: the rules tree on the left, the editor panel on the right, the menu
// and the OK, Cancel, Default and Apply buttons. The core Editor owns the tree and every edit;
// this window renders its panel state, forwards the user's gestures, and shows the messages the
// edits return. Every Apply, Default and Match All In Section is in the file when it returns;
// closing the window asks nothing and saves nothing. Beside the labels the tree shows the marks of
// the tree's insight; the filter box narrows the tree, Undo and Redo take back this run's writes,
// and a change another program makes to the file is read back into the labels.
class CTacticonDlg : public QDialog {
    Q_OBJECT
public:
    // DoModal's result when the start-up search was given up (Cancel in Program Location).
    static constexpr int kSearchCancelled = -1;

    explicit CTacticonDlg(QWidget* parent = nullptr,
                          const Catalogue& catalogue = Catalogue::Instance());
    ~CTacticonDlg() override;

    // The start-up: reads the settings, finds the rules file (m_strRulesPath when the command line
    // gave one), sets the title and builds the tree. False when the user cancelled Program
    // Location during the search: the window must not be run.
    bool OnInitDialog();
    // OnInitDialog, then the modal run; kSearchCancelled when the search was given up.
    int DoModal();

    // Builds the tree of the file m_strRulesPath; the panel returns to its start state.
    void BuildTree();
    // Edits another rules file: m_strRulesPath, the title and the tree follow; the node at the
    // selected path is selected again when the new tree has it.
    void OpenRulesFile(const QString& path);

    // Moves every bound panel value between the core's panel state and the widgets in one step:
    // true pulls the widgets into the state, false pushes the state into the widgets.
    void UpdateData(bool bSaveAndValidate);

    // Commands.
    void OnTreeSelChanged(const QModelIndex& current);
    void OnApply();
    void OnDefault();
    void OnMatchAllInSection();
    void OnOK();
    void OnExit();
    void OnAbout();
    void OnSplash();
    void OnLaunchRA();
    void OnLaunchRAWithFile();
    void OnFileNew();
    void OnFileOpen();
    void OnFileSaveAs();
    // Runs the Program Location dialog; true when it ended with OK (members and settings
    // changed), false when cancelled (nothing changed).
    bool OnProgramLocation();
    void OnUndo();
    void OnRedo();
    // The filter box's text changed: shows only the matching nodes and their ancestors.
    void OnFilterChanged(const QString& text);
    // The rules file changed on disk: when another program changed it, the labels are read again,
    // the selection stays, and an edit not yet applied is kept and the user told so.
    void OnRulesFileChanged();
    // Selects `node` in the tree (clearing the filter when it hides the node).
    void SelectNode(NodeId node);

    const Editor* GetEditor() const { return m_editor.get(); }
    RulesTreeModel* Model() const { return m_model; }
    QTreeView* Tree() const { return m_tree; }
    CSplashDlg* Splash() const { return m_splash; }
    const TreeInsight* Insight() const { return m_insight.get(); }
    const UndoStack& Undo() const { return m_undo; }

    // The shell's members, named as the settings they hold.
    QString m_strWorkDir;       // "Work"
    QString m_strRulesName;     // "/rules.ini" ("\rules.ini" on Windows)
    QString m_strGameRulesPath; // m_strGameDir + m_strRulesName
    QString m_strGameDir;       // "RA_dir"
    QString m_strProgramDir;    // the folder the program started in
    QString m_strGameExe;       // "Game"
    QString m_strRulesPath;     // the rules file being edited

    // False for a run without windows: where the start-up search would run the Program Location
    // dialog it gives up instead, as if the user had cancelled.
    bool m_bAskProgramLocation = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenu(QMenuBar* menuBar);
    QWidget* CreatePanel();
    QWidget* CreateNumberPage();
    QWidget* CreateCheckPage();
    QWidget* CreatePercentPage();
    QWidget* CreatePowerupPage();
    QWidget* CreateVersesPage();
    QWidget* CreateChoicePage();
    QWidget* CreateMultiChoicePage();
    void ConnectGestures();
    void SetFirstSize();

    // Shows the panel of the current selection: the page of its editor kind, the lists, ranges,
    // picture and enabled states, then the bound values.
    void RenderPanel();
    // Tracking: the core took a slider or arrow move; every bound value is pushed again.
    void AfterTracking();
    // Relabels the changed nodes and shows the messages of an edit.
    void ShowEditResult(const EditResult& result);
    // After an undo or a redo: the undo actions, the messages and the selected key's panel.
    void ShowUndoneEdit(const EditResult& result);
    // Runs one recorded command (Apply, Default, Match All In Section) as one undo step.
    EditResult RecordedEdit(const char* name, EditResult (Editor::*command)());
    void UpdateUndoActions();
    void ApplyFilterToView();
    void WatchRulesFile();
    // Whether a copy of the rules file went through; when not, its message is shown.
    bool CopySucceeded(const RulesCopyResult& result);
    void RememberFileBytes();
    void RenderUsedBy();
    void ShowAppMessage(const QString& text);
    void ShowFileMessage(const QString& text);
    void LaunchGame();
    void ReadSettingsOfSearch(const QString& startFolder);
    // The window's paths as the core's value, and back: the game folder, the program and the
    // work folder (with the game's rules file) are taken; the rules file is not.
    GamePaths Paths() const;
    void TakeGamePaths(const GamePaths& paths);

    const Catalogue& m_catalogue;
    std::unique_ptr<Editor> m_editor;
    ValueCheck m_valueCheck;
    std::unique_ptr<TreeInsight> m_insight;
    UndoStack m_undo;
    QFileSystemWatcher* m_watcher = nullptr;
    QByteArray m_knownBytes;   // the file as this window last wrote or read it
    bool m_bFileKnown = false; // whether the file existed then
    bool m_bRefreshQueued = false;
    std::vector<char> m_hidden; // per node: whether the view hides its row
    RulesTreeModel* m_model = nullptr;
    CSplashDlg* m_splash = nullptr;
    bool m_bPushing = false; // UpdateData(false) is writing the widgets: no gestures

    QTreeView* m_tree = nullptr;
    QSplitter* m_splitter = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnDefault = nullptr;
    QPushButton* m_btnApply = nullptr;
    QAction* m_matchAllAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QLineEdit* m_filterEdit = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_usedByCaptionLabel = nullptr;
    QListWidget* m_usedByList = nullptr;

    QLabel* m_pathLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_defaultCaptionLabel = nullptr;
    QLabel* m_defaultLabel = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QStackedWidget* m_editorStack = nullptr;

    QWidget* m_emptyPage = nullptr;
    QWidget* m_numberPage = nullptr;
    UpDownEdit* m_numberSpin = nullptr;
    QWidget* m_checkPage = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QWidget* m_percentPage = nullptr;
    QSlider* m_percentSlider = nullptr;
    QLabel* m_percentLabel = nullptr;
    QWidget* m_powerupPage = nullptr;
    UpDownEdit* m_chanceSpin = nullptr;
    QComboBox* m_animationCombo = nullptr;
    QLabel* m_optionCaptionLabel = nullptr;
    QLineEdit* m_optionEdit = nullptr;
    QWidget* m_versesPage = nullptr;
    std::array<QSlider*, 5> m_versesSliders{};
    std::array<QLineEdit*, 5> m_versesEdits{};
    QWidget* m_choicePage = nullptr;
    QComboBox* m_choiceCombo = nullptr;
    QWidget* m_multiChoicePage = nullptr;
    QListWidget* m_multiList = nullptr;
};

} // namespace tacticon
