/*
 * Runs the installation without any window and decides whether a window can be shown at all.
 * RunSetupHeadless gives SetupInstaller a sink that writes each message to the error stream. On
 * Windows a successful install is then finished with shortcuts and uninstaller registration, and
 * their problems become more error lines.
 */
#include "setup/SetupHeadless.h"

#include "setup/SetupWindows.h"

#include <ostream>
#include <string>
#include <vector>

namespace tacticon {

namespace {

// StepProgress prints nothing, so only messages reach the stream, one per line.
class StreamSetupSink : public SetupSink {
public:
    explicit StreamSetupSink(std::ostream& err) : m_err(err) {}
    void ShowMessage(const std::string& text) override { m_err << text << std::endl; }
    void StepProgress() override {}

private:
    std::ostream& m_err;
};

} // namespace

int RunSetupHeadless(const std::string& sourceDir, const SetupFolders& folders,
                     SetupSettingsWriter& settings, std::ostream& out, std::ostream& err,
                     bool desktopShortcut) {
    StreamSetupSink sink(err);
#ifdef _WIN32
    // Made before installing, because the installer creates only one folder level and the default
    // install folder lies one level below LOCALAPPDATA\Programs.
    MakeUserProgramsFolder();
#endif
    SetupInstaller installer(sink, settings);
    const SetupResult result = installer.Install(sourceDir, folders);
#ifdef _WIN32
    if (!result.failed) {
        std::vector<std::string> problems;
        // Problems reported here leave the exit status at 0, since the installed files are already
        // in place.
        FinishWindowsInstall(folders, desktopShortcut, problems);
        for (const std::string& problem : problems) {
            sink.ShowMessage(problem);
        }
    }
#else
    (void)desktopShortcut;
#endif
    (result.failed ? err : out) << result.FinalMessage() << std::endl;
    return result.failed ? 1 : 0;
}

bool HasDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)display;
    (void)waylandDisplay;
    (void)qtPlatform;
    return true;
#else
    // A variable that is set but empty counts as unset.
    const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
    return set(display) || set(waylandDisplay) || set(qtPlatform);
#endif
}

std::string NoDisplayMessage(const std::string& programName) {
    return programName + ": no display to show the window on; run it with --yes to install "
                         "without a window (--help lists the folders it takes)";
}

} // namespace tacticon
