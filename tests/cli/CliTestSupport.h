#pragma once

// Runs the command-line tool in this process, as a shell would start it, and reads files back.

#include "cli/Cli.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace tacticon::test
