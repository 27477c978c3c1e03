// What the tree, the panel and Apply tell of a key the game reads otherwise than the file writes
// it: keys it never reads for that item, keys under a spelling it does not find, keys left to its
// built-in values, and a value that is the word "Empty".
#include "FactoryCopyFixture.h"
#include "LayerFixture.h"
#include "core/editor/GameSpelling.h"
#include "core/editor/UndoStack.h"
#include "core/insight/TreeInsight.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::EditedFactoryText;
using tacticon::test::FactoryCopy;
using tacticon::test::LayerFixture;

namespace {

// A function-local static, built on first use and then shared by every test in the file.
const ValueCheck& Check() {
    static const ValueCheck check(Catalogue::Instance());
    return check;
}

// One factory file and its marks for every case of a table.
class FactoryMarks : public testing::Test {
protected:
    // The copy and its insight are built once for each suite and shared by every row, so rows may
    // select nodes but not edit the file. Tests that apply edits build their own FactoryCopy.
    static void SetUpTestSuite() {
        s_copy = new FactoryCopy();
        // The insight is built from s_copy's tree, so it is created after the copy and deleted
        // before it.
        s_insight = new TreeInsight(s_copy->Tree(), Catalogue::Instance(), Check());
    }
    static void TearDownTestSuite() {
        delete s_insight;
        delete s_copy;
        // Cleared after deletion, because several suites derive from this fixture and each runs
        // its own SetUpTestSuite against the same statics.
        s_insight = nullptr;
        s_copy = nullptr;
    }
    static FactoryCopy* s_copy;
    static TreeInsight* s_insight;
};

FactoryCopy* FactoryMarks::s_copy = nullptr;
TreeInsight* FactoryMarks::s_insight = nullptr;

// name becomes each test's suffix through the lambda at the end of the instantiation.
struct MarkCase {
    const char* name;
    const char* path;
    unsigned marks;   // kMarkNotRead, kMarkSpelling or none
    const char* text; // the tooltip's and the panel's note on the name
};

class GameMarksOfFactoryFile : public FactoryMarks, public testing::WithParamInterface<MarkCase> {};

// The flags are masked to the two marks under test, so other marks such as changed or unset do not
// affect the comparison. An empty text means no note, and then the tooltip search is skipped,
// since find of an empty string always succeeds.
TEST_P(GameMarksOfFactoryFile, MarkAndNoteSayWhatTheGameReads) {
    const MarkCase& row = GetParam();
    const NodeId node = s_copy->At(row.path);
    const KeyMarks& marks = s_insight->Marks();
    EXPECT_EQ(marks.Flags(node) & (kMarkNotRead | kMarkSpelling), row.marks);
    EXPECT_EQ(marks.GameText(node), row.text);
    if (*row.text != '\0') {
        EXPECT_NE(marks.ToolTip(node).find(row.text), std::string::npos) << marks.ToolTip(node);
    }
    // The panel's gameNote after Select must equal the mark's own text, so the tree and the panel
    // tell the same thing.
    EXPECT_EQ(s_copy->editor().Select(node).gameNote, row.text);
}

// Misspelled or misplaced keys are paired with keys read as written, such as a country's Firepower
// and Maximums Players, which must carry neither mark.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameMarksOfFactoryFile,
    testing::Values(
        // The difficulty reader asks for FirePower; the factory file writes Firepower.
        MarkCase{"EasyFirepower", "Difficulty Settings\\Easy\\Firepower", kMarkSpelling,
                 "the game reads FirePower, never Firepower"},
        MarkCase{"HardFirepower", "Difficulty Settings\\Hard\\Firepower", kMarkSpelling,
                 "the game reads FirePower, never Firepower"},
        // A country's reader asks for Firepower.
        MarkCase{"CountryFirepower", "Country Statistics\\Germany\\Firepower", 0, ""},
        // A projectile's inaccuracy is read under the engine's own slip.
        MarkCase{"ProjectileInaccurate", "Projectile Types\\FROG\\Inaccurate", kMarkSpelling,
                 "the game reads Inaccuate, never Inaccurate"},
        MarkCase{"FileRepariable", "Structures\\Others\\Chain Link Fence\\Other keys\\Repariable",
                 kMarkSpelling, "the game reads Repairable, never Repariable"},
        MarkCase{"FileGameSpeeBias", "General\\Other keys\\GameSpeeBias", kMarkSpelling,
                 "the game reads GameSpeedBias, never GameSpeeBias"},
        MarkCase{"InfantryTracked", "Units\\Infantry\\Rifle soldier\\Tracked", kMarkNotRead,
                 "the game does not read this key: the game reads Tracked only for vehicles"},
        MarkCase{"VehicleFraidycat", "Units\\Land Vehicles\\Light tank\\Fraidycat", kMarkNotRead,
                 "the game does not read this key: the game reads Fraidycat only for infantry"},
        MarkCase{"Reload", "Units\\Land Vehicles\\Light tank\\Reload", kMarkNotRead,
                 "the game does not read this key: the game reads Reload in no section"},
        MarkCase{"LZScanRadius", "General\\Computer Controls\\LZScanRadius", kMarkNotRead,
                 "the game does not read this key: the game reads LZScanRadius in no section"},
        MarkCase{"ReadAsWritten", "Units\\Infantry\\Rifle soldier\\Strength", 0, ""},
        MarkCase{"MaximumsPlayers", "Maximums\\Players", 0, ""}),
    [](const testing::TestParamInfo<MarkCase>& row) { return row.param.name; });

