/*
 * Tests the RulesTree that Editor builds from the catalogue and a rules file. FactoryTree builds
 * one tree from a copy of the factory file for the whole suite and only reads it. It checks the
 * order of roots and groups, item pictures and node data, labels, and path lookup.
 * KeyLabelFromFile and RulesTreeBuild build small editors with EditorFixture to show how labels
 * come from key lines and how catalogue runs are walked. The last test drives RulesTree on its own
 * through InsertNode and SortChildren.
 */
#include "core/editor/RulesTree.h"
#include "EditorTestFixture.h"
#include "TempFolder.h"
#include "core/editor/Editor.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::EditorFixture;
using tacticon::test::TempFolder;

namespace {

// Labels of a node's children in Children order. kNoNode as the parent gives the roots.
std::vector<std::string> ChildLabels(const RulesTree& tree, NodeId parent) {
    std::vector<std::string> labels;
    for (NodeId child : tree.Children(parent)) {
        labels.push_back(tree.Label(child));
    }
    return labels;
}

// The tree of a copy of the game's factory rules file, built once for the suite.
class FactoryTree : public testing::Test {
protected:
    // Runs once before the suite's first test. The folder and editor live in statics made with
    // new, and TearDownTestSuite frees them, the editor before the folder that holds its file.
    static void SetUpTestSuite() {
        s_dir = new TempFolder;
        const std::string path = s_dir->File("RULES.INI");
        tacticon::test::WriteBytes(path,
                                   tacticon::test::ReadBytes(tacticon::test::FactoryRulesPath()));
        s_editor = new Editor(Catalogue::Instance(), path);
        s_editor->BuildTree();
    }
    static void TearDownTestSuite() {
        delete s_editor;
        delete s_dir;
    }
    const RulesTree& Tree() const { return s_editor->Tree(); }
    // Uses EXPECT rather than ASSERT, so a missing path is reported with its text and the test
    // goes on with kNoNode.
    NodeId At(std::string_view path) const {
        const NodeId node = Tree().FindPath(path);
        EXPECT_NE(node, kNoNode) << path;
        return node;
    }

