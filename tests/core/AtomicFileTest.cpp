// Whole-file writes where the system pushes back: a file size limit, another user's file, a path
// near the system's limit, another program's change in the last moment before the rename.
#ifndef _WIN32

#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace tacticon;
using tacticon::test::FolderEntries;
using tacticon::test::InChild;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

const std::string kText = "[General]\r\nCrateMinimum=1\r\n; " + std::string(20000, 'c') + "\r\n";

// A write the file-size limit stops: the writer lives to tell EFBIG, the file keeps its old
// bytes and no temporary file is left, whether the file is replaced or written in place.
struct SizeLimitCase {
    const char* name;
    bool hardLinked;
    std::function<int(const std::string& path)> write;
};

class FileSizeLimit : public testing::TestWithParam<SizeLimitCase> {};

TEST_P(FileSizeLimit, FailsWithEfbigAndLeavesTheFileAsItWas) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, kText);
    std::vector<std::string> names = {"rules.ini"};
    if (GetParam().hardLinked) {
        fs::create_hard_link(path, dir.File("other.ini"));
        names.insert(names.begin(), "other.ini");
    }
    // The limit lets the old text be written again but not the longer new one.
    const int status = InChild([&] {
        const rlimit limit{kText.size() + 1024, kText.size() + 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 126;
        return GetParam().write(path);
    });
    EXPECT_EQ(status, EFBIG);
    EXPECT_TRUE(ReadBytes(path) == kText);
    EXPECT_EQ(FolderEntries(dir.Path()), names);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FileSizeLimit,
    testing::Values(SizeLimitCase{"SetReplacingTheFile", false,
                                  [](const std::string& path) {
                                      return WriteProfileString("General", "Big",
                                                                std::string(4096, 'x'), path);
                                  }},
                    SizeLimitCase{"SetOfAHardLinkedFile", true,
                                  [](const std::string& path) {
                                      return WriteProfileString("General", "Big",
                                                                std::string(4096, 'x'), path);
                                  }},
                    SizeLimitCase{"ReplaceOfAHardLinkedFile", true,
                                  [](const std::string& path) {
                                      return ReplaceFile(path, kText + std::string(4096, 'x'));
                                  }},
                    SizeLimitCase{"NewFile", false,
                                  [](const std::string& path) {
                                      fs::remove(path);
                                      const int error =
                                          ReplaceFile(path, kText + std::string(4096, 'x'));
                                      WriteBytes(path, kText); // for the test's own check
                                      return error;
                                  }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AtomicFile, AHardLinkedFileWrittenInPlaceLeavesNoBackupBehind) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, kText);
    fs::create_hard_link(path, dir.File("other.ini"));
    ASSERT_EQ(WriteProfileString("General", "CrateMinimum", "3", path), 0);
    const std::string expected =
        "[General]\r\nCrateMinimum=3\r\n; " + std::string(20000, 'c') + "\r\n";
    EXPECT_TRUE(ReadBytes(dir.File("other.ini")) == expected);
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"other.ini", "rules.ini"}));
}

// Another user's file that anyone may write keeps its owner when "nobody" writes it.
TEST(AtomicFile, AWorldWritableFileKeepsItsOwnerWhenAnotherUserWritesIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file another owner and to become nobody";
    TempFolder dir;
    fs::permissions(dir.Path(), fs::perms::all);
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    ASSERT_EQ(chown(path.c_str(), 1234, 1234), 0);
    fs::permissions(path, fs::perms(0666));
    const int status = InChild([&] {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return 126;
        return WriteProfileString("A", "x", "2", path);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=2\r\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 1234u);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"rules.ini"});
}

// A file whose path is a few bytes short of the system's limit: the temporary file's name beside
// it would pass the limit as a whole path, but not in its folder.
TEST(AtomicFile, APathNearTheSystemsLimitIsWritten) {
    TempFolder dir;
    std::string folder = dir.Path().string();
    while (folder.size() < 4096 - 12)
        folder += "/" + std::string(std::min<std::size_t>(200, 4096 - 12 - folder.size()), 'd');
    fs::create_directories(folder);
    const std::string path = folder + "/rules.ini";
    ASSERT_LT(path.size(), 4096u);
    ASSERT_GT(path.size() + 7, 4096u);
    WriteBytes(path, "[A]\r\nx=1\r\n");
    EXPECT_EQ(WriteProfileString("A", "x", "2", path), 0);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=2\r\n");
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "2");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"rules.ini"});
}

// Another program, taking no lock, changes the file after the writer's last look at it and
// before its rename: neither its change nor the writer's is lost.
struct LateChangeCase {
    const char* name;
    std::function<void(const std::string& path)> change;
};

class LateChange : public testing::TestWithParam<LateChangeCase> {};

TEST_P(LateChange, IsKeptAndTheEditMadeAgainOnIt) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    int calls = 0;
    SetBeforeRenameHook([&] {
        if (calls++ == 0)
            GetParam().change(path);
    });
    const int error = WriteProfileString("A", "x", "2", path);
    SetBeforeRenameHook({});
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=2\r\n[B]\r\ny=1\r\n");
    EXPECT_EQ(GetProfileString("B", "y", "Empty", path), "1");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"rules.ini"});
}

