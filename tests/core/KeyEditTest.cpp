#include "TempFolder.h"
#include "core/rulesfile/RulesFile.h"
#include "core/stack/LayerStack.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tacticon {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// One change of the file and what it must leave.
struct ChangeCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value; // nullopt: remove the key
    std::string changed;
};

class KeyEditChange : public testing::TestWithParam<ChangeCase> {};

// Each change is one splice: putting the removed bytes back where the inserted ones are gives the
// file byte for byte as it was, however the change reached the text.
TEST_P(KeyEditChange, SpliceBackGivesTheOldBytes) {
    const ChangeCase& c = GetParam();
    RulesFile file(c.text);
    if (c.value) {
        ASSERT_TRUE(file.SetValue(c.section, c.key, *c.value));
    } else {
        ASSERT_TRUE(file.RemoveKey(c.section, c.key));
    }
    ASSERT_EQ(file.Text(), c.changed);
    const RulesFile::Splice splice = file.LastChange();
    ASSERT_TRUE(file.Replace(splice.offset, splice.inserted.size(), splice.removed));
    EXPECT_EQ(file.Text(), c.text);
    EXPECT_EQ(file.Lookup(c.section, c.key), RulesFile(c.text).Lookup(c.section, c.key));
}

const ChangeCase kChanges[] = {
    {"Value", "[E1]\r\nStrength=50\r\nCost=100\r\n", "E1", "Strength", "45",
     "[E1]\r\nStrength=45\r\nCost=100\r\n"},
    {"ValueKeepsComment", "[E1]\r\nStrength = 50 ; hp\r\n", "E1", "Strength", "120",
     "[E1]\r\nStrength = 120 ; hp\r\n"},
    {"UnterminatedLastLine", "[E1]\nStrength=50 ; hp", "E1", "Strength", "7",
     "[E1]\nStrength=7 ; hp\n"},
    {"NewKey", "[E1]\r\nCost=100\r\n\r\n[E2]\r\n", "E1", "Strength", "45",
     "[E1]\r\nCost=100\r\nStrength=45\r\n\r\n[E2]\r\n"},
    {"NewSection", "[E1]\r\nCost=100", "E2", "Strength", "45",
     "[E1]\r\nCost=100\r\n\r\n[E2]\r\nStrength=45\r\n"},
    {"Removal", "[E1]\r\nStrength=50 ; hp\r\nCost=100\r\n", "E1", "Strength", std::nullopt,
     "[E1]\r\nCost=100\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeyEditChange, testing::ValuesIn(kChanges),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(KeyEdit, RevertPutsBackTheBytesAndRedoDoesTheWriteAgain) {
    TempFolder folder;
    const std::string path = folder.File("rules.ini");
    const std::string original = "[E1]\r\nCost=100";
    WriteBytes(path, original);
    LayerStack stack;
    ASSERT_EQ(stack.OpenFile(path), 0);

    KeyEdit edit;
    ASSERT_EQ(stack.SetValue(0, "E2", "Strength", "45", &edit), 0);
    EXPECT_EQ(edit.before, std::nullopt);
    EXPECT_EQ(edit.after, "45");
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written, "[E1]\r\nCost=100\r\n\r\n[E2]\r\nStrength=45\r\n");
    EXPECT_EQ(stack.At(0).file.Text(), written);

    ASSERT_EQ(stack.Revert(edit, false), 0);
    EXPECT_EQ(ReadBytes(path), original);
    ASSERT_EQ(stack.Revert(edit, true), 0);
    EXPECT_EQ(ReadBytes(path), written);
}

// Another program's change moves the bytes: the key's old value is written back instead, and
// that program's change stays.
TEST(KeyEdit, RevertAfterAnotherProgramsChangeWritesTheOldValue) {
    TempFolder folder;
    const std::string path = folder.File("rules.ini");
    WriteBytes(path, "[E1]\r\nStrength=50 ; hp\r\n");
    LayerStack stack;
    ASSERT_EQ(stack.OpenFile(path), 0);
    KeyEdit edit;
    ASSERT_EQ(stack.SetValue(0, "E1", "Strength", "45", &edit), 0);
    WriteBytes(path, "; mine\r\n[E1]\r\nStrength=45 ; hp\r\nCost=9\r\n");

    ASSERT_EQ(stack.Revert(edit, false), 0);
    EXPECT_EQ(ReadBytes(path), "; mine\r\n[E1]\r\nStrength=50 ; hp\r\nCost=9\r\n");
}

// A write takes another program's change in before it edits, so nothing of it is lost.
TEST(KeyEdit, WriteKeepsAChangeMadeSinceTheRead) {
    TempFolder folder;
    const std::string path = folder.File("rules.ini");
    WriteBytes(path, "[E1]\r\nStrength=50\r\n");
    LayerStack stack;
    ASSERT_EQ(stack.OpenFile(path), 0);
    WriteBytes(path, "[E1]\r\nStrength=50\r\nCost=9\r\n");
    ASSERT_EQ(stack.SetValue(0, "E1", "Strength", "45"), 0);
    EXPECT_EQ(ReadBytes(path), "[E1]\r\nStrength=45\r\nCost=9\r\n");
    EXPECT_EQ(stack.At(0).file.Lookup("E1", "Cost"), "9");
}

// A plain file that is not there yet is a layer that reads as empty; the first write makes it.
TEST(KeyEdit, AMissingFileReadsAsEmptyAndTheFirstWriteMakesIt) {
    TempFolder folder;
    const std::string path = folder.File("new.ini");
    LayerStack stack;
    EXPECT_EQ(stack.OpenFile(path), ENOENT);
    EXPECT_EQ(stack.ReadRaw("E1", "Strength"), "Empty");
    ASSERT_EQ(stack.SetValue(0, "E1", "Strength", "45"), 0);
    EXPECT_EQ(ReadBytes(path), "[E1]\r\nStrength=45\r\n");
    EXPECT_EQ(stack.ReadRaw("E1", "Strength"), "45");
}

} // namespace
} // namespace tacticon
