/*
 * Edits where the program, the work folder and the game program are, and shows the game folder
 * derived from the program's path. Run copies a ProgramLocation into QString members, shows the
 * dialog, and on acceptance writes the game folder, game program and work folder back and saves
 * them. Members and edits meet only in UpdateData: true reads the edits into the members, false
 * writes the members into the edits, and the first showEvent does that writing, so the members are
 * set before the dialog shows. OK checks the work folder before closing.
 */
#include "ui/ProgramLocationDialog.h"

#include "core/catalogue/Catalogue.h"
#include "core/shell/ProgramLocation.h"
#include "ui/DialogSeam.h"
#include "ui/Launcher.h"
#include "ui/SetDirectoryDialog.h"
#include "ui/TextBridge.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tacticon {

namespace {

// The width is the text's plus 16 pixels; autoDefault off keeps Enter on OK even while the button
// has focus.
QPushButton* MakeBrowseButton(QWidget* parent, const QString& objectName) {
    auto* button = new QPushButton("...", parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 16);
    return button;
}

} // namespace

ProgramLocationDialog::ProgramLocationDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Properties");

    m_programFolderEdit = new QLineEdit(this);
    m_programFolderEdit->setObjectName("programFolderLineEdit");
    m_programFolderEdit->setReadOnly(true);
    m_workFolderEdit = new QLineEdit(this);
    m_workFolderEdit->setObjectName("workFolderLineEdit");
    m_gameProgramEdit = new QLineEdit(this);
    m_gameProgramEdit->setObjectName("gameProgramLineEdit");
    // The game folder the program's path gives, shown so the folder Launch RA w/ File writes into
    // is never a surprise.
    m_gameFolderEdit = new QLineEdit(this);
    m_gameFolderEdit->setObjectName("gameFolderLineEdit");
    m_gameFolderEdit->setReadOnly(true);
    // The read-only fields are for reading and copying: Tab and the first focus go past them.
    m_programFolderEdit->setFocusPolicy(Qt::ClickFocus);
    m_gameFolderEdit->setFocusPolicy(Qt::ClickFocus);
    QPushButton* browseWorkButton = MakeBrowseButton(this, "browseWorkButton");
    QPushButton* browseGameButton = MakeBrowseButton(this, "browseGameButton");
    // Ticked by default and hidden until the first showing, which shows it only when
    // m_offerFreshRules is set.
    m_freshRulesCheckBox = new QCheckBox("Create a new rules file in the work folder", this);
    m_freshRulesCheckBox->setObjectName("freshRulesCheckBox");
    m_freshRulesCheckBox->setChecked(true);
    m_freshRulesCheckBox->setVisible(false);

    m_okButton = new QPushButton("OK", this);
    m_okButton->setObjectName("okButton");
    m_okButton->setDefault(true);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Program Directory:", this), 0, 0, 1, 2);
    fields->addWidget(m_programFolderEdit, 1, 0);
    fields->addWidget(new QLabel("Work Directory:", this), 2, 0, 1, 2);
    fields->addWidget(m_workFolderEdit, 3, 0);
    fields->addWidget(browseWorkButton, 3, 1);
    fields->addWidget(new QLabel("Red Alert Program to Launch:", this), 4, 0, 1, 2);
    fields->addWidget(m_gameProgramEdit, 5, 0);
    fields->addWidget(browseGameButton, 5, 1);
    fields->addWidget(new QLabel("Game Directory:", this), 6, 0, 1, 2);
    fields->addWidget(m_gameFolderEdit, 7, 0);
    fields->addWidget(m_freshRulesCheckBox, 8, 0, 1, 2);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    connect(m_okButton, &QPushButton::clicked, this, &ProgramLocationDialog::OnOK);
    connect(cancelButton, &QPushButton::clicked, this, &ProgramLocationDialog::reject);
    connect(browseWorkButton, &QPushButton::clicked, this, &ProgramLocationDialog::OnBrowseWork);
    connect(browseGameButton, &QPushButton::clicked, this, &ProgramLocationDialog::OnBrowseGame);
    connect(m_gameProgramEdit, &QLineEdit::textEdited, this,
            &ProgramLocationDialog::OnProgramTyped);

    // The two read-only fields take click focus only and are left out, so Tab runs down the
    // editable fields, then to OK and Cancel.
    setTabOrder(m_workFolderEdit, browseWorkButton);
    setTabOrder(browseWorkButton, m_gameProgramEdit);
    setTabOrder(m_gameProgramEdit, browseGameButton);
    setTabOrder(browseGameButton, m_freshRulesCheckBox);
    setTabOrder(m_freshRulesCheckBox, m_okButton);
    setTabOrder(m_okButton, cancelButton);
}

