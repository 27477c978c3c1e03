#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace tacticon {

void AddCatalogueCommands(CLI::App& /*app*/, CliStreams& /*streams*/) {}

} // namespace tacticon
