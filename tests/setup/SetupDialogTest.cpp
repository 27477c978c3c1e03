/*
 * Drives the Setup windows through Qt Test, with a scripted SetupPrompts standing in for every
 * message box, folder picker and modal run. Each test starts in a fresh temporary root that holds
 * a compressed distribution, is the current folder, and is where QSettings' user scope is
 * redirected. SetupApplication::RunSetup then passes through the first window, the directories
 * dialog and the install. The tests check the recorded messages, the installed files and the
 * stored settings. The directories and about dialogs are also exercised on their own by clicking
 * their buttons.
 */
#include "setup/SetupDialog.h"
#include "setup/QtSetupSettings.h"
#include "setup/SetupAboutDialog.h"
#include "setup/SetupApplication.h"
#include "setup/SetupDirectoryDialog.h"
#include "setup/SetupPrompts.h"

#include "SetupTestSupport.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <memory>

using namespace tacticon;
using namespace tacticon::testing;

namespace {

// Answers every window in advance: Yes or No in the first window, OK with the given folders or
// Cancel in the directories dialog, a fixed folder from the picker; records each message and what
// the first window showed once Yes was handled.
class ScriptedPrompts : public SetupPrompts {
public:
    // Records each message instead of showing a box, so a test can compare the whole sequence,
    // e.g. {"Setup Complete"}.
    void ShowMessage(QWidget*, const QString& text) override { messages << text; }
    // Records where the picker would start and returns pickedFolder; an empty pickedFolder plays a
    // cancelled picker.
    QString PickFolder(QWidget*, const QString& start) override {
        pickerStarts << start;
        return pickedFolder;
    }
    // Shows the dialog and clicks its button instead of running it modally, and the dialog's type
    // picks the script. Returning dialog.result() lets the caller see Accepted or Rejected as if
    // exec had run.
    int ExecDialog(QDialog& dialog) override {
        dialog.show();
        if (auto* setup = qobject_cast<SetupDialog*>(&dialog)) {
            // The progress bar and question label are read right after this click. The tests
            // expect the install to have run by then, e.g. a value of 3 of 3 on success.
            QTest::mouseClick(setup->findChild<QPushButton*>(bYes ? "yesButton" : "noButton"),
                              Qt::LeftButton);
            auto* progress = setup->findChild<QProgressBar*>("progressBar");
            // The window has ended by now, so ask what it would show.
            bProgressShown = !progress->isHidden();
            nProgressMaximum = progress->maximum();
            nProgressValue = progress->value();
            bQuestionShown = !setup->findChild<QLabel*>("questionLabel")->isHidden();
        } else if (auto* dirs = qobject_cast<SetupDirectoryDialog*>(&dialog)) {
            // Captures the default the dialog filled in before any typing; it stays empty if the
            // dialog never ran.
            offeredInstallDir = dirs->findChild<QLineEdit*>("installDirEdit")->text();
            // Fields are typed over only for OK; Cancel is clicked with the fields as offered.
            if (bDirsOk) {
                dirs->findChild<QLineEdit*>("installDirEdit")->setText(installDir);
                dirs->findChild<QLineEdit*>("workDirEdit")->setText(workDir);
                dirs->findChild<QLineEdit*>("gameDirEdit")->setText(gameDir);
            }
            QTest::mouseClick(dirs->findChild<QPushButton*>(bDirsOk ? "okButton" : "cancelButton"),
                              Qt::LeftButton);
        } else if (qobject_cast<SetupAboutDialog*>(&dialog)) {
            // For the about dialog, only its title and version label are kept, and it is accepted
            // at once.
            aboutTitle = dialog.windowTitle();
            aboutText = dialog.findChild<QLabel*>("versionLabel")->text();
            dialog.accept();
        }
        return dialog.result();
    }

    // The defaults script the full path: Yes in the first window, then OK in the directories
    // dialog.
    bool bYes = true;
    bool bDirsOk = true;
    QString installDir, workDir, gameDir, pickedFolder;
    QStringList messages, pickerStarts;
    QString offeredInstallDir, aboutTitle, aboutText;
    // bQuestionShown starts true and the progress values start at -1, so a first window that was
    // never clicked through is visible in the checks.
    bool bProgressShown = false, bQuestionShown = true;
    int nProgressMaximum = -1, nProgressValue = -1;
};

} // namespace

