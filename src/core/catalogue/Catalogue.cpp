/*
 * Reads the compiled-in catalogue: Instance builds one Catalogue from the data rows, the
 * constructor sorts them and fills a 65536-slot table that LoadEntry indexes directly, and the
 * lookups are LoadEntry plus parsing of the entry text. Entry texts follow a small grammar of "=",
 * "|", "~" and ";" separators; the free functions parse one entry each and return owned strings,
 * while Catalogue itself keeps only string_views of the row texts. Ids are read from text with
 * ReadNumber and ReadEntryId, where a number outside 0 to 65535 becomes id 0. Runs of ids (choice
 * lists, key runs) are walked upward until the first absent id.
 */
#include "core/catalogue/Catalogue.h"

#include "core/Text.h"
#include "core/catalogue/CatalogueData.h"

#include <algorithm>
#include <limits>

namespace tacticon {

namespace {

// The catalogue's grammar trims INI blanks around its fields.
std::string_view TrimLeft(std::string_view text) {
    return TrimLeading(text, IsIniBlank);
}

std::string_view TrimRight(std::string_view text) {
    return TrimTrailing(text, IsIniBlank);
}

// An id read from a field; a number outside the 16-bit range names no entry.
EntryId ReadEntryId(std::string_view text) {
    const long value = ReadNumber(text);
    // The range check is made on the long before the cast: "70000" or "-1" give 0 instead of a
    // wrapped id, and " 12x" reads as 12.
    if (value < 0 || value > std::numeric_limits<EntryId>::max())
        return 0;
    return static_cast<EntryId>(value);
}

} // namespace

// Matches the byte exactly, so a lower-case 'i' or a blank before the letter gives KeyType::None.
KeyType KeyTypeFromCode(char code) {
    switch (code) {
    case 'I':
        return KeyType::Integer;
    case 'R':
        return KeyType::Real;
    case 'P':
        return KeyType::Percent;
    case 'B':
        return KeyType::YesNo;
    case 'T':
        return KeyType::TrueFalse;
    case 'L':
        return KeyType::Choice;
    case 'M':
        return KeyType::MultiChoice;
    case 'K':
        return KeyType::Powerup;
    case 'V':
        return KeyType::Verses;
    default:
        return KeyType::None;
    }
}

// Built once, on the first call; each pair carries its row's text as a string_view, so m_rows and
// m_byId refer to the characters of the data rows.
const Catalogue& Catalogue::Instance() {
    static const Catalogue instance = [] {
        const auto data = CatalogueDataRows();
        std::vector<std::pair<EntryId, std::string_view>> rows;
        rows.reserve(data.size());
        for (const CatalogueRow& row : data)
            rows.emplace_back(row.id, row.text);
        return Catalogue(std::move(rows));
    }();
    return instance;
}

// A row with an empty text leaves its slot empty, so it counts as absent exactly like an id with
// no row.
Catalogue::Catalogue(std::vector<std::pair<EntryId, std::string_view>> rows)
    : m_rows(std::move(rows)) {
    // Stable, so that of two rows with one id the first given is the one found.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The tree's build looks up every entry several times: a direct table makes each one a load.
    m_byId.resize(std::size_t{1} << 16);
    // Walking from the back lets the earlier of two equal ids write last: rows (5,"a") then
    // (5,"b") leave m_byId[5] as "a".
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row)
        m_byId[row->first] = row->second;
}

// Every EntryId is below 65536, the size given to m_byId, so the index is always in range; id 0 is
// absent unless a row gives it a text.
std::optional<std::string_view> Catalogue::LoadEntry(EntryId id) const {
    const std::string_view text = m_byId[id];
    if (text.empty())
        return std::nullopt;
    return text;
}

// "~8000 Firepower" reads id 8000 (the digits stop at the blank); entry 8000 has no "=", so its
// whole text comes back. An absent id gives an empty string, and a description without a leading
// "~", the empty one included, comes back unchanged.
std::string Catalogue::ResolveHelp(std::string_view description) const {
    if (description.empty() || description.front() != '~')
        return std::string(description);
    const auto entry = LoadEntry(ReadEntryId(description.substr(1)));
    if (!entry)
        return {};
    const std::size_t equals = entry->find('=');
    if (equals == std::string_view::npos)
        return std::string(*entry);
    // Only leading INI blanks are dropped: "Foot =% of full speed..." gives "% of full speed...",
    // and any trailing blanks of the entry stay.
    return std::string(TrimLeft(entry->substr(equals + 1)));
}

