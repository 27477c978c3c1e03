#pragma once

#include "core/catalogue/Catalogue.h"
#include "core/game/GameReads.h"
#include "core/insight/ValueCheck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tacticon {

enum class FindingKind {
    LineCut,        // the game keeps only the first 127 characters and this cuts a name or value
    NameCase,       // a section or key spelled with other letter case than the game's
    UnknownKey,     // a key the game does not read in a section it knows
    EmptyValue,     // nothing after "=": the game skips the line
    UnknownName,    // a weapon, projectile, warhead, building or image the game does not have
    Duplicate,      // a section or key that appears again
    BadValue,       // a value outside its bounds or list, or not a number
    NoFinalLineEnd, // the last line has no line end: the game drops it
    NotRead,        // set only in a layer the game does not read in the mode checked
    NeedsExpansion, // a section of the expansion's, in a stack without it
    Utf16,          // the whole file is UTF-16, which the game does not read
    Spelling,       // a key the game reads under another spelling ("Firepower" for "FirePower")
    IgnoredKey,     // a key the editor offers that the game never reads for this kind of item
    GameReading,    // a value the game reads as another value than it looks ("75 %" is 7500%)
    Reset,          // in a stack: a layer's section puts a key back to the game's built-in value
};

// "line cut", "letter case", "unknown key", "empty value", "unknown name", "duplicate",
// "bad value", "no final line end", "not read", "needs expansion", "encoding", "spelling",
// "ignored key", "game reads", "reset".
const char* FindingKindName(FindingKind kind);

struct Finding {
    std::size_t line = 0; // 1-based
    FindingKind kind = FindingKind::BadValue;
    std::string section; // as the file spells it; empty before the first section
    std::string key;     // as the file spells it; empty for a finding about a section or a line
    std::string message;
};

// Reads a rules file as the game's engine does and reports what it will read differently from
// what the editor shows, or not at all. The engine
//  1. keeps at most 127 characters of a line;
//  2. drops a last line that has no line end;
//  3. finds section and key names by their exact spelling, letter case included;
//  4. skips a key line with nothing after "=" (an inline comment removed);
//  5. ignores keys and sections it does not know;
//  6. reads 8-bit text: a UTF-16 file gives it nothing at all;
//  7. asks each kind of section for its own keys (GameReads.h): a key it asks for under another
//     spelling, or never asks for in that kind of section, does nothing;
//  8. reads numbers, yes/no and lists by its own rules (GameValue.h).
// Only sections the catalogue knows have their keys and values checked; the other findings apply
// to every line. A duplicate is one of an earlier name regardless of letter case, since the
// editor then reads the first one and the game may take either.
class Validator {
public:
    // With the expansion, its sections are known too, and its names count among the game's.
    explicit Validator(const Catalogue& catalogue, bool withExpansion = false);

    // The findings of a file's text, in line order.
    std::vector<Finding> Check(std::string_view text) const;

    // The most characters of a line the game keeps.
    static constexpr std::size_t kMaxLineLength = 127;

private:
    struct KnownKey {
        std::string name; // as the game spells it
        KeyDescriptor descriptor;
    };
    struct KnownSection {
        std::string name;                               // as the game spells it
        std::unordered_map<std::string, KnownKey> keys; // lower-case name -> key
    };

    ValueCheck m_check;
    SectionKinds m_kinds;
    std::unordered_map<std::string, KnownSection> m_sections; // lower-case name -> section
};

} // namespace tacticon
