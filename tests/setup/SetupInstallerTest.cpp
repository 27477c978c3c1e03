/*
 * Runs SetupInstaller against a temporary distribution of three compressed files, then checks what
 * ends up in the install and work folders, which messages and progress steps reach the sink, and
 * which settings are written. A recording sink and a recording settings writer capture everything
 * the installer emits. Each fixture test builds its own source folder in SetUp, may alter it or
 * the chosen folders, runs Install and compares the outcome. The parameterized tables cover
 * failing files, unusable folders and files left by earlier runs. The free helpers for default
 * folders, display detection and the source path are checked on fixed inputs.
 */
#include "setup/SetupInstaller.h"
#include "setup/SetupHeadless.h"

#include "SetupTestSupport.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacticon {
namespace {

using namespace tacticon::testing;

// Collects every message shown and counts progress steps, so a test can compare both against its
// expectations after Install returns.
class RecordingSink : public SetupSink {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void StepProgress() override { ++steps; }

    std::vector<std::string> messages;
    int steps = 0;
};

// Records each key and value in the order given, then reports success or failure as bWorks says;
// the values are recorded even when the write is reported as failed.
class RecordingSettings : public SetupSettingsWriter {
public:
    bool Write(const std::vector<SetupSetting>& values) override {
        for (const SetupSetting& value : values) {
            written.emplace_back(value.key, value.value);
        }
        return bWorks;
    }
    // Fixed path that the installer is expected to quote when the write fails, as
    // SettingsThatCannotBeStoredFailTheSetup checks.
    std::string Location() const override { return "/config/Tacticon/tacticon.conf"; }

    std::vector<std::pair<std::string, std::string>> written;
    // Set false to make Write report failure.
    bool bWorks = true;
};

// A source folder holding the three compressed files of a distribution, and an empty place to
// install into.
class SetupInstallTest : public ::testing::Test {
protected:
    // Each test starts from a complete distribution; the cases that need a broken one alter these
    // files afterwards.
    void SetUp() override {
        fs::create_directory(Source());
        WriteCompressed(Source(), "tacticon.ex_", m_editor);
        WriteCompressed(Source(), "readme.tx_", m_readme);
        WriteCompressed(Source(), "rules.in_", m_rules);
    }

    fs::path Source() const { return m_root.Path() / "dist"; }
    SetupFolders Folders() const {
        // TempFolder's operator/ returns a string, so the install path is built as text; the work
        // folder is Files inside it, and the game folder lies under the temporary root but is
        // never created.
        const std::string install = m_root / "Tacticon";
        return {install, install + "/Files", m_root / "wine/drive_c/Westwood/Red Alert"};
    }
    // Builds a fresh installer on each call but shares the sink and settings, so messages and
    // writes from repeated calls accumulate in the same members.
    SetupResult Install(const std::string& sourceDir, const SetupFolders& folders) {
        SetupInstaller installer(m_sink, m_settings);
        return installer.Install(sourceDir, folders);
    }

