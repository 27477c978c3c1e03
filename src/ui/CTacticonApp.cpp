#include "ui/CTacticonApp.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/shell/EditorCommandLine.h"
#include "core/shell/StartupSearch.h"
#include "ui/CSetDirectoryDlg.h"
#include "ui/CSplashDlg.h"
#include "ui/CTacticonDlg.h"
#include "ui/DialogSeam.h"
#include "ui/QtSettings.h"
#include "ui/TextBridge.h"

#include <QFont>
#include <QStringList>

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
    for (const FolderRoot& root : CSetDirectoryDlg::PlatformRoots())
        roots << FromPath(root.path) + " (" + FromText(FolderRootKindName(root.kind)) + ")";
    return "Folder roots: " + roots.join(", ") + "\n";
}

} // namespace

CTacticonApp::CTacticonApp(int& argc, char** argv)
    : QApplication(argc, argv), m_arguments(NativeArguments(argc, argv)) {
    setOrganizationName("Tacticon");
    setApplicationName("tacticon");
    setApplicationVersion(kVersion);
    // Ties the window to the desktop entry the package installs (its icon in a Wayland panel).
    setDesktopFileName("org.tacticon.Tacticon");
#ifdef _WIN32
    // The look of the system's own programs: its native style, linked into the program, and its
    // sans-serif dialog font (Segoe UI; Tahoma where it is missing, as under Wine).
    setStyle("windowsvista");
    QFont font = QApplication::font();
    font.setFamilies({"Segoe UI", "Tahoma", "MS Sans Serif"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    setFont(font);
#endif
}

std::optional<int> CTacticonApp::RunBeforeQt(int argc, char** argv) {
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

CTacticonApp::~CTacticonApp() = default;

bool CTacticonApp::InitApplication() {
    m_strStartDir = FromPath(StartFolder(NativeCurrentFolder()));
    return true;
}

bool CTacticonApp::ReadCommandLine() {
    const EditorCommandLine line = ParseEditorCommandLine(m_arguments);
    m_bCheck = line.mode == EditorMode::Check;
    for (const std::string& layer : line.layerPaths)
        m_strLayerPaths << AbsolutePath(FromPath(layer));
    m_strCmdLine = FromPath(line.rulesPath);
    return true;
}

void CTacticonApp::ReportUnreadableSettings() {
    const std::string unreadable = QtSettings::UnreadableFile();
    if (!unreadable.empty())
        DialogSeam::Current().Message(nullptr,
                                      FromPath(FileRefusalText(kNotRegularFile, unreadable)),
                                      kAppCaption, QMessageBox::Warning, QMessageBox::Ok);
}

int CTacticonApp::InitInstance() {
    ReadCommandLine();
    if (m_bCheck)
        return RunCheck();
    ReportUnreadableSettings();
    m_splash = std::make_unique<CSplashDlg>();
    m_splash->ShowNow();

    CTacticonDlg dialog;
    dialog.m_strRulesPath = m_strCmdLine;
    dialog.m_strLayerPaths = m_strLayerPaths;
    dialog.m_strProgramDir = m_strStartDir;
    // The main window's result is not looked at: every change is in the file already.
    if (dialog.DoModal() == CTacticonDlg::kSearchCancelled)
        return 1;
    return 0;
}

int CTacticonApp::RunCheck() {
    ConsoleDialogSeam console;
    ReportUnreadableSettings();
    CTacticonDlg dialog;
    dialog.m_strRulesPath = m_strCmdLine;
    dialog.m_strProgramDir = m_strStartDir;
    dialog.m_bAskProgramLocation = false;
    if (!dialog.OnInitDialog())
        return 1;
    // A check wants a file the editor can read as a rules file.
    const int error = CheckProfileFile(ToPath(dialog.m_strRulesPath));
    if (error != 0) {
        const std::string refusal = FileRefusalText(error, ToPath(dialog.m_strRulesPath));
        DialogSeam::Current().Message(
            nullptr,
            refusal.empty() ? "Unable To Open File " + dialog.m_strRulesPath : FromPath(refusal),
            kAppCaption, QMessageBox::Warning, QMessageBox::Ok);
        return 1;
    }
    const QString report = "Rules file: " + dialog.m_strRulesPath +
                           "\nRA_dir: " + dialog.m_strGameDir + "\nGame: " + dialog.m_strGameExe +
                           "\nWork: " + dialog.m_strWorkDir +
                           "\nTree: " + QString::number(dialog.GetEditor()->Tree().Size()) +
                           " nodes\n" + FolderRootsLine();
    const std::string bytes = ToPath(report);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace tacticon
