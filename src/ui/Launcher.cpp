/*
 * Checks and starts the game's program and turns each result into the message the window shows.
 * CheckLaunch splits the command line and checks the program file; off Windows it also checks that
 * wine can be found for an .exe. LaunchProgram runs that check first, then starts the program
 * detached. On Windows QProcess starts it with its arguments as written. Elsewhere Spawn forks and
 * execs it, reports an exec failure back through a close-on-exec pipe, and Watch polls the child
 * for a while so an early exit can be reported with what it wrote to standard error.
 */
#include "ui/Launcher.h"

#include "core/shell/PathRules.h"
#include "core/shell/ProgramCheck.h"
#include "ui/TextBridge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifndef _WIN32
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <memory>
#include <string>
#include <vector>

namespace tacticon {

namespace {

// Off Windows, a program whose name ends in .exe, in any letter case, is run through wine. For
// example, "Game.EXE" needs wine and "game.sh" does not.
bool NeedsWine(const QString& programPath) {
#ifdef _WIN32
    Q_UNUSED(programPath);
    return false;
#else
    return programPath.endsWith(".exe", Qt::CaseInsensitive);
#endif
}

// Tells CheckProgram whether to check the file as a Windows program: always on Windows, elsewhere
// only when it runs under wine.
bool RunsAsWindowsProgram(const QString& programPath) {
#ifdef _WIN32
    Q_UNUSED(programPath);
    return true;
#else
    return NeedsWine(programPath);
#endif
}

// Uses the given working folder when IsFolder accepts it, otherwise the program's own folder.
QString FolderToRunIn(const QString& workingFolder, const QFileInfo& program) {
    return IsFolder(workingFolder) ? workingFolder : program.absolutePath();
}

// On Windows only the error text is available, so a mention of memory is the one case told apart.
// Elsewhere errno decides: ENOMEM or EAGAIN mean out of memory, ENOEXEC, EACCES or EISDIR mean not
// a program, and anything else is Failed.
LaunchOutcome OutcomeOfStartError(int error, const QString& why) {
#ifdef _WIN32
    Q_UNUSED(error);
    if (why.contains("memory", Qt::CaseInsensitive))
        return {LaunchResult::OutOfMemory, why, {}};
    return {LaunchResult::Failed, why, {}};
#else
    switch (error) {
    case ENOMEM:
    case EAGAIN:
        return {LaunchResult::OutOfMemory, why, {}};
    case ENOEXEC:
    case EACCES:
    case EISDIR:
        return {LaunchResult::NotAProgram, why, {}};
    default:
        return {LaunchResult::Failed, why, {}};
    }
#endif
}

#ifndef _WIN32

// A started program watched for its first moments: its standard error goes to a file nobody else
// sees (removed at once, read through the descriptor kept here), and its end is noticed by
// polling, so an early failure can be told with the program's own words.
class StartWatch {
public:
    StartWatch(pid_t pid, int errorFile) : m_pid(pid), m_errorFile(errorFile) {}
    ~StartWatch() { ::close(m_errorFile); }
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

    // Whether the program has ended; `status` receives its wait status.
    bool Ended(int& status) {
        // Once the child is reaped the result is remembered and waitpid is not called again for
        // that pid. status is written only by the call that reaps the child.
        if (!m_settled && ::waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_settled = true;
        return m_settled;
    }

    // Stops watching a program still running; it is reaped whenever it ends, so it leaves no
    // zombie behind.
    void Release() {
        // A child already reaped, or already handed to a reaping timer, needs nothing more.
        if (m_settled)
            return;
        m_settled = true;
        // The reaping timer lives under the application object, so it outlives the watch and the
        // window. It polls every 2 seconds and deletes itself once the child is reaped or waitpid
        // reports an error.
        auto* timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, timer, [timer, pid = m_pid] {
            int status = 0;
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid || done < 0)
                timer->deleteLater();
        });
        timer->start(2000);
    }

    // What the program wrote to its standard error, at most a few lines' worth.
    QString ErrorText() const {
        char buffer[2048];
        // pread from offset 0 reads from the start whatever the file offset the child moved. It
        // reads at most 2048 bytes, decoded as local 8-bit text and trimmed.
        const ssize_t read = ::pread(m_errorFile, buffer, sizeof buffer, 0);
        if (read <= 0)
            return {};
        return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(read)).trimmed();
    }

private:
    pid_t m_pid;
    int m_errorFile;
    bool m_settled = false; // reaped, or handed over to the later reaping
};

// Gives the exit code when the child exited normally, otherwise the number of the signal that
// ended it.
QString EndText(int status) {
    if (WIFEXITED(status))
        return QString("It ended at once with exit status %1.").arg(WEXITSTATUS(status));
    return QString("It was stopped by signal %1.").arg(WTERMSIG(status));
}

