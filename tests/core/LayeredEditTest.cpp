/*
 * Checks editing over a stack of rule files: RULES.INI is layer 0, AFTRMATH.INI is layer 1, and an
 * optional MAP.MPR is layer 2. The highest layer that sets a key gives the value the tree shows.
 * LayerFixture writes the layers to disk and drives the editor; tests pick a node by its backslash
 * path, edit or reset it, then compare file bytes, labels and the editor's notes. Read-only checks
 * share one suite-wide fixture, while each test that writes builds its own. Undo tests tie each
 * recorded step to the layer it was made in, and refresh tests change a file on disk before the
 * editor rereads it.
 */
#include "LayerFixture.h"
#include "core/editor/LabelRefresh.h"
#include "core/editor/UndoStack.h"
#include "core/insight/TreeKeys.h"
#include "core/insight/UsedBy.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tacticon {
namespace {

using test::FactoryLayers;
using test::LayerFile;
using test::LayerFixture;

// The factory RULES.INI and AFTRMATH.INI with a small scenario over them.
std::vector<LayerFile> FactoryLayersWithMap(const std::string& map) {
    // FactoryLayers gives RULES.INI then AFTRMATH.INI, so the map lands on top as layer 2 and is
    // the layer Apply and Default write to unless SetEditedLayer picks another.
    std::vector<LayerFile> files = FactoryLayers();
    files.push_back({"MAP.MPR", map});
    return files;
}

// The factory stack, built once for the suite: it is only read.
class FactoryStack : public testing::Test {
protected:
    // The fixture is built in SetUpTestSuite rather than SetUp, so the files are written and
    // parsed once per suite. A derived fixture that declares no hooks of its own, such as
    // FactoryStackUnit, inherits these, so its suite builds and deletes its own instance through
    // the same pointer.
    static void SetUpTestSuite() { s_fixture = new LayerFixture(FactoryLayers()); }
    static void TearDownTestSuite() { delete s_fixture; }
    static LayerFixture& Fixture() { return *s_fixture; }

    // This pointer is null outside a suite's run, and Fixture() dereferences it, so Fixture() may
    // only be called from tests of a suite derived from FactoryStack.
    static LayerFixture* s_fixture;
};

LayerFixture* FactoryStack::s_fixture = nullptr;

// One row of the parameterised check: name becomes the test's name, path finds the key node, and
// label is the text the tree must show for it.
struct UnitLabel {
    std::string name;
    std::string path;
    std::string label;
};

// Parameterised over kUnitLabels while reusing FactoryStack's shared, read-only fixture.
class FactoryStackUnit : public FactoryStack, public testing::WithParamInterface<UnitLabel> {};

TEST_P(FactoryStackUnit, ShowsTheExpansionsValueUnderItsGroup) {
    // KeySource must also be 1, so the shown value is the one AFTRMATH.INI sets, not a RULES.INI
    // value that happens to be equal.
    EXPECT_EQ(Fixture().Label(GetParam().path), GetParam().label);
    EXPECT_EQ(Fixture().editor().KeySource(Fixture().At(GetParam().path)), 1U);
}

const UnitLabel kUnitLabels[] = {
    {"PhaseTransport", "Units\\Land Vehicles\\Phase transport\\Strength", "Strength = 200"},
    {"ChronoTank", "Units\\Land Vehicles\\Chrono tank\\Strength", "Strength = 350"},
    {"TeslaTank", "Units\\Land Vehicles\\Tesla tank\\Primary", "Primary = TTankZap"},
    {"DemolitionTruck", "Units\\Land Vehicles\\Demolition truck\\Cost", "Cost = 2400"},
    {"MadTank", "Units\\Land Vehicles\\M.A.D. tank\\Strength", "Strength = 300"},
    {"Carrier", "Units\\Sea Vehicles\\Aircraft carrier\\Passengers", "Passengers = 5"},
    {"MissileSub", "Units\\Sea Vehicles\\Missile submarine\\Primary", "Primary = SubSCUD"},
    {"ShockTrooper", "Units\\Infantry\\Shock trooper\\Crushable", "Crushable = no"},
    {"Mechanic", "Units\\Infantry\\Field mechanic\\Strength", "Strength = 60"},
};

// The lambda turns each row's name into the generated test name, so names must stay unique and use
// only letters, digits or underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Units, FactoryStackUnit, testing::ValuesIn(kUnitLabels),
                         [](const auto& row) { return row.param.name; });

