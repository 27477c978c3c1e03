#pragma once

// Runs the command-line tool in this process, as a shell would start it, and reads files back.

#include "cli/Cli.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tacticon::test {

struct CliRun {
    int code;
    std::string out, err;
};

// `args` are the words after the program's name.
inline CliRun RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), "tacticon-cli");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::ostringstream out, err;
    const int code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// The user "nobody", whom the tests take on when they run as root to meet the permissions a
// user meets.
inline constexpr uid_t kNobody = 65534;

// Runs the tool as a user without root's rights: as this process when it is not root, else in a
// child process that becomes `uid` (by default "nobody") first.
inline CliRun RunToolAsUser(const std::vector<std::string>& args, uid_t uid = kNobody) {
    if (geteuid() != 0)
        return RunTool(args);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {-1, "", "pipe failed"};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        CliRun run{-1, "", "cannot become the user"};
        if (setgid(uid) == 0 && setuid(uid) == 0)
            run = RunTool(args);
        const std::string message = std::to_string(run.code) + "\n" +
                                    std::to_string(run.out.size()) + "\n" + run.out + run.err;
        for (std::size_t done = 0; done < message.size();) {
            const ssize_t n = write(pipeFds[1], message.data() + done, message.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeFds[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::istringstream in(message);
    CliRun run{-1, "", ""};
    std::size_t outSize = 0;
    in >> run.code >> outSize;
    in.get();
    const std::string rest(std::istreambuf_iterator<char>(in), {});
    run.out = rest.substr(0, outSize);
    run.err = outSize <= rest.size() ? rest.substr(outSize) : std::string();
    return run;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder for each test, named after it and removed at its end.
class CliFolderTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("tacticon-cli-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes a file of the folder; gives its path.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path m_dir;
};

} // namespace tacticon::test