    TempFolder m_root;
    RecordingSink m_sink;
    RecordingSettings m_settings;
    // A large pseudo-random body with a fixed seed compresses poorly and is identical on every
    // run, so byte comparisons are repeatable.
    const std::string m_editor = PseudoRandomBytes(200000, 11);
    // Short plain text, compared with EXPECT_EQ because a difference in it stays readable in the
    // failure output.
    const std::string m_readme = "Tacticon\n========\n\nAn editor of RULES.INI.\n";
    const std::string m_rules = FactoryRules();
};

TEST_F(SetupInstallTest, InstallsEveryFileByteExactAndWritesTheSettingsInOrder) {
    const SetupResult result = Install(Source().string(), Folders());

    // A clean install shows no message at all, and each of the three files counts one progress
    // step.
    EXPECT_TRUE(m_sink.messages.empty());
    EXPECT_EQ(m_sink.steps, 3);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.FinalMessage(), "Setup Complete");
    const fs::path install = Folders().installDir;
    EXPECT_EQ(NamesIn(install),
              (std::set<std::string>{"tacticon", "readme.txt", "rules.ini", "Files"}));
    EXPECT_TRUE(SameBytes(ReadBytes(install / "tacticon"), m_editor));
    EXPECT_EQ(ReadBytes(install / "readme.txt"), m_readme);
    EXPECT_TRUE(SameBytes(ReadBytes(install / "rules.ini"), m_rules));
    // The program file must come out executable for its owner.
    EXPECT_NE(fs::status(install / "tacticon").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    // The work folder is created even though no file of the default list goes into it.
    EXPECT_TRUE(NamesIn(install / "Files").empty());
    const std::string game = Folders().gameDir;
    // Settings are expected in this exact order: the game folder, the game program inside it, then
    // the work folder.
    EXPECT_EQ(m_settings.written,
              (std::vector<std::pair<std::string, std::string>>{
                  {"RA_dir", game}, {"Game", game + "/RA95.exe"}, {"Work", Folders().workDir}}));
    EXPECT_FALSE(fs::exists(game)); // the game folder is neither made nor looked at
}

// One failing pair of the file list, or a whole installation that cannot go anywhere: the messages
// in order, the files then in the install folder, and the progress steps taken.
struct FailureCase {
    // Also the test's display name, through PrintTo and the name generator of the instantiation.
    std::string name;
    // Spoils the distribution or the folders; returns the source folder to run from.
    std::function<std::string(const fs::path& source, SetupFolders& folders)> spoil;
    std::vector<std::string> messages; // "{src}" and "{inst}" stand for the two folders
    std::set<std::string> installed;   // names in the install folder afterwards
    // A file that cannot be opened, or whose source or destination is not a regular file, takes no
    // step; one that opens but fails to expand still takes its step, as the 2 and 3 below show.
    int steps;
};

// Makes gtest print only the case name when a parameter has to be shown, instead of the raw bytes
// of a struct that holds a std::function.
void PrintTo(const FailureCase& row, std::ostream* out) {
    *out << row.name;
}

class SetupInstallFailure : public SetupInstallTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SetupInstallFailure, IsReportedTheRestIsStillInstalledAndTheSettingsAreLeft) {
    SetupFolders folders = Folders();
    // spoil may change the folders in place as well as return the source folder, so both must come
    // from this one call before Install.
    const std::string sourceDir = GetParam().spoil(Source(), folders);
    const SetupResult result = Install(sourceDir, folders);

