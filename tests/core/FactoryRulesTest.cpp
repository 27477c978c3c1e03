#include "core/editor/FactoryRules.h"
#include "TempFolder.h"
#include "core/editor/Editor.h"
#include "core/editor/KeyLabel.h"
#include "core/editor/ValueForms.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;

namespace {

TEST(FactoryRules, EveryLineEndsInCarriageReturnLineFeed) {
    const std::string text = FactoryRulesText(Catalogue::Instance());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("; RULES.INI\r\n", 0), 0u);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ASSERT_EQ(text[at - 1], '\r') << "at byte " << at;
    }
    EXPECT_EQ(text.back(), '\n');
}

TEST(FactoryRules, HardKeysGoToTheDifficultSection) {
    const std::string text = FactoryRulesText(Catalogue::Instance());
    EXPECT_NE(text.find("\r\n[Difficult]\r\nAirspeed=0.8\r\n"), std::string::npos);
    EXPECT_EQ(text.find("[Hard]"), std::string::npos);
    EXPECT_NE(text.find("\r\n[General]\r\nCrateMaximum=255\r\nCrateMinimum="), std::string::npos);
}

TEST(FactoryRules, EveryKeyOfTheTreeHoldsItsDefaultInTheFileForm) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    ASSERT_EQ(WriteFactoryRules(Catalogue::Instance(), path), 0);
    Editor editor(Catalogue::Instance(), path);
    editor.BuildTree();
    const RulesTree& tree = editor.Tree();
    std::size_t keys = 0;
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        if (tree.HasChildren(node) || editor.SectionNodeOf(node) == kNoNode) {
            continue;
        }
        ++keys;
        const auto value = LabelValue(tree.Label(node));
        ASSERT_TRUE(value.has_value()) << GetNodePath(tree, node);
        const auto entry = Catalogue::Instance().LoadEntry(tree.Data(node).infoId);
        ASSERT_TRUE(entry.has_value()) << GetNodePath(tree, node);
        EXPECT_EQ(*value, FileDefaultText(ParseKeyDescriptor(*entry), Catalogue::Instance()))
            << GetNodePath(tree, node);
    }
    EXPECT_GT(keys, 5000u);
    EXPECT_EQ(tree.Label(tree.FindPath("Units\\Infantry\\Attack dog\\Primary")),
              "Primary = DogJaw");
}

TEST(FactoryRules, WriteIntoAMissingFolderGivesTheError) {
    TempFolder dir;
    EXPECT_EQ(WriteFactoryRules(Catalogue::Instance(), dir.File("missing/RULES.INI")), ENOENT);
}

} // namespace
