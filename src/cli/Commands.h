#pragma once

#include "core/stack/LayerStack.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tacticon {

// The exit codes, one rule for every subcommand.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNotFound = 1; // no such key, node, section or catalogue entry
inline constexpr int kExitFindings = 1; // validate: the file has findings
inline constexpr int kExitRefused = 2;  // a file or an argument refused, or a write failed
inline constexpr int kExitUsage = 64;   // the words do not make a command (as sysexits' EX_USAGE)

// Where a subcommand writes; tests pass string streams.
struct CliStreams {
    std::ostream& out;
    std::ostream& err;
    int exitCode = 0;
};

// Each family of subcommands lives in its own file and registers itself on the app. A callback
// sets streams.exitCode.
void AddProfileCommands(CLI::App& app, CliStreams& streams);   // get, set, unset
void AddCatalogueCommands(CLI::App& app, CliStreams& streams); // catalogue, keys
void AddEditorCommands(CLI::App& app,
                       CliStreams& streams); // new, tree, show, apply, default, match
void AddInsightCommands(CLI::App& app, CliStreams& streams); // validate, diff
void AddLayerCommands(CLI::App& app, CliStreams& streams);   // effective
void AddTableCommands(CLI::App& app, CliStreams& streams);   // table

// The stack of the files, bottom to top; reports an unreadable file (kExitRefused) and gives
// nullopt.
std::optional<LayerStack> OpenLayers(const std::vector<std::string>& paths, CliStreams& streams);

// The files of a stack as the command line names them: FILE (if given) at the bottom, then each
// --layer in order.
std::vector<std::string> StackPaths(const std::string& file,
                                    const std::vector<std::string>& layers);

// The line that reports why a file cannot be read: its refusal ("Not a regular file - PATH",
// AtomicFile.h), else "tacticon-cli: cannot read PATH: REASON" with the reason in words.
std::string ReadErrorText(int error, const std::string& path);

// Reports a file that cannot be read (ReadErrorText) and sets kExitRefused.
void ReportUnreadable(int error, const std::string& path, CliStreams& streams);

} // namespace tacticon
