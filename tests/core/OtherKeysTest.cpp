// The file's own lines the catalogue does not describe: the tree's "Other keys" and "Other
// sections", the panel's plain text editor for them and the note beside them.
#include "TempFolder.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/PanelState.h"
#include "core/editor/TreeBuilder.h"
#include "core/insight/KeyNotes.h"
#include "core/insight/TreeKeys.h"
#include "core/rulesfile/RulesFile.h"

#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::FactoryRulesPath;
using tacticon::test::ReadBytes;

namespace {

// Every tree and note in this file is built against the one shared catalogue instance.
const Catalogue& Cat() {
    return Catalogue::Instance();
}

// Gives the labels of parent's direct children in tree order; passing kNoNode gives the root
// nodes, as the tests below do.
std::vector<std::string> ChildLabels(const RulesTree& tree, NodeId parent) {
    std::vector<std::string> labels;
    for (const NodeId child : tree.Children(parent)) {
        labels.push_back(tree.Label(child));
    }
    return labels;
}

// A tree of `text`, with the file's own lines when `withFileLines` is set.
RulesTree TreeOf(const std::string& text, bool withFileLines) {
    RulesTree tree;
    auto file = std::make_shared<RulesFile>(text);
    // The lambda holds its own shared pointer to the parsed file, so the file stays alive as long
    // as the builder keeps the lambda; missing keys read as "Empty".
    TreeBuilder builder(tree, Cat(), [file](std::string_view section, std::string_view key) {
        const auto value = file->Lookup(section, key);
        return value ? std::string(*value) : std::string("Empty");
    });
    if (withFileLines) {
        std::vector<FileSection> sections;
        // The file's sections must be handed over before BuildTree, which is the step that adds
        // the Other keys and Other sections nodes.
        AddFileSections(sections, *file);
        builder.SetFileSections(std::move(sections));
    }
    builder.BuildTree();
    return tree;
}

// The factory file's tree through BuildTree, built once.
class FactoryOtherKeys : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_tree = new RulesTree;
        // Given a path, BuildTree reads the factory file itself and, unlike TreeOf with
        // withFileLines false, adds the file's own lines, as the tests below show.
        BuildTree(*s_tree, Cat(), FactoryRulesPath());
    }
    static void TearDownTestSuite() { delete s_tree; }
    static const RulesTree& Tree() { return *s_tree; }
    static RulesTree* s_tree;
};
RulesTree* FactoryOtherKeys::s_tree = nullptr;

TEST_F(FactoryOtherKeys, RepariableOfCyclShowsUnderOtherKeysOfChainLinkFence) {
    // FindOtherKey finds a node for a key the catalogue does not describe, by section and key
    // name, and gives kNoNode for catalogue keys.
    const NodeId key = FindOtherKey(Tree(), Cat(), "CYCL", "Repariable");
    ASSERT_NE(key, kNoNode);
    EXPECT_EQ(Tree().Label(key), "Repariable = false");
    EXPECT_EQ(Tree().Kind(key), NodeKind::OtherKey);
    // Other-key nodes carry an empty NodeData, since no catalogue descriptor stands behind them.
    EXPECT_EQ(Tree().Data(key), NodeData{});
    const NodeId group = Tree().Parent(key);
    EXPECT_EQ(Tree().Kind(group), NodeKind::OtherKeys);
    EXPECT_EQ(ChildLabels(Tree(), group), std::vector<std::string>{"Repariable = false"});
    EXPECT_EQ(GetNodePath(Tree(), key),
              "Structures\\Others\\Chain Link Fence\\Other keys\\Repariable ");
    // The group comes after the item's keys, which keep their order.
    const NodeId item = Tree().Parent(group);
    EXPECT_EQ(Tree().Children(item).back(), group);
    EXPECT_EQ(Tree().Label(Tree().Children(item).front()), "Adjacent = 1");
    // OtherKeyPlace maps the node back to the section and key it stands for.
    EXPECT_EQ(OtherKeyPlace(Tree(), Cat(), key), (KeyPlace{"CYCL", "Repariable"}));
}