    std::vector<std::string> expected;
    // Placeholders are filled in per message, and only the first occurrence of each mark is
    // replaced. For example, with sourceDir /tmp/tacticon-setup-ab12cd/dist the template Unable To
    // Open File {src}/readme.tx_ becomes Unable To Open File
    // /tmp/tacticon-setup-ab12cd/dist/readme.tx_.
    for (std::string message : GetParam().messages) {
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{src}", sourceDir},
                                          {"{inst}", folders.installDir}}) {
            if (const auto at = message.find(mark); at != std::string::npos) {
                message.replace(at, mark.size(), value);
            }
        }
        expected.push_back(message);
    }
    EXPECT_EQ(m_sink.messages, expected);
    // NamesIn returns an empty set when the install folder was never made, which is how the cases
    // that fail before any file expect {}.
    EXPECT_EQ(NamesIn(folders.installDir), GetParam().installed);
    EXPECT_EQ(m_sink.steps, GetParam().steps);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.FinalMessage(), "Setup Failed");
    // Here no earlier copy of the failed file exists, unlike in
    // AFailedFileStillInstalledFromBeforeLetsTheSettingsBeWritten, where the settings are written
    // despite the failure.
    EXPECT_TRUE(m_settings.written.empty()) << "the settings would point at a broken install";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupInstallFailure,
    ::testing::Values(
        FailureCase{"MissingSource",
                    [](const fs::path& source, SetupFolders&) {
                        // Only the read-me is missing, so the other two still install and only two
                        // steps are counted.
                        fs::remove(source / "readme.tx_");
                        return source.string();
                    },
                    {"Unable To Open File {src}/readme.tx_"},
                    {"tacticon", "rules.ini", "Files"},
                    2},
        FailureCase{"RunFromAnotherFolder",
                    [](const fs::path& source, SetupFolders&) {
                        // An empty folder holds none of the three compressed files, so Setup
                        // reports the distribution as not found and makes nothing.
                        fs::create_directory(source.parent_path() / "elsewhere");
                        return (source.parent_path() / "elsewhere").string();
                    },
                    {"Distribution Files Not Found In {src}: run Setup from the folder that "
                     "holds tacticon.ex_, readme.tx_ and rules.in_"},
                    {},
                    0},
        FailureCase{"MissingParentOfTheInstallFolder",
                    [](const fs::path& source, SetupFolders& folders) {
                        // The folder named no under the temporary root does not exist, so every
                        // file fails to be created, each with its own message, and no install
                        // folder is left behind.
                        folders.installDir = (source.parent_path() / "no/Tacticon").string();
                        folders.workDir = folders.installDir + "/Files";
                        return source.string();
                    },
                    {"Unable To Create File {inst}/tacticon",
                     "Unable To Create File {inst}/readme.txt",
                     "Unable To Create File {inst}/rules.ini"},
                    {},
                    0},
        FailureCase{"SourceNotCompressed",
                    [](const fs::path& source, SetupFolders&) {
                        // Writes the plain rules bytes under the compressed name, so the file
                        // opens but cannot be expanded; it still counts a step.
                        WriteBytes(source / "rules.in_", FactoryRules());
                        return source.string();
                    },
                    {"Unable To Setup File {src}/rules.in_"},
                    {"tacticon", "readme.txt", "Files"},
                    3},
        FailureCase{"SourceCorrupt",
                    [](const fs::path& source, SetupFolders&) {
                        std::string bytes = ReadBytes(source / "readme.tx_");
                        // Keeps the first 14 bytes and replaces everything after them with
                        // pseudo-random data, so the file opens and is expected to fail while
                        // expanding, with the same message as an uncompressed one.
                        bytes.replace(14, std::string::npos, PseudoRandomBytes(bytes.size(), 5));
                        WriteBytes(source / "readme.tx_", bytes);
                        return source.string();
                    },
                    {"Unable To Setup File {src}/readme.tx_"},
                    {"tacticon", "rules.ini", "Files"},
                    3},
        FailureCase{"SourceTruncated",
                    [](const fs::path& source, SetupFolders&) {
                        const std::string bytes = ReadBytes(source / "tacticon.ex_");
                        // Half of the compressed program is kept; the expected outcome matches
                        // that of a corrupt file.
                        WriteBytes(source / "tacticon.ex_", bytes.substr(0, bytes.size() / 2));
                        return source.string();
                    },
                    {"Unable To Setup File {src}/tacticon.ex_"},
                    {"readme.txt", "rules.ini", "Files"},
                    3},
        // A header that gives the length 0 is a broken distribution, like a truncated one.
        FailureCase{"EmptyRulesFile",
                    [](const fs::path& source, SetupFolders&) {
                        WriteCompressed(source, "rules.in_", "");
                        return source.string();
                    },
                    {"Unable To Setup File {src}/rules.in_"},
                    {"tacticon", "readme.txt", "Files"},
                    3},
        FailureCase{"EmptyProgram",
                    [](const fs::path& source, SetupFolders&) {
                        WriteCompressed(source, "tacticon.ex_", "");
                        return source.string();
                    },
                    {"Unable To Setup File {src}/tacticon.ex_"},
                    {"readme.txt", "rules.ini", "Files"},
                    3},
        // A pipe is never waited on: the others are installed.
        FailureCase{"SourceIsAPipe",
                    [](const fs::path& source, SetupFolders&) {
                        fs::remove(source / "tacticon.ex_");
                        // mkfifo leaves a named pipe where the compressed program was; the run
                        // must reject it by type and go on, so the test does not hang on a read.
                        mkfifo((source / "tacticon.ex_").c_str(), 0644);
                        return source.string();
                    },
                    {"Not a regular file - {src}/tacticon.ex_"},
                    {"readme.txt", "rules.ini", "Files"},
                    2},
        FailureCase{"DestinationIsAPipe",
                    [](const fs::path& source, SetupFolders& folders) {
                        // Makes the install folder first so that the pipe can sit where readme.txt
                        // would be written; the pipe itself stays, which is why readme.txt still
                        // appears among the installed names.
                        fs::create_directories(folders.installDir);
                        mkfifo((fs::path(folders.installDir) / "readme.txt").c_str(), 0644);
                        return source.string();
                    },
                    {"Not a regular file - {inst}/readme.txt"},
                    {"tacticon", "readme.txt", "rules.ini", "Files"},
                    2},
        // "" would be the root folder, "Tacticon" a folder wherever Setup runs.
        FailureCase{"EmptyInstallFolderAndRelativeWorkFolder",
                    [](const fs::path& source, SetupFolders& folders) {
                        // Both folder problems are reported in one run, install folder first, and
                        // nothing is created.
                        folders.installDir = "";
                        folders.workDir = "Files";
                        return source.string();
                    },
                    {"Install Program To: \"\" is not a full folder path",
                     "Work Directory: \"Files\" is not a full folder path"},
                    {},
                    0},
        FailureCase{"RelativeGameFolder",
                    [](const fs::path& source, SetupFolders& folders) {
                        // The game folder must be a full path too, even though it is only
                        // recorded.
                        folders.gameDir = "Red Alert";
                        return source.string();
                    },
                    {"Red Alert Game Directory: \"Red Alert\" is not a full folder path"},
                    {},
                    0}),
    [](const auto& row) { return row.param.name; });

