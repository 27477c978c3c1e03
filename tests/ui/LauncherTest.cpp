#include "ui/Launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using tacticon::CheckLaunch;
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
    static bool WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void theProgramGetsTheArgumentsAndRunsInTheGameFolder() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString game = top.filePath("Red Alert");
        QVERIFY(QDir().mkpath(game));
        const QString program = game + "/ra95";
        QVERIFY(WriteBytes(program, "#!/bin/sh\npwd > ran.txt\nfor a in \"$@\"; do echo \"[$a]\" "
                                    ">> ran.txt; done\n"));
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const LaunchOutcome outcome =
            LaunchProgram('"' + program + "\" -nocd \"two words\"", game, this);

        QCOMPARE(int(outcome.result), int(LaunchResult::Started));
        QCOMPARE(outcome.program, program);
        QTRY_COMPARE(ReadBytes(game + "/ran.txt"),
                     QFile::encodeName(game) + "\n[-nocd]\n[two words]\n");
    }

    void anUnquotedProgramWithBlanksStillRunsWithItsArguments() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString game = top.filePath("Red Alert");
        QVERIFY(QDir().mkpath(game));
        const QString program = game + "/ra95";
        QVERIFY(WriteBytes(program, "#!/bin/sh\necho \"$@\" > ran.txt\n"));
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QCOMPARE(int(LaunchProgram(program + " -nocd", game, this).result),
                 int(LaunchResult::Started));
        QTRY_COMPARE(ReadBytes(game + "/ran.txt"), QByteArray("-nocd\n"));
    }

    void theCheckAndTheMessageNameTheProgramAlone() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString program = top.filePath("RA95.EXE");

        const LaunchOutcome missing = CheckLaunch(program + " -nocd");

        QCOMPARE(int(missing.result), int(LaunchResult::FileNotFound));
        QCOMPARE(missing.program, program);
        QCOMPARE(LaunchMessage(missing, program + " -nocd"), "File Not Found -" + program);

        // The arguments are not part of the check: a program without its "MZ" header is refused.
        QVERIFY(WriteBytes(program, "not a program"));
        const LaunchOutcome notAProgram = CheckLaunch(program + " -nocd");
        QCOMPARE(int(notAProgram.result), int(LaunchResult::NotAProgram));
        QCOMPARE(LaunchMessage(notAProgram, program + " -nocd"), "File Not An EXE -" + program);
    }

    void aWindowsProgramRunsThroughWineWithItsArgumentsBehind() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QString bin = top.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(WriteBytes(bin + "/wine", "#!/bin/sh\n"));
        QVERIFY(QFile::setPermissions(bin + "/wine", QFile::ReadOwner | QFile::ExeOwner));

        const LaunchCommand command =
            LaunchCommandFor("/games/RA95.EXE", {bin}, {"-nocd", "two words"});

        QCOMPARE(command.program, bin + "/wine");
        QCOMPARE(command.arguments, QStringList({"/games/RA95.EXE", "-nocd", "two words"}));
    }
};

QTEST_MAIN(LauncherTest)
#include "LauncherTest.moc"
