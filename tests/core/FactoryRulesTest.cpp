/*
 * Tests of the factory rules built into the program. FactoryRulesBytes must equal the game's file
 * on disk. WriteFactoryRules must write those bytes over any existing file and return an errno
 * value when it fails. FactoryValue must give a key's value text exactly as the file writes it, or
 * nothing when the file does not set the key.
 */
#include "core/editor/FactoryRules.h"
#include "TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::FactoryRulesPath;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;

namespace {

TEST(FactoryRules, CompiledInBytesAreTheGamesFileByteForByte) {
    const std::string_view bytes = FactoryRulesBytes();
    // The size plus the header and the closing CRLF check that the whole file is held, not a
    // trimmed or re-ended copy.
    EXPECT_EQ(bytes.size(), 59867u);
    EXPECT_TRUE(bytes == ReadBytes(FactoryRulesPath()));
    EXPECT_EQ(bytes.substr(0, 13), "; RULES.INI\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(FactoryRules, WriteGivesTheBytesAndReplacesAnyFile) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    tacticon::test::WriteBytes(path, "[E1]\r\nStrength=1\r\n");
    // A file already there with other text is overwritten; 0 means the write succeeded.
    ASSERT_EQ(WriteFactoryRules(path), 0);
    EXPECT_TRUE(ReadBytes(path) == FactoryRulesBytes());
}

TEST(FactoryRules, WriteIntoAMissingFolderGivesTheError) {
    TempFolder dir;
    // The folder "missing" does not exist, so the write fails with ENOENT rather than creating it.
    EXPECT_EQ(WriteFactoryRules(dir.File("missing/RULES.INI")), ENOENT);
}

struct ValueCase {
    const char* name;
    const char* section;
    const char* key;
    const char* expected; // nullptr: the factory file does not set the key
};

class FactoryRulesValue : public testing::TestWithParam<ValueCase> {};

// The value is the raw text. ".1" and "1.0" keep their form, a lookup in another letter case still
// gives the file's spelling, and an inline comment is cut off. An empty value counts as set to "",
// while a key found only in a commented-out line counts as not set.
TEST_P(FactoryRulesValue, IsTheTextAValueWritePutsThere) {
    const ValueCase& c = GetParam();
    const std::optional<std::string> value = FactoryValue(c.section, c.key);
    if (c.expected == nullptr) {
        // gtest evaluates the streamed message only when the expectation fails, which is when
        // value holds something, so *value is never read from an empty optional.
        EXPECT_FALSE(value.has_value()) << *value;
    } else {
        // ASSERT ends the case here, so *value below is read only when a value exists.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

// One key of each type, with its value as the game's file writes it, and the cases of the lookup.
const ValueCase kValueCases[] = {
    {"Integer", "E1", "Strength", "50"},
    {"RealWithoutLeadingDigit", "General", "GapRegenInterval", ".1"},
    {"RealWithPoint", "General", "BallisticScatter", "1.0"},
    {"Percent", "General", "WaterCrateChance", "20%"},
    {"YesNo", "General", "ChronoKillCargo", "yes"},
    {"TrueFalse", "WEAP", "Capturable", "true"},
    {"ChoiceByName", "DOG", "Primary", "DogJaw"},
    {"ChoiceByNumber", "HE", "InfDeath", "2"},
    {"MultiChoice", "APC", "Prerequisite", "weap,tent"},
    {"HardLevel", "Difficult", "ROF", "1.2"},
    {"PlainValue", "Colt45", "Warhead", "HollowPoint"},
    {"InlineCommentIsCut", "General", "CrateMinimum", "1"},
    {"ListOfNames", "ATEK", "Prerequisite", "weap,dome"},
    {"FivePercentages", "HE", "Verses", "90%,75%,60%,25%,100%"},
    {"PowerupWithOption", "Powerups", "Armor", "10,ARMOR,2.0"},
    {"NamesMatchWithoutCase", "colt45", "WARHEAD", "HollowPoint"},
    {"EmptyValueIsSetToNothing", "HOSP", "Cost", ""},
    {"KeyTheFileLeavesToTheGame", "E1", "Prerequisite", nullptr},
    {"KeyOnlyInACommentedOutLine", "Parachute", "Image", nullptr},
    {"SectionTheFileLacks", "NoSuchSection", "Strength", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Keys, FactoryRulesValue, testing::ValuesIn(kValueCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
