/*
 * Tests of which expansion items and sections appear in a rules tree, built by OneFileTree from
 * one file's text with the program's catalogue. The factory file shows none of them. A file that
 * sets one key of an expansion item adds that item alone. The expansion's own file shows its items
 * under the usual groups, plus its own section. Children gives a node's child labels by tree path,
 * and HasExpansionNode scans every node's name id against the expansion's ids.
 */
#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tacticon {
namespace {

using test::TempFolder;

// A tree of one file's text, built with the program's catalogue.
class OneFileTree {
public:
    // m_dir is declared before m_editor, so it is built first and its File path is ready for the
    // editor's initialiser. The file is written only after the editor exists, and BuildTree runs
    // last.
    explicit OneFileTree(const std::string& text)
        : m_editor(Catalogue::Instance(), m_dir.File("RULES.INI")) {
        test::WriteBytes(m_dir.File("RULES.INI"), text);
        m_editor.BuildTree();
    }
    const RulesTree& Tree() const { return m_editor.Tree(); }
    // When the path names no node, this fails the test without stopping it and gives an empty
    // list.
    std::vector<std::string> Children(std::string_view path) const {
        std::vector<std::string> labels;
        const NodeId node = Tree().FindPath(path);
        EXPECT_NE(node, kNoNode) << path;
        if (node != kNoNode)
            for (const NodeId child : Tree().Children(node))
                labels.push_back(Tree().Label(child));
        return labels;
    }
    // Whether a node names one of the expansion's items or its section.
    bool HasExpansionNode() const {
        // Node ids run from 0 to Size() - 1, so this loop visits every node once.
        for (NodeId node = 0; static_cast<std::size_t>(node) < Tree().Size(); ++node) {
            const EntryId id = Tree().Data(node).nameId;
            // The ranges are inclusive at both ends.
            if ((id >= 2500 && id <= 2508) || (id >= 4136 && id <= 4142) || id == 3308 ||
                id == 60017)
                return true;
        }
        return false;
    }

private:
    TempFolder m_dir;
    Editor m_editor;
};

TEST(ExpansionTree, TheFactoryFileShowsNoneOfTheExpansion) {
    const OneFileTree tree(test::ReadBytes(test::FactoryRulesPath()));
    EXPECT_FALSE(tree.HasExpansionNode());
    // These factory counts are the baselines for the next test, whose 15 land vehicles are these
    // 14 plus one.
    EXPECT_EQ(tree.Children("Units\\Land Vehicles").size(), 14U);
    EXPECT_EQ(tree.Children("Weapon Types").size(), 35U);
}

TEST(ExpansionTree, AFileThatSetsOneKeyOfAnItemShowsThatItemAlone) {
    const OneFileTree tree("[stnk]\r\nStrength=250\r\n");
    const auto vehicles = tree.Children("Units\\Land Vehicles");
    // Only the Phase transport is added: infantry stays at 11, and no Aftermath node appears.
    EXPECT_EQ(vehicles.size(), 15U);
    EXPECT_NE(std::find(vehicles.begin(), vehicles.end(), "Phase transport"), vehicles.end());
    const NodeId strength = tree.Tree().FindPath("Units\\Land Vehicles\\Phase transport\\Strength");
    ASSERT_NE(strength, kNoNode);
    // A key the file sets is labelled "Key = value".
    EXPECT_EQ(tree.Tree().Label(strength), "Strength = 250");
    EXPECT_EQ(tree.Children("Units\\Infantry").size(), 11U);
    EXPECT_EQ(tree.Tree().FindPath("Aftermath"), kNoNode);
}

TEST(ExpansionTree, TheExpansionsFileShowsItsItemsUnderTheirGroupsAndItsSection) {
    const OneFileTree tree(test::ReadBytes(test::ExpansionRulesPath()));
    const auto has = [&tree](std::string_view group, std::vector<std::string> items) {
        const auto labels = tree.Children(group);
        for (const std::string& item : items)
            EXPECT_NE(std::find(labels.begin(), labels.end(), item), labels.end()) << item;
    };
    has("Units\\Land Vehicles",
        {"Phase transport", "Chrono tank", "Tesla tank", "Demolition truck", "M.A.D. tank"});
    has("Units\\Sea Vehicles", {"Aircraft carrier", "Missile submarine"});
    has("Units\\Infantry", {"Shock trooper", "Field mechanic"});
    has("Weapon Types", {"Portable Tesla", "Tesla Tank Zap", "Good Wrench", "Sub SCUD", "AP Tusk",
                         "Demolition Charge", "Air Assault"});
    has("Warheads Types", {"Mechanical"});
    // The Aftermath section's children must match exactly and in this order.
    EXPECT_EQ(tree.Children("Aftermath"),
              (std::vector<std::string>{"CarrierLaunchDelay = 30", "ChronoTankDuration = 2",
                                        "EngineerCaptureLevel", "EngineerDamage",
                                        "MTankDistance = 20", "NewUnitsEnabled",
                                        "QuakeBuildingDamage = 40%", "QuakeDelay = 120",
                                        "QuakeInfantryDamage = 0", "QuakeUnitDamage = 45%"}));
    // An expansion infantry item's key shows the value the expansion file gives it.
    EXPECT_EQ(tree.Tree().Label(tree.Tree().FindPath("Units\\Infantry\\Shock trooper\\Primary")),
              "Primary = PortaTesla");
}

} // namespace
} // namespace tacticon
