#pragma once

#include "core/catalogue/Catalogue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tacticon {

// The fixed places from which the code walks the catalogue, and the lookup of the keys the
// catalogue knows for one INI section.

// The animation names of every power-up key: the choice run that starts here.
inline constexpr EntryId kPowerupAnimationsId = 9200;

// What the items of a group are. Units and buildings sit in groups under the "Units" and
// "Structures" nodes of the tree; the groups of every other category stand at the root.
enum class ItemCategory {
    Unit,
    Building,
    Weapon,
    Projectile,
    Warhead,
    Land,
    Mission,
};

// The node that holds the groups of `category`: "Units", "Structures", or empty for a category
// whose groups stand at the root.
constexpr std::string_view CategoryNodeLabel(ItemCategory category) {
    switch (category) {
    case ItemCategory::Unit:
        return "Units";
    case ItemCategory::Building:
        return "Structures";
    default:
        return {};
    }
}

// A group of items: its node in the tree and the id range of its item entries (absent ids inside
// it are skipped).
struct ItemRange {
    std::string_view group; // the group node's label
    ItemCategory category;
    int image;      // the tree picture of a group at the root; -1 under Units and Structures,
                    // where a group shows a folder
    EntryId infoId; // the help entry of a group at the root; 0 under Units and Structures
    EntryId first;
    EntryId last;
};

// Every item group, in the order of the tree.
inline constexpr std::array<ItemRange, 15> kItemRanges{{
    {"Land Vehicles", ItemCategory::Unit, -1, 0, 2201, 2214},
    {"Aircraft", ItemCategory::Unit, -1, 0, 2400, 2406},
    {"Sea Vehicles", ItemCategory::Unit, -1, 0, 2215, 2219},
    {"Infantry", ItemCategory::Unit, -1, 0, 2100, 2110},
    {"Civilians", ItemCategory::Unit, -1, 0, 2111, 2123},
    {"Weapons", ItemCategory::Building, -1, 0, 2301, 2313},
    {"Non-Weapons", ItemCategory::Building, -1, 0, 2314, 2331},
    {"Others", ItemCategory::Building, -1, 0, 2332, 2340},
    {"Fakes", ItemCategory::Building, -1, 0, 2341, 2345},
    {"Civilian", ItemCategory::Building, -1, 0, 2901, 2937},
    {"Weapon Types", ItemCategory::Weapon, 45, 4100, 4101, 4135},
    {"Projectile Types", ItemCategory::Projectile, 46, 3999, 4000, 4017},
    {"Warheads Types", ItemCategory::Warhead, 47, 3299, 3300, 3307},
    {"Land Types", ItemCategory::Land, 41, 3399, 3400, 3408},
    {"Mission Control", ItemCategory::Mission, 40, 3699, 3700, 3722},
}};

// The Aftermath expansion's part of the catalogue. Its file (AFTRMATH.INI) adds units, weapons, a
// warhead and a section of its own, [Aftermath]. Their entries live in id blocks apart from the
// base groups' ranges, and their choice lists run on past the base lists' last ids, so the base
// tree and its pick lists stay as they are. The tree shows an expansion item, or the [Aftermath]
// section, only when a file it reads sets one of its keys.

// The expansion's items, each range under the base group of the same name.
inline constexpr std::array<ItemRange, 5> kExpansionItemRanges{{
    {"Land Vehicles", ItemCategory::Unit, -1, 0, 2500, 2504},
    {"Sea Vehicles", ItemCategory::Unit, -1, 0, 2505, 2506},
    {"Infantry", ItemCategory::Unit, -1, 0, 2507, 2508},
    {"Weapon Types", ItemCategory::Weapon, 45, 4100, 4136, 4142},
    {"Warheads Types", ItemCategory::Warhead, 47, 3299, 3308, 3308},
}};

// A section entry and the key lists of its section (the General section has one per group, in
// the order the tree shows them).
struct FlatSection {
    EntryId sectionId;
    std::array<EntryId, 10> keyLists; // 0 ends the list
};

// The sections below 60017 are the tree's; [Maximums] (60018) and [ThemeControl] (60019) follow,
// keys the game reads that the tree places by kMaximumsSectionId and kThemeControlSectionId.
inline constexpr std::array<FlatSection, 19> kFlatSections{{
    {60000, {200, 201, 202, 203, 204, 205, 207, 206, 208, 209}},
    {60001, {315}},
    {60002, {300}},
    {60003, {301}},
    {60004, {302}},
    {60005, {303}},
    {60006, {304}},
    {60007, {305}},
    {60008, {306}},
    {60009, {307}},
    {60010, {308}},
    {60011, {309}},
    {60012, {310}},
    {60013, {311}},
    {60014, {312}},
    {60015, {313}},
    {60016, {314}},
    {60018, {317}},
    {60019, {318}},
}};

// The help of an item's Name, the text the game shows for a unit or building; the tree adds it to
// every item whose kind the game reads it for, as a key without a type (plain text).
inline constexpr EntryId kNameHelpId = 8144;

// [Maximums]: its section entry, key list and description; read only at start-up.
inline constexpr EntryId kMaximumsSectionId = 60018;
inline constexpr EntryId kMaximumsKeyListId = 317;
inline constexpr EntryId kMaximumsInfoId = 9919;
// [ThemeControl]: its section entry, key list (names only) and description.
inline constexpr EntryId kThemeControlSectionId = 60019;
inline constexpr EntryId kThemeControlKeyListId = 318;
inline constexpr EntryId kThemeControlInfoId = 9920;

// The [Aftermath] section: its section entry, its key list and its description.
inline constexpr EntryId kAftermathSectionId = 60017;
inline constexpr EntryId kAftermathKeyListId = 316;
inline constexpr EntryId kAftermathInfoId = 9918;

inline constexpr std::array<FlatSection, 1> kExpansionFlatSections{{
    {kAftermathSectionId, {kAftermathKeyListId}},
}};

// The items with a picture of their own beside the editor panel: runs of item entry ids (first,
// last) of the units and buildings with artwork, the expansion's units from 2500. Each id has its
// drawing in src/ui/resources/art/items/ID.svg (CatalogueSectionsTest checks the two agree).
inline constexpr std::array<std::pair<EntryId, EntryId>, 13> kItemPictureRanges{{
    {2100, 2101},
    {2103, 2109},
    {2201, 2213},
    {2215, 2219},
    {2301, 2301},
    {2303, 2314},
    {2316, 2330},
    {2332, 2333},
    {2336, 2336},
    {2341, 2345},
    {2400, 2403},
    {2405, 2406},
    {2500, 2508},
}};

// Whether the item entry `id` has a picture (kItemPictureRanges).
constexpr bool HasItemPicture(EntryId id) {
    for (const auto& [first, last] : kItemPictureRanges) {
        if (id >= first && id <= last)
            return true;
    }
    return false;
}

// One key the catalogue knows for a section: its name as the file spells it and its descriptor
// (0 for a key list line without one).
struct SectionKey {
    std::string name;
    EntryId descriptorId = 0;
};

// The keys of an INI section, matched without regard to letter case as the game does: the lines
// of its key lists for a flat section, the named members of the item's key run for an item; the
// expansion's sections and items included. nullopt when the catalogue knows no such section.
std::optional<std::vector<SectionKey>> FindSectionKeys(const Catalogue& catalogue,
                                                       std::string_view section);

} // namespace tacticon
