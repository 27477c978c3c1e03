/*
 * Tests RulesFile as a text model that is read and edited in memory. Tables of small texts drive
 * Lookup, SetValue and RemoveKey, and each row is compared with the exact text that results, so
 * every byte an edit should leave alone is checked too. The chained tests at the end apply several
 * SetValue or Replace calls in a row. After each call they compare every lookup with a fresh
 * RulesFile parsed from Text(), which shows that the object's kept positions follow its changing
 * text. Entries is checked for file order, for which duplicates it leaves out and for its line
 * numbers.
 */
#include "core/rulesfile/RulesFile.h"

#include <gtest/gtest.h>

using tacticon::RulesFile;

namespace {

// One lookup row: the text is parsed and the section and key are asked for; the row expects either
// a value or nothing found.
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* expected; // nullptr: missing
};

class RulesFileRead : public testing::TestWithParam<ReadCase> {};

// A nullptr expectation demands an empty optional, not an empty string, so a missing key and
// "Strength=" (which must give "") are told apart.
TEST_P(RulesFileRead, FindsTheValue) {
    const ReadCase& c = GetParam();
    const RulesFile file(c.text);
    const auto value = file.Lookup(c.section, c.key);
    if (c.expected == nullptr) {
        EXPECT_FALSE(value.has_value());
    } else {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

// Rows built as std::string with an explicit length keep the bytes after an embedded NUL, which a
// plain literal would cut off. In Rule1_LoneCrIsAnOrdinaryByte no LF follows either CR, so the CRs
// do not end a line and x=1 never stands on a line of its own.
const ReadCase kReadCases[] = {
    {"Rule1_CrLfAndLfBothEndLines", "[A]\r\nx=1\r\ny=2\nz=3", "A", "z", "3"},
    {"Rule1_LoneCrIsAnOrdinaryByte", "[A]\rx=1\r", "A", "x", nullptr},
    {"Rule2_ByteOrderMarkIsSkipped", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "1"},
    {"Rule3_SectionNameIsTrimmed", "[ E1 ]\r\nStrength=50\r\n", "E1", "Strength", "50"},
    {"Rule3_LineWithoutClosingBracketOpensNoSection", "[E1]\r\nx=1\r\n[E2\r\nAmmo=3\r\n", "E2",
     "Ammo", nullptr},
    {"Rule3_KeysAfterALineWithoutClosingBracketStayInTheSection",
     "[E1]\r\nx=1\r\n[E2\r\nAmmo=3\r\n", "E1", "Ammo", "3"},
    {"Rule4_CommentLineIsNoKey", "[A]\r\n;x=1\r\n", "A", "x", nullptr},
    {"Rule5_InlineCommentComesBackWithTheValue", "[E1]\r\nStrength = 50 ; hp\r\n", "E1", "Strength",
     "50 ; hp"},
    {"Rule5_NothingAfterEqualsIsEmptyText", "[E1]\r\nStrength=\r\n", "E1", "Strength", ""},
    {"Rule6_KeysBeforeAnySectionBelongToNone", "x=1\r\n[A]\r\n", "A", "x", nullptr},
    {"Rule6_LineWithoutEqualsIsNoKey", "[A]\r\nx\r\n", "A", "x", nullptr},
    {"Rule7_NamesMatchWithoutCase", "[e1]\r\nSTRENGTH=50\r\n", "E1", "strength", "50"},
    {"Rule7_FirstSectionOfANameWins", "[A]\r\nx=1\r\n[a]\r\nx=2\r\n", "A", "x", "1"},
    {"Rule7_FirstKeyOfANameWins", "[A]\r\nx=1\r\nX=2\r\n", "A", "x", "1"},
    {"MissingSection", "[A]\r\nx=1\r\n", "B", "x", nullptr},
    {"NulBytesDoNotStopTheReader", std::string("[A]\r\nx=\0\r\ny=2\r\n", 14), "A", "y", "2"},
};

// The lambda turns each row's name into the test's name, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, RulesFileRead, testing::ValuesIn(kReadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// One write row: the text before, the key to set and the exact text expected after.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class RulesFileWrite : public testing::TestWithParam<WriteCase> {};

// Besides the whole text, the value read back must begin with the written value. Only a prefix is
// compared because an inline comment kept from the old line follows it:
// Rule8_KeepsInlineCommentOfChangedLine reads back "45 ; hit points".
TEST_P(RulesFileWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    RulesFile file(c.before);
    ASSERT_TRUE(file.SetValue(c.section, c.key, c.value));
    EXPECT_EQ(file.Text(), c.after);
    const auto value = file.Lookup(c.section, c.key);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->substr(0, std::string_view(c.value).size()), c.value);
}

// In Rule9_AddsKeyAfterLastKeyLineOfSection, z=3 goes straight after x=1, ahead of the blank line
// and the comment before [B]. In the Rule11 rows a new line copies the file's own line end (LF
// stays LF), and a last line that lacks a line end is given one before anything follows it.
const WriteCase kWriteCases[] = {
    {"Rule8_ReplacesOnlyTheValue", "[E1]\r\nStrength = 50\r\nSpeed=4\r\n", "E1", "Strength", "45",
     "[E1]\r\nStrength = 45\r\nSpeed=4\r\n"},
    {"Rule8_KeepsInlineCommentOfChangedLine", "[E1]\r\nStrength=50 ; hit points\r\n", "e1",
     "STRENGTH", "45", "[E1]\r\nStrength=45 ; hit points\r\n"},
    {"Rule8_FillsAnEmptyValue", "[E1]\r\nStrength=\r\n", "E1", "Strength", "7",
     "[E1]\r\nStrength=7\r\n"},
    {"Rule8_FillsAValueThatIsOnlyAComment", "[E1]\r\nStrength= ; none\r\n", "E1", "Strength", "7",
     "[E1]\r\nStrength=7 ; none\r\n"},
    {"Rule9_AddsKeyAfterLastKeyLineOfSection", "[A]\r\nx=1\r\n\r\n; the next one\r\n[B]\r\ny=2\r\n",
     "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n\r\n; the next one\r\n[B]\r\ny=2\r\n"},
    {"Rule9_AddsKeyRightAfterHeaderOfEmptySection", "[A]\r\n\r\n[B]\r\n", "A", "z", "3",
     "[A]\r\nz=3\r\n\r\n[B]\r\n"},
    {"Rule10_AppendsSectionAfterOneBlankLine", "[A]\r\nx=1\r\n", "B", "y", "2",
     "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
    {"Rule10_EmptyFileGetsSectionWithCrLf", "", "B", "y", "2", "[B]\r\ny=2\r\n"},
    {"Rule11_NewLinesUseTheFilesOwnLineEnd", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
    {"Rule11_ValueWrittenOnALastLineWithoutLineEndGetsOne", "[A]\r\nx=1", "A", "x", "2",
     "[A]\r\nx=2\r\n"},
    {"Rule11_LastLineWithoutLineEndGetsOneBeforeAppend", "[A]\r\nx=1", "B", "y", "2",
     "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
    {"Rule11_LastKeyLineWithoutLineEndGetsOneBeforeInsert", "[A]\r\nx=1", "A", "y", "2",
     "[A]\r\nx=1\r\ny=2\r\n"},
    {"Rule2_ByteOrderMarkSurvives", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2",
     "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
    {"KeepsBytesItCannotReadAsText", std::string("[A]\r\nx=1\r\n\x01\x80\0\xff\r\n", 13), "A", "x",
     "2", std::string("[A]\r\nx=2\r\n\x01\x80\0\xff\r\n", 13)},
};

INSTANTIATE_TEST_SUITE_P(Rules, RulesFileWrite, testing::ValuesIn(kWriteCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Each refused call returns false and leaves the text byte for byte as it was. A CR LF in the
// value would start a new line "[B]", a ']' in a section name or an '=' in a key would be read
// back as something else, and a blank or empty name names nothing.
TEST(RulesFileWrite, Rule12_RefusesNamesAndValuesThatWouldBreakTheFormat) {
    RulesFile file("[A]\r\nx=1\r\n");
    EXPECT_FALSE(file.SetValue("A", "x", "1\r\n[B]"));
    EXPECT_FALSE(file.SetValue("A]", "x", "1"));
    EXPECT_FALSE(file.SetValue("A", "x=y", "1"));
    EXPECT_FALSE(file.SetValue("A", " ", "1"));
    EXPECT_FALSE(file.SetValue("", "x", "1"));
    EXPECT_EQ(file.Text(), "[A]\r\nx=1\r\n");
}

// before has a default so that only the last row has to give its own.
struct RepeatCase {
    const char* name;
    const char* value;
    const char* after;
    const char* before = "[A]\r\nx=1 ; old\r\n";
};

class RulesFileRepeatedWrite : public testing::TestWithParam<RepeatCase> {};

// Writing the same value twice must leave the text as the first write left it. Blanks around "
// 5\t " are dropped and " ; old" is kept, and a value that carries its own comment goes in front
// of the kept one: "x=5 ; new ; old".
TEST_P(RulesFileRepeatedWrite, Rule8_SecondIdenticalWriteChangesNothing) {
    RulesFile file(GetParam().before);
    ASSERT_TRUE(file.SetValue("A", "x", GetParam().value));
    EXPECT_EQ(file.Text(), GetParam().after);
    ASSERT_TRUE(file.SetValue("A", "x", GetParam().value));
    EXPECT_EQ(file.Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RulesFileRepeatedWrite,
    testing::Values(RepeatCase{"BlanksAroundTheValue", "  5\t ", "[A]\r\nx=5 ; old\r\n"},
                    RepeatCase{"ValueWithItsOwnComment", "5 ; new", "[A]\r\nx=5 ; new ; old\r\n"},
                    RepeatCase{"ValueThatIsOnlyAComment", "; new", "[A]\r\nx=; new ; old\r\n"},
                    RepeatCase{"OnlyACommentAfterBlanks", ";", "[A]\r\nx = ;\r\n",
                               "[A]\r\nx = 1\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// removed is the result RemoveKey must return: false when the section or key is not found.
struct RemoveCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    bool removed;
    std::string after;
};

class RulesFileRemove : public testing::TestWithParam<RemoveCase> {};

// Lookup after the removal must equal a fresh parse of the expected text, not simply find nothing.
// In Rule13_OnlyTheLineTheKeyIsReadFromGoes the second line "X=2" then becomes the one found.
TEST_P(RulesFileRemove, TakesOutTheKeysWholeLineAndNothingElse) {
    const RemoveCase& c = GetParam();
    RulesFile file(c.before);
    EXPECT_EQ(file.RemoveKey(c.section, c.key), c.removed);
    EXPECT_EQ(file.Text(), c.after);
    EXPECT_EQ(file.Lookup(c.section, c.key), RulesFile(c.after).Lookup(c.section, c.key));
}

// Only the key's own line and its line end go. In Rule13_BlankLinesCommentsAndTheHeaderStay this
// leaves two blank lines next to each other.
const RemoveCase kRemoveCases[] = {
    {"Rule13_LineWithItsCommentAndLineEndGoes", "[A]\r\nx=1 ; c\r\ny=2\r\n", "a", "X", true,
     "[A]\r\ny=2\r\n"},
    {"Rule13_BlankLinesCommentsAndTheHeaderStay", "[A]\r\n; x\r\n\r\nx=1\r\n\r\n[B]\r\nx=2\r\n",
     "A", "x", true, "[A]\r\n; x\r\n\r\n\r\n[B]\r\nx=2\r\n"},
    {"Rule13_LastLineWithoutLineEndGoesAlone", "[A]\r\ny=2\r\nx=1", "A", "x", true,
     "[A]\r\ny=2\r\n"},
    {"Rule13_LfLineEndGoesWithTheLine", "[A]\nx=1\ny=2\n", "A", "x", true, "[A]\ny=2\n"},
    {"Rule13_OnlyTheLineTheKeyIsReadFromGoes", "[A]\r\nx=1\r\nX=2\r\n", "A", "x", true,
     "[A]\r\nX=2\r\n"},
    {"Rule13_MissingKeyChangesNothing", "[A]\r\ny=2\r\n", "A", "x", false, "[A]\r\ny=2\r\n"},
    {"Rule13_MissingSectionChangesNothing", "[A]\r\nx=1\r\n", "B", "x", false, "[A]\r\nx=1\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Rules, RulesFileRemove, testing::ValuesIn(kRemoveCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace

namespace {

// Values grow and shrink from one write to the next, such as "12345" then "9", so every later line
// moves. A fresh parse after each write must find each key where the edited object does.
TEST(RulesFileWrite, ValuesOfNewLengthsKeepLaterLinesWhereAFreshParseFindsThem) {
    RulesFile file("[A]\r\nx=1 ; c\r\ny = 2\r\n[B]\r\nz=\r\nw=4\r\n");
    const char* const writes[][3] = {{"A", "x", "12345"}, {"A", "y", ""},  {"B", "z", "7"},
                                     {"A", "x", "9"},     {"A", "y", "8"}, {"B", "w", "long value"},
                                     {"A", "x", "a;b"},   {"B", "z", "6"}};
    // The value "a;b" is written in front of the kept " ; c" and ends as "a;b ; c".
    for (const auto& w : writes) {
        ASSERT_TRUE(file.SetValue(w[0], w[1], w[2]));
        const RulesFile fresh(file.Text());
        for (const auto& [section, key] : {std::pair{"A", "x"}, {"A", "y"}, {"B", "z"}, {"B", "w"}})
            EXPECT_EQ(file.Lookup(section, key), fresh.Lookup(section, key)) << key;
    }
    EXPECT_EQ(file.Text(), "[A]\r\nx=a;b ; c\r\ny =8 \r\n[B]\r\nz=6\r\nw=long value\r\n");
}

// Undo's splices: inside a value the index is shifted, across a name or a line end the text is
// parsed again; either way lookups agree with a fresh parse.
TEST(RulesFileWrite, ReplacedBytesKeepEveryKeyWhereAFreshParseFindsIt) {
    // Replace splices raw bytes at an offset. Each splice finds its place by searching the current
    // text, so each one depends on the splices before it having been applied.
    RulesFile file("[A]\r\nx=1 ; c\r\ny = 22\r\n[B]\r\nz=3\r\nw=4");
    const struct {
        std::string_view find;
        std::size_t skip; // bytes of `find` before the replaced ones
        std::size_t length;
        std::string_view text;
    } splices[] = {{"y = 22", 4, 2, "4444"},  {"x=1", 2, 1, ""},       {"z=3", 0, 1, "v"},
                   {"w=4", 2, 1, "5\r\n[C]"}, {"y = 4444", 4, 4, "6"}, {"x= ;", 2, 0, "7"}};
    for (const auto& splice : splices) {
        const std::size_t at = file.Text().find(splice.find);
        ASSERT_NE(at, std::string::npos) << splice.find;
        // {"z=3",0,1,"v"} renames key z to v, so B's z goes missing and v appears.
        // {"w=4",2,1,"5\r\n[C]"} adds a line end and a new last section [C].
        ASSERT_TRUE(file.Replace(at + splice.skip, splice.length, splice.text));
        const RulesFile fresh(file.Text());
        for (const auto& [section, key] :
             {std::pair{"A", "x"}, {"A", "y"}, {"B", "z"}, {"B", "v"}, {"B", "w"}})
            EXPECT_EQ(file.Lookup(section, key), fresh.Lookup(section, key))
                << splice.find << ": " << key;
    }
    EXPECT_EQ(file.Text(), "[A]\r\nx=7 ; c\r\ny = 6\r\n[B]\r\nv=3\r\nw=5\r\n[C]");
}

} // namespace

namespace {

TEST(RulesFileRead, EntriesAreTheKeysTheReaderFindsInFileOrder) {
    const RulesFile file("; head\r\n[E1]\r\nStrength=50 ; hp\r\nstrength=60\r\nCost=\r\n"
                         "[E2]\r\nCost=300\r\n[e1]\r\nSight=4\r\n");
    const std::vector<RulesFile::Entry> entries = file.Entries();
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].section, "E1");
    EXPECT_EQ(entries[0].key, "Strength");
    EXPECT_EQ(entries[0].value, "50 ; hp");
    EXPECT_EQ(entries[0].line, 3U);
    EXPECT_EQ(entries[1].key, "Cost");
    EXPECT_EQ(entries[1].value, "");
    EXPECT_EQ(entries[1].line, 5U);
    EXPECT_EQ(entries[2].section, "E2");
    EXPECT_EQ(entries[2].line, 7U);
}

} // namespace
