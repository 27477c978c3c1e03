#pragma once

#include <QString>
#include <QStringList>

namespace tacticon {

// How a start of the game ended, in the classes the messages tell apart.
enum class LaunchResult {
    Started,      // running; nobody waits for it
    OutOfMemory,  // the system had no memory or processes left
    FileNotFound, // no file of that name
    PathNotFound, // its folder does not exist
    NotAProgram,  // a folder, or a file the system cannot start
    NoWine,       // a Windows program on a system without "wine" on the PATH
    Failed,       // any other refusal, told in `detail`
};

struct LaunchOutcome {
    LaunchResult result = LaunchResult::Started;
    QString detail; // the system's own words for Failed
};

// What starting `programPath` amounts to: the program and its arguments as handed to the system.
// Outside Windows a name ending in ".exe" (any case) runs through the "wine" found on `path`
// (the PATH's folders); an empty `program` means there is no such wine.
struct LaunchCommand {
    QString program;
    QStringList arguments;
};
LaunchCommand LaunchCommandFor(const QString& programPath, const QStringList& path);

// Starts the program at `programPath` with `workingFolder` as its current folder, without a shell
// and without waiting: the path is the program itself, never parsed as a command line. The
// outcome is checked on the file system first, so a missing file or folder is told apart from a
// program the system refuses.
LaunchOutcome LaunchProgram(const QString& programPath, const QString& workingFolder);

// The message the main window shows for an outcome, or the empty text when there is nothing to
// say. The texts are the editor's own: "Out of Memory", "File Not Found -" and the path, and so on.
QString LaunchMessage(const LaunchOutcome& outcome, const QString& programPath);

// Whether an outcome sends the user to the Program Location dialog (a missing file or folder).
bool LaunchAsksForProgramLocation(LaunchResult result);

} // namespace tacticon
