/*
 * Tests the validate and diff subcommands through RunTool, plus validate once through the built
 * binary. validate prints one "path:line: kind: message" line per finding on stdout and exits 1
 * when there is any, 0 and nothing when there is none, and 2 with a message on stderr when the
 * file cannot be read. diff prints "[Section] Key: old -> new" lines, comparing a file with the
 * built-in values or, given a second file, with that file. --ini prints the changes as INI text
 * instead.
 */
#include "CliTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tacticon::test::CliRun;
using tacticon::test::RunTool;

const std::string kFactory = std::string(TACTICON_DATA_DIR) + "/factory-rules.ini";

class InsightCommands : public tacticon::test::CliFolderTest {};

TEST_F(InsightCommands, ValidatePrintsFileLineAndExitsOne) {
    const std::string path =
        Write("mod.ini", "[E1]\r\nStrength=60\r\nPrimary=Colt46\r\n[e2]\r\nCost=\r\n");
    const CliRun run = RunTool({"validate", path});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out,
              path + ":3: unknown name: [E1] Primary = Colt46: no weapon named Colt46\n" + path +
                  ":4: letter case: section [e2]: the game spells it [E2] and will not find this "
                  "one\n" +
                  path + ":5: empty value: [e2] Cost has no value: the game skips the line\n");
}

TEST_F(InsightCommands, ValidateOfACleanFileSaysNothing) {
    const CliRun run = RunTool({"validate", Write("mod.ini", "[E1]\r\nStrength=60\r\n")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(InsightCommands, ValidateOfTheFactoryFileReportsItsOwnSlips) {
    const CliRun run = RunTool({"validate", kFactory});
    EXPECT_EQ(run.code, 1);
    // Only this one finding is checked; the output holds others as well.
    EXPECT_NE(run.out.find(kFactory + ":2134: unknown name: [Camera] Projectile = Inivisble: no "
                                      "projectile named Inivisble\n"),
              std::string::npos);
}

TEST_F(InsightCommands, MissingFileExitsTwo) {
    const std::string path = (m_dir / "none.ini").string();
    // Both subcommands share the same code and the same unreadable-file message.
    for (const char* command : {"validate", "diff"}) {
        const CliRun run = RunTool({command, path});
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, "tacticon-cli: cannot read " + path + ": No such file or directory\n");
    }
}

TEST_F(InsightCommands, DiffAgainstTheDefaultsAndAgainstAnotherFile) {
    const std::string mod =
        Write("mod.ini", "[E1]\r\nStrength=60\r\n[General]\r\nCrateMinimum=2\r\n");
    // Against the built-in values the lines come [General] first, then [E1], not in mod.ini's own
    // order.
    CliRun run = RunTool({"diff", mod});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "[General] CrateMinimum: 1 -> 2\n"
                       "[E1] Strength: 50 -> 60\n");

    // Diffing the factory file alone prints nothing.
    run = RunTool({"diff", kFactory});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");

    // With two files, the second gives the old side and the first the new. CrateMinimum goes from
    // the factory's 1 to mod.ini's 2, and keys only the factory sets end in (not set).
    run = RunTool({"diff", mod, kFactory});
    EXPECT_EQ(run.out, "[General] CrateMinimum: 1 -> 2\n"
                       "[General] UnitCrateType: none -> (not set)\n"
                       "[IQ] Production: 5 -> (not set)\n"
                       "[England] Armor: 1.1 -> (not set)\n"
                       "[Germany] Firepower: 1.1 -> (not set)\n"
                       "[France] ROF: 1.1 -> (not set)\n"
                       "[Turkey] Groundspeed: 1.0 -> (not set)\n"
                       "[E1] Strength: 50 -> 60\n"
                       "[Colt45] Warhead: HollowPoint -> (not set)\n"
                       // The music's first scenarios: text without a known built-in value.
                       "[ThemeControl] BIGF226M: 1,Soviet -> (not set)\n"
                       "[ThemeControl] CRUS226M: 1,Allies -> (not set)\n"
                       "[ThemeControl] FAC1226M: 1,Soviet -> (not set)\n"
                       "[ThemeControl] HELL226M: 1 -> (not set)\n"
                       "[ThemeControl] FAC2226M: 2,Soviet -> (not set)\n"
                       "[ThemeControl] RUN1226M: 2,Soviet -> (not set)\n"
                       "[ThemeControl] TREN226M: 3,Soviet -> (not set)\n"
                       "[ThemeControl] WORK226M: 3,Allies -> (not set)\n"
                       "[ThemeControl] AWAIT: 4 -> (not set)\n"
                       "[ThemeControl] DENSE_R: 5,Soviet -> (not set)\n"
                       "[ThemeControl] FOGGER1A: 5,Allies -> (not set)\n"
                       "[ThemeControl] MUD1A: 6 -> (not set)\n"
                       "[ThemeControl] RADIO2: 7,Soviet -> (not set)\n"
                       "[ThemeControl] ROLLOUT: 7,Allies -> (not set)\n"
                       "[ThemeControl] SNAKE: 8 -> (not set)\n"
                       "[ThemeControl] TERMINAT: 9,Soviet -> (not set)\n"
                       "[ThemeControl] TWIN: 9,Allies -> (not set)\n"
                       "[ThemeControl] VECTOR1A: 10 -> (not set)\n"
                       "[ThemeControl] SMSH226M: 11 -> (not set)\n");

    // --ini drops the old values and the CR LF of the input: LF lines, with a blank line between
    // sections.
    run = RunTool({"diff", mod, "--ini"});
    EXPECT_EQ(run.out, "[General]\nCrateMinimum=2\n\n[E1]\nStrength=60\n");
}

TEST(InsightCommandsBinary, RealBinaryValidatesTheFactoryFileWithExitOne) {
    const std::string command = std::string(TACTICON_CLI_BINARY) + " validate " + kFactory;
    // popen runs the command through the shell and hands back its stdout.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    int lines = 0;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        ++lines;
    // pclose returns the wait status; WIFEXITED and WEXITSTATUS split it into a normal exit and
    // its code.
    const int status = pclose(pipe);
    // 45 slips of the file's own, and 15 lines the game reads otherwise than the file means: the
    // three difficulty levels' Firepower, GameSpeeBias, five projectiles' Inaccurate, four keys
    // no reader asks for (LZScanRadius, AIPlayers, Saboteur, RangeLimit twice), OreExplosive=no.
    EXPECT_EQ(lines, 60);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
