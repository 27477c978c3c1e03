/*
 * Checks the balance tables built from stacks of rules files. Each test opens a LayerStack, either
 * over the factory files or over small texts written into a temporary folder. It then builds one
 * table of a BalanceKind through the catalogue and looks cells up by row section and column
 * heading. The cases cover the factory's literal values, the rows each kind lists, the computed
 * damage per minute, and weapon columns that lead to the weapon's own section. They also cover
 * which layer sets a cell, a warhead's built-in Verses, CSV and TSV text, and the comparison of
 * two tables.
 */
#include "core/insight/BalanceTable.h"
#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tacticon {
namespace {

using test::ExpansionRulesPath;
using test::FactoryRulesPath;
using test::TempFolder;
using test::WriteBytes;

// Open returning 0 counts as success. The EXPECT records a failed open without stopping, so the
// test goes on with whatever the stack holds and fails again at its lookups.
LayerStack OpenStack(const std::vector<std::string>& paths) {
    LayerStack stack;
    EXPECT_EQ(stack.Open(paths), 0);
    return stack;
}

// A stack of small texts in a fresh folder: RULES.INI at the bottom, then MAP1.INI, MAP2.INI.
class SmallStack {
public:
    // The first text becomes RULES.INI and the i-th after it MAPi.INI, so three texts give
    // RULES.INI, MAP1.INI and MAP2.INI as layers 0, 1 and 2. The stack is opened only after every
    // file is written.
    explicit SmallStack(const std::vector<std::string>& texts) {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            paths.push_back(m_dir.File(i == 0 ? "RULES.INI" : "MAP" + std::to_string(i) + ".INI"));
            WriteBytes(paths.back(), texts[i]);
        }
        m_stack = OpenStack(paths);
    }
    const LayerStack& stack() const { return m_stack; }

private:
    // Declared before m_stack so that the folder and its files outlive the stack: members are
    // destroyed in reverse order of declaration.
    TempFolder m_dir;
    LayerStack m_stack;
};

// The SectionKinds is a static, built from the catalogue singleton on the first call and shared by
// every later call in the test program.
BalanceTable TableOf(const LayerStack& stack, BalanceKind kind) {
    static const SectionKinds kinds(Catalogue::Instance());
    return BuildBalanceTable(stack, kind, Catalogue::Instance(), kinds);
}

// Returns a reference, so a missing row or column cannot yield null. The two EXPECTs first record
// which name was missing, then a static default-constructed cell comes back and the test continues
// on empty values.
const BalanceCell& CellOf(const BalanceTable& table, std::string_view section,
                          std::string_view heading) {
    const BalanceRow* row = table.Row(section);
    const auto column = table.Column(heading);
    EXPECT_NE(row, nullptr) << section;
    EXPECT_TRUE(column.has_value()) << heading;
    static const BalanceCell kMissing;
    if (row == nullptr || !column) {
        return kMissing;
    }
    return row->cells[*column];
}

// Every kind's name must map back to that same kind. A name no kind has, such as "tanks", gives
// nullopt rather than some default kind.
TEST(BalanceKindNames, ReadBackWithoutRegardToCase) {
    for (const BalanceKind kind : kBalanceKinds) {
        EXPECT_EQ(BalanceKindFromName(BalanceKindName(kind)), kind);
    }
    EXPECT_EQ(BalanceKindFromName("Vehicles"), BalanceKind::Vehicles);
    EXPECT_EQ(BalanceKindFromName("tanks"), std::nullopt);
}

// The factory file's own values, copied from data/factory-rules.ini by hand.
struct FactoryCell {
    std::string name;
    BalanceKind kind;
    std::string section;
    std::string heading;
    std::string value;
};

// Each row opens only the factory file, so every cell it checks must report layer 0.
class BalanceFactoryCells : public testing::TestWithParam<FactoryCell> {};

TEST_P(BalanceFactoryCells, ShowTheFilesLiteralValue) {
    const LayerStack stack = OpenStack({FactoryRulesPath()});
    const BalanceTable table = TableOf(stack, GetParam().kind);
    const BalanceCell& cell = CellOf(table, GetParam().section, GetParam().heading);
    EXPECT_EQ(cell.value, GetParam().value);
    EXPECT_EQ(cell.layer, std::optional<std::size_t>(0));
}

