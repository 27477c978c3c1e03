/*
 * Runs the command-line tool's `table` command against the game's factory rules file and checks
 * what it prints. Each fixture test calls RunTool with the arguments a user would type and reads
 * the exit code, standard output and standard error from the returned CliRun. LineStarting picks
 * out one row by the section name that opens it. Write, from the CliFolderTest fixture, puts a
 * layer file in a fresh folder before a run. TableRefusals feeds bad arguments, swaps the
 * placeholder FACTORY for the real path, and expects a given exit code with nothing on standard
 * output.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using tacticon::test::CliRun;
using tacticon::test::RunTool;

const std::string kFactory = std::string(TACTICON_DATA_DIR) + "/factory-rules.ini";
const std::string kExpansion = std::string(TACTICON_DATA_DIR) + "/factory-rules-aftermath.ini";

class TableCommands : public tacticon::test::CliFolderTest {};

// The first line after the heading that begins with `start`; empty when there is none.
std::string LineStarting(const std::string& text, const std::string& start) {
    // Searching for a newline before `start` skips the heading line and keeps a match from landing
    // mid-line, so a row on the very first line is never found.
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos) {
        return {};
    }
    // If the row is the last line and has no newline, find gives npos; the unsigned length then
    // wraps to a huge count, which substr clamps to the end of the text.
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST_F(TableCommands, PrintsTheVehiclesOfTheFactoryFileAsTsv) {
    const CliRun run = RunTool({"table", kFactory});
    EXPECT_EQ(run.code, 0) << run.err;
    // Only the heading line is compared here: nineteen tab-separated column names.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Section\tName\tCost\tStrength\tArmor\tSpeed\tSight\tTechLevel\tOwner\tPrerequisite\t"
              "Points\tPrimary\tPrimary Damage\tPrimary ROF\tPrimary Range\tSecondary\t"
              "Secondary Damage\tSecondary ROF\tDamage/min");
    // The three empty fields after the Primary Range of 4.75 are the Secondary columns of a
    // vehicle with no second weapon.
    EXPECT_EQ(LineStarting(run.out, "2TNK\t"),
              "2TNK\tMedium tank\t800\t400\theavy\t8\t5\t6\tallies\tweap\t40\t90mm\t30\t50\t4.75\t"
              "\t\t\t540");
    // The heading and the game's fourteen land vehicles.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 15);
}

TEST_F(TableCommands, TakesTheKindAndTheFormatAfterTheFile) {
    const CliRun run = RunTool({"table", kFactory, "--kind", "warheads", "--format", "csv"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The game reads 30% as 76/256 of the damage: 29.69%.
    EXPECT_EQ(LineStarting(run.out, "AP,"),
              "AP,AP,\"30%,75%,75%,100%,50%\",3,yes,yes,,29.69%,75%,75%,100%,50%");
}

TEST_F(TableCommands, JsonNamesTheLayerOfEachCell) {
    const std::string map = Write("MAP.INI", "[2TNK]\r\nCost=700\r\n");
    const CliRun run = RunTool({"table", kFactory, "--layer", map, "--format", "json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["kind"], "vehicles");
    // Index 3 is taken to be the medium tank's row, which the next check confirms by its section.
    const nlohmann::json& medium = j["rows"][3];
    EXPECT_EQ(medium["section"], "2TNK");
    // The layer's Cost=700 overrides the factory value, so this cell names the layer file as its
    // source, while the untouched Strength still names the factory file.
    EXPECT_EQ(medium["cells"]["Cost"]["value"], "700");
    EXPECT_EQ(medium["cells"]["Cost"]["layer"], map);
    EXPECT_EQ(medium["cells"]["Strength"]["layer"], kFactory);
    // A weapon column's cell names the weapon section it was read from, not the vehicle's.
    EXPECT_EQ(medium["cells"]["Primary ROF"]["section"], "90mm");
}

TEST_F(TableCommands, AgainstPairsTheValuesOfTwoFiles) {
    std::string text = tacticon::test::ReadText(kFactory);
    text.replace(text.find("Cost=800"), 8, "Cost=750");
    const std::string mod = Write("MOD.INI", text);
    const CliRun run = RunTool({"table", mod, "--against", kFactory});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string medium = LineStarting(run.out, "2TNK\t");
    // The first 28 characters hold the modified file's Cost 750 followed by the factory file's
    // 800, then Strength.
    EXPECT_EQ(medium.substr(0, 28), "2TNK\tMedium tank\t750\t800\t400");
    // The last column names the columns whose values differ between the two files.
    EXPECT_EQ(medium.substr(medium.rfind('\t')), "\tCost");
    EXPECT_EQ(LineStarting(run.out, "1TNK\t").back(), '\t'); // nothing differs
}

TEST_F(TableCommands, ListsTheExpansionsUnitsOverItsFile) {
    const CliRun run = RunTool({"table", kFactory, "--layer", kExpansion, "--kind", "infantry"});
    EXPECT_EQ(run.code, 0) << run.err;
    // These infantry rows are only checked for being present once the expansion file is layered
    // over the factory file.
    EXPECT_FALSE(LineStarting(run.out, "SHOK\t").empty());
    EXPECT_FALSE(LineStarting(run.out, "MECH\t").empty());
}

struct RefusalCase {
    std::string name;
    std::vector<std::string> args;
    int code;
};

class TableRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(TableRefusals, ExitWithTheCodeOfTheRule) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& arg : args) {
        if (arg == "FACTORY") {
            arg = kFactory;
        }
    }
    const CliRun run = RunTool(args);
    // Argument errors exit with 64 and an unreadable file with 2.
    EXPECT_EQ(run.code, GetParam().code) << run.err;
    EXPECT_TRUE(run.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TableRefusals,
    testing::Values(RefusalCase{"UnknownKind", {"table", "FACTORY", "--kind", "tanks"}, 64},
                    RefusalCase{"UnknownFormat", {"table", "FACTORY", "--format", "xml"}, 64},
                    RefusalCase{"NoFile", {"table"}, 64},
                    RefusalCase{"MissingFile", {"table", "/nonexistent/RULES.INI"}, 2},
                    RefusalCase{"MissingOther",
                                {"table", "FACTORY", "--against", "/nonexistent/OTHER.INI"},
                                2}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
