#pragma once

#include "core/catalogue/Catalogue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// The fixed places from which the code walks the catalogue, and the lookup of the keys the
// catalogue knows for one INI section.

// The animation names of every power-up key: the choice run that starts here.
inline constexpr EntryId kPowerupAnimationsId = 9200;

// An id range of item entries; absent ids inside it are skipped.
struct ItemRange {
    std::string_view group;
    EntryId first;
    EntryId last;
};

inline constexpr std::array<ItemRange, 15> kItemRanges{{
    {"Land Vehicles", 2201, 2214},
    {"Aircraft", 2400, 2406},
    {"Sea Vehicles", 2215, 2219},
    {"Infantry", 2100, 2110},
    {"Civilians", 2111, 2123},
    {"Weapons", 2301, 2313},
    {"Non-Weapons", 2314, 2331},
    {"Others", 2332, 2340},
    {"Fakes", 2341, 2345},
    {"Civilian", 2901, 2937},
    {"Weapon Types", 4101, 4135},
    {"Projectile Types", 4000, 4017},
    {"Warheads Types", 3300, 3307},
    {"Land Types", 3400, 3408},
    {"Mission Control", 3700, 3722},
}};

// A section entry and the key lists of its section (the General section has one per group, in
// the order the tree shows them).
struct FlatSection {
    EntryId sectionId;
    std::array<EntryId, 10> keyLists; // 0 ends the list
};

inline constexpr std::array<FlatSection, 17> kFlatSections{{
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
}};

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