// The root and the folders of the system are refused as the install or the work folder before
// anything is made; the game folder is only recorded, so it may be anything.
struct SystemFolderCase {
    std::string name;
    std::string folder;
    bool bInstall; // the install folder, else the work folder
};

class SetupSystemFolder : public SetupInstallTest,
                          public ::testing::WithParamInterface<SystemFolderCase> {};

TEST_P(SetupSystemFolder, IsRefusedAndNothingIsWritten) {
    SetupFolders folders = Folders();
    (GetParam().bInstall ? folders.installDir : folders.workDir) = GetParam().folder;
    const SetupResult result = Install(Source().string(), folders);
    // Exactly one message, with the field's label and the folder exactly as given: //, /usr/.. and
    // /usr/ appear unchanged, not normalized.
    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{
                  std::string(GetParam().bInstall ? "Install Program To:" : "Work Directory:") +
                  " \"" + GetParam().folder +
                  "\" is a folder of the system: choose a folder of its own"});
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(m_sink.steps, 0);
    EXPECT_TRUE(m_settings.written.empty());
    // The default install folder must not exist afterwards, which shows that the refusal comes
    // before any folder is made.
    EXPECT_FALSE(fs::exists(Folders().installDir));
}

// RootTwice, RootByDots and UsrWithSeparator expect the check to see through doubled separators, a
// dot-dot step and a trailing separator.
INSTANTIATE_TEST_SUITE_P(Folders, SetupSystemFolder,
                         ::testing::Values(SystemFolderCase{"Root", "/", true},
                                           SystemFolderCase{"RootTwice", "//", true},
                                           SystemFolderCase{"RootByDots", "/usr/..", true},
                                           SystemFolderCase{"Usr", "/usr", true},
                                           SystemFolderCase{"UsrWithSeparator", "/usr/", true},
                                           SystemFolderCase{"Etc", "/etc", true},
                                           SystemFolderCase{"Home", "/home", true},
                                           SystemFolderCase{"UsrBin", "/usr/bin", true},
                                           SystemFolderCase{"UsrLocal", "/usr/local", true},
                                           SystemFolderCase{"WorkFolderAtTheRoot", "/", false},
                                           SystemFolderCase{"WorkFolderInVar", "/var", false}),
                         [](const auto& row) { return row.param.name; });

TEST(SetupSystemFolders, LeaveAFolderOfItsOwnBelowThem) {
    // Folders below a system folder are allowed, including under /root and /tmp; only the system
    // folder itself is refused.
    for (const char* folder : {"/opt/Tacticon", "/usr/local/games/Tacticon", "/home/ra/Tacticon",
                               "/root/Tacticon", "/tmp/Tacticon"}) {
        EXPECT_FALSE(IsSystemFolder(folder)) << folder;
    }
}

// Temporary files in the install folder: what a killed run left is removed at the start, one a
// live run holds (locked) and files of other names stay.
TEST_F(SetupInstallTest, RemovesWhatAKilledRunLeftAndNothingElse) {
    const fs::path install = Folders().installDir;
    fs::create_directory(install);
    // A name of the form installed-name.setup-eight-characters is what a killed run leaves; the
    // installed name may also be rules.ini.new, the shipped rules placed beside a kept file.
    WriteBytes(install / "tacticon.setup-0a1b2c3d", "part of a killed run's copy");
    WriteBytes(install / "rules.ini.new.setup-zz99zz99", "part of a killed run's copy");
    WriteBytes(install / "readme.txt.setup-live0000", "a copy under way");
    // The suffix matches, but notes is no file of the distribution, so this one must stay.
    WriteBytes(install / "notes.setup-0a1b2c3d", "not Setup's");
    // An exclusive flock marks the file as held by a running Setup. flock locks belong to the open
    // file description, so the installer's own separate open cannot lock it while live stays open.
    const int live = open((install / "readme.txt.setup-live0000").c_str(), O_RDONLY);
    ASSERT_EQ(flock(live, LOCK_EX), 0);

    const SetupResult result = Install(Source().string(), Folders());
    // Closed only after Install, so the lock is held for the whole run.
    close(live);

    EXPECT_FALSE(result.failed);
    EXPECT_EQ(NamesIn(install),
              (std::set<std::string>{"tacticon", "readme.txt", "rules.ini", "Files",
                                     "readme.txt.setup-live0000", "notes.setup-0a1b2c3d"}));
}

