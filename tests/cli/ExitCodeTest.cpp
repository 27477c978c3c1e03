// One rule for the exit code of every subcommand, and every refusal told in words.
#include "CliTestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using tacticon::test::CliRun;
using tacticon::test::ReadText;
using tacticon::test::RunTool;
using tacticon::test::RunToolAsUser;

// Path of the factory rules file in the data folder. SetUp copies its text into the test folder,
// and the rows compare against it afterwards; the tests here only read it.
const std::string kFactory = std::string(TACTICON_DATA_DIR) + "/factory-rules.ini";
// Tree path of a key, its parts joined by backslashes. The subcommands show, apply, default and
// match take such a path in place of a section and key.
const std::string kStrength = "Units\\Infantry\\Rifle soldier\\Strength";

// A folder with the factory rules file as RULES.INI and a layer over it.
class ExitCodes : public tacticon::test::CliFolderTest {
protected:
    void SetUp() override {
        CliFolderTest::SetUp();
        // The commands are run on this copy, so a failed write can only touch the copy.
        m_rules = Write("RULES.INI", ReadText(kFactory));
        // One section [E1] with Strength=80 in CR LF lines, to stack as a layer above the rules.
        m_map = Write("MAP.MPR", "[E1]\r\nStrength=80\r\n");
    }

    // The words with RULES for the rules file, MAP for the layer and DIR/ for the folder.
    std::vector<std::string> Words(std::vector<std::string> words) const {
        // Placeholders are replaced in the copy taken by value, which is returned; other words
        // stay as given. Example: "DIR/none.ini" becomes the test folder joined with "none.ini",
        // and "DIR/" alone becomes the folder path with a trailing separator, which NewOverAFolder
        // relies on.
        for (std::string& word : words) {
            if (word == "RULES")
                word = m_rules;
            else if (word == "MAP")
                word = m_map;
            else if (word.starts_with("DIR/"))
                word = (m_dir / word.substr(4)).string();
        }
        return words;
    }

    std::string m_rules, m_map;
};

// One row of the exit-code table: the command words before placeholders are replaced, the exit
// code expected, and a piece of text stderr must hold.
struct CodeCase {
    const char* name;
    std::vector<std::string> words;
    int code;
    const char* says; // a part of the standard error; empty: nothing there
};

class ExitCodeRule : public ExitCodes, public testing::WithParamInterface<CodeCase> {};

