#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace tacticon {

void AddEditorCommands(CLI::App& /*app*/, CliStreams& /*streams*/) {}

} // namespace tacticon
