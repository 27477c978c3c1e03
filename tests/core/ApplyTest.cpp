/*
 * Tests how the Editor writes a key's value back to its rules file: Apply after a gesture on the
 * panel, Default back to the factory bytes, OkStep, PullPanel, and the messages of a failed save.
 * EditorFixture builds a small catalogue of descriptors over a file text; Select picks a tree
 * path, gestures change the panel, and Apply or Default writes the file, after which the tests
 * read the file text and node labels. FactoryCopy instead copies the game's factory rules into a
 * fresh folder and edits the copy through the full catalogue. Byte comparisons go through
 * SameBytes so a failure shows where the two texts part.
 */
#include "EditorTestFixture.h"
#include "TempFolder.h"
#include "core/editor/Editor.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::EditorFixture;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

// Compares two file texts and, when they differ, reports only the first difference.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) {
        return testing::AssertionSuccess();
    }
    // Walks the shared prefix; `at` stops at the first differing byte, or at the shorter text's
    // length when one text is a prefix of the other.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    // Shows up to 40 bytes on each side of the difference: at byte 100 the window covers bytes 60
    // to 139, at byte 15 it starts at 0; substr clamps it at each text's end.
    const std::size_t from = at < 40 ? 0 : at - 40;
    return testing::AssertionFailure()
           << "first difference at byte " << at << ": actual \"" << actual.substr(from, 80)
           << "\" expected \"" << expected.substr(from, 80) << "\"";
}

// One row of the Apply table: a descriptor for the key named Key, what the file holds before, the
// user's gesture, and the exact text Apply must produce.
struct ApplyCase {
    const char* name;
    const char* descriptor;
    const char* fileValue;                // nullptr: the file lacks the key
    std::function<void(Editor&)> gesture; // empty: the panel is left as it was built
    const char* written;                  // the value Apply composes
};

class ApplyWrites : public testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyWrites, TheValueFormOfItsType) {
    const ApplyCase& c = GetParam();
    // The files use CRLF line ends, and every expected text below keeps them.
    std::string before = "[MultiplayerDefaults]\r\n";
    if (c.fileValue) {
        before += std::string("Key=") + c.fileValue + "\r\n";
    }
    EditorFixture fixture({{300, {{"Key", c.descriptor}}}}, before);
    fixture.Select("MultiplayerDefaults\\Key");
    if (!c.gesture) {
        // Without an edit Apply writes nothing, though it would compose the value in its form.
        EXPECT_EQ(fixture.editor().ComposedValue(), std::optional<std::string>(c.written));
        const EditResult result = fixture.editor().Apply();
        EXPECT_FALSE(result.wrote);
        EXPECT_TRUE(result.changedNodes.empty());
        EXPECT_EQ(fixture.FileText(), before);
        return;
    }
    // The gesture acts on the selected key, so it has to run after Select.
    c.gesture(fixture.editor());
    const EditResult result = fixture.editor().Apply();
    // After a successful Apply exactly one node changes, its label becomes `Key = ` plus the
    // written value, the file holds only that line, and the panel is no longer marked modified.
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.changedNodes.size(), 1u);
    EXPECT_EQ(fixture.Label("MultiplayerDefaults\\Key"), std::string("Key = ") + c.written);
    EXPECT_EQ(fixture.FileText(),
              std::string("[MultiplayerDefaults]\r\nKey=") + c.written + "\r\n");
    EXPECT_FALSE(fixture.editor().Panel().modified);
}

// An empty function, so cases that use it take the no-gesture branch and only check the composed
// value.
const std::function<void(Editor&)> Untouched;

