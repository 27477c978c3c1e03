#include "core/insight/Validator.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <map>

using namespace tacticon;

namespace {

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

const std::string kLongList = "weap" + std::string(30, ' ') + ",dome" + std::string(90, ' ');

const ValidateCase kValidateCases[] = {
    {"CleanFile", "; mod\r\n[E1]\r\nStrength=60   ; tougher\r\nOwner=soviet\r\n", {}},
    {"LineCutInsideAValue", "[E1]\r\nPrerequisite=" + kLongList + ",tent\r\n", {"2 line cut"}},
    {"LongInlineCommentIsHarmless", "[E1]\r\nStrength=60 ;" + std::string(150, '-') + "\r\n", {}},
    {"SectionInOtherLetterCase", "[e1]\r\nStrength=60\r\n", {"1 letter case"}},
    {"KeyInOtherLetterCase", "[E1]\r\nstrength=60\r\n", {"2 letter case"}},
    {"UnknownKeyOfAKnownSection", "[CYCL]\r\nRepariable=false\r\n", {"2 unknown key"}},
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
    {"ValueAboveItsBounds", "[E1]\r\nStrength=40000\r\n", {"2 bad value"}},
    {"ValueOutsideItsList", "[E1]\r\nArmor=steel\r\n", {"2 bad value"}},
    {"RealNumberWithACommaAndText", "[General]\r\nRepairRate=3,5x\r\n", {"2 bad value"}},
    {"NoFinalLineEnd", "[E1]\r\nCost=1", {"2 no final line end"}},
    {"BlankLastLineWithoutLineEndIsHarmless", "[E1]\r\nCost=1\r\n  ", {}},
    // UTF-16 gives the game nothing: one finding for the whole file.
    {"Utf16WithByteOrderMark", std::string("\xFF\xFE[\0E\0\x31\0]\0\r\0\n\0", 14), {"1 encoding"}},
    {"Utf16WithoutByteOrderMark", std::string("[\0E\0\x31\0]\0\r\0\n\0", 12), {"1 encoding"}},
};

INSTANTIATE_TEST_SUITE_P(Checks, ValidatorReadsAsTheGame, testing::ValuesIn(kValidateCases),
                         [](const auto& row) { return std::string(row.param.name); });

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
    // with an empty Owner and Cost, and the Spy Camera's "Inivisble" projectile.
    const auto findings = Validator(Catalogue::Instance())
                              .Check(tacticon::test::ReadBytes(tacticon::test::FactoryRulesPath()));
    std::map<std::string, int> counts;
    for (const Finding& finding : findings) {
        ++counts[std::string(FindingKindName(finding.kind)) + " " + finding.key];
    }
    EXPECT_EQ(counts, (std::map<std::string, int>{{"unknown key Repariable", 40},
                                                  {"empty value Owner", 2},
                                                  {"empty value Cost", 2},
                                                  {"unknown name Projectile", 1}}));
}

} // namespace
