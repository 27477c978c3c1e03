#pragma once

#include "core/game/GameReads.h"
#include "core/stack/LayerStack.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

class Catalogue;

// What a weapon does to each kind of armour, as the game works it out for a direct hit, over the
// values in effect of a stack of rules files. Facts of the engine's released source:
//  - the game logic runs 15 ticks a second at normal speed, 900 a minute (DEFINES.H,
//    TICKS_PER_SECOND and TICKS_PER_MINUTE);
//  - one shot's damage against an armour is the weapon's Damage times the warhead's Verses value
//    for that armour, an 8.8 fixed-point product rounded to the nearest whole number (FIXED.H,
//    fixed::operator* with an int); a direct hit that does any damage does at least
//    [General] MinDamage, and no shot does more than [General] MaxDamage (COMBAT.CPP,
//    Modify_Damage, at distance 0). A negative Damage heals, and only targets without armour;
//  - ROF is the number of ticks a unit waits after a shot before the next one (TECHNO.CPP,
//    TechnoClass::Rearm_Delay). A "two-shooter" - a unit whose Primary and Secondary are the same
//    weapon, or one of whose weapons has a Burst above 1 - waits only 3 ticks after every other
//    shot, so fires two shots per ROF + 3 ticks (TechnoTypeClass::Is_Two_Shooter; IsSecondShot
//    starts true, so the first wait is the full ROF).
// Left out: range, accuracy, splash (damage falls off with the distance from the impact), the
// speed of projectiles, the time to turn and aim, ammunition and reloading, and the countries'
// and difficulty levels' Firepower, Armor and ROF biases.

inline constexpr int kTicksPerSecond = 15;
inline constexpr int kTicksPerMinute = kTicksPerSecond * 60;
inline constexpr int kTwoShooterQuickRearm = 3; // ticks after every other shot of a two-shooter

// The armour kinds in the order of a warhead's Verses, as the game names them.
inline constexpr std::array<std::string_view, 5> kArmourNames{"none", "wood", "light", "heavy",
                                                              "concrete"};

// The position of an armour name in kArmourNames, letter case ignored; nullopt for another text.
std::optional<std::size_t> ArmourIndex(std::string_view armour);

// How the game reads a whole-number or fixed-point key over the stack: the value in effect.
std::string EffectiveValue(const LayerStack& stack, const SectionKinds& kinds,
                           std::string_view section, std::string_view key);

// [General] MinDamage and MaxDamage in effect (the game's built-in 1 and 1000 when unset).
struct DamageLimits {
    int minDamage = 1;
    int maxDamage = 1000;
};
DamageLimits ReadDamageLimits(const LayerStack& stack, const SectionKinds& kinds);

// One direct hit's damage: `damage` times `verses` (8.8 fixed point, 256 is 100%), rounded, then
// held between the limits; a product of 0 stays 0. A negative damage heals armour `none` only
// (`armourNone`), and is given as it is.
int ShotDamage(int damage, std::uint16_t verses, bool armourNone, const DamageLimits& limits);

// Ticks from the first of `shots` shots to the last, for a weapon of `rof` ticks (at least 1),
// fired by a two-shooter or not.
int TicksForShots(int shots, int rof, bool twoShooter);

// Shots a minute of game time at normal speed.
double ShotsPerMinute(int rof, bool twoShooter);

// A weapon against the five armours.
struct WeaponDamage {
    std::string weapon;  // the section, as the caller named it
    std::string warhead; // the warhead in effect
    int damage = 0;
    int rof = 0;
    int burst = 1;
    bool twoShooter = false; // fired two shots per ROF + 3 ticks
    std::array<int, 5> perShot{};
    std::array<double, 5> perMinute{};
};

// The weapon `weapon` over the stack. `twoShooter` (a unit's) is or-ed with the weapon's Burst.
WeaponDamage ReadWeaponDamage(const LayerStack& stack, const SectionKinds& kinds,
                              const DamageLimits& limits, std::string_view weapon,
                              bool twoShooter = false);

// Every weapon of the catalogue (the expansion's where a layer has its section), in catalogue
// order.
std::vector<WeaponDamage> BuildDamageMatrix(const LayerStack& stack, const Catalogue& catalogue,
                                            const SectionKinds& kinds);

// Whether a unit or building is a two-shooter (see above).
bool IsTwoShooter(const LayerStack& stack, const SectionKinds& kinds, std::string_view unit);

// How long one `attacker` takes to destroy one `target` with its better weapon, standing still in
// range from the first shot.
struct KillTime {
    std::string weapon;
    int shotDamage = 0;
    int shots = 0;
    int ticks = 0;
    double Seconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
};
// nullopt when neither weapon harms the target's armour, or the target has no strength.
std::optional<KillTime> TimeToKill(const LayerStack& stack, const SectionKinds& kinds,
                                   const DamageLimits& limits, std::string_view attacker,
                                   std::string_view target);

// How the matrix is worked out and what it leaves out, in a modder's words.
extern const char* const kDamageMatrixNote;

} // namespace tacticon
