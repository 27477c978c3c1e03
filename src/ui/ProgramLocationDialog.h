#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace tacticon {

class ProgramLocation;
class Settings;
class WorkFolderSystem;

// The "Properties" dialog: the editor's start folder (read only), the work folder and the game
// program to launch, each with a "..." button to browse, and the game folder (read only), which
// follows the program as it is browsed to or typed. The work folder takes the first focus, unless
// the program cannot be launched (the dialog opens after a launch that failed): then the program
// does, selected. OK makes the work folder current, or creates it once the user agrees, and
// refuses a relative path or a folder that is neither possible; nothing leaves the dialog unless
// it ends with OK. Opened by a start-up search that found no rules file,
// it also offers (checked) to write a fresh factory rules file into the work folder on OK, so the
// next pass finds it.
class ProgramLocationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgramLocationDialog(QWidget* parent = nullptr);

    // Runs the dialog over `location` (with its offer of a fresh rules file, if made). On OK the
    // game folder, the program and the work folder are copied back into `location` and written to
    // `settings` ("RA_dir", "Game", "Work"); returns true. On Cancel returns false and changes
    // nothing.
    static bool Run(QWidget* parent, ProgramLocation& location, Settings& settings);

    // The folder operations OK uses (not owned); the real file system when none is set.
    void SetWorkFolderSystem(WorkFolderSystem* folders) { m_folders = folders; }

    // Moves the three shown members into the edits (false) or back from them (true).
    void UpdateData(bool bSaveAndValidate);

    void accept() override;

    QString m_gameDir;
    QString m_programDir;
    QString m_gameExe;
    QString m_workDir;
    bool m_offerFreshRules = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();
    void OnBrowseGame();
    void OnBrowseWork();
    // The program's field was typed into: the game folder follows it.
    void OnProgramTyped(const QString& text);
    // Whether the program cannot be launched as it stands, or its game folder is no folder.
    bool ProgramFails() const;
    // Tells why the work folder is refused and puts the focus on it, selected.
    void RefuseWorkFolder(const QString& text);

    QLineEdit* m_programFolderEdit = nullptr;
    QLineEdit* m_workFolderEdit = nullptr;
    QLineEdit* m_gameProgramEdit = nullptr;
    QLineEdit* m_gameFolderEdit = nullptr;
    QCheckBox* m_freshRulesCheckBox = nullptr;
    QPushButton* m_okButton = nullptr;
    WorkFolderSystem* m_folders = nullptr;
    bool m_initialised = false;
};

} // namespace tacticon