TEST_F(FactoryStack, MammothTanksExplodesComesFromTheExpansion) {
    const NodeId explodes = Fixture().At("Units\\Land Vehicles\\Mammoth tank\\Explodes");
    EXPECT_EQ(Fixture().Tree().Label(explodes), "Explodes = no");
    EXPECT_EQ(Fixture().editor().KeySource(explodes), 1U);
    // KeyLayerText lists every layer that sets the key, top layer first. Strength names both files
    // even though both set 600, while Explodes is set only by the expansion.
    EXPECT_EQ(Fixture().editor().KeyLayerText(explodes), "set by AFTRMATH.INI: no");
    const NodeId strength = Fixture().At("Units\\Land Vehicles\\Mammoth tank\\Strength");
    EXPECT_EQ(Fixture().editor().KeyLayerText(strength),
              "set by AFTRMATH.INI: 600; RULES.INI: 600");
}

TEST_F(FactoryStack, KeysOnlyTheRulesSetComeFromTheRules) {
    const NodeId strength = Fixture().At("Units\\Infantry\\Rifle soldier\\Strength");
    EXPECT_EQ(Fixture().Tree().Label(strength), "Strength = 50");
    // A source of 0 means RULES.INI supplies the value, since no higher layer in the factory stack
    // sets the rifle soldier's Strength.
    EXPECT_EQ(Fixture().editor().KeySource(strength), 0U);
    EXPECT_EQ(Fixture().Label("Aftermath\\QuakeDelay"), "QuakeDelay = 120");
}

TEST_F(FactoryStack, TheExpansionsWeaponsAndWarheadHaveTheirUsers) {
    // UsedBy is built over the TreeKeys index of the shared tree, and Find takes a node of that
    // same tree.
    const TreeKeys keys(Fixture().Tree(), Catalogue::Instance());
    const UsedBy usedBy(keys, Catalogue::Instance());
    const auto users = [&](std::string_view path) {
        std::vector<std::string> texts;
        // Each entry is rendered as "item (key)": the item that refers to the weapon or warhead,
        // and the key through which it does so.
        for (const UsedByEntry& entry : usedBy.Find(Fixture().At(path)))
            texts.push_back(usedBy.EntryText(entry));
        return texts;
    };
    EXPECT_EQ(users("Weapon Types\\AP Tusk"),
              (std::vector<std::string>{"Chrono tank (Primary)", "Phase transport (Primary)"}));
    EXPECT_EQ(users("Warheads Types\\Mechanical"),
              (std::vector<std::string>{"Good Wrench (Warhead)"}));
}

TEST_F(FactoryStack, ANodeThatIsNoKeyHasNoLayers) {
    const NodeId item = Fixture().At("Units\\Infantry\\Rifle soldier");
    EXPECT_TRUE(Fixture().editor().KeyLayers(item).empty());
    // For a group node KeySource yields a value that tests as false, and KeyLayerText gives empty
    // text.
    EXPECT_FALSE(Fixture().editor().KeySource(item));
    EXPECT_EQ(Fixture().editor().KeyLayerText(item), "");
}

TEST(LayeredEdit, ApplyWritesOnlyTheEditedLayer) {
    LayerFixture fixture(FactoryLayers());
    const std::string rules = fixture.Text("RULES.INI");
    const std::string expansion = fixture.Text("AFTRMATH.INI");
    fixture.Select("Units\\Infantry\\Rifle soldier\\Strength");
    fixture.editor().SetNumberText("55");
    // With no SetEditedLayer call the top layer, AFTRMATH.INI here, is edited, so the change lands
    // there even though RULES.INI holds the value being overridden.
    const EditResult result = fixture.editor().Apply();
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.notes.empty());
    // Byte-for-byte equality shows the lower layer was not touched.
    EXPECT_EQ(fixture.Text("RULES.INI"), rules);
    // The expansion's file ends with a blank line, so the new section follows it directly.
    EXPECT_TRUE(fixture.Text("AFTRMATH.INI") == expansion + "[E1]\r\nStrength=55\r\n");
    // The label now comes from the new top-layer line.
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 55");
}

