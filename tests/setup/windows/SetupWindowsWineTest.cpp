/*
 * Runs a real Windows installation in a per-process temporary folder through FinishWindowsInstall
 * and then RunWindowsUninstall, checking the side effects in the registry, the Start menu and the
 * install folder. The two helpers read back what Setup leaves behind: a per-user registry text
 * value and the path of its Start-menu shortcut.
 */
#include "setup/SetupWindows.h"

#include <gtest/gtest.h>

#include <windows.h>

// After windows.h: the shell's header needs its types.
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tacticon {
namespace {

namespace fs = std::filesystem;

std::string RegistryText(const char* key, const char* name) {
    char value[MAX_PATH + 1] = {};
    DWORD size = sizeof value - 1;
    if (::RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return "<none>";
    }
    return value;
}

// Uses the per-user Programs folder of the Start menu.
std::string StartMenuLink() {
    char programs[MAX_PATH + 1] = {};
    EXPECT_TRUE(SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, 0, programs)));
    return std::string(programs) + "\\" + kShortcutName;
}

// An installation in a folder of the test's own: the Start-menu entry, the list and the
// registration that Setup adds, and their removal, which keeps the user's rules file.
TEST(SetupWindowsOnWindows, InstallAddsShortcutListAndRegistrationAndUninstallTakesThemAway) {
    char temp[MAX_PATH + 1] = {};
    ASSERT_GT(::GetTempPathA(MAX_PATH, temp), 0u);
    // The process id in the folder name keeps parallel runs apart.
    const std::string top =
        std::string(temp) + "tacticon-setup-test-" + std::to_string(::GetCurrentProcessId());
    const SetupFolders folders{top + "\\Programs\\Tacticon", top + "\\Documents\\Tacticon",
                               "C:\\Westwood\\Red Alert"};
    fs::create_directories(folders.installDir);
    fs::create_directories(folders.workDir);
    for (const char* name : {"tacticon.exe", "tacticon-cli.exe", "readme.txt"}) {
        std::ofstream(folders.installDir + "\\" + name) << name;
    }
    std::ofstream(folders.workDir + "\\rules.ini") << "[E1]\r\nStrength=45\r\n";
    // Sets the work folder under the per-user settings key before finishing; it is deleted again
    // at the end so the registry is left as found.
    const char* settingKey = "Software\\Tacticon\\tacticon\\Setting";
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, settingKey, "Work", REG_SZ,
                                folders.workDir.c_str(),
                                static_cast<DWORD>(folders.workDir.size() + 1)),
              ERROR_SUCCESS);

    std::vector<std::string> problems;
    // problems collects each step that failed, and none is expected.
    FinishWindowsInstall(folders, false, problems);

    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(fs::exists(folders.installDir + "\\Setup.exe"));
    EXPECT_TRUE(fs::exists(StartMenuLink()));
    EXPECT_EQ(RegistryText(kUninstallKey, "UninstallString"),
              "\"" + folders.installDir + "\\Setup.exe\" /uninstall");
    // Closed before the uninstall, since an open handle would keep the list file from being
    // deleted.
    std::ifstream list(folders.installDir + "\\" + kInstallListName, std::ios::binary);
    const std::string listed((std::istreambuf_iterator<char>(list)), {});
    list.close();
    // Listed in order: the program files in the install folder, then the copied Setup.exe, then
    // the shortcut; the rules file in the work folder is not listed.
    EXPECT_EQ(ParseInstallList(listed),
              (std::vector<std::string>{folders.installDir + "\\tacticon.exe",
                                        folders.installDir + "\\tacticon-cli.exe",
                                        folders.installDir + "\\readme.txt",
                                        folders.installDir + "\\Setup.exe", StartMenuLink()}));

    std::string install = folders.installDir;
    std::vector<char*> argv = {const_cast<char*>("Setup.exe"), const_cast<char*>("/uninstall"),
                               const_cast<char*>("--install-dir"), install.data(),
                               const_cast<char*>("--yes")};
    // The uninstall gets the same arguments a user would give, with the install folder and --yes,
    // and must return 0.
    EXPECT_EQ(RunWindowsUninstall(static_cast<int>(argv.size()), argv.data(), true), 0);

    EXPECT_FALSE(fs::exists(folders.installDir));
    EXPECT_FALSE(fs::exists(StartMenuLink()));
    EXPECT_EQ(RegistryText(kUninstallKey, "UninstallString"), "<none>");
    // The user's rules file survives the uninstall.
    EXPECT_TRUE(fs::exists(folders.workDir + "\\rules.ini"));

    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, settingKey, "Work");
    std::error_code error;
    // The error_code form keeps cleanup from throwing if something is left behind.
    fs::remove_all(top, error);
}

} // namespace
} // namespace tacticon
