#pragma once

#include <string>
#include <string_view>

namespace tacticon {

// The few string operations of the editor logic, on 8-bit text. The trims take the trim blanks of
// core/Blanks.h: spaces, tabs, carriage returns and line feeds.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
std::string ToLowerAscii(std::string_view text);
// Whether `text` begins with `prefix`, ASCII letters compared without regard to case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The text before the first `c` (the whole text without one).
std::string_view BeforeFirst(std::string_view text, char c);

} // namespace tacticon