TEST_F(FactoryOtherKeys, SectionsTheCatalogueDoesNotOfferAreTheOtherSections) {
    // Two of the game's objects ([MISS] the technology center, [BRL3] a barrel) that the
    // catalogue does not offer; [ThemeControl] and [Maximums] have nodes of their own.
    const NodeId other = Tree().Children(kNoNode).back();
    EXPECT_EQ(Tree().Label(other), "Other sections");
    EXPECT_EQ(ChildLabels(Tree(), other), (std::vector<std::string>{"MISS", "BRL3"}));
    const NodeId barrel = FindOtherSection(Tree(), "BRL3");
    EXPECT_EQ(ChildLabels(Tree(), barrel),
              (std::vector<std::string>{"Strength = 10", "Repairable = false", "Adjacent = 0",
                                        "BaseNormal = no"}));
}

TEST_F(FactoryOtherKeys, KeysTheCatalogueKnowsAreNotRepeated) {
    // Strength is a catalogue key of [CYCL], so it gets no other-key node.
    EXPECT_EQ(FindOtherKey(Tree(), Cat(), "CYCL", "Strength"), kNoNode);
    EXPECT_EQ(FindOtherKey(Tree(), Cat(), "General", "Repariable"), kNoNode);
}

TEST_F(FactoryOtherKeys, CatalogueNodesStayAsTheyWereAndInPlace) {
    // TreeOf without file lines gives the catalogue-only tree. File lines add nodes only after
    // every catalogue node, so ids 0 to plain.Size()-1 must match that tree field by field.
    const RulesTree plain = TreeOf(ReadBytes(FactoryRulesPath()), false);
    ASSERT_GT(Tree().Size(), plain.Size());
    for (NodeId node = 0; static_cast<std::size_t>(node) < plain.Size(); ++node) {
        ASSERT_EQ(Tree().Label(node), plain.Label(node)) << node;
        ASSERT_EQ(Tree().Data(node), plain.Data(node)) << node;
        ASSERT_EQ(Tree().Parent(node), plain.Parent(node)) << node;
        ASSERT_EQ(Tree().Row(node), plain.Row(node)) << node;
        ASSERT_EQ(Tree().Kind(node), NodeKind::Catalogue) << node;
    }
    // Each node past that range comes from the file's own lines.
    for (NodeId node = static_cast<NodeId>(plain.Size());
         static_cast<std::size_t>(node) < Tree().Size(); ++node) {
        EXPECT_NE(Tree().Kind(node), NodeKind::Catalogue) << Tree().Label(node);
    }
}

TEST_F(FactoryOtherKeys, PanelOffersThePlainTextEditor) {
    const NodeId key = FindOtherKey(Tree(), Cat(), "CYCL", "Repariable");
    // For an other key the panel turns on the plain text editor with the raw value and its section
    // and key, enables Apply and disables Match.
    const PanelState panel = BuildPanelState(Tree(), Cat(), key, PanelState{});
    EXPECT_TRUE(panel.plainText);
    EXPECT_EQ(panel.editor, EditorKind::None);
    EXPECT_EQ(panel.text, "false");
    EXPECT_EQ(panel.textSection, "CYCL");
    EXPECT_EQ(panel.textKey, "Repariable");
    EXPECT_EQ(panel.selectedKey, key);
    EXPECT_TRUE(panel.applyEnabled);
    EXPECT_FALSE(panel.matchEnabled);
    EXPECT_EQ(panel.description, kPlainTextDescription);

    const NodeId group = Tree().Parent(key);
    // The group node has nothing to edit, so it gets no plain text editor and Apply stays off.
    const PanelState groupPanel = BuildPanelState(Tree(), Cat(), group, PanelState{});
    EXPECT_FALSE(groupPanel.plainText);
    EXPECT_FALSE(groupPanel.applyEnabled);
}

TEST_F(FactoryOtherKeys, TreeKeysFindsAnOtherKeyOfAKnownItem) {
    const TreeKeys keys(Tree(), Cat());
    const NodeId key = FindOtherKey(Tree(), Cat(), "CYCL", "Repariable");
    // Section and key are matched whatever their letter case, and the other key's entry has
    // descriptorId 0.
    EXPECT_EQ(keys.FindNode("cycl", "REPARIABLE"), key);
    ASSERT_NE(keys.Find(key), nullptr);
    EXPECT_EQ(keys.Find(key)->descriptorId, 0);
}

