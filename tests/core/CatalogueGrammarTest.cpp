/*
 * Tests the text grammar of catalogue entries through small helpers that render each parse result
 * as one string, so one table of name, reader and expected text covers numbers, item entries, key
 * descriptors, help references, key lists and choice lists. Most readers parse literal text with
 * free functions, while the help, key name and choice rows read the shared Catalogue::Instance().
 * The last two tests build their own small catalogues from id and text pairs to check how empty
 * and top-of-range ids behave.
 */
#include "core/catalogue/Catalogue.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

namespace tacticon {
namespace {

// Each reading is rendered as one text so that the whole grammar fits one table.
std::string Item(std::string_view text) {
    // Text that does not parse as an item renders as "not an item", so a failed parse can be
    // compared like any other reading.
    const auto item = ParseItemEntry(text);
    if (!item)
        return "not an item";
    std::ostringstream out;
    out << '[' << item->section << "] '" << item->display << "' help " << item->helpId << " run "
        << item->firstDescriptorId << " image " << item->image;
    return out.str();
}

std::string Descriptor(std::string_view text) {
    const KeyDescriptor d = ParseKeyDescriptor(text);
    // The type code is the first character of the text, as "CCrate setting" shows, and is printed
    // even when there are no fields.
    if (!d.hasFields)
        return std::string(1, d.typeCode) + " without fields";
    return std::string(1, d.typeCode) + " f1 '" + d.f1 + "' f2 '" + d.f2 + "' f3 '" + d.f3 +
           "' description '" + d.description + "'";
}

std::string Lines(std::string_view text) {
    std::string out;
    for (const KeyListLine& line : SplitKeyList(text))
        out += line.key + ":" + std::to_string(line.descriptorId) + " ";
    return out;
}

// A list renders as first..last (count); a count equal to the span, as in 2100..2123 (24), shows
// the ids run without gaps.
std::string Choices(std::string_view f1, std::string_view f2) {
    const auto ids = Catalogue::Instance().ChoiceIds(f1, f2);
    if (ids.empty())
        return "none";
    return std::to_string(ids.front()) + ".." + std::to_string(ids.back()) + " (" +
           std::to_string(ids.size()) + ")";
}

std::string KeyName(EntryId descriptorId) {
    const auto key = Catalogue::Instance().RunKeyName(descriptorId);
    // Renders the key name together with the help id it was read from, or "no key" when the
    // descriptor names none.
    return key ? key->name + " from " + std::to_string(key->helpId) : "no key";
}

std::string Help(std::string_view description) {
    return Catalogue::Instance().ResolveHelp(description);
}

// The reader runs inside the test body, so a catalogue failure is reported against the case that
// hit it.
struct GrammarCase {
    std::string name;
    std::function<std::string()> read;
    std::string expected;
};

// gtest finds this printer by argument-dependent lookup and prints only the case name, since a
// std::function has no useful printed form.
void PrintTo(const GrammarCase& c, std::ostream* out) {
    *out << c.name;
}

class CatalogueGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(CatalogueGrammar, ReadsAsTheGrammarSays) {
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

// Each row names a grammar rule and gives the helper's rendering of a sample text.
const GrammarCase kGrammarCases[] = {
    // Numbers
    {"NumberStopsAtTheFirstOtherCharacter", [] { return std::to_string(ReadNumber("39010 ")); },
     "39010"},
    {"NumberIgnoresANoteAfterIt", [] { return std::to_string(ReadNumber("8100 SCUD")); }, "8100"},
    {"DotReadsAsZero", [] { return std::to_string(ReadNumber(".")); }, "0"},
    {"NumberTakesLeadingBlanksAndSign", [] { return std::to_string(ReadNumber("  -200x")); },
     "-200"},
    // Item entries
    {"DisplayKeepsItsTrailingBlank", [] { return Item("Road=Roadway |40020|5"); },
     "[Road] 'Roadway ' help 0 run 40020 image 5"},
    {"HelpAfterTildeAndBlankBeforeSecondBar", [] { return Item("HE=HE~8601|39010 |5"); },
     "[HE] 'HE' help 8601 run 39010 image 5"},
    {"SectionIsTrimmedAndImageZeroMeansThree",
     [] { return Item(" Area Guard =Area Guard|42110|0"); },
     "[Area Guard] 'Area Guard' help 0 run 42110 image 3"},
    {"ItemWithoutBarHasNoRunAndLeftTrimmedDisplay", [] { return Item("X=  Label  "); },
     "[X] 'Label' help 0 run 0 image 3"},
    {"ItemWithOneBarHasNoRun", [] { return Item("X=Label|123"); },
     "[X] 'Label' help 0 run 0 image 3"},
    {"TextWithoutEqualsIsNoItem", [] { return Item("CCrate setting for the game"); },
     "not an item"},
    // Key descriptors
    {"EmptyYesNoDefault", [] { return Descriptor("BY|N|;~8113"); },
     "B f1 'Y' f2 'N' f3 '' description '~8113'"},
    {"BoundsOneTo255WithoutSemicolonHaveNoDefault", [] { return Descriptor("I1|255|255"); },
     "I f1 '1' f2 '255' f3 '' description ''"},
    {"NegativeLowerBound", [] { return Descriptor("I-1|.|5;x"); },
     "I f1 '-1' f2 '.' f3 '5' description 'x'"},
    {"UnboundedBothWaysWithNegativeDefault", [] { return Descriptor("I.|.|-200;x"); },
     "I f1 '.' f2 '.' f3 '-200' description 'x'"},
    {"DefaultKeepsTheBlankBeforeTheSemicolon",
     [] { return Descriptor("R0|.|1.2 ;multiplier to speed "); },
     "R f1 '0' f2 '.' f3 '1.2 ' description 'multiplier to speed'"},
    {"WithoutSecondBarTheRemainderStaysWhole", [] { return Descriptor("K0|10,NONE;help"); },
     "K f1 '0' f2 '' f3 '10,NONE' description 'help'"},
    {"WithoutAnyBarNoFields", [] { return Descriptor("CCrate setting"); }, "C without fields"},
    {"VersesDefaultKeepsItsLeadingBlank", [] { return Descriptor("V.|.| 100% 50%;~8504"); },
     "V f1 '.' f2 '.' f3 ' 100% 50%' description '~8504'"},
    // Help and key names
    {"HelpReferenceIgnoresTheNote", [] { return KeyName(20200); }, "Prerequisite from 8100"},
    {"HelpOfAReferenceIsTheTextAfterEquals", [] { return Help("~8100 SCUD"); },
     "List of buildings needed before this can be manufactured"},
    {"HelpEntryWithoutEqualsIsWholeHelp", [] { return Help("~8000 Firepower"); },
     "Multiplier to firepower for all weapons [larger means more damage]"},
    {"HelpEntryWithoutEqualsNamesNoKey", [] { return KeyName(10194); }, "no key"},
    {"AbsentHelpEntryGivesEmptyHelp", [] { return Help("~7999"); }, ""},
    {"DescriptionWithoutTildeIsTheHelp", [] { return Help("Money"); }, "Money"},
    {"NodeDescriptionDropsItsC", [] { return NodeDescriptionText("C  Crate setting"); },
     "Crate setting"},
    // Key lists
    {"LastLineWithoutLineFeedIsDropped", [] { return Lines("Money|10115\nMaxMoney|10116"); },
     "Money:10115 "},
    {"LineWithoutBarIsAKeyWithoutDescriptor", [] { return Lines("Loose key\nA|7\n"); },
     "Loose key:0 A:7 "},
    // Choice lists
    {"ChoicesStopAtTheFirstAbsentId", [] { return Choices("2100", "2226"); }, "2100..2123 (24)"},
    {"ChoicesStopAfterTheLastNamed", [] { return Choices("3201", "3217"); }, "3201..3217 (17)"},
    {"DotRunsChoicesToTheEnd", [] { return Choices("9200", "."); }, "9200..9213 (14)"},
    {"ChoiceNameAndTextStopAtTheBar",
     [] { return ChoiceName("A=B|x") + "/" + ChoiceText("A=B|x"); }, "A/B"},
    {"ChoiceWithoutEqualsIsAllName", [] { return ChoiceName("GUN5") + "/" + ChoiceText("GUN5"); },
     "GUN5/"},
    {"EntryNameIsTrimmed", [] { return EntryName(" Easy =x"); }, "Easy"},
};

// Each instance is named after its row, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueGrammar, testing::ValuesIn(kGrammarCases),
                         [](const auto& row) { return row.param.name; });

// Id 6 holds empty text and must read as absent like the missing id 7, so the choice list from 5
// ends after 5 and the run from 8 holds only 8.
TEST(CatalogueLookup, EmptyTextIsAbsentLikeAMissingId) {
    const Catalogue catalogue({{5, "five"}, {6, ""}, {8, "eight"}});
    EXPECT_EQ(catalogue.LoadEntry(5), "five");
    EXPECT_FALSE(catalogue.LoadEntry(6));
    EXPECT_FALSE(catalogue.LoadEntry(7));
    EXPECT_EQ(catalogue.ChoiceIds("5", "."), std::vector<EntryId>{5});
    EXPECT_EQ(catalogue.KeyRun(8), std::vector<EntryId>{8});
}

// The run must hold both 65534 and 65535 and end at 65535, the last possible id, without reaching
// past it.
TEST(CatalogueLookup, RunEndsAtTheLastPossibleId) {
    const Catalogue catalogue({{65534, "a"}, {65535, "b"}});
    EXPECT_EQ(catalogue.KeyRun(65534), (std::vector<EntryId>{65534, 65535}));
}

} // namespace
} // namespace tacticon
