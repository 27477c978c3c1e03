#pragma once

#include "core/Text.h"

#include <string>
#include <string_view>

namespace tacticon {

// The editor's text operations beyond core/Text.h (which this header brings along, so the
// editor's files need one include).

// The rules file's bytes are Windows-1252 text (the game's own code page); this gives the same
// text in UTF-8: ASCII unchanged, 0x80 to 0x9F as Windows-1252 has them ("\x80" is the euro
// sign; its five unused codes keep their own numbers), 0xA0 to 0xFF as the same code points.
std::string Utf8FromWindows1252(std::string_view text);

} // namespace tacticon
