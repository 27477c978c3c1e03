#include "ui/Launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tacticon {

namespace {

bool NeedsWine(const QString& programPath) {
#ifdef _WIN32
    Q_UNUSED(programPath);
    return false;
#else
    return programPath.endsWith(".exe", Qt::CaseInsensitive);
#endif
}

} // namespace

LaunchCommand LaunchCommandFor(const QString& programPath, const QStringList& path) {
    if (!NeedsWine(programPath))
        return {programPath, {}};
    const QString wine = QStandardPaths::findExecutable("wine", path);
    if (wine.isEmpty())
        return {};
    return {wine, {programPath}};
}

LaunchOutcome LaunchProgram(const QString& programPath, const QString& workingFolder) {
    const QFileInfo program(programPath);
    if (programPath.isEmpty())
        return {LaunchResult::FileNotFound, {}};
    if (!program.exists()) {
        const QFileInfo folder(program.absolutePath());
        if (!folder.isDir())
            return {LaunchResult::PathNotFound, {}};
        return {LaunchResult::FileNotFound, {}};
    }
    if (program.isDir())
        return {LaunchResult::NotAProgram, {}};
    if (!NeedsWine(programPath) && !program.isExecutable())
        return {LaunchResult::NotAProgram, {}};

    const LaunchCommand command = LaunchCommandFor(program.absoluteFilePath(), {});
    if (command.program.isEmpty())
        return {LaunchResult::NoWine, {}};

    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(QFileInfo(workingFolder).isDir() ? workingFolder
                                                                 : program.absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return {LaunchResult::Started, {}};

    const QString why = process.errorString();
    if (why.contains("memory", Qt::CaseInsensitive) ||
        why.contains("Resource temporarily unavailable", Qt::CaseInsensitive))
        return {LaunchResult::OutOfMemory, why};
    if (why.contains("Exec format error", Qt::CaseInsensitive) ||
        why.contains("Permission denied", Qt::CaseInsensitive))
        return {LaunchResult::NotAProgram, why};
    return {LaunchResult::Failed, why};
}

QString LaunchMessage(const LaunchOutcome& outcome, const QString& programPath) {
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
        return "Unable To Launch -" + programPath + "\n" + outcome.detail;
    }
    return {};
}

bool LaunchAsksForProgramLocation(LaunchResult result) {
    return result == LaunchResult::FileNotFound || result == LaunchResult::PathNotFound;
}

} // namespace tacticon
