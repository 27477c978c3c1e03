/*
 * Judges one key's value the way the game reads it and reports the first problem found, or
 * nothing. The constructor collects, per item category, the lower-cased section names of the
 * catalogue's items, adding the expansion's ranges when asked. Check trims the value, rejects an
 * empty one and lets the factory default through, then hands off to Problem, which works by key
 * type. Facts and NamesFor fill their caches on first use, keyed by descriptor id and by key name
 * plus choice list. PanelValueProblem applies all this to the key selected in the editor's panel.
 */
#include "core/insight/ValueCheck.h"

#include "core/Text.h"
#include "core/catalogue/CatalogueSections.h"
#include "core/editor/Editor.h"
#include "core/editor/ValueForms.h"
#include "core/game/GameValue.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

namespace tacticon {

namespace {

// The fallback comparison when no number can be read: blanks around either text and ASCII letter
// case are ignored, so " Yes" and "yes" match.
bool SameText(std::string_view a, std::string_view b) {
    return ToLowerAscii(TrimBlanks(a)) == ToLowerAscii(TrimBlanks(b));
}

// The length of the number the game reads at the start of `text` (after leading blanks): a sign,
// digits and, for a fixed-point value, a "." with more digits and a "%"; 0 when there is none.
std::size_t NumberLength(std::string_view text, bool fixedPoint) {
    // Callers pass trimmed text. For example, "3,5x" read as whole gives 1, "-12" gives 3, "12.5%"
    // read as fixed point gives 5, and "12%" read as whole gives 2.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
        ++digits;
    }
    if (fixedPoint && at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
            ++digits;
        }
    }
    // A lone sign, or a "." with no digits around it, is no number, so the "%" test below is never
    // reached.
    if (digits == 0) {
        return 0;
    }
    if (fixedPoint && at < text.size() && text[at] == '%') {
        ++at;
    }
    return at;
}

// A number key's value that is not wholly a number: the game reads what number stands at its
// start ("3,5x" as 3) and drops the rest without a word, so the rest is a slip.
std::optional<ValueProblem> NotWhollyANumber(std::string_view value, bool fixedPoint,
                                             const std::string& what) {
    // The third field holds what the game reads: "0" when nothing leads the text, or else the
    // leading number. For example, "12abc" has length 2 of 5, so it gives "not a number: 12abc
    // (the game reads 12)" with "12".
    const std::string_view text = TrimBlanks(value);
    const std::size_t length = NumberLength(text, fixedPoint);
    if (length == 0) {
        return ValueProblem{ValueFault::NotANumber, what + "not a number: " + std::string(text),
                            "0"};
    }
    if (length < text.size()) {
        const std::string reads(text.substr(0, length));
        return ValueProblem{
            ValueFault::NotANumber,
            what + "not a number: " + std::string(text) + " (the game reads " + reads + ")", reads};
    }
    return std::nullopt;
}

