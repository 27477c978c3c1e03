#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tacticon {

class SplashDialog;

// The application: records the start folder and the command line, shows the start-up splash,
// runs the main window modally and ends the program when it closes. The program's exit status
// is 0, or 1 when the user gave up the search for the rules file.
//
// "--check" runs the same start-up without showing a window: the rules file is searched for (the
// other arguments naming it, as usual), the tree is built,
// the files and folders the editor would use are written to the standard output, and the
// program ends. Messages go to the standard error, and where the search would ask for the
// program's location, or the file found cannot be read, it gives up (exit status 1). Scripts use
// it to check an installation.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The part of the command line that needs no Qt: "--help" and "--version" print their text
    // and give exit status 0, an unknown option is refused on the standard error with status 2.
    // Otherwise gives nullopt and the application is to be built; for "--check" the offscreen
    // platform is chosen first, so the check runs where there is no display.
    static std::optional<int> RunBeforeQt(int argc, char** argv);

    // Records m_startDir: the current folder, one trailing separator removed.
    bool InitApplication();
    // The start-up sequence and the main window's run; gives the exit status.
    int InitInstance();
    // m_cmdLine: the arguments joined by single blanks, trimmed; empty without arguments.
    // "--check" sets m_checkOnly and each "--layer FILE" adds its file to m_layerPaths; options
    // are not part of the line.
    bool ReadCommandLine();

    QString m_startDir;
    QString m_cmdLine;
    QStringList m_layerPaths; // each "--layer FILE", bottom to top
    bool m_checkOnly = false;
    std::unique_ptr<SplashDialog> m_splash;

private:
    // The "--check" run; gives the exit status.
    int RunCheck();
    // A settings file that is no regular file is told of; the settings then keep their
    // defaults for this run.
    void ReportUnreadableSettings();

    // The arguments as the system gave them (Qt's own options taken out): a file name that is
    // no UTF-8 must reach the search unchanged.
    std::vector<std::string> m_arguments;
};

} // namespace tacticon
