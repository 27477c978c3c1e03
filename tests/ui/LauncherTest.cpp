/*
 * Tests for the launcher functions. Most cases write a small executable shell script into a
 * temporary game folder and pass a command line string to LaunchProgram or CheckLaunch. They then
 * check the outcome's result and program fields, along with what the script wrote to ran.txt. The
 * script records its working folder with pwd and records its arguments, so that file's bytes show
 * both where it ran and what it received. QTRY_COMPARE polls because the started script may still
 * be running when LaunchProgram returns. The last case calls LaunchCommandFor directly, with a
 * fake wine in a given list of search folders.
 */
#include "ui/Launcher.h"
#include "ui/TextBridge.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

using tacticon::CheckLaunch;
using tacticon::FromPath;
using tacticon::LaunchCommand;
using tacticon::LaunchCommandFor;
using tacticon::LaunchMessage;
using tacticon::LaunchOutcome;
using tacticon::LaunchProgram;
using tacticon::LaunchResult;

// The game's command line as the "Game" setting holds it: the program, then its arguments.
class LauncherTest : public QObject {
    Q_OBJECT

private:
    // True only when the file opens for writing and every byte goes out; a short write counts as a
    // failure.
    static bool WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // A missing or unreadable file gives an empty array, so a comparison against it fails instead
    // of the helper reporting anything.
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // By the file's own bytes, for a name Qt's file functions cannot reach.
    static std::string ReadFileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads the whole stream as bytes; a file that could not be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private slots:
    // The folder name holds a blank, so the command line quotes the program, and quotes "two
    // words" so that it stays one argument.
    void theProgramGetsTheArgumentsAndRunsInTheGameFolder() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString game = top.filePath("Red Alert");
        QVERIFY(QDir().mkpath(game));
        const QString program = game + "/ra95";
        // The script writes its working folder first, then one bracketed line per argument, so a
        // split or merged argument shows up as different brackets.
        QVERIFY(WriteBytes(program, "#!/bin/sh\npwd > ran.txt\nfor a in \"$@\"; do echo \"[$a]\" "
                                    ">> ran.txt; done\n"));
        // Owner read, write and execute are enough for the test user to run the script.
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const LaunchOutcome outcome =
            LaunchProgram('"' + program + "\" -nocd \"two words\"", game, this);

        // Compared as int so QCOMPARE gets a plain type it can compare and print.
        QCOMPARE(int(outcome.result), int(LaunchResult::Started));
        // The reported program is the bare path, without its quotes and without the arguments
        // behind it.
        QCOMPARE(outcome.program, program);
        // pwd prints the folder as bytes, so the expected text uses Qt's encoding of the name;
        // "[two words]" on one line proves that the quoted argument arrived whole.
        QTRY_COMPARE(ReadBytes(game + "/ran.txt"),
                     QFile::encodeName(game) + "\n[-nocd]\n[two words]\n");
    }

    void aGameFolderWhoseNameIsNoUtf8IsWhereTheGameRuns() {
        // The byte 0xE9 alone: "Red\xE9Alert" as a Latin-1 system names the folder. Qt's own
        // encoding of such a name gives other bytes, and the game would not be found.
        QTemporaryDir top;
        QVERIFY(top.isValid());
        // Built as std::string so that 0xE9 stays one raw byte in the path instead of being
        // re-encoded from a QString.
        const std::string game = tacticon::ToPath(top.path()) + "/Red" + '\xE9' + "Alert";
        // Created with the POSIX call on the raw bytes, since Qt's functions would encode the name
        // differently.
        QVERIFY(::mkdir(game.c_str(), 0700) == 0);
        // QTemporaryDir removes by Qt's encoding of the names, which misses this folder.
        const auto removeGame = qScopeGuard([&game] {
            // The error_code overload keeps the cleanup from throwing if the folder is already
            // gone.
            std::error_code error;
            std::filesystem::remove_all(game, error);
        });
        const std::string program = game + "/ra95";
        // Written through a byte-named stream; this script prints its folder, then all its
        // arguments on one line.
        std::ofstream(program, std::ios::binary)
            << "#!/bin/sh\npwd > ran.txt\necho \"$@\" >> ran.txt\n";
        QVERIFY(::chmod(program.c_str(), 0700) == 0);
        // FromPath turns the bytes into a QString. The later checks rely on the launcher reaching
        // the same bytes from it again.
        const QString commandLine = '"' + FromPath(program) + "\" -nocd";

        // The check must accept the program before the launch is tried.
        QCOMPARE(int(CheckLaunch(commandLine).result), int(LaunchResult::Started));
        const LaunchOutcome outcome = LaunchProgram(commandLine, FromPath(game), this);

        QCOMPARE(int(outcome.result), int(LaunchResult::Started));
        QCOMPARE(outcome.program, FromPath(program));
        // echo "$@" joins the arguments with blanks, so the single argument shows as "-nocd"
        // alone.
        QTRY_COMPARE(ReadFileBytes(game + "/ran.txt"), game + "\n-nocd\n");
    }

    // Without quotes, the blank in "Red Alert" could split the program path; the check below shows
    // that the whole path is taken as the program.
    void anUnquotedProgramWithBlanksStillRunsWithItsArguments() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString game = top.filePath("Red Alert");
        QVERIFY(QDir().mkpath(game));
        const QString program = game + "/ra95";
        // This script records only its arguments, with no pwd line.
        QVERIFY(WriteBytes(program, "#!/bin/sh\necho \"$@\" > ran.txt\n"));
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QCOMPARE(int(LaunchProgram(program + " -nocd", game, this).result),
                 int(LaunchResult::Started));
        // Only "-nocd" arrives; no piece of the folder name leaks into the arguments.
        QTRY_COMPARE(ReadBytes(game + "/ran.txt"), QByteArray("-nocd\n"));
    }

    // The program file is never created, so the first check sees it missing.
    void theCheckAndTheMessageNameTheProgramAlone() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString program = top.filePath("RA95.EXE");

        const LaunchOutcome missing = CheckLaunch(program + " -nocd");

        QCOMPARE(int(missing.result), int(LaunchResult::FileNotFound));
        QCOMPARE(missing.program, program);
        // The message is the prefix followed directly by the program path, with no blank and
        // without the arguments.
        QCOMPARE(LaunchMessage(missing, program + " -nocd"), "File Not Found -" + program);

        // The arguments are not part of the check: a program without its "MZ" header is refused.
        QVERIFY(WriteBytes(program, "not a program"));
        // The file exists now, but its bytes are plain text.
        const LaunchOutcome notAProgram = CheckLaunch(program + " -nocd");
        QCOMPARE(int(notAProgram.result), int(LaunchResult::NotAProgram));
        QCOMPARE(LaunchMessage(notAProgram, program + " -nocd"), "File Not An EXE -" + program);
    }

    // The fake wine is only a shebang line, made executable so that the search through the folder
    // list accepts it.
    void aWindowsProgramRunsThroughWineWithItsArgumentsBehind() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString bin = top.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(WriteBytes(bin + "/wine", "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(bin + "/wine", QFile::ReadOwner | QFile::ExeOwner));

        // The second argument is the list of folders searched for wine; the third holds the game's
        // own arguments.
        const LaunchCommand command =
            LaunchCommandFor("/games/RA95.EXE", {bin}, {"-nocd", "two words"});

        QCOMPARE(command.program, bin + "/wine");
        // wine gets the Windows program first, then each game argument in order, each kept whole.
        QCOMPARE(command.arguments, QStringList({"/games/RA95.EXE", "-nocd", "two words"}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(LauncherTest)
#include "LauncherTest.moc"
