/*
 * Checks the catalogue's data rows and the key lists, key runs, item groups and section lookups
 * read from them. Row tests scan every CatalogueRow for strictly rising ids, printable text and
 * balanced brackets in help texts. On systems other than Windows, one test reruns the Python
 * generator and compares its output line by line with the committed runs file. Parameter tables
 * pin a few complete runs and the sections of every item group. ExpectedTemplate derives each
 * item's expected keys from its group's reference run plus listed departures, and one test holds
 * every item to it. A last pass walks every descriptor the tree reaches and checks each choice
 * default against the choices offered.
 */
#include "core/catalogue/CatalogueData.h"
#include "core/catalogue/Catalogue.h"
#include "core/catalogue/CatalogueSections.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tacticon {
namespace {

const Catalogue& Cat() {
    return Catalogue::Instance();
}

// Marked maybe_unused because only the test built outside Windows calls it. A file that cannot be
// opened yields an empty string, since the stream fails and the two iterators meet at once.
[[maybe_unused]] std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every separator ends a part, so empty parts are kept: "a,,b," gives "a", "", "b", "", and an
// empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

// Strictly increasing neighbours prove both the order and the absence of duplicates, since
// EXPECT_LT also fails on two equal ids.
TEST(CatalogueData, IdsAreUniqueAndSorted) {
    const auto rows = CatalogueDataRows();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].id, rows[i].id) << "after row " << i - 1;
}

// Only newline and the printable ASCII range from space to tilde pass, so tabs, carriage returns
// and bytes above 0x7E fail.
TEST(CatalogueData, NoEntryIsEmptyOrOutsideAscii) {
    for (const CatalogueRow& row : CatalogueDataRows()) {
        EXPECT_FALSE(row.text.empty()) << row.id;
        EXPECT_TRUE(std::all_of(row.text.begin(), row.text.end(), [](char c) {
            return c == '\n' || (c >= ' ' && c <= '~');
        })) << row.id;
    }
}

// A help text cut short (an opening bracket never closed) reads as a fault in the panel.
TEST(CatalogueData, NoHelpTextLeavesABracketOpen) {
    // The help text runs from the first ';' to the end. Both bracket kinds add to one depth, so
    // only the net count is checked: "[a(b)" ends at 1 and fails.
    for (const CatalogueRow& row : CatalogueDataRows()) {
        const std::string_view text = row.text;
        const auto help = text.find(';');
        if (help == std::string_view::npos)
            continue;
        int depth = 0;
        for (const char c : text.substr(help))
            depth += c == '[' || c == '(' ? 1 : c == ']' || c == ')' ? -1 : 0;
        EXPECT_EQ(depth, 0) << row.id << ": " << text;
    }
}

#ifndef _WIN32
// The key runs are generated from the game's factory files (the expansion's items from its own);
// running the generator again must give the committed file byte for byte, so a change to the
// generator cannot drift silently.
TEST(CatalogueData, RunsRegenerateUnchangedFromTheFactoryFile) {
    // TACTICON_SOURCE_DIR and TACTICON_DATA_DIR come from the build as string literals, which is
    // why the data path can be joined by literal concatenation.
    const std::filesystem::path source = TACTICON_SOURCE_DIR;
    // The process id in the name keeps test processes running side by side from writing the same
    // output file.
    const std::filesystem::path output = std::filesystem::temp_directory_path() /
                                         ("tacticon-runs-" + std::to_string(::getpid()) + ".inc");
    // Without a file name the generator reads the committed data/factory-rules.ini.
    const std::string command = "python3 \"" + (source / "tools/gen_catalogue_runs.py").string() +
                                "\" --expansion \"" TACTICON_DATA_DIR
                                "/factory-rules-aftermath.ini\" --output \"" +
                                output.string() + "\"";
    // Any exit status other than 0 stops the test here, including a missing python3 or a generator
    // error, and the failure message shows the full command.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto generated = Split(ReadFile(output), '\n');
    std::filesystem::remove(output);
    const auto committed = Split(ReadFile(source / "src/core/catalogue/CatalogueRuns.inc"), '\n');
    // The size floor keeps two empty or cut-off files from passing by matching each other.
    ASSERT_GT(committed.size(), 5000U);
    // mismatch stops at the end of the shorter range, so the two texts are equal only when both
    // iterators reach their ends. The reported line is counted from 1.
    const auto diverge =
        std::mismatch(generated.begin(), generated.end(), committed.begin(), committed.end());
    EXPECT_TRUE(diverge.first == generated.end() && diverge.second == committed.end())
        << "first difference at line " << (diverge.first - generated.begin()) + 1;
}
#endif

