/*
 * Tests that the shared catalogue carries the expansion's items, key runs, defaults and choice
 * lists next to the base ones. Item rows are parsed from their entries and compared with a table
 * of section, display text, first descriptor id and run length. Descriptors are found by walking a
 * section's keys and parsing the matching descriptor entry. Choice lists come from ChoiceIds on a
 * descriptor's f1 and f2 and are turned into names with ChoiceName. Every test reads the same
 * Catalogue::Instance(), so the counts asserted here depend on the whole catalogue.
 */
#include "core/catalogue/Catalogue.h"
#include "core/catalogue/CatalogueSections.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tacticon {
namespace {

// Every helper and test below reads the single instance returned here.
const Catalogue& Cat() {
    return Catalogue::Instance();
}

// Maps each id to the name part of its entry; the result of LoadEntry is dereferenced unchecked,
// so every id passed in must hold an entry with text.
std::vector<std::string> Names(const std::vector<EntryId>& ids) {
    std::vector<std::string> names;
    for (const EntryId id : ids)
        names.push_back(ChoiceName(*Cat().LoadEntry(id)));
    return names;
}

// The descriptor of a key the catalogue knows for a section.
KeyDescriptor DescriptorOf(const std::string& section, const std::string& key) {
    // Walks the section's keys in order and parses the descriptor of the first key whose name
    // matches exactly.
    const auto keys = FindSectionKeys(Cat(), section);
    // EXPECT rather than ASSERT is used because gtest's ASSERT macros cannot be used in a function
    // that returns a value, so a missing section is reported and the search is skipped.
    EXPECT_TRUE(keys) << section;
    if (keys)
        for (const SectionKey& known : *keys)
            if (known.name == key)
                return ParseKeyDescriptor(*Cat().LoadEntry(known.descriptorId));
    // Reached when the section is missing or lacks the key; the caller then checks a
    // default-constructed descriptor, so its comparison fails too.
    ADD_FAILURE() << section << ' ' << key;
    return {};
}

// One expected item: test name, entry id, the section the entry names, its display text, the first
// descriptor id of its key run and the run's length.
struct ExpansionItem {
    std::string name;
    EntryId id;
    std::string section;
    std::string display;
    EntryId firstDescriptorId;
    std::size_t keys;
};

class ExpansionCatalogueItem : public testing::TestWithParam<ExpansionItem> {};

// KeyRun counts ids from the first descriptor onward; for ChronoTank the run starting at 43040
// must hold 29 ids.
TEST_P(ExpansionCatalogueItem, StandsInItsBlockWithItsGroupsKeys) {
    const ExpansionItem& row = GetParam();
    const auto item = ParseItemEntry(*Cat().LoadEntry(row.id));
    // ASSERT stops the test here, since every later check dereferences item.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->section, row.section);
    EXPECT_EQ(item->display, row.display);
    EXPECT_EQ(item->firstDescriptorId, row.firstDescriptorId);
    EXPECT_EQ(Cat().KeyRun(item->firstDescriptorId).size(), row.keys);
}

// The rows fall into blocks: runs start 40 apart from 43000 to 43320 and hold at most 32 keys,
// then 20 apart from 43400 to 43520 with 13 keys each, and 43600 holds the 7-key run.
const ExpansionItem kExpansionItems[] = {
    {"PhaseTransport", 2500, "STNK", "Phase transport", 43000, 29},
    {"ChronoTank", 2501, "CTNK", "Chrono tank", 43040, 29},
    {"TeslaTank", 2502, "TTNK", "Tesla tank", 43080, 29},
    {"DemolitionTruck", 2503, "DTRK", "Demolition truck", 43120, 29},
    {"MadTank", 2504, "QTNK", "M.A.D. tank", 43160, 29},
    {"Carrier", 2505, "CARR", "Aircraft carrier", 43200, 29},
    {"MissileSub", 2506, "MSUB", "Missile submarine", 43240, 30},
    {"ShockTrooper", 2507, "SHOK", "Shock trooper", 43280, 32},
    {"Mechanic", 2508, "MECH", "Field mechanic", 43320, 32},
    {"PortaTesla", 4136, "PortaTesla", "Portable Tesla", 43400, 13},
    {"TTankZap", 4137, "TTankZap", "Tesla Tank Zap", 43420, 13},
    {"GoodWrench", 4138, "GoodWrench", "Good Wrench", 43440, 13},
    {"SubSCUD", 4139, "SubSCUD", "Sub SCUD", 43460, 13},
    {"APTusk", 4140, "APTusk", "AP Tusk", 43480, 13},
    {"Democharge", 4141, "Democharge", "Demolition Charge", 43500, 13},
    {"AirAssault", 4142, "AirAssault", "Air Assault", 43520, 13},
    {"Mechanical", 3308, "Mechanical", "Mechanical", 43600, 7},
};

// Each instance is named after its row's name, so names must be unique and made of letters, digits
// or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Items, ExpansionCatalogueItem, testing::ValuesIn(kExpansionItems),
                         [](const auto& row) { return row.param.name; });

