#include "setup/SetupHeadless.h"

#include <ostream>

namespace tacticon {

namespace {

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
                     SetupSettingsWriter& settings, std::ostream& out, std::ostream& err) {
    StreamSetupSink sink(err);
    SetupInstaller installer(sink, settings);
    const SetupResult result = installer.Install(sourceDir, folders);
    (result.bFailed ? err : out) << result.FinalMessage() << std::endl;
    return result.bFailed ? 1 : 0;
}

} // namespace tacticon