TEST(CatalogueData, HardLevelIsReadFromTheDifficultSection) {
    EXPECT_EQ(EntryName(*Cat().LoadEntry(60016)), "Difficult");
}

// The list entry must keep its full length of 574 characters and split into 31 key lines. Checking
// the last line's key and descriptor shows the list was not cut short.
TEST(CatalogueData, AiKeyListIsReadWhole) {
    const auto list = Cat().LoadEntry(302);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 574U);
    const auto lines = SplitKeyList(*list);
    ASSERT_EQ(lines.size(), 31U);
    EXPECT_EQ(lines.front().key, "AttackInterval");
    EXPECT_EQ(lines.back().key, "PowerEmergency");
    EXPECT_EQ(lines.back().descriptorId, 10182);
}

// The fifth line (index 4) of list 200 must be UnitCrateType. Its descriptor's f1 and f2 select
// the offered choices: 24 consecutive ids from 2100 to 2123, the Infantry group's 2100 to 2110
// followed by the Civilians group's 2111 to 2123.
TEST(CatalogueData, UnitCrateTypeOffersInfantryAndCiviliansOnly) {
    const auto line = SplitKeyList(*Cat().LoadEntry(200)).at(4);
    ASSERT_EQ(line.key, "UnitCrateType");
    const KeyDescriptor d = ParseKeyDescriptor(*Cat().LoadEntry(line.descriptorId));
    const auto ids = Cat().ChoiceIds(d.f1, d.f2);
    ASSERT_EQ(ids.size(), 24U);
    EXPECT_EQ(ids.front(), 2100);
    EXPECT_EQ(ids.back(), 2123);
}

// The complete runs the catalogue fixes, one item per template, compared whole.
struct FixedRun {
    std::string name;
    EntryId first;
    std::vector<std::string> members;
};

class CatalogueRun : public testing::TestWithParam<FixedRun> {};

// The run is compared as one vector, so a missing, extra or reordered member fails, and so does a
// run that goes on past its last listed member.
TEST_P(CatalogueRun, IsStoredExactlyAndEndsAtAFreeId) {
    const FixedRun& run = GetParam();
    std::vector<std::string> stored;
    for (const EntryId id : Cat().KeyRun(run.first))
        stored.emplace_back(*Cat().LoadEntry(id));
    EXPECT_EQ(stored, run.members);
}