TEST(LayeredEdit, ThePanelShowsTheEditedLayersOwnValueAndApplyWithoutAnEditWritesNothing) {
    LayerFixture fixture(FactoryLayersWithMap("[E1]\r\nStrength=80\r\n"));
    const std::string rules = fixture.Text("RULES.INI");
    // Layer 0 is RULES.INI; the map above it still overrides its value.
    ASSERT_TRUE(fixture.editor().SetEditedLayer(0));
    fixture.Select("Units\\Infantry\\Rifle soldier\\Strength");
    // The panel holds the edited layer's own 50 while the tree and InEffectText report the map's
    // 80, so the editor keeps the two values apart.
    EXPECT_EQ(fixture.editor().Panel().number, "50");
    EXPECT_EQ(fixture.editor().InEffectText(), "80, set by MAP.MPR");
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 80");
    // Neither Apply nor OkStep writes while the panel still holds the layer's own value.
    EXPECT_FALSE(fixture.editor().Apply().wrote);
    EXPECT_FALSE(fixture.editor().OkStep().wrote);
    // A key the edited layer lacks: no default is written for it either.
    fixture.Select("Units\\Infantry\\Rifle soldier\\Ammo");
    EXPECT_FALSE(fixture.editor().Apply().wrote);
    EXPECT_EQ(fixture.Text("RULES.INI"), rules);
}

TEST(LayeredEdit, ALayerAboveTheEditedOneKeepsItsValueAndSaysSo) {
    LayerFixture fixture(FactoryLayers());
    ASSERT_TRUE(fixture.editor().SetEditedLayer(0));
    EXPECT_EQ(fixture.editor().EditedPath(), fixture.Path("RULES.INI"));
    fixture.Select("Units\\Land Vehicles\\Mammoth tank\\Explodes");
    // Setting yes in RULES.INI cannot change what the game reads, so Apply writes the line but
    // adds a note naming the upper layer and its value.
    fixture.editor().SetCheck(true);
    const EditResult result = fixture.editor().Apply();
    EXPECT_EQ(result.notes, (std::vector<std::string>{"Explodes written to RULES.INI; "
                                                      "AFTRMATH.INI above sets no, which the "
                                                      "game reads"}));
    EXPECT_EQ(fixture.Label("Units\\Land Vehicles\\Mammoth tank\\Explodes"), "Explodes = no");
    // RULES.INI had no Explodes for this item, so the new line goes after the section's last line,
    // Crewed=yes.
    EXPECT_NE(fixture.Text("RULES.INI").find("Crewed=yes\r\nExplodes=yes\r\n"), std::string::npos);
}

TEST(LayeredEdit, DefaultOnAnUpperLayerRemovesTheKeySoTheValueBelowShows) {
    LayerFixture fixture(FactoryLayersWithMap("[E1]\r\nStrength=80\r\nCost=120\r\n"));
    // Before the Default, the map's 80 hides RULES.INI's 50.
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 80");
    fixture.Select("Units\\Infantry\\Rifle soldier\\Strength");
    // On the top layer, Default deletes the key's line rather than writing a value, and the note
    // names the layer whose value now shows.
    const EditResult result = fixture.editor().Default();
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.notes, (std::vector<std::string>{"Strength removed from MAP.MPR; the game "
                                                      "reads 50 from RULES.INI"}));
    // Only the Strength line goes; Cost and the section header stay.
    EXPECT_EQ(fixture.Text("MAP.MPR"), "[E1]\r\nCost=120\r\n");
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 50");
    EXPECT_EQ(fixture.editor().Panel().number, "50");
}

