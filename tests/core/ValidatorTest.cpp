/*
 * Tests Validator::Check on raw file bytes, read the way the game reads them. Each Finding carries
 * a line number counted from 1, a kind, a section, a key and a message. Brief reduces findings to
 * "LINE KIND" and Messages adds the message text, so the expectations compare plain strings. The
 * parameterised cases cover cut lines, letter case, unknown keys and names, duplicates, unclosed
 * headers, bounds and encoding. The factory rules file must yield exactly the listed count of each
 * kind and key.
 */
#include "core/insight/Validator.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <map>

using namespace tacticon;

namespace {

// One string per finding, in Check's order, so the vector comparison also checks the order of
// findings.
std::vector<std::string> Brief(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& finding : findings) {
        lines.push_back(std::to_string(finding.line) + " " + FindingKindName(finding.kind));
    }
    return lines;
}

struct ValidateCase {
    const char* name;
    std::string text;
    std::vector<std::string> findings; // "LINE KIND"
};

class ValidatorReadsAsTheGame : public testing::TestWithParam<ValidateCase> {};

TEST_P(ValidatorReadsAsTheGame, Finds) {
    const ValidateCase& c = GetParam();
    EXPECT_EQ(Brief(Validator(Catalogue::Instance()).Check(c.text)), c.findings);
}

// 4 + 30 + 5 + 90 = 129 characters of names padded with spaces, which with "Prerequisite=" make
// the line long enough to be cut inside its value.
const std::string kLongList = "weap" + std::string(30, ' ') + ",dome" + std::string(90, ' ');

// The expected findings for DuplicateKey show that a key in another letter case counts as a
// duplicate and is also reported for its case. Sections unknown to the catalogue are left alone.
const ValidateCase kValidateCases[] = {
    {"CleanFile", "; mod\r\n[E1]\r\nStrength=60   ; tougher\r\nOwner=soviet\r\n", {}},
    {"LineCutInsideAValue",
     "[E1]\r\nPrerequisite=" + kLongList + ",tent\r\n",
     {"2 line cut", "2 unknown name"}},
    {"LongInlineCommentIsHarmless", "[E1]\r\nStrength=60 ;" + std::string(150, '-') + "\r\n", {}},
    {"SectionInOtherLetterCase", "[e1]\r\nStrength=60\r\n", {"1 letter case"}},
    {"KeyInOtherLetterCase", "[E1]\r\nstrength=60\r\n", {"2 letter case"}},
    {"UnknownKeyOfAKnownSection", "[CYCL]\r\nRepairs=false\r\n", {"2 unknown key"}},
    {"KeyTheGameSpellsOtherwise", "[CYCL]\r\nRepariable=false\r\n", {"2 spelling"}},
    {"UnknownSectionIsLeftAlone", "[MyMod]\r\nAnything=1\r\n", {}},
    {"GameKeysTheCatalogueLeavesOut", "[HeatSeeker]\r\nArm=2\r\nAA=yes\r\n", {}},
    {"EmptyValueBeforeAComment", "[E1]\r\nCost=   ; free\r\n", {"2 empty value"}},
    {"UnknownWeapon", "[E1]\r\nPrimary=Colt46\r\n", {"2 unknown name"}},
    {"UnknownWarheadProjectileImage",
     "[Colt45]\r\nWarhead=HP\r\nProjectile=Bullet\r\n[E1]\r\nImage=E99\r\n",
     {"2 unknown name", "3 unknown name", "5 unknown name"}},
    {"UnknownPrerequisite", "[E1]\r\nPrerequisite=tent,lab\r\n", {"2 unknown name"}},
    {"DuplicateSection", "[E1]\r\nCost=1\r\n[E1]\r\nCost=2\r\n", {"3 duplicate"}},
    {"DuplicateKey", "[E1]\r\nCost=1\r\ncost=2\r\n", {"3 duplicate", "3 letter case"}},
    // A header without "]" opens no section, for the reader as for the game: the keys after it
    // stay in the section before, and before any section they belong to none.
    {"UnclosedHeaderKeepsTheSectionBefore", "[E1]\r\nCost=1\r\n[E1\r\nCost=2\r\n", {"4 duplicate"}},
    {"UnclosedHeaderIsNoSectionOfItsName", "[e1\r\nStrength=60\r\n", {}},
    {"ValueAboveItsBounds", "[E1]\r\nStrength=40000\r\n", {"2 bad value"}},
    {"ValueOutsideItsList", "[E1]\r\nArmor=steel\r\n", {"2 bad value"}},
    {"RealNumberWithACommaAndText", "[General]\r\nRepairRate=3,5x\r\n", {"2 bad value"}},
    {"NoFinalLineEnd", "[E1]\r\nCost=1", {"2 no final line end"}},
    {"BlankLastLineWithoutLineEndIsHarmless", "[E1]\r\nCost=1\r\n  ", {}},
    // UTF-16 gives the game nothing: one finding for the whole file.
    {"Utf16WithByteOrderMark", std::string("\xFF\xFE[\0E\0\x31\0]\0\r\0\n\0", 14), {"1 encoding"}},
    {"Utf16WithoutByteOrderMark", std::string("[\0E\0\x31\0]\0\r\0\n\0", 12), {"1 encoding"}},
};

