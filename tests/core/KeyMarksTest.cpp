/*
 * Checks the marks a TreeInsight puts on tree nodes. A key is marked changed when its value, read
 * as the game reads it, differs from the factory file's. It is marked unset when the file drops
 * it, and marked with a problem when the value check finds a fault. Items and groups above such
 * keys carry holds-changed and holds-problem marks. FactoryCopy gives the factory file, or a copy
 * with some lines replaced, and its tree; each TreeInsight is built over that tree with the
 * catalogue and the one shared ValueCheck. The update tests drive the editor and pass its changed
 * nodes to Relabelled so the marks follow, and the last two suites call ValueCheck's SameToGame
 * and Check directly on parsed key descriptors.
 */
#include "core/insight/KeyMarks.h"
#include "FactoryCopyFixture.h"
#include "core/insight/TreeInsight.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::FactoryCopy;

namespace {

// One value check for the whole program, as the window keeps it.
const ValueCheck& Check() {
    // A function-local static is built once, on the first call, so every test and every
    // TreeInsight here shares one ValueCheck over Catalogue::Instance(); C++ makes that first
    // construction thread-safe.
    static const ValueCheck check(Catalogue::Instance());
    return check;
}

// Keeps the keys in the order Keys() lists them, so the exact-list comparisons below depend on
// that order as well as on the marks; each entry reads "[section] name", e.g. "[General]
// OreExplosive".
std::vector<std::string> MarkedKeys(const TreeInsight& insight, KeyMark mark) {
    std::vector<std::string> keys;
    for (const TreeKey& key : insight.Keys().Keys()) {
        if (insight.Marks().Has(key.node, mark)) {
            keys.push_back("[" + key.section + "] " + key.name);
        }
    }
    return keys;
}

// ChangedCount() of zero and no holds-changed mark on any sampled path show that an untouched copy
// is its own baseline.
TEST(KeyMarksFactory, TheUntouchedFactoryFileHasNoChangedKeyAndHoldsNone) {
    // "Changed" means "differs from the factory file the game ships": every value of the file
    // itself reads as its own, and nothing above holds a changed key.
    FactoryCopy factory;
    const TreeInsight insight(factory.Tree(), Catalogue::Instance(), Check());
    EXPECT_EQ(MarkedKeys(insight, kMarkChanged), std::vector<std::string>{});
    EXPECT_EQ(insight.Marks().ChangedCount(), 0);
    // The paths sample groups at the top, a nested group, a country item and a weapon item, so the
    // holds-changed mark and the tooltip are checked at several depths of the tree.
    for (const char* path :
         {"General", "General\\Crates", "IQ", "Country Statistics", "Country Statistics\\England",
          "Weapon Types", "Weapon Types\\Colt 45 Pistol"}) {
        // The streamed path names the failing node in the test output, since one loop covers all
        // seven.
        EXPECT_FALSE(insight.Marks().Has(factory.At(path), kMarkHoldsChanged)) << path;
        EXPECT_EQ(insight.Marks().ToolTip(factory.At(path)).find("changed"), std::string::npos)
            << path;
    }
}

// Keys whose built-in value in the catalogue is not what the factory file holds: the marks, the
// tooltip and the panel all go by the factory file.
struct FactoryValueCase {
    const char* name;
    // A tree path with backslash separators, resolved by FactoryCopy::At to the key's node.
    const char* path;
    // The section header with its brackets, as FactoryCopy's edit triples take it; "key" below is
    // the bare key name used to build the replaced lines.
    const char* section;
    const char* key;
    const char* factory; // the factory file's value
    const char* other;   // a value the game reads otherwise
};

class KeyMarksFactoryValue : public testing::TestWithParam<FactoryValueCase> {};

// The first half runs on the untouched file, where the key has no mark yet DefaultText already
// gives the file's value; the second half swaps in the other value and checks that the mark,
// tooltip and panel all name that file value.
TEST_P(KeyMarksFactoryValue, TooltipAndPanelNameTheFactoryFilesValue) {
    const FactoryValueCase& row = GetParam();
    FactoryCopy factory;
    const TreeInsight insight(factory.Tree(), Catalogue::Instance(), Check());
    const NodeId key = factory.At(row.path);
    EXPECT_EQ(insight.Marks().Flags(key), kMarkNone);
    EXPECT_EQ(insight.Marks().DefaultText(key), row.factory);
    EXPECT_EQ(factory.editor().Select(key).defaultText, row.factory);

    const std::string name = row.key;
    // Builds one edit triple of section, old line and new line; for the CrateMinimum row it is
    // {"[General]", "CrateMinimum=1", "CrateMinimum=2"}.
    FactoryCopy changed({{row.section, name + "=" + row.factory, name + "=" + row.other}});
    const TreeInsight changedInsight(changed.Tree(), Catalogue::Instance(), Check());
    EXPECT_EQ(changedInsight.Marks().Flags(changed.At(row.path)), kMarkChanged);
    EXPECT_EQ(changedInsight.Marks().ToolTip(changed.At(row.path)),
              std::string("Factory default: ") + row.factory);
    EXPECT_EQ(changed.editor().Select(changed.At(row.path)).defaultText, row.factory);
}

// Each row pairs the file's value with one the game reads differently; for example Turkey's
// Groundspeed goes from "1.0" to "1.1", and UnitCrateType from "none" to "DOG".
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMarksFactoryValue,
    testing::Values(FactoryValueCase{"CrateMinimum", "General\\Crates\\CrateMinimum", "[General]",
                                     "CrateMinimum", "1", "2"},
                    FactoryValueCase{"UnitCrateType", "General\\Crates\\UnitCrateType", "[General]",
                                     "UnitCrateType", "none", "DOG"},
                    FactoryValueCase{"Production", "IQ\\Production", "[IQ]", "Production", "5",
                                     "4"},
                    FactoryValueCase{"EnglandArmor", "Country Statistics\\England\\Armor",
                                     "[England]", "Armor", "1.1", "1.0"},
                    FactoryValueCase{"GermanyFirepower", "Country Statistics\\Germany\\Firepower",
                                     "[Germany]", "Firepower", "1.1", "1"},
                    FactoryValueCase{"FranceROF", "Country Statistics\\France\\ROF", "[France]",
                                     "ROF", "1.1", "1.0"},
                    FactoryValueCase{"TurkeyGroundspeed", "Country Statistics\\Turkey\\Groundspeed",
                                     "[Turkey]", "Groundspeed", "1.0", "1.1"},
                    FactoryValueCase{"Colt45Warhead", "Weapon Types\\Colt 45 Pistol\\Warhead",
                                     "[Colt45]", "Warhead", "HollowPoint", "HE"}),
    [](const testing::TestParamInfo<FactoryValueCase>& row) { return row.param.name; });

