#include "CliTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tacticon::test::CliRun;
using tacticon::test::ReadText;
using tacticon::test::RunTool;

class ProfileCommands : public testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() /
            ("tacticon-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_path = (m_dir / "rules.ini").string();
        fs::copy_file(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini", m_path);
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

TEST_F(ProfileCommands, GetOfAMissingKeySectionOrFileExitsOne) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"get", m_path, "E1", "NoSuchKey"},
                                               {"get", m_path, "NoSuchSection", "Strength"},
                                               {"get", m_path + ".missing", "E1", "Strength"}}) {
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
}

TEST_F(ProfileCommands, SetChangesOnlyThatValue) {
    const std::string before = ReadText(m_path);
    const CliRun run = RunTool({"set", m_path, "E1", "Strength", "45"});
    EXPECT_EQ(run.code, 0);
    std::string expected = before;
    const auto at = expected.find("Strength=50", expected.find("[E1]"));
    expected.replace(at, 11, "Strength=45");
    EXPECT_EQ(ReadText(m_path), expected);
    EXPECT_EQ(RunTool({"get", m_path, "E1", "Strength"}).out, "45\n");
}

TEST_F(ProfileCommands, SetThatFailsExitsTwoAndKeepsTheFile) {
    const std::string before = ReadText(m_path);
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
    expected.erase(expected.find("Strength=50\r\n", expected.find("[E1]")), 13);
    EXPECT_TRUE(ReadText(m_path) == expected);
    EXPECT_EQ(RunTool({"get", m_path, "E1", "Strength"}).code, 1);
}

TEST_F(ProfileCommands, UnsetOfAMissingKeyExitsOneAndAFailedWriteTwo) {
    const std::string before = ReadText(m_path);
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

TEST(ProfileCommandsBinary, RealBinaryPrintsHelpForEachSubcommand) {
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