// The name is the gtest parameter name and must stay letters and digits. Values are compared as
// the file's text, so "4.75", "heavy" and "30%,75%,75%,100%,50%" must appear exactly as written,
// not reformatted. The tank's Primary Damage of 30 is the same value as the 90mm weapon's own
// Damage.
INSTANTIATE_TEST_SUITE_P(
    Factory, BalanceFactoryCells,
    testing::Values(
        FactoryCell{"MediumTankCost", BalanceKind::Vehicles, "2TNK", "Cost", "800"},
        FactoryCell{"MediumTankStrength", BalanceKind::Vehicles, "2TNK", "Strength", "400"},
        FactoryCell{"MediumTankArmor", BalanceKind::Vehicles, "2TNK", "Armor", "heavy"},
        FactoryCell{"MediumTankSpeed", BalanceKind::Vehicles, "2TNK", "Speed", "8"},
        FactoryCell{"MediumTankPrimary", BalanceKind::Vehicles, "2TNK", "Primary", "90mm"},
        FactoryCell{"MediumTankGunDamage", BalanceKind::Vehicles, "2TNK", "Primary Damage", "30"},
        FactoryCell{"MediumTankGunRof", BalanceKind::Vehicles, "2TNK", "Primary ROF", "50"},
        FactoryCell{"MediumTankGunRange", BalanceKind::Vehicles, "2TNK", "Primary Range", "4.75"},
        FactoryCell{"HeavyTankCost", BalanceKind::Vehicles, "3TNK", "Cost", "950"},
        FactoryCell{"MammothSecondary", BalanceKind::Vehicles, "4TNK", "Secondary", "MammothTusk"},
        FactoryCell{"RifleSoldierCost", BalanceKind::Infantry, "E1", "Cost", "100"},
        FactoryCell{"RifleSoldierOwner", BalanceKind::Infantry, "E1", "Owner", "allies,soviet"},
        FactoryCell{"CannonDamage", BalanceKind::Weapons, "90mm", "Damage", "30"},
        FactoryCell{"ApVerses", BalanceKind::Warheads, "AP", "Verses", "30%,75%,75%,100%,50%"}),
    [](const testing::TestParamInfo<FactoryCell>& row) { return row.param.name; });

// The vector comparison fixes the table's row order as well as its members, 14 sections for the
// factory file alone.
TEST(BalanceTableFactory, ListsEveryLandVehicleOfTheGame) {
    const LayerStack stack = OpenStack({FactoryRulesPath()});
    const BalanceTable table = TableOf(stack, BalanceKind::Vehicles);
    std::vector<std::string> sections;
    for (const BalanceRow& row : table.rows) {
        sections.push_back(row.section);
    }
    EXPECT_EQ(sections,
              (std::vector<std::string>{"V2RL", "1TNK", "3TNK", "2TNK", "4TNK", "MRJ", "MGG",
                                        "ARTY", "HARV", "MCV", "JEEP", "APC", "MNLY", "TRUK"}));
    EXPECT_EQ(table.Row("2TNK")->name, "Medium tank");
}

// With the expansion file as a second layer, the count rises from the factory's 14 rows to 19, the
// five extra sections being those checked in the loop.
TEST(BalanceTableFactory, ListsTheExpansionsVehiclesWhenItsFileIsALayer) {
    const LayerStack stack = OpenStack({FactoryRulesPath(), ExpansionRulesPath()});
    const BalanceTable table = TableOf(stack, BalanceKind::Vehicles);
    EXPECT_EQ(table.rows.size(), 19u);
    for (const char* section : {"STNK", "CTNK", "TTNK", "DTRK", "QTNK"}) {
        EXPECT_NE(table.Row(section), nullptr) << section;
    }
}

TEST(BalanceTableFactory, ComputesDamagePerMinuteOfThePrimary) {
    const LayerStack stack = OpenStack({FactoryRulesPath()});
    const BalanceTable table = TableOf(stack, BalanceKind::Vehicles);
    // 90mm: Damage 30, ROF 50: 900 / 50 = 18 shots a minute, 540 damage.
    EXPECT_EQ(CellOf(table, "2TNK", "Damage/min").number, 540.0);
    // The heavy tank's Primary and Secondary are both 105mm (Damage 30, ROF 70): two shots per
    // 73 ticks, 2 * 900 / 73 * 30 = 739.73 a minute.
    EXPECT_EQ(CellOf(table, "3TNK", "Damage/min").value, "739.73");
    // A computed column is not editable. Neither is a weapon column of a unit that carries no
    // weapon, which stays empty.
    EXPECT_FALSE(CellOf(table, "2TNK", "Damage/min").Editable());
    // The harvester carries no weapon.
    EXPECT_EQ(CellOf(table, "HARV", "Primary Damage").value, "");
    EXPECT_FALSE(CellOf(table, "HARV", "Primary Damage").Editable());
}

// The Primary ROF cell of the tank carries the weapon's section and key rather than the unit's, so
// an edit through it lands on [90mm] ROF.
TEST(BalanceTableFactory, WeaponColumnsOfAUnitEditTheWeapon) {
    const LayerStack stack = OpenStack({FactoryRulesPath()});
    const BalanceTable table = TableOf(stack, BalanceKind::Vehicles);
    const BalanceCell& cell = CellOf(table, "2TNK", "Primary ROF");
    EXPECT_EQ(cell.section, "90mm");
    EXPECT_EQ(cell.key, "ROF");
    EXPECT_EQ(cell.number, 50.0);
}

