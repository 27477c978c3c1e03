// Paste As New Section as one undo step: the appended bytes go with one Undo and come back with
// one Redo, every other byte of the file as it was.
#include "core/editor/SectionPaste.h"
#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/UndoStack.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

// A CR LF file with a comment before the header and one inside [CYCL]; it ends with a line end.
const char kFile[] = "; rules\r\n"
                     "[CYCL]\r\n"
                     "Strength=1\r\n"
                     "; inside\r\n"
                     "Repariable=false\r\n";

// One row: the file, the pasted text, the new section's name and the exact bytes the paste must
// append.
struct PasteCase {
    const char* name;
    const char* file;
    const char* text;
    const char* newName;
    const char* appended; // the bytes the paste adds at the end
};

// Lets gtest print a row by its name rather than by its raw bytes.
std::ostream& operator<<(std::ostream& out, const PasteCase& c) {
    return out << c.name;
}

// The second row shows the worked case: the file's last line "Strength=1" has no line end, so it
// gets "\r\n", then a blank "\r\n", then "[CYC2]". The LF key lines are written with the file's CR
// LF.
const PasteCase kPasteCases[] = {
    {"ACopiedSectionWithItsComment", kFile,
     "[CYCL]\r\nStrength=1\r\n; inside\r\nRepariable=false\r\n", "CYC2",
     "\r\n[CYC2]\r\nStrength=1\r\n; inside\r\nRepariable=false\r\n"},
    {"KeyLinesAloneAfterALastLineWithoutItsEnd", "[CYCL]\r\nStrength=1", "Cost=5\nArmor=wood\n",
     "CYC2", "\r\n\r\n[CYC2]\r\nCost=5\r\nArmor=wood\r\n"},
    {"ASectionOfNoKeys", kFile, "[CYCL]\r\n; nothing yet\r\n", "Empty",
     "\r\n[Empty]\r\n; nothing yet\r\n"},
    {"AValueWithItsInlineComment", kFile, "Strength=1 ; one\r\n", "CYC2",
     "\r\n[CYC2]\r\nStrength=1 ; one\r\n"},
};

class SectionPasteUndo : public testing::TestWithParam<PasteCase> {};

TEST_P(SectionPasteUndo, OneUndoRemovesTheAppendedBytesAndRedoPutsThemBack) {
    const PasteCase& c = GetParam();
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    WriteBytes(path, c.file);
    Editor editor(Catalogue::Instance(), path);
    editor.BuildTree();

    const EditResult result = PasteNewSection(editor, c.text, c.newName);
    // The message after << is built only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(result.messages.empty()) << result.messages.front();
    EXPECT_TRUE(result.wrote);
    const std::string pasted = std::string(c.file) + c.appended;
    EXPECT_EQ(ReadBytes(path), pasted);
    // The editor's in-memory copy of the edited layer must match the bytes on disk.
    EXPECT_EQ(editor.Layers().Edited().file.Text(), pasted);

    UndoStack undo;
    ASSERT_TRUE(undo.Record(editor, result, "Paste As New Section"));
    // The whole paste is one step with one write, so a single Undo reverses it.
    ASSERT_EQ(undo.UndoSteps().size(), 1u);
    EXPECT_EQ(undo.UndoSteps().front().writes.size(), 1u);
    // AddsSection marks a recorded step that brought a new section into the file.
    EXPECT_TRUE(AddsSection(undo.UndoSteps().front()));

    EXPECT_TRUE(undo.Undo(editor).messages.empty());
    EXPECT_EQ(ReadBytes(path), c.file);
    // After the undo the editor's model no longer has the section, as well as the file on disk.
    EXPECT_FALSE(editor.Layers().Edited().file.HasSection(c.newName));
    EXPECT_FALSE(undo.CanUndo());

    EXPECT_TRUE(undo.Redo(editor).messages.empty());
    EXPECT_EQ(ReadBytes(path), pasted);
    // Redo puts the step back on the undo list, still marked as adding a section, so it can be
    // undone again.
    EXPECT_TRUE(AddsSection(undo.UndoSteps().front()));
    EXPECT_TRUE(undo.Undo(editor).messages.empty());
    EXPECT_EQ(ReadBytes(path), c.file);
}

// The name generator uses each row's name, so row names must be valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, SectionPasteUndo, testing::ValuesIn(kPasteCases),
                         [](const testing::TestParamInfo<PasteCase>& row) {
                             return row.param.name;
                         });

// A key written into an existing section ([CYCL]) does not count as adding a section; a key
// written into a section the file lacks ([NEW]) does.
TEST(SectionPaste, AKeyWrittenToANewSectionAddsItAndOneToAnOldSectionDoesNot) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    WriteBytes(path, kFile);
    Editor editor(Catalogue::Instance(), path);
    editor.BuildTree();
    UndoStack undo;
    EditResult old;
    ASSERT_TRUE(editor.WriteKeyValue(kNoNode, "CYCL", "Name", "[CYCL]", old));
    ASSERT_TRUE(undo.Record(editor, old, "Apply"));
    EXPECT_FALSE(AddsSection(undo.UndoSteps().back()));
    EditResult fresh;
    ASSERT_TRUE(editor.WriteKeyValue(kNoNode, "NEW", "Cost", "5", fresh));
    ASSERT_TRUE(undo.Record(editor, fresh, "Apply"));
    EXPECT_TRUE(AddsSection(undo.UndoSteps().back()));
}

TEST(SectionPaste, ARefusedPasteWritesNothingAndRecordsNoStep) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    WriteBytes(path, kFile);
    Editor editor(Catalogue::Instance(), path);
    editor.BuildTree();
    // "cycl" is refused because it matches [CYCL] when letter case is ignored.
    const EditResult result = PasteNewSection(editor, "[X]\r\nx=1\r\n", "cycl");
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages.front(), "the file already has a section [cycl]");
    EXPECT_FALSE(result.wrote);
    EXPECT_EQ(ReadBytes(path), kFile);
    UndoStack undo;
    // Record returns false for a result that wrote nothing, so no undo step exists.
    EXPECT_FALSE(undo.Record(editor, result, "Paste As New Section"));
}

TEST(SectionPaste, AnUndoAfterAnotherProgramAddedLinesRemovesThePastedKey) {
    // The bytes the paste left are no longer at the end: undo takes the key back as any undo does.
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    WriteBytes(path, kFile);
    Editor editor(Catalogue::Instance(), path);
    editor.BuildTree();
    // Key lines alone get the header of the new name, here [NEW].
    const EditResult result = PasteNewSection(editor, "Cost=5\r\n", "NEW");
    ASSERT_TRUE(result.messages.empty());
    UndoStack undo;
    ASSERT_TRUE(undo.Record(editor, result, "Paste As New Section"));
    const std::string pasted = ReadBytes(path);
    const std::string changed = "; another program\r\n" + pasted;
    WriteBytes(path, changed);
    EXPECT_TRUE(undo.Undo(editor).messages.empty());
    // The undo takes out only the Cost line. The other program's line and the appended
    // "\r\n[NEW]\r\n" header stay in the file.
    EXPECT_EQ(ReadBytes(path), "; another program\r\n" + std::string(kFile) + "\r\n[NEW]\r\n");
}

} // namespace
