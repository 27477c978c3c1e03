#include "ui/CTacticonApp.h"

int main(int argc, char** argv) {
    // --help, --version and a refused option end here, before Qt looks for a display.
    if (const std::optional<int> status = tacticon::CTacticonApp::RunBeforeQt(argc, argv))
        return *status;
    tacticon::CTacticonApp app(argc, argv);
    app.InitApplication();
    return app.InitInstance();
}