// The program folder is shown but not returned, and m_offerFreshRules only decides whether the
// check box shows. On Cancel, `location` and `settings` stay as they were and the result is false.
bool ProgramLocationDialog::Run(QWidget* parent, ProgramLocation& location, Settings& settings) {
    ProgramLocationDialog dialog(parent);
    dialog.m_workDir = FromPath(location.m_workDir);
    dialog.m_programDir = FromPath(location.m_programDir);
    dialog.m_gameExe = FromPath(location.m_gameExe);
    dialog.m_gameDir = FromPath(location.m_gameDir);
    dialog.m_offerFreshRules = location.m_offerFreshRules;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    location.m_gameDir = ToPath(dialog.m_gameDir);
    location.m_gameExe = ToPath(dialog.m_gameExe);
    location.m_workDir = ToPath(dialog.m_workDir);
    location.Save(settings);
    return true;
}

// Reading leaves m_gameDir alone: its field is read-only, and OnProgramTyped and OnBrowseGame keep
// the member current and set the field from it.
void ProgramLocationDialog::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_programDir = m_programFolderEdit->text();
        m_gameExe = m_gameProgramEdit->text();
        m_workDir = m_workFolderEdit->text();
    } else {
        m_programFolderEdit->setText(m_programDir);
        m_gameProgramEdit->setText(m_gameExe);
        m_workFolderEdit->setText(m_workDir);
        m_gameFolderEdit->setText(m_gameDir);
    }
}

// Any call of accept runs OnOK's checks; only OnOK's own call of QDialog::accept closes the
// dialog.
void ProgramLocationDialog::accept() {
    OnOK();
}

void ProgramLocationDialog::showEvent(QShowEvent* event) {
    // The first showing fills the edits from the members the caller set.
    if (!m_initialised) {
        m_initialised = true;
        m_freshRulesCheckBox->setVisible(m_offerFreshRules);
        UpdateData(false);
        // After a launch that failed, the field that made it fail comes first, selected so that
        // typing replaces it: the program, which the game folder follows.
        QLineEdit* first = m_workFolderEdit;
        // With a fresh rules file offered, the work folder stays first whatever the program's
        // state.
        if (!m_offerFreshRules && ProgramFails())
            first = m_gameProgramEdit;
        first->setFocus(Qt::OtherFocusReason);
        first->selectAll();
    }
    QDialog::showEvent(event);
}

// True when CheckLaunch finds no file, no path or no program; for any other result, true only when
// m_gameDir is not an existing folder, so a program that checks out still fails with its game
// folder gone.
bool ProgramLocationDialog::ProgramFails() const {
    switch (CheckLaunch(m_gameExe).result) {
    case LaunchResult::FileNotFound:
    case LaunchResult::PathNotFound:
    case LaunchResult::NotAProgram:
        return true;
    default:
        return !IsFolder(m_gameDir);
    }
}

// The dialog stays open, the work folder selected so that typing replaces it.
void ProgramLocationDialog::RefuseWorkFolder(const QString& text) {
    DialogSeam::Current().Message(this, text, ProgramLocation::kInvalidWorkFolderCaption,
                                  QMessageBox::NoIcon, QMessageBox::Ok);
    m_workFolderEdit->setFocus(Qt::OtherFocusReason);
    m_workFolderEdit->selectAll();
}

