/*
 * Table tests for the text helpers: three trims that differ in which characters count as blank,
 * ASCII-only letter case lowering and comparison, prefix and cut-at-character helpers, and comma
 * splitting in three modes. Each row holds one input with the expected output of every variant, so
 * one parameterised test checks all variants on the same input and a single row shows where they
 * differ.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tacticon;

namespace {

// The three trims, each with its kind of blank.
struct TrimCase {
    const char* name;
    std::string text;
    std::string blanks; // TrimBlanks: spaces, tabs, CR, LF
    std::string ini;    // TrimIniBlanks: spaces and tabs
    std::string c;      // Trim with IsCBlank: also vertical tab and form feed
};

class TextTrim : public testing::TestWithParam<TrimCase> {};

TEST_P(TextTrim, TakesItsOwnBlanksOffBothEnds) {
    const TrimCase& row = GetParam();
    EXPECT_EQ(TrimBlanks(row.text), row.blanks);
    EXPECT_EQ(TrimIniBlanks(row.text), row.ini);
    EXPECT_EQ(Trim(row.text, IsCBlank), row.c);
}

// In OnlyBlanks the ini trim keeps "\r\n" because CR and LF are not blanks to it; 0xA0 is a blank
// to none of the three.
const TrimCase kTrimCases[] = {
    {"Empty", "", "", "", ""},
    {"OnlyBlanks", " \t\r\n", "", "\r\n", ""},
    {"SpacesAndTabs", " \tCost 1\t ", "Cost 1", "Cost 1", "Cost 1"},
    {"InnerBlanksStay", "a \t b", "a \t b", "a \t b", "a \t b"},
    {"CarriageReturnAtTheEnd", "50\r", "50", "50\r", "50"},
    {"VerticalTabAndFormFeed", "\v50\f", "\v50\f", "\v50\f", "50"},
    {"NoBreakSpaceIsNoBlank", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextTrim, testing::ValuesIn(kTrimCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TextTrim, OneSideAtATime) {
    EXPECT_EQ(TrimLeadingBlanks(" \ta b \r\n"), "a b \r\n");
    EXPECT_EQ(TrimTrailingBlanks(" \ta b \r\n"), " \ta b");
}

// Letter case: ASCII only, whatever the locale.
struct CaseCase {
    const char* name;
    std::string a, b;
    std::string lowerA;
    int compare; // sign of CompareNoCase(a, b)
};

class TextCase : public testing::TestWithParam<CaseCase> {};

TEST_P(TextCase, LowersAndComparesAsciiLettersOnly) {
    const CaseCase& row = GetParam();
    EXPECT_EQ(ToLowerAscii(row.a), row.lowerA);
    const int sign = CompareNoCase(row.a, row.b);
    // The result is reduced to -1, 0 or 1 because CompareNoCase may return any magnitude.
    EXPECT_EQ((sign > 0) - (sign < 0), row.compare);
    EXPECT_EQ(EqualsNoCase(row.a, row.b), row.compare == 0);
    EXPECT_EQ(LessNoCase(row.a, row.b), row.compare < 0);
}

// The rows show these rules: 0xC9 is not lowered, so it compares below 0xE9, and high bytes sort
// after "z". "A_" is below "AB" because the letters are lowered before comparing: "_" (0x5F) is
// below "b" (0x62), though above "B" (0x42).
const CaseCase kCaseCases[] = {
    {"SameLettersOtherCase", "RepairRate", "repairrate", "repairrate", 0},
    {"DigitsAndSignsStay", "E1=50%,[X]", "e1=50%,[x]", "e1=50%,[x]", 0},
    {"LatinOneLettersAreNotLetters", "CAF\xC9", "caf\xE9", "caf\xC9", -1},
    {"HighBytesSortAfterAscii", "\xE9", "z", "\xE9", 1},
    {"ShorterFirstWhenItBeginsTheOther", "tent", "TENTS", "tent", -1},
    {"LowerCaseOfTheLetterDecides", "Apple", "banana", "apple", -1},
    {"UnderscoreAfterLettersOnceLowered", "A_", "AB", "a_", -1},
    {"Empty", "", "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextCase, testing::ValuesIn(kCaseCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TextCase, StartsWithNoCaseAndUpper) {
    EXPECT_TRUE(StartsWithNoCase("Heavy Tank", "heavy"));
    EXPECT_TRUE(StartsWithNoCase("Heavy", ""));
    EXPECT_FALSE(StartsWithNoCase("Heav", "heavy"));
    EXPECT_EQ(UpperAscii('y'), 'Y');
    // Bytes outside ASCII are returned unchanged.
    EXPECT_EQ(UpperAscii('\xE9'), '\xE9');
    EXPECT_EQ(BeforeFirst("Cost=50 ; c", '='), "Cost");
    // Without the separator the whole text is returned.
    EXPECT_EQ(BeforeFirst("Cost", '='), "Cost");
}

// Comma splits: the default keeps every piece as written; the game's own skips empty pieces and
// keeps blanks.
struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> all;     // SplitAtCommas(text)
    std::vector<std::string> trimmed; // SplitAtCommas(text, {.trim = true})
    std::vector<std::string> game;    // SplitList(text)
};

class TextSplit : public testing::TestWithParam<SplitCase> {};

// Copies the views into strings so that gtest can compare them with the expected vectors.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

TEST_P(TextSplit, CutsAtEachComma) {
    const SplitCase& row = GetParam();
    EXPECT_EQ(Strings(SplitAtCommas(row.text)), row.all);
    EXPECT_EQ(Strings(SplitAtCommas(row.text, {.trim = true})), row.trimmed);
    EXPECT_EQ(Strings(SplitList(row.text)), row.game);
}

// An empty text gives one empty piece to the plain splits but none to the game's split. In "a, ,b"
// the trim empties the blank piece, while the game keeps " ".
const SplitCase kSplitCases[] = {
    {"Empty", "", {""}, {""}, {}},
    {"One", "tent", {"tent"}, {"tent"}, {"tent"}},
    {"BlanksAroundPieces",
     " weap , dome",
     {" weap ", " dome"},
     {"weap", "dome"},
     {" weap ", " dome"}},
    {"EmptyPiecesInside", "a,,b", {"a", "", "b"}, {"a", "", "b"}, {"a", "b"}},
    {"TrailingComma", "a,", {"a", ""}, {"a", ""}, {"a"}},
    {"LeadingComma", ",a", {"", "a"}, {"", "a"}, {"a"}},
    {"BlankPieceIsNotEmptyToTheGame", "a, ,b", {"a", " ", "b"}, {"a", "", "b"}, {"a", " ", "b"}},
    {"Verses",
     "100%,90%,80%,70%,60%",
     {"100%", "90%", "80%", "70%", "60%"},
     {"100%", "90%", "80%", "70%", "60%"},
     {"100%", "90%", "80%", "70%", "60%"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextSplit, testing::ValuesIn(kSplitCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TextSplit, SkipsPiecesEmptyAfterTheTrim) {
    // With skipEmpty, pieces that the trim has emptied are dropped too, both the blank one and the
    // one after the trailing comma.
    EXPECT_EQ(Strings(SplitAtCommas(" a , ,b,", {.trim = true, .skipEmpty = true})),
              (std::vector<std::string>{"a", "b"}));
}

} // namespace