// Worked cases: 999 is written as typed though the range ends at 255; an untouched choice writes
// the entry the file's value matched (Colt becomes Colt45) while Colt46, matching nothing, goes
// back unchanged; Y and 1 both come back as yes; verses typed with blanks or spaces are rejoined
// with bare commas, always five fields.
const ApplyCase kApplyCases[] = {
    {"IntegerTrimmed", "I0|.|1;x", "50", [](Editor& e) { e.SetNumberText(" 300 "); }, "300"},
    {"IntegerBeyondRangeAsTyped", "I1|255|255;x", "1", [](Editor& e) { e.SetNumberText("999"); },
     "999"},
    {"RealTyped", "R0|.|1.0;x", "1.0", [](Editor& e) { e.SetNumberText(".75"); }, ".75"},
    {"PercentSliderMoved", "P1|100|20;x", "20%", [](Editor& e) { e.MovePercentSlider(45); }, "45%"},
    {"PercentUntouchedKeepsItsText", "P1|100|20;x", "45", Untouched, "45"},
    {"ChoicePickedWritesTheName", "L2999|3001|3000;x", "Colt45",
     [](Editor& e) { e.SelectChoice(2); }, "ZSU-23"},
    {"ChoiceTypedWritesTheTrimmedText", "L2999|3001|3000;x", "Colt45",
     [](Editor& e) { e.SetChoiceText(" Custom "); }, "Custom"},
    {"ChoiceNoneWritesNone", "L2999|3001|3000;x", "Colt45", [](Editor& e) { e.SelectChoice(0); },
     "None"},
    {"ChoiceUntouchedWritesTheEntryTheValuePicked", "L2999|3001|3000;x", "Colt", Untouched,
     "Colt45"},
    {"ChoiceMatchingNoEntryWrittenBackUnchanged", "L2999|3001|3000;x", "Colt46", Untouched,
     "Colt46"},
    {"MultiChoiceInListOrder", "M14000|14007|;x", "none",
     [](Editor& e) {
         // Clearing first drops the file's `none`; entries 7 and 6 are then picked in that order,
         // yet the text follows list order, entry 6 (weap) before entry 7 (dome).
         e.SetMultiSelection({});
         e.SetMultiSelected(7, true);
         e.SetMultiSelected(6, true);
     },
     "weap,dome"},
    {"MultiChoiceSameEntriesKeepTheUsersOrder", "M14000|14007|;x", "dome,WEAP", Untouched,
     "dome,WEAP"},
    {"MultiChoiceNothingWritesNone", "M14000|14007|14006;x", "weap",
     [](Editor& e) { e.SetMultiSelected(6, false); }, "none"},
    {"PowerupEmptyOptionLeftOut", "K0|100|10,ARMOR,2.0;Multiplier!x", "10,ARMOR,2.0",
     [](Editor& e) { e.SetOptionText(""); }, "10,ARMOR"},
    {"PowerupHiddenOptionWrittenBack", "K0|100|10,ARMOR;x", "10,ARMOR,2.0", Untouched,
     "10,ARMOR,2.0"},
    {"PowerupChanceStepped", "K0|100|20,NONE;x", "20,NONE", [](Editor& e) { e.StepChance(21); },
     "21,NONE"},
    {"PowerupUntouchedWritesTheAnimationTheValuePicked", "K0|100|10,ARMOR;x", "10,ARM,2.0",
     Untouched, "10,ARMOR,2.0"},
    {"PowerupAnimationMatchingNoEntryWrittenBackUnchanged", "K0|100|10,ARMOR;x", "10,GLOW,2.0",
     Untouched, "10,GLOW,2.0"},
    {"VersesAlwaysJoinedByCommas", "V.|.| 100% 50% 60% 25% 25%;x", "100% 50% 60% 25% 25%",
     Untouched, "100%,50%,60%,25%,25%"},
    {"VersesSliderMoved", "V.|.| 100% 50% 60% 25% 25%;x", nullptr,
     [](Editor& e) { e.MoveVersesSlider(4, 10); }, "100%,50%,60%,25%,10%"},
    {"VersesBlanksAroundCommasStayFiveFields", "V.|.| 100% 50% 60% 25% 25%;x",
     "100% ,50% ,60% ,25% ,25%", [](Editor& e) { e.MoveVersesSlider(0, 90); },
     "90%,50%,60%,25%,25%"},
    {"YesNoTrueAppliedUnchangedStaysYes", "BY|N|N;x", "Y", Untouched, "yes"},
    {"YesNoOneAppliedUnchangedStaysYes", "BY|N|N;x", "1", Untouched, "yes"},
    {"YesNoUnchecked", "BY|N|Y;x", "yes", [](Editor& e) { e.SetCheck(false); }, "no"},
    {"TrueFalseChecked", "TT|F|F;x", "false", [](Editor& e) { e.SetCheck(true); }, "true"},
    {"MissingKeyIsAdded", "I0|.|7;x", nullptr, [](Editor& e) { e.SetNumberText("8"); }, "8"},
};

