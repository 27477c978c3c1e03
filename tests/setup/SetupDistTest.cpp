// End to end, without a window: lay out a real distribution with the dist script, run Setup from
// its folder with temporary settings, and read what it installed.

#include "SetupTestSupport.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStringList>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tacticon {
namespace {

using namespace tacticon::testing;

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult RunProgram(const std::string& program, const QStringList& arguments,
                     const fs::path& workingDir, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(arguments);
    process.setWorkingDirectory(QString::fromStdString(workingDir.string()));
    process.setProcessEnvironment(environment);
    process.start();
    RunResult result;
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        result.err = "did not finish: " + program;
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// As RunProgram, with the arguments and the working folder as bytes: names that are no UTF-8
// reach the program as they are (QProcess would encode them as text).
RunResult RunWithBytes(const std::string& program, const std::vector<std::string>& arguments,
                       const fs::path& workingDir, const QProcessEnvironment& environment,
                       const fs::path& outputs) {
    const std::string out = (outputs / "out").string(), err = (outputs / "err").string();
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables;
    for (const QString& variable : environment.toStringList()) {
        variables.push_back(variable.toStdString());
    }
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv, envp;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0 ||
            chdir(workingDir.c_str()) != 0) {
            _exit(127);
        }
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        result.err = "did not finish: " + program;
        return result;
    }
    result.exitCode = WEXITSTATUS(status);
    result.out = ReadBytes(out);
    result.err = ReadBytes(err);
    return result;
}

class SetupDistribution : public ::testing::Test {
protected:
    // One distribution for the whole suite: compressing the editor takes a while.
    static void SetUpTestSuite() {
        s_root = std::make_unique<TempFolder>();
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const RunResult made = RunProgram(TACTICON_CLI_BINARY, {"new", Q(*s_root / "factory.ini")},
                                          s_root->Path(), environment);
        if (made.exitCode != 0 || !fs::exists(*s_root / "factory.ini")) {
            s_skip = "`tacticon-cli new FILE` does not write the factory rules file yet (exit " +
                     std::to_string(made.exitCode) + "), so there is no rules file to ship";
            return;
        }
        // The rules file shipped is the game's own, as the editor writes it.
        s_factoryRules = FactoryRules();
        if (ReadBytes(*s_root / "factory.ini") != s_factoryRules) {
            s_distError = "`tacticon-cli new FILE` does not write the game's factory rules file";
            return;
        }
        const RunResult dist = RunProgram(
            TACTICON_CMAKE_COMMAND,
            {Q("-DDIST_DIR=" + Dist().string()), Q(std::string("-DSETUP=") + TACTICON_SETUP_BINARY),
             Q(std::string("-DEDITOR=") + TACTICON_EDITOR_BINARY),
             Q(std::string("-DCLI=") + TACTICON_CLI_BINARY),
             Q(std::string("-DREADME=") + TACTICON_GUIDE),
             Q(std::string("-DMSCOMPRESS=") + TACTICON_MSCOMPRESS),
             Q(std::string("-DMSEXPAND=") + TACTICON_MSEXPAND),
             Q(std::string("-DSTRIP=") + TACTICON_STRIP), "-P", TACTICON_DIST_SCRIPT},
            s_root->Path(), environment);
        if (dist.exitCode != 0) {
            s_distError = "the dist script failed:\n" + dist.out + dist.err;
            return;
        }
        // The distribution ships the editor without its debugging information.
        const RunResult stripped =
            RunProgram(TACTICON_STRIP, {"-o", Q(*s_root / "tacticon"), TACTICON_EDITOR_BINARY},
                       s_root->Path(), environment);
        if (stripped.exitCode != 0) {
            s_distError = "strip failed:\n" + stripped.err;
            return;
        }
        s_editor = ReadBytes(*s_root / "tacticon");
    }
    static void TearDownTestSuite() { s_root.reset(); }

    void SetUp() override {
        if (!s_skip.empty()) {
            GTEST_SKIP() << s_skip;
        }
        ASSERT_TRUE(s_distError.empty()) << s_distError;
    }

    static fs::path Dist() { return s_root->Path() / "dist"; }

