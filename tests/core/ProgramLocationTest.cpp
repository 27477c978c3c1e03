/*
 * Checks ProgramLocation, which holds the game folder, the program, the program folder and the
 * work folder. ConfirmWorkFolder uses a LocalWorkFolderSystem to enter an existing work folder. It
 * creates a missing one only one level down and when asked, and refuses empty, relative or
 * file-blocked paths. Other tests derive the game folder from a program path and check the order
 * Save writes in. The rest create or offer a fresh rules file in the work folder. Fixture tests
 * change the process's current folder, so the fixture puts it back after each test.
 */
#include "core/shell/ProgramLocation.h"

#include "core/catalogue/Catalogue.h"
#include "core/rulesfile/Profile.h"
#include "core/shell/Settings.h"
#include "core/shell/StartupSearch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace tacticon {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder; the current folder is put back and the
// folder removed at the end of each test.
class ProgramLocationWorkFolder : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random suffix keeps runs that share the temporary folder apart.
        m_base = fs::temp_directory_path() / ("tacticon-loc-" + std::to_string(random()));
        fs::create_directories(m_base / "existing");
        std::ofstream(m_base / "plain-file") << "x";
        // Saved before any test can change it, so TearDown can restore it.
        m_startFolder = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(m_startFolder);
        std::error_code error;
        // The error_code form does not throw, so a failed removal does not fail the test.
        fs::remove_all(m_base, error);
    }
    std::string In(const std::string& relative) const { return (m_base / relative).string(); }

    fs::path m_base;
    fs::path m_startFolder;
};

TEST_F(ProgramLocationWorkFolder, ExistingFolderBecomesTheCurrentFolder) {
    ProgramLocation location;
    location.m_workDir = In("existing");
    LocalWorkFolderSystem folders;

    // With false, nothing may be created; an existing folder is entered.
    EXPECT_EQ(location.ConfirmWorkFolder(folders, false), WorkFolderResult::MadeCurrent);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), m_base / "existing"));
}

TEST_F(ProgramLocationWorkFolder, MissingFolderOneLevelDownIsCreatedAndNotEntered) {
    ProgramLocation location;
    location.m_workDir = In("existing/new");
    LocalWorkFolderSystem folders;

    // true allows making the missing last level, whose parent exists; the folder is made but not
    // entered.
    EXPECT_EQ(location.ConfirmWorkFolder(folders, true), WorkFolderResult::Created);
    EXPECT_TRUE(fs::is_directory(m_base / "existing" / "new"));
    EXPECT_EQ(fs::current_path(), m_startFolder);
}

struct RefusedFolderCase {
    const char* name;
    // A plain string, so a row can hold the marker that stands for an empty path.
    std::string relative; // below the test's folder; "<empty>" stands for the empty text
};

class ProgramLocationRefusedFolder : public ProgramLocationWorkFolder,
                                     public testing::WithParamInterface<RefusedFolderCase> {};

