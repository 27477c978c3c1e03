/*
 * Models direct-hit damage from rules values: damage per shot against each armour, shots per
 * minute, and time to kill. Every read goes through EffectiveValue, which falls back to a key's
 * built-in value when no layer sets it. ReadDamageLimits reads the [General] limits once, and
 * callers pass them into ReadWeaponDamage and TimeToKill. IsTwoShooter chooses the two-shot firing
 * pattern, which ShotsPerMinute and TicksForShots both model, so rates and kill times agree.
 */
#include "core/insight/DamageMatrix.h"

#include "core/catalogue/Catalogue.h"
#include "core/editor/EditorText.h"
#include "core/game/GameValue.h"
#include "core/insight/BalanceTable.h"

#include <algorithm>
#include <cstdint>

namespace tacticon {

// Text for display; it should stay in step with the rules coded below.
const char* const kDamageMatrixNote =
    "Damage per shot is the weapon's Damage times its warhead's Verses for the armour, rounded, "
    "at least [General] MinDamage and at most MaxDamage, as for a direct hit. Per minute counts "
    "the shots of a minute of game time at normal speed (15 ticks a second, ROF ticks between "
    "shots; a weapon with Burst above 1, or a unit whose Primary and Secondary are the same "
    "weapon, fires two shots per ROF + 3 ticks). Time to kill is the attacker's better weapon "
    "against the target's Armor and Strength, from the first shot. Left out: range, accuracy, "
    "splash, the speed of projectiles, turning and aiming, ammunition, and the countries' and "
    "difficulty levels' Firepower, Armor and ROF.";

namespace {

// Empty text and a hexadecimal form without a digit give the fallback, but "abc" reads as 0, as
// atoi would.
int WholeNumberOf(const std::string& text, int fallback) {
    if (text.empty()) {
        return fallback;
    }
    return ReadWholeNumber(text).value_or(fallback);
}

bool SameName(std::string_view a, std::string_view b) {
    return ToLowerAscii(a) == ToLowerAscii(b);
}

} // namespace

// Returns the position in kArmourNames, which ReadWeaponDamage also uses as the Verses piece
// index.
std::optional<std::size_t> ArmourIndex(std::string_view armour) {
    const std::string lower = ToLowerAscii(armour);
    for (std::size_t i = 0; i < kArmourNames.size(); ++i) {
        if (lower == kArmourNames[i]) {
            return i;
        }
    }
    return std::nullopt;
}

// The built-in value applies only when the effective value is empty and no layer set it, so a
// layer that sets the key to empty text yields empty text. An unknown section kind or key yields
// empty text.
std::string EffectiveValue(const LayerStack& stack, const SectionKinds& kinds,
                           std::string_view section, std::string_view key) {
    GameEffective effective = stack.EffectiveInGame(section, key, kinds);
    if (effective.value.empty() && !effective.setter) {
        // No layer sets it: the game keeps the value it holds before any file, where one is known.
        if (const auto kind = kinds.Of(section)) {
            if (const GameKey* gameKey = FindGameKey(*kind, key)) {
                return std::string(gameKey->builtIn);
            }
        }
    }
    return std::move(effective.value);
}

// A limit that is unset or unreadable keeps DamageLimits' default.
DamageLimits ReadDamageLimits(const LayerStack& stack, const SectionKinds& kinds) {
    DamageLimits limits;
    limits.minDamage =
        WholeNumberOf(EffectiveValue(stack, kinds, "General", "MinDamage"), limits.minDamage);
    limits.maxDamage =
        WholeNumberOf(EffectiveValue(stack, kinds, "General", "MaxDamage"), limits.maxDamage);
    return limits;
}

// Zero damage gives 0. Negative damage passes through unchanged against armour 0 and gives 0
// otherwise, skipping the limits. Positive damage rounds to nearest: 100 at raw 192 gives
// (19200+128)/256 = 75, while 3 at raw 12 gives 0, which MinDamage does not raise. The cap is
// applied last, so MaxDamage wins over MinDamage.
int ShotDamage(int damage, std::uint16_t verses, bool armourNone, const DamageLimits& limits) {
    if (damage == 0) {
        return 0;
    }
    if (damage < 0) {
        return armourNone ? damage : 0;
    }
    // An int times an 8.8 fixed-point number, rounded to the nearest whole number.
    const long long product = (static_cast<long long>(damage) * verses + 128) / 256;
    int result = static_cast<int>(std::min<long long>(product, 0x7FFFFFFF));
    if (result != 0) {
        result = std::max(result, limits.minDamage);
    }
    return std::min(result, limits.maxDamage);
}

// The first shot lands at tick 0. Four single shots at ROF 20 take 60 ticks. With two shots per
// volley, the gaps alternate ROF and the quick rearm, so four shots take ROF +
// kTwoShooterQuickRearm + ROF.
int TicksForShots(int shots, int rof, bool twoShooter) {
    rof = std::max(rof, 1);
    if (shots <= 1) {
        return 0;
    }
    if (!twoShooter) {
        return (shots - 1) * rof;
    }
    // The waits run ROF, 3, ROF, 3, ...: the first shot is a "second" one.
    int ticks = 0;
    for (int gap = 0; gap < shots - 1; ++gap) {
        ticks += gap % 2 == 0 ? rof : kTwoShooterQuickRearm;
    }
    return ticks;
}

// ROF is raised to at least 1 to avoid dividing by zero. A two-shooter fires two shots per ROF +
// kTwoShooterQuickRearm ticks, the same average as TicksForShots.
double ShotsPerMinute(int rof, bool twoShooter) {
    rof = std::max(rof, 1);
    if (twoShooter) {
        return 2.0 * kTicksPerMinute / (rof + kTwoShooterQuickRearm);
    }
    return static_cast<double>(kTicksPerMinute) / rof;
}

// Missing Damage and ROF read as 0, and missing Burst as 1. Without a warhead, every per-shot
// value is 0. A warhead without Verses counts as 100% against each armour. Per-minute values
// multiply each per-shot value by one shared shot rate.
WeaponDamage ReadWeaponDamage(const LayerStack& stack, const SectionKinds& kinds,
                              const DamageLimits& limits, std::string_view weapon,
                              bool twoShooter) {
    WeaponDamage result;
    result.weapon = std::string(weapon);
    result.damage = WholeNumberOf(EffectiveValue(stack, kinds, weapon, "Damage"), 0);
    result.rof = WholeNumberOf(EffectiveValue(stack, kinds, weapon, "ROF"), 0);
    result.burst = WholeNumberOf(EffectiveValue(stack, kinds, weapon, "Burst"), 1);
    result.warhead = EffectiveValue(stack, kinds, weapon, "Warhead");
    result.twoShooter = twoShooter || result.burst > 1;
    std::vector<std::uint16_t> verses(5, 0);
    if (!result.warhead.empty()) {
        std::string versesText = EffectiveValue(stack, kinds, result.warhead, "Verses");
        if (versesText.empty()) {
            versesText = "100%,100%,100%,100%,100%";
        }
        verses = ReadVerses(versesText);
    }
    const double shots = ShotsPerMinute(result.rof, result.twoShooter);
    for (std::size_t armour = 0; armour < kArmourNames.size(); ++armour) {
        result.perShot[armour] =
            result.warhead.empty() ? 0
                                   : ShotDamage(result.damage, verses[armour], armour == 0, limits);
        result.perMinute[armour] = result.perShot[armour] * shots;
    }
    return result;
}

// One entry per weapon, in BalanceItems' order, with the limits read once.
std::vector<WeaponDamage> BuildDamageMatrix(const LayerStack& stack, const Catalogue& catalogue,
                                            const SectionKinds& kinds) {
    const DamageLimits limits = ReadDamageLimits(stack, kinds);
    std::vector<WeaponDamage> matrix;
    for (const auto& [section, name] : BalanceItems(stack, BalanceKind::Weapons, catalogue)) {
        matrix.push_back(ReadWeaponDamage(stack, kinds, limits, section));
    }
    return matrix;
}

// An empty or "none" Primary gives false even when the Secondary bursts. Otherwise a shared
// weapon, compared with letter case ignored, or a Burst above 1 in either slot gives true.
bool IsTwoShooter(const LayerStack& stack, const SectionKinds& kinds, std::string_view unit) {
    const std::string primary = EffectiveValue(stack, kinds, unit, "Primary");
    if (primary.empty() || SameName(primary, "none")) {
        return false;
    }
    const std::string secondary = EffectiveValue(stack, kinds, unit, "Secondary");
    if (SameName(primary, secondary)) {
        return true;
    }
    if (WholeNumberOf(EffectiveValue(stack, kinds, primary, "Burst"), 1) > 1) {
        return true;
    }
    return !secondary.empty() && !SameName(secondary, "none") &&
           WholeNumberOf(EffectiveValue(stack, kinds, secondary, "Burst"), 1) > 1;
}

// A target with Strength of 0 or less gives nullopt, and an unknown Armor reads as armour 0. The
// shot count rounds up: Strength 300 at 75 per shot needs 4 shots, and 301 needs 5. Weapons
// dealing 0 or less are skipped. The strict comparison keeps the Primary on a tie. The unit's shot
// pattern applies to both slots.
std::optional<KillTime> TimeToKill(const LayerStack& stack, const SectionKinds& kinds,
                                   const DamageLimits& limits, std::string_view attacker,
                                   std::string_view target) {
    const int strength = WholeNumberOf(EffectiveValue(stack, kinds, target, "Strength"), 0);
    if (strength <= 0) {
        return std::nullopt;
    }
    // An armour the game does not know reads as none.
    const std::size_t armour =
        ArmourIndex(EffectiveValue(stack, kinds, target, "Armor")).value_or(0);
    const bool twoShooter = IsTwoShooter(stack, kinds, attacker);
    std::optional<KillTime> best;
    for (const char* slot : {"Primary", "Secondary"}) {
        const std::string weapon = EffectiveValue(stack, kinds, attacker, slot);
        if (weapon.empty() || SameName(weapon, "none")) {
            continue;
        }
        const WeaponDamage damage = ReadWeaponDamage(stack, kinds, limits, weapon, twoShooter);
        const int perShot = damage.perShot[armour];
        if (perShot <= 0) {
            continue;
        }
        KillTime time;
        time.weapon = weapon;
        time.shotDamage = perShot;
        time.shots = (strength + perShot - 1) / perShot;
        time.ticks = TicksForShots(time.shots, damage.rof, twoShooter);
        if (!best || time.ticks < best->ticks) {
            best = time;
        }
    }
    return best;
}

} // namespace tacticon
