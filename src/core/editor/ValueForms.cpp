/*
 * Converts between the text a key holds in the rules file and the forms the editor panel works
 * with, and builds a descriptor's default text. PanelDefaultText chooses a form by key type,
 * looking choice ids up in the Catalogue, and FileDefaultText reuses it for most types. Nothing is
 * kept between calls.
 */
#include "core/editor/ValueForms.h"

#include "core/Text.h"

#include <algorithm>
#include <set>

namespace tacticon {

// An empty or all-blank value reads false, and only the first character counts, so "10" and "yep"
// read true.
bool ReadsAsTrue(std::string_view value) {
    const std::string_view text = TrimLeadingBlanks(value);
    if (text.empty()) {
        return false;
    }
    const char c = text.front();
    return c == 'y' || c == 'Y' || c == 't' || c == 'T' || c == '1';
}

std::string BoolText(KeyType type, bool value) {
    if (type == KeyType::TrueFalse) {
        return value ? "true" : "false";
    }
    return value ? "yes" : "no";
}

std::string PercentText(int position) {
    return std::to_string(position) + "%";
}

// The clamp happens while the number is still a long, before narrowing: with low 0 and high 100,
// "250" gives 100 and "-3" gives 0.
int NumberInRange(std::string_view text, int low, int high) {
    const long number = ReadNumber(text);
    if (number < low) {
        return low;
    }
    if (number > high) {
        return high;
    }
    return static_cast<int>(number);
}

// A field of "." with any blanks around it means no bound. Any other text is read and clamped to
// -32767..32767, so "99999" gives 32767.
static int Bound(std::string_view field, int unbounded) {
    if (TrimBlanks(field) == ".") {
        return unbounded;
    }
    return static_cast<int>(std::clamp(ReadNumber(field), -32767L, 32767L));
}

SpinBounds SpinBoundsOf(const KeyDescriptor& descriptor) {
    return {Bound(descriptor.f1, -32767), Bound(descriptor.f2, 32767)};
}

// Only the first "=" splits, so "A=b=c" shows as "A - b=c". With cutAtBar, "A=one|more" is cut to
// "A=one" first.
std::string ChoiceDisplayText(std::string_view entry, bool cutAtBar) {
    const std::string_view text = cutAtBar ? BeforeFirst(entry, '|') : entry;
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        return std::string(text);
    }
    std::string display(text.substr(0, eq));
    display += " - ";
    display += text.substr(eq + 1);
    return display;
}

// With no " - " in the text, find gives npos and substr keeps it all, so an entry shown without
// "=" maps to itself, trimmed.
std::string NameOfDisplayText(std::string_view display) {
    const std::size_t dash = display.find(" - ");
    return std::string(TrimBlanks(display.substr(0, dash)));
}

static std::set<std::string> NameSet(std::string_view list) {
    std::set<std::string> names;
    for (const std::string_view piece : SplitAtCommas(list, {.trim = true, .skipEmpty = true})) {
        names.insert(ToLowerAscii(piece));
    }
    return names;
}

bool SameNameList(std::string_view a, std::string_view b) {
    return NameSet(a) == NameSet(b);
}

// The ids of a MultiChoice default: f3 trimmed, split at ",".
static std::vector<EntryId> DefaultChoiceIds(std::string_view f3) {
    std::vector<EntryId> ids;
    for (const std::string_view piece : SplitAtCommas(f3, {.trim = true, .skipEmpty = true})) {
        ids.push_back(static_cast<EntryId>(ReadNumber(piece)));
    }
    return ids;
}

// Ids without a catalogue entry are skipped without leaving an empty piece. Each entry adds its
// text before the first "=", untrimmed.
static std::string MultiDefaultNames(const KeyDescriptor& descriptor, const Catalogue& catalogue) {
    std::string names;
    for (EntryId id : DefaultChoiceIds(descriptor.f3)) {
        const auto entry = catalogue.LoadEntry(id);
        if (!entry) {
            continue;
        }
        if (!names.empty()) {
            names += ',';
        }
        names += BeforeFirst(*entry, '=');
    }
    return names;
}

static std::optional<std::string_view> DefaultChoiceEntry(const KeyDescriptor& descriptor,
                                                          const Catalogue& catalogue) {
    // Zero, negative ids and ids above 0xFFFF give nullopt before any lookup. An id the catalogue
    // has no entry for also gives nullopt.
    const long id = ReadNumber(descriptor.f3);
    if (id <= 0 || id > 0xFFFF) {
        return std::nullopt;
    }
    return catalogue.LoadEntry(static_cast<EntryId>(id));
}

