/*
 * Checks the tables that say how the game reads each rules key. JudgeKey gives a verdict: a key is
 * read as written, read under another spelling, or not read at all. FindGameKey gives a key's
 * reader, built-in value and resets flag. SectionKinds maps section names to kinds through the
 * catalogue, and AboutGameKey and GameReadingNote turn all of this into the texts shown to the
 * user. Each parameterised suite runs one test body per table row and names the generated test
 * after the row's name field.
 */
#include "core/game/GameReads.h"
#include "core/catalogue/Catalogue.h"

#include <gtest/gtest.h>

using namespace tacticon;

namespace {

// One row for JudgeKey: the section kind and key asked about, the expected reading, and one
// expected text whose meaning depends on that reading.
struct JudgeCase {
    const char* name;
    SectionKind kind;
    const char* key;
    KeyReading reading;
    const char* spelling; // the game's spelling, or the reason it does not read the key
};

class GameReadsKeys : public testing::TestWithParam<JudgeCase> {};

TEST_P(GameReadsKeys, AsTheEngineAsksForThem) {
    const JudgeCase& c = GetParam();
    const KeyVerdict verdict = JudgeKey(c.kind, c.key);
    EXPECT_EQ(verdict.reading, c.reading);
    // A verdict carries both a reason and a game spelling, so the row's single text is checked
    // against the reason for a NotRead row and against the spelling otherwise. For a Read row the
    // spelling equals the key as written.
    EXPECT_EQ(c.reading == KeyReading::NotRead ? verdict.reason : verdict.gameSpelling, c.spelling);
}

// The same key can differ by section kind: Difficulty expects FirePower while Country reads
// Firepower as written. A change of letter case alone, as "strength" for "Strength", still counts
// as another spelling rather than as read. NotRead rows split into keys read in no section and
// keys read only for other kinds, each with its own reason text.
const JudgeCase kJudgeCases[] = {
    {"DifficultyFirepowerIsSpelledFirePower", SectionKind::Difficulty, "Firepower",
     KeyReading::OtherSpelling, "FirePower"},
    {"DifficultyFirePowerIsRead", SectionKind::Difficulty, "FirePower", KeyReading::Read,
     "FirePower"},
    {"CountryFirepowerIsRead", SectionKind::Country, "Firepower", KeyReading::Read, "Firepower"},
    {"RepariableIsRepairable", SectionKind::Building, "Repariable", KeyReading::OtherSpelling,
     "Repairable"},
    {"GameSpeeBiasIsGameSpeedBias", SectionKind::General, "GameSpeeBias", KeyReading::OtherSpelling,
     "GameSpeedBias"},
    {"ProjectileInaccurateIsInaccuate", SectionKind::Projectile, "Inaccurate",
     KeyReading::OtherSpelling, "Inaccuate"},
    {"LetterCaseIsAnotherSpelling", SectionKind::Infantry, "strength", KeyReading::OtherSpelling,
     "Strength"},
    {"ReloadIsReadNowhere", SectionKind::Vehicle, "Reload", KeyReading::NotRead,
     "the game reads Reload in no section"},
    {"SaboteurIsReadNowhere", SectionKind::Recharge, "Saboteur", KeyReading::NotRead,
     "the game reads Saboteur in no section"},
    {"LZScanRadiusIsReadNowhere", SectionKind::General, "LZScanRadius", KeyReading::NotRead,
     "the game reads LZScanRadius in no section"},
    {"AIPlayersIsReadNowhere", SectionKind::MultiplayerDefaults, "AIPlayers", KeyReading::NotRead,
     "the game reads AIPlayers in no section"},
    {"RangeLimitIsReadNowhere", SectionKind::Projectile, "RangeLimit", KeyReading::NotRead,
     "the game reads RangeLimit in no section"},
    {"FraidycatOnlyForInfantry", SectionKind::Vehicle, "Fraidycat", KeyReading::NotRead,
     "the game reads Fraidycat only for infantry"},
    {"TrackedOnlyForVehicles", SectionKind::Infantry, "Tracked", KeyReading::NotRead,
     "the game reads Tracked only for vehicles"},
    {"NoMovingFireOnlyForVehicles", SectionKind::Building, "NoMovingFire", KeyReading::NotRead,
     "the game reads NoMovingFire only for vehicles"},
    {"BuildingsReadSpeed", SectionKind::Building, "Speed", KeyReading::Read, "Speed"},
    {"BuildingsReadPassengers", SectionKind::Building, "Passengers", KeyReading::Read,
     "Passengers"},
    {"EveryKindReadsCrushable", SectionKind::Aircraft, "Crushable", KeyReading::Read, "Crushable"},
    {"ShipsReadName", SectionKind::Ship, "Name", KeyReading::Read, "Name"},
    {"ProjectilesReadArm", SectionKind::Projectile, "Arm", KeyReading::Read, "Arm"},
    {"AftermathReadsEngineerDamage", SectionKind::Aftermath, "EngineerDamage", KeyReading::Read,
     "EngineerDamage"},
    {"MaximumsReadUnit", SectionKind::Maximums, "Unit", KeyReading::Read, "Unit"},
};

// The lambda turns each row's name into the test name, so names must be unique and valid as
// identifiers within the suite.
INSTANTIATE_TEST_SUITE_P(Keys, GameReadsKeys, testing::ValuesIn(kJudgeCases),
                         [](const auto& row) { return std::string(row.param.name); });

// One row for FindGameKey: the section kind and key, the reader expected for that key, its
// built-in value as text and its resets flag.
struct BuiltInCase {
    const char* name;
    SectionKind kind;
    const char* key;
    GameReader reader;
    const char* builtIn;
    bool resets;
};

class GameReadsBuiltIns : public testing::TestWithParam<BuiltInCase> {};

TEST_P(GameReadsBuiltIns, GiveTheReaderTheBuiltInValueAndTheReset) {
    const BuiltInCase& c = GetParam();
    const GameKey* key = FindGameKey(c.kind, c.key);
    // ASSERT rather than EXPECT, so a key absent from the table, which comes back as null, ends
    // the test before the dereferences below.
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->reader, c.reader);
    EXPECT_EQ(key->builtIn, c.builtIn);
    EXPECT_EQ(key->resets, c.resets);
}

