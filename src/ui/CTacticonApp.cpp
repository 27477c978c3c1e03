#include "ui/CTacticonApp.h"

#include "core/shell/StartupSearch.h"
#include "ui/CSplashDlg.h"
#include "ui/CTacticonDlg.h"
#include "ui/DialogSeam.h"
#include "ui/TextBridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace tacticon {

CTacticonApp::CTacticonApp(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName("Tacticon");
    setApplicationName("tacticon");
    setApplicationVersion("1.0");
    // Ties the window to the desktop entry the package installs (its icon in a Wayland panel).
    setDesktopFileName("org.tacticon.Tacticon");
}

CTacticonApp::~CTacticonApp() = default;

bool CTacticonApp::InitApplication() {
    const std::string current = ToPath(QDir::toNativeSeparators(QDir::currentPath()));
    m_strStartDir = FromPath(StartFolder(current));
    return true;
}

bool CTacticonApp::ReadCommandLine() {
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    m_bCheck = all.size() > 1 && all[1] == "--check";
    for (qsizetype i = m_bCheck ? 2 : 1; i < all.size(); ++i) {
        // "--layer FILE": a file the game reads over the rules file, bottom to top.
        if (all[i] == "--layer" && i + 1 < all.size())
            m_strLayerPaths << QDir::toNativeSeparators(QFileInfo(all[++i]).absoluteFilePath());
        else
            arguments.push_back(ToPath(all[i]));
    }
    m_strCmdLine = FromPath(JoinCommandLine(arguments));
    return true;
}

int CTacticonApp::InitInstance() {
    ReadCommandLine();
    if (m_bCheck)
        return RunCheck();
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
    CTacticonDlg dialog;
    dialog.m_strRulesPath = m_strCmdLine;
    dialog.m_strProgramDir = m_strStartDir;
    dialog.m_bAskProgramLocation = false;
    if (!dialog.OnInitDialog())
        return 1;
    // The search counts a folder as found; a check wants a file the editor can read.
    const QFileInfo rules(dialog.m_strRulesPath);
    if (!rules.isFile() || !rules.isReadable()) {
        DialogSeam::Current().Message(nullptr, "Unable To Open File " + dialog.m_strRulesPath,
                                      applicationName(), QMessageBox::Warning, QMessageBox::Ok);
        return 1;
    }
    const QString report =
        "Rules file: " + dialog.m_strRulesPath + "\nRA_dir: " + dialog.m_strGameDir +
        "\nGame: " + dialog.m_strGameExe + "\nWork: " + dialog.m_strWorkDir +
        "\nTree: " + QString::number(dialog.GetEditor()->Tree().Size()) + " nodes\n";
    const QByteArray bytes = QFile::encodeName(report);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace tacticon
