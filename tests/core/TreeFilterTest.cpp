/*
 * Tests TreeFilter over the factory tree held by a FactoryCopy. SetQuery marks nodes as matches
 * and makes their ancestors visible, and a matching item also makes its own keys visible. The
 * fixture shares one FactoryCopy across the suite, because these tests only read the tree, and
 * builds a fresh TreeFilter for each test. MatchPaths turns Matches() into path strings with
 * GetNodePath, so the expectations pin both the order and the exact text, including any trailing
 * space in a path. The Relabel tests edit values, so each one builds its own FactoryCopy.
 */
#include "core/insight/TreeFilter.h"
#include "FactoryCopyFixture.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::FactoryCopy;

namespace {

class TreeFilterFactory : public testing::Test {
protected:
    // gtest runs SetUpTestSuite before the first fixture of the suite is constructed, so s_copy is
    // set by the time the constructor below reads it.
    static void SetUpTestSuite() { s_copy = new FactoryCopy; }
    static void TearDownTestSuite() { delete s_copy; }

    // Each test gets its own filter over the shared tree, so a query left by one test never
    // carries into the next.
    TreeFilterFactory() : m_filter(s_copy->Tree(), Catalogue::Instance()) {}

    NodeId At(std::string_view path) const { return s_copy->At(path); }
    // Keeps the order in which Matches() yields the nodes, so the vector comparisons below also
    // check that order.
    std::vector<std::string> MatchPaths() const {
        std::vector<std::string> paths;
        for (NodeId node : m_filter.Matches()) {
            paths.push_back(GetNodePath(s_copy->Tree(), node));
        }
        return paths;
    }

