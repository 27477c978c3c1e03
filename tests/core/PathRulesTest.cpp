/*
 * Table tests for the path helpers under Windows and POSIX rules. PathStyle is passed explicitly,
 * so the results do not depend on the host. They cover the folder of a path, root length,
 * fullness, joining, comparison, separator conversion, and splitting a typed game command into
 * program and arguments. SplitGameCommand receives a callback that answers whether a name exists
 * as a file, and a set backs it so results stay fixed. The last test uses ProgramLocation with the
 * host's own style, hence its _WIN32 branches.
 */
#include "core/shell/PathRules.h"
#include "core/shell/ProgramLocation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tacticon {
namespace {

// The style prefix keeps test names unique, because rows such as "Folder" appear under both
// styles.
std::string CaseName(const char* name, PathStyle style) {
    return std::string(style == PathStyle::Windows ? "Windows_" : "Posix_") + name;
}

struct FolderCase {
    const char* name;
    PathStyle style;
    std::string path;
    std::string folder;   // FolderOfPath
    std::size_t root = 0; // PathRootLength
    bool full = false;    // IsFullPath
};

class PathRulesOfOnePath : public testing::TestWithParam<FolderCase> {};

TEST_P(PathRulesOfOnePath, FolderRootAndFullness) {
    const FolderCase& row = GetParam();
    EXPECT_EQ(FolderOfPath(row.path, row.style), row.folder);
    // GameFolderOfProgram must agree with FolderOfPath on every row.
    EXPECT_EQ(GameFolderOfProgram(row.path, row.style), row.folder);
    EXPECT_EQ(PathRootLength(row.path, row.style), row.root);
    EXPECT_EQ(IsFullPath(row.path, row.style), row.full);
}

constexpr PathStyle kWin = PathStyle::Windows;
constexpr PathStyle kPosix = PathStyle::Posix;

// Root lengths traced: "C:\" is 3, a drive-relative "C:" is 2, and a leading "\" is 1. On a share,
// "\\server\share\" is 2+6+1+5+1 = 15, while the bare share "\\server\share" is 14, its whole
// length. A program in a drive root yields the bare drive "C:". On POSIX, "/RA95.EXE" yields an
// empty folder with root 1, and a backslash is an ordinary name character.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathRulesOfOnePath,
    testing::Values(
        FolderCase{"ProgramInAFolder", kWin, "C:\\Westwood\\Redalert\\RA95.EXE",
                   "C:\\Westwood\\Redalert", 3, true},
        FolderCase{"ProgramInTheDriveRootGivesTheBareDrive", kWin, "C:\\RA95.EXE", "C:", 3, true},
        FolderCase{"ForwardSlashesSeparateToo", kWin, "D:/Games/ra\\RA95.EXE", "D:/Games/ra", 3,
                   true},
        FolderCase{"DriveRelativePathIsNotFull", kWin, "C:Games\\RA95.EXE", "C:Games", 2, false},
        FolderCase{"DriveRelativeNameHasNoFolder", kWin, "C:RA95.EXE", "", 2, false},
        FolderCase{"RootOfTheCurrentDriveIsNotFull", kWin, "\\Games\\RA95.EXE", "\\Games", 1,
                   false},
        FolderCase{"NetworkShare", kWin, "\\\\server\\share\\ra\\RA95.EXE", "\\\\server\\share\\ra",
                   15, true},
        FolderCase{"NetworkShareItself", kWin, "\\\\server\\share", "\\\\server", 14, true},
        FolderCase{"BareNameHasNoFolder", kWin, "RA95.EXE", "", 0, false},
        FolderCase{"BlanksKept", kWin, "C:\\Westwood\\Red Alert\\RA95.exe",
                   "C:\\Westwood\\Red Alert", 3, true},
        FolderCase{"BackslashIsPartOfAPosixName", kPosix, "/games/a\\b/RA95.EXE", "/games/a\\b", 1,
                   true},
        FolderCase{"PosixBackslashPathHasNoFolder", kPosix, "C:\\Westwood\\RA95.EXE", "", 0, false},
        FolderCase{"PosixProgramInTheRoot", kPosix, "/RA95.EXE", "", 1, true},
        FolderCase{"PosixRelative", kPosix, "games/RA95.EXE", "games", 0, false}),
    [](const testing::TestParamInfo<FolderCase>& row) {
        return CaseName(row.param.name, row.param.style);
    });

struct JoinCase {
    const char* name;
    PathStyle style;
    std::string folder;
    std::string joined; // the folder joined with "rules.ini"
};

class PathRulesJoin : public testing::TestWithParam<JoinCase> {};

TEST_P(PathRulesJoin, PutsOneSeparatorBetween) {
    EXPECT_EQ(JoinPath(GetParam().folder, "rules.ini", GetParam().style), GetParam().joined);
}

