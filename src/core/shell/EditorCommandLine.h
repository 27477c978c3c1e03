#pragma once

#include <string>
#include <vector>

namespace tacticon {

// What the editor is asked to do by its command line.
enum class EditorMode {
    Edit,    // open the window on the rules file (the joined arguments, or the search)
    Check,   // "--check": the start-up without a window, a report on the standard output
    Help,    // "--help": the usage on the standard output
    Version, // "--version": the name and version on the standard output
    Refused, // an argument starting with "--" that is no option: `error` says which
};

struct EditorCommandLine {
    EditorMode mode = EditorMode::Edit;
    std::string rulesPath;               // the arguments that are not options, joined by blanks
    std::vector<std::string> layerPaths; // each "--layer FILE", bottom to top
    std::string error;                   // for Refused: one line, without a line end
};

// Reads the editor's arguments (program name excluded). Every argument starting with "--" is an
// option, wherever it stands, up to a lone "--"; every argument after "--" is part of the file
// name, so a file named "--odd.ini" can still be opened. "--layer" takes the next argument as
// the file of a layer the game reads over the rules file. The other arguments are joined into the
// rules path as the start-up search takes it. "--help" and "--version" win over "--check"; an
// unknown option, or "--layer" without a file, refuses the whole line.
EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments);

// The text of "--help", ending with a line end.
std::string EditorUsage(const std::string& programName);

} // namespace tacticon
