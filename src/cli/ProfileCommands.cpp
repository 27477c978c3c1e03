#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace tacticon {

void AddProfileCommands(CLI::App& /*app*/, CliStreams& /*streams*/) {}

} // namespace tacticon
