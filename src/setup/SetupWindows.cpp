/*
 * Builds a per-user Windows installation's extras and later removes them. The portable helpers
 * produce the uninstall registration values, write and parse the install list as lines, and choose
 * which listed paths to delete. The Windows part copies Setup into the install folder, creates
 * shortcuts through the shell's COM link object, and writes the list and the registration under
 * HKEY_CURRENT_USER. FinishWindowsInstall runs after a successful install. RunWindowsUninstall
 * undoes the install, first restarting from a temporary copy when Setup runs from inside the
 * install folder.
 */
#include "setup/SetupWindows.h"

#include "core/Text.h"
#include "core/Version.h"
#include "setup/SetupFiles.h"

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

// After windows.h: these need its types.
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#endif

namespace tacticon {

namespace {

// Windows' comparison of two full paths: letters without case, "/" as "\".
bool SameWindowsPath(const std::string& a, const std::string& b) {
    // The lengths must match first and nothing is normalized beyond case and slashes, so "C:\a\\b"
    // and "C:\a\b" differ.
    const auto norm = [](char c) { return c == '/' ? '\\' : LowerAscii(c); };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return norm(x) == norm(y); });
}

std::string JoinWindows(const std::string& folder, const std::string& name) {
    // Avoids a doubled separator: "C:\" with "x" gives "C:\x".
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        return folder + name;
    }
    return folder + '\\' + name;
}

} // namespace

std::vector<UninstallValue> UninstallValues(const std::string& installDir,
                                            const std::string& version) {
    // A third field of true marks a value stored as a DWORD. UninstallString quotes the path so
    // spaces survive, and passes the /uninstall switch that WantsUninstall recognizes.
    return {
        {"DisplayName", "Tacticon"},
        {"DisplayVersion", version},
        {"Publisher", "Tacticon"},
        {"InstallLocation", installDir},
        {"DisplayIcon", JoinWindows(installDir, "tacticon.exe")},
        {"UninstallString", "\"" + JoinWindows(installDir, "Setup.exe") + "\" /uninstall"},
        {"NoModify", "1", true},
        {"NoRepair", "1", true},
    };
}

std::string InstallListText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        // Every path, the last one included, ends with CRLF.
        text += path + "\r\n";
    }
    return text;
}

std::vector<std::string> ParseInstallList(const std::string& text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    // Splits on LF and drops one CR before it, so text with LF only also parses. Empty lines are
    // skipped: "a\r\n\r\nb" gives a and b.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            paths.push_back(line);
        }
        start = end + 1;
    }
    return paths;
}

std::vector<std::string> PathsToRemove(const std::vector<std::string>& listed,
                                       const std::string& listPath, const std::string& keep) {
    std::vector<std::string> paths;
    for (const std::string& path : listed) {
        // The kept rules file and the list itself are dropped wherever they appear. The list is
        // then appended, so it is deleted after everything else.
        if (!SameWindowsPath(path, keep) && !SameWindowsPath(path, listPath)) {
            paths.push_back(path);
        }
    }
    paths.push_back(listPath);
    return paths;
}

bool WantsUninstall(int argc, char** argv) {
    // argv[0] is skipped. Either spelling, in any letter case and at any position, counts.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (EqualsNoCase(argument, "/uninstall") || EqualsNoCase(argument, "--uninstall")) {
            return true;
        }
    }
    return false;
}

#ifdef _WIN32

namespace {

namespace fs = std::filesystem;

std::string ShellFolder(int csidl) {
    char path[MAX_PATH + 1] = {};
    // Any failure gives an empty string, and callers then skip that shortcut.
    if (FAILED(::SHGetFolderPathA(nullptr, csidl, nullptr, 0, path))) {
        return {};
    }
    return path;
}

std::string ThisProgram() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the name was cut, which is treated as no name.
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type separator = path.find_last_of("\\/");
    // Returns the folder without its trailing separator; a path with no separator gives empty.
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // The first call measures the length including the terminator, since -1 is passed as the input
    // length. The second call fills the buffer, and the terminator is then trimmed. The ANSI code
    // page is used, like the A-suffixed calls in this file.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return wide;
}

// A shell link at `link` that starts `target` in `folder`.
bool CreateShortcut(const std::string& link, const std::string& target, const std::string& folder,
                    const std::string& description) {
    // CoUninitialize runs only when this call succeeded, which includes S_FALSE when the thread
    // already had COM, so the two calls stay balanced.
    const HRESULT init = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* shellLink = nullptr;
    bool made = false;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IShellLinkW, reinterpret_cast<void**>(&shellLink)))) {
        shellLink->SetPath(Wide(target).c_str());
        shellLink->SetWorkingDirectory(Wide(folder).c_str());
        shellLink->SetDescription(Wide(description).c_str());
        shellLink->SetIconLocation(Wide(target).c_str(), 0);
        IPersistFile* file = nullptr;
        if (SUCCEEDED(
                shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            // Only the save decides the result; the Set calls before it are not checked.
            made = SUCCEEDED(file->Save(Wide(link).c_str(), TRUE));
            file->Release();
        }
        shellLink->Release();
    }
    if (SUCCEEDED(init)) {
        ::CoUninitialize();
    }
    return made;
}

