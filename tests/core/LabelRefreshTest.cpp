/*
 * Checks Editor::Refresh, which reads the file again after another program wrote it and returns
 * the nodes whose labels it changed. An edit typed into the panel but not applied survives the
 * refresh. A file that can't be read leaves every label as it was and reports its errno through an
 * optional out-pointer. A file that gains an expansion section reports, through a second
 * out-pointer, that the tree's shape no longer fits.
 */
#include "core/editor/LabelRefresh.h"
#include "FactoryCopyFixture.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::EditedFactoryText;
using tacticon::test::FactoryCopy;

namespace {

TEST(LabelRefresh, TakesAnotherProgramsChangesAndKeepsThePendingEdit) {
    FactoryCopy copy;
    const NodeId cost = copy.At("Units\\Infantry\\Rifle soldier\\Cost");
    copy.editor().Select(cost);
    copy.editor().SetNumberText("120"); // typed, not applied
    // Rifle soldier's Strength goes from 50 to 70 and Grenadier's Cost line is removed, so exactly
    // those two nodes are expected back, the second labelled with its bare name.
    tacticon::test::WriteBytes(
        copy.Path(),
        EditedFactoryText({{"[E1]", "Strength=50", "Strength=70"}, {"[E2]", "Cost=160", ""}}));

    EXPECT_EQ(copy.editor().Refresh(),
              (std::vector<NodeId>{copy.At("Units\\Infantry\\Rifle soldier\\Strength"),
                                   copy.At("Units\\Infantry\\Grenadier\\Cost")}));
    EXPECT_EQ(copy.Tree().Label(copy.At("Units\\Infantry\\Rifle soldier\\Strength")),
              "Strength = 70");
    EXPECT_EQ(copy.Tree().Label(copy.At("Units\\Infantry\\Grenadier\\Cost")), "Cost");
    EXPECT_EQ(copy.editor().Panel().selectedNode, cost);
    EXPECT_EQ(copy.editor().Panel().number, "120");
    EXPECT_TRUE(copy.editor().Panel().modified);
}

TEST(LabelRefresh, UnreadableFileChangesNothing) {
    FactoryCopy copy;
    // Deleting the file makes the reread fail with ENOENT, and the Strength label keeps the 50 it
    // had.
    std::filesystem::remove(copy.Path());
    int error = 0;
    EXPECT_TRUE(copy.editor().Refresh(&error).empty());
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(copy.Tree().Label(copy.At("Units\\Infantry\\Rifle soldier\\Strength")),
              "Strength = 50");
}

} // namespace

namespace {

TEST(LabelRefresh, AFileThatGainsAnExpansionItemAsksForANewTree) {
    FactoryCopy copy;
    // Adding a [TTNK] section relabels no existing node, so the list is empty and only the shape
    // flag tells the caller to build a new tree.
    tacticon::test::WriteBytes(copy.Path(), copy.FileText() + "\r\n[TTNK]\r\nStrength=120\r\n");
    bool shapeChanged = false;
    EXPECT_TRUE(copy.editor().Refresh(nullptr, &shapeChanged).empty());
    EXPECT_TRUE(shapeChanged);
}

} // namespace