TEST(KeyNotes, RepariableHasTheValidatorsNote) {
    // Notes are built from the catalogue and the file's text. Lookups ignore letter case, and a
    // key with nothing to report gives an empty string.
    const KeyNotes notes(Cat(), ReadBytes(FactoryRulesPath()));
    EXPECT_EQ(notes.Note("CYCL", "Repariable"),
              "[CYCL] Repariable: the game reads Repairable, never Repariable");
    EXPECT_EQ(notes.Note("cycl", "repariable"),
              "[CYCL] Repariable: the game reads Repairable, never Repariable");
    EXPECT_EQ(notes.Note("CYCL", "Strength"), "");
}

TEST(KeyNotes, ASectionTheEditorDoesNotKnowIsSaidSo) {
    const KeyNotes notes(Cat(), "[MyNotes]\r\nAuthor=me\r\n");
    EXPECT_EQ(notes.Note("MyNotes", "Author"),
              "the editor does not know section [MyNotes]: the game reads it only if it names "
              "one of the game's own objects");
}

TEST(KeyNotes, AKeyTheGameDoesNotReadInAKnownSectionIsSaidSo) {
    // Tracked is read only for vehicles: on an infantry it does nothing.
    const KeyNotes notes(Cat(), "[E1]\r\nTracked=yes\r\nColour=red\r\n");
    // find checks only that this phrase appears somewhere in the note.
    EXPECT_NE(notes.Note("E1", "Tracked").find("the game does not read this key"),
              std::string::npos)
        << notes.Note("E1", "Tracked");
    EXPECT_EQ(notes.Note("E1", "Colour"), "[E1] Colour: no such key in [E1], the game ignores it");
}

// The mod text covers these cases: a trailing "; ours" comment, a key repeated in another case, a
// key with no value, an empty section, a section repeated in another case, and sections named
// [Hard] and [Difficult].
const char kModText[] = "; a mod\r\n"
                        "[General]\r\n"
                        "Gravity=3\r\n"
                        "ModVersion=2 ; ours\r\n"
                        "[E1]\r\n"
                        "Strength=60\r\n"
                        "Colour=red\r\n"
                        "strength=70\r\n"
                        "[MyNotes]\r\n"
                        "Author=me\r\n"
                        "Date=\r\n"
                        "[Blank]\r\n"
                        "[mynotes]\r\n"
                        "Later=1\r\n"
                        "[Hard]\r\n"
                        "Extra=1\r\n"
                        "[Difficult]\r\n"
                        "Rookie=1\r\n";

TEST(OtherKeys, AModsOwnKeysGoUnderTheirSectionsInFileOrder) {
    const RulesTree tree = TreeOf(kModText, true);
    const NodeId general = tree.FindChild(kNoNode, "General");
    ASSERT_NE(general, kNoNode);
    const NodeId group = tree.Children(general).back();
    EXPECT_EQ(tree.Label(group), "Other keys");
    // Gravity is left out of the group, and ModVersion's value drops the "; ours" comment.
    EXPECT_EQ(ChildLabels(tree, group), (std::vector<std::string>{"ModVersion = 2"}));
    // The catalogue's own first key stays first; the Other keys group comes after all the item's
    // keys.
    EXPECT_EQ(tree.Label(tree.Children(general).front()), "Crates");

    // E1: Colour only; the second "strength" is not read and Strength is the catalogue's.
    const NodeId colour = FindOtherKey(tree, Cat(), "E1", "Colour");
    ASSERT_NE(colour, kNoNode);
    EXPECT_EQ(ChildLabels(tree, tree.Parent(colour)), (std::vector<std::string>{"Colour = red"}));

    // [Difficult] is the Hard node's section; a section named [Hard] is none of the game's.
    const NodeId rookie = FindOtherKey(tree, Cat(), "Difficult", "Rookie");
    ASSERT_NE(rookie, kNoNode);
    // Rookie's group hangs under the Hard node, two parents up.
    EXPECT_EQ(tree.Label(tree.Parent(tree.Parent(rookie))), "Hard");
    EXPECT_EQ(OtherKeyPlace(tree, Cat(), rookie), (KeyPlace{"Difficult", "Rookie"}));
}

