// Whole sections as text: Copy Section and Paste As New Section.
#include "core/rulesfile/SectionText.h"
#include "TempFolder.h"
#include "core/rulesfile/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

// Two sections. The blank line and the fence comment after [CYCL] come before [BARB] and are not
// part of [CYCL]'s copy.
const char kFile[] = "; rules\r\n"
                     "[CYCL]\r\n"
                     "Strength=1\r\n"
                     "; inside\r\n"
                     "Repariable=false\r\n"
                     "\r\n"
                     "; barb wire fence\r\n"
                     "[BARB]\r\n"
                     "Strength=1\r\n";

// expected is nullopt when the section is missing; otherwise it holds the copied bytes.
struct CopyCase {
    const char* name;
    const char* text;
    const char* section;
    std::optional<std::string> expected;
};

std::ostream& operator<<(std::ostream& out, const CopyCase& c) {
    return out << c.name;
}

// The rows show these rules: the lookup ignores letter case ("barb" finds [BARB]), and the first
// of two same-named sections wins. The header is copied as written, with blanks and an inline
// comment. A byte order mark is left out. A trailing blank line is dropped, so an empty section
// gives only its header.
const CopyCase kCopyCases[] = {
    {"CommentsInsideStayThoseAfterGo", kFile, "CYCL",
     "[CYCL]\r\nStrength=1\r\n; inside\r\nRepariable=false\r\n"},
    {"LastSectionWithItsLineEnd", kFile, "barb", "[BARB]\r\nStrength=1\r\n"},
    {"LastLineWithoutLineEndAsItIs", "[A]\nx=1", "A", "[A]\nx=1"},
    {"FirstOfTwoOfOneName", "[A]\nx=1\n[a]\ny=2\n", "A", "[A]\nx=1\n"},
    {"HeaderWithBlanks", "[ A ] ; c\nx=1\n", "A", "[ A ] ; c\nx=1\n"},
    {"EmptySectionIsItsHeader", "[A]\n\n[B]\n", "A", "[A]\n"},
    {"MissingSection", kFile, "NONE", std::nullopt},
    {"AfterAByteOrderMark", "\xEF\xBB\xBF[A]\nx=1\n", "A", "[A]\nx=1\n"},
};

class SectionCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(SectionCopy, GivesTheSectionsLines) {
    const CopyCase& c = GetParam();
    // SectionText works on the parsed file, not on the disk, so these rows need no folder.
    EXPECT_EQ(SectionText(RulesFile(c.text), c.section), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SectionCopy, testing::ValuesIn(kCopyCases),
                         [](const testing::TestParamInfo<CopyCase>& row) {
                             return row.param.name;
                         });

// append is empty and problem holds the reason when the paste is refused.
struct PasteCase {
    const char* name;
    const char* file;
    const char* text;
    const char* newName;
    const char* append;
    const char* problem;
};

std::ostream& operator<<(std::ostream& out, const PasteCase& c) {
    return out << c.name;
}

// The rows show these rules: pasted lines take the file's line end. A file ending without a line
// end first gets one, then a blank separator line. An empty file gets no separator and uses CR LF.
// Lines before the header and blank lines at the end are dropped. The name is trimmed, and a name
// in use (ignoring case) or one holding "]" is refused.
const PasteCase kPasteCases[] = {
    {"CopiedSectionUnderANewName", kFile,
     "[CYCL]\r\nStrength=1\r\n; inside\r\nRepariable=false\r\n", "CYC2",
     "\r\n[CYC2]\r\nStrength=1\r\n; inside\r\nRepariable=false\r\n", ""},
    {"LinesTakeTheFilesLineEnd", "[A]\nx=1\n", "[B]\r\ny=2\r\nz=3", "C", "\n[C]\ny=2\nz=3\n", ""},
    {"ALastLineWithoutLineEndGetsOne", "[A]\nx=1", "[B]\ny=2\n", "C", "\n\n[C]\ny=2\n", ""},
    {"KeyLinesAloneGetTheHeader", "[A]\r\n", "x=1\r\n", "B", "\r\n[B]\r\nx=1\r\n", ""},
    {"LinesBeforeTheHeaderAreLeftOut", "[A]\n", "; copied\n[B]\ny=2\n", "C", "\n[C]\ny=2\n", ""},
    {"TrailingBlankLinesAreLeftOut", "[A]\n", "[B]\ny=2\n\n\n", "C", "\n[C]\ny=2\n", ""},
    {"IntoAnEmptyFileNoBlankLine", "", "[B]\ny=2\n", "C", "[C]\r\ny=2\r\n", ""},
    {"NameBlanksTrimmed", "[A]\n", "[B]\n", "  C  ", "\n[C]\n", ""},
    {"NameTakenLetterCaseAside", kFile, "[X]\n", "cycl", "",
     "the file already has a section [cycl]"},
    {"NameWithBracket", kFile, "[X]\n", "A]B", "", "\"A]B\" cannot be a section name"},
    {"EmptyName", kFile, "[X]\n", " ", "", "\" \" cannot be a section name"},
    {"TwoSections", kFile, "[X]\nx=1\n[Y]\ny=1\n", "Z", "", "the text holds more than one section"},
};

class SectionPasteCases : public testing::TestWithParam<PasteCase> {};

TEST_P(SectionPasteCases, GivesTheBytesToAppend) {
    const PasteCase& c = GetParam();
    // PasteSectionText only computes the bytes to append and any problem; it does not write the
    // file.
    const SectionPaste paste = PasteSectionText(RulesFile(c.file), c.text, c.newName);
    EXPECT_EQ(paste.append, c.append);
    EXPECT_EQ(paste.problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(Table, SectionPasteCases, testing::ValuesIn(kPasteCases),
                         [](const testing::TestParamInfo<PasteCase>& row) {
                             return row.param.name;
                         });

// AppendSection works on a path: it reads the file, applies the same paste rules and writes the
// result back.
TEST(AppendSection, WritesTheCopyAtTheEndAndKeepsEveryOtherByte) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    WriteBytes(path, kFile);
    const auto copied = SectionText(RulesFile(kFile), "CYCL");
    ASSERT_TRUE(copied.has_value());
    const AppendResult result = AppendSection(path, *copied, "CYC2");
    // On failure the output shows both the system error number and the text problem.
    EXPECT_TRUE(result.Ok()) << result.error << " " << result.problem;
    EXPECT_EQ(ReadBytes(path),
              std::string(kFile) + "\r\n[CYC2]\r\nStrength=1\r\n; inside\r\nRepariable=false\r\n");
}

TEST(AppendSection, ATakenNameLeavesTheFileAsItWas) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    WriteBytes(path, kFile);
    const AppendResult result = AppendSection(path, "[X]\r\nx=1\r\n", "Barb");
    EXPECT_FALSE(result.Ok());
    // A refused name is reported as a problem text with error 0, not as a system error.
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.problem, "the file already has a section [Barb]");
    EXPECT_EQ(ReadBytes(path), kFile);
}

TEST(AppendSection, AMissingFileIsNotMade) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    // A missing file gives ENOENT, and AppendSection does not create it.
    EXPECT_EQ(AppendSection(path, "[X]\r\n", "Y").error, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AppendSection, AUtf16FileIsRefused) {
    TempFolder dir;
    const std::string path = dir.File("RULES.INI");
    // The explicit length is needed because the bytes include NULs, which would end a C string
    // early.
    const std::string utf16("\xFF\xFE[\0A\0]\0", 8);
    WriteBytes(path, utf16);
    // kUtf16File is reported and the file keeps its bytes.
    EXPECT_EQ(AppendSection(path, "[X]\r\n", "Y").error, kUtf16File);
    EXPECT_EQ(ReadBytes(path), utf16);
}

} // namespace