// These runs also serve as the references in ExpectedTemplate (21400, 20200, 31870, 37000, 38060,
// 39000, 40000, 42000). Changing one changes the template that every item of the groups mapped to
// it is checked against.
const FixedRun kFixedRuns[] = {
    {"Engineer",
     21400,
     {"M14000|14015|;~8100 ENG",
      "L2999|3034|2999;~8101",
      "L2999|3034|2999;~8102",
      "I0|.|25;~8103",
      "L3100|3105|3100;~8104",
      "I0|.|5;~8105",
      "I0|.|4;~8106",
      "I0|.|4;~8107",
      "L3110|3112|3112;~8108",
      "I0|.|500;~8109",
      "I0|.|20;~8110",
      "I0|.|;~8111",
      "BY|N|;~8112",
      "BY|N|;~8113",
      "BY|N|;~8114",
      "BY|N|;~8115",
      "I-1|.|-1;~8116",
      "I0|.|;~8117",
      "BY|N|;~8118",
      "BY|N|;~8119",
      "I0|.|;~8120",
      "BY|N|;~8121",
      "BY|N|;~8122",
      "L2100|2114|2105;~8123",
      "BY|N|N;~8124",
      "R0|.|0;~8125",
      "BY|N|N;~8126",
      "BY|N|N;~8127",
      "BY|N|Y;~8128",
      "BY|N|N;~8129",
      "BY|N|;~8138",
      "BY|N|;~8142"}},
    {"ScudLauncher",
     20200,
     {"M14000|14015|14006,14007;~8100 SCUD",
      "L2999|3034|3034;~8101",
      "L2999|3034|2999;~8102",
      "I0|.|150;~8103",
      "L3100|3105|3102;~8104",
      "I0|.|4;~8105",
      "I0|.|5;~8106",
      "I0|.|7;~8107",
      "L3110|3112|3111;~8108",
      "I0|.|700;~8109",
      "I0|.|40;~8110",
      "I0|.|5;~8111",
      "BY|N|Y;~8112",
      "BY|N|Y;~8113",
      "BY|N|;~8114",
      "BY|N|Y;~8115",
      "I-1|.|1;~8116",
      "I0|.|;~8117",
      "BY|N|;~8118",
      "BY|N|;~8119",
      "I0|.|;~8120",
      "BY|N|;~8121",
      "BY|N|;~8122",
      "L2201|2214|2201;~8123",
      "BY|N|;~8124",
      "R0|.|0;~8125",
      "BY|N|N;~8126",
      "BY|N|;~8138",
      "BY|N|;~8142"}},
    {"PowerPlant",
     31870,
     {"M14000|14015|14001;~8100 POWR",
      "L2999|3034|2999;~8101",
      "L2999|3034|2999;~8102",
      "I0|.|400;~8103",
      "L3100|3105|3101;~8104",
      "I0|.|1;~8105",
      "I0|.|4;~8106",
      "L3110|3112|3112;~8108",
      "I0|.|300;~8109",
      "I0|.|40;~8110",
      "I0|.|;~8111",
      "BY|N|Y;~8112",
      "BY|N|;~8113",
      "BY|N|;~8114",
      "BY|N|;~8126",
      "I-1|.|-1;~8116",
      "BY|N|;~8118",
      "BY|N|;~8119",
      "I0|.|;~8120",
      "BY|N|;~8121",
      "BY|N|;~8122",
      "BY|N|;~8132",
      "I1|.|1;~8133",
      "BY|N|Y;~8134",
      "TT|F|T;~8135",
      "I.|.|100;~8136",
      "BY|N|N;~8137",
      "BY|N|Y;~8138",
      "I0|.|0;~8139",
      "BY|N|N;~8140",
      "BY|N|N;~8141",
      "L2301|2340|2324;~8123",
      "BY|N|;~8142",
      "I0|.|;~8107",
      "I0|.|;~8117"}},
    {"Colt45",
     37000,
     {"L3600|3603|3600;~8301", "I0|.|1;~8302", "BY|N|N;~8303", "BY|N|N;~8304", "I0|.|50;~8305",
      "L3201|3217|3202;~8306", "I0|.|5;~8307", "R0|.|5.75;~8308", "L3500|3518|3501;~8309",
      "I0|100|100;~8310", "L4300|4307|4301;~8311", "BY|N|N;~8312", "BY|N|N;~8313"}},
    {"CannonProjectile",
     38060,
     {"I0|.|0;~8408", "BY|N|N;~8409", "BY|N|N;~8410", "L3900|3912|3902;~8411", "BY|N|N;~8412",
      "BY|N|N;~8413", "BY|N|N;~8414", "BY|N|N;~8415", "I0|.|0;~8416",          "BY|N|N;~8417",
      "BY|N|N;~8418", "BY|N|Y;~8419", "BY|N|N;~8420", "BY|N|N;~8421",          "I0|.|;~8423",
      "BY|N|N;~8424", "BY|N|N;~8425", "BY|N|N;~8426", "BY|N|Y;~8427",          "BY|N|N;~8428",
      "BY|N|N;~8429", "BY|N|N;~8430"}},
    {"SaWarhead",
     39000,
     {"I0|.|3;~8500", "BY|N|N;~8501", "BY|N|N;~8502", "BY|N|N;~8503",
      "V.|.| 100% 50% 60% 25% 25%;~8504", "L3800|3806|3802;~8505", "L3850|3855|3851;~8506"}},
    {"ClearLand",
     40000,
     {"P0|100|0;~3860", "P0|100|90;~3861", "P0|100|80;~3862", "P0|100|60;~3863", "BY|N|Y;~3864"}},
    {"SleepMission",
     42000,
     {"BY|N|N;~3870", "BY|N|Y;~3871", "BY|N|N;~3872", "BY|N|N;~3873", "BY|N|N;~3874",
      "BY|N|N;~3875", "R0|.|1.0;~3876", "R0|.|1.0;~3877"}},
};

