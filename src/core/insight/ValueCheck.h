#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/catalogue/CatalogueSections.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tacticon {

// What is wrong with a value, as the game or the catalogue sees it.
enum class ValueFault {
    Empty,          // nothing after "=": the game skips the line and keeps its own value
    NotANumber,     // a number key whose text starts with no number
    OutOfBounds,    // below or above the catalogue's bounds
    NotInList,      // not one of a fixed list (armor types, crate bonuses, explosions ...)
    UnknownName,    // names a weapon, projectile, warhead, building or image the game does not have
    ReadsOtherwise, // the game reads the text, but as another value than it looks ("75 %" is
                    // 7500%, "10h" is 16, "300" is 44 as a real number)
};

struct ValueProblem {
    ValueProblem() = default;
    ValueProblem(ValueFault faultFound, std::string textOfIt, std::string reads = {})
        : fault(faultFound), text(std::move(textOfIt)), gameReads(std::move(reads)) {}

    ValueFault fault = ValueFault::Empty;
    std::string text; // "above 32767", "no weapon named Colt46"
    // NotANumber: the number the game reads instead ("12" from "12abc", "0" from "abc").
    std::string gameReads;
};

// Reads key values as the game does, to tell whether two texts mean the same and whether a value
// keeps to the catalogue's bounds and lists:
//  - whole numbers as the game's engine does: "$1F" and "10h" are hexadecimal, else the leading
//    decimal digits ("0x10" is 0);
//  - real numbers and percentages in its 8.8 fixed point: "%" counts only right after the digits
//    ("75 %" is 7500%), and the whole part wraps at 256 ("300" is 44, "-1" is 255);
//  - yes/no and true/false by their first character (y, t or 1 is true, n, f or 0 false, and
//    anything else keeps the value the game had);
//  - names without regard to letter case, a list of names without regard to order, split at its
//    commas with blanks kept (" tent" names nothing);
//  - a Verses list with fewer than five values as 0% for the missing ones.
// Names are checked against what the game has, not only against the editor's pick lists: a
// weapon, projectile or warhead must be one of the catalogue's items of that kind, a prerequisite
// one of its buildings, an image one of its units or buildings (or of the key's own list). Lists
// the game knows more names for than the catalogue (firing sounds and animations, owners,
// power-up animations) are not checked.
class ValueCheck {
public:
    // With the expansion, its weapons, warhead and units count among the names the game has.
    explicit ValueCheck(const Catalogue& catalogue, bool withExpansion = false);

    bool SameToGame(const KeyDescriptor& descriptor, std::string_view a, std::string_view b) const;

    // The problem of `value` (blanks trimmed, no inline comment) of the key `key`; nullopt when
    // there is none. The key's factory default is never out of bounds.
    std::optional<ValueProblem> Check(const KeyDescriptor& descriptor, std::string_view key,
                                      std::string_view value) const;
    // The same with the key's DefaultText already at hand.
    std::optional<ValueProblem> Check(const KeyDescriptor& descriptor, std::string_view key,
                                      std::string_view value, std::string_view defaultText) const;

    // The factory default in the file's form (empty when the catalogue does not know it).
    std::string DefaultText(const KeyDescriptor& descriptor) const;

    // A descriptor entry's parse and its DefaultText, worked out at the first call for each id
    // and kept for the life of the ValueCheck (the catalogue never changes). Id 0, or an absent
    // entry, gives a descriptor of type None. Not safe to call from two threads at once.
    struct KeyFacts {
        KeyDescriptor descriptor;
        std::string defaultText;
    };
    const KeyFacts& Facts(EntryId descriptorId) const;

    // Whether a key's value (nullopt: the file does not set it) changes the game from its factory
    // default `defaultText`. A key the file leaves unset, or sets to nothing (the game skips the
    // line), keeps the game's own value; a key without a descriptor is never counted changed. An
    // empty default of a number key means the factory file leaves it unset (any value is a
    // change); of a choice key, that the factory value is not in the list (unknown: no change).
    bool DiffersFromDefault(const KeyDescriptor& descriptor, std::string_view defaultText,
                            std::optional<std::string_view> value) const;

private:
    std::optional<ValueProblem> Problem(const KeyDescriptor& descriptor, std::string_view key,
                                        std::string_view value) const;

    struct NameSet {
        std::string noun;                         // "weapon"
        std::set<std::string, std::less<>> names; // lower case
        bool checked = true;
    };
    const NameSet& NamesFor(const KeyDescriptor& descriptor, std::string_view key) const;
    std::set<std::string, std::less<>> ItemSections(std::span<const ItemCategory> categories) const;

    const Catalogue& m_catalogue;
    std::map<ItemCategory, std::set<std::string, std::less<>>> m_categories; // -> sections
    mutable std::map<std::pair<std::string, std::string>, NameSet> m_cache;  // (key, f1|f2)
    mutable std::vector<std::int32_t> m_factIndex; // descriptor id -> index in m_facts, -1
    mutable std::deque<KeyFacts> m_facts;
};

class Editor;

// The problem of the value the editor's panel would write for its key (Editor::ComposedValue), as
// the tree will mark it once written: "not a number: 3,5x (the game reads 3)". nullopt when there
// is none or the panel edits no key.
std::optional<ValueProblem> PanelValueProblem(const Editor& editor, const ValueCheck& check);

// The game's reading of a fixed-point value: the number at the start, divided by 100 when "%"
// follows it; nullopt when the text starts with no number.
std::optional<double> ReadGameReal(std::string_view text);

} // namespace tacticon
