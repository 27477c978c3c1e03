/*
 * Tests that a map file layered over RULES.INI and AFTRMATH.INI gives the value in effect for a
 * key, and that Apply, Default and their undo change only the map. The fixture holds the factory
 * layers plus before.mpr, saved as TWINFORD.MPR. The constructor saves the text of the two lower
 * files and selects the Strength key, so every edit acts on that key. Recorded runs an editor
 * action and puts its result on the undo stack. ExpectMap then checks the map against a golden
 * file and checks that the lower files did not change.
 */
#include "LayerFixture.h"
#include "core/editor/UndoStack.h"

#include <gtest/gtest.h>
#include <string>

namespace tacticon {
namespace {

using test::LayerFixture;
using test::ReadBytes;

// A map of our own making (before.mpr) over the factory RULES.INI and AFTRMATH.INI: [Basic],
// [Map], [Waypoints], a country's house settings, [E1] Strength=80, packed map data on long lines,
// CR LF. After an edit the map must equal that edit's golden file byte for byte.
std::string Golden(const std::string& name) {
    // Golden files come from the test data folder, so every test compares against the same fixed
    // bytes.
    return ReadBytes(std::string(TACTICON_TEST_DATA_DIR) + "/scenario-layer/" + name);
}

// The key's tree path, with tree levels separated by backslashes, as Label, At and Select take it.
constexpr std::string_view kStrength = "Units\\Infantry\\Rifle soldier\\Strength";

class ScenarioLayer : public testing::Test {
protected:
    // Files() is static because it must build the layer list before any member exists, while
    // m_fixture is being initialised.
    ScenarioLayer() : m_fixture(Files()) {
        m_rules = m_fixture.Text("RULES.INI");
        m_expansion = m_fixture.Text("AFTRMATH.INI");
        // SetNumberText, Apply and Default act on the selected key, so the selection has to be
        // made first.
        m_fixture.Select(kStrength);
    }
    static std::vector<test::LayerFile> Files() {
        std::vector<test::LayerFile> files = test::FactoryLayers();
        files.push_back({"TWINFORD.MPR", Golden("before.mpr")});
        return files;
    }
    // The map, byte for byte, and the two files below it untouched.
    void ExpectMap(const std::string& golden) {
        EXPECT_TRUE(m_fixture.Text("TWINFORD.MPR") == Golden(golden)) << golden;
        EXPECT_TRUE(m_fixture.Text("RULES.INI") == m_rules);
        EXPECT_TRUE(m_fixture.Text("AFTRMATH.INI") == m_expansion);
    }
    // Runs the given Editor member on the fixture's editor and records its result under the given
    // name, so a later Undo can reverse it.
    EditResult Recorded(const std::string& name, EditResult (Editor::*edit)()) {
        EditResult result = (m_fixture.editor().*edit)();
        EXPECT_TRUE(m_undo.Record(m_fixture.editor(), result, name));
        return result;
    }

    LayerFixture m_fixture;
    UndoStack m_undo;
    std::string m_rules;
    std::string m_expansion;
};

TEST_F(ScenarioLayer, TheMapsValueIsInEffect) {
    EXPECT_EQ(m_fixture.Label(kStrength), "Strength = 80");
    // Layer 2 is the map and layer 0 is RULES.INI, as the Default test shows once the map's line
    // is gone.
    EXPECT_EQ(m_fixture.editor().KeySource(m_fixture.At(kStrength)), 2U);
    EXPECT_EQ(m_fixture.editor().KeyLayerText(m_fixture.At(kStrength)),
              "set by TWINFORD.MPR: 80; RULES.INI: 50");
    EXPECT_EQ(m_fixture.editor().EditedPath(), m_fixture.Path("TWINFORD.MPR"));
}

TEST_F(ScenarioLayer, ApplyChangesOnlyThatLineOfTheMap) {
    m_fixture.editor().SetNumberText("90");
    const EditResult result = Recorded("Apply", &Editor::Apply);
    EXPECT_TRUE(result.messages.empty());
    ExpectMap("apply-90.mpr");
    EXPECT_EQ(m_fixture.Label(kStrength), "Strength = 90");
}

TEST_F(ScenarioLayer, DefaultRemovesTheLineAndTheRulesValueShows) {
    const EditResult result = Recorded("Default", &Editor::Default);
    EXPECT_TRUE(result.messages.empty());
    ExpectMap("default.mpr");
    EXPECT_EQ(m_fixture.Label(kStrength), "Strength = 50");
    EXPECT_EQ(m_fixture.editor().KeySource(m_fixture.At(kStrength)), 0U);
}

TEST_F(ScenarioLayer, UndoOfApplyAndDefaultGivesTheMapBackByteForByte) {
    m_fixture.editor().SetNumberText("90");
    Recorded("Apply", &Editor::Apply);
    // The key is selected again so that Default acts on Strength after Apply.
    m_fixture.Select(kStrength);
    Recorded("Default", &Editor::Default);
    ExpectMap("default.mpr");
    // Undo reverses the newest step first: Default goes, then Apply, and the map returns to
    // before.mpr.
    EXPECT_TRUE(m_undo.Undo(m_fixture.editor()).messages.empty());
    ExpectMap("apply-90.mpr");
    EXPECT_EQ(m_fixture.Label(kStrength), "Strength = 90");
    EXPECT_TRUE(m_undo.Undo(m_fixture.editor()).messages.empty());
    ExpectMap("before.mpr");
    EXPECT_EQ(m_fixture.Label(kStrength), "Strength = 80");
}

} // namespace
} // namespace tacticon
