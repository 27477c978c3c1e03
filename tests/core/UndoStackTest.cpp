/*
 * Tests UndoStack against an Editor working on a temporary rules file that EditorFixture builds
 * from kLists. Each command's EditResult goes to Record under a command name, and Undo and Redo
 * must then bring back both the exact file bytes and every tree label. The parameterised cases
 * vary the file layout: missing keys or sections, no final line end, inline comments, LF-only line
 * ends. UndoStackSteps covers ordering, commands that change nothing, failed writes, a file named
 * in another spelling, and UndoShelf, which holds a stack for a file name only while the file's
 * bytes are unchanged.
 */
#include "core/editor/UndoStack.h"
#include "EditorTestFixture.h"
#include "TempFolder.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::EditorFixture;

namespace {

// The catalogue lists that EditorFixture is built from; kMoney and kEasyArmor below select keys in
// the tree that results.
const std::vector<tacticon::test::FixtureList> kLists = {
    {300, {{"Money", "I0|.|10000;x"}, {"Bases", "BY|N|Y;x"}, {"UnitCount", "I0|.|10;x"}}},
    {312, {{"Armor", "R0|.|1.0;x"}}},
    {313, {{"Armor", "R0|.|1.0;x"}}},
    {314, {{"Armor", "R0|.|1.0;x"}}},
};

constexpr const char* kMoney = "MultiplayerDefaults\\Money";
constexpr const char* kEasyArmor = "Difficulty Settings\\Easy\\Armor";

// The starting file text, the key selected before the command, the name the step is recorded
// under, and the call that performs the command on the editor.
struct UndoCase {
    const char* name;
    const char* file;
    const char* path; // the key selected
    const char* command;
    std::function<EditResult(Editor&)> gesture;
};

// Sets the typed number text and then applies it, the same two steps a user takes. An empty text
// is passed through unchanged.
EditResult ApplyNumber(Editor& editor, const char* text) {
    editor.SetNumberText(text);
    return editor.Apply();
}

class UndoStackBytes : public testing::TestWithParam<UndoCase> {};

TEST_P(UndoStackBytes, UndoRestoresTheFileAndLabelsRedoRepeatsThem) {
    const UndoCase& c = GetParam();
    EditorFixture fixture(kLists, c.file);
    const std::string original = fixture.FileText();
    fixture.Select(c.path);
    // Collects every node's label in node-id order. Comparing whole vectors means Undo has to
    // restore all labels, not just the one selected.
    const auto labels = [&fixture] {
        std::vector<std::string> all;
        for (NodeId node = 0; static_cast<std::size_t>(node) < fixture.editor().Tree().Size();
             ++node) {
            all.push_back(fixture.editor().Tree().Label(node));
        }
        return all;
    };
    const std::vector<std::string> labelsBefore = labels();

    UndoStack undo;
    const EditResult result = c.gesture(fixture.editor());
    // The command must succeed, and Record must accept it; Record refuses a command that changed
    // nothing.
    ASSERT_TRUE(result.messages.empty());
    ASSERT_TRUE(undo.Record(fixture.editor(), result, c.command));
    const std::string edited = fixture.FileText();
    const std::vector<std::string> labelsAfter = labels();
    // Each case must really change the bytes. Otherwise the later comparisons with the original
    // would prove nothing.
    ASSERT_NE(edited, original);
    EXPECT_EQ(undo.UndoName(), c.command);

    const EditResult undone = undo.Undo(fixture.editor());
    EXPECT_TRUE(undone.messages.empty());
    EXPECT_EQ(fixture.FileText(), original);
    EXPECT_EQ(labels(), labelsBefore);
    // Undo reports as many changed nodes as the command did, so the caller can refresh the same
    // set of nodes.
    EXPECT_EQ(undone.changedNodes.size(), result.changedNodes.size());
    // Only one step was recorded, so undoing it empties the undo side.
    EXPECT_FALSE(undo.CanUndo());

    undo.Redo(fixture.editor());
    EXPECT_EQ(fixture.FileText(), edited);
    EXPECT_EQ(labels(), labelsAfter);

    // Redo moved the step back onto the undo side, so a second Undo again gives the original
    // bytes.
    undo.Undo(fixture.editor());
    EXPECT_EQ(fixture.FileText(), original);
}

// Every case must round-trip byte for byte. That covers a key or section that Apply inserts, a
// CRLF added after a last line with no line end, the "; cash" comment, a value holding ";",
// Default removing a key, and a Match that writes into a section lacking the key.
const UndoCase kUndoCases[] = {
    {"ApplyKeepsTheInlineComment", "[MultiplayerDefaults]\r\nMoney=5000   ; cash\r\n", kMoney,
     "Apply", [](Editor& e) { return ApplyNumber(e, "7000"); }},
    {"ApplyOfAKeyTheFileLacks", "[MultiplayerDefaults]\r\nBases=yes\r\n\r\n[Other]\r\nX=1\r\n",
     kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "7000"); }},
    {"ApplyOfASectionTheFileLacks", "[Other]\r\nX=1\r\n", kMoney, "Apply",
     [](Editor& e) { return ApplyNumber(e, "7000"); }},
    {"ApplyAfterALastLineWithoutLineEnd", "[MultiplayerDefaults]\r\nBases=yes", kMoney, "Apply",
     [](Editor& e) { return ApplyNumber(e, "7000"); }},
    {"ApplyOfAnEmptyValue", "[MultiplayerDefaults]\nMoney= 5000 ; cash\n", kMoney, "Apply",
     [](Editor& e) { return ApplyNumber(e, ""); }},
    {"ApplyOfAValueHoldingASemicolon", "[MultiplayerDefaults]\r\nMoney=5000 ; cash\r\n", kMoney,
     "Apply", [](Editor& e) { return ApplyNumber(e, "7000;x"); }},
    {"DefaultOverAValue", "[MultiplayerDefaults]\r\nMoney=5000\r\n", kMoney, "Default",
     [](Editor& e) { return e.Default(); }},
    {"DefaultOfAKeyTheFileLacks", "[MultiplayerDefaults]\r\nBases=yes\r\n", kMoney, "Default",
     [](Editor& e) { return e.Default(); }},
    {"DefaultTakingOutAKeyTheFactoryFileLeavesUnset",
     "[MultiplayerDefaults]\r\nMoney=5000\r\nUnitCount=8 ; c\r\nBases=yes\r\n",
     "MultiplayerDefaults\\UnitCount", "Default", [](Editor& e) { return e.Default(); }},
    {"MatchOverSectionsWithAndWithoutTheKey",
     "[Easy]\r\nArmor=1.5\r\n\r\n[Normal]\r\nArmor=1.0  ; tougher\r\n\r\n[Difficult]\r\nX=1\r\n",
     kEasyArmor, "Match All In Section", [](Editor& e) { return e.MatchAllInSection(); }},
    {"MatchAddingAMissingSection", "[Easy]\r\nArmor=1.5\r\n[Normal]\r\nArmor=1.0\r\n", kEasyArmor,
     "Match All In Section", [](Editor& e) { return e.MatchAllInSection(); }},
};