// The untouched factory file yields exactly these six problem keys, in Keys() order; the Spy
// Camera projectile's text repeats the name exactly as the file spells it.
TEST(KeyMarksFactory, ProblemsAreTheFilesOwnFaults) {
    FactoryCopy factory;
    const TreeInsight insight(factory.Tree(), Catalogue::Instance(), Check());
    EXPECT_EQ(MarkedKeys(insight, kMarkProblem),
              (std::vector<std::string>{"[General] OreExplosive", "[HOSP] Owner", "[HOSP] Cost",
                                        "[BIO] Owner", "[BIO] Cost", "[Camera] Projectile"}));
    EXPECT_EQ(insight.Marks().ProblemText(factory.At("Weapon Types\\Spy Camera\\Projectile")),
              "no projectile named Inivisble");
}

// The fixture's edits cover each case at once: a real change, a change of letter case only, a
// dropped line (empty replacement), a value out of range, an unknown weapon, and three values the
// game reads alike or differently.
class KeyMarksChanges : public testing::Test {
protected:
    KeyMarksChanges()
        : m_copy({{"[E1]", "Strength=50", "Strength=60"},
                  {"[E1]", "Primary=M1Carbine", "Primary=m1carbine"},
                  {"[E1]", "Cost=100", ""},
                  {"[E2]", "Strength=50", "Strength=40000"},
                  {"[E3]", "Primary=RedEye", "Primary=Colt46"},
                  {"[General]", "ChronoKillCargo=yes", "ChronoKillCargo=True"},
                  {"[General]", "RefundPercent=50%", "RefundPercent=.5"},
                  {"[General]", "QuakeChance=20%", "QuakeChance=20"}}),
          m_insight(m_copy.Tree(), Catalogue::Instance(), Check()) {}

    // Shorthand for the flags of the node at a tree path in this fixture's copy.
    unsigned Flags(std::string_view path) const { return m_insight.Marks().Flags(m_copy.At(path)); }