// The name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(Checks, ValidatorReadsAsTheGame, testing::ValuesIn(kValidateCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The message form is "[Section] Key = value: reason". The "; pistol" comment is left out of the
// value. LF-only line ends still count lines, so Primary is on the third line.
TEST(ValidatorFindings, NameTheLineSectionKeyAndWhy) {
    const auto findings =
        Validator(Catalogue::Instance()).Check("[E1]\nStrength=50\nPrimary=Colt46 ; pistol\n");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, 3u);
    EXPECT_EQ(findings[0].section, "E1");
    EXPECT_EQ(findings[0].key, "Primary");
    EXPECT_EQ(findings[0].message, "[E1] Primary = Colt46: no weapon named Colt46");
}

TEST(ValidatorFactory, FindsOnlyTheFilesOwnSlips) {
    // The game's own file: "Repariable" (for Repairable) on forty civilian buildings, HOSP and BIO
    // with an empty Owner and Cost, and the Spy Camera's "Inivisble" projectile. Then what the game
    // reads otherwise than the file means: "Firepower" in the three difficulty levels (the game
    // reads FirePower), "GameSpeeBias", "Inaccurate" in five projectiles (the game reads
    // Inaccuate), keys no section's reader asks for (LZScanRadius, AIPlayers, Saboteur, and
    // RangeLimit in two projectiles), and OreExplosive=no, read as a number.
    const auto findings = Validator(Catalogue::Instance())
                              .Check(tacticon::test::ReadBytes(tacticon::test::FactoryRulesPath()));
    // Counts are keyed by kind and key, so one slip repeated across sections adds up. For example,
    // Repariable on forty buildings gives 40. Any finding not listed makes the maps unequal.
    std::map<std::string, int> counts;
    for (const Finding& finding : findings) {
        ++counts[std::string(FindingKindName(finding.kind)) + " " + finding.key];
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"spelling Repariable", 40},
                                                  {"empty value Owner", 2},
                                                  {"empty value Cost", 2},
                                                  {"unknown name Projectile", 1},
                                                  {"spelling Firepower", 3},
                                                  {"spelling GameSpeeBias", 1},
                                                  {"spelling Inaccurate", 5},
                                                  {"ignored key LZScanRadius", 1},
                                                  {"ignored key AIPlayers", 1},
                                                  {"ignored key Saboteur", 1},
                                                  {"ignored key RangeLimit", 2},
                                                  {"bad value OreExplosive", 1}}));
}

} // namespace

namespace {

// Like Brief, but adds the message, so the exact wording of each explanation is checked.
std::vector<std::string> Messages(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& finding : findings) {
        lines.push_back(std::to_string(finding.line) + " " + FindingKindName(finding.kind) + ": " +
                        finding.message);
    }
    return lines;
}

// Each odd value gets a message saying what the game actually reads. "10h" is read as hexadecimal
// 16. For Firepower, 300 wraps at 256 to 300 - 256 = 44. The space in "75 %" leaves 75 and 100
// times that, 7500%. The same key Firepower is a spelling finding under [Difficult], and a value
// finding under [England].
TEST(ValidatorGameReading, SaysWhatTheGameReadsOfEachOddValue) {
    const std::string text = "[E1]\r\n"
                             "Prerequisite=barr, tent\r\n"
                             "Strength=10h\r\n"
                             "Sensors=on\r\n"
                             "[HE]\r\n"
                             "Verses=75 %,75%,60%,25%,100%\r\n"
                             "[England]\r\n"
                             "Firepower=300\r\n"
                             "[Difficult]\r\n"
                             "Firepower=1.2\r\n"
                             "[1TNK]\r\n"
                             "Fraidycat=yes\r\n";
    EXPECT_EQ(
        Messages(Validator(Catalogue::Instance()).Check(text)),
        (std::vector<std::string>{
            "2 unknown name: [E1] Prerequisite = barr, tent: the game drops ' tent': no building "
            "has that name",
            "3 game reads: [E1] Strength = 10h: the game reads 10h as 16 (hexadecimal)",
            "4 game reads: [E1] Sensors = on: the game reads on as neither yes nor no and keeps "
            "the value it had",
            "6 game reads: [HE] Verses = 75 %,75%,60%,25%,100%: the game reads 75 %, that is "
            "7500% (\"%\" counts only right after the digits) against armour none",
            "8 game reads: [England] Firepower = 300: the game reads 300 as 44 (the whole part "
            "wraps at 256)",
            "10 spelling: [Difficult] Firepower: the game reads FirePower, never Firepower",
            "12 ignored key: [1TNK] Fraidycat: the game does not read this key (the game reads "
            "Fraidycat only for infantry)",
        }));
}

TEST(ValidatorGameReading, ANulByteEndsTheLine) {
    // The literal is split after "\0" so that the two zeros are not read as part of an octal
    // escape. The length 21 (6 + 10 + 1 + 4) keeps the NUL and the bytes after it.
    const std::string text("[E1]\r\nStrength=5\0"
                           "00\r\n",
                           21);
    EXPECT_EQ(Messages(Validator(Catalogue::Instance()).Check(text)),
              (std::vector<std::string>{
                  "2 game reads: a NUL byte ends this line for the game: it reads only "
                  "\"Strength=5\""}));
}

} // namespace