// MAP1.INI redefines only Cost. That cell shows MAP1's text at layer 1, Strength keeps layer 0
// from RULES.INI, and Speed, set by neither, is empty with no layer.
TEST(BalanceTableLayers, TellsTheLayerThatSetsEachCell) {
    const SmallStack small({"[2TNK]\nCost=800\nStrength=400\nPrimary=90mm\n[90mm]\nDamage=30\n",
                            "[2TNK]\nCost=$384\n"});
    const BalanceTable table = TableOf(small.stack(), BalanceKind::Vehicles);
    const BalanceCell& cost = CellOf(table, "2TNK", "Cost");
    EXPECT_EQ(cost.value, "$384");
    EXPECT_EQ(cost.layer, std::optional<std::size_t>(1));
    // Worked out: 0x384 is 3*256 + 8*16 + 4 = 900.
    EXPECT_EQ(cost.number, 900.0); // "$384" is hexadecimal to the game
    // SetByText lists the layers top first, each with its own literal text, so the override's
    // "$384" comes before RULES.INI's "800".
    EXPECT_EQ(small.stack().SetByText("2TNK", "Cost"), "set by MAP1.INI: $384; RULES.INI: 800");
    EXPECT_EQ(small.stack().SetByText("2TNK", "Speed"), "set by no layer");
    EXPECT_EQ(CellOf(table, "2TNK", "Strength").layer, std::optional<std::size_t>(0));
    EXPECT_EQ(CellOf(table, "2TNK", "Speed").value, "");
    EXPECT_EQ(CellOf(table, "2TNK", "Speed").layer, std::nullopt);
}

// The top layer reopens [AP] without Verses. The cell then shows the built-in all-100% value,
// marked builtIn and with no layer, rather than layer 0's factory Verses. A per-armour column such
// as "vs none" follows the same value.
TEST(BalanceTableLayers, AWarheadSectionWithoutVersesPutsTheBuiltInValueBack) {
    const SmallStack small({"[AP]\nVerses=30%,75%,75%,100%,50%\n", "[AP]\nSpread=3\n"});
    const BalanceTable table = TableOf(small.stack(), BalanceKind::Warheads);
    const BalanceCell& verses = CellOf(table, "AP", "Verses");
    EXPECT_EQ(verses.value, "100%,100%,100%,100%,100%");
    EXPECT_TRUE(verses.builtIn);
    EXPECT_EQ(verses.layer, std::nullopt);
    EXPECT_EQ(CellOf(table, "AP", "vs none").value, "100%");
}

// CSV quotes "allies,soviet" because it holds the separator, while TSV leaves it bare. Keys the
// text lacks give empty fields in both. With Primary=none the weapon columns and Damage/min stay
// empty: the seven commas after "none".
TEST(BalanceTableText, CsvQuotesAFieldWithACommaAndTsvDoesNot) {
    const SmallStack small({"[E1]\nCost=100\nOwner=allies,soviet\nPrimary=none\n"});
    const BalanceTable table = TableOf(small.stack(), BalanceKind::Infantry);
    const std::string csv = BalanceCsv(table);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "Section,Name,Cost,Strength,Armor,Speed,Sight,TechLevel,Owner,Prerequisite,Points,"
              "Primary,Primary Damage,Primary ROF,Primary Range,Secondary,Secondary Damage,"
              "Secondary ROF,Damage/min");
    EXPECT_NE(csv.find("\nE1,Rifle soldier,100,,,,,,\"allies,soviet\",,,none,,,,,,,\n"),
              std::string::npos)
        << csv;
    const std::string tsv = BalanceTsv(table);
    EXPECT_NE(tsv.find("\nE1\tRifle soldier\t100\t\t\t\t\t\tallies,soviet\t"), std::string::npos)
        << tsv;
}

// Only Cost differs (700 against 800), so only Cost may be named as a difference. The "\tCost\n"
// search expects it at the end of a line.
TEST(BalanceComparisonTest, PairsTheValuesAndMarksTheDifferences) {
    const SmallStack mine({"[2TNK]\nCost=700\nStrength=400\n"});
    const SmallStack theirs({"[2TNK]\nCost=800\nStrength=400\n"});
    const BalanceComparison comparison =
        CompareBalance(TableOf(mine.stack(), BalanceKind::Vehicles),
                       TableOf(theirs.stack(), BalanceKind::Vehicles));
    const std::string tsv = ComparisonTsv(comparison);
    // Forty characters cover exactly "Section", "Name", "Cost", "Cost (other)" and "Strength",
    // each with its tab: 8 + 5 + 5 + 13 + 9. So each column is followed by its "(other)" twin.
    EXPECT_EQ(tsv.substr(0, 40), "Section\tName\tCost\tCost (other)\tStrength\t");
    EXPECT_NE(tsv.find("\n2TNK\tMedium tank\t700\t800\t400\t400\t"), std::string::npos) << tsv;
    EXPECT_NE(tsv.find("\tCost\n"), std::string::npos) << tsv;
}

} // namespace
} // namespace tacticon
