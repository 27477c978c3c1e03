// Runs the editor's own program as a shell would, without a display: the options that open no
// window must work there, and a mistyped option must not be taken for a file name.

#include "UiTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace tacticon::test;

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void optionsWorkWithoutADisplay_data();
    void optionsWorkWithoutADisplay();
};

void CommandLineTest::optionsWorkWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--version prints the version")
        << QStringList{"--version"} << 0 << "tacticon 1.0\n"
        << QString();
    QTest::newRow("--help prints the usage")
        << QStringList{"--help"} << 0
        << "Usage: tacticon [--check] [--layer FILE]... [--] [RULES.INI]\n"
        << QString();
    QTest::newRow("--check reports the rules file it found")
        << QStringList{"--check", "@RULES"} << 0 << "Rules file: @RULES\n"
        << QString();
    QTest::newRow("an unknown option is refused in one line, not opened")
        << QStringList{"--helps"} << 2 << QString()
        << "tacticon: unknown option --helps (--help lists the options)\n";
}

void CommandLineTest::optionsWorkWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rules = dir.filePath("rules.ini");
    QVERIFY(WriteBytes(rules, ReadBytes(QString(TACTICON_DATA_DIR) + "/factory-rules.ini")));
    arguments.replaceInStrings("@RULES", rules);
    out.replace("@RULES", rules);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", dir.path());
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.setWorkingDirectory(dir.path());
    editor.start(TACTICON_EDITOR_PATH, arguments);
    QVERIFY(editor.waitForFinished(60000));
    const QString stdOut = QString::fromLocal8Bit(editor.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(editor.readAllStandardError());

    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), exitCode);
    // The usage and the check report go on; their first line is the one that counts here.
    QCOMPARE(stdOut.left(out.size()), out);
    QCOMPARE(stdErr, err);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
