#include "core/insight/DamageMatrix.h"
#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tacticon {
namespace {

using test::FactoryRulesPath;
using test::TempFolder;
using test::WriteBytes;

const SectionKinds& Kinds() {
    static const SectionKinds kinds(Catalogue::Instance());
    return kinds;
}

LayerStack OpenText(const TempFolder& dir, const std::string& text) {
    const std::string path = dir.File("RULES.INI");
    WriteBytes(path, text);
    LayerStack stack;
    EXPECT_EQ(stack.Open({path}), 0);
    return stack;
}

LayerStack OpenFactory() {
    LayerStack stack;
    EXPECT_EQ(stack.Open({FactoryRulesPath()}), 0);
    return stack;
}

struct ShotCase {
    std::string name;
    int damage;
    std::uint16_t verses; // 8.8 fixed point: 256 is 100%
    bool armourNone;
    int minDamage;
    int maxDamage;
    int expected;
};

class ShotDamageCases : public testing::TestWithParam<ShotCase> {};

TEST_P(ShotDamageCases, AreTheGamesDirectHit) {
    const ShotCase& c = GetParam();
    EXPECT_EQ(ShotDamage(c.damage, c.verses, c.armourNone, {c.minDamage, c.maxDamage}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShotDamageCases,
    testing::Values(
        // 30 x 256 / 256 = 30.
        ShotCase{"FullVersesKeepsTheDamage", 30, 256, false, 1, 1000, 30},
        // 30 x 76 = 2280; (2280 + 128) / 256 = 9.4: 9.
        ShotCase{"RoundsDownBelowAHalf", 30, 76, true, 1, 1000, 9},
        // 15 x 64 = 960; (960 + 128) / 256 = 4.25: 4 (3.75 rounded to the nearest).
        ShotCase{"RoundsUpFromAHalf", 15, 64, false, 1, 1000, 4},
        // 2 x 102 = 204; (204 + 128) / 256 = 1.3: 1, raised to MinDamage 5.
        ShotCase{"RaisedToMinDamage", 2, 102, false, 5, 1000, 5},
        // 1 x 25 = 25; (25 + 128) / 256 = 0.6: 0, and nothing stays nothing.
        ShotCase{"ZeroStaysZero", 1, 25, false, 5, 1000, 0},
        ShotCase{"HeldAtMaxDamage", 2000, 256, false, 1, 1000, 1000},
        ShotCase{"HealsArmourNone", -50, 256, true, 1, 1000, -50},
        ShotCase{"HealsNoOtherArmour", -50, 256, false, 1, 1000, 0},
        ShotCase{"NoDamageNoHarm", 0, 256, false, 1, 1000, 0}),
    [](const testing::TestParamInfo<ShotCase>& row) { return row.param.name; });

TEST(DamageTiming, ShotsAreRofTicksApartOrPairedForATwoShooter) {
    EXPECT_EQ(TicksForShots(1, 50, false), 0);
    EXPECT_EQ(TicksForShots(14, 50, false), 650);
    // The waits of a two-shooter: 80, 3, 80.
    EXPECT_EQ(TicksForShots(4, 80, true), 163);
    EXPECT_DOUBLE_EQ(ShotsPerMinute(50, false), 18.0);
    EXPECT_DOUBLE_EQ(ShotsPerMinute(87, true), 20.0); // 2 x 900 / 90
    EXPECT_DOUBLE_EQ(ShotsPerMinute(0, false), 900.0);
}

TEST(DamageMatrixFactory, WorksOutThreeCellsAsWorkedByHand) {
    const LayerStack stack = OpenFactory();
    const std::vector<WeaponDamage> matrix =
        BuildDamageMatrix(stack, Catalogue::Instance(), Kinds());
    auto find = [&](std::string_view name) -> const WeaponDamage& {
        for (const WeaponDamage& weapon : matrix) {
            if (weapon.weapon == name) {
                return weapon;
            }
        }
        ADD_FAILURE() << name;
        return matrix.front();
    };
    // [90mm] Damage=30 ROF=50 Warhead=AP; [AP] Verses=30%,75%,75%,100%,50%.
    // Against heavy: 30 x 100% = 30 a shot; 900 / 50 = 18 shots a minute: 540.
    const WeaponDamage& cannon = find("90mm");
    EXPECT_EQ(cannon.warhead, "AP");
    EXPECT_EQ(cannon.perShot[3], 30);
    EXPECT_DOUBLE_EQ(cannon.perMinute[3], 540.0);
    // Against none: 30% reads as 76/256; 30 x 76 / 256 = 8.9, rounded 9; 18 x 9 = 162.
    EXPECT_EQ(cannon.perShot[0], 9);
    EXPECT_DOUBLE_EQ(cannon.perMinute[0], 162.0);
    // [M1Carbine] Damage=15 ROF=20 Warhead=SA; [SA] heavy 25% (64/256): 15 x 64 / 256 = 3.75,
    // rounded 4; 900 / 20 = 45 shots: 180.
    const WeaponDamage& carbine = find("M1Carbine");
    EXPECT_EQ(carbine.perShot[3], 4);
    EXPECT_DOUBLE_EQ(carbine.perMinute[3], 180.0);
    // [120mm] Damage=40 ROF=80 Burst=2: two shots per 83 ticks, 2 x 900 / 83 x 40 = 867.47.
    const WeaponDamage& mammoth = find("120mm");
    EXPECT_TRUE(mammoth.twoShooter);
    EXPECT_NEAR(mammoth.perMinute[3], 867.47, 0.01);
}

TEST(DamageMatrixFactory, TimeToKillUsesTheBetterWeaponAndTheTwoShooterCadence) {
    const LayerStack stack = OpenFactory();
    const DamageLimits limits = ReadDamageLimits(stack, Kinds());
    EXPECT_EQ(limits.minDamage, 1);
    EXPECT_EQ(limits.maxDamage, 1000);
    // Medium tank on heavy tank: 90mm does 30 to heavy armour, Strength 400 takes 14 shots,
    // 13 waits of 50 ticks: 650 ticks, 43.3 seconds.
    const auto medium = TimeToKill(stack, Kinds(), limits, "2TNK", "3TNK");
    ASSERT_TRUE(medium.has_value());
    EXPECT_EQ(medium->weapon, "90mm");
    EXPECT_EQ(medium->shots, 14);
    EXPECT_EQ(medium->ticks, 650);
    // Heavy tank on medium tank: 105mm twice (a two-shooter), 30 a shot, 14 shots, waits
    // 70, 3, 70, ... : 7 x 70 + 6 x 3 = 508 ticks.
    const auto heavy = TimeToKill(stack, Kinds(), limits, "3TNK", "2TNK");
    ASSERT_TRUE(heavy.has_value());
    EXPECT_EQ(heavy->shots, 14);
    EXPECT_EQ(heavy->ticks, 508);
    // The harvester has no weapon.
    EXPECT_FALSE(TimeToKill(stack, Kinds(), limits, "HARV", "2TNK").has_value());
}

TEST(DamageMatrixLimits, ComeFromTheGeneralSection) {
    TempFolder dir;
    const LayerStack stack = OpenText(dir, "[General]\nMinDamage=5\nMaxDamage=$20\n"
                                           "[Gun]\nDamage=100\nROF=10\nWarhead=HE\n"
                                           "[HE]\nVerses=1%,100%,100%,100%,100%\n");
    const DamageLimits limits = ReadDamageLimits(stack, Kinds());
    EXPECT_EQ(limits.minDamage, 5);
    EXPECT_EQ(limits.maxDamage, 32);
    const WeaponDamage gun = ReadWeaponDamage(stack, Kinds(), limits, "Gun");
    // 100 x 1% (2/256) = 0.78, rounded 1, raised to 5; against wood 100 held at 32.
    EXPECT_EQ(gun.perShot[0], 5);
    EXPECT_EQ(gun.perShot[1], 32);
}

} // namespace
} // namespace tacticon