// note is the panel's expected gameNote for a key that has no line in the file.
struct UnsetCase {
    const char* name;
    const char* path;
    const char* note;
};

class UnsetKeyPanel : public FactoryMarks, public testing::WithParamInterface<UnsetCase> {};

// Every row's key must carry kMarkUnset. For the infantry Reload row it is still marked unset, but
// the panel shows the not-read note instead of a built-in value.
TEST_P(UnsetKeyPanel, NamesTheBuiltInValue) {
    const NodeId node = s_copy->At(GetParam().path);
    EXPECT_TRUE(s_insight->Marks().Has(node, kMarkUnset));
    EXPECT_EQ(s_copy->editor().Select(node).gameNote, GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UnsetKeyPanel,
    testing::Values(UnsetCase{"GameSpeedBias", "General\\Computer Controls\\GameSpeedBias",
                              "not set: the game uses the built-in 1"},
                    UnsetCase{"BuildSlowdown", "Difficulty Settings\\Easy\\BuildSlowdown",
                              "not set: the game uses the built-in no"},
                    UnsetCase{"ItemsOwn", "Units\\Infantry\\Rifle soldier\\Sensors",
                              "not set: the game uses the item's own built-in value"},
                    // A key the game does not read says so, set or not.
                    UnsetCase{"NotRead", "Units\\Infantry\\Rifle soldier\\Reload",
                              "the game does not read this key: the game reads Reload in no "
                              "section"}),
    [](const testing::TestParamInfo<UnsetCase>& row) { return row.param.name; });

// Players is an integer node whose default text is 8. A ThemeControl entry is edited as plain text
// by its section and key, with the whole value "1,Soviet" as one string.
TEST_F(FactoryMarks, MaximumsAndThemeControlAreNodesWithEditors) {
    Editor& editor = s_copy->editor();
    const PanelState& players = editor.Select(s_copy->At("Maximums\\Players"));
    EXPECT_EQ(editor.Tree().Label(players.selectedNode), "Players = 8");
    EXPECT_EQ(players.editor, EditorKind::Integer);
    EXPECT_EQ(players.defaultText, "8");
    EXPECT_NE(players.description.find("players"), std::string::npos) << players.description;

    const PanelState& theme = editor.Select(s_copy->At("ThemeControl\\BIGF226M"));
    EXPECT_TRUE(theme.plainText);
    EXPECT_EQ(theme.text, "1,Soviet");
    EXPECT_EQ(theme.textSection, "ThemeControl");
    EXPECT_EQ(theme.textKey, "BIGF226M");
    EXPECT_EQ(theme.description,
              "Which scenario each piece of music is first played in, and for which side");
}

// path is the file section the Name goes to (E1 for the rifle soldier), and item is the tree path
// the lookup starts from.
struct NameCase {
    const char* name;
    const char* path; // nullptr: the item has no Name
    const char* item;
};

class ItemName : public FactoryMarks, public testing::WithParamInterface<NameCase> {};

// Looks up item\Name directly; a weapon has no Name node at all. For the other items the panel
// edits plain text under the key Name in the item's own section. The factory file sets none, so
// the note tells of the built-in value.
TEST_P(ItemName, UnitsAndBuildingsOfferTheirNameAsText) {
    const std::string item = GetParam().item;
    const NodeId node = s_copy->Tree().FindPath(item + "\\Name");
    if (GetParam().path == nullptr) {
        EXPECT_EQ(node, kNoNode); // the game reads no Name for it
        return;
    }
    ASSERT_NE(node, kNoNode);
    const PanelState& panel = s_copy->editor().Select(node);
    EXPECT_TRUE(panel.plainText);
    EXPECT_EQ(panel.textSection, GetParam().path);
    EXPECT_EQ(panel.textKey, "Name");
    EXPECT_EQ(panel.description, "The name the game shows for it (its tooltip in the sidebar, its "
                                 "messages); text, taken as written");
    EXPECT_EQ(panel.gameNote, "not set: the game uses the item's own built-in value");
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemName,
    testing::Values(NameCase{"Infantry", "E1", "Units\\Infantry\\Rifle soldier"},
                    NameCase{"Vehicle", "1TNK", "Units\\Land Vehicles\\Light tank"},
                    NameCase{"Building", "FACT", "Structures\\Non-Weapons\\Construction Yard"},
                    NameCase{"Weapon", nullptr, "Weapon Types\\Colt 45 Pistol"}),
    [](const testing::TestParamInfo<NameCase>& row) { return row.param.name; });

// The file has no Name for E1, so Apply adds exactly "Name=Rifleman\r\n", 15 bytes, to the file.
// One recorded Undo restores the exact bytes and the bare label.
TEST(ItemNameApply, WritesTheTextAndUndoesIt) {
    FactoryCopy copy;
    const std::string before = copy.FileText();
    Editor& editor = copy.editor();
    const NodeId node = copy.At("Units\\Infantry\\Rifle soldier\\Name");
    editor.Select(node);
    editor.SetPlainText("Rifleman");
    const EditResult result = editor.Apply();
    EXPECT_EQ(editor.Tree().Label(node), "Name = Rifleman");
    EXPECT_NE(copy.FileText().find("[E1]\r\n"), std::string::npos);
    EXPECT_EQ(copy.FileText().size(), before.size() + std::string("Name=Rifleman\r\n").size());
    UndoStack undo;
    ASSERT_TRUE(undo.Record(editor, result, "Apply"));
    undo.Undo(editor);
    EXPECT_EQ(copy.FileText(), before);
    EXPECT_EQ(editor.Tree().Label(node), "Name");
}

// ---- Apply under the game's spelling ----

TEST(GameSpellingApply, DifficultyFirepowerIsWrittenAsFirePowerAndOneUndoRestoresTheBytes) {
    // The file's Firepower=1.2 under [Easy] becomes FirePower=1.5, the spelling the game reads.
    // The tree label keeps the editor's Firepower, and Spelling records FirePower.
    FactoryCopy copy;
    const std::string before = copy.FileText();
    Editor& editor = copy.editor();
    const NodeId node = copy.At("Difficulty Settings\\Easy\\Firepower");
    editor.Select(node);
    editor.SetNumberText("1.5");
    const EditResult result = editor.Apply();

    EXPECT_EQ(copy.FileText(), EditedFactoryText({{"[Easy]", "Firepower=1.2", "FirePower=1.5"}}));
    EXPECT_EQ(editor.Tree().Label(node), "Firepower = 1.5"); // the tree keeps the editor's name
    EXPECT_EQ(editor.Tree().Spelling(node), "FirePower");
    EXPECT_EQ(result.notes, std::vector<std::string>{
                                "Firepower written as FirePower, the spelling the game reads"});
    // The mark goes: the line is now one the game reads.
    const TreeInsight insight(editor.Tree(), Catalogue::Instance(), Check());
    EXPECT_FALSE(insight.Marks().Has(node, kMarkSpelling));
    EXPECT_EQ(editor.Select(node).gameNote, "");

    UndoStack undo;
    ASSERT_TRUE(undo.Record(editor, result, "Apply"));
    // Undo with no messages reverts the value and the rename together. CanUndo then being false
    // shows the Apply was recorded as a single step.
    EXPECT_TRUE(undo.Undo(editor).messages.empty());
    EXPECT_EQ(copy.FileText(), before);
    EXPECT_EQ(editor.Tree().Label(node), "Firepower = 1.2");
    EXPECT_EQ(editor.Tree().Spelling(node), ""); // as the label spells it
    EXPECT_FALSE(undo.CanUndo());

    // Redo writes both again.
    EXPECT_TRUE(undo.Redo(editor).messages.empty());
    EXPECT_EQ(copy.FileText(), EditedFactoryText({{"[Easy]", "Firepower=1.2", "FirePower=1.5"}}));
}

// The fence's own Repariable line is renamed, so the catalogue's Repairable node, which had no
// line before, now shows the value too. Undo takes both labels back.
TEST(GameSpellingApply, FileOwnKeyIsRenamedAndItsLabelFollows) {
    FactoryCopy copy;
    const std::string before = copy.FileText();
    Editor& editor = copy.editor();
    const NodeId node = copy.At("Structures\\Others\\Chain Link Fence\\Other keys\\Repariable");
    editor.Select(node);
    editor.SetPlainText("true");
    const EditResult result = editor.Apply();

    EXPECT_EQ(copy.FileText(),
              EditedFactoryText({{"[CYCL]", "Repariable=false", "Repairable=true"}}));
    EXPECT_EQ(editor.Tree().Label(node), "Repairable = true");
    // The catalogue's Repairable of the fence now finds the line too.
    EXPECT_EQ(editor.Tree().Label(copy.At("Structures\\Others\\Chain Link Fence\\Repairable")),
              "Repairable = true");
    EXPECT_EQ(result.notes, std::vector<std::string>{
                                "Repariable written as Repairable, the spelling the game reads"});

    UndoStack undo;
    ASSERT_TRUE(undo.Record(editor, result, "Apply"));
    undo.Undo(editor);
    EXPECT_EQ(copy.FileText(), before);
    EXPECT_EQ(editor.Tree().Label(node), "Repariable = false");
    const NodeId sibling = copy.At("Structures\\Others\\Chain Link Fence\\Repairable");
    EXPECT_EQ(editor.Tree().Label(sibling), "Repairable");
}

TEST(GameSpellingApply, KeyTheTreeOffersUnderAnotherNameKeepsItsLine) {
    // The tree's Inaccurate of a projectile would lose its line if it were renamed Inaccuate: the
    // value is written, the mark stays and tells the spelling the game wants.
    FactoryCopy copy;
    Editor& editor = copy.editor();
    const NodeId node = copy.At("Projectile Types\\FROG\\Inaccurate");
    editor.Select(node);
    editor.SetCheck(false);
    const EditResult result = editor.Apply();
    // The value is written with no rename note, and the line keeps the name Inaccurate, so the
    // mark and its note stay.
    EXPECT_TRUE(result.wrote);
    EXPECT_TRUE(result.notes.empty());
    EXPECT_NE(copy.FileText().find("\r\nInaccurate=no"), std::string::npos);
    EXPECT_EQ(editor.Select(node).gameNote, "the game reads Inaccuate, never Inaccurate");
}

// A country's reader asks for Firepower as written, so there is a single edit, no note, and only
// the value changes.
TEST(GameSpellingApply, KeysTheGameReadsAsWrittenAreNotRenamed) {
    FactoryCopy copy;
    Editor& editor = copy.editor();
    editor.Select(copy.At("Country Statistics\\Germany\\Firepower"));
    editor.SetNumberText("1.3");
    const EditResult result = editor.Apply();
    EXPECT_EQ(result.edits.size(), 1u);
    EXPECT_TRUE(result.notes.empty());
    EXPECT_EQ(copy.FileText(),
              EditedFactoryText({{"[Germany]", "Firepower=1.1", "Firepower=1.3"}}));
}

// ---- The file's spelling and the rename's bytes ----

struct RenameCase {
    // written is matched regardless of letter case, as the BlanksAndCommentStay row shows.
    const char* name;
    const char* text;
    const char* written; // the key asked for
    const char* wanted;
    const char* result; // the text after the edit; nullptr: no edit
};

class RenameKeyEditCase : public testing::TestWithParam<RenameCase> {};

// Applies the edit, then reverses it at the same offset with the byte sets swapped. An edit that
// touched anything but the name would fail one of the two comparisons.
TEST_P(RenameKeyEditCase, ReplacesTheNameAloneAndRevertsToTheSameBytes) {
    const RenameCase& row = GetParam();
    RulesFile file{std::string(row.text)};
    const std::optional<KeyEdit> edit = RenameKeyEdit(file, "R.INI", "S", row.written, row.wanted);
    if (row.result == nullptr) {
        EXPECT_FALSE(edit.has_value());
        return;
    }
    ASSERT_TRUE(edit.has_value());
    ASSERT_TRUE(file.Replace(edit->offset, edit->removed.size(), edit->inserted));
    EXPECT_EQ(file.Text(), row.result);
    ASSERT_TRUE(file.Replace(edit->offset, edit->inserted.size(), edit->removed));
    EXPECT_EQ(file.Text(), row.text);
}

// The rows cover a letter-case-only rename and a different name, blanks and a trailing comment
// kept, only the first of two equal keys renamed, and an empty value. They also cover three
// refusals: the key is missing, the wanted name is already in the section, or there is nothing to
// change.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameKeyEditCase,
    testing::Values(RenameCase{"LetterCase", "[S]\r\nFirepower=1.2\r\n", "Firepower", "FirePower",
                               "[S]\r\nFirePower=1.2\r\n"},
                    RenameCase{"BlanksAndCommentStay", "[S]\n  firepower  = 1.2 ; hot\n",
                               "FIREPOWER", "FirePower", "[S]\n  FirePower  = 1.2 ; hot\n"},
                    RenameCase{"OtherName", "[S]\nA=1\nRepariable=no\nB=2\n", "Repariable",
                               "Repairable", "[S]\nA=1\nRepairable=no\nB=2\n"},
                    RenameCase{"FirstOfTwo", "[S]\nx=1\nx=2\n", "x", "X", "[S]\nX=1\nx=2\n"},
                    RenameCase{"EmptyValue", "[S]\nx=\n", "x", "X", "[S]\nX=\n"},
                    RenameCase{"Missing", "[S]\ny=1\n", "x", "X", nullptr},
                    RenameCase{"AlreadyThere", "[S]\nRepariable=no\nRepairable=yes\n", "Repariable",
                               "Repairable", nullptr},
                    RenameCase{"SameSpelling", "[S]\nX=1\n", "X", "X", nullptr}),
    [](const testing::TestParamInfo<RenameCase>& row) { return row.param.name; });