class SetupInstallKeepsRules : public SetupInstallTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(SetupInstallKeepsRules, AndPutsTheShippedOneBesideIt) {
    const fs::path install = Folders().installDir;
    fs::create_directory(install);
    // CRLF line ends and a changed value, so any rewrite of the file would show in the byte
    // comparison.
    const std::string mine = "[E1]\r\nStrength=45\r\n";
    WriteBytes(install / GetParam(), mine);

    const SetupResult result = Install(Source().string(), Folders());

    EXPECT_FALSE(result.failed);
    EXPECT_TRUE(m_sink.messages.empty());
    // The user's file keeps its name and bytes, whatever the case of its name.
    EXPECT_EQ(ReadBytes(install / GetParam()), mine);
    // The shipped rules go to rules.ini.new in lower case, even when the kept file is RULES.INI.
    EXPECT_TRUE(SameBytes(ReadBytes(install / "rules.ini.new"), m_rules));
    // The final message names both files with full paths, one per line, after a blank line.
    EXPECT_EQ(result.FinalMessage(),
              "Setup Complete\n\nThe rules file already installed was kept: " +
                  (install / GetParam()).string() +
                  "\nThe new one is beside it: " + (install / "rules.ini.new").string());
}

INSTANTIATE_TEST_SUITE_P(Names, SetupInstallKeepsRules, ::testing::Values("rules.ini", "RULES.INI"),
                         [](const auto& row) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so the file names with dots are mapped to fixed names.
                             return row.param == "rules.ini" ? std::string("LowerCase")
                                                             : std::string("CapitalLetters");
                         });

TEST_F(SetupInstallTest, AFailedFileStillInstalledFromBeforeLetsTheSettingsBeWritten) {
    const fs::path install = Folders().installDir;
    fs::create_directory(install);
    // An earlier copy of readme.txt already sits where the failed file would go.
    WriteBytes(install / "readme.txt", "the read-me of an earlier installation\n");
    fs::remove(Source() / "readme.tx_");

    const SetupResult result = Install(Source().string(), Folders());

    EXPECT_EQ(m_sink.messages, (std::vector<std::string>{"Unable To Open File " +
                                                         Source().string() + "/readme.tx_"}));
    EXPECT_TRUE(result.failed);
    // With a copy of the failed file already installed, all three settings are written even though
    // the run reports failure.
    EXPECT_EQ(m_settings.written.size(), 3u);
}

TEST_F(SetupInstallTest, SettingsThatCannotBeStoredFailTheSetup) {
    // The files install normally and only the settings write fails, which alone must fail the
    // setup.
    m_settings.bWorks = false;
    const SetupResult result = Install(Source().string(), Folders());
    EXPECT_EQ(m_sink.messages, (std::vector<std::string>{
                                   "Unable To Write Settings /config/Tacticon/tacticon.conf"}));
    EXPECT_EQ(result.FinalMessage(), "Setup Failed");
}

TEST(SetupFolders, DefaultToTheHomeFolderAndTheWineDrive) {
    // An empty second argument falls back to .wine under the home folder; a non-empty one replaces
    // that prefix in front of drive_c.
    const SetupFolders plain = DefaultSetupFolders("/home/ann", "");
    EXPECT_EQ(plain.installDir, "/home/ann/Tacticon");
    EXPECT_EQ(plain.workDir, "/home/ann/Tacticon/Files");
    EXPECT_EQ(plain.gameDir, "/home/ann/.wine/drive_c/Westwood/Red Alert");
    EXPECT_EQ(DefaultSetupFolders("/home/ann", "/games/ra").gameDir,
              "/games/ra/drive_c/Westwood/Red Alert");
}