TEST(LayeredEdit, DefaultOfAKeyNoLayerBelowSetsLeavesTheBareKey) {
    LayerFixture fixture(FactoryLayers());
    fixture.Select("Units\\Land Vehicles\\Mammoth tank\\Explodes");
    const EditResult result = fixture.editor().Default();
    EXPECT_EQ(result.notes, (std::vector<std::string>{"Explodes removed from AFTRMATH.INI; no "
                                                      "layer sets it, so the game keeps its "
                                                      "built-in value"}));
    // With no layer setting Explodes, the label is the bare key with no "= value".
    EXPECT_EQ(fixture.Label("Units\\Land Vehicles\\Mammoth tank\\Explodes"), "Explodes");
    EXPECT_EQ(fixture.Text("AFTRMATH.INI").find("Crewed=yes\r\nExplodes=no"), std::string::npos);
    // The line is cut together with its own line ending only, so the blank line before [C2] is
    // kept.
    EXPECT_NE(fixture.Text("AFTRMATH.INI").find("Crewed=yes\r\n\r\n[C2]"), std::string::npos);
}

TEST(LayeredEdit, DefaultOfAKeyTheEditedLayerLacksWritesNothing) {
    LayerFixture fixture(FactoryLayersWithMap("[E1]\r\nCost=120\r\n"));
    fixture.Select("Units\\Infantry\\Rifle soldier\\Strength");
    const EditResult result = fixture.editor().Default();
    // Nothing is written, yet the note still names the layer that supplies the value.
    EXPECT_FALSE(result.wrote);
    EXPECT_EQ(result.notes, (std::vector<std::string>{"MAP.MPR does not set Strength; the game "
                                                      "reads 50 from RULES.INI"}));
    EXPECT_EQ(fixture.Text("MAP.MPR"), "[E1]\r\nCost=120\r\n");
}

TEST(LayeredEdit, MatchAllInSectionWritesOnlyTheEditedLayer) {
    LayerFixture fixture(FactoryLayersWithMap("[E1]\r\nSight=5\r\n"));
    const std::string rules = fixture.Text("RULES.INI");
    const std::string expansion = fixture.Text("AFTRMATH.INI");
    fixture.Select("Units\\Infantry\\Rifle soldier\\Sight");
    // Matching copies the map's Sight=5 to the other items of the group, writing only into
    // MAP.MPR.
    const EditResult result = fixture.editor().MatchAllInSection();
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(fixture.Text("RULES.INI"), rules);
    EXPECT_EQ(fixture.Text("AFTRMATH.INI"), expansion);
    // The map had no [DOG] or [SHOK], so each is added as a new section after a line ending.
    EXPECT_NE(fixture.Text("MAP.MPR").find("\r\n[DOG]\r\nSight=5\r\n"), std::string::npos);
    EXPECT_NE(fixture.Text("MAP.MPR").find("\r\n[SHOK]\r\nSight=5\r\n"), std::string::npos);
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Shock trooper\\Sight"), "Sight = 5");
}

TEST(LayeredEdit, ChoosingTheEditedLayerReadsNoFile) {
    LayerFixture fixture(FactoryLayersWithMap("[E1]\r\nStrength=80\r\n"));
    // RULES.INI on disk now differs from what was loaded; the checks below show that
    // SetEditedLayer keeps the loaded copy.
    test::WriteBytes(fixture.Path("RULES.INI"), "[E1]\r\nStrength=1\r\n");
    ASSERT_TRUE(fixture.editor().SetEditedLayer(0));
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 80");
    // Layer 0 still holds the loaded RULES.INI, whose Strength is 50, not the 1 now on disk.
    EXPECT_EQ(fixture.editor().Layers().At(0).file.Lookup("E1", "Strength"), "50");
    // Only indices 0 to 2 exist in this three-layer stack; the refused index leaves RULES.INI as
    // the edited layer.
    EXPECT_FALSE(fixture.editor().SetEditedLayer(3));
    EXPECT_EQ(fixture.editor().EditedPath(), fixture.Path("RULES.INI"));
}

