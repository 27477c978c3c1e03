/*
 * Builds a table of one item kind over a layer stack and writes it, or a comparison of two such
 * tables, as CSV or TSV. Each kind maps to a fixed array of ColumnRule entries. BuildBalanceTable
 * copies those rules into the table's columns, then gives every item from BalanceItems one cell
 * per rule in the same order, so cells[i] belongs to columns[i]. Plain cells read a key in the
 * item's section or in the section a slot key names; computed cells come from DamageMatrix
 * readings and carry no section. CompareBalance pairs rows by section with letter case ignored,
 * and both text writers share one layout with a per-format field escaper.
 */
#include "core/insight/BalanceTable.h"

#include "core/catalogue/Catalogue.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/editor/EditorText.h"
#include "core/game/GameValue.h"
#include "core/insight/DamageMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

namespace tacticon {

namespace {

// A column of the table as data: the heading, the key, the weapon slot it goes through, or a
// computed value.
enum class Computed { None, PrimaryPerMinute, WeaponPerMinute, ArmourShare };

// When `via` is non-empty, `key` is read in the section that the row's `via` key names rather than
// in the row's own section. Computed rules leave `key` empty and are filled by BuildBalanceTable's
// switch. `armour` is read only for ArmourShare.
struct ColumnRule {
    const char* heading;
    const char* key;
    const char* via;
    bool numeric;
    Computed computed = Computed::None;
    int armour = 0;
};

// Infantry, vehicles, ships and aircraft all share these rules through ColumnsOf's default.
// Damage/min covers the Primary weapon only, even where a Secondary is shown.
constexpr ColumnRule kUnitColumns[] = {
    {"Cost", "Cost", "", true},
    {"Strength", "Strength", "", true},
    {"Armor", "Armor", "", false},
    {"Speed", "Speed", "", true},
    {"Sight", "Sight", "", true},
    {"TechLevel", "TechLevel", "", true},
    {"Owner", "Owner", "", false},
    {"Prerequisite", "Prerequisite", "", false},
    {"Points", "Points", "", true},
    {"Primary", "Primary", "", false},
    {"Primary Damage", "Damage", "Primary", true},
    {"Primary ROF", "ROF", "Primary", true},
    {"Primary Range", "Range", "Primary", true},
    {"Secondary", "Secondary", "", false},
    {"Secondary Damage", "Damage", "Secondary", true},
    {"Secondary ROF", "ROF", "Secondary", true},
    {"Damage/min", "", "", true, Computed::PrimaryPerMinute},
};

// Power takes the place of Speed, and there are no Secondary columns.
constexpr ColumnRule kBuildingColumns[] = {
    {"Cost", "Cost", "", true},
    {"Strength", "Strength", "", true},
    {"Armor", "Armor", "", false},
    {"Power", "Power", "", true},
    {"Sight", "Sight", "", true},
    {"TechLevel", "TechLevel", "", true},
    {"Owner", "Owner", "", false},
    {"Prerequisite", "Prerequisite", "", false},
    {"Points", "Points", "", true},
    {"Primary", "Primary", "", false},
    {"Primary Damage", "Damage", "Primary", true},
    {"Primary ROF", "ROF", "Primary", true},
    {"Primary Range", "Range", "Primary", true},
    {"Damage/min", "", "", true, Computed::PrimaryPerMinute},
};

// A row here is itself a weapon section, so no column goes through a slot.
constexpr ColumnRule kWeaponColumns[] = {
    {"Damage", "Damage", "", true},    {"ROF", "ROF", "", true},
    {"Range", "Range", "", true},      {"Burst", "Burst", "", true},
    {"Speed", "Speed", "", true},      {"Projectile", "Projectile", "", false},
    {"Warhead", "Warhead", "", false}, {"Damage/min", "", "", true, Computed::WeaponPerMinute},
};

// The armour index picks a piece of Verses by its position, so these headings must stay in the
// order of the list's pieces.
constexpr ColumnRule kWarheadColumns[] = {
    {"Verses", "Verses", "", false},
    {"Spread", "Spread", "", true},
    {"Wall", "Wall", "", false},
    {"Wood", "Wood", "", false},
    {"Ore", "Ore", "", false},
    {"vs none", "", "", true, Computed::ArmourShare, 0},
    {"vs wood", "", "", true, Computed::ArmourShare, 1},
    {"vs light", "", "", true, Computed::ArmourShare, 2},
    {"vs heavy", "", "", true, Computed::ArmourShare, 3},
    {"vs concrete", "", "", true, Computed::ArmourShare, 4},
};

// The spans point into constexpr arrays, so they stay valid for the whole program.
std::span<const ColumnRule> ColumnsOf(BalanceKind kind) {
    switch (kind) {
    case BalanceKind::Buildings:
        return kBuildingColumns;
    case BalanceKind::Weapons:
        return kWeaponColumns;
    case BalanceKind::Warheads:
        return kWarheadColumns;
    default:
        return kUnitColumns;
    }
}

// Whether the catalogue's group `range` holds items of `kind`.
bool GroupHolds(const ItemRange& range, BalanceKind kind) {
    // Unit kinds match the catalogue group's name exactly, letter case included. The other kinds
    // match by category.
    switch (kind) {
    case BalanceKind::Infantry:
        return range.group == "Infantry";
    case BalanceKind::Vehicles:
        return range.group == "Land Vehicles";
    case BalanceKind::Ships:
        return range.group == "Sea Vehicles";
    case BalanceKind::Aircraft:
        return range.group == "Aircraft";
    case BalanceKind::Buildings:
        // Civilian buildings are scenery, not part of anyone's balance.
        return range.category == ItemCategory::Building && range.group != "Civilian";
    case BalanceKind::Weapons:
        return range.category == ItemCategory::Weapon;
    case BalanceKind::Warheads:
        return range.category == ItemCategory::Warhead;
    }
    // Reached only for a value outside the enum.
    return false;
}

// An empty slot and "none" in any letter case both mean that no weapon is named.
bool IsNone(std::string_view name) {
    return name.empty() || ToLowerAscii(name) == "none";
}

// Whole numbers as they are; other numbers with at most two decimals, trailing zeros dropped.
std::string NumberText(double value) {
    // A value within 1e-9 of a whole number prints as an integer. Otherwise "%.2f" always leaves a
    // point, so stripping zeros cannot reach the integer digits: 10.001 gives "10.00", then "10.",
    // then "10".
    if (std::abs(value - std::round(value)) < 1e-9) {
        return std::to_string(static_cast<long long>(std::llround(value)));
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Gives a number only when the section's kind and game key are known and the key reads as a whole
// or fixed-point number; text keys give nullopt. A fixed value's raw 8.8 form is divided by 256,
// so "75%" (raw 192) gives 0.75. A hexadecimal form with no digit gives nullopt.
std::optional<double> NumberOf(const SectionKinds& kinds, std::string_view section,
                               std::string_view key, const std::string& value) {
    if (value.empty()) {
        return std::nullopt;
    }
    const auto kind = kinds.Of(section);
    const GameKey* gameKey = kind ? FindGameKey(*kind, key) : nullptr;
    if (gameKey == nullptr) {
        return std::nullopt;
    }
    switch (gameKey->reader) {
    case GameReader::WholeNumber:
        if (const auto number = ReadWholeNumber(value)) {
            return static_cast<double>(*number);
        }
        return std::nullopt;
    case GameReader::Fixed:
        return ReadFixed(value) / 256.0;
    default:
        return std::nullopt;
    }
}

// When a layer sets the key, the cell records that layer and its text. Otherwise EffectiveValue
// supplies the built-in value, and builtIn is set only when that value is non-empty. The section
// and key are always filled, so even an empty cell stays editable.
BalanceCell ReadCell(const LayerStack& stack, const SectionKinds& kinds, std::string_view section,
                     std::string_view key) {
    BalanceCell cell;
    cell.section = std::string(section);
    cell.key = std::string(key);
    const GameEffective effective = stack.EffectiveInGame(section, key, kinds);
    if (effective.setter) {
        cell.layer = effective.setter->layer;
        cell.value = effective.setter->value;
    } else {
        cell.value = EffectiveValue(stack, kinds, section, key);
        cell.builtIn = !cell.value.empty();
    }
    cell.number = NumberOf(kinds, section, key, cell.value);
    return cell;
}

// Section and key stay empty, so Editable() is false for a computed cell.
BalanceCell ComputedCell(double value) {
    BalanceCell cell;
    cell.value = NumberText(value);
    cell.number = value;
    return cell;
}

// Every line, the heading line included, ends with '\n', and there is no separator before the
// first field.
std::string JoinLine(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += separator;
        }
        line += fields[i];
    }
    line += '\n';
    return line;
}

// A field is quoted only when it must be, and inner quotes are doubled: a"b,c becomes "a""b,c".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// Tabs and line breaks become blanks, so a field can never split a column or a line. Unlike CSV,
// this cannot be undone on reading.
std::string TsvField(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

// Headings pass through the same escaper as data. Each row writes its cells in column order, which
// relies on BuildBalanceTable giving exactly one cell per column.
template <class Field>
std::string TableText(const BalanceTable& table, char separator, Field field) {
    std::vector<std::string> fields{"Section", "Name"};
    for (const BalanceColumn& column : table.columns) {
        fields.push_back(field(column.heading));
    }
    std::string text = JoinLine(fields, separator);
    for (const BalanceRow& row : table.rows) {
        fields = {field(row.section), field(row.name)};
        for (const BalanceCell& cell : row.cells) {
            fields.push_back(field(cell.value));
        }
        text += JoinLine(fields, separator);
    }
    return text;
}

// Each column becomes two fields, this table's then the other's. A final field lists the headings
// that differ, for example "Cost Speed". The loop indexes values, otherValues and differs by
// column, which CompareBalance sizes to the column count.
template <class Field>
std::string ComparisonText(const BalanceComparison& comparison, char separator, Field field) {
    std::vector<std::string> fields{"Section", "Name"};
    for (const BalanceColumn& column : comparison.columns) {
        fields.push_back(field(column.heading));
        fields.push_back(field(column.heading + " (other)"));
    }
    fields.emplace_back("Differs");
    std::string text = JoinLine(fields, separator);
    for (const BalanceComparison::Row& row : comparison.rows) {
        fields = {field(row.section), field(row.name)};
        std::string differs;
        for (std::size_t i = 0; i < comparison.columns.size(); ++i) {
            fields.push_back(field(row.values[i]));
            fields.push_back(field(row.otherValues[i]));
            if (row.differs[i]) {
                // A blank goes only between headings, never before the first.
                differs += (differs.empty() ? "" : " ") + comparison.columns[i].heading;
            }
        }
        fields.push_back(field(differs));
        text += JoinLine(fields, separator);
    }
    return text;
}

} // namespace

// BalanceKindFromName matches against these exact lower-case names. The fallback for a value
// outside the enum equals BalanceTable's default kind.
const char* BalanceKindName(BalanceKind kind) {
    switch (kind) {
    case BalanceKind::Infantry:
        return "infantry";
    case BalanceKind::Vehicles:
        return "vehicles";
    case BalanceKind::Ships:
        return "ships";
    case BalanceKind::Aircraft:
        return "aircraft";
    case BalanceKind::Buildings:
        return "buildings";
    case BalanceKind::Weapons:
        return "weapons";
    case BalanceKind::Warheads:
        return "warheads";
    }
    return "vehicles";
}

// The input is lowercased and compared with each kind's name: "Ships" gives Ships, and an unknown
// name gives nullopt.
std::optional<BalanceKind> BalanceKindFromName(std::string_view name) {
    const std::string lower = ToLowerAscii(name);
    for (const BalanceKind kind : kBalanceKinds) {
        if (lower == BalanceKindName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

// Headings are compared exactly, letter case included, and the first match wins.
std::optional<std::size_t> BalanceTable::Column(std::string_view heading) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].heading == heading) {
            return i;
        }
    }
    return std::nullopt;
}

// When two rows differ only in letter case, the first is returned.
const BalanceRow* BalanceTable::Row(std::string_view section) const {
    const std::string lower = ToLowerAscii(section);
    for (const BalanceRow& row : rows) {
        if (ToLowerAscii(row.section) == lower) {
            return &row;
        }
    }
    return nullptr;
}

// Entries that fail to load or parse are skipped. Base ranges run before expansion ranges, which
// gives the catalogue's base-then-expansion order.
std::vector<std::pair<std::string, std::string>>
BalanceItems(const LayerStack& stack, BalanceKind kind, const Catalogue& catalogue) {
    std::vector<std::pair<std::string, std::string>> items;
    auto addRange = [&](const ItemRange& range, bool expansion) {
        if (!GroupHolds(range, kind)) {
            return;
        }
        // Both ends of the range are included.
        for (EntryId id = range.first; id <= range.last; ++id) {
            const auto text = catalogue.LoadEntry(id);
            const auto item = text ? ParseItemEntry(*text) : std::nullopt;
            if (!item) {
                continue;
            }
            if (expansion) {
                // The expansion's items count where a layer has their section, as in the tree.
                bool present = false;
                // Any layer whose file has the section counts, whether or not it sets a key there.
                for (std::size_t i = 0; i < stack.Size() && !present; ++i) {
                    present = stack.At(i).file.HasSection(item->section);
                }
                if (!present) {
                    continue;
                }
            }
            items.emplace_back(item->section, TrimBlanks(item->display));
        }
    };
    for (const ItemRange& range : kItemRanges) {
        addRange(range, false);
    }
    for (const ItemRange& range : kExpansionItemRanges) {
        addRange(range, true);
    }
    return items;
}

// Damage limits are read once and shared by every row's computed cells.
BalanceTable BuildBalanceTable(const LayerStack& stack, BalanceKind kind,
                               const Catalogue& catalogue, const SectionKinds& kinds) {
    BalanceTable table;
    table.kind = kind;
    const std::span<const ColumnRule> rules = ColumnsOf(kind);
    for (const ColumnRule& rule : rules) {
        table.columns.push_back({rule.heading, rule.key, rule.via, rule.numeric});
    }
    const DamageLimits limits = ReadDamageLimits(stack, kinds);
    for (auto& [section, name] : BalanceItems(stack, kind, catalogue)) {
        BalanceRow row;
        row.section = section;
        row.name = name;
        for (const ColumnRule& rule : rules) {
            switch (rule.computed) {
            case Computed::None: {
                std::string where = section;
                // `via` is a C string, so this tests whether it is non-empty. For example, with
                // Primary=90mm, the Damage column is read in [90mm]. With no weapon, an empty cell
                // keeps the columns aligned, and `continue` moves on to the next rule.
                if (*rule.via != '\0') {
                    where = EffectiveValue(stack, kinds, section, rule.via);
                    if (IsNone(where)) {
                        row.cells.emplace_back(); // no weapon in that slot
                        continue;
                    }
                }
                // For a slot column, `where` is the weapon's section, so editing the cell edits
                // that weapon for every unit that names it.
                row.cells.push_back(ReadCell(stack, kinds, where, rule.key));
                break;
            }
            case Computed::PrimaryPerMinute: {
                // The shot pattern comes from the unit: Primary equal to Secondary, or either
                // weapon's Burst above 1. The value is the weapon's raw Damage times its shots per
                // minute and ignores armour.
                const std::string primary = EffectiveValue(stack, kinds, section, "Primary");
                if (IsNone(primary)) {
                    row.cells.emplace_back();
                    break;
                }
                const bool twoShooter = IsTwoShooter(stack, kinds, section);
                const WeaponDamage weapon =
                    ReadWeaponDamage(stack, kinds, limits, primary, twoShooter);
                row.cells.push_back(
                    ComputedCell(weapon.damage * ShotsPerMinute(weapon.rof, weapon.twoShooter)));
                break;
            }
            case Computed::WeaponPerMinute: {
                // The row's section is itself the weapon. A Burst above 1 still switches
                // ReadWeaponDamage to the two-shot pattern.
                const WeaponDamage weapon = ReadWeaponDamage(stack, kinds, limits, section);
                row.cells.push_back(
                    ComputedCell(weapon.damage * ShotsPerMinute(weapon.rof, weapon.twoShooter)));
                break;
            }
            case Computed::ArmourShare: {
                // A warhead with no Verses counts as full damage against every armour. The header
                // says ReadVerses fills missing pieces with 0 and ignores extra ones, so indexes 0
                // to 4 hold.
                std::string verses = EffectiveValue(stack, kinds, section, "Verses");
                if (verses.empty()) {
                    verses = "100%,100%,100%,100%,100%";
                }
                const std::uint16_t raw = ReadVerses(verses)[static_cast<std::size_t>(rule.armour)];
                // The number is a percentage (raw 192 gives 192*100/256 = 75), while the shown
                // text becomes FixedPercentText's "75%".
                BalanceCell cell = ComputedCell(raw * 100.0 / 256.0);
                cell.value = FixedPercentText(raw);
                row.cells.push_back(std::move(cell));
                break;
            }
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string BalanceCsv(const BalanceTable& table) {
    return TableText(table, ',', CsvField);
}

std::string BalanceTsv(const BalanceTable& table) {
    return TableText(table, '\t', TsvField);
}

// Columns come from `table` alone, so `other` is assumed to be of the same kind. Rows of `table`
// come first, in order, each paired with the other table's row by section with letter case
// ignored. Rows found only in `other` follow. A missing side gives all empty values.
BalanceComparison CompareBalance(const BalanceTable& table, const BalanceTable& other) {
    BalanceComparison comparison;
    comparison.kind = table.kind;
    comparison.columns = table.columns;
    const std::size_t width = table.columns.size();
    // Each side is padded or cut to the column count, so every vector of a compared row has the
    // same length.
    auto valuesOf = [width](const BalanceRow* row) {
        std::vector<std::string> values(width);
        if (row != nullptr) {
            for (std::size_t i = 0; i < width && i < row->cells.size(); ++i) {
                values[i] = row->cells[i].value;
            }
        }
        return values;
    };
    auto add = [&](const BalanceRow& row, const BalanceRow* mine, const BalanceRow* theirs) {
        BalanceComparison::Row compared;
        compared.section = row.section;
        compared.name = row.name;
        compared.values = valuesOf(mine);
        compared.otherValues = valuesOf(theirs);
        for (std::size_t i = 0; i < width; ++i) {
            // Values are compared as text, so "75%" and "0.75" count as different even though the
            // game reads them alike.
            compared.differs.push_back(compared.values[i] != compared.otherValues[i]);
        }
        comparison.rows.push_back(std::move(compared));
    };
    for (const BalanceRow& row : table.rows) {
        add(row, &row, other.Row(row.section));
    }
    for (const BalanceRow& row : other.rows) {
        if (table.Row(row.section) == nullptr) {
            add(row, nullptr, &row);
        }
    }
    return comparison;
}

std::string ComparisonCsv(const BalanceComparison& comparison) {
    return ComparisonText(comparison, ',', CsvField);
}

std::string ComparisonTsv(const BalanceComparison& comparison) {
    return ComparisonText(comparison, '\t', TsvField);
}

} // namespace tacticon