std::string PanelDefaultText(const KeyDescriptor& descriptor, const Catalogue& catalogue) {
    switch (descriptor.type) {
    case KeyType::YesNo:
    case KeyType::TrueFalse: {
        // After trailing blanks are trimmed, f3 must equal "Y" or "T" exactly, so "y" or " Y"
        // gives "no" or "false".
        const char* yes = descriptor.type == KeyType::YesNo ? "Y" : "T";
        return BoolText(descriptor.type, TrimTrailingBlanks(descriptor.f3) == yes);
    }
    case KeyType::Percent:
        return descriptor.f3 + "%";
    case KeyType::Choice: {
        const auto entry = DefaultChoiceEntry(descriptor, catalogue);
        return entry ? ChoiceDisplayText(*entry, true) : std::string();
    }
    case KeyType::MultiChoice:
        return MultiDefaultNames(descriptor, catalogue);
    default:
        return descriptor.f3;
    }
}

std::string FileDefaultText(const KeyDescriptor& descriptor, const Catalogue& catalogue) {
    switch (descriptor.type) {
    case KeyType::Choice: {
        const auto entry = DefaultChoiceEntry(descriptor, catalogue);
        return entry ? std::string(TrimBlanks(ChoiceName(*entry))) : std::string();
    }
    case KeyType::MultiChoice: {
        const std::string names = MultiDefaultNames(descriptor, catalogue);
        return names.empty() ? std::string("none") : names;
    }
    case KeyType::Verses: {
        // A blank f3 gives empty text rather than five zeroes. Otherwise the blank-separated
        // catalogue fields are split with no fallback and get their "%" back: " 100% 50%" gives
        // "100%,50%,0%,0%,0%".
        if (TrimBlanks(descriptor.f3).empty()) {
            return {};
        }
        const auto fields = SplitVerses(descriptor.f3, {});
        std::array<std::string, 5> readouts;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            readouts[i] = fields[i] + "%";
        }
        return ComposeVerses(readouts);
    }
    default:
        return std::string(TrimBlanks(PanelDefaultText(descriptor, catalogue)));
    }
}

// Pieces are not trimmed. "5" has no comma, so chance stays empty and animation is "5"; "30,5"
// leaves the option empty.
PowerupParts SplitPowerup(std::string_view value) {
    PowerupParts parts;
    std::string_view rest = value;
    if (const std::size_t comma = rest.find(','); comma != std::string_view::npos) {
        parts.chance = rest.substr(0, comma);
        rest = rest.substr(comma + 1);
    }
    if (const std::size_t comma = rest.find(','); comma != std::string_view::npos) {
        parts.animation = rest.substr(0, comma);
        parts.option = rest.substr(comma + 1);
    } else {
        parts.animation = rest;
    }
    return parts;
}

// The first comma is always written, so an empty chance and option with animation "5" give ",5".
std::string ComposePowerup(std::string_view chance, std::string_view animation,
                           std::string_view option) {
    std::string value(chance);
    value += ',';
    value += animation;
    if (!option.empty()) {
        value += ',';
        value += option;
    }
    return std::string(TrimBlanks(value));
}

// Takes one field off the front of `text` when it holds a "%": the text before the "%", blanks
// trimmed; the text then loses the field, the "%" and the separator after it with the blanks on
// both sides of it. The separator is a comma (the file's "100%,50%", also "100% ,50%"), or the
// blanks alone (the catalogue's " 100% 50%"), or else the one character after the "%".
static bool TakeVersesField(std::string_view& text, std::string& field) {
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos) {
        return false;
    }
    field = TrimBlanks(text.substr(0, percent));
    std::string_view rest = text.substr(percent + 1);
    const std::string_view afterBlanks = TrimLeadingBlanks(rest);
    if (!afterBlanks.empty() && afterBlanks.front() == ',') {
        rest = afterBlanks.substr(1);
    } else if (afterBlanks.size() == rest.size() && !rest.empty()) {
        rest = rest.substr(1);
    } else {
        rest = afterBlanks;
    }
    text = TrimLeadingBlanks(rest);
    return true;
}

// A field comes from `fallback` only once `value` holds no more "%". Each view advances as fields
// are taken from it, and "0" fills whatever both lack.
std::array<std::string, 5> SplitVerses(std::string_view value, std::string_view fallback) {
    std::array<std::string, 5> fields;
    for (std::string& field : fields) {
        if (!TakeVersesField(value, field) && !TakeVersesField(fallback, field)) {
            field = "0";
        }
    }
    return fields;
}

// No "%" is added here, because the read-outs carry their own.
std::string ComposeVerses(const std::array<std::string, 5>& readouts) {
    std::string value;
    for (std::size_t i = 0; i < readouts.size(); ++i) {
        if (i > 0) {
            value += ',';
        }
        value += TrimBlanks(readouts[i]);
    }
    return value;
}

} // namespace tacticon
