#pragma once

#include <QApplication>
#include <QString>

#include <memory>

namespace tacticon {

class CSplashDlg;

// The application: records the start folder and the command line, shows the start-up splash,
// runs the main window modally and ends the program when it closes. The program's exit status
// is 0, or 1 when the user gave up the search for the rules file.
class CTacticonApp : public QApplication {
    Q_OBJECT
public:
    CTacticonApp(int& argc, char** argv);
    ~CTacticonApp() override;

    // Records m_strStartDir: the current folder, one trailing separator removed.
    bool InitApplication();
    // The start-up sequence and the main window's run; gives the exit status.
    int InitInstance();
    // m_strCmdLine: the arguments joined by single blanks, trimmed; empty without arguments.
    bool ReadCommandLine();

    QString m_strStartDir;
    QString m_strCmdLine;
    std::unique_ptr<CSplashDlg> m_splash;
};

} // namespace tacticon