// Joining adds a separator only when the folder lacks one. A bare "C:" joins as its root,
// "C:\rules.ini", and an empty folder gives the bare name. On POSIX a trailing backslash is part
// of the name, so a slash is still added.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathRulesJoin,
    testing::Values(JoinCase{"Folder", kWin, "C:\\Games", "C:\\Games\\rules.ini"},
                    JoinCase{"DriveRoot", kWin, "C:\\", "C:\\rules.ini"},
                    JoinCase{"BareDriveIsItsRoot", kWin, "C:", "C:\\rules.ini"},
                    JoinCase{"ForwardSlashEndKept", kWin, "C:/Games/", "C:/Games/rules.ini"},
                    JoinCase{"NetworkShare", kWin, "\\\\server\\share",
                             "\\\\server\\share\\rules.ini"},
                    JoinCase{"EmptyFolder", kWin, "", "rules.ini"},
                    JoinCase{"Folder", kPosix, "/games", "/games/rules.ini"},
                    JoinCase{"BackslashEndIsAName", kPosix, "/games\\", "/games\\/rules.ini"},
                    JoinCase{"Root", kPosix, "/", "/rules.ini"}),
    [](const testing::TestParamInfo<JoinCase>& row) {
        return CaseName(row.param.name, row.param.style);
    });

struct SameCase {
    const char* name;
    PathStyle style;
    std::string a;
    std::string b;
    bool same;
};

class PathRulesSamePath : public testing::TestWithParam<SameCase> {};

// Both argument orders are checked, so every row also requires the comparison to be symmetric.
TEST_P(PathRulesSamePath, ComparesAsTheSystemDoes) {
    EXPECT_EQ(SamePath(GetParam().a, GetParam().b, GetParam().style), GetParam().same);
    EXPECT_EQ(SamePath(GetParam().b, GetParam().a, GetParam().style), GetParam().same);
}

// Windows comparison ignores case and slash kind, and counts doubled and trailing separators once.
// "C:\" still differs from "C:", and a leading pair of slashes differs from a single one. POSIX
// compares case and backslashes as written.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathRulesSamePath,
    testing::Values(SameCase{"SlashesAndCaseAreAlike", kWin, "c:/games/RA\\rules.ini",
                             "C:\\Games\\ra\\RULES.INI", true},
                    SameCase{"DoubledAndTrailingSeparatorsCountOnce", kWin, "C:\\Games\\\\ra\\",
                             "C:\\Games\\ra", true},
                    SameCase{"DriveRootIsNotTheBareDrive", kWin, "C:\\", "C:", false},
                    SameCase{"OtherDrive", kWin, "C:\\rules.ini", "D:\\rules.ini", false},
                    SameCase{"NetworkPathKeepsItsOpeningPair", kWin, "//server/share/x",
                             "\\\\Server\\Share\\X", true},
                    SameCase{"NetworkPathIsNotARootedPath", kWin, "\\\\server\\share",
                             "\\server\\share", false},
                    SameCase{"OtherName", kWin, "C:\\rules.ini", "C:\\rules.ini.bak", false},
                    SameCase{"CaseMatters", kPosix, "/games/rules.ini", "/games/RULES.INI", false},
                    SameCase{"BackslashIsNoSlash", kPosix, "/games/rules.ini", "\\games\\rules.ini",
                             false},
                    SameCase{"Equal", kPosix, "/games/rules.ini", "/games/rules.ini", true}),
    [](const testing::TestParamInfo<SameCase>& row) {
        return CaseName(row.param.name, row.param.style);
    });

// Windows turns every forward slash into a backslash, including a share's opening pair, while
// POSIX returns the text unchanged.
TEST(PathRulesNativeSeparators, WindowsWritesBackslashesAndPosixKeepsThePath) {
    EXPECT_EQ(WithNativeSeparators("C:/Users/ann/Documents/rules.ini", kWin),
              "C:\\Users\\ann\\Documents\\rules.ini");
    EXPECT_EQ(WithNativeSeparators("//server/share\\x", kWin), "\\\\server\\share\\x");
    EXPECT_EQ(WithNativeSeparators("/home/ann/a\\b", kPosix), "/home/ann/a\\b");
}

struct CommandCase {
    const char* name;
    std::string line;
    std::vector<std::string> files; // the names that exist as files
    std::string program;
    std::string argumentText;
    std::vector<std::string> arguments;
};

class PathRulesGameCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(PathRulesGameCommand, SplitsProgramAndArguments) {
    const CommandCase& row = GetParam();
    const std::set<std::string> files(row.files.begin(), row.files.end());
    const GameCommand command =
        SplitGameCommand(row.line, [&](const std::string& name) { return files.count(name) > 0; });
    EXPECT_EQ(command.program, row.program);
    EXPECT_EQ(command.argumentText, row.argumentText);
    EXPECT_EQ(command.arguments, row.arguments);
}

