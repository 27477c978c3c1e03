#include "core/insight/Diff.h"
#include "FactoryCopyFixture.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::FactoryCopy;

namespace {

// The keys whose catalogue default is not the factory file's value (the catalogue fixes them).
const std::string kPinnedDefaults = "[General] CrateMinimum: 2 -> 1\n"
                                    "[General] UnitCrateType: DOG -> none\n"
                                    "[IQ] Production: 4 -> 5\n"
                                    "[England] Armor: 1.0 -> 1.1\n"
                                    "[Germany] Firepower: 1.0 -> 1.1\n"
                                    "[France] ROF: 1.0 -> 1.1\n"
                                    "[Turkey] Groundspeed: 1.1 -> 1.0\n"
                                    "[Colt45] Warhead: HE -> HollowPoint\n";

const std::vector<tacticon::test::LineEdit> kMod = {
    {"[E1]", "Strength=50", "Strength=60"},
    {"[E1]", "Cost=100", ""},
    {"[E1]", "Owner=allies,soviet", "Owner=Soviet,Allies\r\nAmmo=5"},
    {"[General]", "RefundPercent=50%", "RefundPercent=.5"},
};

TEST(DiffDefaults, FactoryFileDiffersOnlyWhereTheCataloguePinsADefault) {
    FactoryCopy factory;
    const ValueCheck check(Catalogue::Instance());
    EXPECT_EQ(
        FormatDiff(DiffAgainstDefaults(TreeKeys(factory.Tree(), Catalogue::Instance()), check)),
        kPinnedDefaults);
}

TEST(DiffDefaults, ListsChangedKeysNotUnsetOnesOrOnesReadAlike) {
    FactoryCopy mod(kMod);
    const ValueCheck check(Catalogue::Instance());
    const std::string text =
        FormatDiff(DiffAgainstDefaults(TreeKeys(mod.Tree(), Catalogue::Instance()), check));
    EXPECT_NE(text.find("[E1] Strength: 50 -> 60\n"), std::string::npos);
    EXPECT_NE(text.find("[E1] Ammo: -1 -> 5\n"), std::string::npos);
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
    EXPECT_EQ(FormatDiff(DiffTrees(factoryKeys, modKeys, check)),
              "[E1] Strength: 60 -> 50\n[E1] Ammo: 5 -> (not set)\n");
    EXPECT_EQ(DiffTrees(factoryKeys, factoryKeys, check).size(), 0u);
}

TEST(DiffIniFragment, GroupsKeysUnderTheirSectionsOnce) {
    const std::vector<DiffEntry> entries = {
        {"E1", "Strength", "50", "60", "50"},
        {"General", "CrateMaximum", "255", "100", "255"},
        {"E1", "Ammo", "5", std::nullopt, "-1"},
        {"E1", "Points", "5", std::nullopt, ""},
    };
    EXPECT_EQ(FormatIniFragment(entries), "[E1]\nStrength=60\nAmmo=-1\n; Points is not set\n"
                                          "\n[General]\nCrateMaximum=100\n");
}

} // namespace