// A relative tolerance with a floor of 1e-9, so that values built up digit by digit, like 0.1 and
// 0.10, compare equal despite rounding.
bool SameNumber(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// Reals go through ReadGameReal, so "50%" and "0.5" are both 0.5 and count as the same. Texts that
// give no number fall back to text comparison.
bool SameReal(std::string_view a, std::string_view b) {
    const auto x = ReadGameReal(a);
    const auto y = ReadGameReal(b);
    if (x && y) {
        return SameNumber(*x, *y);
    }
    return SameText(a, b);
}

// Two whole numbers are the same to the game when it reads the same number from both ("10h" and
// "16", "no" and "0"); texts it reads no number from are compared as text.
bool SameInteger(std::string_view a, std::string_view b) {
    const auto x = ReadWholeNumber(a);
    const auto y = ReadWholeNumber(b);
    if (x && y) {
        return *x == *y;
    }
    return SameText(a, b);
}

// Prints a fraction as a percentage with at most four significant digits. For example, 0.75 gives
// "75%" and 0.123456 gives "12.35%".
std::string PercentFigure(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g%%", fraction * 100.0);
    return text;
}

// When checked is false, a Choice key's value is not looked up in any list. A MultiChoice value is
// still split and checked for blanks.
struct KeyNames {
    std::string_view key;
    std::string_view noun;
    std::span<const ItemCategory> categories; // the items of these categories are the names
    bool checked;
};

// These arrays have static storage so that the spans in kKeyNames can point at them.
constexpr ItemCategory kWeapons[] = {ItemCategory::Weapon};
constexpr ItemCategory kProjectiles[] = {ItemCategory::Projectile};
constexpr ItemCategory kWarheads[] = {ItemCategory::Warhead};
constexpr ItemCategory kUnits[] = {ItemCategory::Unit};
constexpr ItemCategory kBuildings[] = {ItemCategory::Building};
constexpr ItemCategory kObjects[] = {ItemCategory::Unit, ItemCategory::Building};

// The names a key refers to, by key name. The catalogue's items list every weapon, projectile,
// warhead, unit and building the game has; the game has more sounds, animations and houses than
// the catalogue lists, so those keys are not checked.
constexpr KeyNames kKeyNames[] = {
    {"primary", "weapon", kWeapons, true},
    {"secondary", "weapon", kWeapons, true},
    {"projectile", "projectile", kProjectiles, true},
    {"warhead", "warhead", kWarheads, true},
    {"prerequisite", "building", kBuildings, true},
    {"image", "image", kObjects, true},
    {"unitcratetype", "unit", kUnits, true},
    {"report", "sound", {}, false},
    {"anim", "animation", {}, false},
    {"owner", "owner", {}, false},
    {"armor", "armor type", {}, true},
    {"silvercrate", "crate bonus", {}, true},
    {"watercrate", "crate bonus", {}, true},
    {"woodcrate", "crate bonus", {}, true},
    {"explosion", "explosion", {}, true},
    {"infdeath", "infantry death", {}, true},
};

// Keys whose names come from catalogue items report UnknownName; the rest report NotInList.
bool NamesThings(std::string_view noun) {
    return noun == "weapon" || noun == "projectile" || noun == "warhead" || noun == "building" ||
           noun == "image" || noun == "unit";
}

} // namespace

// Skips only leading blanks and reads a sign, digits and an optional fraction. Anything after that
// is ignored, except that a "%" right after the digits divides by 100. For example, "12.5%" gives
// 0.125 and "-.5" gives -0.5, while "12 %" gives 12 and "." gives nothing.
std::optional<double> ReadGameReal(std::string_view text) {
    text = TrimLeadingBlanks(text);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    double value = 0;
    bool digits = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        digits = true;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        double scale = 0.1;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value += scale * (text[at++] - '0');
            scale /= 10;
            digits = true;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (at < text.size() && text[at] == '%') {
        value /= 100;
    }
    return negative ? -value : value;
}

// Ids with no entry, and entries that do not parse as items, are skipped. Names are stored
// lower-cased to match the lower-cased lookups in NamesFor and Problem.
ValueCheck::ValueCheck(const Catalogue& catalogue, bool withExpansion) : m_catalogue(catalogue) {
    std::vector<ItemRange> ranges(kItemRanges.begin(), kItemRanges.end());
    if (withExpansion) {
        ranges.insert(ranges.end(), kExpansionItemRanges.begin(), kExpansionItemRanges.end());
    }
    for (const ItemRange& range : ranges) {
        auto& sections = m_categories[range.category];
        for (unsigned id = range.first; id <= range.last; ++id) {
            const auto entry = catalogue.LoadEntry(static_cast<EntryId>(id));
            if (!entry) {
                continue;
            }
            if (const auto item = ParseItemEntry(*entry)) {
                sections.insert(ToLowerAscii(item->section));
            }
        }
    }
}

