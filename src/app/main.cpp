#include "ui/Application.h"

int main(int argc, char** argv) {
    // --help, --version and a refused option end here, before Qt looks for a display.
    if (const std::optional<int> status = tacticon::Application::RunBeforeQt(argc, argv))
        return *status;
    tacticon::Application app(argc, argv);
    app.InitApplication();
    return app.InitInstance();
}