INSTANTIATE_TEST_SUITE_P(ValueForms, ApplyWrites, testing::ValuesIn(kApplyCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ApplyChoice, PickingTheEntryTheValueNamesKeepsTheUsersOrder) {
    EditorFixture fixture(
        {{300, {{"Owner", "L3110|3112|3111;x"}}}},
        "[MultiplayerDefaults]\r\nOwner=soviet,allies\r\n",
        {{3110, "Allies=Allies"}, {3111, "Soviet=Soviet"}, {3112, "Allies,Soviet=both"}});
    // The file's soviet,allies names the same entries as choice 2, Allies,Soviet, in another order
    // and case, so Select picks index 2.
    EXPECT_EQ(fixture.Select("MultiplayerDefaults\\Owner").selected, std::vector<int>{2});
    fixture.editor().SelectChoice(2);
    fixture.editor().Apply();
    // Re-picking the choice the value already named writes nothing new, so the user's order and
    // case stay.
    EXPECT_EQ(fixture.FileText(), "[MultiplayerDefaults]\r\nOwner=soviet,allies\r\n");
    fixture.editor().SelectChoice(0);
    fixture.editor().Apply();
    // Choice 0 writes its own entry name, Allies.
    EXPECT_EQ(fixture.FileText(), "[MultiplayerDefaults]\r\nOwner=Allies\r\n");
}

TEST(ApplyPending, AnEditIsPendingWhileApplyWouldWriteAnotherValue) {
    EditorFixture fixture({{300, {{"Strength", "I0|.|5;x"}}}},
                          "[MultiplayerDefaults]\r\nStrength=50\r\n");
    fixture.Select("MultiplayerDefaults\\Strength");
    Editor& editor = fixture.editor();
    EXPECT_FALSE(editor.HasPendingEdit());
    editor.SetNumberText("75");
    EXPECT_TRUE(editor.HasPendingEdit());
    EXPECT_EQ(editor.SelectedKeyName(), "Strength");
    // Once trimmed, 50 equals the file's value, so the edit stops being pending though the text
    // was changed.
    editor.SetNumberText(" 50 ");
    EXPECT_FALSE(editor.HasPendingEdit());
    editor.SetNumberText("80");
    editor.Apply();
    // Apply made 80 the file's value, so nothing is pending afterwards.
    EXPECT_FALSE(editor.HasPendingEdit());
}

// A copy of the game's factory file in a fresh folder, with an editor over it.
class FactoryCopy : public testing::Test {
protected:
    // Each test edits its own copy, so writes never reach the shared factory file; BuildTree has
    // to run before Select can find any path.
    void SetUp() override {
        m_path = m_dir.File("RULES.INI");
        m_original = ReadBytes(tacticon::test::FactoryRulesPath());
        // An empty read would leave every later byte comparison against an empty text, so the test
        // stops here.
        ASSERT_FALSE(m_original.empty());
        WriteBytes(m_path, m_original);
        m_editor = std::make_unique<Editor>(Catalogue::Instance(), m_path);
        m_editor->BuildTree();
    }
    const PanelState& Select(std::string_view path) {
        const NodeId node = m_editor->Tree().FindPath(path);
        EXPECT_NE(node, kNoNode) << path;
        return m_editor->Select(node);
    }
    // The original text with the first `from` after the line `section` replaced by `to`.
    std::string OriginalWith(std::string_view section, std::string_view from,
                             std::string_view to) const {
        std::string text = m_original;
        // Searching from the section line keeps the replacement inside that section, e.g.
        // Strength=12 after [DOG] rather than the first Strength=12 in the file.
        const std::size_t at = text.find(from, text.find(section));
        EXPECT_NE(at, std::string::npos);
        return text.replace(at, from.size(), to);
    }

    TempFolder m_dir;
    std::string m_path;
    std::string m_original;
    std::unique_ptr<Editor> m_editor;
};

TEST_F(FactoryCopy, ApplyChangesOnlyTheValueOfTheKey) {
    Select("Units\\Infantry\\Attack dog\\Strength");
    m_editor->SetNumberText("45");
    const EditResult result = m_editor->Apply();
    EXPECT_TRUE(result.messages.empty());
    // Only this one line may change; every other byte, CRLFs and comments included, must match the
    // original.
    EXPECT_TRUE(SameBytes(ReadBytes(m_path),
                          OriginalWith("\r\n[DOG]\r\n", "Strength=12\r\n", "Strength=45\r\n")));
}

TEST_F(FactoryCopy, ApplyOnHardWritesTheDifficultSection) {
    // The tree shows Hard while the file's section is [Difficult]; the value is written as typed,
    // 0.7, where the original had .8.
    Select("Difficulty Settings\\Hard\\Airspeed");
    m_editor->SetNumberText("0.7");
    m_editor->Apply();
    EXPECT_TRUE(SameBytes(ReadBytes(m_path), OriginalWith("\r\n[Difficult]\r\n", "Airspeed=.8\r\n",
                                                          "Airspeed=0.7\r\n")));
}

TEST_F(FactoryCopy, DefaultOfAChoiceWritesTheEntryName) {
    const PanelState& panel = Select("Units\\Infantry\\Attack dog\\Primary");
    EXPECT_EQ(panel.defaultText, "DogJaw");
    m_editor->SetChoiceText("Colt45");
    // Default discards the typed Colt45 and writes the entry name DogJaw, which the factory copy
    // already holds, so the file ends byte for byte as it started.
    const EditResult result = m_editor->Default();
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(m_editor->Tree().Label(m_editor->Panel().selectedKey), "Primary = DogJaw");
    EXPECT_TRUE(SameBytes(ReadBytes(m_path), m_original));
    EXPECT_EQ(m_editor->Panel().choice, "DogJaw");
    EXPECT_FALSE(m_editor->Panel().modified);
}

TEST_F(FactoryCopy, DefaultOfAKeyTheFactoryFileLeavesUnsetWritesNothing) {
    Select("Units\\Infantry\\Attack dog\\Crewed");
    const EditResult result = m_editor->Default();
    EXPECT_TRUE(result.messages.empty());
    // Crewed has no line in the factory file, so Default leaves none and the label shows the bare
    // key name with no value.
    EXPECT_EQ(m_editor->Tree().Label(m_editor->Panel().selectedKey), "Crewed");
    EXPECT_TRUE(SameBytes(ReadBytes(m_path), m_original));
}

TEST_F(FactoryCopy, DefaultThatCannotTakeTheLineOutGivesTheMessage) {
    // The user's file gains a Prerequisite line the factory file lacks, so Default has to remove
    // it; owner-read-only makes that write fail.
    const std::string user =
        OriginalWith("\r\n[E1]\r\n", "Points=5\r\n", "Points=5\r\nPrerequisite=proc\r\n");
    WriteBytes(m_path, user);
    m_editor->BuildTree();
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_read);
    Select("Units\\Infantry\\Rifle soldier\\Prerequisite");
    const EditResult result = m_editor->Default();
    // Permissions come back right after Default so the file is writable again whatever the checks
    // below find.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
    EXPECT_TRUE(ReadBytes(m_path) == user);
    // 13 is the platform's EACCES; the message ends with the section in brackets and the key name.
    EXPECT_EQ(result.messages, (std::vector<std::string>{
                                   "Unable To Save Changes, Error NUmber: 13 \n[E1]Prerequisite"}));
}

