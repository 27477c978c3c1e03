/*
 * Tests UsedBy, which takes a node and lists the item keys that name it. EntryText renders each
 * entry as "Item (Key)". The suite builds one FactoryCopy with extra lines for [E1], and one
 * TreeKeys index over that copy's tree. A UsedBy is then made from the index and the catalogue for
 * each lookup. The expectations pin the order Find returns.
 */
#include "core/insight/UsedBy.h"
#include "FactoryCopyFixture.h"
#include "core/insight/TreeKeys.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::FactoryCopy;

namespace {

class UsedByFactory : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Two Primary lines for [E1]. The Tesla Zap expectation lists Rifle soldier's Primary, so
        // the second, lower-case line is the one that counts.
        s_copy = new FactoryCopy({{"[E1]", "Primary=M1Carbine", "Primary=teslazap"}});
        s_keys = new TreeKeys(s_copy->Tree(), Catalogue::Instance());
    }
    // The keys index is deleted first, in the reverse order of creation, because it was built over
    // s_copy's tree.
    static void TearDownTestSuite() {
        delete s_keys;
        delete s_copy;
    }

    // Maps a path to the entry texts in the order Find returns them.
    std::vector<std::string> Users(std::string_view path) const {
        const UsedBy usedBy(*s_keys, Catalogue::Instance());
        std::vector<std::string> texts;
        for (const UsedByEntry& entry : usedBy.Find(s_copy->At(path))) {
            texts.push_back(usedBy.EntryText(entry));
        }
        return texts;
    }

    static FactoryCopy* s_copy;
    static TreeKeys* s_keys;
};

FactoryCopy* UsedByFactory::s_copy = nullptr;
TreeKeys* UsedByFactory::s_keys = nullptr;

TEST_F(UsedByFactory, WeaponIsUsedByPrimaryAndSecondaryOfUnitsAndBuildings) {
    EXPECT_EQ(Users("Weapon Types\\Colt 45 Pistol"),
              (std::vector<std::string>{"Tanya (Primary)", "Tanya (Secondary)"}));
    EXPECT_EQ(Users("Weapon Types\\Tesla Zap"),
              (std::vector<std::string>{"Rifle soldier (Primary)", "Tesla Coil (Primary)"}));
}

TEST_F(UsedByFactory, WarheadAndProjectileAreUsedByWeapons) {
    EXPECT_EQ(Users("Warheads Types\\HollowPoint"),
              (std::vector<std::string>{"Colt 45 Pistol (Warhead)", "Sniper Rifle (Warhead)"}));
    EXPECT_EQ(Users("Projectile Types\\LeapDog"),
              (std::vector<std::string>{"Dog Jaw Bite (Projectile)"}));
}

TEST_F(UsedByFactory, BuildingIsUsedByEveryPrerequisiteListNamingIt) {
    // The list is not alphabetical: units come before structures. Every prerequisite list naming
    // the building appears exactly once.
    EXPECT_EQ(Users("Structures\\Non-Weapons\\Radar Dome"),
              (std::vector<std::string>{
                  "Mobile radar jammer (Prerequisite)", "SCUD launcher (Prerequisite)",
                  "Spy (Prerequisite)", "Allies Tech Center (Prerequisite)",
                  "Anti-Aircraft Artillery (Prerequisite)", "Air Field (Prerequisite)",
                  "Helipad (Prerequisite)", "Soviet Tech Center (Prerequisite)",
                  "Surface to Air Missile Site (Prerequisite)"}));
}

// Each entry carries node ids for both the item and its key, so the caller can jump to either one.
TEST_F(UsedByFactory, EntryJumpsToTheItem) {
    const UsedBy usedBy(*s_keys, Catalogue::Instance());
    const auto entries = usedBy.Find(s_copy->At("Projectile Types\\LeapDog"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].item, s_copy->At("Weapon Types\\Dog Jaw Bite"));
    EXPECT_EQ(entries[0].key, s_copy->At("Weapon Types\\Dog Jaw Bite\\Projectile"));
}

// A unit is named by no key here, and a key node is never a target, so both lookups come back
// empty.
TEST_F(UsedByFactory, UnitsAndKeysHaveNoUsers) {
    EXPECT_TRUE(Users("Units\\Infantry\\Rifle soldier").empty());
    EXPECT_TRUE(Users("Units\\Infantry\\Rifle soldier\\Primary").empty());
}

} // namespace
