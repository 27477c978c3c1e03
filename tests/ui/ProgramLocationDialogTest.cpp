/*
 * Tests ProgramLocationDialog and its static Run by working its widgets, in a temporary folder
 * that every case shares. The settings store is cleared before each case, and the current folder
 * is put back after each one. ScriptedDialogSeam records message boxes and file-open calls and
 * answers them from queued answers. WhenModal acts on dialogs shown by blocking calls such as Run
 * or a browse button, by polling for the active modal widget. The cases also set and read the
 * dialog's m_workDir, m_gameExe, m_gameDir and m_offerFreshRules directly, to set the starting
 * state and check the result.
 */
#include "ui/ProgramLocationDialog.h"
#include "core/shell/ProgramLocation.h"
#include "core/shell/StartupSearch.h"
#include "ui/DialogSeam.h"
#include "ui/QtSettings.h"
#include "ui/SetDirectoryDialog.h"
#include "ui/TextBridge.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace tacticon;

namespace {

// Calls `step` with the modal dialog of type T as soon as it is up; gives up after five
// seconds and closes whatever modal window is open, so a broken case fails instead of hanging.
template <typename T> void WhenModal(std::function<void(T*)> step) {
    // The timer has no parent, so each branch that ends the polling frees it with deleteLater.
    auto* timer = new QTimer;
    // The lambda is copied into the connection and outlives this function, so the tick count lives
    // in shared storage.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, step, ticks] {
        // qobject_cast yields null when no modal widget is up or it has another type, and polling
        // then goes on.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before step runs, so the timer cannot fire again while step clicks buttons
            // that may start nested modal loops.
            timer->stop();
            timer->deleteLater();
            step(dialog);
        } else if (++*ticks > 1000) {
            timer->stop();
            timer->deleteLater();
            // At 1000 ticks of 5 ms, about five seconds, a stuck QDialog is rejected so the
            // blocked call returns and the checks after it fail.
            if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                stuck->reject();
        }
    });
    // Must be armed before the blocking call; the timer then fires from inside that call's event
    // loop.
    timer->start(5);
}

QLineEdit* Edit(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(name);
}

void Click(QWidget* dialog, const char* name) {
    dialog->findChild<QPushButton*>(name)->click();
}

} // namespace

// Drives the Properties dialog through its widgets; files and folders live in a temporary folder,
// message boxes and the file-open dialog are answered in advance through the dialog seam.
class ProgramLocationDialogTest : public QObject {
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed. Folders made in one case, such
    // as "game" or "existing/made", are still there in later cases.
    QTemporaryDir m_top;
    QString m_startFolder;

    QString In(const QString& relative) const { return m_top.path() + '/' + relative; }

private slots:
    // Runs once before all cases. SetRootSource makes the folder browser show a single removable
    // root, the "browse" folder, whose first child is "picked".
    void initTestCase() {
        QVERIFY(m_top.isValid());
        QVERIFY(QDir().mkpath(In("existing")));
        QVERIFY(QDir().mkpath(In("browse/picked/inner")));
        // Kept so cleanup can return to it and a case can check that the current folder did not
        // move.
        m_startFolder = QDir::currentPath();
        const QString browseRoot = In("browse");
        SetDirectoryDialog::SetRootSource([browseRoot] {
            return std::vector<FolderRoot>{{ToPath(browseRoot), FolderRootKind::Removable}};
        });
    }

    // Runs before each case, so a setting written by one case cannot be read by the next; reads
    // then return their defaults, such as "-".
    void init() {
        QSettings store("Tacticon", "tacticon");
        store.clear();
        store.sync();
    }

    // Entering a work folder changes the process's current folder; without this, relative paths in
    // later cases would resolve elsewhere.
    void cleanup() { QDir::setCurrent(m_startFolder); }

