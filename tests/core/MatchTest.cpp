/*
 * Checks MatchAllInSection, which copies the selected key's value to the same key of the other
 * items in its group and reports what it changed or why it could not. Most tests run on a fresh
 * copy of the factory RULES.INI, built into a tree in SetUp, and compare the file before and
 * after, line by line. The rest use EditorFixture with a few hand-made descriptors and a short
 * file text. The cases where nothing may be written are a key with no value, a name differing in
 * letter case, a group or a key of another type, and a read-only file.
 */
#include "EditorTestFixture.h"
#include "TempFolder.h"
#include "core/editor/Editor.h"
#include "core/rulesfile/Profile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace tacticon;
using tacticon::test::EditorFixture;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

// Lines are split on '\n' only, so lines of a CRLF file keep their trailing '\r'; hence the
// expected "Strength=46\r" below.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class MatchOnFactoryCopy : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own copy in a temporary folder, so writes never reach the factory
        // file, and m_original keeps the starting bytes for comparison.
        m_path = m_dir.File("RULES.INI");
        m_original = ReadBytes(tacticon::test::FactoryRulesPath());
        WriteBytes(m_path, m_original);
        m_editor = std::make_unique<Editor>(Catalogue::Instance(), m_path);
        m_editor->BuildTree();
    }
    NodeId Select(std::string_view path) {
        const NodeId node = m_editor->Tree().FindPath(path);
        // EXPECT_NE lets the test go on after a failed lookup, with the path printed beside the
        // failure.
        EXPECT_NE(node, kNoNode) << path;
        m_editor->Select(node);
        return node;
    }

    TempFolder m_dir;
    std::string m_path;
    std::string m_original;
    std::unique_ptr<Editor> m_editor;
};

TEST_F(MatchOnFactoryCopy, WritesTheKeyOfEveryOtherItemOfTheGroupOutwardFromIt) {
    Select("Units\\Infantry\\Engineer\\Strength");
    m_editor->SetNumberText("46");
    // Apply writes the engineer's own 46 first, because matching copies the value the file now
    // holds.
    m_editor->Apply();
    const EditResult result = m_editor->MatchAllInSection();
    EXPECT_TRUE(result.messages.empty());

    std::vector<std::string> items;
    // changedNodes holds the matched key nodes; their parents' labels name the items, in the order
    // the match reports them.
    for (NodeId node : result.changedNodes) {
        EXPECT_EQ(m_editor->Tree().Label(node), "Strength = 46");
        items.push_back(m_editor->Tree().Label(m_editor->Tree().Parent(node)));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Attack dog", "Field marshal", "Field medic",
                                               "Flamethrower", "Grenadier", "Rifle soldier",
                                               "Rocket soldier", "Spy", "Tanya", "Thief"}));

    // Every other byte stays: the only changed lines are Strength lines of infantry sections.
    const auto before = Lines(m_original);
    const auto after = Lines(ReadBytes(m_path));
    // Equal line counts show that the match rewrote existing Strength lines in place and added no
    // lines.
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            // rfind starting at position 0 checks that the old line begins with "Strength=".
            EXPECT_EQ(before[i].rfind("Strength=", 0), 0u) << before[i];
            EXPECT_EQ(after[i], "Strength=46\r");
            ++changed;
        }
    }
    EXPECT_EQ(changed, 11); // the engineer's own Apply and ten matched items
}

TEST_F(MatchOnFactoryCopy, SkipsAGroupAndASameNamedKeyOfAnotherType) {
    // General's group "Crates" shares its name with this key; Powerups' Money is a power-up.
    for (const char* path : {"MultiplayerDefaults\\Crates", "MultiplayerDefaults\\Money"}) {
        // Neither selection changes a node or gives a message, unlike the empty-value case.
        Select(path);
        const EditResult result = m_editor->MatchAllInSection();
        EXPECT_TRUE(result.changedNodes.empty()) << path;
        EXPECT_TRUE(result.messages.empty()) << path;
    }
    EXPECT_EQ(m_editor->Tree().Label(m_editor->Tree().FindPath("General\\Crates")), "Crates");
    EXPECT_EQ(m_editor->Tree().Label(m_editor->Tree().FindPath("Powerups\\Money")),
              "Money = 50,DOLLAR,2000");
    EXPECT_EQ(ReadBytes(m_path), m_original);
}

TEST_F(MatchOnFactoryCopy, ReachesHardThroughTheDifficultSection) {
    Select("Difficulty Settings\\Easy\\Airspeed");
    const EditResult result = m_editor->MatchAllInSection();
    // Two other difficulty nodes receive Easy's value. The Hard node's key lives in [Difficult],
    // so [Hard] gets nothing.
    EXPECT_EQ(result.changedNodes.size(), 2u);
    // GetProfileString returns the given default, "Empty", when the key is absent, which shows
    // that [Hard] has no Airspeed.
    EXPECT_EQ(GetProfileString("Difficult", "Airspeed", "Empty", m_path), "1.2");
    EXPECT_EQ(GetProfileString("Hard", "Airspeed", "Empty", m_path), "Empty");
}

