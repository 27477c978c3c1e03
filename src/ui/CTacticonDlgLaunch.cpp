#include "ui/CTacticonDlg.h"

#include "ui/Launcher.h"
#include "ui/StatusLine.h"
#include "ui/TextBridge.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

namespace tacticon {

namespace {

// How long the busy pointer shows after a start: about what Wine needs to open the game.
constexpr int kLaunchBusyMs = 8000;

} // namespace

void CTacticonDlg::OnLaunchRA() {
    LaunchGame();
}

void CTacticonDlg::LaunchGame() {
    const QString program = m_strGameExe;
    // Wine that cannot load the program tells why on its way out, moments after the start.
    if (!ReportLaunch(
            LaunchProgram(program, m_strGameDir, this, [this, program](const LaunchOutcome& end) {
                ShowAppMessage(LaunchMessage(end, program));
            })))
        return;
    // The game (under Wine above all) takes a while to show: say that it is on its way.
    m_status->ShowMessage("Starting " + QFileInfo(program).fileName() +
                          "... the game opens its own window.");
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QTimer::singleShot(kLaunchBusyMs, this, [] { QGuiApplication::restoreOverrideCursor(); });
}

bool CTacticonDlg::ReportLaunch(const LaunchOutcome& outcome) {
    const QString message = LaunchMessage(outcome, m_strGameExe);
    if (message.isEmpty())
        return true;
    ShowAppMessage(message);
    // The launch is not tried again after the dialog.
    if (LaunchAsksForProgramLocation(outcome.result))
        OnProgramLocation();
    return false;
}

void CTacticonDlg::OnLaunchRAWithFile() {
    // The game's own file is replaced only for a program that can be started.
    if (!ReportLaunch(CheckLaunch(m_strGameExe)))
        return;
    const RulesCopyResult installed =
        InstallRulesForGame(ToPath(m_strRulesPath), ToPath(m_strGameDir));
    if (installed.outcome == RulesCopy::NoGameFolder) {
        ShowAppMessage("Path Not Found -" + m_strGameDir);
        OnProgramLocation();
        return;
    }
    if (CopySucceeded(installed))
        LaunchGame();
}

bool CTacticonDlg::CopySucceeded(const RulesCopyResult& result) {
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
