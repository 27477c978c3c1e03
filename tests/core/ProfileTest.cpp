#include "core/rulesfile/Profile.h"

#include "TempFolder.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

bool RunningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

TEST(ProfileRead, GivesTheFallbackForAMissingFileSectionOrKey) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "Empty");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    EXPECT_EQ(GetProfileString("B", "x", "Empty", path), "Empty");
    EXPECT_EQ(GetProfileString("A", "y", "Empty", path), "Empty");
    EXPECT_EQ(GetProfileString("a", "X", "Empty", path), "1");
}

TEST(ProfileRead, CutsLongValuesTo511Characters) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=" + std::string(100000, 'v') + "\r\n");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), std::string(511, 'v'));
}

TEST(ProfileRead, SeesAnotherProgramsChangeOfTheSameSize) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteBytes(path, "[A]\r\nx=2\r\n");
#ifndef _WIN32
    // Same size, possibly the same second: the stamp still tells them apart.
    struct timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
#endif
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "2");
}

TEST(ProfileWrite, KeepsAnotherProgramsEditsBetweenTwoWrites) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    ASSERT_EQ(WriteProfileString("A", "x", "2", path), 0);
    WriteBytes(path, "; edited elsewhere\r\n[A]\r\nx=2\r\ny=5\r\n");
    ASSERT_EQ(WriteProfileString("A", "x", "3", path), 0);
    EXPECT_EQ(ReadBytes(path), "; edited elsewhere\r\n[A]\r\nx=3\r\ny=5\r\n");
}

TEST(ProfileWrite, CreatesAMissingFile) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    ASSERT_EQ(WriteProfileString("General", "Money", "10", path), 0);
    EXPECT_EQ(ReadBytes(path), "[General]\r\nMoney=10\r\n");
    EXPECT_EQ(GetProfileString("General", "Money", "Empty", path), "10");
}

#ifndef _WIN32
TEST(ProfileWrite, KeepsPermissionsAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    fs::permissions(path, fs::perms(0640));
    ASSERT_EQ(WriteProfileString("A", "x", "2", path), 0);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ProfileWrite, RemovesTheDebrisOfAKilledWrite) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    // pid 2^22+1 is above the kernel's limit, so no such process exists.
    const std::string debris = dir.File(".rules.ini.tacticon-4194305-abcdef");
    WriteBytes(debris, "[A]\r\nx=");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "1");
    ASSERT_EQ(WriteProfileString("A", "x", "2", path), 0);
    EXPECT_FALSE(fs::exists(debris));
}

TEST(ProfileWrite, ReplacesTheTargetOfASymbolicLink) {
    TempFolder dir;
    const std::string target = dir.File("real.ini");
    const std::string link = dir.File("rules.ini");
    WriteBytes(target, "[A]\r\nx=1\r\n");
    fs::create_symlink(target, link);
    ASSERT_EQ(WriteProfileString("A", "x", "2", link), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[A]\r\nx=2\r\n");
}
#endif

struct FailureCase {
    const char* name;
    int expectedError;
};

class ProfileWriteFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ProfileWriteFailure, ReturnsTheErrorAndLeavesTheFileAsItWas) {
    const std::string name = GetParam().name;
    TempFolder dir;
    std::string path = dir.File("rules.ini");
    const std::string original = "[A]\r\nx=1\r\n";
    if (name == "ReadOnlyFile") {
        WriteBytes(path, original);
        fs::permissions(path, fs::perms(0444));
    } else if (name == "ReadOnlyFolder") {
#ifdef _WIN32
        GTEST_SKIP() << "a folder's read-only attribute does not stop writes into it on Windows";
#endif
        if (RunningAsRoot())
            GTEST_SKIP() << "root writes into read-only folders";
        WriteBytes(path, original);
        fs::permissions(dir.Path(), fs::perms(0555));
    } else if (name == "FolderInPlaceOfTheFile") {
        fs::create_directory(path);
    } else if (name == "PathThroughAMissingFolder") {
        path = dir.File("missing/rules.ini");
    } else if (name == "ValueWithALineEnd") {
        WriteBytes(path, original);
    }
    const std::string value = name == "ValueWithALineEnd" ? "2\r\n[B]" : "2";
    EXPECT_EQ(WriteProfileString("A", "x", value, path), GetParam().expectedError);
    if (fs::is_regular_file(path)) {
        EXPECT_EQ(ReadBytes(path), original);
    }
    fs::permissions(dir.Path(), fs::perms(0755));
    const long expectedEntries = name == "PathThroughAMissingFolder" ? 0 : 1;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
              expectedEntries);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteFailure,
                         testing::Values(FailureCase{"ReadOnlyFile", EACCES},
                                         FailureCase{"ReadOnlyFolder", EACCES},
                                         FailureCase{"FolderInPlaceOfTheFile", EISDIR},
                                         FailureCase{"PathThroughAMissingFolder", ENOENT},
                                         FailureCase{"ValueWithALineEnd", EINVAL}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ProfileWrite, ChangesOnlyTheTargetLineOfTheFactoryFile) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    const std::string original = ReadBytes(tacticon::test::FactoryRulesPath());
    ASSERT_FALSE(original.empty());
    WriteBytes(path, original);
    ASSERT_EQ(GetProfileString("E1", "Strength", "Empty", path), "50");
    ASSERT_EQ(WriteProfileString("E1", "Strength", "45", path), 0);
    const std::string after = ReadBytes(path);
    const auto at = original.find("Strength=50", original.find("[E1]"));
    ASSERT_NE(at, std::string::npos);
    std::string expected = original;
    expected.replace(at, 11, "Strength=45");
    EXPECT_EQ(after, expected);
    EXPECT_EQ(WriteProfileString("E1", "Strength", "45", path), 0);
    EXPECT_EQ(ReadBytes(path), expected);
}

} // namespace
