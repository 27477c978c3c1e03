#include "ui/Application.h"

#include "core/Version.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/shell/EditorCommandLine.h"
#include "core/shell/StartupSearch.h"
#include "ui/DialogSeam.h"
#include "ui/GameCommands.h"
#include "ui/MainWindow.h"
#include "ui/NativeLook.h"
#include "ui/QtSettings.h"
#include "ui/SetDirectoryDialog.h"
#include "ui/SplashDialog.h"
#include "ui/TextBridge.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tacticon {

namespace {

void WriteTo(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// The roots the folder browser offers, with their kinds: "Folder roots: C:\ (fixed), Z:\ (fixed)".
QString FolderRootsLine() {
    QStringList roots;
    for (const FolderRoot& root : SetDirectoryDialog::PlatformRoots())
        roots << FromPath(root.path) + " (" + FromText(FolderRootKindName(root.kind)) + ")";
    return "Folder roots: " + roots.join(", ") + "\n";
}

// The style and the font the windows are drawn with: "Look: windowsvista style, Tahoma 9 pt".
QString LookLine() {
    const QFontInfo font(QApplication::font());
    return "Look: " + QApplication::style()->name() + " style, " + font.family() + " " +
           QString::number(font.pointSize()) + " pt\n";
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), m_arguments(NativeArguments(argc, argv)) {
    setOrganizationName(kOrganisation);
    setApplicationName(kSettingsApplication);
    setApplicationVersion(kVersion);
    // Ties the window to the desktop entry the package installs (its icon in a Wayland panel).
    setDesktopFileName("org.tacticon.Tacticon");
    UseNativeLook(*this);
}

std::optional<int> Application::RunBeforeQt(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const EditorCommandLine line = ParseEditorCommandLine(arguments);
    switch (line.mode) {
    case EditorMode::Help:
        WriteTo(stdout, EditorUsage("tacticon"));
        return 0;
    case EditorMode::Version:
        WriteTo(stdout, std::string("tacticon ") + kVersion + "\n");
        return 0;
    case EditorMode::Refused:
        WriteTo(stderr, "tacticon: " + line.error + "\n");
        return 2;
    case EditorMode::Check:
#ifndef _WIN32
        // The check opens no window, so it needs no display. Windows always has its desktop, and
        // its build carries only the Windows platform: naming another there stops the start with
        // a message box.
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        return std::nullopt;
    case EditorMode::Edit:
        break;
    }
    return std::nullopt;
}

Application::~Application() = default;

bool Application::InitApplication() {
    m_startDir = FromPath(StartFolder(NativeCurrentFolder()));
    return true;
}

bool Application::ReadCommandLine() {
    const EditorCommandLine line = ParseEditorCommandLine(m_arguments);
    m_checkOnly = line.mode == EditorMode::Check;
    for (const std::string& layer : line.layerPaths)
        m_layerPaths << AbsolutePath(FromPath(layer));
    m_cmdLine = FromPath(line.rulesPath);
    return true;
}

void Application::ReportUnreadableSettings() {
    const std::string unreadable = QtSettings::UnreadableFile();
    if (!unreadable.empty())
        DialogSeam::Current().Message(nullptr,
                                      FromPath(FileRefusalText(kNotRegularFile, unreadable)),
                                      kAppCaption, QMessageBox::Warning, QMessageBox::Ok);
}

int Application::InitInstance() {
    ReadCommandLine();
    if (m_checkOnly)
        return RunCheck();
    ReportUnreadableSettings();
    m_splash = std::make_unique<SplashDialog>();
    m_splash->ShowNow();

    MainWindow dialog;
    dialog.SetCommandLine(m_cmdLine, m_layerPaths);
    dialog.Game().m_programDir = m_startDir;
    // The main window's result is not looked at: every change is in the file already.
    if (dialog.DoModal() == MainWindow::kSearchCancelled)
        return 1;
    return 0;
}

int Application::RunCheck() {
    ConsoleDialogSeam console;
    ReportUnreadableSettings();
    MainWindow dialog;
    dialog.SetCommandLine(m_cmdLine);
    dialog.Game().m_programDir = m_startDir;
    dialog.m_askProgramLocation = false;
    if (!dialog.OnInitDialog())
        return 1;
    // A check wants a file the editor can read as a rules file.
    const QString rulesPath = dialog.Document().BottomPath();
    const int error = CheckProfileFile(ToPath(rulesPath));
    if (error != 0) {
        const std::string refusal = FileRefusalText(error, ToPath(rulesPath));
        DialogSeam::Current().Message(
            nullptr, refusal.empty() ? "Unable To Open File " + rulesPath : FromPath(refusal),
            kAppCaption, QMessageBox::Warning, QMessageBox::Ok);
        return 1;
    }
    const GameCommands& game = dialog.Game();
    const QString report = "Rules file: " + rulesPath + "\nRA_dir: " + game.m_gameDir +
                           "\nGame: " + game.m_gameExe + "\nWork: " + game.m_workDir +
                           "\nTree: " + QString::number(dialog.GetEditor()->Tree().Size()) +
                           " nodes\n" + FolderRootsLine() + LookLine();
    const std::string bytes = ToPath(report);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace tacticon
