/*
 * Table tests of Utf8FromWindows1252: each row gives Windows-1252 bytes and the UTF-8 bytes
 * expected, and runs as one case.
 */
#include "core/editor/EditorText.h"

#include <gtest/gtest.h>

using tacticon::Utf8FromWindows1252;

namespace {

struct Utf8Case {
    const char* name;
    std::string windows1252;
    std::string utf8;
};

class EditorTextUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(EditorTextUtf8, FromWindows1252) {
    EXPECT_EQ(Utf8FromWindows1252(GetParam().windows1252), GetParam().utf8);
}

// ASCII passes through unchanged. 0xA0 to 0xFF become the same code point in two bytes, and codes
// the code page leaves unassigned keep their number. The NUL row builds its string with an
// explicit length so the literal is not cut at the NUL.
const Utf8Case kUtf8Cases[] = {
    {"AsciiUnchanged", "Cost=100 ; ok", "Cost=100 ; ok"},
    {"NoBreakSpace", "100\xa0", "100\xc2\xa0"},
    {"LatinLetters", "Caf\xe9 \xff", "Caf\xc3\xa9 \xc3\xbf"},
    {"EuroSignAndQuotes", "\x80 \x93x\x94", "\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d"},
    {"UnusedCodeKeepsItsNumber", "\x81\x9d", "\xc2\x81\xc2\x9d"},
    {"NulByteStays", std::string("a\0b", 3), std::string("a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Texts, EditorTextUtf8, testing::ValuesIn(kUtf8Cases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
