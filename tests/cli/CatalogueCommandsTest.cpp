#include "cli/Cli.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliResult {
    int exitCode;
    std::string out;
    std::string err;
};

CliResult Invoke(std::initializer_list<std::string> args) {
    std::vector<std::string> words{"tacticon-cli"};
    words.insert(words.end(), args);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    std::ostringstream out, err;
    const int code = tacticon::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

TEST(CliCatalogue, PrintsAnEntrysText) {
    const CliResult result = Invoke({"catalogue", "2101"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "E1=Rifle soldier|21240|3\n");
    EXPECT_EQ(result.err, "");
}

TEST(CliCatalogue, PrintsAKeyListWithItsOwnLineFeeds) {
    const CliResult result = Invoke({"catalogue", "209"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "FineDiffControl|10094\nMCVUndeploy|10095\n");
}

TEST(CliCatalogue, AbsentEntryIsAnError) {
    const CliResult result = Invoke({"catalogue", "2124"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "No catalogue entry 2124\n");
}

TEST(CliCatalogue, IdBeyondSixteenBitsIsRefused) {
    EXPECT_NE(Invoke({"catalogue", "65536"}).exitCode, 0);
}

TEST(CliKeys, ListsAnItemsRunWithTypeBoundsAndDefault) {
    const CliResult result = Invoke({"keys", "colt45"});
    EXPECT_EQ(result.exitCode, 0);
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

TEST(CliKeys, ListsAFlatSectionsKeyList) {
    const CliResult result = Invoke({"keys", "Powerups"});
    EXPECT_EQ(result.exitCode, 0);
    std::istringstream lines(result.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, "Armor\tPowerup\t0..100\t\"10,ARMOR,2.0\"");
    EXPECT_EQ(second, "Cloak\tPowerup\t0..100\t\"0,STEALTH2\"");
}

TEST(CliKeys, ListsTheMultiChoiceDefaultByName) {
    const CliResult result = Invoke({"keys", "V2RL"});
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              "Prerequisite\tMultiChoice\t14000..14015\t\"14006,14007\" weap,dome");
}

TEST(CliKeys, UnknownSectionIsAnError) {
    const CliResult result = Invoke({"keys", "Hard"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "The catalogue knows no section [Hard]\n");
}

} // namespace
