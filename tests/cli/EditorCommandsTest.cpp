/*
 * Runs the tool's editing commands against a fresh copy of the factory rules file. The tests check
 * the exit code, the output and the file's bytes afterwards. Each test gets its own folder named
 * after the process id and the test, removed at its end, so no two tests share a file. The copy's
 * original text is kept so that a refused or undone edit can be checked as leaving every byte
 * unchanged. In these tests, 0 is success, 1 an unknown path, and 2 a refused value or a failed
 * write.
 */
#include "CliTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using tacticon::test::CliRun;
using tacticon::test::ReadText;
using tacticon::test::RunTool;

// A copy of the game's factory rules file in a folder of its own.
class EditorCommands : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tacticon-editor-cli-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        m_path = (m_dir / "RULES.INI").string();
        fs::copy_file(std::string(TACTICON_DATA_DIR) + "/factory-rules.ini", m_path);
        // The copy is made writable whatever mode the data file has, so apply and set can write
        // it.
        fs::permissions(m_path, fs::perms(0644));
        // Comparing with == inside EXPECT_TRUE, as the tests do, reports a mismatch without
        // printing the whole file.
        m_original = ReadText(m_path);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    std::string m_path;
    std::string m_original;
};

TEST_F(EditorCommands, TreePrintsEachLabelIndentedTwoBlanksPerLevel) {
    const CliRun run = RunTool({"tree", m_path});
    EXPECT_EQ(run.code, 0);
    // rfind with position 0 gives 0 only when the output starts with this text, so the tree's
    // first lines are fixed. The label "Repairing " keeps its trailing blank.
    EXPECT_EQ(run.out.rfind("General\n  Crates\n    CrateMaximum = 255\n    CrateMinimum = 1\n", 0),
              0u);
    EXPECT_NE(run.out.find("\n  Repairing \n    RefundPercent = 50%\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nUnits\n  Land Vehicles\n"), std::string::npos);
    EXPECT_NE(run.out.find("\n    Attack dog\n      Ammo\n      Armor = none\n"),
              std::string::npos);
}

