/*
 * Classifies the game program's path before launch. A missing entry is told apart by whether its
 * parent folder exists, and an entry that is not a regular file is not a program. A regular file
 * passes by its first two bytes for a Windows program, or by the user's run permission elsewhere.
 */
#include "core/shell/ProgramCheck.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tacticon {

namespace fs = std::filesystem;

namespace {

bool StartsWithMz(const fs::path& path) {
    // A file that cannot be opened, or holds fewer than two bytes, fails the read and so counts as
    // not a program.
    std::ifstream file(path, std::ios::binary);
    char header[2] = {};
    return file.read(header, 2) && header[0] == 'M' && header[1] == 'Z';
}

bool MayRun(const fs::path& path) {
#ifdef _WIN32
    (void)path;
    return true;
#else
    return ::access(path.c_str(), X_OK) == 0;
#endif
}

} // namespace

ProgramCheckResult CheckProgram(const std::string& path, bool windows) {
    if (path.empty())
        return ProgramCheckResult::FileNotFound;
    const fs::path program(path);
    std::error_code error;
    const fs::file_status status = fs::status(program, error);
    if (!fs::exists(status)) {
        // A bare name such as "RA95.EXE" has no parent, so the current folder is the one tested.
        const fs::path folder = program.has_parent_path() ? program.parent_path() : fs::path(".");
        return fs::is_directory(folder, error) ? ProgramCheckResult::FileNotFound
                                               : ProgramCheckResult::PathNotFound;
    }
    if (!fs::is_regular_file(status))
        return ProgramCheckResult::NotAProgram;
    if (windows)
        return StartsWithMz(program) ? ProgramCheckResult::Ready : ProgramCheckResult::NotAProgram;
    return MayRun(program) ? ProgramCheckResult::Ready : ProgramCheckResult::NotAProgram;
}

} // namespace tacticon