// A quoted program runs to its closing quote, or to the end if unclosed. Unquoted blanks are
// resolved by the shortest existing candidate ("C:\Red" beats the full path), then by a candidate
// ending in .exe, and otherwise by the first word. argumentText keeps the trimmed raw rest.
// Arguments follow the Windows command-line rules: 2n backslashes before a quote give n, \" gives
// a quote, and "" inside quotes gives one quote.
INSTANTIATE_TEST_SUITE_P(
    Rows, PathRulesGameCommand,
    testing::Values(
        CommandCase{"ProgramAlone",
                    "C:\\Westwood\\Redalert\\RA95.EXE",
                    {},
                    "C:\\Westwood\\Redalert\\RA95.EXE",
                    "",
                    {}},
        CommandCase{"ProgramAndOption",
                    "C:\\Westwood\\Redalert\\RA95.EXE -nocd",
                    {},
                    "C:\\Westwood\\Redalert\\RA95.EXE",
                    "-nocd",
                    {"-nocd"}},
        CommandCase{"QuotedProgramWithBlanks",
                    "\"C:\\Red Alert\\RA95.EXE\" -nocd  -win",
                    {},
                    "C:\\Red Alert\\RA95.EXE",
                    "-nocd  -win",
                    {"-nocd", "-win"}},
        CommandCase{"UnquotedBlanksEndingInExeStayOneProgram",
                    "C:\\Westwood\\Red Alert\\RA95.exe",
                    {},
                    "C:\\Westwood\\Red Alert\\RA95.exe",
                    "",
                    {}},
        CommandCase{"UnquotedBlanksFoundAsAFile",
                    "C:\\Red Alert\\ra95 -nocd",
                    {"C:\\Red Alert\\ra95"},
                    "C:\\Red Alert\\ra95",
                    "-nocd",
                    {"-nocd"}},
        CommandCase{"ShortestExistingCandidateWins",
                    "C:\\Red Alert\\RA95.EXE -nocd",
                    {"C:\\Red", "C:\\Red Alert\\RA95.EXE"},
                    "C:\\Red",
                    "Alert\\RA95.EXE -nocd",
                    {"Alert\\RA95.EXE", "-nocd"}},
        CommandCase{"UnquotedBlanksAndOptionNothingExists",
                    "C:\\Red Alert\\RA95.EXE -nocd",
                    {},
                    "C:\\Red Alert\\RA95.EXE",
                    "-nocd",
                    {"-nocd"}},
        CommandCase{"FirstWordWhenNothingNamesAProgram",
                    "/usr/games/ra -nocd",
                    {},
                    "/usr/games/ra",
                    "-nocd",
                    {"-nocd"}},
        CommandCase{
            "BlanksAroundTrimmed", "  \tRA95.EXE   -nocd \t", {}, "RA95.EXE", "-nocd", {"-nocd"}},
        CommandCase{"QuotedArgumentKeepsBlanks",
                    "RA95.EXE -map \"my map.ini\" x",
                    {},
                    "RA95.EXE",
                    "-map \"my map.ini\" x",
                    {"-map", "my map.ini", "x"}},
        CommandCase{"BackslashesArePlainBeforeNoQuote",
                    "RA95.EXE C:\\a\\b\\",
                    {},
                    "RA95.EXE",
                    "C:\\a\\b\\",
                    {"C:\\a\\b\\"}},
        CommandCase{"EscapedQuote",
                    "RA95.EXE a\\\"b \"c\"\"d\"",
                    {},
                    "RA95.EXE",
                    "a\\\"b \"c\"\"d\"",
                    {"a\"b", "c\"d"}},
        CommandCase{"EvenBackslashesBeforeAQuoteHalve",
                    "RA95.EXE \"a\\\\\" b",
                    {},
                    "RA95.EXE",
                    "\"a\\\\\" b",
                    {"a\\", "b"}},
        CommandCase{"EmptyQuotedArgument", "RA95.EXE \"\" x", {}, "RA95.EXE", "\"\" x", {"", "x"}},
        CommandCase{"UnclosedQuoteRunsToTheEnd",
                    "\"C:\\Red Alert\\RA95.EXE",
                    {},
                    "C:\\Red Alert\\RA95.EXE",
                    "",
                    {}},
        CommandCase{"Empty", "   ", {}, "", "", {}}),
    [](const testing::TestParamInfo<CommandCase>& row) { return std::string(row.param.name); });

// A typed command is kept whole in m_gameExe, while m_gameDir moves to its program's folder. A
// bare program name without a folder leaves m_gameDir as it was.
TEST(PathRulesGameCommand, TypedCommandMovesTheGameFolderToTheProgramsFolder) {
    ProgramLocation location;
    location.m_gameDir = "/old";
#ifdef _WIN32
    location.TakeTypedProgram("C:\\Games\\Red Alert\\RA95.EXE -nocd");
    EXPECT_EQ(location.m_gameDir, "C:\\Games\\Red Alert");
    EXPECT_EQ(location.m_gameExe, "C:\\Games\\Red Alert\\RA95.EXE -nocd");
#else
    location.TakeTypedProgram("/games/Red Alert/RA95.EXE -nocd");
    EXPECT_EQ(location.m_gameDir, "/games/Red Alert");
    EXPECT_EQ(location.m_gameExe, "/games/Red Alert/RA95.EXE -nocd");
#endif
    location.TakeTypedProgram("RA95.EXE -nocd");
#ifdef _WIN32
    EXPECT_EQ(location.m_gameDir, "C:\\Games\\Red Alert");
#else
    EXPECT_EQ(location.m_gameDir, "/games/Red Alert");
#endif
}

} // namespace
} // namespace tacticon
