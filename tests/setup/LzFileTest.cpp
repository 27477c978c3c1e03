/*
 * Tests expansion of LZ-compressed files through four calls. LzOpenFile opens a compressed source
 * for reading and a destination for creation, LzInit prepares the destination, LzCopy expands into
 * it, and LzClose finishes. The destination is written at its TempPath. The tests expect that no
 * file of the destination's name is left after a refused expansion or after a close with nothing
 * copied, and that an existing file of that name is untouched. Inputs are built by WriteCompressed
 * and then damaged case by case to check each LzStatus.
 */
#include "setup/LzFile.h"

#include "SetupTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tacticon {
namespace {

using namespace tacticon::testing;

// Expands folder/compressed into folder/expanded through the four steps; the status of the copy.
LzStatus Expand(const TempFolder& folder, const std::string& compressed,
                const std::string& expanded) {
    // EXPECT rather than ASSERT, so both opens are tried before NotOpen is returned.
    LzHandle source = LzOpenFile(folder / compressed, LzMode::Read);
    EXPECT_TRUE(source);
    LzHandle destination = LzOpenFile(folder / expanded, LzMode::Create);
    EXPECT_TRUE(destination);
    if (!source || !destination) {
        return LzStatus::NotOpen;
    }
    EXPECT_TRUE(LzInit(*destination));
    const LzStatus status = LzCopy(*source, *destination);
    // The source's close result is not checked. The destination's close must succeed even after a
    // refused copy, and that close is what leaves nothing behind.
    LzClose(std::move(source));
    EXPECT_TRUE(LzClose(std::move(destination)));
    return status;
}

struct ExpansionCase {
    std::string name;
    std::string bytes;
};

// gtest prints a failing case by its name rather than dumping its bytes.
void PrintTo(const ExpansionCase& row, std::ostream* out) {
    *out << row.name;
}

// Appends whole units until size is reached, then cuts to size. A 20-byte unit and a size of 3000
// give exactly 150 units with nothing cut.
std::string Repeated(const std::string& unit, std::size_t size) {
    std::string bytes;
    while (bytes.size() < size) {
        bytes += unit;
    }
    bytes.resize(size);
    return bytes;
}

class LzExpansionOfCompressTool : public ::testing::TestWithParam<ExpansionCase> {};

// Exactly two names in the folder means no temporary file is left after a successful expansion.
TEST_P(LzExpansionOfCompressTool, GivesTheOriginalBytes) {
    TempFolder folder;
    WriteCompressed(folder.Path(), "file.ex_", GetParam().bytes);
    ASSERT_EQ(Expand(folder, "file.ex_", "file.exe"), LzStatus::Ok);
    EXPECT_TRUE(SameBytes(ReadBytes(folder / "file.exe"), GetParam().bytes));
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"file.ex_", "file.exe"}));
}

// 4096 and 4097 bytes sit on and just past the window size. A mebibyte of zeros exercises the
// longest back-references.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LzExpansionOfCompressTool,
    ::testing::Values(ExpansionCase{"SixteenBytes", "[General]\r\nX=1\r\n"},
                      ExpansionCase{"TextWithCrLfAndHighBytes",
                                    Repeated("Name=Rifle\xA0soldier\r\n", 3000)},
                      ExpansionCase{"FactoryRulesFile", FactoryRules()},
                      // 4096 is the size of the format's sliding window.
                      ExpansionCase{"OneWindow", PseudoRandomBytes(4096, 1)},
                      ExpansionCase{"OneWindowAndOneByte", PseudoRandomBytes(4097, 2)},
                      ExpansionCase{"ProgramSizedBinary", PseudoRandomBytes(700000, 3)},
                      ExpansionCase{"LongRunsOfOneByte", std::string(1 << 20, '\0')}),
    [](const auto& row) { return row.param.name; });

// A compressed file that the expansion must refuse, and the status it gives.
struct RejectionCase {
    // make derives the bad input from a good compressed file, so each case damages one thing.
    std::string name;
    std::string (*make)(const std::string& good); // from a good compressed file
    LzStatus status;
};

void PrintTo(const RejectionCase& row, std::ostream* out) {
    *out << row.name;
}

// Writes length into bytes 10 to 13, least significant byte first. The caller must supply at least
// 14 bytes, as operator[] does no bounds check.
void SetLength(std::string& compressed, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) {
        compressed[10 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
}

class LzRejection : public ::testing::TestWithParam<RejectionCase> {};

// Only the two inputs remain, so a refused expansion neither creates rules.ini nor leaves its
// temporary file.
TEST_P(LzRejection, LeavesNoFileBehind) {
    TempFolder folder;
    const std::string original = FactoryRules();
    WriteCompressed(folder.Path(), "good.in_", original);
    WriteBytes(folder / "bad.in_", GetParam().make(ReadBytes(folder / "good.in_")));

    EXPECT_EQ(Expand(folder, "bad.in_", "rules.ini"), GetParam().status);
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"good.in_", "bad.in_"}));
}