// Section and key match regardless of case and of blanks or a tab around the key, and the key
// comes back spelled as in the file. x exists only under [a], so looking it up in S gives nullopt.
TEST(FileKeySpelling, GivesTheNameAsWritten) {
    const RulesFile file{std::string("[a]\r\n x = 1\r\n[S]\r\n  FirePower\t= 2\r\nEMPTY=\r\n")};
    EXPECT_EQ(FileKeySpelling(file, "s", "firepower"), "FirePower");
    EXPECT_EQ(FileKeySpelling(file, "S", "empty"), "EMPTY");
    EXPECT_EQ(FileKeySpelling(file, "A", "X"), "x");
    EXPECT_EQ(FileKeySpelling(file, "S", "x"), std::nullopt);
}

// ---- A value that is the word Empty ----

TEST(EmptyWord, IsAValueTheGameReadsNotAnUnsetKey) {
    // The factory's Strength=50 is replaced by the literal word Empty. The key is set, so it is
    // not unset, and it differs from the factory file, so it is changed. The panel shows the word
    // as the number text.
    FactoryCopy copy({{"[E1]", "Strength=50", "Strength=Empty"}});
    const NodeId node = copy.At("Units\\Infantry\\Rifle soldier\\Strength");
    EXPECT_EQ(copy.Tree().Label(node), "Strength = Empty");
    const TreeInsight insight(copy.Tree(), Catalogue::Instance(), Check());
    EXPECT_FALSE(insight.Marks().Has(node, kMarkUnset));
    EXPECT_TRUE(insight.Marks().Has(node, kMarkChanged));
    EXPECT_EQ(copy.editor().Select(node).number, "Empty");
    // Undo and the layers' labels read it the same way.
    copy.editor().SetNumberText("60");
    const EditResult result = copy.editor().Apply();
    UndoStack undo;
    ASSERT_TRUE(undo.Record(copy.editor(), result, "Apply"));
    undo.Undo(copy.editor());
    EXPECT_EQ(copy.Tree().Label(node), "Strength = Empty");
}

// ---- Layers: the reset rule in the labels and the panel ----

TEST(GameLayers, AMapWithTheSectionButNotTheKeyPutsTheBuiltInBack) {
    // The map has [HE] with only Spread. Verses follows the reset rule, so the map's section
    // without it puts the built-in value back over RULES.INI's list. Spread has no such rule and
    // takes the map's 2.
    LayerFixture stack({{"RULES.INI", "[HE]\r\nSpread=6\r\nVerses=90%,75%,60%,25%,100%\r\n"},
                        {"map.mpr", "[HE]\r\nSpread=2\r\n"}});
    EXPECT_EQ(stack.Label("Warheads Types\\HE\\Verses"), "Verses = 100%,100%,100%,100%,100%");
    const PanelState& panel = stack.Select("Warheads Types\\HE\\Verses");
    EXPECT_EQ(panel.gameNote, "built-in 100%,100%,100%,100%,100%: map.mpr has [HE] without Verses");
    EXPECT_EQ(stack.editor().InEffectText(),
              "built-in 100%,100%,100%,100%,100%: map.mpr has [HE] without Verses");
    // A key without the reset rule shows the value below.
    EXPECT_EQ(stack.Label("Warheads Types\\HE\\Spread"), "Spread = 2");
}

} // namespace