void Watch(pid_t pid, int errorFile, QObject* context,
           std::function<void(const LaunchOutcome&)> onEarlyFailure) {
    // The poll lambda and the destroyed handler share the watch, so it lives, and keeps its error
    // descriptor open, as long as either of them still holds it.
    auto watch = std::make_shared<StartWatch>(pid, errorFile);
    // Parenting the timer to the context means destroying the context destroys the timer and ends
    // the watch; without a context the timer lives under the application.
    auto* timer = new QTimer(context != nullptr ? context : QCoreApplication::instance());
    auto elapsed = std::make_shared<int>(0);
    constexpr int kPollMs = 50;
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, watch, elapsed, onEarlyFailure = std::move(onEarlyFailure)] {
                         int status = 0;
                         if (watch->Ended(status)) {
                             timer->deleteLater();
                             // Only a non-zero exit code or a signal counts as a failure. A
                             // program that exits with 0 during the watch reports nothing.
                             const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
                             if (failed && onEarlyFailure) {
                                 const QString words = watch->ErrorText();
                                 // The program's own standard-error text comes first. With none,
                                 // EndText describes the end, for example "It ended at once with
                                 // exit status 1."
                                 onEarlyFailure({LaunchResult::Failed,
                                                 words.isEmpty() ? EndText(status) : words,
                                                 {}});
                             }
                             return;
                         }
                         *elapsed += kPollMs;
                         // The elapsed time grows by kPollMs per tick, and the watch gives up at
                         // kLaunchWatchMs. Deleting the timer fires its destroyed signal, which
                         // calls Release, so a child still running is reaped later.
                         if (*elapsed >= kLaunchWatchMs)
                             timer->deleteLater();
                     });
    // The watch ends with its time or with the window; the program goes on either way.
    QObject::connect(timer, &QObject::destroyed, [watch] { watch->Release(); });
    timer->start(kPollMs);
}

// Starts `command` in its own session with no input, its standard error in a hidden file.
LaunchOutcome Spawn(const LaunchCommand& command, const QString& folder, QObject* context,
                    std::function<void(const LaunchOutcome&)> onEarlyFailure) {
    // Everything the child needs is made before the fork: after it only system calls run.
    // The paths go back to the file system's own bytes: a folder name that is no UTF-8 came in
    // as such bytes and must reach execv and chdir unchanged.
    std::vector<std::string> texts;
    // Every string is built before argv takes pointers into texts, so those pointers stay valid up
    // to execv.
    texts.push_back(ToPath(command.program));
    for (const QString& argument : command.arguments)
        texts.push_back(ToPath(argument));
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const std::string where = ToPath(folder);
    // mkstemp replaces the trailing XXXXXX in place, so the name must be a writable string.
    std::string errorName = ToPath(QDir::temp().filePath("tacticon-launch-XXXXXX"));

    const int errorFile = ::mkstemp(errorName.data());
    if (errorFile < 0) {
        const int error = errno;
        return OutcomeOfStartError(error, QString::fromLocal8Bit(std::strerror(error)));
    }
    ::unlink(errorName.c_str());
    int report[2];
    // Both pipe ends are close-on-exec. A successful execv closes the child's write end, so the
    // parent reads end-of-file; a failed chdir or exec writes its errno instead.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(errorFile);
        return OutcomeOfStartError(error, QString::fromLocal8Bit(std::strerror(error)));
    }

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::setsid();
        const int input = ::open("/dev/null", O_RDONLY);
        if (input >= 0)
            ::dup2(input, STDIN_FILENO);
        ::dup2(errorFile, STDERR_FILENO);
        if (::chdir(where.c_str()) == 0)
            ::execv(argv[0], argv.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    // errno is saved before close can overwrite it.
    const int forkError = errno;
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        ::close(errorFile);
        return OutcomeOfStartError(forkError, QString::fromLocal8Bit(std::strerror(forkError)));
    }
    int error = 0;
    ssize_t got = 0;
    // The read is retried after EINTR. Zero bytes means the exec succeeded; a whole int means the
    // child failed and its errno is now in error.
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    // After a reported failure the child has already called _exit, so waiting for it does not
    // block long and leaves no zombie.
    if (got == static_cast<ssize_t>(sizeof error)) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(errorFile);
        return OutcomeOfStartError(error, QString::fromLocal8Bit(std::strerror(error)));
    }
    // From here the watch owns errorFile and closes it when it is destroyed.
    Watch(pid, errorFile, context, std::move(onEarlyFailure));
    return {LaunchResult::Started, {}, {}};
}

#endif

} // namespace