// Qt Test runs init before and cleanup after each private slot, so every test gets its own
// temporary root and fresh prompts.
class SetupDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempFolder> m_root;
    QString m_source;
    ScriptedPrompts m_prompts;
    QtSetupSettings m_settings;

    // Joins a name onto the temporary root, e.g. At("Red Alert") gives "<root>/Red Alert".
    QString At(const std::string& name) const { return QString::fromStdString(*m_root / name); }
    QString StoredSetting(const QString& key) const {
        // A fresh QSettings with the same organisation and application names reads the redirected
        // config file, so it sees exactly what Write left.
        return QSettings("Tacticon", "tacticon").value("Setting/" + key).toString();
    }

private slots:
    void init() {
        m_root = std::make_unique<TempFolder>();
        // The redirect happens before anything writes settings, so no test touches the real user
        // configuration.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, At("config"));
        const fs::path source = m_root->Path() / "dist";
        fs::create_directory(source);
        // Three compressed files are laid down under their shipped names, so a full install ends
        // at progress 3 of 3.
        WriteCompressed(source, "tacticon.ex_", PseudoRandomBytes(50000, 21));
        WriteCompressed(source, "readme.tx_", "Tacticon, an editor of RULES.INI\n");
        WriteCompressed(source, "rules.in_", FactoryRules());
        m_source = QString::fromStdString(source.string());
        // Setup looks for the distribution in the current folder, so tests start there; one test
        // moves elsewhere to see it refuse.
        QVERIFY(QDir::setCurrent(m_source));
        // Resetting the prompts drops everything the previous test recorded.
        m_prompts = ScriptedPrompts();
        m_prompts.installDir = At("Tacticon");
        m_prompts.workDir = At("Tacticon/Files");
        m_prompts.gameDir = At("Red Alert");
    }

    void cleanup() {
        // Leaving the root first keeps the current folder from pointing into a folder that is
        // about to be deleted.
        QDir::setCurrent(QDir::tempPath());
        m_root.reset();
    }

    void yesInstallsIntoTheChosenFoldersAndEndsWithSetupComplete() {
        const SetupFolders defaults{"/defaults/Tacticon", "/defaults/Tacticon/Files", "/g"};
        // RunSetup returns 0 on success and 1 on each failure or refusal in the tests below.
        QCOMPARE(SetupApplication::RunSetup(m_prompts, m_settings, defaults), 0);

        QCOMPARE(m_prompts.messages, QStringList{"Setup Complete"});
        // The defaults reach the directories dialog as given: its install field shows
        // "/defaults/Tacticon" before the script types over it.
        QCOMPARE(m_prompts.offeredInstallDir, QString("/defaults/Tacticon"));
        QVERIFY(m_prompts.bProgressShown);
        QVERIFY(!m_prompts.bQuestionShown);
        QCOMPARE(m_prompts.nProgressMaximum, 3);
        QCOMPARE(m_prompts.nProgressValue, 3);
        QCOMPARE(ReadBytes(*m_root / "Tacticon/rules.ini"), FactoryRules());
        QVERIFY(fs::is_directory(*m_root / "Tacticon/Files"));
        QCOMPARE(StoredSetting("RA_dir"), At("Red Alert"));
        QCOMPARE(StoredSetting("Game"), At("Red Alert/RA95.exe"));
        QCOMPARE(StoredSetting("Work"), At("Tacticon/Files"));
    }

    void aFailingFileIsReportedAndEndsWithSetupFailed() {
        // With readme.tx_ gone, the run fails partway: the bar is expected at 2 and the failure
        // message comes before "Setup Failed".
        fs::remove(*m_root / "dist/readme.tx_");
        QCOMPARE(SetupApplication::RunSetup(m_prompts, m_settings, {}), 1);

        QCOMPARE(m_prompts.messages,
                 (QStringList{"Unable To Open File " + m_source + "/readme.tx_", "Setup Failed"}));
        QCOMPARE(m_prompts.nProgressValue, 2);
        QVERIFY(StoredSetting("Work").isEmpty()); // no readme.txt in the install folder
    }

    void startedFromAnotherFolderSaysSoBeforeAskingAndKeepsTheSettings() {
        // This value is stored beforehand and must survive the refusal untouched.
        QSettings("Tacticon", "tacticon").setValue("Setting/Work", "/home/ann/Tacticon/Files");
        const QString elsewhere = At("elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir::setCurrent(elsewhere));

        QCOMPARE(SetupApplication::RunSetup(m_prompts, m_settings, {}), 1);

        QCOMPARE(m_prompts.messages,
                 (QStringList{"Distribution Files Not Found In " + elsewhere +
                                  ": run Setup from the folder that holds tacticon.ex_, "
                                  "readme.tx_ and rules.in_",
                              "Setup Failed"}));
        QVERIFY(m_prompts.offeredInstallDir.isEmpty()); // the folders were never asked for
        QVERIFY(!fs::exists(*m_root / "Tacticon"));
        QCOMPARE(StoredSetting("Work"), QString("/home/ann/Tacticon/Files"));
    }

    void cancelInTheDirectoriesDialogChangesNothing() {
        m_prompts.bDirsOk = false;
        // Cancel in the directories dialog must leave the disk and the settings exactly as they
        // were.
        QCOMPARE(SetupApplication::RunSetup(m_prompts, m_settings, {}), 1);

        QCOMPARE(m_prompts.messages, QStringList{"Setup Failed"});
        QVERIFY(!fs::exists(*m_root / "Tacticon"));
        QVERIFY(StoredSetting("Work").isEmpty());
    }

    void noEndsWithSetupFailedAndChangesNothing() {
        // Answering No fails without creating the install folder.
        m_prompts.bYes = false;
        QCOMPARE(SetupApplication::RunSetup(m_prompts, m_settings, {}), 1);

        QCOMPARE(m_prompts.messages, QStringList{"Setup Failed"});
        QVERIFY(!fs::exists(*m_root / "Tacticon"));
    }

    // Each row pairs a Browse button with its field. The last row gives the picker an empty
    // answer, so the field keeps "/g".
    void browseButtonFillsItsField_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the install folder's button fills the install folder")
            << "installDirBrowseButton"
            << "installDirEdit"
            << "/picked"
            << "/picked";
        QTest::newRow("the work folder's button fills the work folder") << "workDirBrowseButton"
                                                                        << "workDirEdit"
                                                                        << "/picked"
                                                                        << "/picked";
        QTest::newRow("the game folder's button fills the game folder") << "gameDirBrowseButton"
                                                                        << "gameDirEdit"
                                                                        << "/picked"
                                                                        << "/picked";
        QTest::newRow("a cancelled picker leaves the field as it was") << "gameDirBrowseButton"
                                                                       << "gameDirEdit"
                                                                       << ""
                                                                       << "/g";
    }

    void browseButtonFillsItsField() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, picked);
        QFETCH(QString, expected);
        m_prompts.pickedFolder = picked;
        // The fields take their text from the members when the dialog is shown, so the members are
        // set before show.
        SetupDirectoryDialog dlg(m_prompts);
        dlg.m_installDir = "/i";
        dlg.m_workDir = "/i/Files";
        dlg.m_gameDir = "/g";
        dlg.show();
        // The picker must be started from what the field showed, e.g. "/g" for the game folder.
        const QString start = dlg.findChild<QLineEdit*>(field)->text();

        QTest::mouseClick(dlg.findChild<QPushButton*>(button), Qt::LeftButton);

        QCOMPARE(m_prompts.pickerStarts, QStringList{start});
        QCOMPARE(dlg.findChild<QLineEdit*>(field)->text(), expected);
        QCOMPARE(dlg.m_gameDir, QString("/g")); // the members change only on OK
    }

    void okTakesTheFieldsAsTyped() {
        SetupDirectoryDialog dlg(m_prompts);
        dlg.m_installDir = "/i";
        dlg.m_workDir = "/i/Files";
        dlg.m_gameDir = "/g";
        dlg.show();
        QCOMPARE(dlg.findChild<QLineEdit*>("workDirEdit")->text(), QString("/i/Files"));
        QLineEdit* install = dlg.findChild<QLineEdit*>("installDirEdit");
        install->clear();
        // Only the install field is retyped. The work field stays "/i/Files", which shows that OK
        // takes each field as it reads.
        QTest::keyClicks(install, "/opt/Tacticon");

        QTest::mouseClick(dlg.findChild<QPushButton*>("okButton"), Qt::LeftButton);

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.m_installDir, QString("/opt/Tacticon"));
        QCOMPARE(dlg.m_workDir, QString("/i/Files")); // not moved along with the install folder
    }

    void aboutShowsTheVersion() {
        // Empty defaults are enough here, because the about action needs no folders.
        SetupDialog dlg(m_prompts, m_settings, {});
        dlg.findChild<QAction*>("aboutAction")->trigger();
        QCOMPARE(m_prompts.aboutTitle, QString("About Setup"));
        // The two spaces between "Setup" and "Tacticon" are part of the expected label.
        QCOMPARE(m_prompts.aboutText, QString("Setup  Tacticon Version 1.0"));
    }
};

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SetupDialogTest)
#include "SetupDialogTest.moc"
