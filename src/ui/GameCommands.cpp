#include "ui/GameCommands.h"

#include "core/shell/ProgramLocation.h"
#include "ui/DialogSeam.h"
#include "ui/ProgramLocationDialog.h"
#include "ui/QtSettings.h"
#include "ui/TextBridge.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tacticon {

namespace {

// How long the busy pointer shows after a start: about what Wine needs to open the game.
constexpr int kLaunchBusyMs = 8000;

QString ModifiedText(const QString& path) {
    return QFileInfo(path).lastModified().toString("yyyy-MM-dd hh:mm:ss");
}

// Before the game's rules file is replaced while it holds what no copy of ours held: false unless
// the user agrees. The question says which file was modified last and where the game's file is
// kept.
bool MayReplaceGameRules(QWidget* parent, const GameRulesCheck& check, const QString& source,
                         const BackupStamp& stamp) {
    const QString target = FromPath(check.target);
    const QString name = QFileInfo(target).fileName();
    const QString why = check.state == GameRulesState::ChangedSince
                            ? "The game's " + name +
                                  " was changed since Tacticon last put a copy "
                                  "there."
                            : "The game's " + name + " was not put there by Tacticon.";
    const QString text =
        why + "\n\nGame's file: " + QDir::toNativeSeparators(target) + "\n  modified " +
        ModifiedText(target) + (check.gameFileNewer ? " (newer)" : "") +
        "\nEdited file: " + QDir::toNativeSeparators(source) + "\n  modified " +
        ModifiedText(source) + (check.gameFileNewer ? "" : " (newer)") +
        "\n\nReplace the game's file with the edited one? The game's file is kept as " +
        QFileInfo(FromPath(DatedBackupPath(check.target, stamp))).fileName() + ".";
    const int answer =
        DialogSeam::Current().Message(parent, text, kAppCaption, QMessageBox::Warning,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

} // namespace

GameCommands::GameCommands(QWidget* window, std::function<QString()> rulesPath,
                           std::function<void(const QString&)> status)
    : QObject(window), m_window(window), m_rulesPath(std::move(rulesPath)),
      m_status(std::move(status)) {}

void GameCommands::TakeGamePaths(const GamePaths& paths) {
    m_gameDir = FromPath(paths.m_gameDir);
    m_gameExe = FromPath(paths.m_gameExe);
    m_workDir = FromPath(paths.m_workDir);
}

bool GameCommands::ProgramLocation(bool offerFreshRules) {
    const GamePaths paths{ToPath(m_rulesPath()), ToPath(m_gameDir), ToPath(m_gameExe),
                          ToPath(m_workDir)};
    tacticon::ProgramLocation location(paths, ToPath(m_programDir));
    QtSettings settings;
    if (offerFreshRules)
        location.OfferFreshRules(settings);
    if (!ProgramLocationDialog::Run(m_window->isVisible() ? m_window : nullptr, location, settings))
        return false;
    TakeGamePaths(location);
    return true;
}

void GameCommands::Launch() {
    const QString program = m_gameExe;
    // Wine that cannot load the program tells why on its way out, moments after the start.
    if (!ReportLaunch(
            LaunchProgram(program, m_gameDir, this, [this, program](const LaunchOutcome& end) {
                ShowProgramMessage(m_window, LaunchMessage(end, program));
            })))
        return;
    // The game (under Wine above all) takes a while to show: say that it is on its way.
    m_status("Starting the game... it opens its own window.");
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QTimer::singleShot(kLaunchBusyMs, this, [] { QGuiApplication::restoreOverrideCursor(); });
}

bool GameCommands::ReportLaunch(const LaunchOutcome& outcome) {
    const QString message = LaunchMessage(outcome, m_gameExe);
    if (message.isEmpty())
        return true;
    ShowProgramMessage(m_window, message);
    // The launch is not tried again after the dialog.
    if (LaunchAsksForProgramLocation(outcome.result))
        ProgramLocation();
    return false;
}

void GameCommands::LaunchWithFile() {
    // The game's own file is replaced only for a program that can be started.
    if (!ReportLaunch(CheckLaunch(m_gameExe)))
        return;
    const QString rulesPath = m_rulesPath();
    const std::string source = ToPath(rulesPath);
    const std::string gameFolder = ToPath(m_gameDir);
    const BackupStamp now = LocalStampNow();
    // A hand edit of the game's file since the last copy is replaced only when the user says so.
    if (const GameRulesCheck check = CheckGameRules(source, gameFolder);
        check.AsksFirst() && !MayReplaceGameRules(m_window, check, rulesPath, now))
        return;
    const RulesCopyResult installed = InstallRulesForGame(source, gameFolder, now);
    if (installed.outcome == RulesCopy::NoGameFolder) {
        ShowProgramMessage(m_window, "Path Not Found -" + m_gameDir);
        ProgramLocation();
        return;
    }
    if (CopySucceeded(m_window, installed))
        Launch();
}

bool CopySucceeded(QWidget* window, const RulesCopyResult& result) {
    const QString path = FromPath(result.path);
    if (result.outcome == RulesCopy::Copied || result.outcome == RulesCopy::AlreadyThere)
        return true;
    if (result.outcome == RulesCopy::SourceUnreadable)
        ShowProgramMessage(window, "Unable To Open File " + path);
    else if (result.outcome == RulesCopy::TargetUnwritable)
        ShowProgramMessage(window,
                           "Unable To Save File " + path + "\n" + qt_error_string(result.error));
    else
        ShowProgramMessage(window, "Unable To Save File " + path);
    return false;
}

} // namespace tacticon
