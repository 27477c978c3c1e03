#include "ui/CTacticonApp.h"

int main(int argc, char** argv) {
    tacticon::CTacticonApp app(argc, argv);
    app.InitApplication();
    return app.InitInstance();
}