TEST(OtherKeys, SectionsNoNodeReadsGoUnderOtherSectionsLast) {
    const RulesTree tree = TreeOf(kModText, true);
    const NodeId other = tree.Children(kNoNode).back();
    EXPECT_EQ(tree.Label(other), "Other sections");
    EXPECT_EQ(tree.Kind(other), NodeKind::OtherSections);
    // Only sections that no node reads appear here, in file order; [Hard] is listed because the
    // Hard node reads [Difficult].
    EXPECT_EQ(ChildLabels(tree, other), (std::vector<std::string>{"MyNotes", "Blank", "Hard"}));

    // Finding a section by name ignores case, so "mynotes" finds [MyNotes].
    const NodeId notes = FindOtherSection(tree, "mynotes");
    ASSERT_NE(notes, kNoNode);
    EXPECT_EQ(tree.Kind(notes), NodeKind::OtherSection);
    // A key with nothing after "=" shows as the bare key would with an empty value; the later
    // [mynotes] is not read, so its key is not shown.
    EXPECT_EQ(ChildLabels(tree, notes), (std::vector<std::string>{"Author = me", "Date = "}));
    // A section with no keys still gets a node, with no children.
    EXPECT_TRUE(tree.Children(FindOtherSection(tree, "Blank")).empty());
    EXPECT_EQ(FindOtherKey(tree, Cat(), "MyNotes", "Later"), kNoNode);

    const NodeId author = FindOtherKey(tree, Cat(), "MYNOTES", "author");
    // The place keeps the file's first spelling, "MyNotes" and "Author", whatever case the lookup
    // used.
    EXPECT_EQ(OtherKeyPlace(tree, Cat(), author), (KeyPlace{"MyNotes", "Author"}));
    const PanelState panel = BuildPanelState(tree, Cat(), author, PanelState{});
    EXPECT_EQ(panel.textSection, "MyNotes");
    // The panel's text is the raw value after "=".
    EXPECT_EQ(panel.text, "me");
}

TEST(OtherKeys, WithoutTheFileSectionsTheTreeIsTheCataloguesAlone) {
    const RulesTree plain = TreeOf(kModText, false);
    for (NodeId node = 0; static_cast<std::size_t>(node) < plain.Size(); ++node) {
        // Without SetFileSections, no node of any other kind is made.
        ASSERT_EQ(plain.Kind(node), NodeKind::Catalogue);
    }
    EXPECT_EQ(plain.FindChild(kNoNode, "Other sections"), kNoNode);
}

TEST(OtherKeys, OtherKeyPlaceIsNulloptForCatalogueNodes) {
    const RulesTree tree = TreeOf(kModText, true);
    EXPECT_FALSE(OtherKeyPlace(tree, Cat(), tree.FindChild(kNoNode, "General")).has_value());
    // kNoNode also gives nullopt.
    EXPECT_FALSE(OtherKeyPlace(tree, Cat(), kNoNode).has_value());
}

TEST(FileSections, LayersAddedBottomFirstGiveEachNameOnce) {
    std::vector<FileSection> sections;
    // The first layer sets each section's spelling and key order: A with x and y, then B with no
    // keys.
    AddFileSections(sections, RulesFile("[A]\nx=1\ny=2\n[B]\n"));
    AddFileSections(sections, RulesFile("[b]\nz=1\n[a]\nX=5\nw=3\n[C]\nv=1\n"));
    // The second layer adds only what is new. [b] merges into B with z; [a] adds w but not X,
    // because x is already there in another case; and [C] comes last with v.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].name, "A");
    EXPECT_EQ(sections[0].keys, (std::vector<std::string>{"x", "y", "w"}));
    EXPECT_EQ(sections[1].name, "B");
    EXPECT_EQ(sections[1].keys, (std::vector<std::string>{"z"}));
    EXPECT_EQ(sections[2].name, "C");
    EXPECT_EQ(sections[2].keys, (std::vector<std::string>{"v"}));
}

TEST(RulesFileSections, SectionNamesAreTheFirstOfEachNameInFileOrder) {
    const RulesFile file("; top\r\n[One]\r\na=1\r\n[ Two ]\r\n[one]\r\nb=2\r\n[Three");
    // "[ Two ]" is trimmed to Two, "[one]" repeats One and is skipped, and the unclosed "[Three"
    // at the end is not a section.
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string_view>{"One", "Two"}));
    RulesFile later("[X]\n[Y]\n[x]\n", RulesFile::Indexing::Later);
    // With Indexing::Later the names still come from the first spelling: X, then Y.
    EXPECT_EQ(later.SectionNames(), (std::vector<std::string_view>{"X", "Y"}));
}

} // namespace
