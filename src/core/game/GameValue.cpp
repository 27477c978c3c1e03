/*
 * Reads rule-file values the way the engine does and explains any gap between what a modder wrote
 * and what the game takes. The Read functions cut the text at a NUL, trim C blanks, and then parse
 * one of several forms: whole numbers (decimal via atoi, or hexadecimal with "$" before or "h"
 * after), 8.8 fixed point, yes/no by first character, comma lists, and the five verse values. Each
 * Note function trims, calls the matching Read function, and fills a GameReading. It sets the
 * value the game ends with, a note only when that value differs from how the text looks, and keeps
 * when the game leaves its old value.
 */
#include "core/game/GameValue.h"

#include "core/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tacticon {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a non-hexadecimal character, which ScanHex uses as its stop and its test.
int HexDigit(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    const char lower = LowerAscii(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The game's own trim, strtrim (READLINE.CPP): C blanks at both ends.
std::string_view Trim(std::string_view text) {
    return tacticon::Trim(text, IsCBlank);
}

// C's atoi: blanks, a sign, decimal digits; 0 without digits. Wraps to 32 bits.
std::int32_t Atoi(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsCBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // Accumulating unsigned makes overflow wrap instead of being undefined; "-5" gives 0u - 5,
    // which casts back to -5.
    std::uint32_t value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        value = value * 10u + static_cast<std::uint32_t>(text[at++] - '0');
    }
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// A "%x" scan: blanks, a sign, an optional "0x", hexadecimal digits; nullopt without a digit.
std::optional<std::int32_t> ScanHex(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsCBlank(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // The "0x" is skipped only when a hex digit follows it, so a bare "0x" reads its '0' and stops
    // at 'x', giving 0 rather than nullopt.
    if (at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        HexDigit(text[at + 2]) >= 0) {
        at += 2;
    }
    std::uint32_t value = 0;
    bool digits = false;
    while (at < text.size() && HexDigit(text[at]) >= 0) {
        value = value * 16u + static_cast<std::uint32_t>(HexDigit(text[at++]));
        digits = true;
    }
    if (!digits) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// Prints with a fixed number of places, then strips trailing zeros and a bare dot: 0.5 at four
// places gives "0.5000", then "0.5"; 2.0 gives "2". The dot check keeps the zeros of a whole
// number such as "100".
std::string Decimals(double value, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string out(text);
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') {
            out.pop_back();
        }
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    return out;
}

// The number a reader of the file sees in a fixed-point value: a decimal number, divided by 100
// when "%" follows it (blanks allowed between); nullopt when the text holds no number.
std::optional<double> LooksLike(std::string_view text) {
    // Copied because strtod needs a NUL-terminated string; a string_view carries no terminator.
    const std::string copy(Trim(text));
    char* end = nullptr;
    const double number = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) {
        return std::nullopt;
    }
    // Anything after the number is trimmed first, so "75 %" counts as a percentage here (0.75)
    // even though ReadFixed does not.
    std::string_view rest(end);
    rest = Trim(rest);
    return !rest.empty() && rest.front() == '%' ? number / 100.0 : number;
}

// Whether the digits at the start of a value are followed at once by "%", the only place the
// game counts it.
bool PercentRightAfterDigits(std::string_view text) {
    // "75%" gives true, but "75 %" and "+75%" give false, because neither a blank nor a sign
    // counts as a digit.
    text = Trim(text);
    std::size_t at = 0;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at < text.size() && text[at] == '%';
}

// Armour names in the order of the five verse values, used only to label notes.
constexpr const char* kArmours[] = {"none", "wood", "light", "heavy", "concrete"};

// Joins non-empty notes with "; " and skips empty ones, so callers can pass an empty note without
// a check.
void AddNote(std::string& notes, const std::string& note) {
    if (!note.empty()) {
        notes += (notes.empty() ? "" : "; ") + note;
    }
}

} // namespace

// Text after an embedded NUL is ignored; with no NUL, find gives npos and the whole line is kept.
std::string_view CutAtNul(std::string_view line) {
    return line.substr(0, line.find('\0'));
}

// "$1F" and "1Fh" both give 31 (ScanHex stops at the 'h'); decimal text never fails, so "abc"
// gives 0. nullopt comes only from the hexadecimal forms.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    text = Trim(CutAtNul(text));
    if (!text.empty() && text.front() == '$') {
        return ScanHex(text.substr(1));
    }
    if (!text.empty() && (text.back() == 'h' || text.back() == 'H')) {
        return ScanHex(text);
    }
    return Atoi(text);
}

