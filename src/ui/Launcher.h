#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace tacticon {

// How a start of the game ended, in the classes the messages tell apart.
enum class LaunchResult {
    Started,      // running; nobody waits for it
    OutOfMemory,  // the system had no memory or processes left
    FileNotFound, // no file of that name
    PathNotFound, // its folder does not exist
    NotAProgram,  // a folder, a Windows program without its header, a file the system cannot start
    NoWine,       // a Windows program on a system without "wine" on the PATH
    Failed,       // any other refusal, or the program (Wine) gave up at once: told in `detail`
};

struct LaunchOutcome {
    LaunchResult result = LaunchResult::Started;
    QString detail;  // the system's or the program's own words for Failed
    QString program; // the program of the command line checked or started, when there was one
};

// What starting `programPath` with `arguments` amounts to: the program and its arguments as handed
// to the system. Outside Windows a name ending in ".exe" (any case) runs through the "wine" found
// on `path` (the PATH's folders), the program and its arguments following; an empty `program`
// means there is no such wine.
struct LaunchCommand {
    QString program;
    QStringList arguments;
};
LaunchCommand LaunchCommandFor(const QString& programPath, const QStringList& path,
                               const QStringList& arguments = {});

// The checks every launch passes before anything is started or copied, on the program of the
// game's command line (`commandLine`, the "Game" setting; SplitGameCommand tells the program from
// its arguments): the program exists, is a regular file, and is a Windows program with its "MZ"
// header where it runs as one (on Windows, or through Wine), or a file its user may run. Started
// means it passed; Wine missing counts too. The outcome names the program.
LaunchOutcome CheckLaunch(const QString& commandLine);

// How long after a start a program that ends with a failure is reported: Wine that cannot load
// the program ends within this time with a non-zero status and its reason on the standard error.
inline constexpr int kLaunchWatchMs = 3000;

// Checks the program (CheckLaunch), then starts it with its arguments and `workingFolder` (the
// game's folder, where the game finds its data) as its current folder, without a shell and without
// waiting: on Windows the argument text goes to the program as written, elsewhere the arguments
// as the C runtime would split them. The result tells of the checks and of the start itself. When
// it started, a failure within
// kLaunchWatchMs (a non-zero exit status) is handed to `onEarlyFailure` as Failed with what the
// program wrote to its standard error, while `context` lives. The program is never stopped: it
// outlives the editor.
LaunchOutcome LaunchProgram(const QString& commandLine, const QString& workingFolder,
                            QObject* context = nullptr,
                            std::function<void(const LaunchOutcome&)> onEarlyFailure = {});

// The message the main window shows for an outcome, or the empty text when there is nothing to
// say. The texts are the editor's own: "Out of Memory", "File Not Found -" and the program's
// path (the outcome's program; `programPath` when it names none), and so on.
QString LaunchMessage(const LaunchOutcome& outcome, const QString& programPath);

// Whether an outcome sends the user to the Program Location dialog (a missing file or folder).
bool LaunchAsksForProgramLocation(LaunchResult result);

} // namespace tacticon