TEST_F(MatchOnFactoryCopy, EmptyValueWritesNothingAndSaysSo) {
    // The hospital's Owner line reads "Owner=" in the game's own file.
    Select("Structures\\Non-Weapons\\Hospital\\Owner");
    const EditResult result = m_editor->MatchAllInSection();
    // The selected value is empty, so the match stops before any write.
    EXPECT_EQ(result.messages,
              (std::vector<std::string>{"Owner has no value in the file: apply a value first"}));
    EXPECT_TRUE(result.changedNodes.empty());
    EXPECT_EQ(ReadBytes(m_path), m_original);
}

TEST_F(MatchOnFactoryCopy, ReachesAKeyDefaultTookOutAndLeavesItsLineWhereAWriteAddsIt) {
    // The rifle soldier's Prerequisite is not in the factory file: Default takes out the line the
    // first match added, and the next match adds it back after the item's last key.
    Select("Units\\Infantry\\Attack dog\\Prerequisite");
    m_editor->MatchAllInSection();
    const std::string matched = ReadBytes(m_path);
    const NodeId rifle = Select("Units\\Infantry\\Rifle soldier\\Prerequisite");
    EXPECT_EQ(m_editor->Tree().Label(rifle), "Prerequisite = kenn");
    EXPECT_TRUE(m_editor->Default().messages.empty());
    EXPECT_EQ(m_editor->Tree().Label(rifle), "Prerequisite");
    std::string removed = matched;
    // The search starts at [E1] so the rifle soldier's lines are found rather than another item's.
    // The +10 skips "Points=5\r\n", and 19 is the length of "Prerequisite=kenn\r\n", the line
    // Default removed.
    removed.erase(removed.find("Points=5\r\nPrerequisite=kenn\r\n", removed.find("[E1]")) + 10, 19);
    EXPECT_EQ(ReadBytes(m_path), removed);

    Select("Units\\Infantry\\Attack dog\\Prerequisite");
    const EditResult again = m_editor->MatchAllInSection();
    EXPECT_NE(std::find(again.changedNodes.begin(), again.changedNodes.end(), rifle),
              again.changedNodes.end());
    EXPECT_EQ(m_editor->Tree().Label(rifle), "Prerequisite = kenn");
    // The re-added line lands where the first match had put it, so the whole file equals the
    // earlier bytes.
    EXPECT_EQ(ReadBytes(m_path), matched);
}

TEST(MatchAllInSection, KeyWithoutValueWritesNothingAndSaysSo) {
    // Two groups declare a key named Key, but the file sets it only under [Recharge], not under
    // the selected MultiplayerDefaults.
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}}}, {301, {{"Key", "I0|.|1;x"}}}},
                          "[Recharge]\r\nKey=5\r\n");
    fixture.Select("MultiplayerDefaults\\Key");
    const EditResult result = fixture.editor().MatchAllInSection();
    EXPECT_EQ(result.messages,
              (std::vector<std::string>{"Key has no value in the file: apply a value first"}));
    EXPECT_TRUE(result.changedNodes.empty());
    EXPECT_EQ(fixture.FileText(), "[Recharge]\r\nKey=5\r\n");
}

TEST(MatchAllInSection, KeyNamesMatchWithLetterCase) {
    // The second descriptor spells the key "key", which the match treats as a different name, so
    // nothing is written.
    EditorFixture fixture({{300, {{"Key", "I0|.|1;x"}}}, {301, {{"key", "I0|.|1;x"}}}},
                          "[MultiplayerDefaults]\r\nKey=5\r\n");
    fixture.Select("MultiplayerDefaults\\Key");
    EXPECT_TRUE(fixture.editor().MatchAllInSection().changedNodes.empty());
    EXPECT_EQ(fixture.FileText(), "[MultiplayerDefaults]\r\nKey=5\r\n");
}

TEST(MatchAllInSection, FailedWritesAreReportedAndTheRestGoesOn) {
    const std::string before = "[MultiplayerDefaults]\r\nKey=5\r\n";
    EditorFixture fixture(
        {{300, {{"Key", "I0|.|1;x"}}}, {301, {{"Key", "I0|.|1;x"}}}, {315, {{"Key", "I0|.|1;x"}}}},
        before);
    // Mode 0444 makes each write fail; the match gives one message per failed item and still tries
    // the next one.
    std::filesystem::permissions(fixture.Path(), std::filesystem::perms(0444));
    fixture.Select("MultiplayerDefaults\\Key");
    const EditResult result = fixture.editor().MatchAllInSection();
    EXPECT_EQ(result.messages, (std::vector<std::string>{
                                   "Unable To Save Changes, Error NUmber: 13 \n[Recharge]Key",
                                   "Unable To Save Changes, Error NUmber: 13 \n[Powerups]Key"}));
    EXPECT_EQ(fixture.Label("Recharge\\Key"), "Key = 5");
    EXPECT_EQ(fixture.Label("Powerups\\Key"), "Key = 5");
    // The file's bytes are unchanged.
    EXPECT_EQ(fixture.FileText(), before);
}

} // namespace
