/*
 * Builds three labelled folder rows and a desktop-shortcut box, and moves values between the
 * public members and the widgets with UpdateData: members into fields each time the dialog is
 * shown, fields into members on OK. Each "..." button replaces its field's text with the folder
 * SetupPrompts picks, starting from that field's current text. Cancel rejects without calling
 * UpdateData, so the members keep what the caller set.
 */
#include "setup/SetupDirectoryDialog.h"

#include "setup/SetupFolders.h"
#include "setup/SetupPrompts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tacticon {

SetupDirectoryDialog::SetupDirectoryDialog(SetupPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
    setWindowTitle("Tacticon Directory Setup");
    auto* grid = new QGridLayout;

    // Each row takes two grid rows: the label across both columns at row*2, then the field and its
    // browse button at row*2+1; the game row (2) uses grid rows 4 and 5, leaving row 6 for the
    // checkbox.
    auto addRow = [this, grid](int row, const char* label, const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString(name) + "DirEdit");
        field->setMinimumWidth(320);
        auto* text = new QLabel(label, this);
        text->setBuddy(field);
        auto* browse = new QPushButton("...", this);
        browse->setObjectName(QString(name) + "DirBrowseButton");
        // Not auto-default, so a browse button that has focus does not take Enter away from OK.
        browse->setAutoDefault(false);
        // The lambda captures its own field, so one OnBrowse serves all three rows.
        connect(browse, &QPushButton::clicked, this, [this, field] { OnBrowse(field); });
        grid->addWidget(text, row * 2, 0, 1, 2);
        grid->addWidget(field, row * 2 + 1, 0);
        grid->addWidget(browse, row * 2 + 1, 1);
        return field;
    };
    m_installDirEdit = addRow(0, kInstallDirLabel, "install");
    m_workDirEdit = addRow(1, kWorkDirLabel, "work");
    m_gameDirEdit = addRow(2, kGameDirLabel, "game");
    // The Start-menu entry is always made; the desktop is the user's to keep tidy.
    m_desktopShortcutCheckBox = new QCheckBox("Put a shortcut on the desktop", this);
    m_desktopShortcutCheckBox->setObjectName("desktopShortcutCheckBox");
#ifndef _WIN32
    // Only hidden: UpdateData still copies m_desktopShortcut to and from the box off Windows.
    m_desktopShortcutCheckBox->setVisible(false);
#endif
    grid->addWidget(m_desktopShortcutCheckBox, 6, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &SetupDirectoryDialog::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void SetupDirectoryDialog::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_installDir = m_installDirEdit->text();
        m_workDir = m_workDirEdit->text();
        m_gameDir = m_gameDirEdit->text();
        m_desktopShortcut = m_desktopShortcutCheckBox->isChecked();
    } else {
        m_installDirEdit->setText(m_installDir);
        m_workDirEdit->setText(m_workDir);
        m_gameDirEdit->setText(m_gameDir);
        m_desktopShortcutCheckBox->setChecked(m_desktopShortcut);
    }
}

void SetupDirectoryDialog::showEvent(QShowEvent* event) {
    // Filling the fields here, not in the constructor, picks up members the caller set between
    // construction and exec.
    UpdateData(false);
    QDialog::showEvent(event);
}

void SetupDirectoryDialog::OnOK() {
    // Saved before accept, so the members hold the typed text by the time exec returns Accepted.
    UpdateData(true);
    accept();
}

void SetupDirectoryDialog::OnBrowse(QLineEdit* field) {
    const QString folder = m_prompts.PickFolder(this, field->text());
    // An empty answer from the picker leaves the field's text unchanged.
    if (!folder.isEmpty()) {
        // The system's own way of writing a path: "C:\Games", not Qt's "C:/Games".
        field->setText(QDir::toNativeSeparators(folder));
    }
}

} // namespace tacticon
