#pragma once

#include "core/catalogue/CatalogueSections.h"

#include <array>

namespace tacticon {

// The Aftermath expansion's part of the catalogue. Its file (AFTRMATH.INI) adds units, weapons, a
// warhead and a section of its own, [Aftermath]. Their entries live in id blocks apart from the
// base groups' ranges, and their choice lists run on past the base lists' last ids, so the base
// tree and its pick lists stay as they are. The tree shows an expansion item, or the [Aftermath]
// section, only when a file it reads sets one of its keys.

// The expansion's items, each range under the base group of the same name.
inline constexpr std::array<ItemRange, 5> kExpansionItemRanges{{
    {"Land Vehicles", 2500, 2504},
    {"Sea Vehicles", 2505, 2506},
    {"Infantry", 2507, 2508},
    {"Weapon Types", 4136, 4142},
    {"Warheads Types", 3308, 3308},
}};

// The [Aftermath] section: its section entry, its key list and its description.
inline constexpr EntryId kAftermathSectionId = 60017;
inline constexpr EntryId kAftermathKeyListId = 316;
inline constexpr EntryId kAftermathInfoId = 9918;

inline constexpr std::array<FlatSection, 1> kExpansionFlatSections{{
    {kAftermathSectionId, {kAftermathKeyListId}},
}};

} // namespace tacticon