// The parameter's name field becomes the test name, so a failing case is reported by the layout it
// covers.
INSTANTIATE_TEST_SUITE_P(Commands, UndoStackBytes, testing::ValuesIn(kUndoCases),
                         [](const auto& row) { return std::string(row.param.name); });

class UndoStackSteps : public testing::Test {
protected:
    // Easy, Normal and Difficult hold three different Armor values, so matching from Easy has two
    // sections to rewrite.
    UndoStackSteps()
        : m_fixture(kLists, "[Easy]\r\nArmor=1.5\r\n\r\n[Normal]\r\nArmor=1.0\r\n\r\n"
                            "[Difficult]\r\nArmor=0.8\r\n\r\n[MultiplayerDefaults]\r\n"
                            "Money=5000\r\n") {}

    // Record's return value is ignored here, so a command that changes nothing simply leaves the
    // stack as it was.
    void Run(const char* path, const char* name,
             const std::function<EditResult(Editor&)>& gesture) {
        m_fixture.Select(path);
        m_undo.Record(m_fixture.editor(), gesture(m_fixture.editor()), name);
    }

    EditorFixture m_fixture;
    UndoStack m_undo;
};

TEST_F(UndoStackSteps, WholeMatchIsOneStep) {
    // Easy's 1.5 differs from Normal's 1.0 and Difficult's 0.8, so the match makes two writes,
    // kept together as one step. Undoing it brings both back, and the label shows 0.8 again.
    Run(kEasyArmor, "Match All In Section", [](Editor& e) { return e.MatchAllInSection(); });
    ASSERT_EQ(m_undo.UndoSteps().size(), 1u);
    EXPECT_EQ(m_undo.UndoSteps()[0].writes.size(), 2u);
    const EditResult undone = m_undo.Undo(m_fixture.editor());
    EXPECT_EQ(undone.changedNodes.size(), 2u);
    EXPECT_EQ(m_fixture.Label("Difficulty Settings\\Hard\\Armor"), "Armor = 0.8");
}

TEST_F(UndoStackSteps, UndoesInReverseOrderAndANewStepClearsRedo) {
    // Money goes 5000 to 6000 to 7000. One Undo brings back 6000 and leaves a Redo. Recording
    // Default then clears that Redo. Two more Undos remove Default and then 6000, ending at 5000
    // with the original line bytes.
    Run(kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "6000"); });
    Run(kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "7000"); });
    m_undo.Undo(m_fixture.editor());
    EXPECT_EQ(m_fixture.Label(kMoney), "Money = 6000");
    EXPECT_TRUE(m_undo.CanRedo());
    Run(kMoney, "Default", [](Editor& e) { return e.Default(); });
    EXPECT_FALSE(m_undo.CanRedo());
    m_undo.Undo(m_fixture.editor());
    m_undo.Undo(m_fixture.editor());
    EXPECT_EQ(m_fixture.Label(kMoney), "Money = 5000");
    EXPECT_NE(m_fixture.FileText().find("Money=5000\r\n"), std::string::npos);
}

