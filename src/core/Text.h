#pragma once

#include "core/Blanks.h"

#include <string>
#include <string_view>
#include <vector>

namespace tacticon {

// The string operations every folder shares, on 8-bit text. Letter case is ASCII only: the bytes
// 0x80 to 0xFF are never letters here, whatever the locale (the C library's tolower would make
// "\xC9" "\xE9" under a Latin-1 locale, and the Qt application sets the locale from the
// environment). A rules file is Windows-1252 text, and the game compares names ASCII-only.

// `text` without the blanks at its ends; a blank is a character for which `isBlank` holds (one of
// the kinds of core/Blanks.h).
template <class IsBlank>
constexpr std::string_view TrimLeading(std::string_view text, IsBlank isBlank) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

template <class IsBlank>
constexpr std::string_view TrimTrailing(std::string_view text, IsBlank isBlank) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

template <class IsBlank> constexpr std::string_view Trim(std::string_view text, IsBlank isBlank) {
    return TrimTrailing(TrimLeading(text, isBlank), isBlank);
}

// The same with the trim blanks (spaces, tabs, carriage returns, line feeds): " a b\r\n" -> "a b".
constexpr std::string_view TrimBlanks(std::string_view text) {
    return Trim(text, IsTrimBlank);
}
constexpr std::string_view TrimLeadingBlanks(std::string_view text) {
    return TrimLeading(text, IsTrimBlank);
}
constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
    return TrimTrailing(text, IsTrimBlank);
}

// With the INI blanks (spaces and tabs): " a\t" -> "a", "a\r" stays "a\r".
constexpr std::string_view TrimIniBlanks(std::string_view text) {
    return Trim(text, IsIniBlank);
}

// 'A' to 'Z' become 'a' to 'z'; every other byte stays.
constexpr char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = LowerAscii(c);
    return lower;
}

// `a` against `b` with ASCII letters lower-cased, byte by byte as unsigned values, a shorter text
// first when it begins the other: negative, 0 or positive.
constexpr int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Whether `a` and `b` are the same text, ASCII letters compared without regard to case.
constexpr bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

constexpr bool LessNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) < 0;
}

// Whether `text` begins with `prefix`, ASCII letters compared without regard to case.
constexpr bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The text before the first `c` (the whole text without one).
constexpr std::string_view BeforeFirst(std::string_view text, char c) {
    return text.substr(0, text.find(c));
}

// How SplitAtCommas hands out its pieces.
struct CommaSplit {
    bool trim = false;      // each piece without its trim blanks (TrimBlanks)
    bool skipEmpty = false; // a piece that is empty (after the trim, when trimming) is left out
};

// The pieces of `text` between its commas, views into `text`, in order. By default every piece
// is kept with its blanks, empty ones included: "a, ,b" -> {"a", " ", "b"}, "" -> {""}, "a," ->
// {"a", ""}. SplitList below is the game's own way.
std::vector<std::string_view> SplitAtCommas(std::string_view text, CommaSplit how = {});

// A list as the game splits it (strtok at ","): blanks kept, NOT trimmed, and empty pieces
// skipped, so "a,,b" is two pieces and " a , b" gives " a " and " b". The game reads each piece
// with its own reader (a name lookup, atoi, a fixed-point number), which decides what blanks mean.
inline std::vector<std::string_view> SplitList(std::string_view text) {
    return SplitAtCommas(text, {.skipEmpty = true});
}

} // namespace tacticon
