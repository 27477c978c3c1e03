#pragma once

#include "core/insight/TreeKeys.h"
#include "core/insight/ValueCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace tacticon {

// One key whose value differs: `before` is the base's (the factory file's, or the other file's),
// `after` the file's; nullopt where the file does not set the key.
struct DiffEntry {
    std::string section;
    std::string key;
    std::optional<std::string> before;
    std::optional<std::string> after;
    std::string defaultText; // the factory default, for an INI fragment of an unset key
};

// The keys of a file's tree whose values differ from the factory file's (FactoryText), as the game
// reads them (the rule of the tree's "changed" marks, DiffersFromFactory), in tree order.
std::vector<DiffEntry> DiffAgainstDefaults(const TreeKeys& file, const ValueCheck& check);

// The keys whose values differ between two trees built from the same catalogue (`other` is the
// base). A key either file leaves unset, or sets to nothing, counts as its factory default; keys
// that then mean the same to the game are not listed, nor are choice keys one file leaves unset
// whose factory default the catalogue does not know (the rule of the "changed" marks).
std::vector<DiffEntry> DiffTrees(const TreeKeys& file, const TreeKeys& other,
                                 const ValueCheck& check);

// "[SECTION] KEY: old -> new" per entry, "(not set)" standing for a missing value.
std::string FormatDiff(const std::vector<DiffEntry>& entries);

// The differences as an INI fragment: each section once, its keys with the file's values; a key
// the file leaves unset gets its factory default (or a comment when that is unknown), which is
// what the game uses for it.
std::string FormatIniFragment(const std::vector<DiffEntry>& entries);

} // namespace tacticon
