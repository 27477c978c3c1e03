#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tacticon {

using EntryId = std::uint16_t;

// The type code of a key descriptor: its first character.
enum class KeyType {
    None,        // no descriptor, or a code that is not one of the nine below
    Integer,     // I
    Real,        // R
    Percent,     // P
    YesNo,       // B
    TrueFalse,   // T
    Choice,      // L
    MultiChoice, // M
    Powerup,     // K
    Verses,      // V
};

KeyType KeyTypeFromCode(char code);

struct ItemEntry {
    std::string section;           // INI section, blanks trimmed
    std::string display;           // the tree label, taken as written (trailing blanks kept)
    EntryId helpId = 0;            // the item's node description, 0 for none
    EntryId firstDescriptorId = 0; // first id of the key run, 0 for none
    int image = 3;                 // index in the tree's image strip
};

struct KeyListLine {
    std::string key;          // as written in the list
    EntryId descriptorId = 0; // 0 when the line has no "|"
};

struct KeyDescriptor {
    char typeCode = '\0';
    KeyType type = KeyType::None;
    bool hasFields = false; // false when the text has no "|": no editor
    std::string f1, f2, f3;
    std::string description; // trimmed both ends
};

struct RunKey {
    std::string name; // the key name from the help entry, trailing blanks removed
    EntryId helpId = 0;
};

// The built-in, read-only table of the editor's knowledge of the rules file: entry id to ASCII
// text. An empty text is the same as no entry (absent); runs of ids end at the first absent id. The
// operations below read entries exactly as the catalogue's grammar prescribes and keep no state.
class Catalogue {
public:
    // The program's one catalogue, compiled in.
    static const Catalogue& Instance();

    // Builds a catalogue from rows of id and text (for tests); rows need not be sorted.
    explicit Catalogue(std::vector<std::pair<EntryId, std::string_view>> rows);

    // The entry's text, or nullopt when absent (no entry or an empty text).
    std::optional<std::string_view> LoadEntry(EntryId id) const;
    bool Has(EntryId id) const { return LoadEntry(id).has_value(); }

    // Help text for a descriptor's description: "~N" refers to entry N (text after its first "=",
    // leading blanks removed, or the whole entry without "="); anything else is the text itself.
    std::string ResolveHelp(std::string_view description) const;

    // Names a member of a key run; nullopt when it names no key.
    std::optional<RunKey> RunKeyName(EntryId descriptorId) const;

    // The ids of a choice list from f1 to f2 ("." for the end of the run), stopping at the first
    // absent id.
    std::vector<EntryId> ChoiceIds(std::string_view f1, std::string_view f2) const;

    // The ids of an item's key run, up to the first absent id.
    std::vector<EntryId> KeyRun(EntryId firstDescriptorId) const;

    // All rows, sorted by id (for the command-line tool and checks).
    const std::vector<std::pair<EntryId, std::string_view>>& Rows() const { return m_rows; }

private:
    std::vector<std::pair<EntryId, std::string_view>> m_rows; // sorted by id
    std::vector<std::string_view> m_byId; // one slot per possible id; empty when absent
};

// The integer at the start of a field: leading blanks, optional sign, digits; no digits give 0.
long ReadNumber(std::string_view text);

// nullopt when the text is not an item entry (no "=").
std::optional<ItemEntry> ParseItemEntry(std::string_view text);

// Only lines ended by a line feed are read; the rest after the last line feed is dropped.
std::vector<KeyListLine> SplitKeyList(std::string_view text);

KeyDescriptor ParseKeyDescriptor(std::string_view text);

// The text before the first "=", blanks removed on both sides (the INI section of a section or
// item entry).
std::string EntryName(std::string_view text);

// Node description text: drops the leading "C" and leading blanks.
std::string NodeDescriptionText(std::string_view text);

// A choice entry's NAME (before "=" of the text up to the first "|") and TEXT (after the "=").
std::string ChoiceName(std::string_view text);
std::string ChoiceText(std::string_view text);

} // namespace tacticon