std::uint16_t ReadFixed(std::string_view text) {
    text = Trim(CutAtNul(text));
    std::size_t digitsEnd = 0;
    while (digitsEnd < text.size() && IsDigit(text[digitsEnd])) {
        ++digitsEnd;
    }
    // "75%" gives 75 * 256 / 100 = 192, a raw value that stands for 0.75.
    if (digitsEnd < text.size() && text[digitsEnd] == '%') {
        // Computed wide: a percentage too large for 32 bits still wraps to 16 bits.
        return static_cast<std::uint16_t>(
            static_cast<std::uint64_t>(static_cast<std::int64_t>(Atoi(text)) * 256 / 100));
    }
    std::uint32_t whole = 0;
    // The whole part wraps at 256 through the uint8 cast: "300" gives 44.
    if (!text.empty() && text.front() != '.') {
        whole = static_cast<std::uint8_t>(Atoi(text));
    }
    std::uint32_t fraction = 0;
    // base is 10 to the power of the number of leading fraction digits, so "1.5" gives 256 * 5 /
    // 10 = 128, and the total is 384, which is 1.5.
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        const std::string_view after = text.substr(dot + 1);
        std::int64_t base = 1;
        for (std::size_t i = 0; i < after.size() && IsDigit(after[i]) && i < 9; ++i) {
            base *= 10;
        }
        const std::int64_t part = Atoi(after);
        fraction = static_cast<std::uint8_t>((256 * part) / base);
    }
    return static_cast<std::uint16_t>(whole * 256u + fraction);
}

// Only the first character decides: "Yes", "true" and "1" give true, while "maybe" or empty text
// gives nullopt, so the caller keeps its old value.
std::optional<bool> ReadYesNo(std::string_view text) {
    text = Trim(CutAtNul(text));
    if (text.empty()) {
        return std::nullopt;
    }
    switch (UpperAscii(text.front())) {
    case 'Y':
    case 'T':
    case '1':
        return true;
    case 'N':
    case 'F':
    case '0':
        return false;
    default:
        return std::nullopt;
    }
}

std::vector<std::string> SplitGameList(std::string_view text) {
    std::vector<std::string> pieces;
    for (const std::string_view piece : SplitList(Trim(CutAtNul(text)))) {
        pieces.emplace_back(piece);
    }
    return pieces;
}

// Always returns five raw values: missing pieces give 0 and extra pieces are ignored. "100%,50%"
// gives 256, 128, 0, 0, 0.
std::vector<std::uint16_t> ReadVerses(std::string_view text) {
    const std::vector<std::string> pieces = SplitGameList(text);
    std::vector<std::uint16_t> raws;
    for (std::size_t i = 0; i < 5; ++i) {
        raws.push_back(i < pieces.size() ? ReadFixed(pieces[i]) : std::uint16_t{0});
    }
    return raws;
}

// Raw 384 gives "1.5"; up to four decimals are enough to show each step of 1/256.
std::string FixedText(std::uint16_t raw) {
    return Decimals(raw / 256.0, 4);
}

// Raw 192 gives 192 * 100 / 256 = 75, shown as "75%".
std::string FixedPercentText(std::uint16_t raw) {
    return Decimals(raw * 100.0 / 256.0, 2) + "%";
}

// keeps is set only when a hexadecimal form finds no digit, as in "$zz".
GameReading ReadWholeNumberNote(std::string_view text) {
    text = Trim(text);
    GameReading reading;
    const auto number = ReadWholeNumber(text);
    if (!number) {
        reading.keeps = true;
        reading.note = "the game finds no hexadecimal digit in " + std::string(text) +
                       " and keeps the value it had";
        return reading;
    }
    reading.value = std::to_string(*number);
    // A leading "+" alone is not worth a note. "012" is noted as 12, and "$10" is noted as 16 with
    // "(hexadecimal)".
    const std::string_view unsigned_ = !text.empty() && text.front() == '+' ? text.substr(1) : text;
    if (unsigned_ != reading.value) {
        reading.note = "the game reads " + std::string(text) + " as " + reading.value;
        if (!text.empty() && (text.front() == '$' || text.back() == 'h' || text.back() == 'H')) {
            reading.note += " (hexadecimal)";
        }
    }
    return reading;
}