INSTANTIATE_TEST_SUITE_P(Items, CatalogueRun, testing::ValuesIn(kFixedRuns),
                         [](const auto& row) { return row.param.name; });

// The items of each group, by INI section, in id order.
struct ItemGroup {
    // first and last bound the group's item entries inclusively; sections lists the expected INI
    // sections, comma separated, in id order.
    std::string name;
    EntryId first;
    EntryId last;
    std::string sections;
};

class CatalogueItemGroup : public testing::TestWithParam<ItemGroup> {};

// Every id from first to last must parse as an item, so sections must hold last - first + 1 names:
// 2201 to 2214 gives the 14 land vehicles. Each item's run must also be non-empty.
TEST_P(CatalogueItemGroup, HoldsItsItemsEachWithAKeyRun) {
    const ItemGroup& group = GetParam();
    std::vector<std::string> sections;
    for (EntryId id = group.first; id <= group.last; ++id) {
        const auto item = ParseItemEntry(*Cat().LoadEntry(id));
        ASSERT_TRUE(item) << id;
        sections.push_back(item->section);
        EXPECT_FALSE(Cat().KeyRun(item->firstDescriptorId).empty()) << item->section;
    }
    EXPECT_EQ(sections, Split(group.sections, ','));
}

// Order matters here. RangesOfTheTreeAreTheGroups compares this array index by index with
// kItemRanges, and ExpectedTemplate and the template test find a group by its index.
const ItemGroup kItemGroups[] = {
    {"LandVehicles", 2201, 2214,
     "V2RL,1TNK,3TNK,2TNK,4TNK,MRJ,MGG,ARTY,HARV,MCV,JEEP,APC,MNLY,TRUK"},
    {"Aircraft", 2400, 2406, "BADR,U2,MIG,YAK,TRAN,HELI,HIND"},
    {"SeaVehicles", 2215, 2219, "SS,DD,CA,LST,PT"},
    {"Infantry", 2100, 2110, "DOG,E1,E2,E3,E4,E6,SPY,THF,E7,MEDI,GNRL"},
    {"Civilians", 2111, 2123, "EINSTEIN,DELPHI,CHAN,C1,C2,C3,C4,C5,C6,C7,C8,C9,C10"},
    {"Weapons", 2301, 2313, "IRON,FCOM,ATEK,PDOX,WEAP,SYRD,SPEN,PBOX,HBOX,TSLA,GUN,AGUN,FTUR"},
    {"NonWeapons", 2314, 2331,
     "FACT,HOSP,PROC,SILO,HPAD,DOME,GAP,SAM,MSLO,AFLD,POWR,APWR,STEK,BARR,TENT,KENN,FIX,BIO"},
    {"Others", 2332, 2340, "SBAG,BRIK,FENC,CYCL,BARB,WOOD,BARL,MINV,MINP"},
    {"Fakes", 2341, 2345, "FACF,WEAF,SYRF,SPEF,DOMF"},
    {"Civilian", 2901, 2937,
     "V01,V02,V03,V04,V05,V06,V07,V08,V09,V10,V11,V12,V13,V14,V15,V16,V17,V18,V19,V20,V21,V22,V23,"
     "V24,V25,V26,V27,V28,V29,V30,V31,V32,V33,V34,V35,V36,V37"},
    {"WeaponTypes", 4101, 4135,
     "Colt45,ZSU-23,Vulcan,Maverick,Camera,FireballLauncher,Flamer,Sniper,ChainGun,Pistol,"
     "M1Carbine,Dragon,Hellfire,Grenade,75mm,90mm,105mm,120mm,TurretGun,MammothTusk,155mm,M60mg,"
     "TeslaZap,Nike,RedEye,8Inch,Stinger,TorpTube,2Inch,DepthCharge,ParaBomb,DogJaw,Heal,SCUD,"
     "Napalm"},
    {"ProjectileTypes", 4000, 4017,
     "Invisible,LeapDog,Cannon,Ack,Torpedo,FROG,HeatSeeker,LaserGuided,AAMissile,Lobbed,Catapult,"
     "Bomblet,Ballistic,Parachute,GPSSatellite,NukeUp,NukeDown,Fireball"},
    {"WarheadsTypes", 3300, 3307, "SA,HE,AP,Fire,HollowPoint,Super,Organic,Nuke"},
    {"LandTypes", 3400, 3408, "Clear,Rough,Road,Water,Rock,Wall,Ore,Beach,River"},
    {"MissionControl", 3700, 3722,
     "Sleep,Harmless,Sticky,Attack,Move,QMove,Retreat,Guard,Enter,Capture,Harvest,Area "
     "Guard,Stop,Hunt,Unload,Sabotage,Construction,Selling,Repair,Rescue,Missile,Return,Ambush"},
};