TEST(LayeredEdit, UndoPutsARemovedKeyBackByteForByte) {
    // The trailing "; tough" comment checks that undo restores the removed line byte for byte,
    // comment included.
    const std::string map = "[E1]\r\nStrength=80 ; tough\r\nCost=120\r\n";
    LayerFixture fixture(FactoryLayersWithMap(map));
    UndoStack undo;
    fixture.Select("Units\\Infantry\\Rifle soldier\\Strength");
    // Record takes the editor, the result of the step just made and a name for it; that name is
    // the one quoted in refusal messages such as the one in the next test.
    ASSERT_TRUE(undo.Record(fixture.editor(), fixture.editor().Default(), "Default"));
    EXPECT_EQ(fixture.Text("MAP.MPR"), "[E1]\r\nCost=120\r\n");
    const EditResult undone = undo.Undo(fixture.editor());
    EXPECT_TRUE(undone.messages.empty());
    EXPECT_EQ(fixture.Text("MAP.MPR"), map);
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 80");
    // Redo takes the line out again, so RULES.INI's 50 shows.
    undo.Redo(fixture.editor());
    EXPECT_EQ(fixture.Text("MAP.MPR"), "[E1]\r\nCost=120\r\n");
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 50");
}

TEST(LayeredEdit, UndoWaitsForTheLayerItsStepWasMadeIn) {
    LayerFixture fixture(FactoryLayersWithMap("[E1]\r\nStrength=80\r\n"));
    UndoStack undo;
    fixture.Select("Units\\Infantry\\Rifle soldier\\Strength");
    fixture.editor().SetNumberText("90");
    // The step is made while MAP.MPR, layer 2, is the edited layer.
    ASSERT_TRUE(undo.Record(fixture.editor(), fixture.editor().Apply(), "Apply"));
    ASSERT_TRUE(fixture.editor().SetEditedLayer(0));
    const std::string rules = fixture.Text("RULES.INI");
    // Undoing while RULES.INI is the edited layer is refused with a message, and no file is
    // touched.
    const EditResult refused = undo.Undo(fixture.editor());
    EXPECT_EQ(refused.messages, (std::vector<std::string>{"Apply was made in MAP.MPR: choose "
                                                          "that layer to edit before undoing or "
                                                          "redoing it"}));
    EXPECT_EQ(fixture.Text("RULES.INI"), rules);
    // A refused undo leaves the step on the stack.
    EXPECT_TRUE(undo.CanUndo());
    ASSERT_TRUE(fixture.editor().SetEditedLayer(2));
    // Once layer 2 is edited again, the undo restores the map's 80.
    EXPECT_TRUE(undo.Undo(fixture.editor()).messages.empty());
    EXPECT_EQ(fixture.Text("MAP.MPR"), "[E1]\r\nStrength=80\r\n");
}

TEST(LayeredEdit, ARefreshReadsAChangedLayerIntoTheLabels) {
    LayerFixture fixture(FactoryLayersWithMap("[E1]\r\nStrength=80\r\n"));
    test::WriteBytes(fixture.Path("MAP.MPR"), "[E1]\r\nStrength=85\r\n");
    // The error starts at -1 so the check below proves that Refresh set it to 0.
    int error = -1;
    // Refresh rereads the layers and returns only the nodes whose labels changed, here the one
    // Strength node.
    const std::vector<NodeId> changed = fixture.editor().Refresh(&error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(changed,
              (std::vector<NodeId>{fixture.At("Units\\Infantry\\Rifle soldier\\Strength")}));
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Rifle soldier\\Strength"), "Strength = 85");
}

} // namespace
} // namespace tacticon

namespace tacticon {
namespace {

TEST(LayeredRefresh, ALayerThatGainsAnExpansionItemAsksForANewTree) {
    // This stack has only two layers, and neither has a [SHOK] section at first, so the tree has
    // no node for that item.
    test::LayerFixture fixture(
        {{"RULES.INI", "[E1]\r\nStrength=50\r\n"}, {"MAP.MPR", "[E1]\r\nStrength=80\r\n"}});
    test::WriteBytes(fixture.Path("MAP.MPR"), "[E1]\r\nStrength=80\r\n[SHOK]\r\nCost=1\r\n");
    bool shapeChanged = false;
    // Refresh accepts a null error pointer. It reports no changed nodes but sets shapeChanged,
    // because the new section needs nodes the tree lacks.
    EXPECT_TRUE(fixture.editor().Refresh(nullptr, &shapeChanged).empty());
    EXPECT_TRUE(shapeChanged);
    // Rebuilding the tree makes the new item and its key appear.
    fixture.editor().BuildTree();
    EXPECT_EQ(fixture.Label("Units\\Infantry\\Shock trooper\\Cost"), "Cost = 1");
}

} // namespace
} // namespace tacticon
