#include "setup/LzFile.h"
#include "setup/QtSetupSettings.h"
#include "setup/SetupApplication.h"
#include "setup/SetupHeadless.h"
#include "setup/SetupPrompts.h"
#include "setup/SetupWindows.h"
#include "ui/TextBridge.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

using namespace tacticon;

namespace {

// The value of the last "--NAME VALUE" or "--NAME=VALUE" of the command line, as the system gave
// it: a folder name that is no UTF-8 stays what it is (Qt's own reading of the arguments turns
// its odd bytes into U+FFFD). None without one.
std::optional<std::string> RawOptionValue(int argc, char** argv, const std::string& name) {
    std::optional<std::string> value;
    const std::string option = "--" + name;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            break;
        }
        if (argument == option && i + 1 < argc) {
            value = argv[++i];
        } else if (argument.rfind(option + "=", 0) == 0) {
            value = argument.substr(option.size() + 1);
        }
    }
    return value;
}

// Reads the folders from the command line over the defaults; --help and bad options end the
// program here with Qt's own text.
SetupFolders ParseFolders(const QCoreApplication& app, int argc, char** argv) {
    const SetupFolders defaults = DefaultSetupFoldersForUser();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Installs Tacticon from the compressed files beside Setup on Windows, in the current "
        "folder elsewhere.");
    parser.addHelpOption();
    const QCommandLineOption yes("yes", "Install without a window, answering Yes and OK.");
    const auto folderOption = [](const char* name, const char* what, const std::string& value) {
        return QCommandLineOption(name, QString("%1 (default: %2).").arg(what, FromPath(value)),
                                  "folder", FromPath(value));
    };
    // As in the window, each folder has its own default: a new install folder does not move the
    // work folder.
    const QCommandLineOption install =
        folderOption("install-dir", "Install the program to <folder>", defaults.installDir);
    const QCommandLineOption work = folderOption("work-dir", "Work folder", defaults.workDir);
    const QCommandLineOption game =
        folderOption("game-dir", "Red Alert game folder", defaults.gameDir);
    const QCommandLineOption noDesktop(
        "no-desktop-shortcut", "On Windows, make the Start-menu entry but no desktop shortcut.");
    parser.addOptions({yes, install, work, game, noDesktop});
#ifdef _WIN32
    // Handled before Qt starts (main); listed here for --help.
    parser.addOption(QCommandLineOption(
        "uninstall", "Remove the installation this Setup belongs to (also /uninstall)."));
#endif
    parser.process(app);
    return SetupFolders{RawOptionValue(argc, argv, "install-dir").value_or(defaults.installDir),
                        RawOptionValue(argc, argv, "work-dir").value_or(defaults.workDir),
                        RawOptionValue(argc, argv, "game-dir").value_or(defaults.gameDir)};
}

// --yes runs without a window; so does --help, which needs no display to print.
bool WantsNoWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--yes") == 0 || std::strcmp(argv[i], "--help") == 0 ||
            std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help-all") == 0) {
            return true;
        }
    }
    return false;
}

constexpr const char* kLzBroken =
    "Setup Failed: the LZ expansion library does not match this program (libmspack self-test)";

bool HasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // "Apps and features" runs "Setup.exe" /uninstall; nothing of Qt is needed for it.
    if (WantsUninstall(argc, argv)) {
        return RunWindowsUninstall(argc, argv, HasArgument(argc, argv, "--yes"));
    }
#endif
    // A libmspack built with another size of file offset would expand files wrongly.
    const bool bLzWorks = LzSelfTest();
    QtSetupSettings settings;
    if (WantsNoWindow(argc, argv)) {
        QCoreApplication app(argc, argv);
        if (!bLzWorks) {
            std::cerr << kLzBroken << '\n';
            return 1;
        }
        const SetupFolders folders = ParseFolders(app, argc, argv);
        return RunSetupHeadless(SetupDistributionFolder(), folders, settings, std::cout, std::cerr,
                                !HasArgument(argc, argv, "--no-desktop-shortcut"));
    }
    // Qt would abort without a display, naming its platform plugins rather than the way out.
    if (!HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                    std::getenv("QT_QPA_PLATFORM"))) {
        std::cerr << NoDisplayMessage(std::filesystem::path(argv[0]).filename().string())
                  << std::endl;
        return kNoDisplayExitCode;
    }
    SetupApplication app(argc, argv);
    if (!bLzWorks) {
        QMessageBox::critical(nullptr, QCoreApplication::applicationName(), kLzBroken);
        return 1;
    }
    const SetupFolders defaults = ParseFolders(app, argc, argv);
    SetupPrompts prompts;
    return app.InitInstance(prompts, settings, defaults);
}
