#include "ui/CTacticonApp.h"

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/shell/StartupSearch.h"
#include "ui/CSplashDlg.h"
#include "ui/CTacticonDlg.h"
#include "ui/DialogSeam.h"
#include "ui/QtSettings.h"
#include "ui/TextBridge.h"

#include <cstdio>

namespace tacticon {

CTacticonApp::CTacticonApp(int& argc, char** argv)
    : QApplication(argc, argv), m_arguments(NativeArguments(argc, argv)) {
    setOrganizationName("Tacticon");
    setApplicationName("tacticon");
    setApplicationVersion("1.0");
    // Ties the window to the desktop entry the package installs (its icon in a Wayland panel).
    setDesktopFileName("org.tacticon.Tacticon");
}

CTacticonApp::~CTacticonApp() = default;

bool CTacticonApp::InitApplication() {
    m_strStartDir = FromPath(StartFolder(NativeCurrentFolder()));
    return true;
}

bool CTacticonApp::ReadCommandLine() {
    m_bCheck = !m_arguments.empty() && m_arguments.front() == "--check";
    std::vector<std::string> arguments;
    for (std::size_t i = m_bCheck ? 1 : 0; i < m_arguments.size(); ++i) {
        // "--layer FILE": a file the game reads over the rules file, bottom to top.
        if (m_arguments[i] == "--layer" && i + 1 < m_arguments.size())
            m_strLayerPaths << AbsolutePath(FromPath(m_arguments[++i]));
        else
            arguments.push_back(m_arguments[i]);
    }
    m_strCmdLine = FromPath(JoinCommandLine(arguments));
    return true;
}

void CTacticonApp::ReportUnreadableSettings() {
    const std::string unreadable = QtSettings::UnreadableFile();
    if (!unreadable.empty())
        DialogSeam::Current().Message(nullptr,
                                      FromPath(FileRefusalText(kNotRegularFile, unreadable)),
                                      applicationName(), QMessageBox::Warning, QMessageBox::Ok);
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
            applicationName(), QMessageBox::Warning, QMessageBox::Ok);
        return 1;
    }
    const QString report =
        "Rules file: " + dialog.m_strRulesPath + "\nRA_dir: " + dialog.m_strGameDir +
        "\nGame: " + dialog.m_strGameExe + "\nWork: " + dialog.m_strWorkDir +
        "\nTree: " + QString::number(dialog.GetEditor()->Tree().Size()) + " nodes\n";
    const std::string bytes = ToPath(report);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace tacticon