bool WriteUninstallKey(const std::vector<UninstallValue>& values) {
    HKEY key = nullptr;
    // Opens or creates the key. Each value is tried even after one fails, and any failure makes
    // the result false.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kUninstallKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    bool written = true;
    for (const UninstallValue& value : values) {
        LONG status = 0;
        if (value.isNumber) {
            // std::stoul throws on text that is not a number; the values marked as numbers in
            // UninstallValues are "1".
            const DWORD number = static_cast<DWORD>(std::stoul(value.value));
            status = ::RegSetValueExA(key, value.name.c_str(), 0, REG_DWORD,
                                      reinterpret_cast<const BYTE*>(&number), sizeof number);
        } else {
            // size + 1 stores the terminating null together with the string.
            status = ::RegSetValueExA(key, value.name.c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(value.value.c_str()),
                                      static_cast<DWORD>(value.value.size() + 1));
        }
        written = written && status == ERROR_SUCCESS;
    }
    ::RegCloseKey(key);
    return written;
}

// The folder of an installation as its registration records it; empty when there is none.
std::string RegisteredInstallDir() {
    char value[MAX_PATH + 1] = {};
    // One byte is held back so the buffer always stays terminated.
    DWORD size = sizeof value - 1;
    if (::RegGetValueA(HKEY_CURRENT_USER, kUninstallKey, "InstallLocation", RRF_RT_REG_SZ, nullptr,
                       value, &size) != ERROR_SUCCESS) {
        return {};
    }
    return value;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A file that could not be opened gives an empty string, which parses as an empty list.
    text << file.rdbuf();
    return text.str();
}

// quiet writes to the console and flushes, so the line appears before the program ends. Otherwise
// a message box shows, with an icon chosen by bError.
void Report(const std::string& text, bool quiet, bool bError) {
    if (quiet) {
        std::fputs((text + "\n").c_str(), bError ? stderr : stdout);
        std::fflush(bError ? stderr : stdout);
        return;
    }
    ::MessageBoxA(nullptr, text.c_str(), "Setup",
                  MB_OK | (bError ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
}

// Deletes a file, waiting a little for a program that still holds it (the Setup that handed over).
bool RemoveFile(const std::string& path) {
    // Up to 50 tries 200 ms apart, about ten seconds. A file or path that is already gone counts
    // as removed.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND ||
            ::GetLastError() == ERROR_PATH_NOT_FOUND) {
            return true;
        }
        ::Sleep(200);
    }
    return false;
}

} // namespace

void MakeUserProgramsFolder() {
    const char* localAppData = std::getenv("LOCALAPPDATA");
    // Creates only LOCALAPPDATA\Programs, one level. The result is ignored, so an existing folder
    // changes nothing.
    if (localAppData != nullptr && *localAppData != '\0') {
        ::CreateDirectoryA(JoinWindows(localAppData, "Programs").c_str(), nullptr);
    }
}

void FinishWindowsInstall(const SetupFolders& folders, bool desktopShortcut,
                          std::vector<std::string>& problems) {
    // The files of the install folder; the rules file in the work folder is the user's from now.
    std::vector<std::string> listed;
    // Only files of the install folder go on the list, so work-folder files survive an uninstall.
    for (const SetupFilePair& pair : SetupFileList()) {
        if (!pair.inWorkFolder) {
            listed.push_back(JoinWindows(folders.installDir, pair.installed));
        }
    }
    const std::string setup = JoinWindows(folders.installDir, "Setup.exe");
    const std::string self = ThisProgram();
    // When Setup already runs as the install folder's Setup.exe, nothing is copied or listed.
    if (!SameWindowsPath(self, setup)) {
        // FALSE lets the copy replace an existing Setup.exe.
        if (::CopyFileA(self.c_str(), setup.c_str(), FALSE)) {
            listed.push_back(setup);
        } else {
            problems.push_back("Unable To Create File " + setup);
        }
    }
    const std::string editor = JoinWindows(folders.installDir, "tacticon.exe");
    std::vector<std::string> links;
    const std::string programs = ShellFolder(CSIDL_PROGRAMS);
    if (!programs.empty()) {
        links.push_back(JoinWindows(programs, kShortcutName));
    }
    // Without desktopShortcut the empty string skips the desktop link, just as a failed lookup
    // would.
    const std::string desktop = desktopShortcut ? ShellFolder(CSIDL_DESKTOPDIRECTORY) : "";
    if (!desktop.empty()) {
        links.push_back(JoinWindows(desktop, kShortcutName));
    }
    for (const std::string& link : links) {
        // The editor starts in the work folder, where its rules file is.
        if (CreateShortcut(link, editor, folders.workDir, "Edit the rules of Red Alert")) {
            listed.push_back(link);
        } else {
            problems.push_back("Unable To Create Shortcut " + link);
        }
    }
    const std::string list = JoinWindows(folders.installDir, kInstallListName);
    // Replaces any earlier list with the install folder's files, the copied Setup and the
    // shortcuts that were made, for RunWindowsUninstall to read.
    std::ofstream(list, std::ios::binary) << InstallListText(listed);
    if (!WriteUninstallKey(UninstallValues(folders.installDir, kVersion))) {
        problems.push_back(std::string("Unable To Register The Uninstaller HKEY_CURRENT_USER\\") +
                           kUninstallKey);
    }
}

