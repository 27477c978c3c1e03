/*
 * Checks the rules-file reader and writer in Profile.h against real files in a throwaway folder.
 * Reads must give the fallback for anything missing, cut long values, and notice another program's
 * change even when the size is unchanged. Writes must re-read the file each time and create a
 * missing file. They must replace the file while keeping its permissions, links and extended
 * attributes, and hold a lock so two processes lose no key. On failure a write must return an
 * error and leave the file as it was. Several tests call POSIX directly, so they are built only
 * off Windows.
 */
#include "core/rulesfile/Profile.h"

#include "core/rulesfile/AtomicFile.h"

#include "TempFolder.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

TEST(ProfileRead, GivesTheFallbackForAMissingFileSectionOrKey) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "Empty");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    EXPECT_EQ(GetProfileString("B", "x", "Empty", path), "Empty");
    EXPECT_EQ(GetProfileString("A", "y", "Empty", path), "Empty");
    // Section and key match whatever their case: "a"/"X" finds the value written under [A] and x.
    EXPECT_EQ(GetProfileString("a", "X", "Empty", path), "1");
}

TEST(ProfileRead, CutsLongValuesTo511Characters) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    // The value is 100000 characters long; only the first 511 come back.
    WriteBytes(path, "[A]\r\nx=" + std::string(100000, 'v') + "\r\n");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), std::string(511, 'v'));
}

TEST(ProfileRead, SeesAnotherProgramsChangeOfTheSameSize) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The second text has the same length as the first, so the file size cannot show the change.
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
    // This rewrite leaves a comment line and a new key, so a write that reused text from the first
    // write would lose them.
    WriteBytes(path, "; edited elsewhere\r\n[A]\r\nx=2\r\ny=5\r\n");
    ASSERT_EQ(WriteProfileString("A", "x", "3", path), 0);
    // The comment and y=5 survive and only x changes, so the second write read the file again.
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
    // An unusual mode, so a replaced file that took default permissions would show.
    fs::permissions(path, fs::perms(0640));
    ASSERT_EQ(WriteProfileString("A", "x", "2", path), 0);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    // Only rules.ini is left in the folder, so the write renamed or removed its temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// Temporary files in the rules file's folder, each made `ageSeconds` old, some held open and
// locked as a live writer holds its own. A write removes only what a killed writer of ours left.
struct DebrisCase {
    // Test name shown by gtest for the row.
    const char* name;
    // Name of the temporary-looking file made beside rules.ini.
    const char* fileName;
    // How far back its modification time is set.
    int ageSeconds;
    // Whether the test keeps the file open with an exclusive flock while the write runs.
    bool heldByAWriter;
    // Whether the write is expected to delete it.
    bool removed;
};

class ProfileWriteDebris : public testing::TestWithParam<DebrisCase> {};

