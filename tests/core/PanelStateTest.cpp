/*
 * Checks how the editor's panel state follows the selected tree node. It covers which editor a
 * key's descriptor picks, which value it reads from the file or falls back to, and what sections
 * and items show. It also covers how slider, spin and text moves update the bound values. Most
 * cases build an EditorFixture from descriptors and a rules text, select a backslash-separated
 * path, and compare a one-line Summary against an expected string. Tracking tests must Select
 * before moving anything, and a new Select discards pending edits.
 */
#include "core/editor/PanelState.h"
#include "EditorTestFixture.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tacticon;
using tacticon::test::EditorFixture;

namespace {

// Formats indices as a bracketed comma list, e.g. {6,7} gives "[6,7]" and an empty vector gives
// "[]".
std::string Indices(const std::vector<int>& indices) {
    std::string text = "[";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        text += (i ? "," : "") + std::to_string(indices[i]);
    }
    return text + "]";
}

// The bound values of the panel's editor, one line, as a reader would check them.
std::string Summary(const PanelState& p) {
    std::ostringstream s;
    s << EditorKindName(p.editor) << ' ';
    // Each kind prints only the fields its editor binds, so one expected string covers the whole
    // readout. None prints just the kind name and a blank.
    switch (p.editor) {
    case EditorKind::Integer:
        s << "number=[" << p.number << "] spin=" << p.spinPosition << " range=" << p.range->low
          << ".." << p.range->high;
        break;
    case EditorKind::Real:
        s << "number=[" << p.number << "]";
        break;
    case EditorKind::YesNo:
    case EditorKind::TrueFalse:
        s << "check=" << p.checked << " caption=[" << p.checkCaption << "]";
        break;
    case EditorKind::Percent:
        s << "percent=" << p.percent << " slider=" << p.sliderPosition;
        break;
    case EditorKind::Powerup:
        s << "chance=" << p.chance << " animation=" << p.animation
          << " selected=" << Indices(p.selected) << " option=" << p.option
          << " shown=" << p.optionShown << " label=" << p.optionLabel << " help=[" << p.description
          << "]";
        break;
    case EditorKind::Verses:
        // Five readouts, then " at ", then the five slider positions, e.g. "100%,50%,60%,25%,25%
        // at 100,50,60,25,25".
        for (int i = 0; i < 5; ++i) {
            s << p.VersesReadout(i) << (i < 4 ? "," : " at ");
        }
        for (int i = 0; i < 5; ++i) {
            s << p.versesPositions[static_cast<std::size_t>(i)] << (i < 4 ? "," : "");
        }
        break;
    case EditorKind::Choice:
        s << "choice=[" << p.choice << "] selected=" << Indices(p.selected);
        break;
    case EditorKind::MultiChoice:
        s << "selected=" << Indices(p.selected);
        break;
    case EditorKind::None:
        break;
    }
    return s.str();
}

struct ReadCase {
    const char* name;
    const char* descriptor;
    const char* fileValue; // nullptr: the file lacks the key
    const char* expected;
};

class PanelReadsValue : public testing::TestWithParam<ReadCase> {};

// The file holds only the section header when fileValue is null, so the panel must fall back to
// the descriptor's default.
TEST_P(PanelReadsValue, IntoTheEditorOfItsType) {
    const ReadCase& c = GetParam();
    std::string file = "[MultiplayerDefaults]\r\n";
    if (c.fileValue) {
        file += std::string("Key=") + c.fileValue + "\r\n";
    }
    // A catalogue holding one key with the row's descriptor, over the CRLF file text built above.
    EditorFixture fixture({{300, {{"Key", c.descriptor}}}}, file);
    const PanelState& panel = fixture.Select("MultiplayerDefaults\\Key");
    EXPECT_EQ(Summary(panel), c.expected);
    // Selecting a key makes it both the selected node and the remembered key, and a fresh
    // selection is never marked modified.
    EXPECT_EQ(panel.selectedKey, panel.selectedNode);
    EXPECT_FALSE(panel.modified);
}