std::string ValueCheck::DefaultText(const KeyDescriptor& descriptor) const {
    return FileDefaultText(descriptor, m_catalogue);
}

// The index table has one slot for each id below 0x10000, with -1 marking an id not yet loaded. On
// the first call for an id, its descriptor and default text are parsed once. If the catalogue has
// no entry for that id, the facts stay default-constructed.
const ValueCheck::KeyFacts& ValueCheck::Facts(EntryId descriptorId) const {
    if (m_factIndex.empty()) {
        m_factIndex.assign(std::size_t{0xFFFF} + 1, -1);
    }
    std::int32_t& index = m_factIndex[descriptorId];
    if (index < 0) {
        index = static_cast<std::int32_t>(m_facts.size());
        KeyFacts& facts = m_facts.emplace_back();
        if (const auto entry = m_catalogue.LoadEntry(descriptorId)) {
            facts.descriptor = ParseKeyDescriptor(*entry);
            facts.defaultText = DefaultText(facts.descriptor);
        }
    }
    return m_facts[static_cast<std::size_t>(index)];
}

// An absent or blank value, or a key of type None, never counts as a change.
bool ValueCheck::DiffersFromDefault(const KeyDescriptor& descriptor, std::string_view defaultText,
                                    std::optional<std::string_view> value) const {
    if (!value || TrimBlanks(*value).empty() || descriptor.type == KeyType::None) {
        return false;
    }
    if (TrimBlanks(defaultText).empty()) {
        // An empty number default means the factory file leaves the key unset, so any value is a
        // change; an empty choice default means the factory value is not in the key's list (the
        // Camera's "Inivisble" projectile, the Sniper's "SILENCER" report), so it is unknown.
        return descriptor.type != KeyType::Choice;
    }
    return !SameToGame(descriptor, defaultText, *value);
}

// Compares two values by what the game takes from them, after trimming. Exact equality settles it
// at once, and one blank side against a non-blank side never matches.
bool ValueCheck::SameToGame(const KeyDescriptor& descriptor, std::string_view a,
                            std::string_view b) const {
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    if (a == b) {
        return true;
    }
    if (a.empty() || b.empty()) {
        return false;
    }
    switch (descriptor.type) {
    case KeyType::Integer:
        return SameInteger(a, b);
    case KeyType::Real:
    case KeyType::Percent:
        return SameReal(a, b);
    case KeyType::YesNo:
    case KeyType::TrueFalse:
        return ReadsAsTrue(a) == ReadsAsTrue(b);
    case KeyType::Choice:
    case KeyType::MultiChoice:
        return SameNameList(a, b);
    // The first field is the chance, compared as an integer; the second is compared as text and
    // the third as a real. For example, "50,ARMOR,2" and "50, armor, 2.0" match. Either list
    // having more than three pieces makes them differ.
    case KeyType::Powerup: {
        const auto x = SplitAtCommas(a, {.trim = true});
        const auto y = SplitAtCommas(b, {.trim = true});
        // A missing piece reads as empty, so a shorter list is compared against blanks.
        const auto piece = [](const std::vector<std::string_view>& pieces, std::size_t i) {
            return i < pieces.size() ? pieces[i] : std::string_view();
        };
        // Two empty options match, but an empty one against a filled one does not.
        const auto option = [](std::string_view p, std::string_view q) {
            return (p.empty() || q.empty()) ? p.empty() && q.empty() : SameReal(p, q);
        };
        return SameInteger(piece(x, 0), piece(y, 0)) && SameText(piece(x, 1), piece(y, 1)) &&
               option(piece(x, 2), piece(y, 2)) && x.size() <= 3 && y.size() <= 3;
    }
    // Lists of different length never match; otherwise each pair is compared as reals, so
    // "100%,50%" equals "1,0.5".
    case KeyType::Verses: {
        const auto x = SplitAtCommas(a, {.trim = true});
        const auto y = SplitAtCommas(b, {.trim = true});
        if (x.size() != y.size()) {
            return false;
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!SameReal(x[i], y[i])) {
                return false;
            }
        }
        return true;
    }
    case KeyType::None:
        break;
    }
    return SameText(a, b);
}

