// Find and replace across the keys of a file: the preview rows a query and a replacement give.
#include "core/insight/FindReplace.h"
#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/TreeBuilder.h"

#include <gtest/gtest.h>

using namespace tacticon;

namespace {

const char kText[] = "[General]\r\n"
                     "Gravity=3\r\n"
                     "[1TNK]\r\n"
                     "Cost=700 ; light tank\r\n"
                     "Speed=9\r\n"
                     "Primary=75mm\r\n"
                     "[2TNK]\r\n"
                     "Cost=800\r\n"
                     "Primary=90mm\r\n"
                     "ROF=.15\r\n"
                     "[E1]\r\n"
                     "Cost=100\r\n"
                     "Owner=allies,soviet\r\n"
                     "[Bad]\r\n"
                     "Cost=cheap\r\n";

// An expected preview row. problem is empty for a row that can be written; otherwise it holds the
// reason. A refused rename or a failed sum keeps the old value as newValue.
struct Row {
    const char* section;
    const char* key;
    const char* oldValue;
    const char* newValue;
    std::size_t line;
    const char* problem;
};

struct Case {
    const char* name;
    FindQuery query;
    const char* replacement;
    std::vector<Row> rows;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// By default the query has no section list (every section is searched), and whole-word and
// match-case are off.
FindQuery Query(std::string pattern, bool regex, bool inKeys, bool inValues,
                std::vector<std::string> sections = {}, bool wholeWord = false,
                bool matchCase = false) {
    FindQuery query;
    query.pattern = std::move(pattern);
    query.regex = regex;
    query.inKeys = inKeys;
    query.inValues = inValues;
    query.sections = std::move(sections);
    query.wholeWord = wholeWord;
    query.matchCase = matchCase;
    return query;
}

constexpr const char* kRename = "the replacement changes the key's name; only values are written";

// In a replacement, $1 and $2 are groups, $& is the whole match, $$ is one dollar sign, and ${...}
// works out a sum over them. With both keys and values searched, the text matched is "Key=value",
// so a pattern may span the equals sign. Section names match without letter case ("2tnk" finds
// [2TNK]).
const Case kCases[] = {
    {"TenPercentRiseOfTheTanksCosts",
     Query(R"(Cost=(\d+))", true, true, true, {"1TNK", "2tnk"}),
     "Cost=${$1*1.1}",
     {{"1TNK", "Cost", "700", "770", 4, ""}, {"2TNK", "Cost", "800", "880", 8, ""}}},
    {"HalvesRoundAwayFromZero",
     Query(R"(^\d+$)", true, false, true, {"E1", "1TNK"}),
     "${$&*1.005}",
     // 700 * 1.005 = 703.5 -> 704; 9 * 1.005 = 9.045 -> 9; 100 * 1.005 = 100.5 -> 101.
     {{"1TNK", "Cost", "700", "704", 4, ""},
      {"1TNK", "Speed", "9", "9", 5, ""},
      {"E1", "Cost", "100", "101", 12, ""}}},
    {"DecimalsFollowTheValue",
     Query(R"(^(\.\d+)$)", true, false, true),
     "${$1 * 2 + .001}",
     {{"2TNK", "ROF", ".15", ".30", 10, ""}}},
    {"PlainTextIsNotARegularExpression",
     Query("75mm", false, false, true),
     "105mm",
     {{"1TNK", "Primary", "75mm", "105mm", 6, ""}}},
    {"PlainTextDotIsADot",
     Query(".", false, false, true),
     "x",
     {{"2TNK", "ROF", ".15", "x15", 10, ""}}},
    {"GroupsAndDollar",
     Query(R"((\w+),(\w+))", true, false, true),
     "$2,$1 $$",
     {{"E1", "Owner", "allies,soviet", "soviet,allies $", 13, ""}}},
    {"WholeWordSkipsPartsOfWords",
     Query("allies", false, false, true, {}, true),
     "greece",
     {{"E1", "Owner", "allies,soviet", "greece,soviet", 13, ""}}},
    {"WholeWordRefusesAMatchInsideAWord", Query("llies", false, false, true, {}, true), "x", {}},
    {"LetterCaseIgnoredUnlessAsked",
     Query("SOVIET", false, false, true),
     "ussr",
     {{"E1", "Owner", "allies,soviet", "allies,ussr", 13, ""}}},
    {"MatchCase", Query("SOVIET", false, false, true, {}, false, true), "ussr", {}},
    {"KeyNamesAloneAreFoundNotRenamed",
     Query("^pri", true, true, false),
     "$&",
     {{"1TNK", "Primary", "75mm", "75mm", 6, ""}, {"2TNK", "Primary", "90mm", "90mm", 9, ""}}},
    {"RenamingAKeyIsRefused",
     Query("Speed", false, true, false),
     "Velocity",
     {{"1TNK", "Speed", "9", "9", 5, kRename}}},
    {"ReplacingAcrossTheEqualsSignIsRefused",
     Query("Speed=", false, true, true),
     "Rate=",
     {{"1TNK", "Speed", "9", "9", 5, kRename}}},
    {"ASemicolonWouldStartAComment",
     Query("9", false, false, true, {"1TNK"}),
     "9;",
     {{"1TNK", "Speed", "9", "9;", 5, "the new value holds \";\", which would start a comment"}}},
    {"AGroupThatIsNoNumber",
     Query(R"(Cost=(\w+))", true, true, true, {"Bad"}),
     "Cost=${$1+1}",
     {{"Bad", "Cost", "cheap", "cheap", 15, "\"cheap\" is not a number"}}},
    {"DivisionByZero",
     Query(R"(^(3)$)", true, false, true),
     "${$1/0}",
     {{"General", "Gravity", "3", "3", 2, "${$1/0} divides by zero"}}},
    {"TooLargeANumber",
     Query(R"(^(3)$)", true, false, true),
     "${$1*1e300}",
     {{"General", "Gravity", "3", "3", 2, "cannot work out ${$1*1e300}"}}},
    {"TooLargeAResult",
     Query(R"(^(3)$)", true, false, true),
     "${$1*100000000000000000}",
     {{"General", "Gravity", "3", "3", 2, "${$1*100000000000000000} is too large a number"}}},
    {"TheInlineCommentIsNotSearched", Query("tank", false, false, true), "x", {}},
    {"SectionsLimitTheSearch",
     Query("Cost", false, true, false, {"e1"}),
     "Cost",
     {{"E1", "Cost", "100", "100", 12, ""}}},
};

// Worked cases from the table: ".15 * 2 + .001" is .301, written with .15's two decimals as ".30".
// The plain "." matches only a real dot, in ".15". A key-only match replaced by $& changes nothing
// and has no problem. Each failed sum (division by zero, an overflowing factor, an oversized
// result) keeps the value and names the problem.
class FindReplaceCases : public testing::TestWithParam<Case> {};

// Rows must arrive in file order and match in every field, and no case may set the preview's
// error.
TEST_P(FindReplaceCases, GivesThePreviewRows) {
    const Case& c = GetParam();
    const ReplacePreview preview = PreviewReplace(RulesFile(kText), c.query, c.replacement);
    EXPECT_EQ(preview.error, "");
    ASSERT_EQ(preview.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const ReplaceRow& got = preview.rows[i];
        const Row& want = c.rows[i];
        EXPECT_EQ(got.section, want.section) << i;
        EXPECT_EQ(got.key, want.key) << i;
        EXPECT_EQ(got.oldValue, want.oldValue) << i;
        EXPECT_EQ(got.newValue, want.newValue) << i;
        EXPECT_EQ(got.line, want.line) << i;
        EXPECT_EQ(got.problem, want.problem) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FindReplaceCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

// The unbalanced group stops the pattern from compiling, so the preview gives no rows and its
// error starts with the fixed prefix.
TEST(FindReplace, ABrokenRegularExpressionIsAnErrorWithoutRows) {
    const ReplacePreview preview =
        PreviewReplace(RulesFile(kText), Query("Cost=(", true, true, true), "x");
    EXPECT_TRUE(preview.rows.empty());
    EXPECT_EQ(preview.error.rfind("not a regular expression: ", 0), 0u) << preview.error;
}

// An empty pattern, or a query that searches neither keys nor values, gives no rows.
TEST(FindReplace, AnEmptyPatternOrNowhereToLookFindsNothing) {
    EXPECT_TRUE(PreviewReplace(RulesFile(kText), Query("", false, true, true), "x").rows.empty());
    EXPECT_TRUE(
        PreviewReplace(RulesFile(kText), Query("Cost", false, false, false), "x").rows.empty());
}

// ReplaceWrites keeps the section, key and new value of each row that has no problem and whose
// value changes. Without a section list, E1's Cost 100 becomes 110 as well; the refused rename
// produces no writes.
TEST(FindReplace, WritesAreTheRowsThatChangeAValueWithoutAProblem) {
    const ReplacePreview preview = PreviewReplace(
        RulesFile(kText), Query(R"(Cost=(\d+))", true, true, true), "Cost=${$1*1.1}");
    using Write = std::tuple<std::string, std::string, std::string>;
    EXPECT_EQ(ReplaceWrites(preview),
              (std::vector<Write>{
                  {"1TNK", "Cost", "770"}, {"2TNK", "Cost", "880"}, {"E1", "Cost", "110"}}));
    const ReplacePreview unchanged =
        PreviewReplace(RulesFile(kText), Query("Speed", false, true, false), "Velocity");
    EXPECT_TRUE(ReplaceWrites(unchanged).empty());
}

// Over a layer stack, the map's Speed=7 hides the base file's 9, so the row doubles 7. Cost comes
// only from the base file, so its line is 0, while Speed's 4 is its line in map.mpr.
TEST(FindReplace, OverAStackTheValueInEffectIsReplacedAndTheEditedLayersLineGiven) {
    test::TempFolder dir;
    test::WriteBytes(dir.File("RULES.INI"), "[1TNK]\r\nCost=700\r\nSpeed=9\r\n");
    test::WriteBytes(dir.File("map.mpr"), "[Basic]\r\nName=x\r\n[1TNK]\r\nSpeed=7\r\n");
    LayerStack stack;
    ASSERT_EQ(stack.Open({dir.File("RULES.INI"), dir.File("map.mpr")}), 0);
    const ReplacePreview preview =
        PreviewReplace(stack, Query(R"(^\d+$)", true, false, true, {"1TNK"}), "${$&*2}");
    ASSERT_EQ(preview.rows.size(), 2u);
    EXPECT_EQ(preview.rows[0].key, "Cost");
    EXPECT_EQ(preview.rows[0].newValue, "1400");
    EXPECT_EQ(preview.rows[0].line, 0u); // the map does not set it: Replace All adds it there
    EXPECT_EQ(preview.rows[1].key, "Speed");
    EXPECT_EQ(preview.rows[1].oldValue, "7");
    EXPECT_EQ(preview.rows[1].newValue, "14");
    EXPECT_EQ(preview.rows[1].line, 4u);
}

// SectionsBelow gives the section names under a tree node. An item node, or any key under it
// (including one in its Other keys group), gives the item's own section. A group node gives the
// sections of all its items, in the order shown.
TEST(FindReplace, SectionsBelowAGroupAreItsItemsSections) {
    RulesTree tree;
    BuildTree(tree, Catalogue::Instance(), test::FactoryRulesPath());
    const NodeId fence = tree.FindPath("Structures\\Others\\Chain Link Fence");
    ASSERT_NE(fence, kNoNode);
    EXPECT_EQ(SectionsBelow(tree, Catalogue::Instance(), fence), std::vector<std::string>{"CYCL"});
    const NodeId key = tree.FindPath("Structures\\Others\\Chain Link Fence\\Adjacent");
    EXPECT_EQ(SectionsBelow(tree, Catalogue::Instance(), key), std::vector<std::string>{"CYCL"});
    const NodeId other =
        tree.FindPath("Structures\\Others\\Chain Link Fence\\Other keys\\Repariable");
    EXPECT_EQ(SectionsBelow(tree, Catalogue::Instance(), other), std::vector<std::string>{"CYCL"});
    const NodeId countries = tree.FindPath("Country Statistics");
    EXPECT_EQ(SectionsBelow(tree, Catalogue::Instance(), countries),
              (std::vector<std::string>{"England", "France", "Germany", "Greece", "Spain", "Turkey",
                                        "Ukraine", "USSR"}));
}

} // namespace
