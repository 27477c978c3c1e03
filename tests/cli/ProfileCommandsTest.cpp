/*
 * Tests get, set and unset, plus the refusals that every file subcommand shares, on a copy of the
 * factory rules. The fixture makes its own temporary folder, copies the factory file in as
 * rules.ini and removes the folder after each test. Tests read back with get or ReadText to check
 * exactly what each command wrote. A read-only file, or an entry that is no regular file, checks
 * that a failure exits nonzero with its reason on stderr and leaves the entry as it was.
 */
#include "CliTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tacticon::test::CliRun;
using tacticon::test::ReadText;
using tacticon::test::RunTool;

class ProfileCommands : public testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test's name keep folders of different tests and runs apart.
        m_dir =
            fs::temp_directory_path() /
            ("tacticon-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_path = (m_dir / "rules.ini").string();
        fs::copy_file(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini", m_path);
        // 0644 makes the copy writable by its owner, whatever mode it had after copying.
        fs::permissions(m_path, fs::perms(0644));
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
    std::string m_path;
};

TEST_F(ProfileCommands, GetPrintsTheValueAsRead) {
    const CliRun run = RunTool({"get", m_path, "e1", "strength"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "50\n");
}

TEST_F(ProfileCommands, GetOfAMissingKeyOrSectionExitsOneAndOfAMissingFileTwo) {
    // A missing key or section gives 1 and a missing file gives 2; each writes only to stderr.
    for (const auto& [args, code] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{"get", m_path, "E1", "NoSuchKey"}, 1},
             {{"get", m_path, "NoSuchSection", "Strength"}, 1},
             {{"get", m_path + ".missing", "E1", "Strength"}, 2}}) {
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.code, code) << args[2];
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}

TEST_F(ProfileCommands, SetChangesOnlyThatValue) {
    const std::string before = ReadText(m_path);
    const CliRun run = RunTool({"set", m_path, "E1", "Strength", "45"});
    EXPECT_EQ(run.code, 0);
    std::string expected = before;
    // The first "Strength=50" after the [E1] header is E1's own. Its 11 characters become
    // "Strength=45", and the rest of the file, line endings included, must be untouched.
    const auto at = expected.find("Strength=50", expected.find("[E1]"));
    expected.replace(at, 11, "Strength=45");
    EXPECT_EQ(ReadText(m_path), expected);
    EXPECT_EQ(RunTool({"get", m_path, "E1", "Strength"}).out, "45\n");
}