// 11 bytes fall short of the 14-byte header and count as not compressed, while exactly 14 count as
// truncated. A zero length with no data gives Empty. A length larger than the data gives
// Truncated. A smaller length, or random bytes after a good header, give Corrupt.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LzRejection,
    ::testing::Values(
        RejectionCase{"EmptyFile", [](const std::string&) { return std::string(); },
                      LzStatus::NotCompressed},
        RejectionCase{"PlainText",
                      [](const std::string&) { return std::string("[General]\r\nX=1\r\n"); },
                      LzStatus::NotCompressed},
        RejectionCase{"HeaderCutShort", [](const std::string& good) { return good.substr(0, 11); },
                      LzStatus::NotCompressed},
        RejectionCase{"SignatureOfTheQBasicVariant",
                      [](const std::string& good) {
                          std::string bad = good;
                          // The first 8 bytes are replaced with another signature, which the
                          // expansion refuses as not compressed.
                          bad.replace(0, 8, std::string("SZ \x88\xF0\x27\x33\xD1", 8));
                          return bad;
                      },
                      LzStatus::NotCompressed},
        RejectionCase{"DataCutInHalf",
                      [](const std::string& good) { return good.substr(0, good.size() / 2); },
                      LzStatus::Truncated},
        RejectionCase{"HeaderOnly", [](const std::string& good) { return good.substr(0, 14); },
                      LzStatus::Truncated},
        RejectionCase{"LengthZero",
                      [](const std::string& good) {
                          std::string bad = good.substr(0, 14);
                          SetLength(bad, 0);
                          return bad;
                      },
                      LzStatus::Empty},
        RejectionCase{"LengthLargerThanTheData",
                      [](const std::string& good) {
                          std::string bad = good;
                          SetLength(bad, 0x7FFFFFFF);
                          return bad;
                      },
                      LzStatus::Truncated},
        RejectionCase{"LengthSmallerThanTheData",
                      [](const std::string& good) {
                          std::string bad = good;
                          SetLength(bad, 1000);
                          return bad;
                      },
                      LzStatus::Corrupt},
        RejectionCase{"GarbageAfterTheHeader",
                      [](const std::string& good) {
                          return good.substr(0, 14) + PseudoRandomBytes(good.size(), 7);
                      },
                      LzStatus::Corrupt}),
    [](const auto& row) { return row.param.name; });

// An existing file with the destination's name keeps its bytes when the expansion is refused.
TEST(LzRejectionOfExistingFile, KeepsTheFileOfThatNameAsItWas) {
    TempFolder folder;
    WriteBytes(folder / "rules.ini", "[General]\r\nOld=1\r\n");
    WriteBytes(folder / "bad.in_", "not compressed at all");
    EXPECT_EQ(Expand(folder, "bad.in_", "rules.ini"), LzStatus::NotCompressed);
    EXPECT_EQ(ReadBytes(folder / "rules.ini"), "[General]\r\nOld=1\r\n");
}

// A missing source, a folder given as a source, and a destination inside a missing folder all give
// an empty handle.
TEST(LzOpenFile, FailsForAMissingSourceAFolderAndADestinationInAMissingFolder) {
    TempFolder folder;
    EXPECT_FALSE(LzOpenFile(folder / "missing.ex_", LzMode::Read));
    EXPECT_FALSE(LzOpenFile(folder.Path().string(), LzMode::Read));
    EXPECT_FALSE(LzOpenFile(folder / "missing/tacticon", LzMode::Create));
}

// What is no regular file is refused and said to be so: a pipe (never waited on), a device (never
// opened), a folder; as a source, and as the name a destination would take.
TEST(LzOpenFile, RefusesWhatIsNoRegularFileAndSaysSo) {
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0644), 0);
    // folder / "" names the folder itself with a trailing separator. Each path is tried both as a
    // source and as a destination.
    for (const std::string& path : {folder / "pipe", std::string("/dev/zero"), folder / ""}) {
        for (const LzMode mode : {LzMode::Read, LzMode::Create}) {
            bool notRegular = false;
            EXPECT_FALSE(LzOpenFile(path, mode, &notRegular)) << path;
            EXPECT_TRUE(notRegular) << path;
        }
    }
    // Starting from true shows that LzOpenFile sets the flag to false for a missing file, rather
    // than leaving it alone.
    bool notRegular = true;
    EXPECT_FALSE(LzOpenFile(folder / "missing.ex_", LzMode::Read, &notRegular));
    EXPECT_FALSE(notRegular);
    // The refusal neither removed nor replaced the pipe.
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
}

// Create makes the temporary file at once. Closing after Init with nothing copied removes it and
// leaves the folder empty.
TEST(LzClose, OfADestinationNeverCopiedLeavesNothing) {
    TempFolder folder;
    LzHandle destination = LzOpenFile(folder / "readme.txt", LzMode::Create);
    ASSERT_TRUE(destination);
    EXPECT_TRUE(fs::exists(destination->TempPath()));
    EXPECT_TRUE(LzInit(*destination));
    EXPECT_TRUE(LzClose(std::move(destination)));
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(LzClose, GivesAProgramTheExecutePermission) {
    TempFolder folder;
    WriteCompressed(folder.Path(), "tacticon.ex_", PseudoRandomBytes(5000, 4));
    LzHandle source = LzOpenFile(folder / "tacticon.ex_", LzMode::Read);
    LzHandle destination = LzOpenFile(folder / "tacticon", LzMode::Create);
    ASSERT_TRUE(source && destination);
    // The flag is set before Init and the copy. The check after LzClose shows the owner execute
    // bit on the final file.
    destination->SetExecutable(true);
    ASSERT_TRUE(LzInit(*destination));
    ASSERT_EQ(LzCopy(*source, *destination), LzStatus::Ok);
    ASSERT_TRUE(LzClose(std::move(destination)));
    const fs::perms perms = fs::status(folder / "tacticon").permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
}

} // namespace
} // namespace tacticon
