#pragma once

#include <string>
#include <vector>

namespace tacticon {

// The files Setup installs: each compressed file beside Setup and the name it is expanded to in
// the install folder, in the order they are installed. The list is fixed; nothing read from a
// compressed file (such as the last letter of its name kept in its header) changes a name.
struct SetupFilePair {
    std::string compressed;    // in the source folder
    std::string installed;     // in the install folder
    bool executable = false;   // a program: gets the execute permission where the system has one
    bool inWorkFolder = false; // installed into the work folder instead (the rules file on
                               // Windows, which the user edits and keeps)
};

// The separator Setup puts between a folder and a name: "\" on Windows, "/" elsewhere.
#ifdef _WIN32
inline constexpr char kSetupSeparator = '\\';
#else
inline constexpr char kSetupSeparator = '/';
#endif

// The installed rules file. One that is already in the install folder is the user's work and is
// kept; the shipped one then goes beside it under this name followed by kNewRulesSuffix.
inline constexpr const char* kRulesFileName = "rules.ini";
inline constexpr const char* kNewRulesSuffix = ".new";

// "tacticon.ex_" gives the editor: "tacticon.exe" on Windows, "tacticon" elsewhere. On Windows the
// command-line tool comes too ("tacticon-cli.ex_"), and the rules file goes into the work folder,
// under the user's documents, where the editor finds it through its "Work" setting from wherever
// it is started.
const std::vector<SetupFilePair>& SetupFileList();

} // namespace tacticon
