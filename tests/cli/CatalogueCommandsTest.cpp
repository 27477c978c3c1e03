/*
 * Checks the catalogue and keys commands, run in-process through RunTool. A found entry prints its
 * text and exits 0, a missing one prints a message on stderr and exits 1, and an id above sixteen
 * bits fails. The keys command prints each key of a section as tab-separated name, type, bounds
 * and quoted default.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tacticon::test::CliRun;
using tacticon::test::RunTool;

TEST(CliCatalogue, PrintsAnEntrysText) {
    const CliRun result = RunTool({"catalogue", "2101"});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "E1=Rifle soldier|21240|3\n");
    EXPECT_EQ(result.err, "");
}

// The line feed between the two keys is part of the entry's text, as the test's name says.
TEST(CliCatalogue, PrintsAKeyListWithItsOwnLineFeeds) {
    const CliRun result = RunTool({"catalogue", "209"});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "FineDiffControl|10094\nMCVUndeploy|10095\n");
}

TEST(CliCatalogue, AbsentEntryIsAnError) {
    const CliRun result = RunTool({"catalogue", "2124"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "No catalogue entry 2124\n");
}

// Only a nonzero exit is required here, not a particular code or message.
TEST(CliCatalogue, IdBeyondSixteenBitsIsRefused) {
    EXPECT_NE(RunTool({"catalogue", "65536"}).code, 0);
}

// Keys without bounds print "-" in that column, and a Choice default is followed by the name of
// the choice it picks, as "3202" Invisible.
TEST(CliKeys, ListsAnItemsRunWithTypeBoundsAndDefault) {
    const CliRun result = RunTool({"keys", "colt45"});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, "Anim\tChoice\t3600..3603\t\"3600\" None\n"
                          "Burst\tInteger\t0..32767\t\"1\"\n"
                          "Camera\tYesNo\t-\t\"N\"\n"
                          "Charges\tYesNo\t-\t\"N\"\n"
                          "Damage\tInteger\t0..32767\t\"50\"\n"
                          "Projectile\tChoice\t3201..3217\t\"3202\" Invisible\n"
                          "ROF\tInteger\t0..32767\t\"5\"\n"
                          "Range\tReal\t-\t\"5.75\"\n"
                          "Report\tChoice\t3500..3517\t\"3501\" GUN5\n"
                          "Speed\tInteger\t0..100\t\"100\"\n"
                          "Warhead\tChoice\t4300..4307\t\"4301\" HE\n"
                          "Supress\tYesNo\t-\t\"N\"\n"
                          "TurboBoost\tYesNo\t-\t\"N\"\n");
}

// Only the first two lines are compared: a Powerup default keeps its commas inside the quotes.
TEST(CliKeys, ListsAFlatSectionsKeyList) {
    const CliRun result = RunTool({"keys", "Powerups"});
    EXPECT_EQ(result.code, 0);
    std::istringstream lines(result.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, "Armor\tPowerup\t0..100\t\"10,ARMOR,2.0\"");
    EXPECT_EQ(second, "Cloak\tPowerup\t0..100\t\"0,STEALTH2\"");
}

// A MultiChoice default lists its ids in quotes, then their names joined by commas.
TEST(CliKeys, ListsTheMultiChoiceDefaultByName) {
    const CliRun result = RunTool({"keys", "V2RL"});
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "Prerequisite\tMultiChoice\t14000..14015\t\"14006,14007\" weap,dome");
}

// The message names the section in brackets, and nothing goes to stdout.
TEST(CliKeys, UnknownSectionIsAnError) {
    const CliRun result = RunTool({"keys", "Hard"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "The catalogue knows no section [Hard]\n");
}

} // namespace
