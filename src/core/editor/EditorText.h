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

// The rules file's bytes are Windows-1252 text (the game's own code page); this gives the same
// text in UTF-8: ASCII unchanged, 0x80 to 0x9F as Windows-1252 has them ("\x80" is the euro
// sign; its five unused codes keep their own numbers), 0xA0 to 0xFF as the same code points.
std::string Utf8FromWindows1252(std::string_view text);

} // namespace tacticon
