#pragma once

#include <string>

namespace tacticon {

// What a look at the game program's file, before anything is started or copied, finds.
enum class ProgramCheckResult {
    Ready,        // a regular file that can be started
    FileNotFound, // its folder exists, the file does not (an empty path too)
    PathNotFound, // its folder does not exist
    NotAProgram,  // a folder, a device, a Windows program without the "MZ" header, or a file
                  // the system may not run
};

// Checks the program at `path` as the launcher will start it. A Windows program (`windows`: on
// Windows every program, elsewhere a name the launcher hands to Wine) must be a regular file that
// starts with "MZ", the header of every Windows program; any other program must be a regular file
// its user may run. A file that cannot be read counts as not a program.
ProgramCheckResult CheckProgram(const std::string& path, bool windows);

} // namespace tacticon