// As the expected strings show, the leading letter picks the editor kind. The bar-separated fields
// give low bound, high bound and default, "." leaves a bound open, and the text after ";" is the
// help. For example, "I1|.|2;x" with no file value yields number 2, spin 2 and range 1..32767.
// Text that is not a number, such as "abc", stays in the edit field while spin reads 0. The YesNo
// caption gains a trailing blank when the file sets the key, but not when the default is shown.
const ReadCase kReadCases[] = {
    {"IntegerFromTheFile", "I1|255|255;x", "300", "Integer number=[300] spin=255 range=1..255"},
    {"IntegerWithoutValueShowsDefault", "I1|.|2;x", nullptr,
     "Integer number=[2] spin=2 range=1..32767"},
    {"IntegerUnboundedBothWays", "I.|.|-200;x", nullptr,
     "Integer number=[-200] spin=-200 range=-32767..32767"},
    {"IntegerNotANumberStandsInTheEdit", "I0|.|5;x", "abc",
     "Integer number=[abc] spin=0 range=0..32767"},
    {"RealDefaultKeepsItsTrailingBlank", "R0|.|1.2 ;x", nullptr, "Real number=[1.2 ]"},
    {"YesNoCapitalY", "BY|N|N;x", "Y", "YesNo check=1 caption=[Key ]"},
    {"YesNoOne", "BY|N|N;x", "1", "YesNo check=1 caption=[Key ]"},
    {"YesNoUpperCaseAfterBlank", "BY|N|N;x", " YES", "YesNo check=1 caption=[Key ]"},
    {"YesNoTrueReadsAsTheGameDoes", "BY|N|N;x", "true", "YesNo check=1 caption=[Key ]"},
    {"YesNoNo", "BY|N|Y;x", "no", "YesNo check=0 caption=[Key ]"},
    {"YesNoWithoutValueShowsDefaultYes", "BY|N|Y;x", nullptr, "YesNo check=1 caption=[Key]"},
    {"YesNoEmptyDefaultIsNo", "BY|N|;x", nullptr, "YesNo check=0 caption=[Key]"},
    {"TrueFalseWithoutValueShowsDefault", "TT|F|T;x", nullptr, "TrueFalse check=1 caption=[Key]"},
    {"TrueFalseFalse", "TT|F|T;x", "false", "TrueFalse check=0 caption=[Key ]"},
    {"PercentAboveRangeKeepsItsText", "P1|100|50;x", "150%", "Percent percent=150% slider=100"},
    {"PercentWithoutValueShowsDefault", "P1|100|20;x", nullptr, "Percent percent=20% slider=20"},
    {"PercentWithoutSign", "P1|.|50;x", "45", "Percent percent=45 slider=45"},
    {"PowerupWithoutOption", "K0|100|3,PARABOX;Cash!coin", "3,PARABOX",
     "Powerup chance=3 animation=PARABOX selected=[3] option= shown=0 label= help=[Cash!coin]"},
    {"PowerupOptionWithCaption", "K0|100|50,DOLLAR,2000;Cash!A nice chunk o' coin",
     "50,DOLLAR,2000",
     "Powerup chance=50 animation=DOLLAR selected=[1] option=2000 shown=1 label=Cash help=[A nice "
     "chunk o' coin]"},
    {"PowerupOptionWithoutCaptionStaysHidden", "K0|100|10,ARMOR,2.0;Armor up", "10,ARMOR,2.0",
     "Powerup chance=10 animation=ARMOR selected=[0] option=2.0 shown=0 label= help=[Armor up]"},
    {"PowerupWithoutCommaIsAllAnimation", "K0|100|1,NONE;x", "PARABOX",
     "Powerup chance= animation=PARABOX selected=[3] option= shown=0 label= help=[x]"},
    {"VersesTwoFieldsTakeTheRestFromDefault", "V.|.| 100% 50% 60% 25% 25%;x", "100%,50%",
     "Verses 100%,50%,100%,50%,60% at 100,50,100,50,60"},
    {"VersesLastFieldWithoutSign", "V.|.| 100% 50% 60% 25% 25%;x", "100%,0%,0%,0%,0",
     "Verses 100%,0%,0%,0%,100% at 100,0,0,0,100"},
    {"VersesBlanksAroundCommasAreNotPartOfTheFields", "V.|.| 100% 50% 60% 25% 25%;x",
     "100% ,50% , 60%, 25% ,25%", "Verses 100%,50%,60%,25%,25% at 100,50,60,25,25"},
    {"VersesWithoutValueShowsDefault", "V.|.| 100% 50% 60% 25% 25%;x", nullptr,
     "Verses 100%,50%,60%,25%,25% at 100,50,60,25,25"},
    {"ChoiceByName", "L2999|3001|3000;x", "Colt45", "Choice choice=[Colt45] selected=[1]"},
    {"ChoiceWithoutValueShowsDefault", "L2999|3001|3000;x", nullptr,
     "Choice choice=[Colt45 - Tanya pistol] selected=[1]"},
    {"ChoiceUnknownStaysInTheEditField", "L2999|3001|3000;x", "Bogus",
     "Choice choice=[Bogus] selected=[]"},
    {"ChoiceByTheBeginningOfAnEntry", "L2999|3001|3000;x", "Colt",
     "Choice choice=[Colt] selected=[1]"},
    {"ChoiceByPrefixWithoutRegardToCase", "L2999|3001|3000;x", "zsu",
     "Choice choice=[zsu] selected=[2]"},
    {"ChoiceNumberName", "L3800|3801|3801;x", "0", "Choice choice=[0] selected=[0]"},
    {"ChoiceListEndsAtFirstMissingId", "L2999|.|2999;x", "None",
     "Choice choice=[None] selected=[0]"},
    {"MultiChoiceTwoNames", "M14000|14007|14006,14007;x", "weap,dome",
     "MultiChoice selected=[6,7]"},
    {"MultiChoiceUnknownPieceSelectsNothing", "M14000|14007|14006,14007;x", "weap,xyz,dome",
     "MultiChoice selected=[6,7]"},
    {"MultiChoiceWithoutValueSelectsNothing", "M14000|14007|14006,14007;x", nullptr,
     "MultiChoice selected=[]"},
    {"MultiChoiceEmptyDefault", "M14000|14007|;x", "none", "MultiChoice selected=[0]"},
};

