#ifndef _WIN32

#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/rulesfile/RulesFile.h"

#include "ChildProcess.h"
#include "TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <linux/capability.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Faults around a write of the rules file: the writer killed at any moment (and another writer
// going on at once), a full disk, a folder nobody may write, a pipe at the file's name, the file
// gone or changed by another program between two writes. In each case the file is the old text
// or the new one, never anything else, and the failure comes back with its error number.

namespace fs = std::filesystem;
using namespace tacticon;
using tacticon::test::FolderEntries;
using tacticon::test::InChild;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

// Takes away the capabilities that let root ignore file permissions, so that a folder without
// write permission refuses this process as it would any user's.
bool DropPermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return syscall(SYS_capset, &header, data) == 0;
}

// The writes of the kill loop: four keys of the factory file in turn (two replaced, one added to
// [General], one in a section the file lacks), with values of changing length.
struct Step {
    const char* section;
    const char* key;
    std::string value;
};

Step StepOf(std::uint32_t n) {
    static const std::pair<const char*, const char*> kKeys[] = {{"General", "CrateMinimum"},
                                                                {"E1", "Strength"},
                                                                {"General", "FaultTest"},
                                                                {"Fault", "Run"}};
    const auto& [section, key] = kKeys[n % 4];
    return {section, key, std::to_string(n) + std::string(n % 13, 'x')};
}

void Apply(RulesFile& model, std::uint32_t n) {
    const Step step = StepOf(n);
    ASSERT_TRUE(model.SetValue(step.section, step.key, step.value));
}

// A child that writes steps from `next` on and reports each finished one on `report`, until killed.
[[noreturn]] void WriteForever(const std::string& path, int report, std::uint32_t next,
                               bool flush) {
    SetProfileWriteFlush(flush);
    for (;; ++next) {
        const Step step = StepOf(next);
        if (WriteProfileString(step.section, step.key, step.value, path) != 0)
            _exit(1);
        if (write(report, &next, sizeof next) != static_cast<ssize_t>(sizeof next))
            _exit(2);
    }
}

TEST(RulesFileFault, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewTextAndNoLastingDebris) {
    constexpr int kKills = 300;
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    const std::string factory = ReadBytes(tacticon::test::FactoryRulesPath());
    ASSERT_FALSE(factory.empty());
    WriteBytes(path, factory);

    RulesFile model(factory); // the file after every write known to be finished
    std::uint32_t next = 0;   // the first write not known to be finished

    // The time of one write, with and without the flush to disk (the best of three each).
    const auto timeWrite = [&](bool flush) {
        SetProfileWriteFlush(flush);
        auto best = std::chrono::steady_clock::duration::max();
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const Step step = StepOf(next);
            EXPECT_EQ(WriteProfileString(step.section, step.key, step.value, path), 0);
            best = std::min(best, std::chrono::steady_clock::now() - start);
            Apply(model, next++);
        }
        SetProfileWriteFlush(true);
        return std::chrono::duration_cast<std::chrono::microseconds>(best).count();
    };
    const long long writeUs[2] = {timeWrite(false), timeWrite(true)};

    int sawOld = 0, sawNew = 0, leftDebris = 0;
    std::mt19937 random(20240607);
    for (int kill = 0; kill < kKills; ++kill) {
        // Half of the writers flush to disk, half do not (a kill is no power cut: the rename
        // alone must keep the file whole). Each is killed after 0 or 1 finished writes, at a
        // random moment within about one write's time, so kills land in every step of a write.
        const bool flush = kill % 2 == 1;
        const int waitFor = std::uniform_int_distribution<int>(0, 1)(random);
        const long long window = std::clamp(writeUs[flush ? 1 : 0], 200LL, 30000LL);
        const long long delay = std::uniform_int_distribution<long long>(0, window)(random);

        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            WriteForever(path, report[1], next, flush);
        }
        close(report[1]);
        const auto takeReport = [&] {
            std::uint32_t done = 0;
            if (read(report[0], &done, sizeof done) != static_cast<ssize_t>(sizeof done))
                return false;
            EXPECT_EQ(done, next);
            Apply(model, next++);
            return true;
        };
        for (int i = 0; i < waitFor; ++i)
            ASSERT_TRUE(takeReport()) << "the writer stopped by itself";
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (takeReport()) {
        }
        close(report[0]);

        // The write under way when the kill came either had not replaced the file yet or had.
        const std::string onDisk = ReadBytes(path);
        if (onDisk == model.Text()) {
            ++sawOld;
        } else {
            RulesFile withNext = model;
            Apply(withNext, next);
            ASSERT_EQ(onDisk, withNext.Text()) << "torn file after kill " << kill;
            model = withNext;
            ++next;
            ++sawNew;
        }

        // A killed writer's lock goes with it: this process writes a key of its own at once.
        ASSERT_EQ(WriteProfileString("Fault", "Survivor", std::to_string(kill), path), 0);
        ASSERT_TRUE(model.SetValue("Fault", "Survivor", std::to_string(kill)));
        ASSERT_EQ(ReadBytes(path), model.Text()) << "after kill " << kill;

        // Debris is a temporary file of the short name; it stays while it is young.
        bool debris = false;
        for (const std::string& name : FolderEntries(dir.Path())) {
            if (name == "rules.ini")
                continue;
            debris = true;
            EXPECT_EQ(name.size(), 16u) << name;
            EXPECT_EQ(name.rfind(".tacticon-", 0), 0u) << name;
        }
        leftDebris += debris ? 1 : 0;
    }

    // Once over a minute old, the next write removes what the killed writers left, and reads
    // never saw it.
    for (const std::string& name : FolderEntries(dir.Path())) {
        if (name != "rules.ini")
            fs::last_write_time(dir.Path() / name,
                                fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    EXPECT_EQ(GetProfileString("General", "CrateMinimum", "Empty", path),
              std::string(*model.Lookup("General", "CrateMinimum")).substr(0, 511));
    const Step last = StepOf(next);
    ASSERT_EQ(WriteProfileString(last.section, last.key, last.value, path), 0);
    Apply(model, next);
    EXPECT_EQ(ReadBytes(path), model.Text());
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"rules.ini"});
    std::cout << "[ kill loop ] " << kKills << " kills: " << sawOld << " left the old text, "
              << sawNew << " the new one, " << leftDebris << " left a temporary file; " << next
              << " writes finished (one write: " << writeUs[0] << " us, flushed " << writeUs[1]
              << " us)\n";
    EXPECT_GT(sawNew, 0);
}