void ProgramLocationDialog::OnOK() {
    UpdateData(true);
    ProgramLocation location;
    location.m_workDir = ToPath(m_workDir);
    // The checks go through m_folders when it is set, and through a LocalWorkFolderSystem for this
    // call otherwise.
    LocalWorkFolderSystem localFolders;
    WorkFolderSystem& folders = m_folders != nullptr ? *m_folders : localFolders;
    // A relative path names another folder from every start folder: it is neither kept nor made.
    if (!m_workDir.isEmpty() &&
        location.ConfirmWorkFolder(folders, false) == WorkFolderResult::NotFullPath) {
        RefuseWorkFolder(QString(ProgramLocation::kInvalidWorkFolderText) + "\n" +
                         ProgramLocation::kNotFullPathText + "\n" + m_workDir);
        return;
    }
    // The fresh rules file goes in first: it makes the folder, parents and all, so a first
    // start's work folder need not exist yet. An empty folder is left to the check below.
    if (m_offerFreshRules && m_freshRulesCheckBox->isChecked() && !m_workDir.isEmpty() &&
        location.CreateFreshRules() != 0) {
        // CreateFreshRules reports failure by any non-zero result; the message names the file it
        // could not make.
        DialogSeam::Current().Message(
            this, ProgramLocation::kUnableToCreateFile + FromPath(location.FreshRulesPath()),
            windowTitle(), QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    // False here: the folder is only looked for, so a missing one reaches the question below
    // instead of being made unasked.
    WorkFolderResult confirmed = location.ConfirmWorkFolder(folders, false);
    if (confirmed == WorkFolderResult::Missing) {
        // A folder is made only when the user says so, after seeing its whole path.
        const int answer =
            DialogSeam::Current().Message(this,
                                          "The work directory does not exist:\n" +
                                              QDir::toNativeSeparators(m_workDir) + "\nCreate it?",
                                          windowTitle(), QMessageBox::Question,
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // No keeps the dialog open with the work folder selected, and shows no invalid-folder
        // message.
        if (answer != QMessageBox::Yes) {
            m_workFolderEdit->setFocus(Qt::OtherFocusReason);
            m_workFolderEdit->selectAll();
            return;
        }
        // True lets this call make the folder; its result replaces the first.
        confirmed = location.ConfirmWorkFolder(folders, true);
    }
    // Missing is tested again: a folder that the second call did not make is refused like an
    // invalid one.
    if (confirmed == WorkFolderResult::Invalid || confirmed == WorkFolderResult::Missing) {
        RefuseWorkFolder(ProgramLocation::kInvalidWorkFolderText);
        return;
    }
    QDialog::accept();
}

void ProgramLocationDialog::OnBrowseGame() {
    // Text typed into the edits is kept: the browse refreshes all three fields from the members.
    UpdateData(true);
    // Cancelling changes nothing; the typed text is already in the members.
    const QString chosen = DialogSeam::Current().OpenFile(
        this, "Open", "RA95.EXE", "Program Files (*.exe *.EXE);;All Files (*)", "EXE");
    if (chosen.isEmpty())
        return;
    ProgramLocation location;
    // Sets both the game program and its game folder from the chosen path; the work folder keeps
    // what was typed when the edits are rewritten.
    location.TakeBrowsedProgram(ToPath(chosen));
    m_gameDir = FromPath(location.m_gameDir);
    m_gameExe = FromPath(location.m_gameExe);
    UpdateData(false);
}

// textEdited fires on the user's typing only, not on setText. TakeTypedProgram gets the current
// game folder as well as the text, and only the read-only game folder field is rewritten, so the
// program field's cursor is left alone.
void ProgramLocationDialog::OnProgramTyped(const QString& text) {
    ProgramLocation location;
    location.m_gameDir = ToPath(m_gameDir);
    location.TakeTypedProgram(ToPath(text));
    m_gameDir = FromPath(location.m_gameDir);
    m_gameFolderEdit->setText(m_gameDir);
}

// The other fields keep what was typed, read in first; only the work folder takes the browser's
// m_folder.
void ProgramLocationDialog::OnBrowseWork() {
    UpdateData(true);
    SetDirectoryDialog browser(this);
    if (browser.exec() != QDialog::Accepted)
        return;
    m_workDir = browser.m_folder;
    UpdateData(false);
}

} // namespace tacticon
