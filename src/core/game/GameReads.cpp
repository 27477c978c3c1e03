/*
 * Records, for each kind of rules-file section, the keys the game reads, the reader each key goes
 * through and the value it lists, and uses this to judge the keys found in a file. The GameKey
 * tables are gathered per kind in kSections, and FindGameKey and JudgeKey search them. JudgeKey
 * tries an exact match, then a respelling or a difference of letter case, and otherwise gives a
 * reason naming the kinds that read the key. SectionKinds maps a section name to its kind, trying
 * fixed names before the Catalogue's item sections. AboutGameKey joins the two into the mark and
 * unset text shown for a key.
 */
#include "core/game/GameReads.h"

#include "core/Text.h"
#include "core/catalogue/Catalogue.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/game/GameValue.h"

#include <algorithm>

namespace tacticon {

namespace {

using R = GameReader;
// Given as a GameKey's fourth initializer to keys whose listed value the game applies each time
// their section is present, as the table comments say, so an unset key in such a section takes
// that value again. Keys without it list the value the game starts from.
constexpr bool kResets = true;

// rules.cpp, RulesClass::General: [General], each key read with the value the game had as its
// default (the RulesClass constructor gives the first ones). Values read as leptons (cells) and as
// speeds are fixed-point and whole numbers of the file.
constexpr GameKey kGeneral[] = {
    {"TurboBoost", R::Fixed, "1.5"},
    {"BadgerBombCount", R::WholeNumber, "1"},
    {"CurleyShuffle", R::YesNo, "no"},
    {"FlashLowPower", R::YesNo, "yes"},
    {"ChronoKillCargo", R::YesNo, "yes"},
    {"ChronoDuration", R::Fixed, "3"},
    {"FineDiffControl", R::YesNo, "no"},
    {"WaterCrateChance", R::Fixed, ".2"},
    {"SoloCrateMoney", R::WholeNumber, "2000"},
    {"ParabombTech", R::WholeNumber, "10"},
    {"GPSTechLevel", R::WholeNumber, "0"},
    {"UnitCrateType", R::Name, "none"},
    // Read as a fixed-point number into a one-bit flag: "yes" reads 0.
    {"OreExplosive", R::Fixed, "0"},
    {"GapRegenInterval", R::Fixed, ".1"},
    {"TeamDelay", R::Fixed, ".6"},
    {"SubmergeDelay", R::Fixed, "0"},
    {"GameSpeedBias", R::Fixed, "1"},
    {"BaseBias", R::Fixed, "1"},
    {"ExpSpread", R::Fixed, ".5"},
    {"FireSupress", R::Fixed, "1"},
    {"ParaTech", R::WholeNumber, "10"},
    {"SpyPlaneTech", R::WholeNumber, "10"},
    {"SilverCrate", R::Name, "HealBase"},
    {"WoodCrate", R::Name, "Money"},
    {"WaterCrate", R::Name, "Money"},
    {"CrateMinimum", R::WholeNumber, "1"},
    {"CrateMaximum", R::WholeNumber, "255"},
    {"PlayerScatter", R::YesNo, "no"},
    {"PlayerReturnFire", R::YesNo, "no"},
    {"PlayerAutoCrush", R::YesNo, "no"},
    {"NamedCivilians", R::YesNo, "no"},
    {"OreGrows", R::YesNo, "yes"},
    {"OreSpreads", R::YesNo, "yes"},
    {"MineAware", R::YesNo, "yes"},
    {"TreeTargeting", R::YesNo, "no"},
    {"SeparateAircraft", R::YesNo, "no"},
    {"DropZoneRadius", R::Fixed, "4"},
    {"MessageDelay", R::Fixed, ".6"},
    {"SavourDelay", R::Fixed, ".03"},
    {"AVMineDamage", R::WholeNumber, "1200"},
    {"APMineDamage", R::WholeNumber, "1000"},
    {"BaseDefenseDelay", R::Fixed, ".25"},
    {"SuspendPriority", R::WholeNumber, "20"},
    {"SuspendDelay", R::Fixed, "2"},
    {"SurvivorRate", R::Fixed, ".5"},
    {"RadarJamRadius", R::Fixed, "10"},
    {"ReloadRate", R::Fixed, ".05"},
    {"IdleActionFrequency", R::Fixed, ".083"},
    {"BuildupTime", R::Fixed, ".05"},
    {"OreTruckRate", R::WholeNumber, "2"},
    {"AtomDamage", R::WholeNumber, "1000"},
    {"BailCount", R::WholeNumber, "28"},
    {"BallisticScatter", R::Fixed, "1"},
    {"BridgeStrength", R::WholeNumber, "1000"},
    {"BuildSpeed", R::Fixed, "1"},
    {"ConditionRed", R::Fixed, "25%"},
    {"ConditionYellow", R::Fixed, "50%"},
    {"CrateRadius", R::Fixed, "2.5"},
    {"Crush", R::Fixed, "1.5"},
    {"DamageDelay", R::Fixed, "1"},
    {"GapRadius", R::WholeNumber, "10"},
    {"GemValue", R::WholeNumber, "110"},
    {"GoldValue", R::WholeNumber, "35"},
    {"Gravity", R::WholeNumber, "3"},
    {"GrowthRate", R::Fixed, "2"},
    {"HomingScatter", R::Fixed, "2"},
    // Read with a fixed default of 0 (immobile) rather than the value the game had.
    {"Incoming", R::WholeNumber, "0", kResets},
    {"IronCurtain", R::Fixed, ".5"},
    {"AllyReveal", R::YesNo, "yes"},
    {"EnemyHealth", R::YesNo, "yes"},
    {"MCVUndeploy", R::YesNo, "no"},
    {"MaxDamage", R::WholeNumber, "1000"},
    {"MinDamage", R::WholeNumber, "1"},
    {"ProneDamage", R::Fixed, "50%"},
    {"QuakeDamage", R::Fixed, "33%"},
    {"QuakeChance", R::Fixed, "20%"},
    {"RefundPercent", R::Fixed, "50%"},
    {"RepairPercent", R::Fixed, "25%"},
    {"RepairStep", R::WholeNumber, "5"},
    {"URepairPercent", R::Fixed, "25%"},
    {"URepairStep", R::WholeNumber, "5"},
    {"RepairRate", R::Fixed, ".016"},
    {"ShroudRate", R::Fixed, "4"},
    {"SpeakDelay", R::Fixed, "2"},
    {"Stray", R::Fixed, "2"},
    {"CloseEnough", R::Fixed, "2.5"},
    {"TimerWarning", R::Fixed, "2"},
    {"MovieTime", R::Fixed, ".25"},
    {"C4Delay", R::Fixed, ".03"},
    {"ChronoTechLevel", R::WholeNumber, "1"},
    {"CrateRegen", R::Fixed, "10"},
    {"VortexRange", R::Fixed, "10"},
    {"VortexSpeed", R::WholeNumber, "10"},
    {"VortexDamage", R::WholeNumber, "200"},
    {"VortexChance", R::Fixed, "20%"},
};

// rules.cpp, RulesClass::Recharge: [Recharge], minutes.
constexpr GameKey kRecharge[] = {
    {"Sonar", R::Fixed, "14"},      {"Chrono", R::Fixed, "3"},   {"ParaBomb", R::Fixed, "14"},
    {"Paratrooper", R::Fixed, "2"}, {"SpyPlane", R::Fixed, "2"}, {"IronCurtain", R::Fixed, "14"},
    {"GPS", R::Fixed, "1"},         {"Nuke", R::Fixed, "14"},
};

// rules.cpp, RulesClass::AI: [AI].
constexpr GameKey kAI[] = {
    {"AttackInterval", R::Fixed, "3"},
    {"AttackDelay", R::Fixed, "5"},
    {"PatrolScan", R::Fixed, ".016"},
    {"CreditReserve", R::WholeNumber, "1000"},
    {"PathDelay", R::Fixed, ".016"},
    {"OreNearScan", R::Fixed, "6"},
    {"OreFarScan", R::Fixed, "32"},
    {"AutocreateTime", R::Fixed, "5"},
    {"InfantryReserve", R::WholeNumber, "2000"},
    {"InfantryBaseMult", R::WholeNumber, "2"},
    {"PowerSurplus", R::WholeNumber, "50"},
    {"BaseSizeAdd", R::WholeNumber, "3"},
    {"RefineryRatio", R::Fixed, ".16"},
    {"RefineryLimit", R::WholeNumber, "4"},
    {"BarracksRatio", R::Fixed, ".16"},
    {"BarracksLimit", R::WholeNumber, "2"},
    {"WarRatio", R::Fixed, ".1"},
    {"WarLimit", R::WholeNumber, "2"},
    {"DefenseRatio", R::Fixed, ".5"},
    {"DefenseLimit", R::WholeNumber, "40"},
    {"AARatio", R::Fixed, ".14"},
    {"AALimit", R::WholeNumber, "10"},
    {"TeslaRatio", R::Fixed, ".16"},
    {"TeslaLimit", R::WholeNumber, "10"},
    {"HelipadRatio", R::Fixed, ".12"},
    {"HelipadLimit", R::WholeNumber, "5"},
    {"AirstripRatio", R::Fixed, ".12"},
    {"AirstripLimit", R::WholeNumber, "5"},
    {"CompEasyBonus", R::YesNo, "yes"},
    {"Paranoid", R::YesNo, "yes"},
    {"PowerEmergency", R::Fixed, "75%"},
};

// rules.cpp, RulesClass::IQ: [IQ].
constexpr GameKey kIQ[] = {
    {"MaxIQLevels", R::WholeNumber, "5"}, {"SuperWeapons", R::WholeNumber, "4"},
    {"Production", R::WholeNumber, "5"},  {"GuardArea", R::WholeNumber, "4"},
    {"RepairSell", R::WholeNumber, "3"},  {"AutoCrush", R::WholeNumber, "2"},
    {"Scatter", R::WholeNumber, "3"},     {"ContentScan", R::WholeNumber, "4"},
    {"Aircraft", R::WholeNumber, "4"},    {"Harvester", R::WholeNumber, "3"},
    {"SellBack", R::WholeNumber, "2"},
};

// hdata.cpp, HouseTypeClass::Read_INI: a country's section, spelled "Firepower" here.
constexpr GameKey kCountry[] = {
    {"Firepower", R::Fixed, "1"}, {"Groundspeed", R::Fixed, "1"}, {"Airspeed", R::Fixed, "1"},
    {"Armor", R::Fixed, "1"},     {"ROF", R::Fixed, "1"},         {"Cost", R::Fixed, "1"},
    {"BuildTime", R::Fixed, "1"},
};

// rules.cpp, Difficulty_Get: [Easy], [Normal], [Difficult]. Every key is read with a fixed
// default whenever the section is present, and the firepower key is spelled "FirePower".
constexpr GameKey kDifficulty[] = {
    {"FirePower", R::Fixed, "1", kResets},
    {"Groundspeed", R::Fixed, "1", kResets},
    {"Airspeed", R::Fixed, "1", kResets},
    {"Armor", R::Fixed, "1", kResets},
    {"ROF", R::Fixed, "1", kResets},
    {"Cost", R::Fixed, "1", kResets},
    {"RepairDelay", R::Fixed, ".02", kResets},
    {"BuildDelay", R::Fixed, ".03", kResets},
    {"BuildSlowdown", R::YesNo, "no", kResets},
    {"BuildTime", R::Fixed, "1", kResets},
    {"DestroyWalls", R::YesNo, "yes", kResets},
    {"ContentScan", R::YesNo, "no", kResets},
};

// type.cpp, ObjectTypeClass::Read_INI: what every unit and building reads first. The picture's
// name is read with the item's own name as its default whenever the section is present.
constexpr GameKey kObject[] = {
    {"Name", R::Text, ""},
    {"Image", R::Text, "the item's own name", kResets},
    {"Strength", R::WholeNumber, ""},
    {"Armor", R::Name, ""},
    {"Crushable", R::YesNo, ""},
    {"Repairable", R::YesNo, ""},
};

// type.cpp, TechnoTypeClass::Read_INI: what every unit and building reads next.
constexpr GameKey kTechno[] = {
    {"Prerequisite", R::NameList, ""},  {"Primary", R::Name, ""},
    {"Secondary", R::Name, ""},         {"TechLevel", R::WholeNumber, ""},
    {"Sight", R::WholeNumber, ""},      {"Speed", R::WholeNumber, ""},
    {"Owner", R::NameList, ""},         {"Cost", R::WholeNumber, ""},
    {"Points", R::WholeNumber, ""},     {"ROT", R::WholeNumber, ""},
    {"Crewed", R::YesNo, ""},           {"SelfHealing", R::YesNo, ""},
    {"Invisible", R::YesNo, ""},        {"Ammo", R::WholeNumber, ""},
    {"Passengers", R::WholeNumber, ""}, {"Cloakable", R::YesNo, ""},
    {"Sensors", R::YesNo, ""},          {"GuardRange", R::Fixed, ""},
    {"Explodes", R::YesNo, ""},         {"DoubleOwned", R::YesNo, ""},
};

// idata.cpp, InfantryTypeClass::Read_INI.
constexpr GameKey kInfantry[] = {
    {"Fraidycat", R::YesNo, ""},
    {"C4", R::YesNo, ""},
    {"Infiltrate", R::YesNo, ""},
    {"IsCanine", R::YesNo, ""},
};

// udata.cpp, UnitTypeClass::Read_INI: land vehicles only.
constexpr GameKey kVehicle[] = {
    {"Tracked", R::YesNo, ""},
    {"NoMovingFire", R::YesNo, ""},
};

// bdata.cpp, BuildingTypeClass::Read_INI.
constexpr GameKey kBuilding[] = {
    {"BaseNormal", R::YesNo, ""},    {"Adjacent", R::WholeNumber, ""}, {"Bib", R::YesNo, ""},
    {"Capturable", R::YesNo, ""},    {"Power", R::WholeNumber, ""},    {"Powered", R::YesNo, ""},
    {"Storage", R::WholeNumber, ""}, {"Unsellable", R::YesNo, ""},     {"WaterBound", R::YesNo, ""},
};

// weapon.cpp, WeaponTypeClass::Read_INI.
constexpr GameKey kWeapon[] = {
    {"Anim", R::Name, ""},         {"Burst", R::WholeNumber, ""},  {"Camera", R::YesNo, ""},
    {"Charges", R::YesNo, ""},     {"Damage", R::WholeNumber, ""}, {"Projectile", R::Name, ""},
    {"ROF", R::WholeNumber, ""},   {"Range", R::Fixed, ""},        {"Report", R::Name, ""},
    {"Speed", R::WholeNumber, ""}, {"Warhead", R::Name, ""},       {"Supress", R::YesNo, ""},
    {"TurboBoost", R::YesNo, ""},
};

// bbdata.cpp, BulletTypeClass::Read_INI: the engine asks for "Inaccuate", and reads the picture
// with no picture as its default whenever the section is present.
constexpr GameKey kProjectile[] = {
    {"Arm", R::WholeNumber, ""},    {"ROT", R::WholeNumber, ""},
    {"Frames", R::WholeNumber, ""}, {"High", R::YesNo, ""},
    {"Shadow", R::YesNo, ""},       {"Arcing", R::YesNo, ""},
    {"Dropping", R::YesNo, ""},     {"Inviso", R::YesNo, ""},
    {"Proximity", R::YesNo, ""},    {"Animates", R::YesNo, ""},
    {"Ranged", R::YesNo, ""},       {"Inaccuate", R::YesNo, ""},
    {"AA", R::YesNo, ""},           {"AG", R::YesNo, ""},
    {"ASW", R::YesNo, ""},          {"Degenerates", R::YesNo, ""},
    {"UnderWater", R::YesNo, ""},   {"Parachuted", R::YesNo, ""},
    {"Rotates", R::YesNo, ""},      {"Translucent", R::YesNo, ""},
    {"Gigundo", R::YesNo, ""},      {"Image", R::Text, "none", kResets},
};

// warhead.cpp, WarheadTypeClass::Read_INI: the damage against the five armour types is read with
// 100% on each as its default whenever the section is present.
constexpr GameKey kWarhead[] = {
    {"Spread", R::WholeNumber, ""},
    {"Wall", R::YesNo, ""},
    {"Wood", R::YesNo, ""},
    {"Ore", R::YesNo, ""},
    {"Verses", R::Verses, "100%,100%,100%,100%,100%", kResets},
    {"Explosion", R::WholeNumber, ""},
    {"InfDeath", R::WholeNumber, ""},
};

// rules.cpp, RulesClass::Land_Types: every key has a fixed default.
constexpr GameKey kLand[] = {
    {"Foot", R::Fixed, "100%", kResets},    {"Track", R::Fixed, "100%", kResets},
    {"Wheel", R::Fixed, "100%", kResets},   {"Float", R::Fixed, "100%", kResets},
    {"Buildable", R::YesNo, "no", kResets},
};

// mission.cpp, MissionControlClass::Read_INI: AARate is read with 0 as its default whenever the
// section is present, and 0 means "the mission's Rate".
constexpr GameKey kMission[] = {
    {"NoThreat", R::YesNo, ""},  {"Zombie", R::YesNo, ""},           {"Recruitable", R::YesNo, ""},
    {"Paralyzed", R::YesNo, ""}, {"Retaliate", R::YesNo, ""},        {"Scatter", R::YesNo, ""},
    {"Rate", R::Fixed, ""},      {"AARate", R::Fixed, "0", kResets},
};

// rules.cpp, RulesClass::Powerups: one entry per crate bonus, read with "0,NONE" as its default
// whenever the section is present (a third field the entry lacks keeps its earlier value).
constexpr GameKey kPowerups[] = {
    {"Armor", R::Powerup, "0,NONE", kResets},
    {"Cloak", R::Powerup, "0,NONE", kResets},
    {"Darkness", R::Powerup, "0,NONE", kResets},
    {"Explosion", R::Powerup, "0,NONE", kResets},
    {"Firepower", R::Powerup, "0,NONE", kResets},
    {"HealBase", R::Powerup, "0,NONE", kResets},
    {"ICBM", R::Powerup, "0,NONE", kResets},
    {"Invulnerability", R::Powerup, "0,NONE", kResets},
    {"Money", R::Powerup, "0,NONE", kResets},
    {"Napalm", R::Powerup, "0,NONE", kResets},
    {"ParaBomb", R::Powerup, "0,NONE", kResets},
    {"Reveal", R::Powerup, "0,NONE", kResets},
    {"Sonar", R::Powerup, "0,NONE", kResets},
    {"Speed", R::Powerup, "0,NONE", kResets},
    {"Squad", R::Powerup, "0,NONE", kResets},
    {"TimeQuake", R::Powerup, "0,NONE", kResets},
    {"Unit", R::Powerup, "0,NONE", kResets},
};

// rules.cpp, RulesClass::General (its expansion part): [Aftermath]. NewUnitsEnabled and
// CarrierLaunchDelay are read with fixed defaults; the engineer's two keys are read although the
// expansion's own file leaves them out.
constexpr GameKey kAftermath[] = {
    {"NewUnitsEnabled", R::WholeNumber, "0", kResets},
    {"MTankDistance", R::WholeNumber, "30"},
    {"QuakeUnitDamage", R::Fixed, "50%"},
    {"QuakeBuildingDamage", R::Fixed, "25%"},
    {"QuakeInfantryDamage", R::WholeNumber, "0"},
    {"QuakeDelay", R::WholeNumber, "120"},
    {"ChronoTankDuration", R::Fixed, "3"},
    {"CarrierLaunchDelay", R::WholeNumber, "120", kResets},
    {"EngineerDamage", R::Fixed, ".33"},
    {"EngineerCaptureLevel", R::Fixed, "25%"},
};

// rules.cpp, RulesClass::Heap_Maximums: sizes of the game's tables, read once at start-up.
constexpr GameKey kMaximums[] = {
    {"Players", R::WholeNumber, "8"},     {"Aircraft", R::WholeNumber, "100"},
    {"Anim", R::WholeNumber, "100"},      {"Building", R::WholeNumber, "500"},
    {"Bullet", R::WholeNumber, "40"},     {"Factory", R::WholeNumber, "20"},
    {"Infantry", R::WholeNumber, "500"},  {"Overlay", R::WholeNumber, "1"},
    {"Smudge", R::WholeNumber, "1"},      {"Team", R::WholeNumber, "60"},
    {"TeamType", R::WholeNumber, "60"},   {"Template", R::WholeNumber, "1"},
    {"Terrain", R::WholeNumber, "500"},   {"Trigger", R::WholeNumber, "60"},
    {"Unit", R::WholeNumber, "500"},      {"Vessel", R::WholeNumber, "100"},
    {"Projectile", R::WholeNumber, "20"}, {"Weapon", R::WholeNumber, "20"},
    {"Warhead", R::WholeNumber, "20"},    {"TrigType", R::WholeNumber, "80"},
};

// rules.cpp, RulesClass::MPlayer: [MultiplayerDefaults], read once at start-up.
constexpr GameKey kMultiplayer[] = {
    {"Money", R::WholeNumber, "3000"},  {"MaxMoney", R::WholeNumber, "10000"},
    {"ShadowGrow", R::YesNo, "yes"},    {"Bases", R::YesNo, "yes"},
    {"OreGrows", R::YesNo, "yes"},      {"Crates", R::YesNo, "yes"},
    {"CaptureTheFlag", R::YesNo, "no"},
};

// rules.cpp, RulesClass::Themes: one entry per piece of music, "first scenario,owner" (theme.cpp
// names the pieces).
constexpr GameKey kThemes[] = {
    {"BIGF226M", R::Text, "1"}, {"CRUS226M", R::Text, "1"}, {"FAC1226M", R::Text, "1"},
    {"FAC2226M", R::Text, "1"}, {"HELL226M", R::Text, "1"}, {"RUN1226M", R::Text, "1"},
    {"SMSH226M", R::Text, "1"}, {"TREN226M", R::Text, "1"}, {"WORK226M", R::Text, "1"},
    {"AWAIT", R::Text, "1"},    {"DENSE_R", R::Text, "1"},  {"FOGGER1A", R::Text, "1"},
    {"MUD1A", R::Text, "1"},    {"RADIO2", R::Text, "1"},   {"ROLLOUT", R::Text, "1"},
    {"SNAKE", R::Text, "1"},    {"TERMINAT", R::Text, "1"}, {"TWIN", R::Text, "1"},
    {"VECTOR1A", R::Text, "1"},
};

using K = SectionKind;
// Given as the third initializer of a GameSectionReads for sections the game reads once at
// start-up. LayerReadsSection checks that flag and then accepts such a section only from layer 0
// or from a file named RULES.INI or AFTRMATH.INI.
constexpr bool kStartUp = true;

// GameSectionOf indexes this array by the numeric value of a SectionKind, so the entries must stay
// in the enum's order, one per kind, with no gaps. Each entry's parts are searched in the order
// listed: a unit or building kind reads kObject, then kTechno, then its own table, while ships and
// aircraft have no table of their own. [General] and [Aftermath] name the same game function but
// keep separate key tables.
const GameSectionReads kSections[] = {
    {K::General, "rules.cpp RulesClass::General", false, {kGeneral}},
    {K::Recharge, "rules.cpp RulesClass::Recharge", false, {kRecharge}},
    {K::AI, "rules.cpp RulesClass::AI", false, {kAI}},
    {K::IQ, "rules.cpp RulesClass::IQ", false, {kIQ}},
    {K::Country, "hdata.cpp HouseTypeClass::Read_INI", false, {kCountry}},
    {K::Difficulty, "rules.cpp Difficulty_Get", false, {kDifficulty}},
    {K::Infantry, "idata.cpp InfantryTypeClass::Read_INI", false, {kObject, kTechno, kInfantry}},
    {K::Vehicle, "udata.cpp UnitTypeClass::Read_INI", false, {kObject, kTechno, kVehicle}},
    {K::Ship, "vdata.cpp VesselTypeClass::Read_INI", false, {kObject, kTechno}},
    {K::Aircraft, "adata.cpp AircraftTypeClass::Read_INI", false, {kObject, kTechno}},
    {K::Building, "bdata.cpp BuildingTypeClass::Read_INI", false, {kObject, kTechno, kBuilding}},
    {K::Weapon, "weapon.cpp WeaponTypeClass::Read_INI", false, {kWeapon}},
    {K::Projectile, "bbdata.cpp BulletTypeClass::Read_INI", false, {kProjectile}},
    {K::Warhead, "warhead.cpp WarheadTypeClass::Read_INI", false, {kWarhead}},
    {K::Land, "rules.cpp RulesClass::Land_Types", false, {kLand}},
    {K::Mission, "mission.cpp MissionControlClass::Read_INI", false, {kMission}},
    {K::Powerups, "rules.cpp RulesClass::Powerups", false, {kPowerups}},
    {K::Aftermath, "rules.cpp RulesClass::General", false, {kAftermath}},
    {K::Maximums, "rules.cpp RulesClass::Heap_Maximums", kStartUp, {kMaximums}},
    {K::MultiplayerDefaults, "rules.cpp RulesClass::MPlayer", kStartUp, {kMultiplayer}},
    {K::ThemeControl, "rules.cpp RulesClass::Themes", false, {kThemes}},
};

// Pairs a section name the game asks for by name with the kind of keys it reads. FixedSectionKind
// compares the name without regard to case.
struct FixedName {
    std::string_view name;
    SectionKind kind;
};

// The sections the engine reads by a fixed name. The countries are those of hdata.cpp the rules
// file adjusts; the land types are rules.cpp's list in RulesClass::Land_Types.
constexpr FixedName kFixedNames[] = {
    {"General", K::General},
    {"Recharge", K::Recharge},
    {"AI", K::AI},
    {"IQ", K::IQ},
    {"England", K::Country},
    {"Germany", K::Country},
    {"France", K::Country},
    {"Ukraine", K::Country},
    {"USSR", K::Country},
    {"Greece", K::Country},
    {"Turkey", K::Country},
    {"Spain", K::Country},
    {"Easy", K::Difficulty},
    {"Normal", K::Difficulty},
    {"Difficult", K::Difficulty},
    {"Powerups", K::Powerups},
    {"Aftermath", K::Aftermath},
    {"Maximums", K::Maximums},
    {"MultiplayerDefaults", K::MultiplayerDefaults},
    {"ThemeControl", K::ThemeControl},
    {"Clear", K::Land},
    {"Road", K::Land},
    {"Water", K::Land},
    {"Rock", K::Land},
    {"Wall", K::Land},
    {"Ore", K::Land},
    {"Beach", K::Land},
    {"Rough", K::Land},
    {"River", K::Land},
};

// Keys written in a spelling the engine never asks for, whose meaning is plain: the engine's own
// slip ("Inaccuate") or the factory file's ("Repariable", "GameSpeeBias"), and the difficulty
// sections' "FirePower".
struct Respelling {
    std::string_view written;
    std::string_view wanted;
};
// Each written spelling is matched without regard to case, and it stands for the wanted spelling
// only where the section's kind reads that spelling. Country sections read "Firepower" directly,
// so those keys never get here. In [Easy], [Normal] and [Difficult], "Firepower" gives
// OtherSpelling with "FirePower".
constexpr Respelling kRespellings[] = {
    {"Repariable", "Repairable"},
    {"GameSpeeBias", "GameSpeedBias"},
    {"Inaccurate", "Inaccuate"},
    {"Firepower", "FirePower"},
};

// The plural used in JudgeKey's "only for ..." reason. Kinds with no case here, such as General,
// Powerups or Maximums, fall back to SectionKindName, so a key read in [Powerups] is reported as
// read "only for power-ups".
const char* KindPlural(SectionKind kind) {
    switch (kind) {
    case K::Infantry:
        return "infantry";
    case K::Vehicle:
        return "vehicles";
    case K::Ship:
        return "ships";
    case K::Aircraft:
        return "aircraft";
    case K::Building:
        return "buildings";
    case K::Weapon:
        return "weapons";
    case K::Projectile:
        return "projectiles";
    case K::Warhead:
        return "warheads";
    case K::Land:
        return "land types";
    case K::Mission:
        return "missions";
    case K::Country:
        return "countries";
    case K::Difficulty:
        return "difficulty levels";
    default:
        return SectionKindName(kind);
    }
}

} // namespace

// The label of each reader. The return after the switch only serves a value outside the listed
// enumerators and gives "text", the same as R::Text.
const char* GameReaderName(GameReader reader) {
    switch (reader) {
    case R::WholeNumber:
        return "whole number";
    case R::Fixed:
        return "fixed-point number";
    case R::YesNo:
        return "yes/no";
    case R::Name:
        return "name";
    case R::NameList:
        return "list of names";
    case R::Text:
        return "text";
    case R::Verses:
        return "verses";
    case R::Powerup:
        return "power-up";
    }
    return "text";
}

// The singular label of each kind. It is also the plural for kinds KindPlural leaves alone, and a
// value outside the enumerators gives an empty string.
const char* SectionKindName(SectionKind kind) {
    switch (kind) {
    case K::General:
        return "general";
    case K::Recharge:
        return "recharge";
    case K::AI:
        return "AI";
    case K::IQ:
        return "IQ";
    case K::Country:
        return "country";
    case K::Difficulty:
        return "difficulty";
    case K::Infantry:
        return "infantry";
    case K::Vehicle:
        return "vehicle";
    case K::Ship:
        return "ship";
    case K::Aircraft:
        return "aircraft";
    case K::Building:
        return "building";
    case K::Weapon:
        return "weapon";
    case K::Projectile:
        return "projectile";
    case K::Warhead:
        return "warhead";
    case K::Land:
        return "land type";
    case K::Mission:
        return "mission";
    case K::Powerups:
        return "power-ups";
    case K::Aftermath:
        return "Aftermath";
    case K::Maximums:
        return "maximums";
    case K::MultiplayerDefaults:
        return "multiplayer defaults";
    case K::ThemeControl:
        return "theme control";
    }
    return "";
}

// All sections in SectionKind order. JudgeKey walks the same table to collect every kind that
// reads a key.
std::span<const GameSectionReads> AllGameSections() {
    return kSections;
}

// There is no search here: kSections must hold each kind at the index of its numeric value, and
// only kinds the enum lists may be passed.
const GameSectionReads& GameSectionOf(SectionKind kind) {
    return kSections[static_cast<std::size_t>(kind)];
}

// An exact, case-sensitive match over the kind's parts in order. For a unit the object keys come
// before the techno keys, and a name in two parts returns the earlier one. The pointer points into
// the static tables; null means no part holds the name.
const GameKey* FindGameKey(SectionKind kind, std::string_view key) {
    for (const std::span<const GameKey> part : GameSectionOf(kind).parts) {
        for (const GameKey& game : part) {
            if (game.name == key) {
                return &game;
            }
        }
    }
    return nullptr;
}

// Compared without regard to case, so "general" gives General. Only the names in kFixedNames are
// known here; item sections are left to SectionKinds.
std::optional<SectionKind> FixedSectionKind(std::string_view section) {
    for (const FixedName& fixed : kFixedNames) {
        if (EqualsNoCase(fixed.name, section)) {
            return fixed.kind;
        }
    }
    return std::nullopt;
}

// Checks in order. An exact match gives Read. A respelling from kRespellings, or a key of this
// kind that differs only in letter case, gives OtherSpelling with the game's spelling. Only when
// all of these fail is the key NotRead, and then the reason lists every kind that reads the exact
// spelling.
KeyVerdict JudgeKey(SectionKind kind, std::string_view key) {
    KeyVerdict verdict;
    if (const GameKey* game = FindGameKey(kind, key)) {
        verdict.reading = KeyReading::Read;
        verdict.key = game;
        verdict.gameSpelling = std::string(game->name);
        return verdict;
    }
    // Fills the verdict as OtherSpelling when `wanted` is read in this kind. Otherwise it returns
    // false and leaves the verdict unchanged, so the search goes on.
    const auto otherSpelling = [&](std::string_view wanted) {
        if (const GameKey* game = FindGameKey(kind, wanted)) {
            verdict.reading = KeyReading::OtherSpelling;
            verdict.key = game;
            verdict.gameSpelling = std::string(game->name);
            return true;
        }
        return false;
    };
    // A respelling counts only where the wanted spelling is read in this kind. "Repariable" in an
    // infantry section gives OtherSpelling with "Repairable", but in a weapon section it falls
    // through, since kWeapon has no Repairable.
    for (const Respelling& respelling : kRespellings) {
        if (EqualsNoCase(respelling.written, key) && otherSpelling(respelling.wanted)) {
            return verdict;
        }
    }
    // This is reached only after the exact search failed, so a match here differs in letter case
    // alone: "strength" in an infantry section gives OtherSpelling with "Strength". Passing
    // game.name back to otherSpelling finds a key of that name, so the second test holds.
    for (const std::span<const GameKey> part : GameSectionOf(kind).parts) {
        for (const GameKey& game : part) {
            if (EqualsNoCase(game.name, key) && otherSpelling(game.name)) {
                return verdict;
            }
        }
    }
    // Searches every kind for the exact spelling only, so a case difference does not count:
    // "strength" in a weapon section gets the reason that the game reads it in no section.
    std::vector<SectionKind> readers;
    for (const GameSectionReads& section : kSections) {
        if (FindGameKey(section.kind, key) != nullptr) {
            readers.push_back(section.kind);
        }
    }
    verdict.reading = KeyReading::NotRead;
    const std::string name(key);
    if (readers.empty()) {
        verdict.reason = "the game reads " + name + " in no section";
    } else {
        std::string kinds;
        // Joins the kinds with commas and " and " before the last, in kSections order. For
        // example, "Speed" in a warhead section lists infantry, vehicles, ships, aircraft,
        // buildings, weapons and power-ups.
        for (std::size_t i = 0; i < readers.size(); ++i) {
            kinds += i == 0 ? "" : i + 1 == readers.size() ? " and " : ", ";
            kinds += KindPlural(readers[i]);
        }
        verdict.reason = "the game reads " + name + " only for " + kinds;
    }
    return verdict;
}

// Sections not marked start-up only are read from every layer. A start-up section counts only in
// layer 0 or in a file named RULES.INI or AFTRMATH.INI, in any letter case, so [Maximums] in layer
// 1 named EXTRA.INI gives false.
bool LayerReadsSection(SectionKind kind, std::size_t layer, std::string_view fileName) {
    if (!GameSectionOf(kind).startUpOnly || layer == 0) {
        return true;
    }
    return EqualsNoCase(fileName, "RULES.INI") || EqualsNoCase(fileName, "AFTRMATH.INI");
}

// Lists the item sections. Each catalogue range, base ranges before expansion ones, gets a kind
// from its category and, for units, from its group; land ranges are skipped because land sections
// are known by fixed name. Each id in a range whose entry loads and parses as an item adds its
// section name, lower-cased, with that kind.
SectionKinds::SectionKinds(const Catalogue& catalogue) {
    const auto kindOfGroup = [](const ItemRange& range) -> std::optional<SectionKind> {
        switch (range.category) {
        case ItemCategory::Unit:
            if (range.group == "Infantry" || range.group == "Civilians") {
                return K::Infantry;
            }
            if (range.group == "Sea Vehicles") {
                return K::Ship;
            }
            if (range.group == "Aircraft") {
                return K::Aircraft;
            }
            // Any other unit group, including one that differs only in letter case, counts as a
            // vehicle.
            return K::Vehicle;
        case ItemCategory::Building:
            return K::Building;
        case ItemCategory::Weapon:
            return K::Weapon;
        case ItemCategory::Projectile:
            return K::Projectile;
        case ItemCategory::Warhead:
            return K::Warhead;
        case ItemCategory::Mission:
            return K::Mission;
        case ItemCategory::Land:
            return std::nullopt; // by name, below
        }
        return std::nullopt;
    };
    std::vector<ItemRange> ranges(kItemRanges.begin(), kItemRanges.end());
    ranges.insert(ranges.end(), kExpansionItemRanges.begin(), kExpansionItemRanges.end());
    for (const ItemRange& range : ranges) {
        const auto kind = kindOfGroup(range);
        if (!kind) {
            continue;
        }
        // range.last is included. An id with no entry, or one that does not parse as an item, is
        // skipped.
        for (unsigned id = range.first; id <= range.last; ++id) {
            const auto entry = catalogue.LoadEntry(static_cast<EntryId>(id));
            const auto item = entry ? ParseItemEntry(*entry) : std::nullopt;
            if (item) {
                m_items.emplace_back(ToLowerAscii(item->section), *kind);
            }
        }
    }
    // Sorted by name for the binary search in Of. The sort is stable and base ranges were added
    // first, so when two items share a section name, the base one stays first and is the one Of
    // returns.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Fixed names are tried first, so they win over an item section of the same name. Otherwise the
// name is lower-cased, as the stored names were, and looked up in the sorted list; an unknown name
// gives nullopt.
std::optional<SectionKind> SectionKinds::Of(std::string_view section) const {
    if (const auto fixed = FixedSectionKind(section)) {
        return fixed;
    }
    const std::string lower = ToLowerAscii(section);
    const auto it = std::lower_bound(
        m_items.begin(), m_items.end(), lower,
        [](const auto& item, const std::string& name) { return item.first < name; });
    // lower_bound lands on the first stored name not below the wanted one, or on the end. Only an
    // equal name is a hit.
    if (it != m_items.end() && it->first == lower) {
        return it->second;
    }
    return std::nullopt;
}

// For an unknown section only kind is set, to nullopt, so no mark and no unset text are given. For
// a known kind the verdict is copied across and turned into the text shown beside the key.
GameKeyInfo AboutGameKey(const SectionKinds& kinds, std::string_view section,
                         std::string_view key) {
    GameKeyInfo info;
    info.kind = kinds.Of(section);
    if (!info.kind) {
        return info;
    }
    const KeyVerdict verdict = JudgeKey(*info.kind, key);
    info.reading = verdict.reading;
    info.key = verdict.key;
    info.gameSpelling = verdict.gameSpelling;
    // Read leaves the mark empty. OtherSpelling quotes the key as written, for example "the game
    // reads FirePower, never Firepower" for a key in [Easy].
    switch (verdict.reading) {
    case KeyReading::Read:
        break;
    case KeyReading::OtherSpelling:
        info.mark = "the game reads " + verdict.gameSpelling + ", never " + std::string(key);
        break;
    case KeyReading::NotRead:
        info.mark = "the game does not read this key: " + verdict.reason;
        break;
    }
    // Only Read and OtherSpelling carry a key, so a key the game does not read gets no unset text.
    // An empty builtIn, as for the item keys, points to the item's own value; otherwise the listed
    // value is quoted, for example "the built-in 1.5" for TurboBoost in [General].
    if (verdict.key != nullptr) {
        info.unset =
            verdict.key->builtIn.empty()
                ? "not set: the game uses the item's own built-in value"
                : "not set: the game uses the built-in " + std::string(verdict.key->builtIn);
    }
    return info;
}

// Hands the value to the GameValue reader that matches the key's reader and keeps only its note.
// Name, Text and Powerup values get an empty note.
std::string GameReadingNote(const GameKey& key, std::string_view value) {
    switch (key.reader) {
    case GameReader::WholeNumber:
        return ReadWholeNumberNote(value).note;
    case GameReader::Fixed:
        // The reader's flag is set for keys listed with a percentage, such as ConditionRed's
        // "25%".
        return ReadFixedNote(value, key.builtIn.find('%') != std::string_view::npos).note;
    case GameReader::YesNo:
        // The second argument names the listed value when there is one, for example "the built-in
        // no" for CurleyShuffle. Keys with no listed value, such as the item keys, pass an empty
        // string.
        return ReadYesNoNote(value, key.builtIn.empty()
                                        ? std::string()
                                        : "the built-in " + std::string(key.builtIn))
            .note;
    case GameReader::Verses:
        return ReadVersesNote(value).note;
    // SplitGameList's pieces keep their blanks, and any piece with a blank or tab at either end is
    // collected for DroppedNote. An empty or all-blank piece is collected too, since
    // find_first_not_of gives npos, which is not 0.
    case GameReader::NameList: {
        std::vector<std::string> dropped;
        for (const std::string& piece : SplitGameList(value)) {
            const std::size_t first = piece.find_first_not_of(" \t");
            const std::size_t last = piece.find_last_not_of(" \t");
            if (first != 0 || last + 1 != piece.size()) {
                dropped.push_back(piece);
            }
        }
        return DroppedNote(dropped, "item");
    }
    case GameReader::Name:
    case GameReader::Text:
    case GameReader::Powerup:
        break;
    }
    return {};
}

} // namespace tacticon
