#pragma once

namespace tacticon {

// The three kinds of blank the code tells apart.
//  - An INI blank is a space or a tab: what the game's profile functions trim around a section
//    name, a key and a value, and what the catalogue's grammar trims around its fields. A
//    carriage return is no blank there; the reader drops it only as part of a line end.
//  - A trim blank is also a carriage return or a line feed: what the framework's trim functions
//    take, used on texts that are not lines of a file (a command line, a typed value, a query).
//  - A C blank is what C's isspace takes in the "C" locale: the trim blanks, a vertical tab and a
//    form feed. The game trims the values it reads with it (strtrim, READLINE.CPP); its C library
//    ran in that locale, so the test does not ask the locale of this program.
constexpr bool IsIniBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr bool IsTrimBlank(char c) {
    return IsIniBlank(c) || c == '\r' || c == '\n';
}

constexpr bool IsCBlank(char c) {
    return IsTrimBlank(c) || c == '\v' || c == '\f';
}

} // namespace tacticon