// Two hops: the first "~" in the descriptor names a help entry, and that entry's text before "="
// is the key name. A descriptor whose "~" is followed by 8103 reaches "Strength =Strength (hit
// points)...", giving name "Strength" and helpId 8103. "~8000 Firepower" gives nullopt at the last
// step, because entry 8000 has no "=".
std::optional<RunKey> Catalogue::RunKeyName(EntryId descriptorId) const {
    const auto descriptor = LoadEntry(descriptorId);
    if (!descriptor)
        return std::nullopt;
    // Only trailing blanks are dropped; the "~" search covers the whole text, including the
    // description after ";".
    const std::string_view text = TrimRight(*descriptor);
    const std::size_t tilde = text.find('~');
    if (tilde == std::string_view::npos)
        return std::nullopt;
    const EntryId helpId = ReadEntryId(text.substr(tilde + 1));
    const auto help = LoadEntry(helpId);
    if (!help)
        return std::nullopt;
    const std::size_t equals = help->find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // Only the blanks between the name and "=" are removed; leading blanks stay part of the name.
    const std::string_view name = TrimRight(help->substr(0, equals));
    // A key needs a name to be read or written; an entry starting with "=" names none.
    if (name.empty())
        return std::nullopt;
    return RunKey{std::string(name), helpId};
}

// Walks ids upward from f1 while each one has an entry, stopping after f2 when f2 is a number.
// "L2100|2226|2100" passes f1 "2100" and f2 "2226": ids 2100 to 2123 are present and 2124 is not,
// so 24 ids come back and 2226 is never reached. An f1 that is negative or above 65535 gives an
// empty list.
std::vector<EntryId> Catalogue::ChoiceIds(std::string_view f1, std::string_view f2) const {
    std::vector<EntryId> ids;
    // "." is a text, not a number: it must be recognised before the field is read as one.
    const bool toEnd = TrimIniBlanks(f2) == ".";
    // For "." last is -1, which no id reaches, so only an absent id ends the walk; a last below
    // first never matches either and has the same effect.
    const long last = toEnd ? -1 : ReadNumber(f2);
    const long first = ReadNumber(f1);
    if (first < 0 || first > std::numeric_limits<EntryId>::max())
        return ids;
    // The counter is a long so that passing 65535 ends the loop instead of wrapping the 16-bit id
    // back to 0.
    for (long id = first; id <= std::numeric_limits<EntryId>::max(); ++id) {
        if (!Has(static_cast<EntryId>(id)))
            break;
        ids.push_back(static_cast<EntryId>(id));
        if (!toEnd && id == last)
            break;
    }
    return ids;
}

// Id 0 means the item has no run and gives an empty list even if entry 0 exists; otherwise ids are
// collected from the first up to, not including, the first absent one.
std::vector<EntryId> Catalogue::KeyRun(EntryId firstDescriptorId) const {
    std::vector<EntryId> ids;
    if (firstDescriptorId == 0)
        return ids;
    for (long id = firstDescriptorId; id <= std::numeric_limits<EntryId>::max(); ++id) {
        if (!Has(static_cast<EntryId>(id)))
            break;
        ids.push_back(static_cast<EntryId>(id));
    }
    return ids;
}

