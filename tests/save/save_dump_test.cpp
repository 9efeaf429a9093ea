/*
 * Compares the text dump of records with exact expected output. Nested records and list elements
 * are indented two more spaces per level, and null is printed as a word for records, lists and
 * texts alike. Records are built in memory and passed straight to DumpSaveRecord, with no encoding
 * in between.
 */
#include "save/save_dump.h"

#include <gtest/gtest.h>

#include "save/save_records.h"

namespace Velloran {
namespace {

TEST(SaveDump, OneMemberALineIndentedWithNames) {
  auto component = std::make_shared<FlyingObjectComponentSaveInfo>();
  auto flying = std::make_shared<FlyingObjectSaveInfo>();
  flying->configId = 2;
  flying->WrapRepeatedRestTimerSaveInfo->restTime = 1500;
  flying->adRewardEvent = "say \"hi\"\n\x01金";
  component->FlyingObjectSaveInfos = {flying, nullptr};
  component->WrapFeatureComponentSaveInfo = nullptr;
  component->WrapDailyTimesSaveInfo->maxTimes = 5;

  EXPECT_EQ(DumpSaveRecord(component),
            "FlyingObjectComponentSaveInfo\n"
            "  FlyingObjectSaveInfos: list of 2 FlyingObjectSaveInfo\n"
            "    [0]: FlyingObjectSaveInfo\n"
            "      configId: 2\n"
            "      WrapRepeatedRestTimerSaveInfo: WrapRepeatedRestTimerSaveInfo\n"
            "        restTime: 1500\n"
            "        finishTime: 0\n"
            "        hasTimer: false\n"
            "      adRewardEvent: \"say \\\"hi\\\"\\n\\u0001金\"\n"
            "    [1]: null\n"
            "  WrapFeatureComponentSaveInfo: null\n"
            "  WrapDailyTimesSaveInfo: WrapDailyTimesSaveInfo\n"
            "    times: 0\n"
            "    maxTimes: 5\n");
}

TEST(SaveDump, NumbersReadBackExactly) {
  auto level = std::make_shared<WrapLevelComponentSaveInfo>();
  // Must be printed as a float: widened to double first, 0.1f would need many more digits than
  // 0.1.
  level->exp = 0.1f;
  level->totalExp = -2.5e-7f;
  auto player = std::make_shared<PlayerSaveInfo>();
  player->money = 1e300;
  // This is -(2^53 + 1), which a double cannot hold, so a detour through floating point would
  // change the last digit.
  player->lastLoginTime = -9007199254740993;
  const std::string levelText = DumpSaveRecord(level);
  const std::string playerText = DumpSaveRecord(player);
  // The leading spaces and the newline pin the whole value, so extra digits would not match.
  EXPECT_NE(levelText.find("  exp: 0.1\n"), std::string::npos) << levelText;
  EXPECT_NE(levelText.find("  totalExp: -2.5e-07\n"), std::string::npos) << levelText;
  EXPECT_NE(playerText.find("  money: 1e+300\n"), std::string::npos) << playerText;
  EXPECT_NE(playerText.find("  lastLoginTime: -9007199254740993\n"), std::string::npos) << playerText;
}

TEST(SaveDump, NullRecordAndNullListAndNullText) {
  EXPECT_EQ(DumpSaveRecord(std::shared_ptr<SaveInfo>()), "null\n");
  auto page = std::make_shared<ResearchPageSaveInfo>();
  page->ResearchItemSaveInfos.SetNull();
  EXPECT_EQ(DumpSaveRecord(page), "ResearchPageSaveInfo\n  configId: 0\n  ResearchItemSaveInfos: null\n");
  auto ad = std::make_shared<SideBarAdSaveInfo>();
  EXPECT_NE(DumpSaveRecord(ad).find("\n  adRewardEvent: null\n"), std::string::npos);
}

}  // namespace
}  // namespace Velloran