    // m_copy is declared before m_insight, so it is built first; the constructor's initializer for
    // m_insight reads m_copy.Tree() and depends on that order.
    FactoryCopy m_copy;
    TreeInsight m_insight;
};

// E1 is the Rifle soldier, whose Strength goes from 50 to 60; the tooltip names the file's 50.
TEST_F(KeyMarksChanges, ChangedKeyIsMarkedWithItsDefault) {
    const NodeId strength = m_copy.At("Units\\Infantry\\Rifle soldier\\Strength");
    EXPECT_EQ(m_insight.Marks().Flags(strength), kMarkChanged);
    EXPECT_EQ(m_insight.Marks().ToolTip(strength), "Factory default: 50");
}

// Rifle soldier's tooltip says "1 key changed" though three of its keys were edited: Primary only
// changed case and Cost was dropped, so neither counts. Land Vehicles holds none of the edits.
TEST_F(KeyMarksChanges, ItemAndGroupsAboveAChangedKeyHoldIt) {
    EXPECT_TRUE(Flags("Units\\Infantry\\Rifle soldier") & kMarkHoldsChanged);
    EXPECT_TRUE(Flags("Units\\Infantry") & kMarkHoldsChanged);
    EXPECT_TRUE(Flags("Units") & kMarkHoldsChanged);
    EXPECT_FALSE(Flags("Units\\Land Vehicles") & kMarkHoldsChanged);
    EXPECT_EQ(m_insight.Marks().ToolTip(m_copy.At("Units\\Infantry\\Rifle soldier")),
              "1 key changed");
}

// "m1carbine" matches "M1Carbine" ignoring case, "True" reads as "yes", and ".5" as "50%", so none
// of them is marked.
TEST_F(KeyMarksChanges, ValuesTheGameReadsAlikeAreNotChanged) {
    EXPECT_EQ(Flags("Units\\Infantry\\Rifle soldier\\Primary"), kMarkNone);
    EXPECT_EQ(Flags("General\\Special Weapons\\ChronoKillCargo"), kMarkNone);
    EXPECT_EQ(Flags("General\\Repairing\\RefundPercent"), kMarkNone);
}

// The Cost line is replaced by an empty string, so the key is absent and the tooltip still names
// the file's 100.
TEST_F(KeyMarksChanges, KeyTheFileDropsIsUnsetNotChanged) {
    const NodeId cost = m_copy.At("Units\\Infantry\\Rifle soldier\\Cost");
    EXPECT_EQ(m_insight.Marks().Flags(cost), kMarkUnset);
    EXPECT_EQ(m_insight.Marks().ToolTip(cost),
              "Not set in the file: the game keeps its own value (factory default 100)");
}

// Grenadier's 40000 is both changed and a problem, and the tooltip puts the problem first, then a
// newline, then the default. QuakeChance "20" without "%" is the case the message explains.
TEST_F(KeyMarksChanges, ValuesBreakingBoundsOrListsSayWhy) {
    const NodeId strength = m_copy.At("Units\\Infantry\\Grenadier\\Strength");
    EXPECT_EQ(m_insight.Marks().Flags(strength), kMarkChanged | kMarkProblem);
    EXPECT_EQ(m_insight.Marks().ToolTip(strength), "above 32767\nFactory default: 50");
    EXPECT_EQ(m_insight.Marks().ProblemText(m_copy.At("Units\\Infantry\\Rocket soldier\\Primary")),
              "no weapon named Colt46");
    EXPECT_EQ(m_insight.Marks().ProblemText(m_copy.At("General\\Chrono Side Effects\\QuakeChance")),
              "above 100%: without \"%\" the game reads 20 as 2000%");
    EXPECT_TRUE(Flags("Units\\Infantry") & kMarkHoldsProblem);
}