int RunWindowsUninstall(int argc, char** argv, bool quiet) {
    std::string installDir;
    // i + 1 < argc keeps the value inside argv. The last --install-dir wins, and unlike
    // WantsUninstall the match is case sensitive.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--install-dir") == 0) {
            installDir = argv[i + 1];
        }
    }
    const std::string self = ThisProgram();
    // The install folder comes from the argument first, then the registration's InstallLocation,
    // then this program's own folder.
    if (installDir.empty()) {
        installDir = RegisteredInstallDir();
    }
    if (installDir.empty()) {
        installDir = FolderOf(self);
    }
    // A running program cannot be deleted: a copy in the temporary folder does the work.
    if (SameWindowsPath(FolderOf(self), installDir)) {
        char temp[MAX_PATH + 1] = {};
        ::GetTempPathA(MAX_PATH, temp);
        // The process id keeps this copy's name apart from those of other runs.
        const std::string copy = JoinWindows(
            temp, "tacticon-uninstall-" + std::to_string(::GetCurrentProcessId()) + ".exe");
        // The folder is passed explicitly, so the copy, which runs from the temporary folder, does
        // not match and performs the removal itself. quiet is passed on as --yes.
        std::string command = "\"" + copy + "\" /uninstall --install-dir \"" + installDir + "\"";
        if (quiet) {
            command += " --yes";
        }
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        // The copy starts in the temporary folder, so it does not hold the install folder as its
        // working folder.
        if (::CopyFileA(self.c_str(), copy.c_str(), FALSE) &&
            ::CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, temp,
                             &startup, &process)) {
            // The copy goes at the next start of Windows; it waits for this program to end.
            ::MoveFileExA(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
            // Returns at once so this program ends and releases its files; RemoveFile's retries
            // give the copy time to wait for that.
            return 0;
        }
        Report("Unable To Uninstall: the temporary folder cannot take a copy of Setup", quiet,
               true);
        return 1;
    }

    const std::string list = JoinWindows(installDir, kInstallListName);
    // Without the list nothing is removed, not even the registration.
    if (!fs::exists(list)) {
        Report("Unable To Uninstall: " + list + " is missing", quiet, true);
        return 1;
    }
    // The rules file in the work folder is the user's, whatever the list says.
    char work[MAX_PATH + 1] = {};
    DWORD size = sizeof work - 1;
    std::string rules;
    // The Work value read here gives the rules file to keep. Without it rules stays empty and no
    // path is spared.
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\Tacticon\\tacticon\\Setting", "Work",
                       RRF_RT_REG_SZ, nullptr, work, &size) == ERROR_SUCCESS) {
        rules = JoinWindows(work, kRulesFileName);
    }
    std::vector<std::string> left;
    // Paths still present after RemoveFile's retries are collected for the message. The list file
    // comes last.
    for (const std::string& path : PathsToRemove(ParseInstallList(ReadText(list)), list, rules)) {
        if (!RemoveFile(path)) {
            left.push_back(path);
        }
    }
    std::error_code error;
    fs::remove(installDir, error); // only when it is empty: what else is there is not ours
    ::RegDeleteKeyA(HKEY_CURRENT_USER, kUninstallKey);
    // The registration has already been deleted, even when some files could not be removed.
    if (!left.empty()) {
        std::string text = "Tacticon was removed, except:";
        for (const std::string& path : left) {
            text += "\n" + path;
        }
        Report(text, quiet, true);
        return 1;
    }
    std::string text = "Tacticon was removed.";
    // The kept rules file is mentioned only when it still exists.
    if (!rules.empty() && fs::exists(rules, error)) {
        text += "\nYour rules file stays: " + rules;
    }
    Report(text, quiet, false);
    return 0;
}

#endif

} // namespace tacticon