// The union of the section names of the given categories. A category with no items adds nothing,
// and an empty span gives an empty set.
std::set<std::string, std::less<>>
ValueCheck::ItemSections(std::span<const ItemCategory> categories) const {
    std::set<std::string, std::less<>> names;
    for (const ItemCategory category : categories) {
        if (const auto it = m_categories.find(category); it != m_categories.end()) {
            names.insert(it->second.begin(), it->second.end());
        }
    }
    return names;
}

// The cache key combines the lower-cased key with the descriptor's f1 and f2. A key name shared by
// descriptors with different choice lists therefore gets separate sets.
const ValueCheck::NameSet& ValueCheck::NamesFor(const KeyDescriptor& descriptor,
                                                std::string_view key) const {
    std::string lowerKey = ToLowerAscii(TrimBlanks(key));
    std::pair<std::string, std::string> cacheKey{lowerKey, descriptor.f1 + "|" + descriptor.f2};
    if (const auto it = m_cache.find(cacheKey); it != m_cache.end()) {
        return it->second;
    }
    // Keys that are not in kKeyNames keep the noun "choice" and get only the catalogue's choice
    // names.
    NameSet set;
    set.noun = "choice";
    for (const KeyNames& names : kKeyNames) {
        if (names.key != lowerKey) {
            continue;
        }
        set.noun = names.noun;
        set.checked = names.checked;
        set.names = ItemSections(names.categories);
        // Keys that name items also accept "none".
        if (!names.categories.empty()) {
            set.names.insert("none");
        }
        break;
    }
    for (EntryId id : m_catalogue.ChoiceIds(descriptor.f1, descriptor.f2)) {
        if (const auto entry = m_catalogue.LoadEntry(id)) {
            set.names.insert(ToLowerAscii(TrimBlanks(ChoiceName(*entry))));
        }
    }
    return m_cache.emplace(std::move(cacheKey), std::move(set)).first->second;
}

// Computes the default on every call; PanelValueProblem instead passes the default cached by
// Facts.
std::optional<ValueProblem> ValueCheck::Check(const KeyDescriptor& descriptor, std::string_view key,
                                              std::string_view value) const {
    return Check(descriptor, key, value, DefaultText(descriptor));
}

std::optional<ValueProblem> ValueCheck::Check(const KeyDescriptor& descriptor, std::string_view key,
                                              std::string_view value,
                                              std::string_view defaultText) const {
    // The order matters. An empty value is reported before anything else, and an exact match with
    // the default is accepted before any bounds test.
    value = TrimBlanks(value);
    if (value.empty()) {
        return ValueProblem{ValueFault::Empty, "no value: the game skips the line"};
    }
    // The factory file's own value is the game's: where it lies outside the catalogue's bounds
    // (a TechLevel of -1 for what cannot be built) the bounds are too narrow, not the value. The
    // catalogue takes its defaults from the factory file, and a choice default from its list.
    if (!defaultText.empty() && value == defaultText) {
        return std::nullopt;
    }
    // An OutOfBounds finding is also dropped when the game would read the value as the same as a
    // non-empty default, even if it is spelled differently.
    auto problem = Problem(descriptor, key, value);
    if (problem && problem->fault == ValueFault::OutOfBounds && !defaultText.empty() &&
        SameToGame(descriptor, defaultText, value)) {
        return std::nullopt;
    }
    return problem;
}