// Default on a key the user changed (or dropped, or added) puts the file back to the game's own
// bytes: the factory value where the factory file sets the key, no line where it does not.
struct DefaultCase {
    const char* name;
    const char* path;
    const char* section; // the line that opens the key's section
    const char* factory; // the factory file's text there
    const char* user;    // the user's file's text instead
    const char* label;   // the key's label after Default
    const char* shown;   // the "Default:" read-out
};

// Adds the case table to the FactoryCopy fixture so each row gets a fresh copy of the factory
// file.
class FactoryDefault : public FactoryCopy, public testing::WithParamInterface<DefaultCase> {};

TEST_P(FactoryDefault, GivesBackTheFactoryBytes) {
    const DefaultCase& c = GetParam();
    // The user's variant is written over the copy and the tree rebuilt; Default must then turn it
    // back into the original bytes.
    WriteBytes(m_path, OriginalWith(c.section, c.factory, c.user));
    m_editor->BuildTree();
    EXPECT_EQ(Select(c.path).defaultText, c.shown);
    const EditResult result = m_editor->Default();
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(m_editor->Tree().Label(m_editor->Panel().selectedKey), c.label);
    EXPECT_TRUE(SameBytes(ReadBytes(m_path), m_original));
}

// KeyTheFactoryFileLacks shows the not-set read-out and Default drops the line; CrateMinimum keeps
// the blank before its inline comment; KeyTheUserDropped has an empty user text, so Default must
// put GuardRange=7 back where it was.
const DefaultCase kDefaultCases[] = {
    {"KeyTheFactoryFileLacksLosesItsLine", "Units\\Infantry\\Rifle soldier\\Prerequisite",
     "\r\n[E1]\r\n", "Primary=M1Carbine\r\n", "Primary=M1Carbine\r\nPrerequisite=proc\r\n",
     "Prerequisite", "not set: the game's built-in value"},
    {"ChoiceTheCatalogueDefaultsElsewhere", "Weapon Types\\Colt 45 Pistol\\Warhead",
     "\r\n[Colt45]\r\n", "Warhead=HollowPoint", "Warhead=HE", "Warhead = HollowPoint",
     "HollowPoint"},
    {"InlineCommentAndItsBlanksStay", "General\\Crates\\CrateMinimum", "\r\n[General]\r\n",
     "CrateMinimum=1 ", "CrateMinimum=4 ", "CrateMinimum = 1", "1"},
    {"RealTheCatalogueDefaultsElsewhere", "Country Statistics\\England\\Armor", "\r\n[England]\r\n",
     "Armor=1.1", "Armor=0.5", "Armor = 1.1", "1.1"},
    {"FivePercentages", "Warheads Types\\HE\\Verses", "\r\n[HE]\r\n", "Verses=90%,75%,60%,25%,100%",
     "Verses=10%,75%,60%,25%,100%", "Verses = 90%,75%,60%,25%,100%", "90%,75%,60%,25%,100%"},
    {"ListOfNames", "Structures\\Weapons\\Allies Tech Center\\Prerequisite", "\r\n[ATEK]\r\n",
     "Prerequisite=weap,dome", "Prerequisite=none", "Prerequisite = weap,dome", "weap,dome"},
    {"PowerupWithItsComment", "Powerups\\Armor", "\r\n[Powerups]\r\n", "Armor=10,ARMOR,2.0 ",
     "Armor=3,NONE ", "Armor = 10,ARMOR,2.0", "10,ARMOR,2.0"},
    {"KeyTheUserDroppedComesBack", "Units\\Infantry\\Attack dog\\GuardRange", "\r\n[DOG]\r\n",
     "GuardRange=7\r\n", "", "GuardRange = 7", "7"},
};

