/*
 * Checks LayerStack, which reads a list of rules files, bottom to top, and answers for a key which
 * layer sets it and what the game ends up reading. The Stack helper writes each text to a
 * temporary file and opens them all as one stack. The tests cover the effective value and raw
 * read, the setters, the choice of the edited layer, a failed open, refresh, a layer's role by
 * file name, finding a game's files and building a scenario stack, and EffectiveInGame, where a
 * section without a key resets it and start-up sections are read only from the first two files.
 */
#include "core/stack/LayerStack.h"
#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tacticon {
namespace {

using test::TempFolder;
using test::WriteBytes;

// A stack of the given texts, named L0.INI, L1.INI, ... bottom to top.
class Stack {
public:
    // The files are named L0.INI, L1.INI and so on, and those names appear in the cause texts
    // checked below.
    explicit Stack(const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            m_paths.push_back(m_dir.File("L" + std::to_string(i) + ".INI"));
            WriteBytes(m_paths.back(), texts[i]);
        }
        EXPECT_EQ(m_stack.Open(m_paths), 0);
    }
    LayerStack& stack() { return m_stack; }
    const std::string& PathOf(std::size_t i) const { return m_paths[i]; }

private:
    TempFolder m_dir;
    std::vector<std::string> m_paths;
    LayerStack m_stack;
};

struct EffectiveCase {
    std::string name;
    std::vector<std::string> texts;
    int layer; // -1: no layer sets the key
    std::string value;
    // "Empty" when no layer holds the key at all; "" when some layer holds it with no value;
    // otherwise the topmost value with its comment.
    std::string raw; // what the tree's reader gives
};

class LayerStackEffective : public testing::TestWithParam<EffectiveCase> {};

// The key is found ignoring case, as the "[e1] STRENGTH" row shows, and an empty value or a
// comment alone does not make a layer a setter.
TEST_P(LayerStackEffective, IsTheTopmostLayerThatSetsTheKey) {
    const EffectiveCase& row = GetParam();
    Stack stack(row.texts);
    const auto effective = stack.stack().Effective("E1", "Strength");
    if (row.layer < 0) {
        EXPECT_FALSE(effective);
    } else {
        ASSERT_TRUE(effective);
        EXPECT_EQ(effective->layer, static_cast<std::size_t>(row.layer));
        EXPECT_EQ(effective->value, row.value);
    }
    EXPECT_EQ(stack.stack().ReadRaw("E1", "Strength"), row.raw);
}