    static TempFolder* s_dir;
    static Editor* s_editor;
};

TempFolder* FactoryTree::s_dir = nullptr;
Editor* FactoryTree::s_editor = nullptr;

// The roots come in a fixed order, not sorted. "Other sections" gathers the file's sections the
// catalogue does not describe and always comes last.
TEST_F(FactoryTree, RootsStandInTheirFixedOrder) {
    EXPECT_EQ(ChildLabels(Tree(), kNoNode),
              (std::vector<std::string>{
                  "General", "MultiplayerDefaults", "Recharge", "AI", "IQ", "Country Statistics",
                  "Difficulty Settings", "Units", "Structures", "Weapon Types", "Projectile Types",
                  "Warheads Types", "Land Types", "Mission Control", "Powerups", "Maximums",
                  "ThemeControl",
                  // the file's own sections the catalogue does not describe, last
                  "Other sections"}));
}

// "Repairing " keeps its trailing blank as part of the label, and "Other keys" closes General.
TEST_F(FactoryTree, GroupsKeepTheirFixedOrder) {
    EXPECT_EQ(
        ChildLabels(Tree(), At("General")),
        (std::vector<std::string>{"Crates", "Special Weapons", "Chrono Side Effects", "Repairing ",
                                  "Combat and Damage", "Income And Production", "Map Controls",
                                  "Computer Controls", "Movement Controls", "Misc", "Other keys"}));
    EXPECT_EQ(ChildLabels(Tree(), At("Units")),
              (std::vector<std::string>{"Land Vehicles", "Aircraft", "Sea Vehicles", "Infantry",
                                        "Civilians"}));
    EXPECT_EQ(ChildLabels(Tree(), At("Difficulty Settings")),
              (std::vector<std::string>{"Easy", "Normal", "Hard"}));
}

// Infantry, a folder under Units, has image 3, selected image 4 and zero data. Weapon Types and
// Mission Control stand at the root with one picture for both states and a nonzero second data
// field.
TEST_F(FactoryTree, ItemGroupsShowFoldersUnderTheirCategoryAndTheirOwnPictureAtTheRoot) {
    EXPECT_EQ(ChildLabels(Tree(), At("Structures")),
              (std::vector<std::string>{"Weapons", "Non-Weapons", "Others", "Fakes", "Civilian"}));
    const TreeNode& infantry = Tree().Node(At("Units\\Infantry"));
    EXPECT_EQ(std::make_pair(infantry.image, infantry.selectedImage), std::make_pair(3, 4));
    EXPECT_EQ(infantry.data, (NodeData{0, 0}));
    const TreeNode& weapons = Tree().Node(At("Weapon Types"));
    EXPECT_EQ(std::make_pair(weapons.image, weapons.selectedImage), std::make_pair(45, 45));
    EXPECT_EQ(weapons.data, (NodeData{0, 4100}));
    const TreeNode& missions = Tree().Node(At("Mission Control"));
    EXPECT_EQ(std::make_pair(missions.image, missions.selectedImage), std::make_pair(40, 40));
    EXPECT_EQ(missions.data, (NodeData{0, 3699}));
}

// Names are lower-cased before comparing: "ukraine" comes before "ussr" because 'k' sorts before
// 's'. Plain bytes would put "USSR" first, since 'S' (0x53) is below 'k' (0x6B).
TEST_F(FactoryTree, CountriesAreSortedWithoutRegardToCase) {
    EXPECT_EQ(ChildLabels(Tree(), At("Country Statistics")),
              (std::vector<std::string>{"England", "France", "Germany", "Greece", "Spain", "Turkey",
                                        "Ukraine", "USSR"}));
}

// "BuildSlowdown" has a bare label; as MissingKeyIsBare shows, a bare label means the file's
// section lacks that key.
TEST_F(FactoryTree, EasyKeysKeepTheirListOrder) {
    EXPECT_EQ(ChildLabels(Tree(), At("Difficulty Settings\\Easy")),
              (std::vector<std::string>{"Airspeed = 1.2", "Armor = 1.2", "BuildDelay = .001",
                                        "BuildSlowdown", "BuildTime = .8", "ContentScan = yes",
                                        "Cost = .8", "DestroyWalls = yes", "Firepower = 1.2",
                                        "Groundspeed = 1.2", "RepairDelay = .001", "ROF = .8"}));
}

// The Hard node's first key shows ".8", which the file holds in a section with another name.
TEST_F(FactoryTree, HardReadsItsKeysFromTheDifficultSection) {
    const NodeId airspeed = Tree().Children(At("Difficulty Settings\\Hard")).front();
    EXPECT_EQ(Tree().Label(airspeed), "Airspeed = .8");
}

// The dog item carries data {2100, 0}, and its Prerequisite key carries {8100, 21200}.
TEST_F(FactoryTree, AttackDogIsTheFirstInfantryItemWithItsNodeData) {
    const NodeId dog = Tree().Children(At("Units\\Infantry")).front();
    EXPECT_EQ(Tree().Label(dog), "Attack dog");
    EXPECT_EQ(Tree().Data(dog), (NodeData{2100, 0}));
    EXPECT_EQ(Tree().Label(Tree().Children(dog).front()), "Ammo");
    const NodeId prerequisite = At("Units\\Infantry\\Attack dog\\Prerequisite");
    EXPECT_EQ(Tree().Label(prerequisite), "Prerequisite = kenn");
    EXPECT_EQ(Tree().Data(prerequisite), (NodeData{8100, 21200}));
    // 8100 is 0x1FA4 and 21200 is 0x52D0, so Packed puts the first field in the high 16 bits and
    // the second in the low 16.
    EXPECT_EQ(Tree().Data(prerequisite).Packed(), 0x1FA452D0u);
}

// The item label must be searched with its trailing blank included.
TEST_F(FactoryTree, ItemLabelKeepsItsTrailingBlank) {
    EXPECT_NE(Tree().FindChild(At("Land Types"), "Roadway "), kNoNode);
}

// Node ids run densely from 0 to Size()-1. A leaf with a section node counts as a key, with the
// bool adding 0 or 1.
TEST_F(FactoryTree, HoldsOverFiveThousandKeyNodes) {
    std::size_t keys = 0;
    for (NodeId node = 0; static_cast<std::size_t>(node) < Tree().Size(); ++node) {
        keys += !Tree().HasChildren(node) && s_editor->SectionNodeOf(node) != kNoNode;
    }
    EXPECT_GT(keys, 5000u);
}

// A key's path ends before its '=' but keeps the blank in front of it, so "Strength = 12" gives
// "Strength ", and FindPath takes that path back. FindPath also finds the group "Repairing " when
// the path leaves out its trailing blank.
TEST_F(FactoryTree, NodePathJoinsLabelsAndEndsBeforeTheEqualsSign) {
    const NodeId strength = At("Units\\Infantry\\Attack dog\\Strength");
    EXPECT_EQ(GetNodePath(Tree(), strength), "Units\\Infantry\\Attack dog\\Strength ");
    EXPECT_EQ(GetNodePath(Tree(), At("General")), "General");
    EXPECT_EQ(Tree().FindPath(GetNodePath(Tree(), strength)), strength);
    EXPECT_NE(Tree().FindPath("General\\Repairing\\RefundPercent"), kNoNode);
    EXPECT_EQ(Tree().FindPath("General\\Nowhere"), kNoNode);
}

struct LabelCase {
    const char* name;
    const char* fileLine; // nullptr: no key line
    const char* label;
};

class KeyLabelFromFile : public testing::TestWithParam<LabelCase> {};

// The editor holds one catalogue key, Money, and a file with only [MultiplayerDefaults] plus the
// case's line. The section's first child's label is compared.
TEST_P(KeyLabelFromFile, ShowsTheValueAsTheFileHoldsIt) {
    std::string file = "[MultiplayerDefaults]\r\n";
    if (GetParam().fileLine) {
        file += std::string(GetParam().fileLine) + "\r\n";
    }
    EditorFixture fixture({{300, {{"Money", "I1|.|10000;x"}}}}, file);
    const RulesTree& tree = fixture.editor().Tree();
    EXPECT_EQ(tree.Label(tree.Children(tree.FindPath("MultiplayerDefaults")).front()),
              GetParam().label);
}

// "Money=500   ; cash" becomes "Money = 500": the comment and the blanks before it are cut.
// "Money=; none" leaves nothing, so the label ends in a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyLabelFromFile,
    testing::Values(LabelCase{"Plain", "Money=500", "Money = 500"},
                    LabelCase{"MissingKeyIsBare", nullptr, "Money"},
                    // The game reads the word (a number: 0); only a missing key is bare.
                    LabelCase{"LiteralEmptyIsAValue", "Money=Empty", "Money = Empty"},
                    LabelCase{"LiteralEmptyWithCommentIsAValue", "Money=Empty ; x",
                              "Money = Empty"},
                    LabelCase{"LowerCaseEmptyIsAValue", "Money=empty", "Money = empty"},
                    LabelCase{"NothingAfterEqualsEndsInABlank", "Money=", "Money = "},
                    LabelCase{"OnlyACommentEndsInABlank", "Money=; none", "Money = "},
                    LabelCase{"InlineCommentAndItsBlanksCut", "Money=500   ; cash", "Money = 500"},
                    LabelCase{"KeyMatchesWithoutRegardToCase", "money=7", "Money = 7"}),
    [](const auto& row) { return std::string(row.param.name); });