INSTANTIATE_TEST_SUITE_P(Changes, LateChange,
                         testing::Values(LateChangeCase{"LineAppendedToTheFile",
                                                        [](const std::string& path) {
                                                            WriteBytes(path, ReadBytes(path) +
                                                                                 "[B]\r\ny=1\r\n");
                                                        }},
                                         LateChangeCase{"FileReplacedByRename",
                                                        [](const std::string& path) {
                                                            WriteBytes(path + ".sed",
                                                                       ReadBytes(path) +
                                                                           "[B]\r\ny=1\r\n");
                                                            fs::rename(path + ".sed", path);
                                                        }}),
                         [](const auto& row) { return std::string(row.param.name); });

// A writer without the lock acts around the rename: through a handle it opened on the old file
// before the rename (a shell's `>>` paused between its open and its write), on the new file right
// after it, or by renaming its own file over the new one (`sed -i` that read the old text). Every
// line added and the writer's own edit are in the file at the end.
struct AroundRenameCase {
    const char* name;
    // Called before each rename and after it, with the count of renames before (0 for the
    // first write) and a handle the case may keep open on the file between the calls.
    std::function<void(const std::string&path, int rename, int&handle)> before, after;
};

class ChangeAroundTheRename : public testing::TestWithParam<AroundRenameCase> {};

void Append(int fd, const std::string& text) {
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void AppendToName(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    Append(fd, text);
    close(fd);
}

int OpenForAppending(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_APPEND);
}

TEST_P(ChangeAroundTheRename, LosesNoLineAndNotTheEdit) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    WriteBytes(path, "[A]\r\nx=1\r\n");
    int before = 0, after = 0, handle = -1;
    SetBeforeRenameHook([&] { GetParam().before(path, before++, handle); });
    SetAfterRenameHook([&] { GetParam().after(path, after++, handle); });
    const int error = WriteProfileString("A", "x", "2", path);
    SetBeforeRenameHook({});
    SetAfterRenameHook({});
    if (handle >= 0)
        close(handle);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=2\r\n[B]\r\ny=1\r\n[C]\r\nz=1\r\n");
    EXPECT_EQ(GetProfileString("C", "z", "Empty", path), "1");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"rules.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeAroundTheRename,
    testing::Values(
        // [B] through the old file's handle after the rename, [C] at the name at once.
        AroundRenameCase{"ToTheOldFileAndThenToTheNewOne",
                         [](const std::string& path, int rename, int& handle) {
                             if (rename == 0)
                                 handle = OpenForAppending(path);
                         },
                         [](const std::string& path, int rename, int& handle) {
                             if (rename == 0) {
                                 Append(handle, "[B]\r\ny=1\r\n");
                                 AppendToName(path, "[C]\r\nz=1\r\n");
                             }
                         }},
        // [B] through the old file's handle, [C] to the new file while the edit is made again.
        AroundRenameCase{"ToTheOldFileAndToTheNewOneDuringTheEditMadeAgain",
                         [](const std::string& path, int rename, int& handle) {
                             if (rename == 0)
                                 handle = OpenForAppending(path);
                             else if (rename == 1)
                                 AppendToName(path, "[C]\r\nz=1\r\n");
                         },
                         [](const std::string&, int rename, int& handle) {
                             if (rename == 0)
                                 Append(handle, "[B]\r\ny=1\r\n");
                         }},
        // Two handles on the file before the rename: [B] through the first after it; the edit
        // made again replaces the new file, and [C] comes through the second after that.
        AroundRenameCase{"ToTheOldFileAgainAfterTheEditMadeAgain",
                         [](const std::string& path, int rename, int& handle) {
                             if (rename == 0)
                                 handle = OpenForAppending(path);
                         },
                         [](const std::string&, int rename, int& handle) {
                             if (rename == 0)
                                 Append(handle, "[B]\r\ny=1\r\n");
                             else if (rename == 1)
                                 Append(handle, "[C]\r\nz=1\r\n");
                         }},
        // Another program read the old text and renames its file, with [B] and [C] added, over
        // the new one.
        AroundRenameCase{"FileRenamedOverTheNewOne", [](const std::string&, int, int&) {},
                         [](const std::string& path, int rename, int&) {
                             if (rename == 0) {
                                 WriteBytes(path + ".sed",
                                            "[A]\r\nx=1\r\n[B]\r\ny=1\r\n[C]\r\nz=1\r\n");
                                 fs::rename(path + ".sed", path);
                             }
                         }}),
    [](const auto& row) { return std::string(row.param.name); });

struct WordsCase {
    int error;
    const char* words;
};

class ErrorWordsOf : public testing::TestWithParam<WordsCase> {};

TEST_P(ErrorWordsOf, SaysWhatHappened) {
    EXPECT_EQ(ErrorWords(GetParam().error), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorWordsOf,
    testing::Values(WordsCase{kNotRegularFile, "not a regular file (a device, a pipe or a socket)"},
                    WordsCase{kFileTooLarge, "larger than 256 MB"},
                    WordsCase{EAGAIN, "another program holds the file: tried for 10 s"},
                    WordsCase{EACCES, "Permission denied"},
                    WordsCase{ELOOP, "too many symbolic links (a loop of links)"},
                    WordsCase{EFBIG, "the file would pass the size this program may write (a "
                                     "file size limit)"},
                    WordsCase{1999, "error 1999"}));

} // namespace

#endif // !_WIN32