const EffectiveCase kEffectiveCases[] = {
    {"TopLayerWins",
     {"[E1]\nStrength=50\n", "[E1]\nStrength=60\n", "[E1]\nStrength=80\n"},
     2,
     "80",
     "80"},
    {"LayerWithoutTheKeyIsPassedOver",
     {"[E1]\nStrength=50\n", "[E1]\nCost=10\n", "[E2]\n"},
     0,
     "50",
     "50"},
    {"EmptyValueDoesNotCount", {"[E1]\nStrength=50\n", "[E1]\nStrength=\n"}, 0, "50", "50"},
    {"CommentAloneDoesNotCount",
     {"[E1]\nStrength=50\n", "[E1]\nStrength= ; later\n"},
     0,
     "50",
     "50"},
    {"ValueIsShownWithoutItsComment",
     {"[E1]\nStrength=50\n", "[e1]\nSTRENGTH=70 ; tougher\n"},
     1,
     "70",
     "70 ; tougher"},
    {"NoLayerSetsItButOneHoldsItEmpty", {"[E1]\nCost=1\n", "[E1]\nStrength=\n"}, -1, "", ""},
    {"NoLayerHoldsIt", {"[E1]\nCost=1\n", "[E2]\nStrength=5\n"}, -1, "", "Empty"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayerStackEffective, testing::ValuesIn(kEffectiveCases),
                         [](const auto& row) { return row.param.name; });

// The middle layer holds the key empty, so only layers 0 and 2 are setters.
TEST(LayerStack, SettersRunFromBottomToTop) {
    Stack stack({"[E1]\nStrength=50\n", "[E1]\nStrength=\n", "[E1]\nStrength=80\n"});
    const auto setters = stack.stack().Setters("E1", "Strength");
    ASSERT_EQ(setters.size(), 2U);
    EXPECT_EQ(setters[0].layer, 0U);
    EXPECT_EQ(setters[0].value, "50");
    EXPECT_EQ(setters[1].layer, 2U);
    EXPECT_EQ(setters[1].value, "80");
}

// With two layers the edited layer starts at index 1; SetEditedLayer(2) is out of range, returns
// false, and keeps the earlier choice of 0.
TEST(LayerStack, TopLayerIsEditedAtFirstAndAnotherCanBeChosen) {
    Stack stack({"[E1]\n", "[E1]\n"});
    EXPECT_EQ(stack.stack().EditedLayer(), 1U);
    EXPECT_TRUE(stack.stack().SetEditedLayer(0));
    EXPECT_EQ(stack.stack().Edited().path, stack.PathOf(0));
    EXPECT_FALSE(stack.stack().SetEditedLayer(2));
    EXPECT_EQ(stack.stack().EditedLayer(), 0U);
}

// Open reports the errno of the file it could not read and names that file through the
// out-parameter; the stack keeps its single earlier layer.
TEST(LayerStack, AFileThatCannotBeReadLeavesTheStackAsItWas) {
    Stack stack({"[E1]\nStrength=50\n"});
    std::string failed;
    EXPECT_EQ(stack.stack().Open({stack.PathOf(0), stack.PathOf(0) + ".missing"}, &failed), ENOENT);
    EXPECT_EQ(failed, stack.PathOf(0) + ".missing");
    EXPECT_EQ(stack.stack().Size(), 1U);
}

// The first refresh finds the file unchanged and reports false; after the rewrite it reports true
// and the new 55 is read.
TEST(LayerStack, RefreshReadsALayerAgainOnlyWhenItsFileChanged) {
    Stack stack({"[E1]\nStrength=50\n"});
    bool changed = true;
    EXPECT_EQ(stack.stack().Refresh(0, &changed), 0);
    EXPECT_FALSE(changed);
    WriteBytes(stack.PathOf(0), "[E1]\nStrength=55\nCost=100\n");
    EXPECT_EQ(stack.stack().Refresh(0, &changed), 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(stack.stack().Effective("E1", "Strength")->value, "55");
}

struct RoleCase {
    std::string name;
    std::string path;
    std::size_t index;
    LayerRole role;
};

class LayerStackRole : public testing::TestWithParam<RoleCase> {};

// The first row shows that index 0 is the rules layer even for a file named AFTRMATH.INI; names
// match ignoring case, and both a mission .INI and an .mpr count as scenarios.
TEST_P(LayerStackRole, IsToldByTheFileName) {
    EXPECT_EQ(LayerRoleOf(GetParam().path, GetParam().index), GetParam().role);
}

const RoleCase kRoleCases[] = {
    {"BottomIsTheRulesWhateverItsName", "/games/ra/AFTRMATH.INI", 0, LayerRole::Rules},
    {"Expansion", "/games/ra/AFTRMATH.INI", 1, LayerRole::Expansion},
    {"ExpansionInSmallLetters", "C:\\Westwood\\RA\\aftrmath.ini", 1, LayerRole::Expansion},
    {"Multiplayer", "MPLAYER.INI", 3, LayerRole::Multiplayer},
    {"Mission", "/maps/SCG01EA.INI", 2, LayerRole::Scenario},
    {"MultiplayerMap", "/maps/island.mpr", 1, LayerRole::Scenario},
};

INSTANTIATE_TEST_SUITE_P(Names, LayerStackRole, testing::ValuesIn(kRoleCases),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace tacticon

namespace tacticon {
namespace {

// Rules.ini is found despite its mixed case, and with no multiplayer file that entry is empty. The
// flag chooses whether the expansion goes between the rules and the scenario, and a folder that
// does not exist yields an empty stack.
TEST(LayerStackProposal, AScenarioGoesOverTheGamesRulesAndExpansion) {
    test::TempFolder game;
    WriteBytes(game.File("Rules.ini"), "[E1]\r\n");
    WriteBytes(game.File("AFTRMATH.INI"), "[STNK]\r\n");
    WriteBytes(game.File("REDALERT.MIX"), "");
    const GameLayerFiles files = FindGameLayerFiles(game.Path().string());
    EXPECT_EQ(files.rules, game.File("Rules.ini"));
    EXPECT_EQ(files.expansion, game.File("AFTRMATH.INI"));
    EXPECT_EQ(files.multiplayer, "");
    EXPECT_EQ(ScenarioStack(files, "/maps/twinford.mpr", true),
              (std::vector<std::string>{game.File("Rules.ini"), game.File("AFTRMATH.INI"),
                                        "/maps/twinford.mpr"}));
    EXPECT_EQ(ScenarioStack(files, "/maps/twinford.mpr", false),
              (std::vector<std::string>{game.File("Rules.ini"), "/maps/twinford.mpr"}));
    EXPECT_TRUE(ScenarioStack(FindGameLayerFiles(game.File("none")), "x.mpr", true).empty());
}

} // namespace
} // namespace tacticon

namespace tacticon {
namespace {

// L1.INI has [HE] but no Verses, so the built-in value comes back with no setter, and resetBy
// names layer 1. Spread is set in L1.INI itself, so it is not built-in.
TEST(LayerStackInGame, ASectionWithoutAResetKeyPutsTheBuiltInValueBack) {
    Stack stack({"[HE]\r\nVerses=90%,75%,60%,25%,100%\r\nSpread=6\r\n", "[HE]\r\nSpread=2\r\n"});
    const SectionKinds kinds(Catalogue::Instance());
    const GameEffective verses = stack.stack().EffectiveInGame("HE", "Verses", kinds);
    EXPECT_TRUE(verses.builtIn);
    EXPECT_FALSE(verses.setter.has_value());
    EXPECT_EQ(verses.value, "100%,100%,100%,100%,100%");
    EXPECT_EQ(verses.resetBy, std::optional<std::size_t>(1));
    EXPECT_EQ(verses.cause, "built-in 100%,100%,100%,100%,100%: L1.INI has [HE] without Verses");
    // A key read with the value the game had is not put back.
    const GameEffective spread = stack.stack().EffectiveInGame("HE", "Spread", kinds);
    EXPECT_FALSE(spread.builtIn);
    EXPECT_EQ(spread.value, "2");
}

// Layer 1 has [Easy] without FirePower and resets it, but layer 2 sets 1.5 above the reset, so
// there is no built-in value and no cause.
TEST(LayerStackInGame, ALayerAboveTheResetSetsTheKeyAgain) {
    Stack stack(
        {"[Easy]\r\nFirePower=1.2\r\n", "[Easy]\r\nCost=.8\r\n", "[Easy]\r\nFirePower=1.5\r\n"});
    const GameEffective effective =
        stack.stack().EffectiveInGame("Easy", "FirePower", SectionKinds(Catalogue::Instance()));
    EXPECT_FALSE(effective.builtIn);
    EXPECT_EQ(effective.value, "1.5");
    EXPECT_EQ(effective.cause, "");
}

// L1.INI's [Maximums] is listed as unread, so the value stays at layer 0's 500 and not 900.
TEST(LayerStackInGame, StartUpSectionsCountOnlyInTheRulesAndTheExpansion) {
    Stack stack({"[Maximums]\r\nUnit=500\r\n", "[Maximums]\r\nUnit=900\r\n"});
    const GameEffective effective =
        stack.stack().EffectiveInGame("Maximums", "Unit", SectionKinds(Catalogue::Instance()));
    EXPECT_EQ(effective.value, "500");
    EXPECT_EQ(effective.unread, std::vector<std::size_t>{1});
    EXPECT_EQ(effective.cause, "L1.INI's [Maximums] is not read: the game reads it only from "
                               "RULES.INI and AFTRMATH.INI at start-up");
}

} // namespace
} // namespace tacticon