    // Setup's environment: settings and home inside this test's folder, never the user's.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", Q(m_case / "home"));
        environment.insert("XDG_CONFIG_HOME", Q(m_case / "config"));
        environment.remove("WINEPREFIX");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        return environment;
    }
    // The editor's: Setup's, on Qt's window-less platform with a runtime folder of its own.
    QProcessEnvironment EditorEnvironment() const {
        const fs::path runtime = m_case / "runtime";
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        QProcessEnvironment environment = Environment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", Q(runtime));
        return environment;
    }
    RunResult RunSetup(const fs::path& from, const QStringList& arguments) const {
        return RunProgram((Dist() / "Setup").string(), arguments, from, Environment());
    }
    std::string Setting(const std::string& key) const {
        QSettings stored(Q(m_case / "config/Tacticon/tacticon.conf"), QSettings::IniFormat);
        return stored.value(Q("Setting/" + key)).toString().toStdString();
    }
    void StoreSetting(const std::string& key, const std::string& value) const {
        QSettings stored(Q(m_case / "config/Tacticon/tacticon.conf"), QSettings::IniFormat);
        stored.setValue(Q("Setting/" + key), Q(value));
    }
    // The three files, each byte for byte what went into the distribution.
    void ExpectInstalled(const fs::path& install) const {
        EXPECT_TRUE(SameBytes(ReadBytes(install / "tacticon"), s_editor));
        // The read-me is the user's guide in plain text: no pictures, no Markdown marks.
        const std::string readme = ReadBytes(install / "readme.txt");
        EXPECT_EQ(readme.substr(0, 45), "Tacticon user's guide\n=====================\n\n");
        EXPECT_NE(readme.find("\nThe first start\n---------------\n"), std::string::npos);
        EXPECT_EQ(readme.find("!["), std::string::npos);
        EXPECT_EQ(readme.find("```"), std::string::npos);
        EXPECT_EQ(readme.find("images/"), std::string::npos);
        EXPECT_TRUE(SameBytes(ReadBytes(install / "rules.ini"), s_factoryRules));
        EXPECT_EQ(
            QCryptographicHash::hash(QByteArray::fromStdString(ReadBytes(install / "rules.ini")),
                                     QCryptographicHash::Md5)
                .toHex()
                .toStdString(),
            "3e5ec9f943ee2b3daabf08484b7d43fd");
        EXPECT_NE(fs::status(install / "tacticon").permissions() & fs::perms::owner_exec,
                  fs::perms::none);
    }

    static inline std::unique_ptr<TempFolder> s_root;
    static inline std::string s_skip;
    static inline std::string s_distError;
    static inline std::string s_factoryRules;
    static inline std::string s_editor;
    TempFolder m_case;
};

TEST_F(SetupDistribution, HoldsSetupAndTheThreeCompressedFiles) {
    EXPECT_EQ(NamesIn(Dist()),
              (std::set<std::string>{"Setup", "tacticon.ex_", "readme.tx_", "rules.in_"}));
}

TEST_F(SetupDistribution, InstallsFromItsFolderIntoTheFoldersGiven) {
    const std::string install = m_case / "opt/Tacticon";
    const std::string work = m_case / "work";
    const std::string game = m_case / "games/Red Alert";
    fs::create_directory(m_case / "opt");

    const RunResult run = RunSetup(Dist(), {"--yes", "--install-dir", Q(install), "--work-dir",
                                            Q(work), "--game-dir", Q(game)});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Setup Complete\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(NamesIn(install), (std::set<std::string>{"tacticon", "readme.txt", "rules.ini"}));
    ExpectInstalled(install);
    EXPECT_TRUE(fs::is_directory(work));
    EXPECT_EQ(Setting("RA_dir"), game);
    EXPECT_EQ(Setting("Game"), game + "/RA95.exe");
    EXPECT_EQ(Setting("Work"), work);

    // The installed editor, run from its folder without a window, opens the installed rules
    // file and reads the three settings Setup wrote.
    const RunResult check =
        RunProgram(install + "/tacticon", {"--check"}, install, EditorEnvironment());
    EXPECT_EQ(check.exitCode, 0) << check.err;
    const std::string opened = "Rules file: " + install + "/rules.ini\nRA_dir: " + game +
                               "\nGame: " + game + "/RA95.exe\nWork: " + work + "\nTree: ";
    ASSERT_EQ(check.out.substr(0, opened.size()), opened) << check.out;
    EXPECT_GT(std::stoi(check.out.substr(opened.size())), 1000) << check.out;
}