// Applying 75 relabels the key and its three ancestors, in that order, and adds one to
// ChangedCount(); applying 50 again touches the same four nodes and brings the count back.
TEST(KeyMarksUpdate, FollowsAnAppliedValueAndItsWayBack) {
    FactoryCopy copy;
    TreeInsight insight(copy.Tree(), Catalogue::Instance(), Check());
    const NodeId strength = copy.At("Units\\Infantry\\Rifle soldier\\Strength");
    const NodeId item = copy.At("Units\\Infantry\\Rifle soldier");
    const NodeId units = copy.At("Units");
    const int changedBefore = insight.Marks().ChangedCount();

    copy.editor().Select(strength);
    copy.editor().SetNumberText("75");
    EXPECT_EQ(insight.Relabelled(copy.editor().Apply().changedNodes),
              (std::vector<NodeId>{strength, item, copy.At("Units\\Infantry"), units}));
    EXPECT_TRUE(insight.Marks().Has(units, kMarkHoldsChanged));
    EXPECT_EQ(insight.Marks().ChangedCount(), changedBefore + 1);

    copy.editor().SetNumberText("50");
    EXPECT_EQ(insight.Relabelled(copy.editor().Apply().changedNodes).size(), 4u);
    EXPECT_EQ(insight.Marks().Flags(item), kMarkNone);
    EXPECT_EQ(insight.Marks().ChangedCount(), changedBefore);
}

// The edit keeps "Points=5" and adds a Prerequisite line that the factory file does not have, so
// Prerequisite starts out changed; after the editor's Default command it reads as unset and the
// item no longer holds a change.
TEST(KeyMarksUpdate, KeyDefaultTookOutIsUnsetAgain) {
    FactoryCopy copy({{"[E1]", "Points=5", "Points=5\r\nPrerequisite=proc"}});
    TreeInsight insight(copy.Tree(), Catalogue::Instance(), Check());
    const NodeId prerequisite = copy.At("Units\\Infantry\\Rifle soldier\\Prerequisite");
    const NodeId item = copy.At("Units\\Infantry\\Rifle soldier");
    EXPECT_EQ(insight.Marks().Flags(prerequisite), kMarkChanged);

    copy.editor().Select(prerequisite);
    insight.Relabelled(copy.editor().Default().changedNodes);
    EXPECT_EQ(insight.Marks().Flags(prerequisite), kMarkUnset);
    EXPECT_FALSE(insight.Marks().Has(item, kMarkHoldsChanged));
}

struct SameCase {
    const char* name;
    const char* descriptor;
    const char* a;
    const char* b;
    // The expected answer of SameToGame for the two texts.
    bool same;
};

class KeyMarksComparison : public testing::TestWithParam<SameCase> {};

// Each row parses its descriptor text and asks whether the game would read a and b as the same
// value.
TEST_P(KeyMarksComparison, ReadsValuesAsTheGameDoes) {
    const SameCase& c = GetParam();
    EXPECT_EQ(Check().SameToGame(ParseKeyDescriptor(c.descriptor), c.a, c.b), c.same);
}

