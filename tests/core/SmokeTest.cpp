/*
 * A profile read from a missing file returns the given fallback.
 */
#include "core/rulesfile/Profile.h"

#include <gtest/gtest.h>

TEST(ProfileRead, MissingFileGivesTheFallback) {
    EXPECT_EQ(tacticon::GetProfileString("General", "Money", "Empty", "/nonexistent/rules.ini"),
              "Empty");
}
