/*
 * Checks the pure helpers behind the Windows uninstall on fixed input: the values registered for
 * the uninstall entry, the CRLF text of the install list and its parsing, the order and filtering
 * of the paths removed, and recognition of the uninstall argument.
 */
#include "setup/SetupWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tacticon {
namespace {

TEST(SetupWindowsUninstall, RegistersTheNameTheIconAndTheQuotedRemovalCommand) {
    // Expected in this exact order, and only NoModify and NoRepair set the third field; the
    // removal command quotes the Setup.exe path because it may hold spaces.
    const std::vector<UninstallValue> expected = {
        {"DisplayName", "Tacticon"},
        {"DisplayVersion", "1.0"},
        {"Publisher", "Tacticon"},
        {"InstallLocation", "C:\\Users\\ann\\AppData\\Local\\Programs\\Tacticon"},
        {"DisplayIcon", "C:\\Users\\ann\\AppData\\Local\\Programs\\Tacticon\\tacticon.exe"},
        {"UninstallString",
         "\"C:\\Users\\ann\\AppData\\Local\\Programs\\Tacticon\\Setup.exe\" /uninstall"},
        {"NoModify", "1", true},
        {"NoRepair", "1", true}};
    EXPECT_EQ(UninstallValues("C:\\Users\\ann\\AppData\\Local\\Programs\\Tacticon", "1.0"),
              expected);
}

TEST(SetupWindowsUninstall, TheListIsOnePathALineWithCrLfAndReadsBack) {
    const std::vector<std::string> paths = {"C:\\P\\tacticon.exe", "C:\\Start Menu\\Tacticon.lnk"};
    EXPECT_EQ(InstallListText(paths), "C:\\P\\tacticon.exe\r\nC:\\Start Menu\\Tacticon.lnk\r\n");
    EXPECT_EQ(ParseInstallList(InstallListText(paths)), paths);
    // Empty lines are skipped, and a bare LF also ends a line.
    EXPECT_EQ(ParseInstallList("a\n\r\nb"), (std::vector<std::string>{"a", "b"}));
}

TEST(SetupWindowsUninstall, RemovesWhatTheListNamesButTheUsersRulesFileAndTheListLast) {
    const std::vector<std::string> listed = {"C:\\P\\tacticon.exe", "C:\\Docs\\Tacticon\\rules.ini",
                                             "C:\\P\\install.lst", "C:\\Desktop\\Tacticon.lnk"};
    // The user's rules file is matched regardless of letter case and of slash or backslash, and
    // the list file moves to the end so it is removed last.
    EXPECT_EQ(PathsToRemove(listed, "C:\\P\\install.lst", "c:/docs/tacticon/RULES.INI"),
              (std::vector<std::string>{"C:\\P\\tacticon.exe", "C:\\Desktop\\Tacticon.lnk",
                                        "C:\\P\\install.lst"}));
}

TEST(SetupWindowsUninstall, IsAskedForBySlashOrDashesInAnyCase) {
    const auto asks = [](std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        return WantsUninstall(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_TRUE(asks({"Setup.exe", "/uninstall"}));
    EXPECT_TRUE(asks({"Setup.exe", "--yes", "/UNINSTALL"}));
    EXPECT_TRUE(asks({"Setup.exe", "--uninstall"}));
    EXPECT_FALSE(asks({"Setup.exe", "--yes"}));
    // argv[0] is skipped, so /uninstall as the program name does not count.
    EXPECT_FALSE(asks({"/uninstall"})); // the program's own name is no argument
}

} // namespace
} // namespace tacticon