// For example ".016" and "0.016" are the same, and so are "50%" and ".5". "20%" and "20" differ,
// because a percent written without its sign reads as a fraction. Name lists compare as sets,
// ignoring order and case.
const SameCase kSameCases[] = {
    {"IntegerByNumber", "I0|.|5;x", "5", "+5", true},
    {"IntegerDiffers", "I0|.|5;x", "5", "6", false},
    {"RealWithoutLeadingZero", "R0|.|1.0;x", ".016", "0.016", true},
    {"RealTrailingZeros", "R0|.|1.0;x", "1", "1.0", true},
    {"RealAsPercent", "R0|.|1.0;x", "50%", ".5", true},
    {"PercentAsFraction", "P1|100|20;x", "20%", ".2", true},
    {"PercentWithoutSignIsAFraction", "P1|100|20;x", "20%", "20", false},
    {"YesByFirstCharacter", "BY|N|Y;x", "yes", "1", true},
    {"TrueIsYes", "BY|N|Y;x", "true", "Yes", true},
    {"YesIsNotNo", "BY|N|Y;x", "yes", "no", false},
    {"NameIgnoresCase", "L2999|3034|3000;x", "Colt45", "COLT45", true},
    {"NameListIgnoresOrder", "L3110|3112|3112;x", "soviet,allies", "Allies,Soviet", true},
    {"PrerequisitesAsASet", "M14000|14015|14006,14007;x", "dome,weap", "weap,dome", true},
    {"PrerequisitesDiffer", "M14000|14015|14006;x", "weap", "weap,dome", false},
    {"PowerupByParts", "K0|100|10,ARMOR,2.0;x", "10,armor,2", "10,ARMOR,2.0", true},
    {"PowerupOptionDiffers", "K0|100|10,ARMOR,2.0;x", "10,ARMOR,2.5", "10,ARMOR,2.0", false},
    {"VersesByNumber", "V.|.|100% 50% 60% 25% 25%;x", "100%,50%,60%,25%,25%", "1.0,.5,.6,.25,.25",
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyMarksComparison, testing::ValuesIn(kSameCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ProblemCase {
    const char* name;
    const char* descriptor;
    const char* key;
    const char* value;
    // An empty string stands for no problem; the test compares against an empty string when Check
    // returns nothing.
    const char* problem; // "" for none
};

class KeyMarksProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(KeyMarksProblems, SayWhatIsWrong) {
    const ProblemCase& c = GetParam();
    // Check gives an optional-like result that is empty when the value is fine, otherwise holding
    // the message in text.
    const auto problem = Check().Check(ParseKeyDescriptor(c.descriptor), c.key, c.value);
    EXPECT_EQ(problem ? problem->text : std::string(), c.problem);
}

// Worked readings from the rows: "45x" is read as 45, "-1.5" as 255.5, "10h" as 16, and "$100" as
// 256, which is above 255. A factory default of -1 outside the lower bound raises nothing, and
// "100%,50%" fills only 2 of the 5 verses.
const ProblemCase kProblemCases[] = {
    {"AboveTheSpinRange", "I0|.|5;x", "Strength", "40000", "above 32767"},
    {"BelowTheLowerBound", "I1|255|1;x", "CrateMinimum", "0", "below 1"},
    {"TheFactoryDefaultOutsideTheBoundsIsFine", "I0|.|-1;x", "TechLevel", "-1", ""},
    {"NotANumber", "I0|.|5;x", "Cost", "cheap", "not a number: cheap"},
    {"IntegerWithTextAfterTheNumber", "I0|.|5;x", "Cost", "45x",
     "not a number: 45x (the game reads 45)"},
    {"RealWithACommaAndText", "R.|.|.016;x", "RepairRate", "3,5x",
     "not a number: 3,5x (the game reads 3)"},
    {"RealWrittenAsAGameNumber", "R.|.|.016;x", "RepairRate", "1.5", ""},
    {"NegativeRealWrapsAt256", "R.|.|.016;x", "RepairRate", "-1.5",
     "the game reads -1.5 as 255.5 (the whole part wraps at 256)"},
    {"HexWholeNumber", "I0|.|5;x", "Strength", "10h", "the game reads 10h as 16 (hexadecimal)"},
    {"HexWholeNumberAboveBounds", "I0|255|5;x", "CrateMaximum", "$100",
     "the game reads $100 as 256 (hexadecimal), above 255"},
    {"PercentSignAfterABlank", "P0|100|50;x", "RefundPercent", "75 %",
     "the game reads 75 %, that is 7500% (\"%\" counts only right after the digits)"},
    {"ListPieceWithABlankIsDropped", "M14000|14015|14006;x", "Prerequisite", "barr, tent",
     "the game drops ' tent': no building has that name"},
    {"PercentWithTextAfterTheSign", "P0|100|50;x", "RefundPercent", "50%x",
     "not a number: 50%x (the game reads 50%)"},
    {"EmptyValue", "I0|.|5;x", "Cost", "", "no value: the game skips the line"},
    {"UnknownWeapon", "L2999|3034|3000;x", "Primary", "Colt46", "no weapon named Colt46"},
    {"WeaponOutsideThePickList", "L2999|3001|3000;x", "Primary", "TeslaZap", ""},
    {"UnknownBuildingInAList", "M14000|14015|14006;x", "Prerequisite", "weap,lab",
     "no building named lab"},
    {"AnyBuildingIsAPrerequisite", "M14000|14015|14006;x", "Prerequisite", "gap,weap", ""},
    {"ArmorOutsideItsList", "L3100|3105|3101;x", "Armor", "steel", "no armor type named steel"},
    {"SoundsAreNotChecked", "L3500|3518|3501;x", "Report", "TANK5", ""},
    {"PowerupChanceAboveBounds", "K0|100|10,ARMOR,2.0;x", "Armor", "150,ARMOR", "chance above 100"},
    {"VersesNeedFiveValues", "V.|.|100% 50% 60% 25% 25%;x", "Verses", "100%,50%",
     "2 of the 5 values: the game reads 0% against light, heavy, concrete"},
    {"NeitherYesNorNo", "BY|N|N;x", "Crewed", "maybe",
     "neither yes nor no: the game keeps the value it had"},
};

// Rows are named after their name field, so each failure shows which case broke.
INSTANTIATE_TEST_SUITE_P(Cases, KeyMarksProblems, testing::ValuesIn(kProblemCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
