/*
 * Table tests of ParseEditorCommandLine. Each row gives an argument list and the mode, rules path,
 * error and layer paths it must produce, and each row runs as one gtest case named after the row.
 */
#include "core/shell/EditorCommandLine.h"

#include <gtest/gtest.h>

using namespace tacticon;

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    EditorMode mode;
    std::string rulesPath;
    std::string error;
    // This defaults to empty, so rows without --layer need not list it.
    std::vector<std::string> layers = {};
};

class EditorCommandLineTable : public testing::TestWithParam<CommandLineCase> {};

TEST_P(EditorCommandLineTable, ReadsTheModeAndTheFileName) {
    const CommandLineCase& c = GetParam();
    const EditorCommandLine line = ParseEditorCommandLine(c.arguments);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.rulesPath, c.rulesPath);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.layerPaths, c.layers);
}

// Arguments that are not options are joined with single spaces into one path, and an option may
// come before or after the file. A refused line leaves the path empty and carries the message.
// "--" ends the options, while names starting with a single dash are taken as file names.
const CommandLineCase kCases[] = {
    {"NoArgumentsEditsWhatTheSearchFinds", {}, EditorMode::Edit, "", ""},
    {"ArgumentsAreJoinedIntoOnePath", {"My", "rules.ini"}, EditorMode::Edit, "My rules.ini", ""},
    {"CheckTakesTheOtherArgumentsAsTheFile", {"--check", "x.ini"}, EditorMode::Check, "x.ini", ""},
    {"CheckMayFollowTheFile", {"x.ini", "--check"}, EditorMode::Check, "x.ini", ""},
    {"HelpWinsOverCheck", {"--check", "--help"}, EditorMode::Help, "", ""},
    {"VersionIsAnOption", {"--version"}, EditorMode::Version, "", ""},
    {"UnknownOptionIsRefusedNotOpened",
     {"--helps"},
     EditorMode::Refused,
     "",
     "unknown option --helps (--help lists the options)"},
    {"UnknownOptionAfterTheFileIsRefusedToo",
     {"rules.ini", "--bogus"},
     EditorMode::Refused,
     "",
     "unknown option --bogus (--help lists the options)"},
    {"DoubleDashEndsTheOptions", {"--", "--odd.ini"}, EditorMode::Edit, "--odd.ini", ""},
    {"SingleDashNamesAreFileNames", {"-x.ini"}, EditorMode::Edit, "-x.ini", ""},
    {"LayersComeBottomToTop",
     {"rules.ini", "--layer", "a.ini", "--layer", "b.ini"},
     EditorMode::Edit,
     "rules.ini",
     "",
     {"a.ini", "b.ini"}},
    {"LayerWithoutAFileIsRefused",
     {"rules.ini", "--layer"},
     EditorMode::Refused,
     "",
     "--layer needs the file of a layer"},
};

// gtest needs each row name to be a valid identifier, so the names carry no spaces.
INSTANTIATE_TEST_SUITE_P(EditorCommandLine, EditorCommandLineTable, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