// Built-in values are kept as the text the game would read, so percent signs and leading points
// stay as written, such as ".02" and "100%". A list key such as Prerequisite has an empty
// built-in. Rows of one section kind can differ in resets: in Aftermath, CarrierLaunchDelay
// expects true and QuakeInfantryDamage false.
const BuiltInCase kBuiltInCases[] = {
    {"DifficultyRepairDelay", SectionKind::Difficulty, "RepairDelay", GameReader::Fixed, ".02",
     true},
    {"DifficultyDestroyWalls", SectionKind::Difficulty, "DestroyWalls", GameReader::YesNo, "yes",
     true},
    {"WarheadVerses", SectionKind::Warhead, "Verses", GameReader::Verses,
     "100%,100%,100%,100%,100%", true},
    {"LandBuildable", SectionKind::Land, "Buildable", GameReader::YesNo, "no", true},
    {"LandFoot", SectionKind::Land, "Foot", GameReader::Fixed, "100%", true},
    {"MissionAARate", SectionKind::Mission, "AARate", GameReader::Fixed, "0", true},
    {"AftermathNewUnitsEnabled", SectionKind::Aftermath, "NewUnitsEnabled", GameReader::WholeNumber,
     "0", true},
    {"AftermathCarrierLaunchDelay", SectionKind::Aftermath, "CarrierLaunchDelay",
     GameReader::WholeNumber, "120", true},
    {"AftermathQuakeInfantryDamageIsAWholeNumber", SectionKind::Aftermath, "QuakeInfantryDamage",
     GameReader::WholeNumber, "0", false},
    {"GeneralIncoming", SectionKind::General, "Incoming", GameReader::WholeNumber, "0", true},
    {"GeneralOreExplosiveIsANumber", SectionKind::General, "OreExplosive", GameReader::Fixed, "0",
     false},
    {"GeneralTurboBoostKeepsWhatItHad", SectionKind::General, "TurboBoost", GameReader::Fixed,
     "1.5", false},
    {"PowerupEntry", SectionKind::Powerups, "Money", GameReader::Powerup, "0,NONE", true},
    {"ProjectileImage", SectionKind::Projectile, "Image", GameReader::Text, "none", true},
    {"UnitPrerequisiteIsAList", SectionKind::Infantry, "Prerequisite", GameReader::NameList, "",
     false},
    {"MaximumsPlayers", SectionKind::Maximums, "Players", GameReader::WholeNumber, "8", false},
};