INSTANTIATE_TEST_SUITE_P(Groups, CatalogueItemGroup, testing::ValuesIn(kItemGroups),
                         [](const auto& row) { return row.param.name; });

// The same count and the same bounds at each index, so the tree's ranges and this table name the
// groups in one order.
TEST(CatalogueItemGroup, RangesOfTheTreeAreTheGroups) {
    ASSERT_EQ(kItemRanges.size(), std::size(kItemGroups));
    for (std::size_t i = 0; i < kItemRanges.size(); ++i) {
        EXPECT_EQ(kItemRanges[i].first, kItemGroups[i].first);
        EXPECT_EQ(kItemRanges[i].last, kItemGroups[i].last);
    }
}

// What a run member says of its key apart from the default.
struct Member {
    std::string key;
    char type;
    std::string f1, f2;
    // The defaulted equality covers key, type code, f1 and f2 only. The default value therefore
    // plays no part when an item is matched against its template.
    bool operator==(const Member&) const = default;
};

// Lets gtest print Members in a failed comparison as the key, then the type code run together with
// f1, a bar, and f2.
std::ostream& operator<<(std::ostream& out, const Member& m) {
    return out << m.key << ' ' << m.type << m.f1 << '|' << m.f2;
}

// Builds the member list from the run starting at first, taking each member's key name from
// RunKeyName; a member without one is recorded as "?".
std::vector<Member> Members(EntryId first) {
    std::vector<Member> members;
    for (const EntryId id : Cat().KeyRun(first)) {
        const KeyDescriptor d = ParseKeyDescriptor(*Cat().LoadEntry(id));
        const auto key = Cat().RunKeyName(id);
        members.push_back({key ? key->name : "?", d.typeCode, d.f1, d.f2});
    }
    return members;
}