// More row outcomes: "150%" keeps its text while the slider stops at 100. Verses "100%,50%" fills
// the missing three from the default's first fields. Choice matches a case-blind prefix ("zsu"
// selects index 2), and an unknown name leaves nothing selected. MultiChoice skips unknown pieces.
// A Powerup value without a comma becomes all animation, with an empty chance.
INSTANTIATE_TEST_SUITE_P(ValueForms, PanelReadsValue, testing::ValuesIn(kReadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// defaultText comes neither from the edited file (Key=3, Money=3) nor from the descriptor's
// default (5000). It comes from the factory file, and a key that file lacks gets the "not set"
// wording.
TEST(PanelDefault, KeyTheFactoryFileDoesNotSetSaysSo) {
    EditorFixture fixture({{300, {{"Key", "I1|.|2;x"}, {"Money", "I0|.|5000;x"}}}},
                          "[MultiplayerDefaults]\r\nKey=3\r\nMoney=3\r\n");
    EXPECT_EQ(fixture.Select("MultiplayerDefaults\\Key").defaultText,
              "not set: the game's built-in value");
    // The factory file's own value, not the catalogue's.
    EXPECT_EQ(fixture.Select("MultiplayerDefaults\\Money").defaultText, "10000");
}

// choices pair each name with its description in id order, while choiceNames keep the bare names
// that file values are matched against.
TEST(PanelStateChoices, ListDisplayTextsAndNamesInIdOrder) {
    EditorFixture fixture({{300, {{"Key", "L2999|3001|3000;x"}}}}, "");
    const PanelState& panel = fixture.Select("MultiplayerDefaults\\Key");
    EXPECT_EQ(panel.choices, (std::vector<std::string>{"None - None", "Colt45 - Tanya pistol",
                                                       "ZSU-23 - Anti-aircraft multiple cannon"}));
    EXPECT_EQ(panel.choiceNames, (std::vector<std::string>{"None", "Colt45", "ZSU-23"}));
}

// Animations come out in alphabetical order, whatever the descriptor's default names, and the spin
// range is taken from the descriptor's 0|100.
TEST(PanelStateChoices, PowerupAnimationsAreSorted) {
    EditorFixture fixture({{300, {{"Key", "K0|100|1,NONE;x"}}}}, "");
    const PanelState& panel = fixture.Select("MultiplayerDefaults\\Key");
    EXPECT_EQ(panel.choices, (std::vector<std::string>{"ARMOR", "DOLLAR", "NONE", "PARABOX"}));
    EXPECT_EQ(panel.range, (SpinRange{0, 100}));
}

// The section's description drops the leading type code "C", which is reported separately. Apply,
// Default and Match are all off. selectedKey still holds the key chosen before, so it survives
// moving to a section.
TEST(PanelStateNodes, SectionShowsItsDescriptionAndDisablesApplyButKeepsTheKey) {
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}}}}, "", {{9911, "CThese are the settings"}});
    const NodeId key = fixture.Select("MultiplayerDefaults\\Key").selectedNode;
    const PanelState& panel = fixture.Select("MultiplayerDefaults");
    EXPECT_EQ(panel.description, "These are the settings");
    EXPECT_EQ(panel.typeCode, "C");
    EXPECT_EQ(panel.editor, EditorKind::None);
    EXPECT_FALSE(panel.applyEnabled);
    EXPECT_FALSE(panel.defaultEnabled);
    EXPECT_FALSE(panel.matchEnabled);
    EXPECT_EQ(panel.selectedKey, key);
    EXPECT_EQ(panel.path, "MultiplayerDefaults");
}

