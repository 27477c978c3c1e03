/*
 * Tests the layer options: --layer files stack bottom to top, and a later layer decides any key it
 * sets. effective prints the deciding value and, after a tab, where it came from; with --all it
 * prints each layer that sets the key. tree marks each label a layer sets with that layer's file
 * name. show, apply and default take a rules file with layers and write only to the top one.
 * validate reports what the game would not read or would reset, shaped by the stack and --mode.
 * The fixture copies both factory files into a fresh folder under the names the messages use.
 */
#include "CliTestSupport.h"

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

const std::string kFactory = std::string(TACTICON_DATA_DIR) + "/factory-rules.ini";
const std::string kExpansion = std::string(TACTICON_DATA_DIR) + "/factory-rules-aftermath.ini";

// A fresh folder with the game's two factory files named as the game names them.
class LayerCommands : public tacticon::test::CliFolderTest {
protected:
    void SetUp() override {
        CliFolderTest::SetUp();
        m_rules = Write("RULES.INI", ReadText(kFactory));
        m_expansion = Write("AFTRMATH.INI", ReadText(kExpansion));
    }

    std::string m_rules;
    std::string m_expansion;
};

TEST_F(LayerCommands, EffectiveNamesTheLayerThatSetsTheValue) {
    // Only the expansion sets 4TNK's Explodes, so it wins over the rules below it, and its full
    // path follows the tab.
    const CliRun run =
        RunTool({"effective", "--layer", m_rules, "--layer", m_expansion, "4TNK", "Explodes"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "no\t" + m_expansion + "\n");
}

TEST_F(LayerCommands, EffectiveOfAKeyOnlyTheRulesSetNamesTheRules) {
    // Section and key are given in lower case and are still found.
    const CliRun run =
        RunTool({"effective", "--layer", m_rules, "--layer", m_expansion, "e1", "strength"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "50\t" + m_rules + "\n");
}

TEST_F(LayerCommands, EffectiveAllListsEveryLayerThatSetsTheKeyBottomToTop) {
    const std::string map = Write("MAP.MPR", "[E1]\r\nStrength=80\r\n");
    // The expansion does not set E1's Strength, so --all lists two lines: the rules first and the
    // map last, whose 80 is the value in effect.
    const CliRun run = RunTool({"effective", "--all", "--layer", m_rules, "--layer", m_expansion,
                                "--layer", map, "E1", "Strength"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "50\t" + m_rules + "\n80\t" + map + "\n");
}

TEST_F(LayerCommands, EffectiveOfAKeyTheMapSetsIsTheMaps) {
    const std::string map = Write("TWINFORD.MPR", ReadText(std::string(TACTICON_TEST_DATA_DIR) +
                                                           "/scenario-layer/before.mpr"));
    // before.mpr sets E1's Strength to 80 above both factory files.
    const CliRun run = RunTool({"effective", "--layer", m_rules, "--layer", m_expansion, "--layer",
                                map, "E1", "Strength"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "80\t" + map + "\n");
}

TEST_F(LayerCommands, EffectiveNamesTheSectionThatPutsTheBuiltInValueBack) {
    // The game reads a warhead's Verses with 100% on each armour whenever the section is present.
    const std::string map = Write("map.mpr", "[HE]\r\nSpread=2\r\n");
    // The map's [HE] lacks Verses, so the effective value is the built-in one, and the source
    // names the map by its bare file name.
    const CliRun run = RunTool({"effective", "--layer", m_rules, "--layer", map, "HE", "Verses"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "100%,100%,100%,100%,100%\tbuilt-in (map.mpr has [HE] without Verses)\n");
    const CliRun all =
        RunTool({"effective", "--all", "--layer", m_rules, "--layer", map, "HE", "Verses"});
    // --all lists the rules' own Verses and then the built-in reset, in stack order.
    EXPECT_EQ(all.out, "90%,75%,60%,25%,100%\t" + m_rules +
                           "\n100%,100%,100%,100%,100%\tbuilt-in (map.mpr has [HE] without "
                           "Verses)\n");
}

TEST_F(LayerCommands, EffectiveLeavesOutAScenariosStartUpSection) {
    const std::string map = Write("map.mpr", "[Maximums]\r\nUnit=900\r\n");
    // Unit=900 in the map is skipped: the rules' 500 stays in effect, the exit is 0, and the skip
    // is only noted on stderr.
    const CliRun run =
        RunTool({"effective", "--layer", m_rules, "--layer", map, "Maximums", "Unit"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "500\t" + m_rules + "\n");
    EXPECT_EQ(run.err, "map.mpr's [Maximums] is not read: the game reads it only from RULES.INI "
                       "and AFTRMATH.INI at start-up\n");
}

TEST_F(LayerCommands, ValidateNamesTheResetsAndTheUnreadStartUpSectionsOfAScenario) {
    const std::string map =
        Write("map.mpr", "[HE]\r\nSpread=2\r\n[Maximums]\r\nUnit=900\r\n[Clear]\r\nFoot=90%\r\n");
    const CliRun run = RunTool({"validate", "--layer", m_rules, "--layer", map});
    EXPECT_EQ(run.code, 1);
    std::string mapLines;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(map, 0) == 0) {
            mapLines += line.substr(map.size()) + "\n";
        }
    }
    // [Clear] in RULES.INI sets Track, Wheel and Float to other values than 100% and Buildable to
    // yes: the map's [Clear] puts them back.
    EXPECT_EQ(mapLines,
              ":1: reset: [HE] in map.mpr has no Verses: the game puts back its built-in "
              "100%,100%,100%,100%,100% over 90%,75%,60%,25%,100% from RULES.INI\n"
              ":3: not read: [Maximums] in map.mpr is not read: the game reads it only from "
              "RULES.INI and AFTRMATH.INI at start-up\n"
              ":5: reset: [Clear] in map.mpr has no Track: the game puts back its built-in 100% "
              "over 80% from RULES.INI\n"
              ":5: reset: [Clear] in map.mpr has no Wheel: the game puts back its built-in 100% "
              "over 60% from RULES.INI\n"
              ":5: reset: [Clear] in map.mpr has no Float: the game puts back its built-in 100% "
              "over 0% from RULES.INI\n"
              ":5: reset: [Clear] in map.mpr has no Buildable: the game puts back its built-in no "
              "over yes from RULES.INI\n");
}

TEST_F(LayerCommands, ValidateTakesAHeaderWithoutItsBracketForNoSection) {
    // "[Maximums" opens no section for the game: nothing of the map is read, so nothing is said.
    const std::string map = Write("map.mpr", "[Maximums\r\nUnit=900\r\n");
    const CliRun run = RunTool({"validate", "--layer", m_rules, "--layer", map});
    // Only the map's silence is checked; the rules file's own findings may still appear.
    EXPECT_EQ(run.out.find(map), std::string::npos) << run.out;
}

TEST_F(LayerCommands, EffectiveOfAKeyNoLayerSetsExitsOne) {
    // Exit 1 with nothing on stdout: no layer sets the key, but every layer was read.
    const CliRun run = RunTool({"effective", "--layer", m_rules, "4TNK", "Explodes"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "[4TNK] Explodes is set by no layer\n");
}

TEST_F(LayerCommands, AMissingLayerExitsTwo) {
    // MAP.MPR is not written in this fixture, so this path is missing. Each of the five commands
    // reads it as a layer, some with --layer after their positional words, and all fail alike.
    const std::string missing = (m_dir / "MAP.MPR").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"effective", "--layer", m_rules, "--layer", missing, "E1",
                                   "Strength"},
          {"tree", m_rules, "--layer", missing},
          {"show", m_rules, "Units\\Infantry\\Rifle soldier\\Strength", "--layer", missing},
          {"apply", m_rules, "Units\\Infantry\\Rifle soldier\\Strength", "90", "--layer", missing},
          {"validate", "--layer", m_rules, "--layer", missing}}) {
        const CliRun run = RunTool(args);
        EXPECT_EQ(run.code, 2) << args.front();
        EXPECT_EQ(run.err,
                  "tacticon-cli: cannot read " + missing + ": No such file or directory\n");
    }
}

TEST_F(LayerCommands, TreeNamesTheLayerAfterEachLabelItSets) {
    const CliRun run = RunTool({"tree", m_rules, "--layer", m_expansion});
    EXPECT_EQ(run.code, 0);
    // Labels are indented two spaces per level. A key the expansion sets gets the file's name in
    // parentheses after two spaces, and a key with no value, like Ammo, shows only its name.
    EXPECT_NE(run.out.find("    Mammoth tank\n"), std::string::npos);
    EXPECT_NE(run.out.find("      Explodes = no  (AFTRMATH.INI)\n"), std::string::npos);
    EXPECT_NE(run.out.find("    Tesla tank\n"), std::string::npos);
    EXPECT_NE(run.out.find("      Strength = 110  (AFTRMATH.INI)\n"), std::string::npos);
    EXPECT_NE(run.out.find("Aftermath\n  CarrierLaunchDelay = 30  (AFTRMATH.INI)\n"),
              std::string::npos);
    // Keys the expansion leaves alone carry no name.
    EXPECT_NE(run.out.find("    Rifle soldier\n      Ammo\n      Armor = none\n"),
              std::string::npos);
}

TEST_F(LayerCommands, TreeOfOneLayerIsTheTreeOfTheFile) {
    // A stack of one layer must give the same tree as naming the file directly.
    const CliRun layered = RunTool({"tree", "--layer", m_rules});
    const CliRun plain = RunTool({"tree", m_rules});
    EXPECT_EQ(layered.code, 0);
    EXPECT_EQ(layered.out, plain.out);
    // With neither a file nor a layer, tree says what it needs.
    EXPECT_EQ(RunTool({"tree"}).err, "tree: give a rules file or --layer\n");
}

// The window's layered Apply and Default, from the command line: the top layer, a map with long
// packed lines and CR LF, takes the writes byte for byte; the layers below stay as they were.
TEST_F(LayerCommands, ShowApplyAndDefaultOverLayersWorkOnTheTopLayer) {
    const std::string data = std::string(TACTICON_TEST_DATA_DIR) + "/scenario-layer/";
    const std::string map = Write("map.mpr", ReadText(data + "before.mpr"));
    const std::string strength = "Units\\Infantry\\Rifle soldier\\Strength";
    // Appends the expansion and then the map as layers, so the map is the top layer of every call.
    const auto over = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--layer", m_expansion, "--layer", map});
        return RunTool(args);
    };

    const CliRun shown = over({"show", m_rules, strength});
    EXPECT_EQ(shown.code, 0);
    EXPECT_NE(shown.out.find("\"number\": \"80\""), std::string::npos);

    // Writes 90 into the map; the whole file must then equal apply-90.mpr byte for byte.
    const CliRun applied = over({"apply", m_rules, strength, "90"});
    EXPECT_EQ(applied.code, 0) << applied.err;
    EXPECT_EQ(ReadText(map), ReadText(data + "apply-90.mpr"));

    // Runs on the map as apply left it, so default.mpr is the result of both steps in this order.
    // The key is taken out of the map and the rules' 50 shows through.
    const CliRun reset = over({"default", m_rules, strength});
    EXPECT_EQ(reset.code, 0) << reset.err;
    EXPECT_EQ(reset.out, "Strength removed from map.mpr; the game reads 50 from RULES.INI\n");
    EXPECT_EQ(ReadText(map), ReadText(data + "default.mpr"));

    // Neither layer below the map may have changed.
    EXPECT_EQ(ReadText(m_rules), ReadText(kFactory));
    EXPECT_EQ(ReadText(m_expansion), ReadText(kExpansion));
}

// One row of the mode table: whether the stack holds the expansion, the --mode word, and the
// reason text expected in the finding.
struct ModeCase {
    std::string name;
    bool expansion; // an AFTRMATH.INI layer in the stack
    std::string mode;
    std::string reason; // empty: MPLAYER.INI is read
};

class LayerValidate : public LayerCommands, public testing::WithParamInterface<ModeCase> {};

TEST_P(LayerValidate, ReportsAValueOnlyALayerTheGameDoesNotReadSets) {
    const ModeCase& row = GetParam();
    // Three small files: the base sets E1's Strength to 50 and the multiplayer layer sets it to
    // 80.
    const std::string rules = Write("BASE.INI", "[E1]\r\nStrength=50\r\n");
    const std::string expansion = Write("AFTRMATH.INI", "[STNK]\r\nStrength=200\r\n");
    const std::string multiplayer = Write("MPLAYER.INI", "[E1]\r\nStrength=80\r\n");
    std::vector<std::string> args = {"validate", rules};
    if (row.expansion) {
        args.insert(args.end(), {"--layer", expansion});
    }
    // The multiplayer file is always the top layer, placed after the expansion when that is
    // included.
    args.insert(args.end(), {"--layer", multiplayer, "--mode", row.mode});
    const CliRun run = RunTool(args);
    if (row.reason.empty()) {
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out, "");
    } else {
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, multiplayer +
                               ":2: not read: [E1] Strength = 80 is set in MPLAYER.INI, which the "
                               "game " +
                               row.reason + ": it reads 50 from BASE.INI\n");
    }
}