    static FactoryCopy* s_copy;
    TreeFilter m_filter;
};

FactoryCopy* TreeFilterFactory::s_copy = nullptr;

TEST_F(TreeFilterFactory, EmptyQueryShowsEveryNode) {
    // A query made only of spaces counts as no query: the filter is inactive and every node in the
    // tree counts as visible.
    m_filter.SetQuery("  ");
    EXPECT_FALSE(m_filter.Active());
    EXPECT_EQ(m_filter.VisibleCount(), s_copy->Tree().Size());
}

TEST_F(TreeFilterFactory, KeyNameMatchKeepsItsAncestorsOnly) {
    // The upper-case query still finds the key Strength. Its item and the item's ancestors become
    // visible without being matches. A sibling key such as Cost, and an unrelated branch, stay
    // hidden.
    m_filter.SetQuery("STRENGTH");
    EXPECT_TRUE(m_filter.IsMatch(At("Units\\Infantry\\Rifle soldier\\Strength")));
    EXPECT_TRUE(m_filter.IsVisible(At("Units\\Infantry\\Rifle soldier")));
    EXPECT_TRUE(m_filter.IsVisible(At("Units\\Infantry")));
    EXPECT_TRUE(m_filter.IsVisible(At("Units")));
    EXPECT_FALSE(m_filter.IsMatch(At("Units\\Infantry\\Rifle soldier")));
    EXPECT_FALSE(m_filter.IsVisible(At("Units\\Infantry\\Rifle soldier\\Cost")));
    EXPECT_FALSE(m_filter.IsVisible(At("General\\Crates")));
}

TEST_F(TreeFilterFactory, DisplayNameSectionNameAndValueAllFind) {
    m_filter.SetQuery("tesla");
    // One query finds both items and keys. Tesla Coil and its Primary key each appear because each
    // matches on its own.
    EXPECT_EQ(MatchPaths(), (std::vector<std::string>{"AI\\TeslaLimit ", "AI\\TeslaRatio ",
                                                      "Structures\\Weapons\\Tesla Coil",
                                                      "Structures\\Weapons\\Tesla Coil\\Primary ",
                                                      "Weapon Types\\Tesla Zap",
                                                      "Weapon Types\\Tesla Zap\\Report "}));
    // The display name "Colt 45 Pistol" has a space that the query lacks, so these three matches
    // come from text other than the display name.
    m_filter.SetQuery("Colt45");
    EXPECT_EQ(MatchPaths(), (std::vector<std::string>{"Units\\Infantry\\Tanya\\Primary ",
                                                      "Units\\Infantry\\Tanya\\Secondary ",
                                                      "Weapon Types\\Colt 45 Pistol"}));
}

TEST_F(TreeFilterFactory, MatchingItemShowsAllItsKeys) {
    // When an item matches, its keys become visible without becoming matches. This widening is for
    // item matches only: Tanya's Primary matches, yet Tanya's Cost stays hidden.
    m_filter.SetQuery("colt45");
    EXPECT_TRUE(m_filter.IsVisible(At("Weapon Types\\Colt 45 Pistol\\Damage")));
    EXPECT_FALSE(m_filter.IsMatch(At("Weapon Types\\Colt 45 Pistol\\Damage")));
    EXPECT_FALSE(m_filter.IsVisible(At("Units\\Infantry\\Tanya\\Cost")));
}

TEST_F(TreeFilterFactory, WordsMayMatchAlongThePath) {
    // The item Rifle soldier is not listed by itself, so a node matches only when both words are
    // found along its path.
    m_filter.SetQuery("e1 strength");
    EXPECT_EQ(MatchPaths(),
              (std::vector<std::string>{"Units\\Infantry\\Rifle soldier\\Strength "}));
}

TEST_F(TreeFilterFactory, LetterByLetterFindsWhatTheWholeWordsFind) {
    // Typed a keystroke at a time, with words taken back and others typed in their place.
    for (const char* query : {"c", "co", "col", "colt", "colt4", "colt45", "colt4", "colt", "t",
                              "te", "tes", "tesl", "tesla"}) {
        // Each step may build on the previous result. The final state must still equal what a
        // single "tesla" query gives.
        m_filter.SetQuery(query);
    }
    EXPECT_EQ(MatchPaths(), (std::vector<std::string>{"AI\\TeslaLimit ", "AI\\TeslaRatio ",
                                                      "Structures\\Weapons\\Tesla Coil",
                                                      "Structures\\Weapons\\Tesla Coil\\Primary ",
                                                      "Weapon Types\\Tesla Zap",
                                                      "Weapon Types\\Tesla Zap\\Report "}));
    // Passing through the empty query in the middle must not leave stale results before "colt45"
    // is reached.
    for (const char* query : {"tesl", "tes", "te", "t", "", "c", "co", "colt45"}) {
        m_filter.SetQuery(query);
    }
    EXPECT_EQ(MatchPaths(), (std::vector<std::string>{"Units\\Infantry\\Tanya\\Primary ",
                                                      "Units\\Infantry\\Tanya\\Secondary ",
                                                      "Weapon Types\\Colt 45 Pistol"}));
    for (const char* query : {"e", "e1", "e1 ", "e1 s", "e1 st", "e1 str", "e1 strength"}) {
        // The trailing space in "e1 " and the partly typed second word are steps in between; only
        // the final query is checked.
        m_filter.SetQuery(query);
    }
    EXPECT_EQ(MatchPaths(),
              (std::vector<std::string>{"Units\\Infantry\\Rifle soldier\\Strength "}));
}

// Growing the query from "= 7" to "= 75" must still check the edited node again, rather than
// narrowing only from the nodes that matched "= 7".
TEST(TreeFilterRelabel, ALabelChangedWhileTypingIsFoundByTheLongerWord) {
    // This test builds its own FactoryCopy because it edits a value, which the shared suite copy
    // must not see.
    FactoryCopy copy;
    TreeFilter filter(copy.Tree(), Catalogue::Instance());
    const NodeId strength = copy.At("Units\\Infantry\\Rifle soldier\\Strength");
    filter.SetQuery("= 7");
    ASSERT_FALSE(filter.IsMatch(strength));
    copy.editor().Select(strength);
    copy.editor().SetNumberText("75");
    // Relabel takes the nodes that Apply reports as changed, so the filter searches their new
    // labels.
    filter.Relabel(copy.editor().Apply().changedNodes);
    filter.SetQuery("= 75");
    EXPECT_TRUE(filter.IsMatch(strength));
}

// After Relabel, the matches stay as they were under the old query until SetQuery runs again.
TEST(TreeFilterRelabel, NewLabelIsFoundAtTheNextQueryNotBefore) {
    FactoryCopy copy;
    TreeFilter filter(copy.Tree(), Catalogue::Instance());
    const NodeId strength = copy.At("Units\\Infantry\\Rifle soldier\\Strength");
    filter.SetQuery("= 50");
    ASSERT_TRUE(filter.IsMatch(strength));
    copy.editor().Select(strength);
    copy.editor().SetNumberText("75");
    filter.Relabel(copy.editor().Apply().changedNodes);
    EXPECT_TRUE(filter.IsVisible(strength)); // the key being edited stays
    filter.SetQuery("= 75");
    EXPECT_TRUE(filter.IsMatch(strength));
}

} // namespace
