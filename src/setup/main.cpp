#include "setup/CSetupApp.h"
#include "setup/QtSetupSettings.h"
#include "setup/SetupHeadless.h"
#include "setup/SetupPrompts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstring>
#include <iostream>

using namespace tacticon;

namespace {

// Reads the folders from the command line over the defaults; --help and bad options end the
// program here with Qt's own text.
SetupFolders ParseFolders(const QCoreApplication& app, bool* bYes) {
    const SetupFolders defaults = DefaultSetupFoldersForUser();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Installs Tacticon from the compressed files in the current folder.");
    parser.addHelpOption();
    const QCommandLineOption yes("yes", "Install without a window, answering Yes and OK.");
    const QCommandLineOption install("install-dir", "Install the program to <folder>.", "folder",
                                     QString::fromStdString(defaults.strInstallDir));
    const QCommandLineOption work("work-dir", "Work folder <folder>.", "folder",
                                  QString::fromStdString(defaults.strWorkDir));
    const QCommandLineOption game("game-dir", "Red Alert game folder <folder>.", "folder",
                                  QString::fromStdString(defaults.strGameDir));
    parser.addOptions({yes, install, work, game});
    parser.process(app);
    *bYes = parser.isSet(yes);
    return SetupFolders{parser.value(install).toStdString(), parser.value(work).toStdString(),
                        parser.value(game).toStdString()};
}

bool WantsNoWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--yes") == 0 || std::strcmp(argv[i], "--help") == 0 ||
            std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help-all") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QtSetupSettings settings;
    if (WantsNoWindow(argc, argv)) {
        QCoreApplication app(argc, argv);
        bool bYes = false;
        const SetupFolders folders = ParseFolders(app, &bYes);
        const std::string sourceDir =
            SetupSourceFolder(QDir::toNativeSeparators(QDir::currentPath()).toStdString());
        return RunSetupHeadless(sourceDir, folders, settings, std::cout, std::cerr);
    }
    CSetupApp app(argc, argv);
    bool bYes = false;
    const SetupFolders defaults = ParseFolders(app, &bYes);
    SetupPrompts prompts;
    return app.InitInstance(prompts, settings, defaults);
}