// Member 21201 points at text 8000, which has no name before an '=', so it gives no node. Member
// 21202 after it still gives IsCanine.
TEST(RulesTreeBuild, RunMemberWithoutKeyNameIsLeftOutAndTheRunGoesOn) {
    EditorFixture fixture({}, "[DOG]\r\nStrength=12\r\n",
                          {{2100, "DOG=Attack dog|21200|3"},
                           {21200, "I0|.|12;~8103"},
                           {21201, "R0|.|1.0;~8000"},
                           {8000, "Multiplier to firepower for all weapons"},
                           {21202, "BY|N|Y;~8129"},
                           {8129, "IsCanine =Should special case dog logic be applied to this?"}});
    const RulesTree& tree = fixture.editor().Tree();
    // Name is the game's own key of every unit, added beside the run's keys.
    EXPECT_EQ(ChildLabels(tree, tree.FindPath("Units\\Infantry\\Attack dog")),
              (std::vector<std::string>{"IsCanine", "Name", "Strength = 12"}));
}

// An empty descriptor still gives a node labelled with the file's value, with data all zero.
TEST(RulesTreeBuild, KeyListLineWithoutDescriptorGivesAKeyWithoutInfo) {
    EditorFixture fixture({{300, {{"Bare", ""}}}}, "[MultiplayerDefaults]\r\nBare=1\r\n");
    const RulesTree& tree = fixture.editor().Tree();
    const NodeId bare = tree.FindPath("MultiplayerDefaults\\Bare");
    ASSERT_NE(bare, kNoNode);
    EXPECT_EQ(tree.Label(bare), "Bare = 1");
    EXPECT_EQ(tree.Data(bare), (NodeData{0, 0}));
}

// SortChildren reorders the children and also sets each child's Row to its new position 0 to 3, so
// Row and Children agree after the sort.
TEST(RulesTreeSort, OrdersByLowerCasedBytesAndKeepsRowsInStep) {
    RulesTree tree;
    const NodeId parent = tree.InsertNode(kNoNode, "P", 3, 4);
    for (const char* label : {"USSR", "Ukraine", "b", "A"}) {
        tree.InsertNode(parent, label, 3, 4);
    }
    tree.SortChildren(parent);
    EXPECT_EQ(ChildLabels(tree, parent), (std::vector<std::string>{"A", "b", "Ukraine", "USSR"}));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(tree.Row(tree.Children(parent)[static_cast<std::size_t>(row)]), row);
    }
}

} // namespace