TEST_F(UndoStackSteps, CommandThatChangesNothingIsNotRecorded) {
    // The file already holds 5000, so the Apply changes nothing and no step is recorded.
    Run(kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "5000"); });
    EXPECT_FALSE(m_undo.CanUndo());
}

TEST_F(UndoStackSteps, FailedUndoSaysWhyAndKeepsTheStep) {
    Run(kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "6000"); });
    const std::string text = m_fixture.FileText();
    std::filesystem::remove(m_fixture.Path());
    std::filesystem::create_directory(m_fixture.Path()); // no file can be written there now
    // The write fails, so Undo reports one message. The step stays on the undo side, nothing goes
    // to redo, and the label keeps the edited value 6000.
    const EditResult failed = m_undo.Undo(m_fixture.editor());
    ASSERT_EQ(failed.messages.size(), 1u);
    EXPECT_EQ(failed.messages[0].rfind("Unable To Save Changes, Error NUmber: ", 0), 0u);
    EXPECT_TRUE(m_undo.CanUndo());
    EXPECT_FALSE(m_undo.CanRedo());
    EXPECT_EQ(m_fixture.Label(kMoney), "Money = 6000");

    std::filesystem::remove(m_fixture.Path());
    // Writes back the bytes saved after the Apply, so the file again holds 6000 and the retried
    // Undo can write 5000.
    tacticon::test::WriteBytes(m_fixture.Path(), text);
    EXPECT_TRUE(m_undo.Undo(m_fixture.editor()).messages.empty());
    EXPECT_EQ(m_fixture.Label(kMoney), "Money = 5000");
}

#ifdef _WIN32
// Windows names one file in many ways: a step made in "C:\...\RULES.INI" undoes in the same file
// opened as "c:/.../rules.ini".
TEST_F(UndoStackSteps, StepUndoesInTheSameFileNamedWithOtherCaseAndSlashes) {
    Run(kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "6000"); });
    std::string otherSpelling = m_fixture.Path();
    for (char& c : otherSpelling) {
        c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    ASSERT_NE(otherSpelling, m_fixture.Path());
    // A second Editor opened under the other spelling builds its own tree before the step is
    // undone through it.
    Editor reopened(m_fixture.catalogue(), otherSpelling);
    reopened.BuildTree();

    const EditResult undone = m_undo.Undo(reopened);

    EXPECT_TRUE(undone.messages.empty());
    EXPECT_EQ(m_fixture.FileText(), "[Easy]\r\nArmor=1.5\r\n\r\n[Normal]\r\nArmor=1.0\r\n\r\n"
                                    "[Difficult]\r\nArmor=0.8\r\n\r\n[MultiplayerDefaults]\r\n"
                                    "Money=5000\r\n");
}
#endif

TEST_F(UndoStackSteps, RedoOfAFailedApplyTriesTheWriteAgain) {
    // The file cannot be written: the Apply fails and keeps its new label. Undo writes the value
    // the file still holds, which leaves it as it is.
    std::filesystem::permissions(m_fixture.Path(), std::filesystem::perms::owner_read);
    // The write fails but the step is still recorded, and the label already shows 6000.
    Run(kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "6000"); });
    EXPECT_EQ(m_fixture.Label(kMoney), "Money = 6000");
    ASSERT_TRUE(m_undo.CanUndo());
    EXPECT_TRUE(m_undo.Undo(m_fixture.editor()).messages.empty());
    EXPECT_EQ(m_fixture.Label(kMoney), "Money = 5000");

    // Redo retries the write, fails with one message, leaves the label at 5000, and keeps the step
    // available to redo.
    const EditResult redone = m_undo.Redo(m_fixture.editor());
    ASSERT_EQ(redone.messages.size(), 1u);
    EXPECT_EQ(m_fixture.Label(kMoney), "Money = 5000");
    EXPECT_TRUE(m_undo.CanRedo());
    // Gives the owner full permissions again once the checks are done.
    std::filesystem::permissions(m_fixture.Path(), std::filesystem::perms::owner_all);
}

} // namespace

namespace {

// Keep files a stack under a file name together with the bytes the file holds. Take gives the
// stack back only when the file's bytes are still those. Either way, Take removes the entry.
// Keeping an empty UndoStack stores nothing.
TEST_F(UndoStackSteps, ShelfGivesTheStepsBackOnlyForTheBytesLeft) {
    Run(kMoney, "Apply", [](Editor& e) { return ApplyNumber(e, "6000"); });
    UndoShelf shelf;
    const std::string left = m_fixture.FileText();
    shelf.Keep("/rules.ini", m_undo, left);
    const std::optional<UndoStack> back = shelf.Take("/rules.ini", left);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->UndoName(), "Apply");
    EXPECT_FALSE(shelf.Holds("/rules.ini"));

    shelf.Keep("/rules.ini", m_undo, left);
    EXPECT_FALSE(shelf.Take("/rules.ini", left + "; changed\r\n").has_value());
    EXPECT_FALSE(shelf.Holds("/rules.ini"));
    shelf.Keep("/other.ini", UndoStack(), left);
    EXPECT_FALSE(shelf.Holds("/other.ini"));
}

} // namespace
