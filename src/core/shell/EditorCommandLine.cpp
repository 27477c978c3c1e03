/*
 * Turns the editor's argument list into one EditorCommandLine and gives the "--help" text. One
 * pass sorts each argument into a file-name part, a layer path or a flag. Afterwards the name
 * parts are joined with JoinCommandLine and the mode is chosen from the flags, so the order of the
 * options on the line does not matter.
 */
#include "core/shell/EditorCommandLine.h"

#include "core/shell/StartupSearch.h"

namespace tacticon {

EditorCommandLine ParseEditorCommandLine(const std::vector<std::string>& arguments) {
    EditorCommandLine line;
    bool check = false;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only a leading "--" makes an option: "-x" and "-" are name parts, and after "--" every
        // argument is one, a second "--" included.
        if (optionsEnded || argument.rfind("--", 0) != 0) {
            names.push_back(argument);
        } else if (argument == "--layer") {
            if (i + 1 == arguments.size()) {
                line.mode = EditorMode::Refused;
                line.error = "--layer needs the file of a layer";
                return line;
            }
            // The next argument is taken as it is, even when it starts with "--": "--layer
            // --check" makes "--check" a layer file.
            line.layerPaths.push_back(arguments[++i]);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--check") {
            check = true;
        } else if (argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else {
            // The first unknown option stops the parse; the arguments after it are not read and
            // rulesPath stays empty.
            line.mode = EditorMode::Refused;
            line.error = "unknown option " + argument + " (--help lists the options)";
            return line;
        }
    }
    line.rulesPath = JoinCommandLine(names);
    // Help wins over version, version over check; with none of them the mode stays Edit.
    if (help)
        line.mode = EditorMode::Help;
    else if (version)
        line.mode = EditorMode::Version;
    else if (check)
        line.mode = EditorMode::Check;
    return line;
}

std::string EditorUsage(const std::string& programName) {
    return "Usage: " + programName +
           " [--check] [--layer FILE]... [--] [RULES.INI]\n"
           "Edits the rules file of Red Alert. Without a file name it looks for rules.ini in the\n"
           "current folder, the work folder and the game folder.\n"
           "\n"
           "  --check       find the rules file and build the tree without opening a window;\n"
           "                print the files and folders the editor would use (exit 1 when it\n"
           "                cannot)\n"
           "  --layer FILE  a layer the game reads over the rules file: edit the stack (once a\n"
           "                layer, bottom to top)\n"
           "  --help        show this text\n"
           "  --version     show the version\n"
           "  --            end of options: what follows is the file name\n";
}

} // namespace tacticon