LaunchCommand LaunchCommandFor(const QString& programPath, const QStringList& path,
                               const QStringList& arguments) {
    // A program that needs no wine runs directly. Otherwise wine is looked up in path, and an
    // empty list means the system PATH. The program becomes wine's first argument, and with no
    // wine the command is empty, which callers test by its empty program.
    if (!NeedsWine(programPath))
        return {programPath, arguments};
    const QString wine = QStandardPaths::findExecutable("wine", path);
    if (wine.isEmpty())
        return {};
    return {wine, QStringList{programPath} + arguments};
}

LaunchOutcome CheckLaunch(const QString& commandLine) {
    // Only the program part of the command line is checked; the arguments play no part.
    const QString programPath = FromPath(SplitGameCommand(ToPath(commandLine)).program);
    LaunchOutcome outcome;
    outcome.program = programPath;
    switch (CheckProgram(ToPath(programPath), RunsAsWindowsProgram(programPath))) {
    case ProgramCheckResult::FileNotFound:
        outcome.result = LaunchResult::FileNotFound;
        return outcome;
    case ProgramCheckResult::PathNotFound:
        outcome.result = LaunchResult::PathNotFound;
        return outcome;
    case ProgramCheckResult::NotAProgram:
        outcome.result = LaunchResult::NotAProgram;
        return outcome;
    case ProgramCheckResult::Ready:
        break;
    }
    const QFileInfo program(AbsolutePath(programPath));
    // An empty program means wine is needed but was not found. Otherwise result keeps its default
    // value, and LaunchProgram goes on to start the program only when that value is Started.
    if (LaunchCommandFor(program.absoluteFilePath(), {}).program.isEmpty())
        outcome.result = LaunchResult::NoWine;
    return outcome;
}

LaunchOutcome LaunchProgram(const QString& commandLine, const QString& workingFolder,
                            QObject* context,
                            std::function<void(const LaunchOutcome&)> onEarlyFailure) {
    if (const LaunchOutcome checked = CheckLaunch(commandLine);
        checked.result != LaunchResult::Started)
        return checked;
    const GameCommand game = SplitGameCommand(ToPath(commandLine));
    const QFileInfo program(FromPath(game.program));
    // Made absolute by the current folder's bytes: Qt would decode the folder's name.
    const QFileInfo absolute(AbsolutePath(program.filePath()));
    QStringList arguments;
    for (const std::string& argument : game.arguments)
        arguments << FromPath(argument);
    const QString folder = FolderToRunIn(workingFolder, absolute);
#ifdef _WIN32
    Q_UNUSED(context);
    Q_UNUSED(onEarlyFailure);
    Q_UNUSED(arguments);
    // Windows hands a program its command line as one text: the arguments go as they are written.
    QProcess process;
    process.setProgram(QDir::toNativeSeparators(program.absoluteFilePath()));
    process.setNativeArguments(FromPath(game.argumentText));
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return {LaunchResult::Started, {}, program.filePath()};
    // startDetached gives no error number, so the outcome is read from the error text alone.
    LaunchOutcome failed = OutcomeOfStartError(0, process.errorString());
    failed.program = program.filePath();
    return failed;
#else
    const LaunchCommand command = LaunchCommandFor(absolute.absoluteFilePath(), {}, arguments);
    // Outcomes name the program as the command line wrote it, not its absolute path. This holds
    // for the immediate result and for an early failure reported later.
    const QString named = FromPath(game.program);
    std::function<void(const LaunchOutcome&)> report;
    if (onEarlyFailure) {
        report = [named, onEarlyFailure = std::move(onEarlyFailure)](const LaunchOutcome& end) {
            LaunchOutcome told = end;
            told.program = named;
            onEarlyFailure(told);
        };
    }
    LaunchOutcome outcome = Spawn(command, folder, context, std::move(report));
    outcome.program = named;
    return outcome;
#endif
}

QString LaunchMessage(const LaunchOutcome& outcome, const QString& commandLine) {
    // Falls back to the command line when the outcome names no program.
    const QString programPath = outcome.program.isEmpty() ? commandLine : outcome.program;
    switch (outcome.result) {
    case LaunchResult::Started:
        return {};
    case LaunchResult::OutOfMemory:
        return "Out of Memory";
    case LaunchResult::FileNotFound:
        return "File Not Found -" + programPath;
    case LaunchResult::PathNotFound:
        return "Path Not Found -" + programPath;
    case LaunchResult::NotAProgram:
        return "File Not An EXE -" + programPath;
    case LaunchResult::NoWine:
        return "Wine Not Found - a Windows program needs \"wine\" on the PATH to run: " +
               programPath;
    case LaunchResult::Failed:
        // Adds the detail, such as the program's own error text, on a second line.
        return "Unable To Launch -" + programPath + "\n" + outcome.detail;
    }
    return {};
}

// Only a missing file or folder sends the user to Program Location; other failures just show their
// message.
bool LaunchAsksForProgramLocation(LaunchResult result) {
    return result == LaunchResult::FileNotFound || result == LaunchResult::PathNotFound;
}

} // namespace tacticon