// Both ends of every range are included and the sections must appear in exactly this order, so a
// range that gains, loses or reorders an item fails; every id in the ranges must parse as an item
// because the result is dereferenced.
TEST(ExpansionCatalogue, RangesHoldExactlyTheExpansionsItems) {
    std::vector<std::string> sections;
    for (const ItemRange& range : kExpansionItemRanges)
        for (EntryId id = range.first; id <= range.last; ++id)
            sections.push_back(ParseItemEntry(*Cat().LoadEntry(id))->section);
    EXPECT_EQ(sections, (std::vector<std::string>{"STNK", "CTNK", "TTNK", "DTRK", "QTNK", "CARR",
                                                  "MSUB", "SHOK", "MECH", "PortaTesla", "TTankZap",
                                                  "GoodWrench", "SubSCUD", "APTusk", "Democharge",
                                                  "AirAssault", "Mechanical"}));
}

// One expected default: test name, section, key, and the f3 text that key's descriptor must carry.
struct ExpansionDefault {
    std::string name;
    std::string section;
    std::string key;
    std::string f3;
};

class ExpansionCatalogueDefault : public testing::TestWithParam<ExpansionDefault> {};

// f3 is compared as raw text, so blanks count, as with the leading blank in the Verses row.
TEST_P(ExpansionCatalogueDefault, ComesFromTheExpansionsFile) {
    const ExpansionDefault& row = GetParam();
    EXPECT_EQ(DescriptorOf(row.section, row.key).f3, row.f3);
}

// Rows cover expansion sections, the Aftermath section and the base section 4TNK, whose Strength
// default must still read 600.
const ExpansionDefault kExpansionDefaults[] = {
    {"PhaseTransportStrength", "STNK", "Strength", "200"},
    {"PhaseTransportCloaks", "STNK", "Cloakable", "Y"},
    {"PhaseTransportCannotBeBuilt", "STNK", "TechLevel", "-1"},
    {"PhaseTransportIsItsOwnImage", "STNK", "Image", "2500"},
    {"TeslaTankNeedsATeslaCoil", "TTNK", "Prerequisite", "14016"},
    {"DemolitionTruckNeedsAMissileSilo", "DTRK", "Prerequisite", "14017"},
    {"MadTankHasNoCrew", "QTNK", "Crewed", "N"},
    {"CarrierLaunchesAirAssault", "CARR", "Primary", "3041"},
    {"MissileSubIsNotInaccurate", "MSUB", "Inaccurate", "N"},
    {"ShockTrooperCarriesPortaTesla", "SHOK", "Primary", "3035"},
    {"ShockTrooperCannotBeCrushed", "SHOK", "Crushable", "N"},
    {"GoodWrenchRepairsWithNegativeDamage", "GoodWrench", "Damage", "-100"},
    {"GoodWrenchCarriesMechanical", "GoodWrench", "Warhead", "4308"},
    {"PortaTeslaSoundsItsOwnReport", "PortaTesla", "Report", "3538"},
    {"MechanicalHurtsEveryArmourFully", "Mechanical", "Verses", " 100% 100% 100% 100% 100%"},
    {"QuakeUnitDamageWithoutItsPercentSign", "Aftermath", "QuakeUnitDamage", "45"},
    {"ChronoTankDuration", "Aftermath", "ChronoTankDuration", "2"},
    {"MammothTankOfTheBaseKeepsTheBaseDefault", "4TNK", "Strength", "600"},
};

INSTANTIATE_TEST_SUITE_P(Defaults, ExpansionCatalogueDefault, testing::ValuesIn(kExpansionDefaults),
                         [](const auto& row) { return row.param.name; });

// Base descriptors' choice lists must keep exactly these lengths, with E1's weapon list ending at
// SCUD, so the expansion's entries are not offered from them.
TEST(ExpansionCatalogue, BaseChoiceListsStopWhereTheyDid) {
    const KeyDescriptor base = DescriptorOf("E1", "Primary");
    // ChoiceIds takes a descriptor's f1 and f2 as the first and last id of its list.
    const auto weapons = Cat().ChoiceIds(base.f1, base.f2);
    EXPECT_EQ(weapons.size(), 36U);
    EXPECT_EQ(Names({weapons.back()}).front(), "SCUD");
    const KeyDescriptor prerequisite = DescriptorOf("E1", "Prerequisite");
    EXPECT_EQ(Cat().ChoiceIds(prerequisite.f1, prerequisite.f2).size(), 16U);
    const KeyDescriptor report = DescriptorOf("Colt45", "Report");
    EXPECT_EQ(Cat().ChoiceIds(report.f1, report.f2).size(), 18U);
}

