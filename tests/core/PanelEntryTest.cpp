/*
 * Drives a typed value through the panel into one key of a copied factory rules file, one table
 * row at a time. Each case finds the key's node with TreeKeys, selects it, and hands the text to
 * EnterPanelValue. When the row expects a refusal, only the returned message is checked. Otherwise
 * the editor applies, and the written file must hold the expected key line after the section's
 * header. Selecting must come before the entry, and Apply after it, or the file text does not
 * change.
 */
#include "core/editor/PanelEntry.h"
#include "FactoryCopyFixture.h"
#include "core/insight/TreeKeys.h"

#include <gtest/gtest.h>
#include <string>

namespace tacticon {
namespace {

using test::FactoryCopy;

struct EntryCase {
    std::string name;
    std::string section;
    std::string key;
    std::string value;
    std::string line;    // the key's line in the file after Apply; empty when refused
    std::string refusal; // the refusal; empty when the value went in
};

class PanelEntryCases : public testing::TestWithParam<EntryCase> {};

TEST_P(PanelEntryCases, PutTheValueIntoTheKeysEditor) {
    const EntryCase& c = GetParam();
    FactoryCopy copy;
    const std::string before = copy.FileText();
    // ASSERT rather than EXPECT, so a key the tree lacks ends the case before kNoNode reaches
    // Select.
    const NodeId node = TreeKeys(copy.Tree(), Catalogue::Instance()).FindNode(c.section, c.key);
    ASSERT_NE(node, kNoNode);
    copy.editor().Select(node);
    const std::optional<std::string> refusal = EnterPanelValue(copy.editor(), c.value);
    if (!c.refusal.empty()) {
        EXPECT_EQ(refusal, c.refusal);
        return;
    }
    ASSERT_EQ(refusal, std::nullopt);
    EXPECT_TRUE(copy.editor().Apply().messages.empty());
    const std::string after = copy.FileText();
    // The file uses CRLF line ends, and the header is matched with both of its line breaks. The
    // key line is then searched only from the header onward, so a matching line earlier in the
    // file cannot satisfy the check.
    const std::size_t header = after.find("\r\n[" + c.section + "]\r\n");
    ASSERT_NE(header, std::string::npos);
    EXPECT_NE(after.find("\r\n" + c.line + "\r\n", header), std::string::npos) << c.line;
    EXPECT_NE(before, after);
}

// The value text need not match the written line: YesNoByTheFirstLetter enters "No" and expects
// "Wall=no". The lambda turns each row's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PanelEntryCases,
    testing::Values(EntryCase{"WholeNumber", "2TNK", "Cost", "850", "Cost=850", ""},
                    EntryCase{"PickList", "2TNK", "Armor", "light", "Armor=light", ""},
                    EntryCase{"ChoiceByName", "2TNK", "Owner", "soviet", "Owner=soviet", ""},
                    EntryCase{"SeveralChoices", "2TNK", "Prerequisite", "weap,dome",
                              "Prerequisite=weap,dome", ""},
                    EntryCase{"YesNoByTheFirstLetter", "AP", "Wall", "No", "Wall=no", ""},
                    EntryCase{"Verses", "AP", "Verses", "40%,75%,75%,100%,50%",
                              "Verses=40%,75%,75%,100%,50%", ""},
                    EntryCase{"VersesRefused", "AP", "Verses", "lots", "",
                              "Not five percentages: lots"},
                    EntryCase{"UnknownBuildingRefused", "2TNK", "Prerequisite", "weap,moon", "",
                              "No entry named moon"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace tacticon