TEST_P(ExitCodeRule, GivesTheCodeOfItsKind) {
    // gtest builds a fresh fixture for each row, so SetUp writes the rules copy again and every
    // row starts from the factory text.
    const CliRun run = RunTool(Words(GetParam().words));
    // Streaming run.err after the check prints stderr only when the code differs.
    EXPECT_EQ(run.code, GetParam().code) << run.err;
    // An empty says demands a silent stderr; otherwise the text need only appear somewhere in it.
    if (std::string(GetParam().says).empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    // No row may fall back to the generic system text for an unrecognised error number.
    EXPECT_EQ(run.err.find("Unknown error"), std::string::npos) << run.err;
    // Whatever the command, the rules copy must still equal the factory file byte for byte.
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole files.
    EXPECT_TRUE(ReadText(m_rules) == ReadText(kFactory));
}

// Rows that exit 1: the file reads, but the section, key, node or catalogue entry asked for is
// absent. 65000 is taken as an id that merely lacks an entry, unlike 70000 in the Usage rows.
INSTANTIATE_TEST_SUITE_P(
    NotFound, ExitCodeRule,
    testing::Values(
        CodeCase{"GetOfAMissingKey", {"get", "RULES", "E1", "NoSuchKey"}, 1, "has no key"},
        CodeCase{"GetOfAMissingSection", {"get", "RULES", "NoSuch", "Strength"}, 1, "has no key"},
        CodeCase{"UnsetOfAMissingKey", {"unset", "RULES", "E1", "NoSuchKey"}, 1, "has no key"},
        CodeCase{"ShowOfAMissingNode", {"show", "RULES", "Units\\Nowhere"}, 1, "No node at"},
        CodeCase{"ApplyOfAMissingNode", {"apply", "RULES", "Units\\Nowhere", "1"}, 1, "No node"},
        CodeCase{"DefaultOfAMissingNode", {"default", "RULES", "Units\\Nowhere"}, 1, "No node"},
        CodeCase{"MatchOfAMissingNode", {"match", "RULES", "Units\\Nowhere"}, 1, "No node"},
        CodeCase{"EffectiveOfAKeyNoLayerSets",
                 {"effective", "--layer", "RULES", "4TNK", "Explodes"},
                 1,
                 "set by no layer"},
        CodeCase{"KeysOfAnUnknownSection", {"keys", "NoSuchSection"}, 1, "knows no section"},
        CodeCase{"CatalogueOfAMissingEntry", {"catalogue", "65000"}, 1, "No catalogue entry"}),
    [](const auto& row) { return std::string(row.param.name); });

// Rows that exit 2: a file cannot be read or written, or the value or name given cannot be used. A
// missing file is told in two wordings: tree, show, apply and default say File Not Found, the
// others give the system's text. A section name with ']' or a key name with '=' is refused because
// the file could not hold it.
INSTANTIATE_TEST_SUITE_P(
    Refused, ExitCodeRule,
    testing::Values(
        CodeCase{"GetOfAMissingFile",
                 {"get", "DIR/none.ini", "E1", "Strength"},
                 2,
                 "No such file or directory"},
        CodeCase{"UnsetOfAMissingFile", {"unset", "DIR/none.ini", "E1", "Strength"}, 2, "none"},
        CodeCase{"TreeOfAMissingFile", {"tree", "DIR/none.ini"}, 2, "File Not Found - "},
        CodeCase{"ShowOfAMissingFile", {"show", "DIR/none.ini", kStrength}, 2, "File Not Found"},
        CodeCase{
            "ApplyOfAMissingFile", {"apply", "DIR/none.ini", kStrength, "5"}, 2, "File Not Found"},
        CodeCase{"DefaultOfAMissingFile", {"default", "DIR/none.ini", kStrength}, 2, "Not Found"},
        CodeCase{"ValidateOfAMissingFile", {"validate", "DIR/none.ini"}, 2, "No such file"},
        CodeCase{"DiffOfAMissingFile", {"diff", "DIR/none.ini"}, 2, "No such file"},
        CodeCase{"EffectiveOfAMissingLayer",
                 {"effective", "--layer", "DIR/none.ini", "E1", "Strength"},
                 2,
                 "No such file"},
        CodeCase{"ApplyOfAValueTheEditorRefuses",
                 {"apply", "RULES", "MultiplayerDefaults\\Bases", "maybe"},
                 2,
                 "Not a yes/no value: maybe"},
        CodeCase{"ApplyOfANodeThatIsNoKey", {"apply", "RULES", "Units", "1"}, 2, "is not a key"},
        CodeCase{"SetOfASectionNameWithABracket",
                 {"set", "RULES", "E]1", "Strength", "5"},
                 2,
                 "the file cannot hold it"},
        CodeCase{"SetOfAKeyNameWithAnEqualsSign",
                 {"set", "RULES", "E1", "a=b", "5"},
                 2,
                 "the file cannot hold it"},
        CodeCase{"NewOverAFolder", {"new", "DIR/"}, 2, "Not a regular file - "}),
    [](const auto& row) { return std::string(row.param.name); });

// Rows that exit 64: the command line itself is wrong, and stderr names the word at fault or what
// is lacking, such as the KEY after a section.
INSTANTIATE_TEST_SUITE_P(
    Usage, ExitCodeRule,
    testing::Values(
        CodeCase{"NoSubcommand", {}, 64, "subcommand"},
        CodeCase{"UnknownSubcommand", {"bogus", "RULES"}, 64, "bogus"},
        CodeCase{"GetWithoutKey", {"get", "RULES", "E1"}, 64, "KEY"},
        CodeCase{"UnknownOption", {"get", "--nope", "RULES", "E1", "K"}, 64, "nope"},
        CodeCase{"TreeOfNothing", {"tree"}, 64, "give a rules file"},
        CodeCase{"ValidateOfNothing", {"validate"}, 64, "give a rules file"},
        CodeCase{"CatalogueIdOutOfRange", {"catalogue", "70000"}, 64, "70000"},
        CodeCase{"ValidateInAnUnknownMode", {"validate", "RULES", "--mode", "coop"}, 64, "coop"}),
    [](const auto& row) { return std::string(row.param.name); });

// A file that cannot be read: every command that reads it says why and exits 2, printing nothing.
struct UnreadableCase {
    const char* name;
    const char* says;
};

struct UnreadableCommand {
    const char* name;
    std::vector<std::string> words; // FILE stands for the unreadable file
};

class UnreadableFile
    : public ExitCodes,
      public testing::WithParamInterface<std::tuple<UnreadableCase, UnreadableCommand>> {
protected:
    // The unreadable file of the case; empty when this user cannot meet it.
    std::string Make(const std::string& name) {
        // Two links pointing at each other. a.ini is made first, while its target b.ini does not
        // exist yet; b.ini then closes the loop, so opening a.ini never reaches a file.
        if (name == "LoopOfLinks") {
            fs::create_symlink(m_dir / "b.ini", m_dir / "a.ini");
            fs::create_symlink(m_dir / "a.ini", m_dir / "b.ini");
            return (m_dir / "a.ini").string();
        }
        // Appends "/d", two characters at a time, until the path holds at least 4200 characters.
        // None of these folders exist.
        if (name == "PathOverTheSystemsLimit") {
            std::string path = m_dir.string();
            while (path.size() < 4200)
                path += "/d";
            return path + "/RULES.INI";
        }
        // A full copy of the factory rules with every permission bit cleared.
        if (name == "NoReadPermission") {
            const std::string path = Write("locked.ini", ReadText(kFactory));
            fs::permissions(path, fs::perms::none);
            return path;
        }
        // Any other name, AFolder among them, gets folder.ini, which the test body makes a
        // directory before calling here.
        return (m_dir / "folder.ini").string();
    }
};

TEST_P(UnreadableFile, ExitsTwoWithTheReasonInWords) {
    const auto& [file, command] = GetParam();
    // Only the AFolder case needs the directory; for the other cases folder.ini is not made.
    if (std::string(file.name) == "AFolder")
        fs::create_directory(m_dir / "folder.ini");
    const std::string path = Make(file.name);
    std::vector<std::string> words = command.words;
    // FILE and RULES are replaced here rather than through Words, since FILE is not one of its
    // placeholders.
    for (std::string& word : words) {
        if (word == "FILE")
            word = path;
        else if (word == "RULES")
            word = m_rules;
    }
    const CliRun run = RunToolAsUser(words);
    EXPECT_EQ(run.code, 2) << run.err;
    // A refusal leaves stdout empty, with no partial output before the error.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(file.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Unknown error"), std::string::npos) << run.err;
}

// Each unreadable kind is crossed with each command that reads a file: 4 × 11 = 44 tests.
// TreeOverLayers puts the unreadable file in a layer above a readable RULES.
INSTANTIATE_TEST_SUITE_P(
    Commands, UnreadableFile,
    testing::Combine(
        testing::Values(UnreadableCase{"LoopOfLinks", "too many symbolic links"},
                        UnreadableCase{"PathOverTheSystemsLimit", "the path is too long"},
                        UnreadableCase{"NoReadPermission", "Permission denied"},
                        UnreadableCase{"AFolder", "Not a regular file - "}),
        testing::Values(UnreadableCommand{"Get", {"get", "FILE", "E1", "Strength"}},
                        UnreadableCommand{"Unset", {"unset", "FILE", "E1", "Strength"}},
                        UnreadableCommand{"Tree", {"tree", "FILE"}},
                        UnreadableCommand{"TreeOverLayers", {"tree", "RULES", "--layer", "FILE"}},
                        UnreadableCommand{"Show", {"show", "FILE", kStrength}},
                        UnreadableCommand{"Apply", {"apply", "FILE", kStrength, "5"}},
                        UnreadableCommand{"Default", {"default", "FILE", kStrength}},
                        UnreadableCommand{"Match", {"match", "FILE", kStrength}},
                        UnreadableCommand{"Validate", {"validate", "FILE"}},
                        UnreadableCommand{"Diff", {"diff", "FILE"}},
                        UnreadableCommand{"Effective",
                                          {"effective", "--layer", "FILE", "E1", "Strength"}})),
    [](const auto& row) {
        // The test name joins the two names, for example LoopOfLinksTreeOverLayers.
        return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
    });

// Our own refusals are told in words, never as "Unknown error 1001".
TEST_F(ExitCodes, ALayerThatIsNoRegularFileIsToldSo) {
    // /dev/null is a character device. It opens and reads without error, yet it is refused for its
    // type, and stderr holds exactly that one line.
    const CliRun run = RunTool({"effective", "--layer", "/dev/null", "E1", "Strength"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "Not a regular file - /dev/null\n");
}

TEST_F(ExitCodes, ALayerOver256MegabytesIsToldSo) {
    const std::string big = Write("BIG.INI", "");
    // 256u << 20 is 268,435,456 bytes; one byte more puts the file just over the limit the message
    // names.
    fs::resize_file(big, (256u << 20) + 1); // sparse: no disk taken
    const CliRun run = RunTool({"effective", "--layer", big, "E1", "Strength"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "File larger than 256 MB - " + big + "\n");
}

TEST_F(ExitCodes, AFailedApplyKeepsTheWindowsMessageAndSaysWhatTheNumberMeans) {
    // Read-only for everyone, so the write behind apply fails.
    fs::permissions(m_rules, fs::perms(0444));
    const CliRun run = RunTool({"apply", m_rules, "MultiplayerDefaults\\Bases", "no"});
    EXPECT_EQ(run.code, 2);
    // stderr is matched exactly, in two parts. First comes the editor's own message with its
    // number and the section and key it was saving, including the space before its first newline.
    // Then comes the tool's line, which spells out number 13 as Permission denied.
    EXPECT_EQ(run.err, "Unable To Save Changes, Error NUmber: 13 \n[MultiplayerDefaults]Bases\n"
                       "tacticon-cli: error 13: Permission denied\n");
}

// Words after FILE that fill its positionals are never options, whatever they begin with.
struct DashNameCase {
    const char* name;
    std::vector<std::string> words; // FILE stands for the rules file
    const char* out;
};

class DashNames : public ExitCodes, public testing::WithParamInterface<DashNameCase> {};

TEST_P(DashNames, AreTakenAsTheyStand) {
    // Section [-b] and the key -h under [E1] are names an option parser could take for options.
    const std::string path = Write("dash.ini", "[-b]\r\n-k=1\r\n[E1]\r\n-h=2\r\n");
    // Each row runs this set first, adding -x=-3 under [-b]. ASSERT stops the row if the set
    // fails, since SetWroteTheDashedNames reads that value back.
    ASSERT_EQ(RunTool({"set", path, "-b", "-x", "-3"}).code, 0);
    std::vector<std::string> words = GetParam().words;
    for (std::string& word : words) {
        if (word == "FILE")
            word = path;
    }
    const CliRun run = RunTool(words);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
}

// UnsetOfADashedKey expects no output on success. DoubleDashStillEndsTheOptions shows that "--"
// before FILE is consumed, not passed on as a word.
INSTANTIATE_TEST_SUITE_P(
    Words, DashNames,
    testing::Values(DashNameCase{"GetOfASectionWithADash", {"get", "FILE", "-b", "-k"}, "1\n"},
                    DashNameCase{"GetOfAKeyThatLooksLikeHelp", {"get", "FILE", "E1", "-h"}, "2\n"},
                    DashNameCase{"SetWroteTheDashedNames", {"get", "FILE", "-b", "-x"}, "-3\n"},
                    DashNameCase{"UnsetOfADashedKey", {"unset", "FILE", "-b", "-k"}, ""},
                    DashNameCase{
                        "DoubleDashStillEndsTheOptions", {"get", "--", "FILE", "-b", "-k"}, "1\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ExitCodes, OptionsMayStillFollowTheWordsAfterFile) {
    // --layer comes after the node path and is still read as an option: the value shown is the
    // map's 80, which overrides the rules' own.
    const CliRun run = RunTool({"show", m_rules, kStrength, "--layer", m_map});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\"number\": \"80\""), std::string::npos) << run.out;
}

// Plain TEST with no fixture, since --version needs no file. The whole of stdout is matched.
TEST(CliVersion, NamesTheToolAndTheProjectsVersion) {
    const CliRun run = RunTool({"--version"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "tacticon-cli 1.0\n");
    EXPECT_EQ(run.err, "");
}

} // namespace