std::optional<ValueProblem> ValueCheck::Problem(const KeyDescriptor& descriptor,
                                                std::string_view key,
                                                std::string_view value) const {
    const std::string text(value);
    switch (descriptor.type) {
    case KeyType::Integer:
    case KeyType::Powerup: {
        // For a Powerup only the chance, the part before the first comma, is checked, and its
        // messages start with "chance ".
        const bool powerup = descriptor.type == KeyType::Powerup;
        const std::string_view number = powerup ? BeforeFirst(value, ',') : value;
        const std::string what = powerup ? "chance " : "";
        const std::string_view trimmed = TrimBlanks(number);
        // A leading "$" or a trailing "h" or "H" marks the hex form, which is never used for a
        // Powerup chance. Every hex-form value yields a finding: ReadsOtherwise with the game's
        // reading when it lies in bounds, OutOfBounds when it does not.
        const bool hexForm =
            !powerup && !trimmed.empty() &&
            (trimmed.front() == '$' || trimmed.back() == 'h' || trimmed.back() == 'H');
        const auto game = hexForm ? ReadWholeNumber(trimmed) : std::optional<std::int32_t>();
        // The game cannot read it, so the key keeps its earlier value.
        if (hexForm && !game) {
            return ValueProblem{ValueFault::NotANumber, "not a number: " + std::string(trimmed) +
                                                            " (the game keeps the value it had)"};
        }
        if (!hexForm) {
            if (auto problem = NotWhollyANumber(number, false, what)) {
                return problem;
            }
        }
        const SpinBounds bounds = SpinBoundsOf(descriptor);
        // A decimal value has already passed NotWhollyANumber here, so ReadNumber sees only a
        // whole number.
        const long n = hexForm ? *game : ReadNumber(number);
        if (hexForm) {
            const std::string reading = ReadWholeNumberNote(trimmed).note;
            const std::string bound = n < bounds.low    ? ", below " + std::to_string(bounds.low)
                                      : n > bounds.high ? ", above " + std::to_string(bounds.high)
                                                        : std::string();
            return ValueProblem{bound.empty() ? ValueFault::ReadsOtherwise
                                              : ValueFault::OutOfBounds,
                                reading + bound};
        }
        // Both bounds are inclusive.
        if (n < bounds.low) {
            return ValueProblem{ValueFault::OutOfBounds,
                                what + "below " + std::to_string(bounds.low)};
        }
        if (n > bounds.high) {
            return ValueProblem{ValueFault::OutOfBounds,
                                what + "above " + std::to_string(bounds.high)};
        }
        return std::nullopt;
    }
    // A real is first checked for extra text, then for a reading that differs from how it looks.
    case KeyType::Real: {
        if (auto problem = NotWhollyANumber(value, true, "")) {
            return problem;
        }
        if (std::string note = ReadFixedNote(value, false).note; !note.empty()) {
            return ValueProblem{ValueFault::ReadsOtherwise, note};
        }
        return std::nullopt;
    }
    case KeyType::Percent: {
        // A value with "%" whose reading differs from how it looks, such as "75 %", is reported
        // before the number check.
        if (value.find('%') != std::string_view::npos) {
            if (std::string note = ReadFixedNote(value, true).note; !note.empty()) {
                return ValueProblem{ValueFault::ReadsOtherwise, note};
            }
        }
        if (auto problem = NotWhollyANumber(value, true, "")) {
            return problem;
        }
        // The fixed reading divided by 256 is the fraction, so 256 is 100%. The hint is added only
        // when "%" is absent.
        const auto fraction = std::optional<double>(ReadFixed(value) / 256.0);
        const bool sign = value.find('%') != std::string_view::npos;
        const std::string hint =
            sign ? ""
                 : ": without \"%\" the game reads " + text + " as " + PercentFigure(*fraction);
        if (*fraction < 0) {
            return ValueProblem{ValueFault::OutOfBounds, "below 0%" + hint};
        }
        // The tolerance lets a value of exactly 100% pass despite rounding.
        if (*fraction > 1.0 + 1e-9) {
            return ValueProblem{ValueFault::OutOfBounds, "above 100%" + hint};
        }
        return std::nullopt;
    }
    case KeyType::YesNo:
    case KeyType::TrueFalse: {
        // The value is non-empty here because Check has trimmed it and rejected an empty one. Only
        // the first character counts, so "yellow" passes as yes.
        const char first = TrimLeadingBlanks(value).front();
        if (std::string_view("yYtT1nNfF0").find(first) == std::string_view::npos) {
            const bool yesNo = descriptor.type == KeyType::YesNo;
            return ValueProblem{ValueFault::NotInList,
                                yesNo ? "neither yes nor no: the game keeps the value it had"
                                      : "neither true nor false: the game keeps the value it "
                                        "had"};
        }
        return std::nullopt;
    }
    case KeyType::Verses: {
        // Exactly five fields are needed. Each field is then checked: first for a "%" reading that
        // differs from how it looks, then for extra text, and the first failure is returned.
        const auto fields = SplitGameList(value);
        const GameReading reading = ReadVersesNote(value);
        if (fields.size() != 5) {
            return ValueProblem{ValueFault::NotANumber, std::to_string(fields.size()) +
                                                            " of the 5 values: " + reading.note};
        }
        for (std::string_view field : fields) {
            if (field.find('%') != std::string_view::npos &&
                !ReadFixedNote(field, true).note.empty()) {
                return ValueProblem{ValueFault::ReadsOtherwise, reading.note};
            }
            if (auto problem = NotWhollyANumber(field, true, "")) {
                return problem;
            }
        }
        return std::nullopt;
    }
    case KeyType::Choice:
    case KeyType::MultiChoice: {
        // A Choice key that is not checked passes without a lookup. A MultiChoice key still goes
        // through the blank test below.
        const NameSet& names = NamesFor(descriptor, key);
        if (!names.checked && descriptor.type == KeyType::Choice) {
            return std::nullopt;
        }
        const ValueFault fault =
            NamesThings(names.noun) ? ValueFault::UnknownName : ValueFault::NotInList;
        if (descriptor.type == KeyType::Choice) {
            // The value is trimmed, and the set holds trimmed, lower-cased names, so a lower-cased
            // value matches regardless of letter case.
            if (names.names.count(ToLowerAscii(value)) == 0) {
                return ValueProblem{fault, "no " + names.noun + " named " + text};
            }
            return std::nullopt;
        }
        // The game splits the list at its commas and keeps the blanks: " tent" names nothing.
        std::vector<std::string> dropped;
        // Within the list, a piece with unknown text is returned as soon as it is met. Pieces with
        // blanks are collected and reported together only after the whole list has been read.
        for (const std::string& piece : SplitGameList(value)) {
            if (TrimBlanks(piece) != piece) {
                dropped.push_back(piece);
            } else if (names.checked && names.names.count(ToLowerAscii(piece)) == 0) {
                return ValueProblem{fault, "no " + names.noun + " named " + piece};
            }
        }
        if (!dropped.empty()) {
            const std::string noun = NamesThings(names.noun) ? names.noun : "item";
            return ValueProblem{fault, DroppedNote(dropped, noun)};
        }
        return std::nullopt;
    }
    case KeyType::None:
        break;
    }
    return std::nullopt;
}

// Returns nothing when the panel has no composed value or the selected key's type is None.
// Otherwise the key's cached facts supply the descriptor and default for Check.
std::optional<ValueProblem> PanelValueProblem(const Editor& editor, const ValueCheck& check) {
    const std::optional<std::string> value = editor.ComposedValue();
    if (!value) {
        return std::nullopt;
    }
    const NodeId key = editor.Panel().selectedKey;
    const ValueCheck::KeyFacts& facts = check.Facts(editor.Tree().Data(key).infoId);
    if (facts.descriptor.type == KeyType::None) {
        return std::nullopt;
    }
    return check.Check(facts.descriptor, editor.SelectedKeyName(), *value, facts.defaultText);
}

} // namespace tacticon