// Gives the first member with that key, or null when no member has it.
Member* Find(std::vector<Member>& members, const std::string& key) {
    const auto it =
        std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.key == key; });
    return it == members.end() ? nullptr : &*it;
}

// The template of an item: the keys of its group's reference item (one of the complete runs
// above), with the departures of its group and of the item itself.
std::vector<Member> ExpectedTemplate(std::size_t group, const std::string& section) {
    // Maps each group to the run its items share. at() throws for a group missing from this map,
    // which fails the calling test.
    const std::map<std::string, EntryId> reference = {
        {"Infantry", 21400},      {"Civilians", 21400},   {"LandVehicles", 20200},
        {"Aircraft", 20200},      {"SeaVehicles", 20200}, {"Weapons", 31870},
        {"NonWeapons", 31870},    {"Others", 31870},      {"Fakes", 31870},
        {"Civilian", 31870},      {"WeaponTypes", 37000}, {"ProjectileTypes", 38060},
        {"WarheadsTypes", 39000}, {"LandTypes", 40000},   {"MissionControl", 42000}};
    // Groups listed here replace Image's f1 and f2 in the reference with their own pair. Infantry
    // and Civilians both take 2100 and 2114; the four building groups take 2301 and 2340.
    const std::map<std::string, std::pair<std::string, std::string>> images = {
        {"Infantry", {"2100", "2114"}},     {"Civilians", {"2100", "2114"}},
        {"LandVehicles", {"2201", "2214"}}, {"Aircraft", {"2400", "2406"}},
        {"SeaVehicles", {"2215", "2219"}},  {"Weapons", {"2301", "2340"}},
        {"NonWeapons", {"2301", "2340"}},   {"Others", {"2301", "2340"}},
        {"Fakes", {"2301", "2340"}},        {"Civilian", {"2901", "2937"}}};
    const std::string& name = kItemGroups[group].name;
    std::vector<Member> keys = Members(reference.at(name));
    if (Member* image = Find(keys, "Image"); image && images.count(name) != 0)
        std::tie(image->f1, image->f2) = images.at(name);
    // Civilians and GNRL depart from the reference only in TechLevel's f1. Find is dereferenced
    // without a check, so the reference run must contain TechLevel, as must the weapon run for
    // Damage below.
    if (name == "Civilians" || section == "GNRL")
        Find(keys, "TechLevel")->f1 = "-1";
    // For Heal, Damage's f1 becomes "." and the member at index 10 moves to the end, so every
    // later member shifts down by one place.
    if (section == "Heal") {
        Find(keys, "Damage")->f1 = ".";
        std::rotate(keys.begin() + 10, keys.begin() + 11, keys.end());
    }
    // Bomblet and Parachute each carry one extra member, RangeLimit, after the reference keys.
    if (section == "Bomblet" || section == "Parachute")
        keys.push_back({"RangeLimit", 'I', "0", "."});
    // These five missions keep only the first six of the eight members of the Sleep run.
    const std::set<std::string> sixKeyMissions = {"Stop", "Construction", "Selling", "Return",
                                                  "Ambush"};
    if (sixKeyMissions.count(section) != 0)
        keys.resize(6);
    return keys;
}

// Besides matching its template, no key may appear twice in one item's run: set::insert reports
// false on a second name.
TEST(CatalogueRuns, EachItemHasItsTemplatesKeysOnceInOrder) {
    for (std::size_t group = 0; group < std::size(kItemGroups); ++group) {
        for (EntryId id = kItemGroups[group].first; id <= kItemGroups[group].last; ++id) {
            const auto item = ParseItemEntry(*Cat().LoadEntry(id));
            const auto members = Members(item->firstDescriptorId);
            EXPECT_EQ(members, ExpectedTemplate(group, item->section)) << item->section;
            std::set<std::string> names;
            for (const Member& m : members)
                EXPECT_TRUE(names.insert(m.key).second) << item->section << ' ' << m.key;
        }
    }
}

