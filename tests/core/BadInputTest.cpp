#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"

#include "TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

// Rules files that are not what the game ships, through the whole editor: BuildTree reads every
// key of the catalogue from them, then one Apply writes a key. Nothing crashes or waits, the
// labels show what a reader can make of the file (a bare key name where it finds no value), and
// the write changes that one value, or adds that one key, and keeps every other byte; or, for
// what is no 8-bit text file, refuses with a message and leaves it as it was.

using namespace tacticon;
using tacticon::test::ReadBytes;
using tacticon::test::TempFolder;
using tacticon::test::WriteBytes;

namespace {

constexpr const char* kMinimum = "General\\Crates\\CrateMinimum";
constexpr const char* kMaximum = "General\\Crates\\CrateMaximum";

struct BadFile {
    std::string before;
    std::string minimumLabel; // the label of CrateMinimum after the build
    std::string maximumLabel;
    std::string after; // the file after CrateMinimum is applied as 5
    // The Apply's message when it refuses the file ("PATH" stands for its path); the file then
    // stays as it was.
    std::string refusal = {};
    // Puts something other than a file of `before` at the path (a pipe, a device, a folder).
    std::function<void(const std::string& path)> place = {};
};

struct BadInputCase {
    const char* name;
    std::function<BadFile()> make; // made when the test runs: some are large
};

std::string Utf16Le(std::string_view ascii) {
    std::string wide = "\xFF\xFE";
    for (const char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// The sanitizers' bookkeeping of each allocation multiplies the memory of a parse, so their build
// reads a tenth of the size.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kLargeFileSize = 5u << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kLargeFileSize = 5u << 20;
#else
constexpr std::size_t kLargeFileSize = 50u << 20;
#endif
#else
constexpr std::size_t kLargeFileSize = 50u << 20;
#endif

// The factory file, then filler sections up to 50 MB: the first [General] is the one read.
BadFile FiftyMegabytes() {
    BadFile file;
    file.before = ReadBytes(tacticon::test::FactoryRulesPath());
    const std::size_t minimum = file.before.find("CrateMinimum=1 ");
    file.after = file.before;
    file.after[minimum + 13] = '5';
    std::string filler;
    for (int section = 0; filler.size() < kLargeFileSize; ++section) {
        filler += "\r\n; filler " + std::to_string(section) + "\r\n[Filler" +
                  std::to_string(section) + "]\r\n";
        for (int key = 0; key < 20; ++key)
            filler += "Key" + std::to_string(key) + "=" + std::to_string(section * key) + "\r\n";
    }
    file.before += filler;
    file.after += filler;
    file.minimumLabel = "CrateMinimum = 1";
    file.maximumLabel = "CrateMaximum = 255";
    return file;
}

BadFile LongLines() {
    const std::string comment = ";" + std::string(99999, 'x') + "\r\n";
    const std::string sevens(100000, '7');
    const std::string head = "[General]\r\n" + comment + "CrateMinimum=";
    const std::string tail = "\r\nCrateMaximum=" + sevens + "\r\n" + comment;
    return {head + "3" + tail, "CrateMinimum = 3", "CrateMaximum = " + sevens.substr(0, 511),
            head + "5" + tail};
}

const BadInputCase kBadInputs[] = {
    {"EmptyFile",
     [] {
         return BadFile{"", "CrateMinimum", "CrateMaximum", "[General]\r\nCrateMinimum=5\r\n"};
     }},
    {"OnlyAByteOrderMark",
     [] {
         return BadFile{"\xEF\xBB\xBF", "CrateMinimum", "CrateMaximum",
                        "\xEF\xBB\xBF[General]\r\nCrateMinimum=5\r\n"};
     }},
    // UTF-16 is no text the game reads: no value is found, and the write is refused rather than
    // add 8-bit text to it.
    {"Utf16WithByteOrderMark",
     [] {
         const std::string wide = Utf16Le("[General]\r\nCrateMinimum=3\r\n");
         return BadFile{wide, "CrateMinimum", "CrateMaximum", wide,
                        "UTF-16 files are not read by the game; save it as plain text - PATH"};
     }},
    {"Utf16WithoutByteOrderMark",
     [] {
         const std::string wide = Utf16Le("[General]\r\nCrateMinimum=3\r\n").substr(2);
         return BadFile{wide, "CrateMinimum", "CrateMaximum", wide,
                        "UTF-16 files are not read by the game; save it as plain text - PATH"};
     }},
#ifndef _WIN32
    // No regular file: nothing is read (a pipe would wait for a writer, /dev/zero never ends)
    // and nothing written in its place.
    {"Pipe",
     [] {
         return BadFile{"",
                        "CrateMinimum",
                        "CrateMaximum",
                        "",
                        "Not a regular file - PATH",
                        [](const std::string& path) { mkfifo(path.c_str(), 0644); }};
     }},
    {"EndlessDevice",
     [] {
         return BadFile{
             "",
             "CrateMinimum",
             "CrateMaximum",
             "",
             "Not a regular file - PATH",
             [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }};
     }},
#endif
    {"Folder",
     [] {
         // A folder keeps the error number it has always been told with.
         return BadFile{"",
                        "CrateMinimum",
                        "CrateMaximum",
                        "",
                        "Unable To Save Changes, Error NUmber: " + std::to_string(EISDIR) +
                            " \n[General]CrateMinimum",
                        [](const std::string& path) { std::filesystem::create_directory(path); }};
     }},
    {"LargerThan256MB",
     [] {
         return BadFile{"",
                        "CrateMinimum",
                        "CrateMaximum",
                        "",
                        "File larger than 256 MB - PATH",
                        [](const std::string& path) {
                            WriteBytes(path, "[General]\r\nCrateMinimum=3\r\n");
                            std::filesystem::resize_file(path, (256u << 20) + 1); // sparse
                        }};
     }},
    {"NulBytes",
     [] {
         const std::string nul("\0", 1);
         const std::string head = "[General]\r\n" + nul + nul + "\r\nCrateMinimum=";
         const std::string tail = "\r\nCrateMaximum=7" + nul + "\r\n" + nul;
         return BadFile{head + "3" + tail, "CrateMinimum = 3", "CrateMaximum = 7" + nul,
                        head + "5" + tail};
     }},
    // A lone CR ends no line: the file is one line, a section header with no keys.
    {"CarriageReturnsOnly",
     [] {
         const std::string text = "[General]\rCrateMinimum=3\rCrateMaximum=7\r";
         return BadFile{text, "CrateMinimum", "CrateMaximum", text + "\r\nCrateMinimum=5\r\n"};
     }},
    {"FiftyMegabytes", FiftyMegabytes},
    {"HundredThousandCharacterLines", LongLines},
    {"SectionHeaderWithoutClosingBracket",
     [] {
         // Without "]" the line opens no section: the key before any section belongs to none.
         return BadFile{"[General\r\nCrateMinimum=3\r\n", "CrateMinimum", "CrateMaximum",
                        "[General\r\nCrateMinimum=3\r\n\r\n[General]\r\nCrateMinimum=5\r\n"};
     }},
    {"KeysBeforeAnySection",
     [] {
         return BadFile{"CrateMinimum=3\r\n[General]\r\nCrateMaximum=7\r\n", "CrateMinimum",
                        "CrateMaximum = 7",
                        "CrateMinimum=3\r\n[General]\r\nCrateMaximum=7\r\nCrateMinimum=5\r\n"};
     }},
    // The first section of a name and the first key of a name in it are the ones read and
    // written, as everywhere in the file.
    {"DuplicateSectionsAndKeys",
     [] {
         const std::string tail =
             "\r\nCrateMinimum=4\r\n[general]\r\nCrateMinimum=6\r\nCrateMaximum=8\r\n";
         return BadFile{"[General]\r\nCrateMinimum=3" + tail, "CrateMinimum = 3", "CrateMaximum",
                        "[General]\r\nCrateMinimum=5" + tail};
     }},
};

void PrintTo(const BadInputCase& row, std::ostream* out) {
    *out << row.name;
}

class BadInput : public testing::TestWithParam<BadInputCase> {};

// Where two large texts differ, in a few words.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const std::size_t from = at < 20 ? 0 : at - 20;
    return testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
           << at << ": \"" << actual.substr(from, 60) << "\" against \""
           << expected.substr(from, 60) << "\"";
}

TEST_P(BadInput, BuildsTheTreeAndAppliesAKeyKeepingEveryOtherByte) {
    const BadFile file = GetParam().make();
    TempFolder dir;
    const std::string path = dir.File("rules.ini");
    if (file.place)
        file.place(path);
    else
        WriteBytes(path, file.before);
    const auto typeBefore = std::filesystem::symlink_status(path).type();

    Editor editor(Catalogue::Instance(), path);
    editor.BuildTree();
    const RulesTree& tree = editor.Tree();
    const NodeId minimum = tree.FindPath(kMinimum);
    const NodeId maximum = tree.FindPath(kMaximum);
    ASSERT_NE(minimum, kNoNode);
    ASSERT_NE(maximum, kNoNode);
    EXPECT_EQ(tree.Label(minimum), file.minimumLabel);
    EXPECT_EQ(tree.Label(maximum), file.maximumLabel);

    editor.Select(minimum);
    editor.SetNumberText("5");
    const EditResult result = editor.Apply();
    EXPECT_EQ(tree.Label(minimum), "CrateMinimum = 5");
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), typeBefore);
    if (file.refusal.empty()) {
        EXPECT_TRUE(result.wrote);
        EXPECT_TRUE(result.messages.empty());
    } else {
        EXPECT_FALSE(result.wrote);
        std::string refusal = file.refusal;
        if (const std::size_t at = refusal.find("PATH"); at != std::string::npos)
            refusal.replace(at, 4, path);
        EXPECT_EQ(result.messages, std::vector<std::string>{refusal});
    }
    if (!file.place) {
        EXPECT_TRUE(SameBytes(ReadBytes(path), file.after));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, testing::ValuesIn(kBadInputs),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