TEST_P(ProfileWriteDebris, RemovesOnlyOldTemporaryFilesOfOursWhoseWriterIsGone) {
    const DebrisCase& row = GetParam();
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    const std::string debris = dir.File(row.fileName);
    WriteBytes(debris, "[A]\r\nx=");
    const auto age = std::chrono::seconds(row.ageSeconds);
    // Moves the stamp back so the file looks as old as the row says.
    fs::last_write_time(debris, fs::file_time_type::clock::now() - age);
    // A read-only descriptor is enough for flock to take an exclusive lock.
    const int held = row.heldByAWriter ? open(debris.c_str(), O_RDONLY) : -1;
    if (row.heldByAWriter) {
        ASSERT_EQ(flock(held, LOCK_EX), 0);
    }

    // The write itself must succeed whether or not it cleans the debris up.
    ASSERT_EQ(WriteProfileString("A", "x", "2", path), 0);
    // The file must survive exactly when the row does not expect it removed.
    EXPECT_EQ(fs::exists(debris), !row.removed);
    // Closing the descriptor also releases the lock.
    if (held >= 0)
        close(held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteDebris,
    testing::Values(
        DebrisCase{"OursOverAMinuteOld", ".tacticon-abc123", 120, false, true},
        // pid 2^22+1 is above the kernel's limit, so no such process exists.
        DebrisCase{"OfTheVersionsBefore", ".rules.ini.tacticon-4194305-abcdef", 120, false, true},
        DebrisCase{"LessThanAMinuteOld", ".tacticon-abc123", 10, false, false},
        // A writer in another PID namespace: its process id means nothing here, its lock does.
        DebrisCase{"HeldByALiveWriter", ".rules.ini.tacticon-4194305-abcdef", 120, true, false},
        DebrisCase{"AnotherProgramsFile", ".tacticon-notes.txt", 120, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Two processes write 100 keys each into one file at the same time. Each write holds the
// writers' lock from its read to its rename, so none is lost.
TEST(ProfileWrite, TwoProcessesWritingAtOnceLoseNoWrite) {
    // Enough writes from each process that unlocked read-modify-rename cycles would be likely to
    // overlap and drop keys.
    constexpr int kWrites = 100;
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    pid_t children[2] = {};
    for (int child = 0; child < 2; ++child) {
        // fork gives -1 on failure, which the next assertion catches in the parent.
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            // Only the children change this setting, so the parent's reads afterwards use its own.
            SetProfileWriteFlush(false);
            // Each child writes its own section, so a lost key cannot be masked by the other child
            // writing the same one.
            const std::string section = child == 0 ? "First" : "Second";
            for (int i = 0; i < kWrites; ++i) {
                if (WriteProfileString(section, "Key" + std::to_string(i), std::to_string(i),
                                       path) != 0)
                    _exit(1);
            }
            _exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        // Waits for both children before reading the file, so no write is still in progress.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Counts every key of either section whose value is missing or not its own index.
    int lost = 0;
    for (const char* section : {"First", "Second"}) {
        for (int i = 0; i < kWrites; ++i) {
            if (GetProfileString(section, "Key" + std::to_string(i), "Empty", path) !=
                std::to_string(i))
                ++lost;
        }
    }
    EXPECT_EQ(lost, 0);
}

// A writer that takes no lock (a text editor, a shell) changes the file after the edit read it:
// the stamp shows it before the rename, and the edit is made again on the new text.
TEST(ProfileWrite, AChangeMadeAfterTheReadIsEditedAgainNotOverwritten) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    int edits = 0;
    // The callback gets the file's current text and changes it in place; returning 0 lets EditFile
    // go on to replace the file.
    const int error = EditFile(path, [&](std::string& text, bool) {
        // Only the first call changes the file on disk, after EditFile has read it.
        if (edits++ == 0) {
            std::ofstream(path, std::ios::binary | std::ios::app) << "; by hand\r\n";
        }
        // The second call sees text that already holds the appended line, so the result keeps both
        // changes.
        text.replace(text.find("x=1"), 3, "x=2");
        return 0;
    });
    EXPECT_EQ(error, 0);
    // Exactly one retry: the second read is unchanged at rename time.
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=2\r\n; by hand\r\n");
}

TEST(ProfileWrite, ReplacesTheTargetOfASymbolicLink) {
    TempFolder dir;
    const std::string target = dir.File("real.ini");
    const std::string link = dir.File("rules.ini");
    WriteBytes(target, "[A]\r\nx=1\r\n");
    fs::create_symlink(target, link);
    ASSERT_EQ(WriteProfileString("A", "x", "2", link), 0);
    // The link itself is not replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    // The new text lands in the file the link points to.
    EXPECT_EQ(ReadBytes(target), "[A]\r\nx=2\r\n");
}

// What the replace of a file keeps besides its text. Each row prepares the file (or not, for a
// new one), a write sets x=2, and the row checks what must have survived.
struct KeepCase {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    std::function<void(const std::string& path)> check;
};

// An ACL giving user 4321 read access, in the system's own form of the attribute: a version, then
// (tag, permissions, id) for the owner, the named user, the group, the mask and the others.
std::string ReadAccessFor4321() {
    // Each number is appended in the host's byte order.
    std::string acl;
    const auto add32 = [&](std::uint32_t v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
    const auto add = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&perm), 2);
        add32(id);
    };
    add32(2);
    add(0x01, 6, 0xFFFFFFFF);
    add(0x02, 4, 4321);
    add(0x04, 4, 0xFFFFFFFF);
    add(0x10, 4, 0xFFFFFFFF);
    add(0x20, 4, 0xFFFFFFFF);
    return acl;
}

std::string Attribute(const std::string& path, const char* name) {
    // A value longer than 256 bytes or a missing attribute makes getxattr fail, and the result is
    // then empty.
    char value[256] = {};
    const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
    // getxattr gives -1 on failure and otherwise the number of bytes it copied.
    return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
}

const KeepCase kKeepCases[] = {
    {"NewFileTakesTheUmask", nullptr,
     [](const std::string& path) { EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600)); }},
    {"HardLinksStayLinked",
     [](const std::string& path) {
         WriteBytes(path, "[A]\r\nx=1\r\n");
         // A second name for the same file; replacing rules.ini by rename would leave .link on the
         // old text.
         fs::create_hard_link(path, path + ".link");
     },
     [](const std::string& path) {
         // Still two names for one file, and the other name shows x=2.
         EXPECT_EQ(fs::hard_link_count(path), 2u);
         EXPECT_EQ(ReadBytes(path + ".link"), "[A]\r\nx=2\r\n");
     }},
    {"ExtendedAttributesStay",
     [](const std::string& path) {
         WriteBytes(path, "[A]\r\nx=1\r\n");
         // Needs a file system that allows user attributes; the assertion prints errno's text if
         // it refuses.
         ASSERT_EQ(setxattr(path.c_str(), "user.tacticon", "kept", 4, 0), 0) << strerror(errno);
     },
     [](const std::string& path) { EXPECT_EQ(Attribute(path, "user.tacticon"), "kept"); }},
    {"AccessControlListStays",
     [](const std::string& path) {
         WriteBytes(path, "[A]\r\nx=1\r\n");
         const std::string acl = ReadAccessFor4321();
         // Writes the ACL attribute directly with the bytes built above.
         ASSERT_EQ(setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0)
             << strerror(errno);
     },
     [](const std::string& path) {
         EXPECT_EQ(Attribute(path, "system.posix_acl_access"), ReadAccessFor4321());
     }},
    // The temporary file's name must fit too, whatever the length of the file's own.
    {"NameAtTheSystemsLimit", nullptr, nullptr},
};

