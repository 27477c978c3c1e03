#pragma once

namespace tacticon {

// The two kinds of blank the code tells apart.
//  - An INI blank is a space or a tab: what the game's profile functions trim around a section
//    name, a key and a value, and what the catalogue's grammar trims around its fields. A
//    carriage return is no blank there; the reader drops it only as part of a line end.
//  - A trim blank is also a carriage return or a line feed: what the framework's trim functions
//    take, used on texts that are not lines of a file (a command line, a typed value, a query).
constexpr bool IsIniBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr bool IsTrimBlank(char c) {
    return IsIniBlank(c) || c == '\r' || c == '\n';
}

} // namespace tacticon
