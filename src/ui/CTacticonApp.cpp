#include "ui/CTacticonApp.h"

#include "core/shell/StartupSearch.h"
#include "ui/CSplashDlg.h"
#include "ui/CTacticonDlg.h"

#include <QDir>
#include <QFile>

namespace tacticon {

CTacticonApp::CTacticonApp(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName("Tacticon");
    setApplicationName("tacticon");
    setApplicationVersion("1.0");
}

CTacticonApp::~CTacticonApp() = default;

bool CTacticonApp::InitApplication() {
    const std::string current =
        QFile::encodeName(QDir::toNativeSeparators(QDir::currentPath())).toStdString();
    m_strStartDir = QFile::decodeName(QByteArray::fromStdString(StartFolder(current)));
    return true;
}

bool CTacticonApp::ReadCommandLine() {
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(QFile::encodeName(all[i]).toStdString());
    m_strCmdLine = QFile::decodeName(QByteArray::fromStdString(JoinCommandLine(arguments)));
    return true;
}

int CTacticonApp::InitInstance() {
    ReadCommandLine();
    m_splash = std::make_unique<CSplashDlg>();
    m_splash->ShowNow();

    CTacticonDlg dialog;
    dialog.m_strRulesPath = m_strCmdLine;
    dialog.m_strProgramDir = m_strStartDir;
    // The main window's result is not looked at: every change is in the file already.
    if (dialog.DoModal() == CTacticonDlg::kSearchCancelled)
        return 1;
    return 0;
}

} // namespace tacticon
