#pragma once

#include "core/shell/GamePaths.h"
#include "core/shell/GameRules.h"
#include "ui/Launcher.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace tacticon {

// The main window's commands on the game: Launch RA, Launch RA w/ File and Program Location,
// with the game folders they use, named as the settings that hold them. Messages are owned by
// `window`; `rulesPath` gives the rules file the window edits (the bottom one under layers, the
// one the game is given), and `status` shows a line in the window's status line.
class GameCommands : public QObject {
    Q_OBJECT
public:
    GameCommands(QWidget* window, std::function<QString()> rulesPath,
                 std::function<void(const QString&)> status);

    QString m_workDir;    // "Work"
    QString m_gameDir;    // "RA_dir"
    QString m_gameExe;    // "Game": the game's command line
    QString m_programDir; // the folder the program started in

    // Takes the game folder, the program and the work folder of `paths`; the rules file stays.
    void TakeGamePaths(const GamePaths& paths);
    // Runs the Program Location dialog; true when it ended with OK (the folders and settings
    // changed), false when cancelled (nothing changed). With `offerFreshRules` (the start-up
    // search found no rules file) the dialog offers a fresh one in the work folder.
    bool ProgramLocation(bool offerFreshRules = false);
    // Starts the game in its folder.
    void Launch();
    // Puts the rules file in the game's folder (asking first before replacing a file that no
    // copy of ours put there), then starts the game.
    void LaunchWithFile();

private:
    // Shows the message of a launch that did not start (and Program Location after a missing
    // file or folder); true when it started.
    bool ReportLaunch(const LaunchOutcome& outcome);

    QWidget* m_window;
    std::function<QString()> m_rulesPath;
    std::function<void(const QString&)> m_status;
};

// Whether a copy of the rules file went through; when not, its message is shown over `window`.
bool CopySucceeded(QWidget* window, const RulesCopyResult& result);

} // namespace tacticon