// An item node shows its picture id and description but no editor. Its key hides the picture,
// reads its help through the descriptor's "~" reference, and shows the file's value 12.
TEST(PanelStateNodes, ItemShowsPictureAndHelpAndItsKeyHidesThePicture) {
    EditorFixture fixture({}, "[DOG]\r\nStrength=12\r\n",
                          {{2100, "DOG=Attack dog~9000|21200|3"},
                           {9000, "CA dog that bites"},
                           {21200, "I0|.|12;~8103"}});
    const PanelState& item = fixture.Select("Units\\Infantry\\Attack dog");
    EXPECT_EQ(item.pictureId, 2100);
    EXPECT_EQ(item.description, "A dog that bites");
    EXPECT_EQ(item.editor, EditorKind::None);
    const PanelState& key = fixture.Select("Units\\Infantry\\Attack dog\\Strength");
    EXPECT_EQ(key.pictureId, 0);
    EXPECT_EQ(key.description, "Strength (hit points) of this object");
    EXPECT_EQ(key.path, "Units\\Infantry\\Attack dog\\Strength ");
    EXPECT_EQ(key.number, "12");
}

// An item record without artwork leaves pictureId at 0, the same value a key shows.
TEST(PanelStateNodes, ItemWithoutArtworkShowsNoPicture) {
    EditorFixture fixture({}, "", {{2102, "E2=Grenadier|0|3"}});
    EXPECT_EQ(fixture.Select("Units\\Infantry\\Grenadier").pictureId, 0);
}

// Slider 1 drives versesWood, the second readout. Moving it to 0 leaves the others at their
// defaults (100%, 60%) and marks the panel modified.
TEST(PanelTracking, VersesSliderChangesOnlyItsOwnReadout) {
    EditorFixture fixture({{300, {{"Key", "V.|.| 100% 50% 60% 25% 25%;x"}}}}, "");
    fixture.Select("MultiplayerDefaults\\Key");
    fixture.editor().MoveVersesSlider(1, 0);
    const PanelState& panel = fixture.editor().Panel();
    EXPECT_EQ(panel.versesWood, "0%");
    EXPECT_EQ(panel.versesPositions[1], 0);
    EXPECT_EQ(panel.versesNone, "100%");
    EXPECT_EQ(panel.versesLight, "60%");
    EXPECT_TRUE(panel.modified);
}

// A slider position of 45 writes the readout with its percent sign, "45%".
TEST(PanelTracking, PercentSliderSetsTheReadout) {
    EditorFixture fixture({{300, {{"Key", "P1|100|20;x"}}}}, "");
    fixture.Select("MultiplayerDefaults\\Key");
    fixture.editor().MovePercentSlider(45);
    EXPECT_EQ(fixture.editor().Panel().percent, "45%");
    EXPECT_EQ(fixture.editor().Panel().sliderPosition, 45);
}

// Stepping the chance rebuilds only the chance text, so the option typed through SetOptionText
// survives as "3000".
TEST(PanelTracking, ChanceStepKeepsTheOptionTheUserTyped) {
    EditorFixture fixture({{300, {{"Key", "K0|100|50,DOLLAR,2000;Cash!coin"}}}}, "");
    fixture.Select("MultiplayerDefaults\\Key");
    fixture.editor().SetOptionText("3000");
    fixture.editor().StepChance(51);
    EXPECT_EQ(fixture.editor().Panel().chance, "51");
    EXPECT_EQ(fixture.editor().Panel().option, "3000");
}

// StepNumber takes a raw 16-bit spin position, so 0xFFFF reads as -1, which the low bound -1
// allows.
TEST(PanelTracking, NumberStepIsASigned16BitPosition) {
    EditorFixture fixture({{300, {{"Key", "I-1|.|0;x"}}}}, "");
    fixture.Select("MultiplayerDefaults\\Key");
    fixture.editor().StepNumber(0xFFFF);
    EXPECT_EQ(fixture.editor().Panel().number, "-1");
}

// Reselecting the same key reads the value again, drops the typed "9", and clears modified.
TEST(PanelTracking, SelectionDropsThePendingEdit) {
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}}}}, "");
    fixture.Select("MultiplayerDefaults\\Key");
    fixture.editor().SetNumberText("9");
    EXPECT_TRUE(fixture.editor().Panel().modified);
    const PanelState& again = fixture.Select("MultiplayerDefaults\\Key");
    EXPECT_FALSE(again.modified);
    EXPECT_EQ(again.number, "1");
}

} // namespace