INSTANTIATE_TEST_SUITE_P(Keys, FactoryDefault, testing::ValuesIn(kDefaultCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ApplyFailure, ReadOnlyFileGivesTheMessageAndKeepsTheNewLabel) {
    const std::string before = "[MultiplayerDefaults]\r\nKey=1\r\n";
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}}}}, before);
    // Mode 0444 makes the file read-only, so Apply's write fails with error 13.
    std::filesystem::permissions(fixture.Path(), std::filesystem::perms(0444));
    fixture.Select("MultiplayerDefaults\\Key");
    fixture.editor().SetNumberText("2");
    const EditResult result = fixture.editor().Apply();
    EXPECT_EQ(result.messages,
              (std::vector<std::string>{
                  "Unable To Save Changes, Error NUmber: 13 \n[MultiplayerDefaults]Key"}));
    EXPECT_FALSE(result.wrote);
    // The label already shows the new value 2 even though the file keeps its old text.
    EXPECT_EQ(fixture.Label("MultiplayerDefaults\\Key"), "Key = 2");
    EXPECT_EQ(fixture.FileText(), before);
}

TEST(ApplyOk, AppliesOnlyAPendingEdit) {
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}}}}, "[MultiplayerDefaults]\r\nKey=1\r\n");
    fixture.Select("MultiplayerDefaults\\Key");
    // With no pending edit OkStep changes nothing; after typing 5 it writes the one key.
    EXPECT_TRUE(fixture.editor().OkStep().changedNodes.empty());
    fixture.editor().SetNumberText("5");
    EXPECT_EQ(fixture.editor().OkStep().changedNodes.size(), 1u);
    EXPECT_EQ(fixture.FileText(), "[MultiplayerDefaults]\r\nKey=5\r\n");
}

