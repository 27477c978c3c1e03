/*
 * Converts Windows-1252 bytes to UTF-8 one byte at a time: ASCII is copied, bytes 0x80 to 0x9F go
 * through a 32-entry table, and every other high byte is encoded as its own code point.
 */
#include "core/editor/EditorText.h"

namespace tacticon {

std::string Utf8FromWindows1252(std::string_view text) {
    // The code points of 0x80 to 0x9F; 0 where Windows-1252 leaves the code unused.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    std::string utf8;
    // Reserving the input size is exact for ASCII; each high byte adds one or two more bytes
    // beyond that.
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        char32_t code = byte;
        if (byte < 0xA0 && kHigh[byte - 0x80] != 0) {
            code = kHigh[byte - 0x80];
        }
        // Every code here is below 0x10000 (a byte or a char16_t), so two or three bytes suffice:
        // byte 0xE9 gives 0xC3 (0xC0|3) and then 0xA9 (0x80|0x29).
        if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
        } else {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    return utf8;
}

} // namespace tacticon