TEST_F(ProfileCommands, SetThatFailsExitsTwoAndKeepsTheFile) {
    const std::string before = ReadText(m_path);
    // Read-only, so the write fails with Permission denied.
    fs::permissions(m_path, fs::perms(0444));
    const CliRun run = RunTool({"set", m_path, "E1", "Strength", "45"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(m_path), before);
}

TEST_F(ProfileCommands, UnsetTakesOutTheKeysLineAndNothingElse) {
    const std::string before = ReadText(m_path);
    const CliRun run = RunTool({"unset", m_path, "E1", "Strength"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out + run.err, "");
    std::string expected = before;
    // 13 characters: "Strength=50" plus CR LF, the whole line of E1's Strength and nothing else.
    expected.erase(expected.find("Strength=50\r\n", expected.find("[E1]")), 13);
    EXPECT_TRUE(ReadText(m_path) == expected);
    // Once removed, the key reads as missing, with exit 1.
    EXPECT_EQ(RunTool({"get", m_path, "E1", "Strength"}).code, 1);
}

TEST_F(ProfileCommands, UnsetOfAMissingKeyExitsOneAndAFailedWriteTwo) {
    const std::string before = ReadText(m_path);
    // The factory's [E1] sets no Prerequisite, so unset has nothing to take out.
    const CliRun missing = RunTool({"unset", m_path, "E1", "Prerequisite"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err,
              "tacticon-cli: " + m_path + " has no key Prerequisite in section [E1]\n");
    fs::permissions(m_path, fs::perms(0444));
    const CliRun failed = RunTool({"unset", m_path, "E1", "Strength"});
    EXPECT_EQ(failed.code, 2);
    EXPECT_NE(failed.err.find("Permission denied"), std::string::npos) << failed.err;
    EXPECT_TRUE(ReadText(m_path) == before);
}

// A value may begin with "-": it is written, not taken for an option. "--" still ends the
// options wherever it stands.
struct DashValueCase {
    const char* name;
    std::vector<std::string> words; // FILE stands for the rules file
    const char* written;
};

class ProfileCommandsDashValue : public ProfileCommands,
                                 public testing::WithParamInterface<DashValueCase> {};

TEST_P(ProfileCommandsDashValue, IsWrittenAsTheValue) {
    std::vector<std::string> words = GetParam().words;
    for (std::string& word : words) {
        if (word == "FILE")
            word = m_path;
    }
    // Wherever "--" stands, set prints nothing, and the value reads back through get exactly as
    // written.
    const CliRun run = RunTool(words);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(RunTool({"get", m_path, "E1", "Ammo"}).out, std::string(GetParam().written) + "\n");
}

// -h after all the positional words is a value, unlike in HelpBeforeTheWordsIsStillHelp. "--" is
// consumed whether it stands before FILE or before the value.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileCommandsDashValue,
    testing::Values(
        DashValueCase{"LetterOfTheHelpOption", {"set", "FILE", "E1", "Ammo", "-h"}, "-h"},
        DashValueCase{"UnknownLetter", {"set", "FILE", "E1", "Ammo", "-x"}, "-x"},
        DashValueCase{"LongOptionName", {"set", "FILE", "E1", "Ammo", "--help"}, "--help"},
        DashValueCase{"NegativeNumber", {"set", "FILE", "E1", "Ammo", "-5"}, "-5"},
        DashValueCase{"AfterDoubleDash", {"set", "--", "FILE", "E1", "Ammo", "-7"}, "-7"},
        DashValueCase{"DoubleDashBeforeTheValue", {"set", "FILE", "E1", "Ammo", "--", "-x"}, "-x"},
        DashValueCase{"ThroughTheKeysEditor",
                      {"apply", "FILE", "Units\\Infantry\\Rifle soldier\\Ammo", "-1"},
                      "-1"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ProfileCommands, HelpBeforeTheWordsIsStillHelp) {
    // With no positional words yet, -h is read as the help option and exits 0.
    const CliRun run = RunTool({"set", "-h"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("VALUE"), std::string::npos) << run.out;
}

TEST_F(ProfileCommands, Utf16FileIsReportedOnReadingAndRefusedForWriting) {
    // The length 14 is passed because the bytes hold NULs, which would end a C string early. The
    // stream is opened binary so that no byte is translated.
    const std::string wide("\xFF\xFE[\0E\0\x31\0]\0\r\0\n\0", 14);
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << wide;
    const std::string message =
        "UTF-16 files are not read by the game; save it as plain text - " + m_path + "\n";
    const CliRun get = RunTool({"get", m_path, "E1", "Ammo"});
    EXPECT_EQ(get.code, 2);
    EXPECT_EQ(get.err, message);
    const CliRun set = RunTool({"set", m_path, "E1", "Ammo", "3"});
    EXPECT_EQ(set.code, 2);
    EXPECT_EQ(set.err, message);
    // The refused set left every byte as it was.
    EXPECT_EQ(ReadText(m_path), wide);
    const CliRun validate = RunTool({"validate", m_path});
    EXPECT_EQ(validate.code, 1);
    EXPECT_EQ(validate.out,
              m_path +
                  ":1: encoding: UTF-16 files are not read by the game; save it as plain text\n");
}

// Every subcommand that takes a file, given what is no regular file: an error within a moment (a
// pipe is never waited on, a device never read) and the entry left as it was.
struct EntryCase {
    const char* name;
    std::function<std::string(const fs::path& dir)> make; // gives the path
};

// Three kinds of entry: a FIFO made in the folder, /dev/zero whose reads never end, and the test
// folder itself.
const EntryCase kEntries[] = {
    {"Pipe",
     [](const fs::path& dir) {
         const std::string path = (dir / "pipe.ini").string();
         // Opening a FIFO for reading blocks until a writer opens it, so this case ends only if
         // the tool refuses the entry without waiting.
         mkfifo(path.c_str(), 0644);
         return path;
     }},
    {"EndlessDevice", [](const fs::path&) { return std::string("/dev/zero"); }},
    {"Folder", [](const fs::path& dir) { return dir.string(); }},
};

// Each subcommand that takes a file, with FILE as the placeholder. set and new are among them, so
// writing or creating over the entry is covered too.
const std::vector<std::vector<std::string>> kSubcommands = {
    {"get", "FILE", "E1", "Ammo"},
    {"set", "FILE", "E1", "Ammo", "3"},
    {"unset", "FILE", "E1", "Ammo"},
    {"new", "FILE"},
    {"tree", "FILE"},
    {"show", "FILE", "General"},
    {"apply", "FILE", "General\\Crates\\CrateMinimum", "5"},
    {"default", "FILE", "General\\Crates\\CrateMinimum"},
    {"match", "FILE", "General\\Crates\\CrateMinimum"},
    {"validate", "FILE"},
    {"diff", "FILE"},
};

class ProfileCommandsRefuse
    : public ProfileCommands,
      public testing::WithParamInterface<std::tuple<EntryCase, std::vector<std::string>>> {};

TEST_P(ProfileCommandsRefuse, WhatIsNoRegularFile) {
    const auto& [entry, subcommand] = GetParam();
    const std::string path = entry.make(m_dir);
    // The entry's own type, with no link followed, is kept so the test can check afterwards that
    // nothing replaced it, such as a regular file written in its place.
    const auto typeBefore = fs::symlink_status(path).type();
    std::vector<std::string> words = subcommand;
    for (std::string& word : words) {
        if (word == "FILE")
            word = path;
    }
    const CliRun run = RunTool(words);
    // Any nonzero code passes, but stdout must be empty and stderr must hold exactly the one
    // message.
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Not a regular file - " + path + "\n");
    EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
}

// 3 entries × 11 subcommands = 33 tests, each named by entry then subcommand, for example Pipeset.
INSTANTIATE_TEST_SUITE_P(Entries, ProfileCommandsRefuse,
                         testing::Combine(testing::ValuesIn(kEntries),
                                          testing::ValuesIn(kSubcommands)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) +
                                    std::get<1>(row.param).front();
                         });

TEST(ProfileCommandsBinary, RealBinaryPrintsHelpForEachSubcommand) {
    // Each help text is read through the shell from the built binary; pclose returning 0 means the
    // help exited 0.
    for (const char* sub : {"get", "set", "unset"}) {
        const std::string command = std::string(TACTICON_CLI_BINARY) + " " + sub + " --help";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string text;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            text += buffer;
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_NE(text.find("SECTION"), std::string::npos);
    }
}

} // namespace
