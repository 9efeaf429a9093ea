// Rewarded-ad placement names and analytics event names built from the
// game's short name.
#include <gtest/gtest.h>

#include <string>

#include "framework/game_var_settings.h"
#include "support/log_capture.h"

using namespace Velloran;

namespace {

// The process's settings with the short name "abc" (the launcher's object
// when one has run, else one made here for the process).
GameVarSettings& Settings() {
  // The object is static because Instance() is dereferenced below and again by later tests, so it
  // has to outlive this call. Where an instance exists already, nothing is constructed and Init is
  // not called a second time.
  if (GameVarSettings::Instance() == nullptr) {
    static GameVarSettings settings;
    settings.Init("abc");
  }
  // Set on every call, not just the first: a test may have left another name behind, as the
  // empty-name test does with "xyz" until its last line.
  GameVarSettings::Instance()->SetGameShortenedName("abc");
  return *GameVarSettings::Instance();
}

// Holds the builder as a function pointer, not as a finished string. The parameter list is
// evaluated when the suite is registered, before Settings() has supplied the short name, so the
// name may only be built inside the test body.
struct NameCase {
  std::string (*build)();
  const char* expected;
};

class AdNamesTest : public ::testing::TestWithParam<NameCase> {
 protected:
  // A fixture member is constructed before the test body, so an error logged by Settings() would
  // fail the test as well.
  testsupport::ScopedLogCapture log;
};

TEST_P(AdNamesTest, BuiltFromTheShortName) {
  // Has to come before the builder runs, since the builder reads the short name at the moment it
  // is called.
  Settings();
  EXPECT_EQ(GetParam().build(), GetParam().expected);
  EXPECT_TRUE(log->errors.empty());
}

// Each string is compared whole, so separators count as much as numbers.
INSTANTIATE_TEST_SUITE_P(Names, AdNamesTest,
                         ::testing::Values(NameCase{&AdType::AdRewardFormat, "abc_Ad_Rv"},
                                           NameCase{&AdType::DoubleSpeedReward, "abc_Ad_Rv_7"},
                                           NameCase{&AdType::DoubleIncomeReward, "abc_Ad_Rv_8"},
                                           NameCase{&AdType::ResearchUpgradeReward, "abc_Ad_Rv_9"},
                                           NameCase{&AdType::OfflineRevenueReward, "abc_Ad_Rv_12"},
                                           NameCase{&AdType::ProducerResetReward, "abc_Ad_Rv_14"},
                                           NameCase{&AdType::GemTradeAdItemReward, "abc_Ad_Rv_16"},
                                           NameCase{&AdType::ESGemTradeAdItemReward, "abc_Ad_Rv_17"},
                                           NameCase{&AdType::ProductionLineAvailableAdSkipReward,
                                                    "abc_Ad_Rv_18"},
                                           NameCase{&AdType::CuttingBoardUnlockReward, "abc_Ad_Rv_19"},
                                           NameCase{&AdType::ChefUnlockReward, "abc_Ad_Rv_20"},
                                           NameCase{&AdType::TempChefReward, "abc_Ad_Rv_21"},
                                           NameCase{&AdType::HoneySeasoningReward, "abc_Ad_Rv_22"},
                                           NameCase{&AdType::SuperShovelReward, "abc_Ad_Rv_23"},
                                           NameCase{&AdType::ALargeMoneyReward, "abc_Ad_Rv_24"},
                                           NameCase{&AdType::ASmallMoneyReward, "abc_Ad_Rv_25"},
                                           NameCase{&AdType::ADiamondReward, "abc_Ad_Rv_26"},
                                           NameCase{&AdType::FreeMoney, "abc_Ad_Rv_27"},
                                           NameCase{&AdType::SpeedUpCooking, "abc_Ad_Rv_28"},
                                           NameCase{&DesignEventType::DesignEventFormat, "abc_Event"},
                                           NameCase{&DesignEventType::ProducerLevelUp, "abc_Event_1"},
                                           NameCase{&DesignEventType::ProducerReset, "abc_Event_2"},
                                           NameCase{&DesignEventType::ProducerUnlock, "abc_Event3"},
                                           NameCase{&DesignEventType::ProductionLineUnlock, "abc_Event_4"}));

TEST(AdNames, AnEmptyShortNameIsLoggedOnEveryReadAndTheNamesLoseTheirPrefix) {
  GameVarSettings& settings = Settings();
  // Started after Settings(), so the count below begins with the empty name.
  testsupport::ScopedLogCapture log;
  settings.SetGameShortenedName("");
  // The setter itself logs the first error. The two reads below add one each: 1 + 2 = 3.
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_EQ(log->errors[0], "没有配置产品缩写名");
  EXPECT_EQ(AdType::FreeMoney(), "_Ad_Rv_27");
  EXPECT_EQ(DesignEventType::ProducerUnlock(), "_Event3");
  EXPECT_EQ(log->errors.size(), 3u) << "each read logs again; nothing is cached";
  settings.SetGameShortenedName("xyz");
  EXPECT_EQ(AdType::FreeMoney(), "xyz_Ad_Rv_27");
  // Puts "abc" back for whichever test runs next in this process.
  Settings();
}

TEST(AdNames, ASecondInitKeepsTheFirstName) {
  GameVarSettings& settings = Settings();
  // Settings() guarantees an instance, so this Init is a repeat. It must neither rename the
  // settings nor replace the instance.
  settings.Init("other");
  EXPECT_EQ(settings.GameShortenedName(), "abc");
  EXPECT_EQ(GameVarSettings::Instance(), &settings);
}

}  // namespace