// Only multiplayer with the expansion reads MPLAYER.INI, so only that row expects silence.
const ModeCase kModeCases[] = {
    {"MultiWithTheExpansionReadsIt", true, "multi", ""},
    {"MultiWithoutTheExpansion", false, "multi", "reads only with the expansion (AFTRMATH.INI)"},
    {"SingleWithTheExpansion", true, "single", "does not read in single-player games"},
};

INSTANTIATE_TEST_SUITE_P(Modes, LayerValidate, testing::ValuesIn(kModeCases),
                         [](const auto& row) { return row.param.name; });

TEST_F(LayerCommands, ValidateSaysAnExpansionSectionNeedsTheExpansion) {
    const std::string rules = Write("BASE.INI", "[E1]\r\nStrength=50\r\n");
    const std::string map = Write("MAP.MPR", "[Basic]\r\nName=Test\r\n[STNK]\r\nStrength=250\r\n");
    const CliRun run = RunTool({"validate", rules, "--layer", map});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, map + ":4: needs expansion: [STNK] is one of the expansion's sections: "
                             "without AFTRMATH.INI the game does not read it\n");
}

TEST_F(LayerCommands, ValidateLeavesAScenariosOwnKeysOfRuleSectionsAlone) {
    const std::string rules = Write("BASE.INI", "[E1]\r\nStrength=50\r\n");
    const std::string map = Write("MAP.MPR", "[Greece]\r\nAllies=Greece\r\nCredits=50\r\n");
    // Allies and Credits under a country section pass in a layer above rules. The same file
    // validated alone has them flagged as unknown keys.
    EXPECT_EQ(RunTool({"validate", rules, "--layer", map}).out, "");
    EXPECT_NE(RunTool({"validate", map}).out.find("unknown key: [Greece] Allies"),
              std::string::npos);
}

TEST_F(LayerCommands, ValidateOfTheFactoryStackKnowsTheExpansionsSections) {
    const CliRun run = RunTool({"validate", m_rules, "--layer", m_expansion});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find(m_expansion + ":446: unknown key: [GNRL] Burst: no such key in [GNRL], "
                                         "the game ignores it\n"),
              std::string::npos);
    // With the expansion in the stack, its own sections, [STNK] among them, raise no finding.
    EXPECT_EQ(run.out.find("[STNK]"), std::string::npos);
    // find and rfind agree only when "unknown name" occurs at most once: both give npos when it is
    // absent, and the same position when it occurs once.
    EXPECT_EQ(run.out.find("unknown name"), run.out.rfind("unknown name")); // the factory's own
}

} // namespace