TEST_F(SetupInstallTest, AFileForTheWorkFolderGoesThereAndAUsersOneThereIsKept) {
    // The program pair sets its third field and the rules pair its fourth; the rules pair ends up
    // in the work folder, and the read-me, which is not listed, is not installed.
    const std::vector<SetupFilePair> files = {{"tacticon.ex_", "tacticon", true},
                                              {"rules.in_", "rules.ini", false, true}};
    SetupInstaller installer(m_sink, m_settings);

    EXPECT_FALSE(installer.Install(Source().string(), Folders(), files).failed);
    const fs::path install = Folders().installDir;
    const fs::path work = Folders().workDir;
    EXPECT_EQ(NamesIn(install), (std::set<std::string>{"tacticon", "Files"}));
    EXPECT_EQ(NamesIn(work), (std::set<std::string>{"rules.ini"}));
    EXPECT_TRUE(SameBytes(ReadBytes(work / "rules.ini"), m_rules));

    WriteBytes(work / "rules.ini", "[E1]\nStrength=45\n");
    // A second run on the same installer keeps the user's edited rules.ini in the work folder, and
    // newRules reports where the shipped copy went.
    const SetupResult again = installer.Install(Source().string(), Folders(), files);
    EXPECT_EQ(ReadBytes(work / "rules.ini"), "[E1]\nStrength=45\n");
    EXPECT_EQ(again.newRules, (work / "rules.ini.new").string());
}

struct WindowsFoldersCase {
    const char* name;
    std::string localAppData;
    std::string documents;
    SetupFolders expected;
};

void PrintTo(const WindowsFoldersCase& row, std::ostream* out) {
    *out << row.name;
}

class SetupWindowsFolders : public ::testing::TestWithParam<WindowsFoldersCase> {};

// Each row checks all three folders; the game folder keeps the fixed default whatever the inputs
// are.
TEST_P(SetupWindowsFolders, InstallForTheUserWithTheWorkInTheDocuments) {
    const SetupFolders folders =
        DefaultWindowsSetupFolders(GetParam().localAppData, GetParam().documents);
    EXPECT_EQ(folders.installDir, GetParam().expected.installDir);
    EXPECT_EQ(folders.workDir, GetParam().expected.workDir);
    EXPECT_EQ(folders.gameDir, GetParam().expected.gameDir);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SetupWindowsFolders,
    ::testing::Values(
        WindowsFoldersCase{"BothFolders",
                           "C:\\Users\\ann\\AppData\\Local",
                           "C:\\Users\\ann\\Documents",
                           {"C:\\Users\\ann\\AppData\\Local\\Programs\\Tacticon",
                            "C:\\Users\\ann\\Documents\\Tacticon", "C:\\Westwood\\Red Alert"}},
        WindowsFoldersCase{"TrailingSeparatorsDropped",
                           "C:\\Users\\ann\\AppData\\Local\\",
                           "D:\\",
                           {"C:\\Users\\ann\\AppData\\Local\\Programs\\Tacticon", "D:\\Tacticon",
                            "C:\\Westwood\\Red Alert"}},
        WindowsFoldersCase{"NoFoldersKnown",
                           "",
                           "",
                           {"C:\\Program Files\\Tacticon", "C:\\Program Files\\Tacticon\\Files",
                            "C:\\Westwood\\Red Alert"}}),
    [](const ::testing::TestParamInfo<WindowsFoldersCase>& row) {
        // The row's own name is used, since a test name may hold only letters, digits and
        // underscores.
        return std::string(row.param.name);
    });

TEST(SetupDisplay, IsAnyOfTheXDisplayTheWaylandDisplayOrAQtPlatform) {
    // Null and empty count alike as unset, and any one of the three set is enough.
    EXPECT_FALSE(HasDisplay(nullptr, nullptr, nullptr));
    EXPECT_FALSE(HasDisplay("", "", ""));
    EXPECT_TRUE(HasDisplay(":0", nullptr, nullptr));
    EXPECT_TRUE(HasDisplay(nullptr, "wayland-0", nullptr));
    EXPECT_TRUE(HasDisplay(nullptr, nullptr, "offscreen"));
    // The message starts with whatever program name it is given.
    EXPECT_EQ(NoDisplayMessage("tacticon-setup"),
              "tacticon-setup: no display to show the window on; run it with --yes to install "
              "without a window (--help lists the folders it takes)");
}

TEST(SetupSourceFolder, DropsOneTrailingSeparatorSoTheRootGivesSingleSeparators) {
    // The root becomes an empty string, so appending /tacticon.ex_ gives a single separator; only
    // one trailing separator is dropped.
    EXPECT_EQ(SetupSourceFolder("/") + "/tacticon.ex_", "/tacticon.ex_");
    EXPECT_EQ(SetupSourceFolder("/media/cdrom/"), "/media/cdrom");
    EXPECT_EQ(SetupSourceFolder("/media/cdrom"), "/media/cdrom");
}

} // namespace
} // namespace tacticon
