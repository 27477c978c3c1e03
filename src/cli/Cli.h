#pragma once

#include <iosfwd>

namespace tacticon {

// Runs tacticon-cli with the given arguments, writing to the given streams; gives the exit code.
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace tacticon
