/*
 * Checks CheckFileForOpening, which reads the start of a file and gives a verdict of Fine,
 * NotRulesFile or Unreadable, with an error number. Table rows write their bytes to a temporary
 * file and compare the verdict. A separate test covers a missing file, the wording of the
 * unreadable-file message and, except on Windows, a loop of symbolic links.
 */
#include "core/rulesfile/OpenCheck.h"
#include "TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

struct OpenCheckCase {
    const char* name;
    // The bytes are held as a std::string so rows can carry NUL bytes; those rows pass an explicit
    // length, because a plain literal would stop at the first NUL.
    std::string bytes;
    tacticon::OpenVerdict verdict;
};

class OpenCheckOf : public testing::TestWithParam<OpenCheckCase> {};

TEST_P(OpenCheckOf, TellsARulesFileFromOtherFiles) {
    tacticon::test::TempFolder folder;
    const std::string path = folder.File("file.ini");
    tacticon::test::WriteBytes(path, GetParam().bytes);
    EXPECT_EQ(tacticon::CheckFileForOpening(path).verdict, GetParam().verdict);
}

// Each row's name becomes the test name. In HeaderLastIn64KiB, 65,530 semicolons, a newline and
// "[E1]\n" total exactly 65,536 bytes, so the header ends on the last byte read. In
// HeaderPast64KiB, 65,535 semicolons and a newline fill the window, so the header starts just past
// it. In NulPast64KiB, "[E1]\n" plus 65,536 semicolons puts the NUL at offset 65,541, outside the
// window.
const OpenCheckCase kOpenCheckCases[] = {
    {"RulesFile", "; comment\r\n[E1]\r\nStrength=50\r\n", tacticon::OpenVerdict::Fine},
    {"IndentedHeader", "  [General]\n", tacticon::OpenVerdict::Fine},
    {"EmptyFile", "", tacticon::OpenVerdict::Fine},
    {"Utf16File", std::string("\xff\xfe[\0E\0", 6), tacticon::OpenVerdict::Fine},
    {"Picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[E1]\n", 21),
     tacticon::OpenVerdict::NotRulesFile},
    {"TextWithoutSection", "Strength=50\r\nCost=100\r\n", tacticon::OpenVerdict::NotRulesFile},
    // Only the first 64 KiB are read: 65,536 bytes of comment lines hide a header after them,
    // and a NUL byte after them is not seen.
    {"HeaderLastIn64KiB", std::string(65536 - 6, ';') + "\n[E1]\n", tacticon::OpenVerdict::Fine},
    {"HeaderPast64KiB", std::string(65536 - 1, ';') + "\n[E1]\n",
     tacticon::OpenVerdict::NotRulesFile},
    {"NulPast64KiB", "[E1]\n" + std::string(65536, ';') + std::string(1, '\0'),
     tacticon::OpenVerdict::Fine},
};

INSTANTIATE_TEST_SUITE_P(Files, OpenCheckOf, testing::ValuesIn(kOpenCheckCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(OpenCheck, AMissingFileIsFineAndAnUnreadableOneIsRefusedInWords) {
    tacticon::test::TempFolder folder;
    // A file that does not exist is given the Fine verdict.
    EXPECT_EQ(tacticon::CheckFileForOpening(folder.File("none.ini")).verdict,
              tacticon::OpenVerdict::Fine);
    // UnreadableFileText builds the message from the path and an errno value; EACCES gives
    // "permission denied".
    EXPECT_EQ(tacticon::UnreadableFileText("/x/rules.ini", EACCES),
              "Unable To Open File - /x/rules.ini: permission denied");
#ifndef _WIN32
    // A loop of links cannot be read, whoever runs the test.
    std::filesystem::create_symlink(folder.File("b"), folder.File("a"));
    std::filesystem::create_symlink(folder.File("a"), folder.File("b"));
    // Each link points at the other, so opening fails with ELOOP whatever the permissions, and the
    // check returns that error number.
    const tacticon::OpenCheck loop = tacticon::CheckFileForOpening(folder.File("a"));
    EXPECT_EQ(loop.verdict, tacticon::OpenVerdict::Unreadable);
    EXPECT_EQ(loop.error, ELOOP);
#endif
}

} // namespace