TEST(RulesFileFault, AFullDiskFailsWithItsErrorAndLeavesTheFileAsItWas) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    const std::string factory = ReadBytes(tacticon::test::FactoryRulesPath());
    WriteBytes(path, factory);
    // The file-size limit stands in for the disk: a write past it fails with EFBIG once the
    // signal that would end the process is ignored.
    const int error = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 126;
        return WriteProfileString("E1", "Strength", "45", path);
    });
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadBytes(path), factory);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"rules.ini"});
}

// A folder nobody but root may write: no temporary file can be made beside the file, so a file
// the user may write is written in place (the same file, its other names and links kept); one
// nobody may write is refused.
TEST(RulesFileFault, AFolderThatCannotBeWrittenHasItsWritableFileWrittenInPlace) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    const std::string original = "[A]\r\nx=1\r\n";
    WriteBytes(path, original);
    const auto inode = [&] {
        struct stat st {};
        stat(path.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    fs::permissions(dir.Path(), fs::perms(0555));
    const auto writeAsUser = [&](const char* value) {
        return InChild([&] {
            if (!DropPermissionOverrides())
                return 126;
            return WriteProfileString("A", "x", value, path);
        });
    };
    EXPECT_EQ(writeAsUser("2"), 0);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=2\r\n");
    EXPECT_EQ(inode(), before);
    fs::permissions(path, fs::perms(0444));
    EXPECT_EQ(writeAsUser("3"), EACCES);
    EXPECT_EQ(ReadBytes(path), "[A]\r\nx=2\r\n");
    fs::permissions(dir.Path(), fs::perms(0755));
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"rules.ini"});
}

// The name pointed at a pipe, then at a file. The pipe is refused at once, without waiting for a
// writer to open it, and the file is read as soon as the name points at it.
TEST(RulesFileFault, APipeAtTheNameIsRefusedAtOnceAndTheFileReadWhenItIsBack) {
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    const std::string pipePath = dir.File("pipe");
    const std::string newFile = dir.File("new.ini");
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0644), 0);
    WriteBytes(newFile, "[A]\r\nx=new\r\n");
    fs::create_symlink(pipePath, path);

    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "Empty");
    EXPECT_EQ(CheckProfileFile(path), kNotRegularFile);
    EXPECT_EQ(WriteProfileString("A", "x", "1", path), kNotRegularFile);
    EXPECT_TRUE(fs::is_fifo(pipePath));
    fs::create_symlink(newFile, dir.File("link"));
    fs::rename(dir.File("link"), path);
    EXPECT_EQ(GetProfileString("A", "x", "Empty", path), "new");
}

class EditorFault : public testing::Test {
protected:
    void SetUp() override {
        WriteBytes(m_path, ReadBytes(tacticon::test::FactoryRulesPath()));
        m_editor.BuildTree();
    }

    EditResult ApplyNumber(std::string_view nodePath, std::string value) {
        const NodeId node = m_editor.Tree().FindPath(nodePath);
        EXPECT_NE(node, kNoNode) << nodePath;
        m_editor.Select(node);
        m_editor.SetNumberText(std::move(value));
        return m_editor.Apply();
    }

    TempFolder m_dir;
    std::string m_path = m_dir.File("rules.ini");
    Editor m_editor{Catalogue::Instance(), m_path};
};

// The profile write creates the file it names, on every platform the editor came from; doing the
// same keeps the modder's edit, where a refusal would drop it. The new file holds that one key and
// nothing made up.
TEST_F(EditorFault, AFileDeletedAfterTheTreeBuildIsRecreatedWithTheAppliedKey) {
    fs::remove(m_path);
    const EditResult result = ApplyNumber("General\\Crates\\CrateMinimum", "5");
    EXPECT_TRUE(result.wrote);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(ReadBytes(m_path), "[General]\r\nCrateMinimum=5\r\n");
}

TEST_F(EditorFault, AnotherProgramsEditsBetweenTwoAppliesSurvive) {
    ASSERT_TRUE(ApplyNumber("General\\Crates\\CrateMinimum", "5").messages.empty());
    RulesFile edited(ReadBytes(m_path));
    ASSERT_TRUE(edited.SetValue("E1", "Strength", "60"));
    WriteBytes(m_path, "; changed by hand\r\n" + edited.Text());
    RulesFile expected(ReadBytes(m_path));
    ASSERT_TRUE(expected.SetValue("General", "CrateMaximum", "200"));

    ASSERT_TRUE(ApplyNumber("General\\Crates\\CrateMaximum", "200").messages.empty());
    EXPECT_EQ(ReadBytes(m_path), expected.Text());
}

} // namespace

#endif // !_WIN32