// " -12ab" gives -12, "+7" gives 7, and "." or "" give 0. Only INI blanks are skipped before the
// sign, and nothing is skipped between the sign and the digits.
long ReadNumber(std::string_view text) {
    text = TrimLeft(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Saturates rather than overflows; no entry or bound of the catalogue comes near.
    constexpr long kLimit = std::numeric_limits<long>::max() / 10 - 9;
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // Below kLimit, value * 10 + 9 stays under LONG_MAX; once value reaches kLimit, further
        // digits are read but not added, so the arithmetic cannot overflow.
        if (value < kLimit)
            value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// "HE=HE~8601|39010 |5" gives section "HE", display "HE", helpId 8601, firstDescriptorId 39010
// (the blank after the digits ends the number) and image 5. "General=" has no "|", so its display
// is the left-trimmed rest, here empty. With a single "|" only the label and help are set, and the
// run id and image keep 0 and 3.
std::optional<ItemEntry> ParseItemEntry(std::string_view text) {
    text = TrimRight(text);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    ItemEntry item;
    item.section = std::string(TrimIniBlanks(text.substr(0, equals)));
    const std::string_view rest = text.substr(equals + 1);
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) {
        item.display = std::string(TrimLeft(rest));
        return item;
    }
    const std::string_view head = rest.substr(0, bar);
    const std::string_view tail = rest.substr(bar + 1);
    const std::size_t tilde = head.find('~');
    if (tilde == std::string_view::npos) {
        item.display = std::string(head);
    } else {
        item.display = std::string(head.substr(0, tilde));
        item.helpId = ReadEntryId(head.substr(tilde + 1));
    }
    const std::size_t secondBar = tail.find('|');
    if (secondBar == std::string_view::npos)
        return item;
    item.firstDescriptorId = ReadEntryId(tail.substr(0, secondBar));
    const long image = ReadNumber(tail.substr(secondBar + 1));
    // A read image of 0, from "0", from an empty field or from one without digits, falls back to
    // 3, the same as no image field at all.
    item.image = image == 0 ? 3 : static_cast<int>(image);
    return item;
}

// "CrateMinimum|10000\n" gives ("CrateMinimum", 10000) and "AWAIT\n" gives ("AWAIT", 0); an empty
// line gives an empty key. A carriage return before the line feed stays in the line: it ends up in
// the key when there is no "|", and the number reader stops at it otherwise.
std::vector<KeyListLine> SplitKeyList(std::string_view text) {
    std::vector<KeyListLine> lines;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
         feed = text.find('\n')) {
        const std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed + 1);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos)
            lines.push_back({std::string(line), 0});
        else
            lines.push_back({std::string(line.substr(0, bar)), ReadEntryId(line.substr(bar + 1))});
    }
    return lines;
}

// Fields are kept as written and only the description is trimmed: "I1|.|2; Crates..." gives code
// 'I', f1 "1", f2 ".", f3 "2", and "R0|.|1.2 ;..." keeps f3 as "1.2 ". With a single "|", f2 stays
// empty and f3 comes from the rest; with no ";" after the fields, f3 and description both stay
// empty. An empty text gives type None and no fields.
KeyDescriptor ParseKeyDescriptor(std::string_view text) {
    KeyDescriptor descriptor;
    if (text.empty())
        return descriptor;
    descriptor.typeCode = text.front();
    descriptor.type = KeyTypeFromCode(descriptor.typeCode);
    std::string_view rest = text.substr(1);
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos)
        return descriptor;
    descriptor.hasFields = true;
    descriptor.f1 = std::string(rest.substr(0, bar));
    rest.remove_prefix(bar + 1);
    const std::size_t secondBar = rest.find('|');
    if (secondBar != std::string_view::npos) {
        descriptor.f2 = std::string(rest.substr(0, secondBar));
        rest.remove_prefix(secondBar + 1);
    }
    const std::size_t semicolon = rest.find(';');
    if (semicolon != std::string_view::npos) {
        descriptor.f3 = std::string(rest.substr(0, semicolon));
        descriptor.description = std::string(TrimIniBlanks(rest.substr(semicolon + 1)));
    }
    return descriptor;
}

// "General=" gives "General"; a text without "=" is trimmed as a whole.
std::string EntryName(std::string_view text) {
    return std::string(TrimIniBlanks(text.substr(0, text.find('='))));
}

// Only one leading "C" is dropped, then the leading INI blanks: "CGeneral multiple small arms
// fire" gives "General multiple small arms fire". The end of the text, such as the line feed
// closing some descriptions, stays.
std::string NodeDescriptionText(std::string_view text) {
    if (!text.empty() && text.front() == 'C')
        text.remove_prefix(1);
    return std::string(TrimLeft(text));
}

// Nothing is trimmed: "Float =% of full speed..." gives the name "Float " and "Allies,Soviet=both"
// the name "Allies,Soviet". An entry without "=", such as "GUN5", is its own name.
std::string ChoiceName(std::string_view text) {
    const std::string_view counted = text.substr(0, text.find('|'));
    return std::string(counted.substr(0, counted.find('=')));
}

// Empty when no "=" comes before the first "|": "GUN5" has no text, and "DOG=Attack dog|21200|3"
// has "Attack dog".
std::string ChoiceText(std::string_view text) {
    const std::string_view counted = text.substr(0, text.find('|'));
    const std::size_t equals = counted.find('=');
    if (equals == std::string_view::npos)
        return {};
    return std::string(counted.substr(equals + 1));
}

} // namespace tacticon