TEST_F(EditorCommands, ShowPrintsThePanelOfAKeyAsJson) {
    const CliRun run = RunTool({"show", m_path, "Units\\Infantry\\Attack dog\\Strength"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // The raw string opens with a line feed for readability; the + 1 after it skips that line
    // feed. The printed path ends with a blank after Strength.
    EXPECT_EQ(run.out, R"json(
{
  "path": "Units\\Infantry\\Attack dog\\Strength ",
  "description": "Strength (hit points) of this object",
  "default": "12",
  "typeCode": "I",
  "editor": "Integer",
  "number": "12",
  "checked": 0,
  "checkCaption": "",
  "percent": "",
  "sliderPosition": 0,
  "chance": "",
  "animation": "",
  "option": "",
  "optionLabel": "",
  "optionShown": false,
  "versesNone": "",
  "versesWood": "",
  "versesLight": "",
  "versesHeavy": "",
  "versesConcrete": "",
  "versesPositions": [
    0,
    0,
    0,
    0,
    0
  ],
  "choice": "",
  "choices": [],
  "selected": [],
  "range": [
    0,
    32767
  ],
  "pictureId": 0,
  "applyEnabled": true,
  "defaultEnabled": true,
  "matchEnabled": true
}
)json" + 1);
}

TEST_F(EditorCommands, ApplyPicksTheChoiceByNameAndWritesIt) {
    const CliRun run = RunTool({"apply", m_path, "Units\\Infantry\\Attack dog\\Primary", "Colt45"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out + run.err, "");
    std::string expected = m_original;
    // Only the first Primary=DogJaw after the [DOG] header is replaced. 14 is the length of both
    // strings, so every other byte must stay as it was.
    const std::size_t at = expected.find("Primary=DogJaw", expected.find("[DOG]"));
    expected.replace(at, 14, "Primary=Colt45");
    EXPECT_TRUE(ReadText(m_path) == expected);
}

TEST_F(EditorCommands, ApplyReadsAYesNoByItsFirstCharacterAndRefusesWhatIsNoValue) {
    const std::string bases = "MultiplayerDefaults\\Bases";
    // A yes/no value is read by its first character: 0 writes no, and T brings the file back to
    // its original bytes.
    EXPECT_EQ(RunTool({"apply", m_path, bases, "0"}).code, 0);
    EXPECT_NE(ReadText(m_path).find("\r\nBases=no"), std::string::npos);
    EXPECT_EQ(RunTool({"apply", m_path, bases, "T"}).code, 0);
    EXPECT_TRUE(ReadText(m_path) == m_original);

    const struct {
        std::string path, value, message;
    } refused[] = {
        {bases, "maybe", "Not a yes/no value: maybe\n"},
        {"General\\Repairing \\RefundPercent", "abc", "Not a percentage: abc\n"},
        {"Warheads Types\\SA\\Verses", "100,x,60,25,25", "Not five percentages: 100,x,60,25,25\n"},
    };
    // Each refused value exits 2 with its own message and leaves the file as it was.
    for (const auto& row : refused) {
        const CliRun run = RunTool({"apply", m_path, row.path, row.value});
        EXPECT_EQ(run.code, 2) << row.value;
        EXPECT_EQ(run.err, row.message);
        EXPECT_TRUE(ReadText(m_path) == m_original) << row.value;
    }
}

TEST_F(EditorCommands, ApplyOnAReadOnlyFilePrintsTheMessageAndExitsTwo) {
    // With the file read-only, the write fails with error 13. The first line of the message keeps
    // its own spelling and trailing blank, followed by the section and key, then the tool's line.
    fs::permissions(m_path, fs::perms(0444));
    const CliRun run = RunTool({"apply", m_path, "MultiplayerDefaults\\Bases", "no"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "Unable To Save Changes, Error NUmber: 13 \n[MultiplayerDefaults]Bases\n"
                       "tacticon-cli: error 13: Permission denied\n");
    EXPECT_TRUE(ReadText(m_path) == m_original);
}

// Match refuses a key that has no value in the file, and writes nothing.
TEST_F(EditorCommands, MatchOfAKeyWithoutValueSaysSoAndExitsTwo) {
    const CliRun run = RunTool({"match", m_path, "Units\\Infantry\\Attack dog\\Ammo"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "Ammo has no value in the file: apply a value first\n");
    EXPECT_TRUE(ReadText(m_path) == m_original);
}

TEST_F(EditorCommands, DefaultGivesBackTheFactoryBytes) {
    // The rifle soldier's Prerequisite is not in the factory file, so Default takes its line out;
    // the Colt 45's Warhead is, so Default writes the factory value over the user's.
    const struct {
        std::vector<std::string> set;
        std::string path;
    } rows[] = {
        {{"set", m_path, "E1", "Prerequisite", "proc"},
         "Units\\Infantry\\Rifle soldier\\Prerequisite"},
        {{"set", m_path, "Colt45", "Warhead", "HE"}, "Weapon Types\\Colt 45 Pistol\\Warhead"},
    };
    // Set names the section and key directly; Default then takes the tree path and must give back
    // the original bytes.
    for (const auto& row : rows) {
        ASSERT_EQ(RunTool(row.set).code, 0);
        ASSERT_FALSE(ReadText(m_path) == m_original);
        const CliRun run = RunTool({"default", m_path, row.path});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out + run.err, "");
        EXPECT_TRUE(ReadText(m_path) == m_original) << row.path;
    }
}

TEST_F(EditorCommands, ShowPrintsTheFilesWindows1252BytesAsUtf8) {
    // The two high bytes are written into the file as single bytes.
    ASSERT_EQ(RunTool({"set", m_path, "E1", "Cost", "100\xa0\x80"}).code, 0);
    const CliRun run = RunTool({"show", m_path, "Units\\Infantry\\Rifle soldier\\Cost"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // Show prints them as UTF-8, two bytes and three bytes long.
    EXPECT_NE(run.out.find("\n  \"number\": \"100\xc2\xa0\xe2\x82\xac\",\n"), std::string::npos)
        << run.out;
}

TEST_F(EditorCommands, UnknownPathExitsOne) {
    const CliRun run = RunTool({"show", m_path, "Units\\Nowhere"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "No node at Units\\Nowhere\n");
}

TEST_F(EditorCommands, NewWritesTheGamesFactoryFileByteForByte) {
    const std::string path = (m_dir / "NEW.INI").string();
    {
        std::ofstream old(path, std::ios::binary);
        old << "[E1]\r\nStrength=1\r\n";
    }
    const CliRun run = RunTool({"new", path});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_TRUE(ReadText(path) == m_original);
}

} // namespace