// The first descriptor of a unit run ends its description with the item's section, while the
// weapon-type run's first description carries only the shared text.
TEST(CatalogueRuns, FirstMemberOfUnitsAndBuildingsNotesTheItem) {
    EXPECT_EQ(ParseKeyDescriptor(*Cat().LoadEntry(20237)).description, "~8100 1TNK");
    EXPECT_EQ(ParseKeyDescriptor(*Cat().LoadEntry(37020)).description, "~8301");
}

// Every descriptor the tree reaches: the lines of the key lists and the members of the runs.
std::vector<EntryId> ReachableDescriptors() {
    std::vector<EntryId> ids;
    for (EntryId list : {200, 201, 202, 203, 204, 205, 206, 207, 208, 209})
        for (const KeyListLine& line : SplitKeyList(*Cat().LoadEntry(list)))
            ids.push_back(line.descriptorId);
    for (EntryId list = 300; list <= 315; ++list)
        for (const KeyListLine& line : SplitKeyList(*Cat().LoadEntry(list)))
            ids.push_back(line.descriptorId);
    for (const ItemRange& range : kItemRanges)
        for (EntryId id = range.first; id <= range.last; ++id)
            for (const EntryId member :
                 Cat().KeyRun(ParseItemEntry(*Cat().LoadEntry(id))->firstDescriptorId))
                ids.push_back(member);
    return ids;
}

// The powerup animation names are gathered first, so that each Powerup key's second default field
// can be looked up among them. Every comma-separated default of a Choice or MultiChoice key, read
// as a number, must be among the ids that f1 and f2 offer. The final count above 500 shows the
// loop really checked defaults and did not skip them all.
TEST(CatalogueDefaults, EveryChoiceDefaultIsInItsList) {
    std::set<std::string> animations;
    for (const EntryId id : Cat().ChoiceIds(std::to_string(kPowerupAnimationsId), "."))
        animations.insert(ChoiceName(*Cat().LoadEntry(id)));
    int choices = 0;
    for (const EntryId id : ReachableDescriptors()) {
        const auto text = Cat().LoadEntry(id);
        ASSERT_TRUE(text) << id;
        const KeyDescriptor d = ParseKeyDescriptor(*text);
        ASSERT_TRUE(d.hasFields && d.type != KeyType::None) << id;
        const auto offered = Cat().ChoiceIds(d.f1, d.f2);
        if ((d.type == KeyType::Choice || d.type == KeyType::MultiChoice) && !d.f3.empty()) {
            for (const std::string& choice : Split(d.f3, ',')) {
                ++choices;
                const auto chosen = static_cast<EntryId>(ReadNumber(choice));
                EXPECT_NE(std::find(offered.begin(), offered.end(), chosen), offered.end())
                    << id << ' ' << *text;
            }
        }
        if (d.type == KeyType::Powerup) {
            // at(1) throws when f3 holds no comma, which fails the test as well.
            EXPECT_EQ(animations.count(Split(d.f3, ',').at(1)), 1U) << id << ' ' << *text;
        }
    }
    EXPECT_GT(choices, 500);
}

// Flat sections ("difficult") and item sections ("AREA GUARD") are both found regardless of case.
// "Hard" finds nothing: only the section's own name is looked up, not the label it shows.
TEST(CatalogueSectionKeys, FindsFlatSectionsAndItemsWithoutRegardToCase) {
    const auto hard = FindSectionKeys(Cat(), "difficult");
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->size(), 12U);
    EXPECT_EQ(hard->front().name, "Airspeed");
    EXPECT_EQ(hard->front().descriptorId, 10340);
    const auto general = FindSectionKeys(Cat(), "General");
    ASSERT_TRUE(general);
    EXPECT_EQ(general->size(), 96U);
    const auto guard = FindSectionKeys(Cat(), "AREA GUARD");
    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->size(), 8U);
    EXPECT_FALSE(FindSectionKeys(Cat(), "Hard"));
}

} // namespace
} // namespace tacticon
