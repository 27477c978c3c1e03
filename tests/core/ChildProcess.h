#pragma once
// Helpers of the tests that write files under faults: a body run in a child process (to set a
// limit, take away rights or take a signal without touching the test's own process) and a
// folder's entries.
#ifndef _WIN32

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tacticon::test {

// Runs `body` in a child process: its result (0 to 127), 128 + the signal that ended the child,
// or -1 when it could not be run.
inline int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body() & 0x7F);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The names in `folder`, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tacticon::test

#endif // !_WIN32