// SHOK's weapon list holds 43 entries, seven more than E1's 36, and those seven are the expansion
// weapons in this order.
TEST(ExpansionCatalogue, ExpansionListsRunOnWithItsNames) {
    const KeyDescriptor primary = DescriptorOf("SHOK", "Primary");
    const auto weapons = Names(Cat().ChoiceIds(primary.f1, primary.f2));
    EXPECT_EQ(weapons.size(), 43U);
    EXPECT_EQ(std::vector<std::string>(weapons.end() - 7, weapons.end()),
              (std::vector<std::string>{"PortaTesla", "TTankZap", "GoodWrench", "SubSCUD", "APTusk",
                                        "Democharge", "AirAssault"}));
    const KeyDescriptor report = DescriptorOf("PortaTesla", "Report");
    const auto sounds = Names(Cat().ChoiceIds(report.f1, report.f2));
    EXPECT_EQ(sounds.size(), 20U);
    EXPECT_EQ(sounds.front(), "None");
    EXPECT_EQ(sounds.back(), "FIXIT1");
    const KeyDescriptor warhead = DescriptorOf("APTusk", "Warhead");
    EXPECT_EQ(Names(Cat().ChoiceIds(warhead.f1, warhead.f2)).back(), "Mechanical");
}

TEST(ExpansionCatalogue, EveryChoiceDefaultIsInItsList) {
    std::vector<EntryId> descriptors;
    for (const ItemRange& range : kExpansionItemRanges)
        for (EntryId id = range.first; id <= range.last; ++id)
            for (const EntryId member :
                 Cat().KeyRun(ParseItemEntry(*Cat().LoadEntry(id))->firstDescriptorId))
                descriptors.push_back(member);
    // 366 is the sum of the run lengths in the items table: 6 × 29 + 30 + 2 × 32 + 7 × 13 + 7.
    ASSERT_EQ(descriptors.size(), 366U);
    for (const EntryId id : descriptors) {
        const KeyDescriptor d = ParseKeyDescriptor(*Cat().LoadEntry(id));
        // Only choice and multi-choice keys hold ids in their default, and an empty default names
        // nothing to check.
        if ((d.type != KeyType::Choice && d.type != KeyType::MultiChoice) || d.f3.empty())
            continue;
        const auto offered = Cat().ChoiceIds(d.f1, d.f2);
        std::string_view rest = d.f3;
        // A default may list several ids separated by commas; ReadNumber reads the leading number,
        // then the view moves past the next comma, so "12,15" checks 12 and then 15, and a default
        // with no comma ends after one id.
        while (!rest.empty()) {
            const auto chosen = static_cast<EntryId>(ReadNumber(rest));
            EXPECT_NE(std::find(offered.begin(), offered.end(), chosen), offered.end()) << id;
            const std::size_t comma = rest.find(',');
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
}

// The lookup uses "aftermath" while the default rows use "Aftermath", so both spellings must find
// the section.
TEST(ExpansionCatalogue, AftermathSectionListsTheKeysOfItsFile) {
    const auto keys = FindSectionKeys(Cat(), "aftermath");
    ASSERT_TRUE(keys);
    std::vector<std::string> names;
    for (const SectionKey& key : *keys) {
        names.push_back(key.name);
        // Every listed key must point at a descriptor id that holds an entry.
        EXPECT_TRUE(Cat().Has(key.descriptorId)) << key.name;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"MTankDistance", "QuakeUnitDamage", "QuakeBuildingDamage",
                                        "QuakeInfantryDamage", "QuakeDelay", "CarrierLaunchDelay",
                                        "ChronoTankDuration", "NewUnitsEnabled", "EngineerDamage",
                                        "EngineerCaptureLevel"}));
    EXPECT_EQ(EntryName(*Cat().LoadEntry(kAftermathSectionId)), "Aftermath");
}

// An unknown section yields an empty list instead of a failure, so the comparison below reports
// the difference.
std::vector<std::string> KeyNames(const std::string& section) {
    std::vector<std::string> names;
    if (const auto keys = FindSectionKeys(Cat(), section))
        for (const SectionKey& key : *keys)
            names.push_back(key.name);
    return names;
}

TEST(ExpansionCatalogue, ShockTrooperHasTheInfantryKeysCrushableAmongThem) {
    // Every unit and building reads Repairable and Crushable, so every infantry run ends with them.
    const std::vector<std::string> infantry = KeyNames("E1");
    ASSERT_EQ(infantry.size(), 32U);
    EXPECT_EQ(infantry.back(), "Crushable");
    // SHOK must list E1's keys name for name and in order, matching the 32-key run given for it in
    // the items table.
    EXPECT_EQ(KeyNames("SHOK"), infantry);
}

} // namespace
} // namespace tacticon