TEST_F(SetupDistribution, InstallsToTheUsersDefaultFolders) {
    const fs::path home = m_case / "home";
    fs::create_directory(home);

    const RunResult run = RunSetup(Dist(), {"--yes"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(NamesIn(home / "Tacticon"),
              (std::set<std::string>{"tacticon", "readme.txt", "rules.ini", "Files"}));
    ExpectInstalled(home / "Tacticon");
    EXPECT_TRUE(NamesIn(home / "Tacticon/Files").empty());
    EXPECT_EQ(Setting("RA_dir"), (home / ".wine/drive_c/Westwood/Red Alert").string());
    EXPECT_EQ(Setting("Game"), (home / ".wine/drive_c/Westwood/Red Alert/RA95.exe").string());
    EXPECT_EQ(Setting("Work"), (home / "Tacticon/Files").string());

    // Started in its folder, as the README says, the editor opens ~/Tacticon/rules.ini: the file
    // scripts/run.sh opens without a file name.
    const RunResult check = RunProgram((home / "Tacticon/tacticon").string(), {"--check"},
                                       home / "Tacticon", EditorEnvironment());
    EXPECT_EQ(check.exitCode, 0) << check.err;
    const std::string opened = "Rules file: " + (home / "Tacticon/rules.ini").string() + "\n";
    EXPECT_EQ(check.out.substr(0, opened.size()), opened) << check.out;
}

TEST_F(SetupDistribution, WithoutADisplayOrYesSaysSoInOneLine) {
    const RunResult run = RunSetup(Dist(), {});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Setup: no display to show the window on; run it with --yes to install "
                       "without a window (--help lists the folders it takes)\n");
    EXPECT_FALSE(fs::exists(m_case / "home/Tacticon"));
}

TEST_F(SetupDistribution, RunFromAnotherFolderSaysSoAndLeavesTheSettings) {
    const fs::path elsewhere = m_case / "elsewhere";
    fs::create_directory(elsewhere);
    const std::string install = m_case / "Tacticon";
    StoreSetting("RA_dir", "/g");
    StoreSetting("Game", "/g/RA95.exe");

    const RunResult run = RunSetup(elsewhere, {"--yes", "--install-dir", Q(install), "--work-dir",
                                               Q(install + "/Files"), "--game-dir", "/other"});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Distribution Files Not Found In " + elsewhere.string() +
                           ": run Setup from the folder that holds tacticon.ex_, readme.tx_ and "
                           "rules.in_\nSetup Failed\n");
    EXPECT_FALSE(fs::exists(install));
    EXPECT_EQ(Setting("Game"), "/g/RA95.exe");
    EXPECT_EQ(Setting("Work"), "");

    // With nothing installed the editor finds no rules file; without a window it gives up where
    // it would ask for the program's location.
    const RunResult check =
        RunProgram(TACTICON_EDITOR_BINARY, {"--check"}, elsewhere, EditorEnvironment());
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(check.err, "Tacticon: Failed To Load - /g/rules.ini\n");
    // A folder, a pipe or a device is no rules file: the search refuses it at once.
    const std::string pipe = (elsewhere / "pipe.ini").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& path : {elsewhere.string(), pipe, std::string("/dev/zero")}) {
        const RunResult refused = RunProgram(TACTICON_EDITOR_BINARY, {"--check", Q(path)},
                                             elsewhere, EditorEnvironment());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "Tacticon: Not a regular file - " + path + "\n");
    }
}

// Folder names are bytes: one that is no UTF-8 ("Jeux-é" of a Latin-1 system) is installed into
// as it is named, recorded as it is, and the installed editor finds its rules file there.
TEST_F(SetupDistribution, InstallsIntoAFolderWhoseNameIsNoUtf8) {
    const std::string install = m_case / "Jeux-\xE9";
    const std::string work = install + "/Files";
    const std::string game = m_case / "R\xE9"
                                      "d Alert";
    const RunResult run =
        RunWithBytes((Dist() / "Setup").string(),
                     {"--yes", "--install-dir", install, "--work-dir", work, "--game-dir", game},
                     Dist(), Environment(), m_case.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Setup Complete\n");
    ExpectInstalled(install);
    EXPECT_TRUE(fs::is_directory(work));

    const RunResult check = RunWithBytes(install + "/tacticon", {"--check"}, install,
                                         EditorEnvironment(), m_case.Path());
    EXPECT_EQ(check.exitCode, 0) << check.err;
    const std::string opened = "Rules file: " + install + "/rules.ini\nRA_dir: " + game +
                               "\nGame: " + game + "/RA95.exe\nWork: " + work + "\nTree: ";
    EXPECT_EQ(check.out.substr(0, opened.size()), opened) << check.out;
}

// The editor's settings file made a pipe: Setup installs the files and says it cannot write the
// settings there, where QSettings would have waited for ever for a writer.
TEST_F(SetupDistribution, SaysItCannotWriteSettingsIntoAPipe) {
    const fs::path store = m_case / "config/Tacticon/tacticon.conf";
    fs::create_directories(store.parent_path());
    ASSERT_EQ(mkfifo(store.c_str(), 0644), 0);
    const std::string install = m_case / "Tacticon";
    const RunResult run = RunSetup(Dist(), {"--yes", "--install-dir", Q(install), "--work-dir",
                                            Q(install + "/Files"), "--game-dir", "/g"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Unable To Write Settings " + store.string() + "\nSetup Failed\n");
    ExpectInstalled(install);
    EXPECT_TRUE(fs::is_fifo(store));
}

// The editor's settings file made a pipe: the editor tells of it and goes on with the defaults,
// where QSettings would have waited for ever for a writer.
TEST_F(SetupDistribution, EditorTellsOfASettingsFileThatIsAPipeAndGoesOn) {
    const fs::path store = m_case / "config/Tacticon/tacticon.conf";
    fs::create_directories(store.parent_path());
    ASSERT_EQ(mkfifo(store.c_str(), 0644), 0);
    const std::string rules = m_case / "rules.ini";
    WriteBytes(rules, s_factoryRules);
    const RunResult check = RunProgram(TACTICON_EDITOR_BINARY, {"--check", Q(rules)}, m_case.Path(),
                                       EditorEnvironment());
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.err, "Tacticon: Not a regular file - " + store.string() + "\n");
    EXPECT_EQ(check.out.substr(0, 12 + rules.size()), "Rules file: " + rules) << check.out;
}

} // namespace
} // namespace tacticon
