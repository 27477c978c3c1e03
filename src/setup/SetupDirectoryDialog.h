#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace tacticon {

class SetupPrompts;

// "Tacticon Directory Setup": the install, work and game folders as three text fields, each with
// a "..." button that fills it from a folder picker. OK takes the fields as typed into the three
// members; Cancel leaves the members as they were.
class SetupDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetupDirectoryDialog(SetupPrompts& prompts, QWidget* parent = nullptr);

    // Moves the members into the fields (false) or the fields into the members (true).
    void UpdateData(bool bSaveAndValidate);

    QString m_installDir;
    QString m_workDir;
    QString m_gameDir;
    // Windows only: whether a desktop shortcut is made beside the Start-menu entry.
    bool m_desktopShortcut = true;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();
    void OnBrowse(QLineEdit* field);

    SetupPrompts& m_prompts;
    QLineEdit* m_installDirEdit;
    QLineEdit* m_workDirEdit;
    QLineEdit* m_gameDirEdit;
    QCheckBox* m_desktopShortcutCheckBox;
};

} // namespace tacticon