    // The current folder is compared with the canonical path, because the temporary path may pass
    // through a symbolic link.
    void okWithAnExistingWorkFolderEntersItAndCloses() {
        ScriptedDialogSeam seam;
        ProgramLocationDialog dialog;
        dialog.show();
        Edit(&dialog, "workFolderLineEdit")->setText(In("existing"));

        Click(&dialog, "okButton");

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_workDir, In("existing"));
        QCOMPARE(QDir::currentPath(), QDir(In("existing")).canonicalPath());
        QVERIFY(seam.m_messages.empty());
    }

    // Answers are used in order: the first OK gets No, so nothing is created and the dialog stays
    // open. The second OK gets Yes, so "made" is created one level below "existing" and the dialog
    // accepts, yet the current folder stays where it was.
    void okCreatesAMissingWorkFolderOneLevelDownOnlyAfterAskingAndStaysWhereItWas() {
        ScriptedDialogSeam seam;
        seam.m_messageAnswers = {QMessageBox::No, QMessageBox::Yes};
        ProgramLocationDialog dialog;
        dialog.show();
        Edit(&dialog, "workFolderLineEdit")->setText(In("existing/made"));

        Click(&dialog, "okButton");

        QCOMPARE(int(seam.m_messages.size()), 1);
        QCOMPARE(seam.m_messages[0].text, "The work directory does not exist:\n" +
                                              QDir::toNativeSeparators(In("existing/made")) +
                                              "\nCreate it?");
        QCOMPARE(seam.m_messages[0].caption, QString("Properties"));
        QCOMPARE(seam.m_messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFileInfo::exists(In("existing/made")));

        Click(&dialog, "okButton");

        QCOMPARE(int(seam.m_messages.size()), 2);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFileInfo(In("existing/made")).isDir());
        QCOMPARE(QDir::currentPath(), m_startFolder);
    }

    // "o" typed over the selected work folder and Enter: refused, with the field to type again.
    void enterWithARelativeWorkFolderRefusesItAndCreatesNothing_data() {
        // Relative paths of one and two segments; "existing" is also a real folder below the
        // current one.
        QTest::addColumn<QString>("workFolder");
        QTest::newRow("one letter") << QString("o");
        QTest::newRow("a folder below the current one") << QString("existing");
        QTest::newRow("two levels") << QString("ra/work");
    }

    void enterWithARelativeWorkFolderRefusesItAndCreatesNothing() {
        QFETCH(QString, workFolder);
        // With the current folder at the temporary root, a relative path would resolve to a real
        // place there, so the refusal cannot come from the folder being absent.
        QVERIFY(QDir::setCurrent(m_top.path()));
        ScriptedDialogSeam seam;
        ProgramLocationDialog dialog;
        dialog.m_workDir = In("existing");
        dialog.show();
        QLineEdit* work = Edit(&dialog, "workFolderLineEdit");
        work->setFocus();
        // Selecting all text first makes the typed keys replace the field, as a user typing over a
        // selection would.
        work->selectAll();
        QTest::keyClicks(work, workFolder);

        // Return in the field is expected to act as OK and bring up the same refusal.
        QTest::keyClick(work, Qt::Key_Return);

        QCOMPARE(int(seam.m_messages.size()), 1);
        QCOMPARE(seam.m_messages[0].text,
                 "Working Directory Is Invalid\nThe work directory must be a full path, starting "
                 "at the root of a drive.\n" +
                     workFolder);
        QCOMPARE(seam.m_messages[0].caption, QString("Unable To Create Work Directory"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Neither relative path was created anywhere, the current folder did not move, and the
        // typed text is selected again.
        QVERIFY(!QFileInfo::exists(In("o")));
        QVERIFY(!QFileInfo::exists(In("ra")));
        QCOMPARE(QDir::currentPath(), QDir(m_top.path()).canonicalPath());
        QCOMPARE(work->selectedText(), workFolder);
    }

    // After a launch that failed, the dialog opens on what failed, selected.
    void theFirstFocusGoesToTheFieldThatFailed_data() {
        // Each row gives the program, game folder and fresh-rules flag, plus the object name of
        // the field expected to get focus. Any broken program or game folder focuses the program
        // field. An offer of a fresh rules file focuses the work field even when the program is
        // absent.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("gameFolder");
        QTest::addColumn<bool>("offerFreshRules");
        QTest::addColumn<QString>("focused");
        const QString program = In("game/ra95");
        QTest::newRow("a program that is not there")
            << In("game/missing") << In("game") << false << "gameProgramLineEdit";
        QTest::newRow("a program whose folder is not there")
            << In("nowhere/ra95") << In("nowhere") << false << "gameProgramLineEdit";
        QTest::newRow("no program at all")
            << QString() << QString() << false << "gameProgramLineEdit";
        QTest::newRow("a game folder that is not there")
            << program << In("elsewhere") << false << "gameProgramLineEdit";
        QTest::newRow("everything in place")
            << program << In("game") << false << "workFolderLineEdit";
        QTest::newRow("a first start's offer of a fresh rules file")
            << In("game/missing") << In("game") << true << "workFolderLineEdit";
    }

    void theFirstFocusGoesToTheFieldThatFailed() {
        QFETCH(QString, program);
        QFETCH(QString, gameFolder);
        QFETCH(bool, offerFreshRules);
        QFETCH(QString, focused);
        // An owner-executable script at game/ra95 gives the rows that use it a program that can be
        // started. It is rewritten for each row, and mkpath succeeds when the folder exists.
        QVERIFY(QDir().mkpath(In("game")));
        QFile file(In("game/ra95"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ProgramLocationDialog dialog;
        dialog.m_workDir = In("existing");
        dialog.m_gameExe = program;
        dialog.m_gameDir = gameFolder;
        dialog.m_offerFreshRules = offerFreshRules;
        dialog.show();
        // The focus widget only means something once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->objectName(), focused);
        // The whole text must be selected; for the row with no program, both sides are empty.
        QCOMPARE(edit->selectedText(), edit->text());
    }

    // An empty path, and a path whose parent does not exist, are refused with the heading alone.
    void okRefusesAWorkFolderItCannotEnterOrCreate_data() {
        QTest::addColumn<QString>("workFolder");
        QTest::newRow("an empty work folder") << QString();
        QTest::newRow("a folder two levels below an existing one") << In("missing/deeper");
    }

    void okRefusesAWorkFolderItCannotEnterOrCreate() {
        QFETCH(QString, workFolder);
        ScriptedDialogSeam seam;
        ProgramLocationDialog dialog;
        dialog.show();
        Edit(&dialog, "workFolderLineEdit")->setText(workFolder);

        Click(&dialog, "okButton");

        QCOMPARE(int(seam.m_messages.size()), 1);
        QCOMPARE(seam.m_messages[0].text, QString("Working Directory Is Invalid"));
        QCOMPARE(seam.m_messages[0].caption, QString("Unable To Create Work Directory"));
        QCOMPARE(seam.m_messages[0].icon, QMessageBox::NoIcon);
        QCOMPARE(seam.m_messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seam.m_messages[0].parent, &dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Nothing of the two-level path was created, not even its first level.
        QVERIFY(!QFileInfo::exists(In("missing")));
    }

    // The queued answer plays the chosen file. The recorded call suggests the file name "RA95.EXE"
    // with an .exe filter first and a catch-all last. The game folder is taken from the chosen
    // program: "/games/ra/RA95.EXE" gives "/games/ra".
    void browsingForTheProgramSetsTheProgramAndTheGameFolder() {
        ScriptedDialogSeam seam;
        seam.m_openFileAnswers.push_back("/games/ra/RA95.EXE");
        ProgramLocationDialog dialog;
        dialog.m_gameDir = "/old";
        dialog.show();

        Click(&dialog, "browseGameButton");

        QCOMPARE(int(seam.m_fileCalls.size()), 1);
        QCOMPARE(seam.m_fileCalls[0].kind, QString("open"));
        QCOMPARE(seam.m_fileCalls[0].parent, &dialog);
        QCOMPARE(seam.m_fileCalls[0].directory, QString("RA95.EXE"));
        QVERIFY(seam.m_fileCalls[0].filter.startsWith("Program Files (*.exe"));
        QVERIFY(seam.m_fileCalls[0].filter.endsWith(";;All Files (*)"));
        QCOMPARE(seam.m_fileCalls[0].defaultSuffix, QString("EXE"));
        QCOMPARE(Edit(&dialog, "gameProgramLineEdit")->text(), QString("/games/ra/RA95.EXE"));
        QCOMPARE(dialog.m_gameDir, QString("/games/ra"));
    }

    // No answer is queued for the open call; program and game folder are expected unchanged.
    void cancelledProgramBrowseChangesNothing() {
        ScriptedDialogSeam seam;
        ProgramLocationDialog dialog;
        dialog.m_gameDir = "/old";
        dialog.m_gameExe = "/old/RA95.EXE";
        dialog.show();

        Click(&dialog, "browseGameButton");

        QCOMPARE(Edit(&dialog, "gameProgramLineEdit")->text(), QString("/old/RA95.EXE"));
        QCOMPARE(dialog.m_gameDir, QString("/old"));
    }

    // A program browse must not refill the work field from m_workDir over what was typed.
    void typedWorkFolderSurvivesAProgramBrowse() {
        ScriptedDialogSeam seam;
        seam.m_openFileAnswers.push_back("/games/ra/RA95.EXE");
        ProgramLocationDialog dialog;
        dialog.m_workDir = "/earlier";
        dialog.show();
        Edit(&dialog, "workFolderLineEdit")->setText("/typed/work");

        Click(&dialog, "browseGameButton");

        QCOMPARE(Edit(&dialog, "workFolderLineEdit")->text(), QString("/typed/work"));
    }

    // WhenModal is set up first because Run blocks in the modal dialog. Inside it, the program
    // field has focus since "/games/old/RA95.EXE" cannot be started. Typing a new program updates
    // the read-only game folder at once, to "/elsewhere".
    void okWritesTheSettingsAndTheTypedProgramMovesTheGameFolder() {
        ScriptedDialogSeam seam;
        QtSettings settings;
        ProgramLocation location;
        location.m_gameDir = "/games/old";
        location.m_gameExe = "/games/old/RA95.EXE";
        location.m_programDir = "/opt/tacticon";
        location.m_workDir = "/nowhere";
        const QString work = In("existing");
        WhenModal<ProgramLocationDialog>([work](ProgramLocationDialog* dialog) {
            QCOMPARE(Edit(dialog, "programFolderLineEdit")->text(), QString("/opt/tacticon"));
            QVERIFY(Edit(dialog, "programFolderLineEdit")->isReadOnly());
            // The program that cannot be started has the focus; the game folder the launch uses
            // is shown.
            QCOMPARE(QApplication::focusWidget(), Edit(dialog, "gameProgramLineEdit"));
            QLineEdit* gameFolder = Edit(dialog, "gameFolderLineEdit");
            QCOMPARE(gameFolder->text(), QString("/games/old"));
            QVERIFY(gameFolder->isReadOnly());
            QLineEdit* program = Edit(dialog, "gameProgramLineEdit");
            program->setFocus();
            program->selectAll();
            QTest::keyClicks(program, "/elsewhere/ra95.exe");
            QCOMPARE(gameFolder->text(), QString("/elsewhere"));
            Edit(dialog, "workFolderLineEdit")->setText(work);
            Click(dialog, "okButton");
        });

        // Run returns true on OK and writes back into location and settings.
        QVERIFY(ProgramLocationDialog::Run(nullptr, location, settings));

        QCOMPARE(location.m_gameExe, std::string("/elsewhere/ra95.exe"));
        QCOMPARE(location.m_gameDir, std::string("/elsewhere"));
        QCOMPARE(location.m_workDir, ToPath(work));
        // A separate QtSettings instance shows the values reached the store, under section
        // "Setting" and the keys RA_dir, Game and Work.
        QtSettings reread;
        QCOMPARE(reread.Read("Setting", "RA_dir", "-"), std::string("/elsewhere"));
        QCOMPARE(reread.Read("Setting", "Game", "-"), std::string("/elsewhere/ra95.exe"));
        QCOMPARE(reread.Read("Setting", "Work", "-"), ToPath(work));
    }

    // A program browse inside the dialog changed its fields, but Cancel makes Run return false,
    // and location and settings keep their earlier values.
    void cancelAfterBrowsingLeavesLocationAndSettingsAsTheyWere() {
        ScriptedDialogSeam seam;
        seam.m_openFileAnswers.push_back("/games/new/RA95.EXE");
        QtSettings settings;
        ProgramLocation location;
        location.m_gameDir = "/games/old";
        location.m_gameExe = "/games/old/RA95.EXE";
        location.m_workDir = "/work";
        WhenModal<ProgramLocationDialog>([](ProgramLocationDialog* dialog) {
            Click(dialog, "browseGameButton");
            QCOMPARE(Edit(dialog, "gameProgramLineEdit")->text(), QString("/games/new/RA95.EXE"));
            Click(dialog, "cancelButton");
        });

        QVERIFY(!ProgramLocationDialog::Run(nullptr, location, settings));

        QCOMPARE(location.m_gameDir, std::string("/games/old"));
        QCOMPARE(location.m_gameExe, std::string("/games/old/RA95.EXE"));
        QCOMPARE(settings.Read("Setting", "RA_dir", "-"), std::string("-"));
        QCOMPARE(settings.Read("Setting", "Game", "-"), std::string("-"));
    }

    // No seam, so the real SetDirectoryDialog opens. Its only root is "browse" from initTestCase,
    // and expanding it makes child(0), "picked", available to select.
    void browsingForTheWorkFolderTakesTheFolderChosenInTheBrowser() {
        ProgramLocationDialog dialog;
        dialog.show();
        WhenModal<SetDirectoryDialog>([](SetDirectoryDialog* browser) {
            auto* tree = browser->findChild<QTreeWidget*>("folderTreeWidget");
            QTreeWidgetItem* root = tree->topLevelItem(0);
            root->setExpanded(true);
            tree->setCurrentItem(root->child(0));
            Click(browser, "okButton");
        });

        // Blocks in the browser's modal loop until WhenModal's step presses OK.
        Click(&dialog, "browseWorkButton");

        QCOMPARE(Edit(&dialog, "workFolderLineEdit")->text(), In("browse/picked"));
    }

    // OK in the browser with no folder selected yields an empty path, which the dialog's own OK
    // then refuses.
    void browserConfirmedWithoutAFolderEmptiesTheFieldAndOkRefusesIt() {
        ScriptedDialogSeam seam;
        ProgramLocationDialog dialog;
        dialog.m_workDir = In("existing");
        dialog.show();
        WhenModal<SetDirectoryDialog>(
            [](SetDirectoryDialog* browser) { Click(browser, "okButton"); });
        Click(&dialog, "browseWorkButton");
        QCOMPARE(Edit(&dialog, "workFolderLineEdit")->text(), QString());

        Click(&dialog, "okButton");

        QCOMPARE(int(seam.m_messages.size()), 1);
        QCOMPARE(seam.m_messages[0].text, QString("Working Directory Is Invalid"));
        QVERIFY(dialog.isVisible());
    }

    void browserCancelledLeavesTheWorkFolder() {
        ProgramLocationDialog dialog;
        dialog.m_workDir = "/kept";
        dialog.show();
        WhenModal<SetDirectoryDialog>(
            [](SetDirectoryDialog* browser) { Click(browser, "cancelButton"); });

        Click(&dialog, "browseWorkButton");

        QCOMPARE(Edit(&dialog, "workFolderLineEdit")->text(), QString("/kept"));
    }

    // Runs the start-up search end to end. The platform records each text it shows and builds a
    // ProgramLocation from the settings before running the dialog. Only RULES.INI exists in
    // "search/game", so the browse answer, a program that is not there, just sets the game folder
    // where the search then finds the rules file.
    void startUpSearchOpensTheDialogAndFindsTheRulesFileAfterOk() {
        QVERIFY(QDir().mkpath(In("search/start")));
        QVERIFY(QDir().mkpath(In("search/work")));
        QVERIFY(QDir().mkpath(In("search/game")));
        QFile rules(In("search/game/RULES.INI"));
        QVERIFY(rules.open(QIODevice::WriteOnly));
        rules.write("[General]\r\n");
        rules.close();

        ScriptedDialogSeam seam;
        seam.m_openFileAnswers.push_back(In("search/game/RA95.EXE"));
        QtSettings settings;
        const std::string start = ToPath(In("search/start"));
        std::vector<std::string> shown;
        int dialogs = 0;
        const SearchPlatform platform =
            RealSearchPlatform([&shown](const std::string& text) { shown.push_back(text); },
                               [&settings, &start, &dialogs] {
                                   ++dialogs;
                                   ProgramLocation location(ReadGamePaths(settings, start), start);
                                   return ProgramLocationDialog::Run(nullptr, location, settings);
                               });
        const QString work = In("search/work");
        WhenModal<ProgramLocationDialog>([work](ProgramLocationDialog* dialog) {
            Click(dialog, "browseGameButton");
            Edit(dialog, "workFolderLineEdit")->setText(work);
            Click(dialog, "okButton");
        });

        // Blocks while the dialog is modal; WhenModal picks the program, sets the work folder and
        // presses OK.
        const SearchResult result = FindRulesFile("", start, settings, platform);

        QVERIFY(result.found);
        QCOMPARE(dialogs, 1);
        QCOMPARE(shown, std::vector<std::string>{FirstStartWelcome(DefaultGameDir())});
        // Both paths are made canonical before comparing, so link or spelling differences in the
        // temporary path do not matter.
        QCOMPARE(QFileInfo(FromPath(result.paths.m_rulesPath)).canonicalFilePath(),
                 QFileInfo(In("search/game/RULES.INI")).canonicalFilePath());
        QCOMPARE(result.paths.m_gameDir, ToPath(In("search/game")));
        QCOMPARE(result.paths.m_workDir, ToPath(work));
        QCOMPARE(settings.Read("Setting", "Game", "-"), ToPath(In("search/game/RA95.EXE")));
    }
};

// Creates the application object that widgets and modal loops need, then runs each private slot as
// a test case; the .moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(ProgramLocationDialogTest)
#include "ProgramLocationDialogTest.moc"
