/*
 * Checks that CheckProgram sorts a path into ready, not a program, missing file or missing folder.
 * A true second argument asks for a Windows program, judged by the MZ header. A false one asks for
 * a program this system runs, judged by its execute permission. The fixture puts one file or
 * folder of each kind in a fresh folder before each test.
 */
#include "core/shell/ProgramCheck.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tacticon;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

namespace fs = std::filesystem;

class ProgramCheckFiles : public testing::Test {
protected:
    void SetUp() override {
        // The content starts with the "MZ" bytes; the text after them is arbitrary.
        WriteBytes(m_dir.File("RA95.EXE"), "MZ\x90\x00 the rest of a Windows program");
        WriteBytes(m_dir.File("text.exe"), "this is a text file named like a program\r\n");
        WriteBytes(m_dir.File("empty.exe"), "");
        fs::create_directory(m_dir.File("folder.exe"));
    }
    TempFolder m_dir;
};

TEST_F(ProgramCheckFiles, AWindowsProgramNeedsTheMzHeader) {
    EXPECT_EQ(CheckProgram(m_dir.File("RA95.EXE"), true), ProgramCheckResult::Ready);
    EXPECT_EQ(CheckProgram(m_dir.File("text.exe"), true), ProgramCheckResult::NotAProgram);
    // A file with no bytes has no header and is refused.
    EXPECT_EQ(CheckProgram(m_dir.File("empty.exe"), true), ProgramCheckResult::NotAProgram);
}

TEST_F(ProgramCheckFiles, AFolderIsNotAProgram) {
    EXPECT_EQ(CheckProgram(m_dir.File("folder.exe"), true), ProgramCheckResult::NotAProgram);
    // A folder is refused with either value of the second argument.
    EXPECT_EQ(CheckProgram(m_dir.File("folder.exe"), false), ProgramCheckResult::NotAProgram);
}

TEST_F(ProgramCheckFiles, AMissingFileOrFolderIsToldApart) {
    EXPECT_EQ(CheckProgram(m_dir.File("missing.exe"), true), ProgramCheckResult::FileNotFound);
    // A missing parent folder is reported separately from a missing file in an existing folder.
    EXPECT_EQ(CheckProgram(m_dir.File("gone/RA95.EXE"), true), ProgramCheckResult::PathNotFound);
    // An empty path counts as a missing file, not a missing folder.
    EXPECT_EQ(CheckProgram("", true), ProgramCheckResult::FileNotFound);
}

#ifndef _WIN32
TEST_F(ProgramCheckFiles, AnotherProgramMustBeAllowedToRun) {
    const std::string script = m_dir.File("ra95");
    WriteBytes(script, "#!/bin/sh\n");
    // A script without execute permission is refused when no header is asked for.
    EXPECT_EQ(CheckProgram(script, false), ProgramCheckResult::NotAProgram);
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    // Adding the owner's execute bit alone is enough, with no MZ header.
    EXPECT_EQ(CheckProgram(script, false), ProgramCheckResult::Ready);
}
#endif

} // namespace