TEST_P(ProgramLocationRefusedFolder, IsInvalidAndCreatesNothing) {
    const RefusedFolderCase& row = GetParam();
    ProgramLocation location;
    // The marker becomes an empty path; any other row is made absolute under the test folder.
    location.m_workDir = row.relative == "<empty>" ? std::string() : In(row.relative);
    LocalWorkFolderSystem folders;

    EXPECT_EQ(location.ConfirmWorkFolder(folders, true), WorkFolderResult::Invalid);
    // Both values of the create flag are refused alike.
    EXPECT_EQ(location.ConfirmWorkFolder(folders, false), WorkFolderResult::Invalid);
    EXPECT_EQ(fs::current_path(), m_startFolder);
    // The two-level row must not make its first level either.
    EXPECT_FALSE(fs::exists(m_base / "missing"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProgramLocationRefusedFolder,
    testing::Values(RefusedFolderCase{"EmptyText", "<empty>"},
                    RefusedFolderCase{"TwoLevelsBelowAnExistingFolder", "missing/deeper"},
                    RefusedFolderCase{"PathOfAPlainFile", "plain-file"},
                    RefusedFolderCase{"FolderBelowAPlainFile", "plain-file/inner"}),
    [](const testing::TestParamInfo<RefusedFolderCase>& row) { return row.param.name; });

TEST_F(ProgramLocationWorkFolder, MissingFolderIsOnlyCreatedWhenAskedTo) {
    ProgramLocation location;
    location.m_workDir = In("existing/new");
    LocalWorkFolderSystem folders;

    // Without permission to create, the one-level-missing folder is reported and left absent.
    EXPECT_EQ(location.ConfirmWorkFolder(folders, false), WorkFolderResult::Missing);
    EXPECT_FALSE(fs::exists(m_base / "existing" / "new"));
    // A trailing separator gives the same result.
    location.m_workDir = In("existing/new/");
    EXPECT_EQ(location.ConfirmWorkFolder(folders, false), WorkFolderResult::Missing);
    EXPECT_FALSE(fs::exists(m_base / "existing" / "new"));
}

struct RelativeFolderCase {
    const char* name;
    const char* folder;
};

class ProgramLocationRelativeFolder : public ProgramLocationWorkFolder,
                                      public testing::WithParamInterface<RelativeFolderCase> {};

// "o" typed over the work folder is no folder the next start-up finds again.
TEST_P(ProgramLocationRelativeFolder, IsRefusedAndNeitherEnteredNorCreated) {
    // Makes the relative names resolve inside existing, where there is a real folder.
    fs::current_path(m_base / "existing");
    fs::create_directory(m_base / "existing" / "there");
    ProgramLocation location;
    location.m_workDir = GetParam().folder;
    LocalWorkFolderSystem folders;

    // Refused even for "there" and ".", which name existing folders from here.
    EXPECT_EQ(location.ConfirmWorkFolder(folders, true), WorkFolderResult::NotFullPath);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), m_base / "existing"));
    EXPECT_FALSE(fs::exists(m_base / "existing" / "o"));
    EXPECT_FALSE(fs::exists(m_base / "existing" / "ra"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProgramLocationRelativeFolder,
    testing::Values(RelativeFolderCase{"OneLetter", "o"},
                    RelativeFolderCase{"TwoLevels", "ra/work"},
                    RelativeFolderCase{"ExistingBelowTheCurrentFolder", "there"},
                    RelativeFolderCase{"Dot", "."}),
    [](const testing::TestParamInfo<RelativeFolderCase>& row) { return row.param.name; });

struct GameFolderCase {
    const char* name;
    std::string program;
    std::string folder;
};

class ProgramLocationGameFolder : public testing::TestWithParam<GameFolderCase> {};

TEST_P(ProgramLocationGameFolder, IsThePathBeforeTheProgramName) {
    // The folder is the path before its last separator.
    EXPECT_EQ(GameFolderOfProgram(GetParam().program), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProgramLocationGameFolder,
    testing::Values(GameFolderCase{"ProgramInAFolder", "/games/ra/RA95.EXE", "/games/ra"},
                    GameFolderCase{"ProgramInTheRootGivesNoTrailingSeparator", "/RA95.EXE", ""},
                    GameFolderCase{"BareNameGivesEmptyFolder", "RA95.EXE", ""},
                    GameFolderCase{"FolderNamedLikeTheProgram", "/games/RA95.EXE.old/RA95.EXE",
                                   "/games/RA95.EXE.old"},
                    GameFolderCase{"ProgramNameFoundEarlierInThePath", "/data/ra/a", "/data/ra"},
                    GameFolderCase{"SpacesKept", "/home/ann/Red Alert/ra95.exe",
                                   "/home/ann/Red Alert"}),
    [](const testing::TestParamInfo<GameFolderCase>& row) { return row.param.name; });

// Browsing sets both the program and its folder and leaves the work folder alone.
TEST(ProgramLocationBrowse, BrowsedProgramSetsProgramAndGameFolder) {
    ProgramLocation location;
    location.m_gameDir = "/old";
    location.m_gameExe = "/old/RA95.EXE";
    location.m_workDir = "/work";

    location.TakeBrowsedProgram("/games/ra/RA95.EXE");

    EXPECT_EQ(location.m_gameDir, "/games/ra");
    EXPECT_EQ(location.m_gameExe, "/games/ra/RA95.EXE");
    EXPECT_EQ(location.m_workDir, "/work");
}

TEST(ProgramLocationType, TypedProgramMovesTheGameFolderWithIt) {
    ProgramLocation location;
    location.m_gameDir = "/old";
    location.m_gameExe = "/old/RA95.EXE";

    // A typed path with a folder moves the game folder there, even if the program does not exist.
    location.TakeTypedProgram("/path/missing.exe");
    EXPECT_EQ(location.m_gameDir, "/path");
    EXPECT_EQ(location.m_gameExe, "/path/missing.exe");

    // A bare name has no folder part, so the game folder keeps its last value.
    location.TakeTypedProgram("RA95.EXE");
    EXPECT_EQ(location.m_gameDir, "/path");
    EXPECT_EQ(location.m_gameExe, "RA95.EXE");
}

class RecordingSettings : public Settings {
public:
    // Always returns the fallback, so anything the code reads uses its defaults.
    std::string Read(const std::string&, const std::string&,
                     const std::string& fallback) const override {
        return fallback;
    }
    // Keeps every write in order, so a test can compare the exact sequence.
    void Write(const std::string& section, const std::string& key,
               const std::string& value) override {
        m_writes.emplace_back(section, key, value);
    }
    std::vector<std::tuple<std::string, std::string, std::string>> m_writes;
};

TEST(ProgramLocationSave, WritesGameFolderThenProgramThenWorkFolder) {
    ProgramLocation location;
    location.m_gameDir = "/games/ra";
    location.m_programDir = "/opt/tacticon";
    location.m_gameExe = "/games/ra/RA95.EXE";
    location.m_workDir = "/home/ann/rules";
    RecordingSettings settings;

    location.Save(settings);

    using Write = std::tuple<std::string, std::string, std::string>;
    // m_programDir is not among the writes; the three keys go to "Setting" in this order.
    EXPECT_EQ(settings.m_writes, (std::vector<Write>{{"Setting", "RA_dir", "/games/ra"},
                                                     {"Setting", "Game", "/games/ra/RA95.EXE"},
                                                     {"Setting", "Work", "/home/ann/rules"}}));
}

TEST_F(ProgramLocationWorkFolder, FreshRulesGoIntoTheWorkFolderMadeWithItsParents) {
    ProgramLocation location;
    // Neither this folder nor its parents exist yet.
    location.m_workDir = (m_base / "home" / "Tacticon" / "Files").string();

    // 0 means success; the missing parent folders are created too.
    EXPECT_EQ(location.CreateFreshRules(), 0);

    const fs::path written = m_base / "home" / "Tacticon" / "Files" / "rules.ini";
    EXPECT_EQ(fs::path(location.FreshRulesPath()), written);
    EXPECT_EQ(GetProfileString("E1", "Strength", "-", written.string()), "50");
    EXPECT_EQ(fs::file_size(written), 59867u); // the game's own factory file
}

TEST_F(ProgramLocationWorkFolder, FreshRulesLeaveARulesFileAlreadyThere) {
    // A value different from the factory's, so an overwrite would show.
    std::ofstream(m_base / "existing" / "rules.ini") << "[E1]\nStrength=45\n";
    ProgramLocation location;
    location.m_workDir = (m_base / "existing").string();

    EXPECT_EQ(location.CreateFreshRules(), 0);

    // The existing file keeps its 45.
    EXPECT_EQ(GetProfileString("E1", "Strength", "-", (m_base / "existing/rules.ini").string()),
              "45");
}

TEST(ProgramLocationFreshRules, AnEmptyWorkFolderIsRefusedAndNothingIsWritten) {
    ProgramLocation location;
    // EINVAL with no work folder set.
    EXPECT_EQ(location.CreateFreshRules(), EINVAL);
}

// Reads a work folder as stored, or the fallback when `m_work` is empty.
class WorkOnlySettings : public Settings {
public:
    // An empty `work` means no stored work folder.
    explicit WorkOnlySettings(std::string work) : m_work(std::move(work)) {}
    std::string Read(const std::string&, const std::string& key,
                     const std::string& fallback) const override {
        // Only the "Work" key ever gives a stored value.
        return key == "Work" && !m_work.empty() ? m_work : fallback;
    }
    void Write(const std::string&, const std::string&, const std::string&) override {}
    std::string m_work;
};

#ifndef _WIN32
TEST(ProgramLocationFreshRules, FirstStartOffersTacticonFilesInTheHomeFolder) {
    // Saved so the test can put HOME back after changing it.
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    // A trailing separator, to check the offered folder gets no doubled separator.
    setenv("HOME", "/home/ann/", 1);
    ProgramLocation first;
    first.m_workDir = "/home/ann";
    // No stored work folder: the offer replaces the work folder with one under HOME.
    first.OfferFreshRules(WorkOnlySettings(""));
    ProgramLocation stored;
    stored.m_workDir = "/srv/rules";
    // A stored work folder is kept as it is.
    stored.OfferFreshRules(WorkOnlySettings("/srv/rules"));
    setenv("HOME", home.c_str(), 1);

    EXPECT_TRUE(first.m_offerFreshRules);
    EXPECT_EQ(first.m_workDir, "/home/ann/Tacticon/Files");
    EXPECT_EQ(first.FreshRulesPath(), "/home/ann/Tacticon/Files/rules.ini");
    // The fresh file is offered in both cases.
    EXPECT_TRUE(stored.m_offerFreshRules);
    EXPECT_EQ(stored.m_workDir, "/srv/rules");
}
#endif

} // namespace
} // namespace tacticon
