#include "cli/Cli.h"

#include "cli/Commands.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace tacticon {

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"tacticon-cli: read, write and inspect Red Alert rules files"};
    app.require_subcommand(1);
    CliStreams streams{out, err};
    AddProfileCommands(app, streams);
    AddCatalogueCommands(app, streams);
    AddEditorCommands(app, streams);
    AddInsightCommands(app, streams);
    AddLayerCommands(app, streams);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }
    return streams.exitCode;
}

} // namespace tacticon
