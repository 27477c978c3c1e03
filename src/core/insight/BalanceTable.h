#pragma once

#include "core/game/GameReads.h"
#include "core/stack/LayerStack.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

class Catalogue;

// The items of one kind side by side: a row per item, a column per key that matters for balance,
// each cell the value the game reads over a stack of rules files (a plain file is a stack of one
// layer) and the layer that sets it. A unit's weapon columns (damage, rate of fire, range) show
// the keys of the weapon its Primary names, so editing one edits the weapon. Computed columns
// (damage per minute) are read-only.
enum class BalanceKind { Infantry, Vehicles, Ships, Aircraft, Buildings, Weapons, Warheads };

inline constexpr std::array<BalanceKind, 7> kBalanceKinds{
    BalanceKind::Infantry,  BalanceKind::Vehicles, BalanceKind::Ships,    BalanceKind::Aircraft,
    BalanceKind::Buildings, BalanceKind::Weapons,  BalanceKind::Warheads,
};

// "infantry", "vehicles", "ships", "aircraft", "buildings", "weapons", "warheads".
const char* BalanceKindName(BalanceKind kind);
// The kind of a name as BalanceKindName gives it, letter case ignored.
std::optional<BalanceKind> BalanceKindFromName(std::string_view name);

struct BalanceColumn {
    std::string heading; // "Cost", "Primary Damage", "DPM"
    std::string key;     // the key read; empty for a computed column
    std::string via;     // "Primary": the key lives in the section the row's Primary names
    bool numeric = false;
};

struct BalanceCell {
    std::string section; // where the value lives; empty for a computed cell or no weapon
    std::string key;
    std::string value;                // in effect; empty when nothing sets it
    std::optional<std::size_t> layer; // the layer that sets it; nullopt: built-in or unset
    bool builtIn = false;             // the game's built-in value is in effect
    std::optional<double> number;     // the game's reading of a numeric value
    bool Editable() const { return !section.empty() && !key.empty(); }
};

struct BalanceRow {
    std::string section; // "2TNK"
    std::string name;    // "Medium tank"
    std::vector<BalanceCell> cells;
};

struct BalanceTable {
    BalanceKind kind = BalanceKind::Vehicles;
    std::vector<BalanceColumn> columns;
    std::vector<BalanceRow> rows;

    // The index of a column by heading; nullopt when there is none.
    std::optional<std::size_t> Column(std::string_view heading) const;
    // The row of a section, letter case ignored; nullptr when there is none.
    const BalanceRow* Row(std::string_view section) const;
};

// The items of a kind the catalogue lists, in its order: the base game's, then the expansion's
// whose section a layer of the stack has. Each is its section and its display name.
std::vector<std::pair<std::string, std::string>>
BalanceItems(const LayerStack& stack, BalanceKind kind, const Catalogue& catalogue);

BalanceTable BuildBalanceTable(const LayerStack& stack, BalanceKind kind,
                               const Catalogue& catalogue, const SectionKinds& kinds);

// The table as text: a heading line ("Section", "Name", then the columns) and a line per row.
// CSV quotes a field that holds a comma, a quote or a line break (RFC 4180); TSV puts a blank for
// a tab or line break inside a field.
std::string BalanceCsv(const BalanceTable& table);
std::string BalanceTsv(const BalanceTable& table);

// Two tables of the same kind side by side: per row of either, per column, this file's value and
// the other's. A row only one file lists has empty values on the other side.
struct BalanceComparison {
    BalanceKind kind = BalanceKind::Vehicles;
    std::vector<BalanceColumn> columns;
    struct Row {
        std::string section;
        std::string name;
        std::vector<std::string> values;      // this file's, one per column
        std::vector<std::string> otherValues; // the other file's
        std::vector<bool> differs;
    };
    std::vector<Row> rows;
};
BalanceComparison CompareBalance(const BalanceTable& table, const BalanceTable& other);

// "Section", "Name", then per column HEADING and "HEADING (other)", and "Differs" listing the
// headings whose values differ, separated by blanks.
std::string ComparisonCsv(const BalanceComparison& comparison);
std::string ComparisonTsv(const BalanceComparison& comparison);

} // namespace tacticon
