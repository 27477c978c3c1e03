/*
 * Tests of diffing a rules file's keys, each value read through a ValueCheck built from the
 * catalogue. DiffAgainstDefaults compares a file with the factory file, DiffTrees compares two
 * files, and FormatIniFragment turns diff entries into INI text. Each case edits a copy of the
 * factory file with FactoryCopy, builds TreeKeys over its tree and checks the text FormatDiff
 * gives: one "[Section] Key: old -> new" line per changed key.
 */
#include "core/insight/Diff.h"
#include "FactoryCopyFixture.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::FactoryCopy;

namespace {

// Four edits: Strength truly changes, the Cost line is dropped, Owner is rewritten in another case
// and order, and RefundPercent is written as a fraction instead of a percent. The "\r\n" inside
// the Owner replacement adds a second line, Ammo=5, right after it.
const std::vector<tacticon::test::LineEdit> kMod = {
    {"[E1]", "Strength=50", "Strength=60"},
    {"[E1]", "Cost=100", ""},
    {"[E1]", "Owner=allies,soviet", "Owner=Soviet,Allies\r\nAmmo=5"},
    {"[General]", "RefundPercent=50%", "RefundPercent=.5"},
};

// An unedited copy must give an empty diff, so every key it sets must read the same as the factory
// value.
TEST(DiffDefaults, TheFactoryFileDiffersInNothing) {
    FactoryCopy factory;
    const ValueCheck check(Catalogue::Instance());
    EXPECT_EQ(
        FormatDiff(DiffAgainstDefaults(TreeKeys(factory.Tree(), Catalogue::Instance()), check)),
        "");
}

TEST(DiffDefaults, ComparesWithTheFactoryFilesValueNotTheBuiltInOne) {
    // The catalogue knows 2 and DOG as the game's built-in values; the factory file holds 1 and
    // none.
    FactoryCopy mod({{"[General]", "CrateMinimum=1", "CrateMinimum=2"},
                     {"[General]", "UnitCrateType=none", "UnitCrateType=DOG"}});
    const ValueCheck check(Catalogue::Instance());
    EXPECT_EQ(FormatDiff(DiffAgainstDefaults(TreeKeys(mod.Tree(), Catalogue::Instance()), check)),
              "[General] CrateMinimum: 1 -> 2\n"
              "[General] UnitCrateType: none -> DOG\n");
}

TEST(DiffDefaults, ListsChangedKeysNotUnsetOnesOrOnesReadAlike) {
    FactoryCopy mod(kMod);
    const ValueCheck check(Catalogue::Instance());
    const std::string text =
        FormatDiff(DiffAgainstDefaults(TreeKeys(mod.Tree(), Catalogue::Instance()), check));
    EXPECT_NE(text.find("[E1] Strength: 50 -> 60\n"), std::string::npos);
    // The factory file leaves [E1] Ammo to the game's built-in value.
    EXPECT_NE(text.find("[E1] Ammo: (not set) -> 5\n"), std::string::npos);
    // Dropping a line leaves the key unset, which is no change. Values the game reads alike, such
    // as the reordered Owner list and .5 for 50%, are not listed either.
    EXPECT_EQ(text.find("Cost"), std::string::npos);
    EXPECT_EQ(text.find("Owner"), std::string::npos);
    EXPECT_EQ(text.find("RefundPercent"), std::string::npos);
}

TEST(DiffTrees, ComparesWithTheOtherFileAsTheGameReadsBoth) {
    FactoryCopy factory;
    FactoryCopy mod(kMod);
    const ValueCheck check(Catalogue::Instance());
    const TreeKeys factoryKeys(factory.Tree(), Catalogue::Instance());
    const TreeKeys modKeys(mod.Tree(), Catalogue::Instance());
    // The dropped Cost is the game's own 100 either way.
    EXPECT_EQ(FormatDiff(DiffTrees(modKeys, factoryKeys, check)),
              "[E1] Strength: 50 -> 60\n[E1] Ammo: (not set) -> 5\n");
    // Swapping the arguments swaps old and new on each line, and comparing a file with itself
    // gives no entries at all.
    EXPECT_EQ(FormatDiff(DiffTrees(factoryKeys, modKeys, check)),
              "[E1] Strength: 60 -> 50\n[E1] Ammo: 5 -> (not set)\n");
    EXPECT_EQ(DiffTrees(factoryKeys, factoryKeys, check).size(), 0u);
}

TEST(DiffIniFragment, GroupsKeysUnderTheirSectionsOnce) {
    // The fields are section, key, old value, new value (nullopt when unset) and a fallback text.
    // The fragment writes the new value; when that is unset it writes the fallback ("-1"), and
    // when the fallback is empty too it writes a comment line instead.
    const std::vector<DiffEntry> entries = {
        {"E1", "Strength", "50", "60", "50"},
        {"General", "CrateMaximum", "255", "100", "255"},
        {"E1", "Ammo", "5", std::nullopt, "-1"},
        {"E1", "Points", "5", std::nullopt, ""},
    };
    // Each section header is written once, with a blank line between sections. Both E1 keys are
    // grouped under [E1] even though the General entry comes between them.
    EXPECT_EQ(FormatIniFragment(entries), "[E1]\nStrength=60\nAmmo=-1\n; Points is not set\n"
                                          "\n[General]\nCrateMaximum=100\n");
}

} // namespace