INSTANTIATE_TEST_SUITE_P(Keys, GameReadsBuiltIns, testing::ValuesIn(kBuiltInCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GameReadsSections, KnowEachSectionsKindByItsName) {
    // SectionKinds is built from the catalogue singleton, and Of returns an optional that is empty
    // for a name the catalogue does not know, as "MyMod". Besides fixed names such as "Maximums",
    // item names such as "1TNK" or "HE" map to the kind of item they name.
    const SectionKinds kinds(Catalogue::Instance());
    EXPECT_EQ(kinds.Of("Difficult"), SectionKind::Difficulty);
    EXPECT_EQ(kinds.Of("England"), SectionKind::Country);
    EXPECT_EQ(kinds.Of("HE"), SectionKind::Warhead);
    // "e1" here and "E1" in the AboutCases below both land on Infantry, so this name is found
    // whatever its letter case.
    EXPECT_EQ(kinds.Of("e1"), SectionKind::Infantry);
    EXPECT_EQ(kinds.Of("1TNK"), SectionKind::Vehicle);
    EXPECT_EQ(kinds.Of("DD"), SectionKind::Ship);
    EXPECT_EQ(kinds.Of("MIG"), SectionKind::Aircraft);
    EXPECT_EQ(kinds.Of("V01"), SectionKind::Building);
    EXPECT_EQ(kinds.Of("FROG"), SectionKind::Projectile);
    EXPECT_EQ(kinds.Of("River"), SectionKind::Land);
    EXPECT_EQ(kinds.Of("Area Guard"), SectionKind::Mission);
    EXPECT_EQ(kinds.Of("CTNK"), SectionKind::Vehicle); // the expansion's
    EXPECT_EQ(kinds.Of("Maximums"), SectionKind::Maximums);
    EXPECT_EQ(kinds.Of("ThemeControl"), SectionKind::ThemeControl);
    EXPECT_EQ(kinds.Of("MyMod"), std::nullopt);
}

TEST(GameReadsSections, StartUpSectionsAreReadOnlyFromTheRulesAndTheExpansion) {
    // The arguments are the section kind, the layer's index and its file name. Maximums is
    // accepted from layers 0 and 1 and refused from layer 2. MultiplayerDefaults is refused from
    // layer 2 even when the file carries that section's own file name, while an ordinary Warhead
    // section is read from layer 2.
    EXPECT_TRUE(LayerReadsSection(SectionKind::Maximums, 0, "MYRULES.INI"));
    EXPECT_TRUE(LayerReadsSection(SectionKind::Maximums, 1, "aftrmath.ini"));
    EXPECT_FALSE(LayerReadsSection(SectionKind::Maximums, 2, "map.mpr"));
    EXPECT_FALSE(LayerReadsSection(SectionKind::MultiplayerDefaults, 2, "MPLAYER.INI"));
    EXPECT_TRUE(LayerReadsSection(SectionKind::Warhead, 2, "map.mpr"));
}

} // namespace

namespace {

// One row for AboutGameKey: the section name and key, the expected mark and the expected text for
// an unset key. An empty string means that text is not shown.
struct AboutCase {
    const char* name;
    const char* section;
    const char* key;
    const char* mark;
    const char* unset;
};

class GameReadsAbout : public testing::TestWithParam<AboutCase> {};

TEST_P(GameReadsAbout, TellsTheTreeAndThePanelWhatTheGameDoes) {
    const AboutCase& c = GetParam();
    // A freshly built SectionKinds is passed in, so section names resolve through the catalogue,
    // as "Normal" to the difficulty kind and "E1" to infantry.
    const GameKeyInfo info = AboutGameKey(SectionKinds(Catalogue::Instance()), c.section, c.key);
    EXPECT_EQ(info.mark, c.mark);
    EXPECT_EQ(info.unset, c.unset);
}

// A key read as written has an empty mark. A key the game does not read gets an empty unset text,
// since no built-in applies to it. An item key such as Strength names the item's own built-in
// instead of a value. An unknown section yields both texts empty.
const AboutCase kAboutCases[] = {
    {"ReadAsWritten", "General", "TurboBoost", "", "not set: the game uses the built-in 1.5"},
    {"DifficultySpelling", "Normal", "Firepower", "the game reads FirePower, never Firepower",
     "not set: the game uses the built-in 1"},
    {"NotReadForThatKind", "E1", "Tracked",
     "the game does not read this key: the game reads Tracked only for vehicles", ""},
    {"ItemsOwnBuiltIn", "E1", "Strength", "",
     "not set: the game uses the item's own built-in value"},
    {"UnknownSection", "MyMod", "Anything", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Keys, GameReadsAbout, testing::ValuesIn(kAboutCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GameReadsNotes, ReadEachValueByTheKeysReader) {
    // Each note uses the key's own reader. "$200" is hexadecimal, 2×256 = 512. "on" fails the
    // yes/no reader, so the built-in no stays. The list keeps the blank in " soviet", so that
    // piece matches no name. "90 %" has a blank before the sign, so 90 is read as a whole number,
    // 9000%. The dereferences assume each key is in the table.
    EXPECT_EQ(GameReadingNote(*FindGameKey(SectionKind::Maximums, "Unit"), "$200"),
              "the game reads $200 as 512 (hexadecimal)");
    EXPECT_EQ(GameReadingNote(*FindGameKey(SectionKind::Difficulty, "BuildSlowdown"), "on"),
              "the game reads on as neither yes nor no and keeps the built-in no");
    EXPECT_EQ(GameReadingNote(*FindGameKey(SectionKind::Infantry, "Owner"), "allies, soviet"),
              "the game drops ' soviet': no item has that name");
    EXPECT_EQ(GameReadingNote(*FindGameKey(SectionKind::Land, "Foot"), "90 %"),
              "the game reads 90 %, that is 9000% (\"%\" counts only right after the digits)");
}

} // namespace