GameReading ReadFixedNote(std::string_view text, bool percent) {
    text = Trim(text);
    GameReading reading;
    const std::uint16_t raw = ReadFixed(text);
    reading.value = percent ? FixedPercentText(raw) : FixedText(raw);
    const auto looks = LooksLike(text);
    // Rounding down within one 256th stays silent: "0.3" gives raw 76, which is 0.296875, and that
    // is close enough for no note.
    if (looks && std::fabs(*looks - raw / 256.0) < 1.0 / 256 + 1e-9) {
        return reading;
    }
    const std::string written(text);
    reading.note = percent ? "the game reads " + written + ", that is " + reading.value
                           : "the game reads " + written + " as " + reading.value;
    // "75 %" looks like 0.75 but reads as whole 75, raw 19200, so the note says "that is 7500%"
    // and gives the reason.
    if (written.find('%') != std::string::npos && !PercentRightAfterDigits(text)) {
        reading.note += " (\"%\" counts only right after the digits)";
    } else if (looks && (*looks < 0 || *looks >= 256)) {
        reading.note += " (the whole part wraps at 256)";
    }
    return reading;
}

// kept names the value that stays when the word is neither yes nor no; if kept is empty, the text
// says "the value it had".
GameReading ReadYesNoNote(std::string_view text, std::string_view kept) {
    text = Trim(text);
    GameReading reading;
    const auto yes = ReadYesNo(text);
    const std::string keptText = kept.empty() ? "the value it had" : std::string(kept);
    if (!yes) {
        reading.keeps = true;
        reading.value = keptText;
        reading.note =
            "the game reads " + std::string(text) + " as neither yes nor no and keeps " + keptText;
        return reading;
    }
    reading.value = *yes ? "yes" : "no";
    // The text is compared in lower case, so "YES" counts as plain; "Yup" reads as yes with a note
    // that only its first letter counted.
    const std::string lower = ToLowerAscii(text);
    static constexpr std::string_view kPlain[] = {"yes", "no", "true", "false", "y",
                                                  "n",   "t",  "f",    "1",     "0"};
    bool plain = false;
    for (std::string_view word : kPlain) {
        plain = plain || lower == word;
    }
    if (!plain) {
        reading.note = "the game reads " + std::string(text) + " as " + reading.value +
                       " (by its first letter)";
    }
    return reading;
}

// The value is always five percentages joined by commas. Each piece's own note is tagged with its
// armour, and the missing armours are listed: "100%,50%" adds "the game reads 0% against light,
// heavy, concrete".
GameReading ReadVersesNote(std::string_view text) {
    GameReading reading;
    const std::vector<std::string> pieces = SplitGameList(text);
    const std::vector<std::uint16_t> raws = ReadVerses(text);
    for (std::size_t i = 0; i < raws.size(); ++i) {
        reading.value += (i == 0 ? "" : ",") + FixedPercentText(raws[i]);
        if (i < pieces.size()) {
            const GameReading piece = ReadFixedNote(pieces[i], true);
            if (!piece.note.empty()) {
                AddNote(reading.note, piece.note + " against armour " + kArmours[i]);
            }
        }
    }
    if (pieces.size() < 5) {
        std::string missing;
        for (std::size_t i = pieces.size(); i < 5; ++i) {
            missing += (missing.empty() ? "" : ", ") + std::string(kArmours[i]);
        }
        AddNote(reading.note, "the game reads 0% against " + missing);
    } else if (pieces.size() > 5) {
        AddNote(reading.note, "the game reads only the first five values");
    }
    return reading;
}

// Adds one clause per dropped name, joined with "; "; an empty list gives an empty note.
std::string DroppedNote(const std::vector<std::string>& dropped, std::string_view noun) {
    std::string note;
    for (const std::string& piece : dropped) {
        AddNote(note, "the game drops '" + piece + "': no " + std::string(noun) + " has that name");
    }
    return note;
}

} // namespace tacticon