// gtest calls this to print a row in messages, so it shows the name rather than the struct's raw
// bytes.
void PrintTo(const KeepCase& row, std::ostream* out) {
    *out << row.name;
}

class ProfileWriteKeeps : public testing::TestWithParam<KeepCase> {};

TEST_P(ProfileWriteKeeps, WhatTheReplacedFileHad) {
    const KeepCase& row = GetParam();
    TempFolder dir;
    // Only the row with neither step gets a name 255 characters long; the others use rules.ini.
    const std::string name = row.prepare || row.check ? "rules.ini" : std::string(255, 'r');
    const std::string path = dir.File(name);
    if (row.prepare)
        row.prepare(path);
    // Set just around the write and put back right after, so only the created file sees it.
    const mode_t mask = umask(077);
    const int error = WriteProfileString("A", "x", "2", path);
    umask(mask);
    ASSERT_EQ(error, 0) << strerror(error);
    // Reading back checks that the write put x=2 under [A] in every row.
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "2");
    if (row.check)
        row.check(path);
    const long entries = std::distance(fs::directory_iterator(dir.Path()), {});
    // The hard-link row leaves rules.ini.link as well; every other row must leave just the rules
    // file.
    EXPECT_EQ(entries, std::string(row.name) == "HardLinksStayLinked" ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteKeeps, testing::ValuesIn(kKeepCases),
                         [](const auto& row) { return std::string(row.param.name); });
#endif

struct FailureCase {
    const char* name;
    // An errno value, or one of the library's own codes for files it will not edit.
    int expectedError;
};

class ProfileWriteFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ProfileWriteFailure, ReturnsTheErrorAndLeavesTheFileAsItWas) {
    const std::string name = GetParam().name;
    TempFolder dir;
    std::string path = dir.File("rules.ini");
    std::string original = "[A]\r\nx=1\r\n";
    if (name == "ReadOnlyFile") {
        WriteBytes(path, original);
        fs::permissions(path, fs::perms(0444));
    } else if (name == "ReadOnlyFileInAReadOnlyFolder") {
        WriteBytes(path, original);
        fs::permissions(path, fs::perms(0444));
        // The folder is made read-only too, so the write cannot put a temporary file beside the
        // file.
        fs::permissions(dir.Path(), fs::perms(0555));
    } else if (name == "FolderInPlaceOfTheFile") {
        fs::create_directory(path);
    } else if (name == "PathThroughAMissingFolder") {
        // The parent folder does not exist.
        path = dir.File("missing/rules.ini");
    } else if (name == "ValueWithALineEnd") {
        WriteBytes(path, original);
    } else if (name == "Utf16File") {
        // The length is given because the bytes hold zeros, which would end a plain C string
        // early.
        original = std::string("\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0001\0", 18);
        WriteBytes(path, original);
    } else {
#ifdef _WIN32
        GTEST_SKIP() << "no pipes, devices or sparse files by these names on Windows";
#else
        if (name == "Pipe") {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        } else if (name == "DeviceBehindASymbolicLink") {
            fs::create_symlink("/dev/null", path);
        } else if (name == "LargerThan256MB") {
            WriteBytes(path, original);
            // One byte over 256 MiB.
            fs::resize_file(path, (256u << 20) + 1); // sparse: takes no room on the disk
        }
#endif
    }
    // symlink_status gives the link's own type, so a write that replaced the link would show.
    const auto typeBefore = fs::symlink_status(path).type();
    // Pipes, folders and missing paths have no size to compare, so they count as 0.
    const auto sizeBefore = fs::is_regular_file(path) ? fs::file_size(path) : 0;
    const std::string value = name == "ValueWithALineEnd" ? "2\r\n[B]" : "2";
    EXPECT_EQ(WriteProfileString("A", "x", value, path), GetParam().expectedError);
    EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
    if (fs::is_regular_file(path)) {
        EXPECT_EQ(fs::file_size(path), sizeBefore);
        // The content is compared only for small files, so the large sparse file is never read.
        if (sizeBefore < 4096) {
            EXPECT_EQ(ReadBytes(path), original);
        }
    }
    // Undoes the read-only folder so the listing below and the folder's removal can work.
    fs::permissions(dir.Path(), fs::perms(0755));
    // With a missing folder nothing may be created, not even that folder.
    const long expectedEntries = name == "PathThroughAMissingFolder" ? 0 : 1;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
              expectedEntries);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteFailure,
                         testing::Values(FailureCase{"ReadOnlyFile", EACCES},
                                         FailureCase{"ReadOnlyFileInAReadOnlyFolder", EACCES},
                                         FailureCase{"FolderInPlaceOfTheFile", EISDIR},
                                         FailureCase{"PathThroughAMissingFolder", ENOENT},
                                         FailureCase{"ValueWithALineEnd", EINVAL},
                                         FailureCase{"Utf16File", kUtf16File},
                                         FailureCase{"Pipe", kNotRegularFile},
                                         FailureCase{"DeviceBehindASymbolicLink", kNotRegularFile},
                                         FailureCase{"LargerThan256MB", kFileTooLarge}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ProfileWrite, ChangesOnlyTheTargetLineOfTheFactoryFile) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    const std::string original = ReadBytes(tacticon::test::FactoryRulesPath());
    ASSERT_FALSE(original.empty());
    WriteBytes(path, original);
    // The factory file must have this value before the edit.
    ASSERT_EQ(GetProfileString("E1", "Strength", "Empty", path), "50");
    ASSERT_EQ(WriteProfileString("E1", "Strength", "45", path), 0);
    const std::string after = ReadBytes(path);
    // Searches from the [E1] header so an earlier Strength=50 in another section is not taken.
    const auto at = original.find("Strength=50", original.find("[E1]"));
    ASSERT_NE(at, std::string::npos);
    std::string expected = original;
    // 11 is the length of "Strength=50"; the rest of the file must be byte for byte the original.
    expected.replace(at, 11, "Strength=45");
    EXPECT_EQ(after, expected);
    // Writing the same value again must leave the bytes unchanged.
    EXPECT_EQ(WriteProfileString("E1", "Strength", "45", path), 0);
    EXPECT_EQ(ReadBytes(path), expected);
}

} // namespace
