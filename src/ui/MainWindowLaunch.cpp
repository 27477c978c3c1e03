#include "ui/MainWindow.h"

#include "ui/DialogSeam.h"
#include "ui/Launcher.h"
#include "ui/StatusLine.h"
#include "ui/TextBridge.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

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

void MainWindow::OnLaunchRA() {
    LaunchGame();
}

void MainWindow::LaunchGame() {
    const QString program = m_gameExe;
    // Wine that cannot load the program tells why on its way out, moments after the start.
    if (!ReportLaunch(
            LaunchProgram(program, m_gameDir, this, [this, program](const LaunchOutcome& end) {
                ShowAppMessage(LaunchMessage(end, program));
            })))
        return;
    // The game (under Wine above all) takes a while to show: say that it is on its way.
    m_status->ShowMessage("Starting the game... it opens its own window.");
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QTimer::singleShot(kLaunchBusyMs, this, [] { QGuiApplication::restoreOverrideCursor(); });
}

bool MainWindow::ReportLaunch(const LaunchOutcome& outcome) {
    const QString message = LaunchMessage(outcome, m_gameExe);
    if (message.isEmpty())
        return true;
    ShowAppMessage(message);
    // The launch is not tried again after the dialog.
    if (LaunchAsksForProgramLocation(outcome.result))
        OnProgramLocation();
    return false;
}

void MainWindow::OnLaunchRAWithFile() {
    // The game's own file is replaced only for a program that can be started.
    if (!ReportLaunch(CheckLaunch(m_gameExe)))
        return;
    const std::string source = ToPath(m_rulesPath);
    const std::string gameFolder = ToPath(m_gameDir);
    const BackupStamp now = LocalStampNow();
    // A hand edit of the game's file since the last copy is replaced only when the user says so.
    if (const GameRulesCheck check = CheckGameRules(source, gameFolder);
        check.AsksFirst() && !MayReplaceGameRules(this, check, m_rulesPath, now))
        return;
    const RulesCopyResult installed = InstallRulesForGame(source, gameFolder, now);
    if (installed.outcome == RulesCopy::NoGameFolder) {
        ShowAppMessage("Path Not Found -" + m_gameDir);
        OnProgramLocation();
        return;
    }
    if (CopySucceeded(installed))
        LaunchGame();
}

bool MainWindow::CopySucceeded(const RulesCopyResult& result) {
    const QString path = FromPath(result.path);
    if (result.outcome == RulesCopy::Copied || result.outcome == RulesCopy::AlreadyThere)
        return true;
    if (result.outcome == RulesCopy::SourceUnreadable)
        ShowAppMessage("Unable To Open File " + path);
    else if (result.outcome == RulesCopy::TargetUnwritable)
        ShowAppMessage("Unable To Save File " + path + "\n" + qt_error_string(result.error));
    else
        ShowAppMessage("Unable To Save File " + path);
    return false;
}

} // namespace tacticon
