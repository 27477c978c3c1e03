/*
 * RunCli given only the program name must return a nonzero code.
 */
#include "cli/Cli.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(CliUsage, NoSubcommandIsAnError) {
    std::ostringstream out, err;
    char name[] = "tacticon-cli";
    char* argv[] = {name};
    EXPECT_NE(tacticon::RunCli(1, argv, out, err), 0);
}
