/*
 * Checks that values are read the way the game engine reads them: whole numbers, fixed-point
 * numbers shown plain or as percent, yes/no, comma lists and five-field verses. One helper turns
 * each reader's result into text, so a single table can hold every case. The note functions are
 * checked separately, both for the explanations shown when the game would read a value other than
 * as written and for an empty note when it reads the value as written.
 */
#include "core/game/GameValue.h"

#include <gtest/gtest.h>
#include <set>

using namespace tacticon;

namespace {

// Chooses which reader, and which text form, Reading uses for a row.
enum class As { Whole, Real, Percent, YesNo, List, Verses };

struct ReadingCase {
    const char* name;
    As as;
    std::string text;
    const char* reads; // what the game reads, in the file's terms; "keeps" for the value it had
};

// Maps one reader's result to comparable text. An empty optional from the whole-number or yes/no
// reader becomes "keeps". List pieces are wrapped in brackets so that blanks and skipped pieces
// show, and verses are joined with commas as percents. The final return is reached only for an As
// value the switch does not cover.
std::string Reading(As as, std::string_view text) {
    switch (as) {
    case As::Whole: {
        const auto number = ReadWholeNumber(text);
        return number ? std::to_string(*number) : "keeps";
    }
    case As::Real:
        return FixedText(ReadFixed(text));
    case As::Percent:
        return FixedPercentText(ReadFixed(text));
    case As::YesNo: {
        const auto yes = ReadYesNo(text);
        return yes ? (*yes ? "yes" : "no") : "keeps";
    }
    case As::List: {
        std::string joined;
        for (const std::string& piece : SplitGameList(text)) {
            joined += "[" + piece + "]";
        }
        return joined;
    }
    case As::Verses: {
        std::string joined;
        // ReadVerses yields raw 16-bit fixed-point values, and each is printed as a percent.
        for (const std::uint16_t raw : ReadVerses(text)) {
            joined += (joined.empty() ? "" : ",") + FixedPercentText(raw);
        }
        return joined;
    }
    }
    return "";
}

class GameReadsValues : public testing::TestWithParam<ReadingCase> {};

TEST_P(GameReadsValues, AsTheEngineDoes) {
    const ReadingCase& c = GetParam();
    EXPECT_EQ(Reading(c.as, c.text), c.reads);
}

// Each expected reading follows the engine's rules by hand: a whole number is hexadecimal after
// "$" or before a last "h", else C's atoi; a fixed-point number is hundredths when "%" follows the
// digits at once, else a whole part kept modulo 256 plus the digits after the first "." cut to
// 1/256; yes/no is the first character; a list splits at commas and skips empty pieces.
const ReadingCase kReadingCases[] = {
    {"HexWithTrailingH", As::Whole, "10h", "16"},
    {"WordEndingInHIsHex", As::Whole, "Fresh", "15"},
    {"DollarHex", As::Whole, "$1F", "31"},
    {"DollarHexLowerCase", As::Whole, "$ff", "255"},
    {"CStyleHexIsZero", As::Whole, "0x10", "0"},
    {"DigitsThenText", As::Whole, "12abc", "12"},
    {"NoDigitsIsZero", As::Whole, "abc", "0"},
    {"Negative", As::Whole, "-5", "-5"},
    {"PlusSign", As::Whole, "+7", "7"},
    {"DollarWithoutHexDigitKeeps", As::Whole, "$zz", "keeps"},
    {"TrailingHWithoutHexDigitKeeps", As::Whole, "xyzh", "keeps"},
    {"UpperCaseH", As::Whole, "1AH", "26"},
    {"DollarNegativeHex", As::Whole, "$-10", "-16"},
    {"LeadingZeros", As::Whole, "007", "7"},
    {"AllBitsSet", As::Whole, "$FFFFFFFF", "-1"},
    {"CommaEndsTheNumber", As::Whole, "3,5", "3"},
    {"DecimalPointEndsTheNumber", As::Whole, "4.9", "4"},
    {"NulEndsTheLine", As::Whole, std::string("50\0h", 4), "50"},
    {"WholePartWrapsAt256", As::Real, "300", "44"},
    {"MinusOneIs255", As::Real, "-1", "255"},
    {"Exactly256IsZero", As::Real, "256", "0"},
    {"NegativeWithFraction", As::Real, "-1.5", "255.5"},
    {"SmallFractionCutTo256ths", As::Real, ".016", "0.0156"},
    {"OneAndAHalf", As::Real, "1.5", "1.5"},
    {"CommaIsNoDecimalPoint", As::Real, "1,5", "1"},
    {"SecondPointEndsTheFraction", As::Real, "0.5.3", "0.5"},
    {"LeadingBlankBeforePoint", As::Real, " .5", "0.5"},
    {"ExponentIsNotRead", As::Real, "1e2", "1"},
    {"TextIsZero", As::Real, "abc", "0"},
    {"BlankBeforePercentSign", As::Percent, "75 %", "7500%"},
    {"PercentAfterAFraction", As::Percent, "2.5%", "250%"},
    {"PlainPercent", As::Percent, "75%", "75%"},
    {"PercentCutTo256ths", As::Percent, "5%", "4.69%"},
    {"PercentAboveAHundred", As::Percent, "150%", "150%"},
    {"PercentSignFirst", As::Percent, "%50", "0%"},
    {"PercentWrapsAt16Bits", As::Percent, "30000%", "4400%"},
    {"PercentWithoutSignIsAWholeNumber", As::Percent, "20", "2000%"},
    {"Yes", As::YesNo, "yes", "yes"},
    {"TrueInAnyCase", As::YesNo, "True", "yes"},
    {"One", As::YesNo, "1", "yes"},
    {"AnyWordStartingWithY", As::YesNo, "Yep", "yes"},
    {"No", As::YesNo, "no", "no"},
    {"False", As::YesNo, "false", "no"},
    {"Zero", As::YesNo, "0", "no"},
    {"OnKeeps", As::YesNo, "on", "keeps"},
    {"MinusOneKeeps", As::YesNo, "-1", "keeps"},
    {"NulFirstKeeps", As::YesNo, std::string("\0yes", 4), "keeps"},
    {"ListKeepsBlanks", As::List, "barr, tent", "[barr][ tent]"},
    {"ListSkipsEmptyPieces", As::List, "a,,b", "[a][b]"},
    {"ListSkipsEdgeCommas", As::List, ",weap,", "[weap]"},
    {"VersesMissingFieldsAreZero", As::Verses, "75 %,50%", "7500%,50%,0%,0%,0%"},
    {"VersesPastTheFifthAreNotRead", As::Verses, "100%,100%,100%,100%,100%,50%",
     "100%,100%,100%,100%,100%"},
};

// Some rows traced through these rules: "5%" is 5/100 of 256 = 12.8, cut to 12/256 and shown as
// 4.69%. "30000%" is 76800 in 256ths, which wraps at 65536 to 11264, that is 44, so 4400%. ".016"
// is 4.096 in 256ths, cut to 4 and shown as 0.0156.
INSTANTIATE_TEST_SUITE_P(Values, GameReadsValues, testing::ValuesIn(kReadingCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ReadFixedNote's second argument asks for percent text. A note is empty when the reading matches
// what was written, as with "75%", or ".016" even though it is cut to 256ths. ReadVersesNote names
// the fields that fall to 0%, here the missing fourth and fifth. DroppedNote keeps the leading
// blank of " tent" because list pieces are not trimmed.
TEST(GameReadingNotes, SayWhatTheGameReadsInTheModdersTerms) {
    EXPECT_EQ(ReadFixedNote("75 %", true).note,
              "the game reads 75 %, that is 7500% (\"%\" counts only right after the digits)");
    EXPECT_EQ(ReadFixedNote("300", false).note,
              "the game reads 300 as 44 (the whole part wraps at 256)");
    EXPECT_EQ(ReadFixedNote("75%", true).note, "");
    EXPECT_EQ(ReadFixedNote(".016", false).note, "");
    EXPECT_EQ(ReadWholeNumberNote("10h").note, "the game reads 10h as 16 (hexadecimal)");
    EXPECT_EQ(ReadWholeNumberNote("50").note, "");
    EXPECT_EQ(ReadYesNoNote("on", "the built-in no").note,
              "the game reads on as neither yes nor no and keeps the built-in no");
    EXPECT_EQ(ReadYesNoNote("yes", "").note, "");
    EXPECT_EQ(ReadVersesNote("100%,50%,60%").note, "the game reads 0% against heavy, concrete");
    const std::set<std::string> buildings{"barr", "tent"};
    EXPECT_EQ(DroppedNote(DroppedListPieces("barr, tent", buildings), "building"),
              "the game drops ' tent': no building has that name");
}

} // namespace
