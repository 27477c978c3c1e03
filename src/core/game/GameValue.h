#pragma once

#include "core/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// The game's readings of a value's text, each as its engine reads it (ini.cpp and fixed.cpp of
// the released source). The text is a value as the game holds it: cut at a NUL byte, blanks
// trimmed at both ends, no inline comment. These functions say what the game gets; the notes
// below them say it in a modder's words.

// A line as the game holds it: everything after a NUL byte is gone.
std::string_view CutAtNul(std::string_view line);

// A whole number: "$" first or "h"/"H" last reads hexadecimal ("$1F" and "10h" are 31 and 16,
// "Fresh" is 15); otherwise the leading decimal digits with an optional sign, as C's atoi ("0x10"
// is 0, "12abc" is 12, "abc" is 0). nullopt when a hexadecimal form holds no hexadecimal digit:
// the game then keeps the value it had. The result wraps to 32 bits.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text);

// A fixed-point number in 8.8 form, as its raw 16 bits (256 is 1.0):
//  - digits followed at once by "%": that many hundredths ("75%" is 192, "5%" is 12);
//  - otherwise the whole part read as atoi and kept modulo 256 ("300" is 44, "-1" is 255), and
//    the digits after the first "." as a fraction of their power of ten, cut to 1/256.
// So "75 %" is 75.0 and "2.5%" is 2.5. Text without a number reads 0.
std::uint16_t ReadFixed(std::string_view text);

// Yes or no by the first character: Y, T or 1 yes; N, F or 0 no (either case); nullopt for
// anything else, which keeps the value the game had.
std::optional<bool> ReadYesNo(std::string_view text);

// A list as the game splits it: at each comma, blanks kept, empty pieces skipped.
std::vector<std::string> SplitGameList(std::string_view text);

// The five armour values of a warhead's Verses, as raw fixed-point numbers: the pieces of the
// list in order, a missing one 0; pieces after the fifth are not read.
std::vector<std::uint16_t> ReadVerses(std::string_view text);

// A raw fixed-point number as a decimal ("0.75", "44", "2.5", "0.0156"), at most four decimals,
// trailing zeros dropped.
std::string FixedText(std::uint16_t raw);
// The same as a percentage ("75%", "7500%", "4.69%").
std::string FixedPercentText(std::uint16_t raw);

// What the game makes of one value, in a modder's words.
struct GameReading {
    std::string value;  // what the game reads, in the file's notation ("16", "7500%", "yes")
    bool keeps = false; // the game keeps the value it had instead
    // Empty when the game reads the text as a reader of the file would; else what differs:
    // "the game reads 75 %, that is 7500%", "the game reads 10h as 16".
    std::string note;
};

// A whole number.
GameReading ReadWholeNumberNote(std::string_view text);
// A fixed-point number; `percent` when the key means a share (shown with "%").
GameReading ReadFixedNote(std::string_view text, bool percent);
// Yes or no; `kept` names what stays when the game cannot read it ("the built-in no", "yes from
// RULES.INI"); empty for "the value it had".
GameReading ReadYesNoNote(std::string_view text, std::string_view kept);
// A warhead's Verses.
GameReading ReadVersesNote(std::string_view text);

// The pieces of a list the game finds no item for: each piece as the game has it, blanks
// included, where `known` (lower case) holds every name it would match.
template <class NameSet>
std::vector<std::string> DroppedListPieces(std::string_view text, const NameSet& known);

// "drops ' tent': no building has that name"; one clause per dropped piece, joined by "; ".
std::string DroppedNote(const std::vector<std::string>& dropped, std::string_view noun);

template <class NameSet>
std::vector<std::string> DroppedListPieces(std::string_view text, const NameSet& known) {
    std::vector<std::string> dropped;
    for (std::string& piece : SplitGameList(text)) {
        if (known.count(ToLowerAscii(piece)) == 0) {
            dropped.push_back(std::move(piece));
        }
    }
    return dropped;
}

} // namespace tacticon
