// Several keys written as one command: Replace All, Compare's Take and Take all.
#include "core/editor/KeyValueWrites.h"
#include "FactoryCopyFixture.h"
#include "core/editor/UndoStack.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::EditedFactoryText;
using tacticon::test::FactoryCopy;

namespace {

// The section "e1" and key "strength" are written in small letters, yet the Rifle soldier's
// Strength node is relabelled and the line "Strength=60" written, so here they match ignoring
// case. Gravity's trailing comment is kept, and a single Undo of the recorded result restores both
// the text and the label.
TEST(KeyValueWrites, WritesEachKeyRelabelsItsNodeAndUndoesAsOneStep) {
    FactoryCopy copy;
    const std::string before = copy.FileText();
    UndoStack undo;
    const EditResult result = WriteKeyValues(
        copy.editor(),
        {{"1TNK", "Cost", "770"}, {"e1", "strength", "60"}, {"General", "Gravity", "4"}});
    EXPECT_TRUE(result.wrote);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_EQ(result.changedNodes.size(), 3u);
    const NodeId strength = copy.At("Units\\Infantry\\Rifle soldier\\Strength");
    EXPECT_EQ(copy.Tree().Label(strength), "Strength = 60");
    EXPECT_EQ(copy.FileText(), EditedFactoryText({{"[1TNK]", "Cost=700", "Cost=770"},
                                                  {"[E1]", "Strength=50", "Strength=60"},
                                                  {"[General]", "Gravity=3",
                                                   "Gravity=4               ; gravity constant "
                                                   "for ballistic projectiles"}}));
    ASSERT_TRUE(undo.Record(copy.editor(), result, "Replace All"));
    undo.Undo(copy.editor());
    EXPECT_EQ(copy.FileText(), before);
    EXPECT_EQ(copy.Tree().Label(strength), "Strength = 50");
}

// [MyMod] has no node in the tree, so the write reports no changed nodes, and the file gains a new
// section in CRLF lines.
TEST(KeyValueWrites, AKeyNoNodeShowsIsWrittenAndListedNowhere) {
    FactoryCopy copy;
    const EditResult result = WriteKeyValues(copy.editor(), {{"MyMod", "Author", "me"}});
    EXPECT_TRUE(result.wrote);
    EXPECT_TRUE(result.changedNodes.empty());
    EXPECT_NE(copy.FileText().find("\r\n[MyMod]\r\nAuthor=me\r\n"), std::string::npos);
}

// A key containing "=" is refused; rfind from position 0 returning 0 checks that the message
// starts with that prefix.
TEST(KeyValueWrites, AFailedWriteGivesItsMessage) {
    FactoryCopy copy;
    const EditResult result = WriteKeyValues(copy.editor(), {{"E1", "Bad=Key", "1"}});
    EXPECT_FALSE(result.wrote);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].rfind("Unable To Save Changes, Error NUmber: ", 0), 0u)
        << result.messages[0];
}

} // namespace
