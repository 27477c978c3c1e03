/*
 * Program entry: hands the arguments and standard streams to RunCli, returning its status.
 */
#include "cli/Cli.h"

#include <iostream>

int main(int argc, char** argv) {
    return tacticon::RunCli(argc, argv, std::cout, std::cerr);
}