TEST(ApplyPull, PulledValuesMarkTheEditOnlyWhenOneDiffers) {
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}}}}, "[MultiplayerDefaults]\r\nKey=1\r\n");
    fixture.Select("MultiplayerDefaults\\Key");
    PanelValues pulled = fixture.editor().Panel();
    // Pulling back the panel's own values leaves the edit unmarked, so OkStep has nothing to
    // write.
    fixture.editor().PullPanel(pulled);
    EXPECT_FALSE(fixture.editor().Panel().modified);
    EXPECT_TRUE(fixture.editor().OkStep().changedNodes.empty());

    pulled.number = "7";
    // A pulled number that differs, 7, marks the panel modified and OkStep writes it.
    fixture.editor().PullPanel(pulled);
    EXPECT_TRUE(fixture.editor().Panel().modified);
    EXPECT_EQ(fixture.editor().OkStep().changedNodes.size(), 1u);
    EXPECT_EQ(fixture.FileText(), "[MultiplayerDefaults]\r\nKey=7\r\n");
}

TEST(ApplyWithoutEditor, WritesNothingForALeafWithoutDescriptor) {
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}, {"Bare", ""}}}},
                          "[MultiplayerDefaults]\r\nKey=1\r\n");
    fixture.Select("MultiplayerDefaults\\Key");
    // Selecting Key first leaves another key's state in the panel; Bare has an empty descriptor,
    // so Apply stays enabled on it yet neither Apply nor Default changes anything.
    const PanelState& panel = fixture.Select("MultiplayerDefaults\\Bare");
    EXPECT_TRUE(panel.applyEnabled);
    EXPECT_TRUE(fixture.editor().Apply().changedNodes.empty());
    EXPECT_TRUE(fixture.editor().Default().changedNodes.empty());
    EXPECT_EQ(fixture.FileText(), "[MultiplayerDefaults]\r\nKey=1\r\n");
}

} // namespace
