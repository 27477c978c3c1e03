#include "core/editor/FactoryRules.h"
#include "TempFolder.h"
#include "core/editor/Editor.h"
#include "core/editor/KeyLabel.h"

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

TEST(FactoryRules, EveryKeyOfTheTreeHoldsAValue) {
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
        EXPECT_TRUE(LabelValue(tree.Label(node)).has_value()) << GetNodePath(tree, node);
    }
    EXPECT_GT(keys, 5000u);
    EXPECT_EQ(tree.Label(tree.FindPath("Units\\Infantry\\Attack dog\\Primary")),
              "Primary = DogJaw");
}

// One key of each type and the line the factory file gives it: the game's factory value in the
// form the game's own file writes it.
struct FactoryLine {
    const char* name;
    const char* section;
    const char* line;
};

class FactoryRulesDefault : public testing::TestWithParam<FactoryLine> {};

// The line of `key` ("Key=...") inside [section] of `text`; empty when it is not there.
std::string KeyLine(const std::string& text, const std::string& section, const std::string& key) {
    const std::size_t start = text.find("\r\n[" + section + "]\r\n");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find("\r\n[", start + 2);
    const std::size_t at = text.find("\r\n" + key + "=", start);
    if (at == std::string::npos || at >= end) {
        return {};
    }
    return text.substr(at + 2, text.find("\r\n", at + 2) - (at + 2));
}

TEST_P(FactoryRulesDefault, KeyHoldsItsValueInTheFileForm) {
    const FactoryLine& row = GetParam();
    static const std::string text = FactoryRulesText(Catalogue::Instance());
    const std::string line = row.line;
    EXPECT_EQ(KeyLine(text, row.section, line.substr(0, line.find('='))), line);
}

constexpr FactoryLine kFactoryLines[] = {
    {"Integer", "E1", "Strength=50"},
    {"Real", "General", "GapRegenInterval=.1"},
    {"RealWithPoint", "General", "BallisticScatter=1.0"},
    {"Percent", "General", "WaterCrateChance=20%"},
    {"YesNo", "General", "ChronoKillCargo=yes"},
    {"TrueFalse", "WEAP", "Capturable=true"},
    {"ChoiceByName", "DOG", "Primary=DogJaw"},
    {"ChoiceByNumber", "HE", "InfDeath=2"},
    {"MultiChoice", "APC", "Prerequisite=weap,tent"},
    {"Powerup", "Powerups", "Armor=10,ARMOR,2.0"},
    {"Verses", "HE", "Verses=90%,75%,60%,25%,100%"},
    {"HardLevel", "Difficult", "ROF=1.2"},
};

INSTANTIATE_TEST_SUITE_P(Types, FactoryRulesDefault, testing::ValuesIn(kFactoryLines),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FactoryRules, WriteIntoAMissingFolderGivesTheError) {
    TempFolder dir;
    EXPECT_EQ(WriteFactoryRules(Catalogue::Instance(), dir.File("missing/RULES.INI")), ENOENT);
}

} // namespace
