#include "core/shell/GameRules.h"
#include "TempFolder.h"
#include "core/shell/GamePaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

// An edited rules file in a work folder and the game's folder beside it.
class GameRulesInstall : public testing::Test {
protected:
    GameRulesInstall() {
        std::filesystem::create_directory(m_dir.File("work"));
        std::filesystem::create_directory(m_dir.File("game"));
        WriteBytes(Edited(), "[General]\r\nGrowthRate=2\r\n");
    }
    std::string Edited() const { return (m_dir.Path() / "work" / "rules.ini").string(); }
    std::string Game() const { return (m_dir.Path() / "game").string(); }
    std::string InGame(const std::string& name) const {
        return (m_dir.Path() / "game" / name).string();
    }

    TempFolder m_dir;
};

TEST_F(GameRulesInstall, CopiesTheFileAndKeepsTheGamesOwnAsBackup) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    const RulesCopyResult result = InstallRulesForGame(Edited(), Game());
    EXPECT_EQ(result.outcome, RulesCopy::Copied);
    EXPECT_EQ(result.path, InGame("rules.ini"));
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_EQ(ReadBytes(InGame("rules.ini.bak")), "[General]\r\nGrowthRate=.3\r\n");
}

TEST_F(GameRulesInstall, LeavesAnOlderBackupAsItIs) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=5\r\n");
    WriteBytes(InGame("rules.ini.bak"), "[General]\r\nGrowthRate=.3\r\n");
    EXPECT_EQ(InstallRulesForGame(Edited(), Game()).outcome, RulesCopy::Copied);
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_EQ(ReadBytes(InGame("rules.ini.bak")), "[General]\r\nGrowthRate=.3\r\n");
}

TEST_F(GameRulesInstall, WithoutAGameFileMakesNoBackup) {
    EXPECT_EQ(InstallRulesForGame(Edited(), Game()).outcome, RulesCopy::Copied);
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_FALSE(std::filesystem::exists(InGame("rules.ini.bak")));
}

#ifndef _WIN32
TEST_F(GameRulesInstall, FindsTheGamesFileWhateverTheLetterCase) {
    WriteBytes(InGame("RULES.INI"), "[General]\r\nGrowthRate=.3\r\n");
    const RulesCopyResult result = InstallRulesForGame(Edited(), Game());
    EXPECT_EQ(result.outcome, RulesCopy::Copied);
    EXPECT_EQ(result.path, InGame("RULES.INI"));
    EXPECT_EQ(ReadBytes(InGame("RULES.INI")), "[General]\r\nGrowthRate=2\r\n");
    EXPECT_EQ(ReadBytes(InGame("RULES.INI.bak")), "[General]\r\nGrowthRate=.3\r\n");
    EXPECT_FALSE(std::filesystem::exists(InGame("rules.ini")));
}
#endif

TEST_F(GameRulesInstall, TheGamesOwnFileIsAlreadyThere) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    const RulesCopyResult result = InstallRulesForGame(InGame("rules.ini"), Game());
    EXPECT_EQ(result.outcome, RulesCopy::AlreadyThere);
    EXPECT_FALSE(std::filesystem::exists(InGame("rules.ini.bak")));
}

TEST_F(GameRulesInstall, AMissingGameFolderCopiesNothing) {
    const RulesCopyResult result = InstallRulesForGame(Edited(), m_dir.File("nowhere"));
    EXPECT_EQ(result.outcome, RulesCopy::NoGameFolder);
    EXPECT_EQ(result.path, m_dir.File("nowhere"));
}

TEST_F(GameRulesInstall, AFolderInThePlaceOfTheBackupLeavesTheGamesFile) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    std::filesystem::create_directory(InGame("rules.ini.bak"));
    const RulesCopyResult result = InstallRulesForGame(Edited(), Game());
    EXPECT_EQ(result.outcome, RulesCopy::BackupFailed);
    EXPECT_EQ(result.path, InGame("rules.ini.bak"));
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=.3\r\n");
}

TEST_F(GameRulesInstall, AnUnreadableSourceLeavesTheGamesFile) {
    WriteBytes(InGame("rules.ini"), "[General]\r\nGrowthRate=.3\r\n");
    const RulesCopyResult result = InstallRulesForGame(m_dir.File("missing.ini"), Game());
    EXPECT_EQ(result.outcome, RulesCopy::SourceUnreadable);
    EXPECT_EQ(result.path, m_dir.File("missing.ini"));
    EXPECT_EQ(ReadBytes(InGame("rules.ini")), "[General]\r\nGrowthRate=.3\r\n");
}

TEST(GameRulesCopy, AFolderInThePlaceOfTheTargetGivesTheError) {
    TempFolder dir;
    WriteBytes(dir.File("rules.ini"), "[General]\r\n");
    std::filesystem::create_directory(dir.File("copy.ini"));
    const RulesCopyResult result = CopyRulesFile(dir.File("rules.ini"), dir.File("copy.ini"));
    EXPECT_EQ(result.outcome, RulesCopy::TargetUnwritable);
    EXPECT_EQ(result.path, dir.File("copy.ini"));
    EXPECT_NE(result.error, 0);
}

TEST(GameRulesCopy, ACopyOntoTheFileItselfWritesNothing) {
    TempFolder dir;
    WriteBytes(dir.File("rules.ini"), "[General]\r\n");
    const RulesCopyResult result = CopyRulesFile(dir.File("rules.ini"), dir.File("./rules.ini"));
    EXPECT_EQ(result.outcome, RulesCopy::AlreadyThere);
    EXPECT_EQ(ReadBytes(dir.File("rules.ini")), "[General]\r\n");
}

} // namespace

namespace {

TEST(NewRulesName, TakesTheFirstFreeNumberedName) {
    tacticon::test::TempFolder dir;
    const std::string folder = dir.Path().string();
    EXPECT_EQ(tacticon::NewRulesPath(folder), dir.File("rules-new.ini"));
    tacticon::test::WriteBytes(dir.File("rules-new.ini"), "x");
    tacticon::test::WriteBytes(dir.File("rules-new-2.ini"), "x");
    EXPECT_EQ(tacticon::NewRulesPath(folder), dir.File("rules-new-3.ini"));
}

} // namespace
