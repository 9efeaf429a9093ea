// Progression counters: level, reset, star, feature switch, daily times,
// progress and its rewards, counter, replaceable int, random list; each
// written through to its record and restored from it.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <vector>

#include "framework/random_generator.h"
#include "model/player_info_component.h"
#include "model/wrap_counter.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_int.h"
#include "model/wrap_level_component.h"
#include "model/wrap_progress_component.h"
#include "model/wrap_progress_reward_component.h"
#include "model/wrap_random_choose_list.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "save/save_codec.h"
#include "support/game_fixture.h"

using namespace Velloran;

namespace {

// An owner with a level, a reset counter and a star counter, as a producer has.
class Holder final : public Entity {};

// Gives each test one owner carrying level, reset and star components side by side. Resetting
// reaches the level through this shared owner, which is why the three are built together.
class ProgressionTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    holder = Scene()->AddChild<Holder>();
    level = holder->AddComponent<WrapLevelComponent>();
    reset = holder->AddComponent<WrapResetComponent>();
    // The 5 becomes maxStar. The interval stays 0 until SetStarInterval is called.
    star = holder->AddComponent<WrapStarComponent>(5);
  }
  // Record bytes decoded into a new record: what a save and a load give.
  template <class R>
  static std::shared_ptr<R> SavedAndLoaded(const std::shared_ptr<R>& record) {
    // The decoded record is a separate object, so a component restored from it shares nothing with
    // the one that was saved.
    return DecodeSaveRecord<R>(EncodeSaveRecord(record));
  }

  Holder* holder = nullptr;
  WrapLevelComponent* level = nullptr;
  WrapResetComponent* reset = nullptr;
  WrapStarComponent* star = nullptr;
};

// --- level ---------------------------------------------------------------------

TEST_F(ProgressionTest, LevelStopsAtItsMaximum) {
  WrapLevelComponentSystem::SetMaxLevel(level, 3);
  EXPECT_EQ(level->level, 1);
  EXPECT_TRUE(WrapLevelComponentSystem::LevelUp(level));
  EXPECT_TRUE(WrapLevelComponentSystem::LevelUp(level));
  EXPECT_TRUE(WrapLevelComponentSystem::IsMax(level));
  EXPECT_FALSE(WrapLevelComponentSystem::CanLevelUp(level));
  EXPECT_FALSE(WrapLevelComponentSystem::LevelUp(level));
  EXPECT_EQ(level->level, 3);
  // Lowering the maximum does not pull the level down: it stays 3 with a maximum of 2, in the
  // component and in the record. IsMax therefore has to accept a level above the maximum.
  WrapLevelComponentSystem::SetMaxLevel(level, 2);
  EXPECT_TRUE(WrapLevelComponentSystem::IsMax(level)) << "above the maximum counts as at it";
  const WrapLevelComponentSaveInfo& r = *level->WrapLevelComponentSaveInfo;
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(r.maxLevel, 2);
}

TEST_F(ProgressionTest, LevelRestoresExpAndLevelButKeepsTheWorkingMaximum) {
  WrapLevelComponentSystem::SetMaxLevel(level, 50);
  // Six level-ups from level 1 give the 7 expected below.
  for (int i = 0; i < 6; ++i) WrapLevelComponentSystem::LevelUp(level);
  WrapLevelComponentSystem::AddExp(level, 12.5f);
  auto loaded = SavedAndLoaded(level->WrapLevelComponentSaveInfo);
  auto* fresh = Scene()->AddChild<Holder>()->AddComponent<WrapLevelComponent>();
  // Differs from the saved 50 on purpose. The check for 20 at the end shows that restoring takes
  // level and exp from the record but leaves the maximum that was already set.
  WrapLevelComponentSystem::SetMaxLevel(fresh, 20);
  // Restoring takes two steps: put the loaded record in place, then have DeserializeSaveInfo copy
  // it into the component's fields.
  fresh->WrapLevelComponentSaveInfo = loaded;
  WrapLevelComponentSystem::DeserializeSaveInfo(fresh);
  EXPECT_EQ(fresh->level, 7);
  EXPECT_EQ(fresh->exp, 12.5f);
  EXPECT_EQ(fresh->maxLevel, 20);
}

TEST_F(ProgressionTest, ExperienceLevelsUpWhileThereIsEnoughAndStopsAtTheMaximum) {
  WrapLevelComponentSystem::SetMaxLevel(level, 4);
  // A level costs 100 here, so 250 pays for two levels, 1 to 3, and leaves 50.
  WrapLevelComponentSystem::AddExp(level, 250.0f);
  EXPECT_TRUE(WrapLevelComponentSystem::LevelUpByAddExp(level));
  EXPECT_EQ(level->level, 3);
  EXPECT_EQ(level->exp, 50.0f);
  // 50 + 1000 = 1050, but only one level is left below the maximum of 4. One payment of 100 leaves
  // 950, and the surplus is kept rather than cleared.
  WrapLevelComponentSystem::AddExp(level, 1000.0f);
  WrapLevelComponentSystem::LevelUpByAddExp(level);
  EXPECT_EQ(level->level, 4);
  EXPECT_EQ(level->WrapLevelComponentSaveInfo->level, 4);
  WrapLevelComponentSystem::AddExp(level, 5.0f);  // at the maximum: no experience
  EXPECT_EQ(level->exp, 950.0f);
  // Experience per level of 0 never levels up (and never loops).
  level->totalExp = 0.0f;
  // Brings the level back below the maximum, so that the cost of 0 is what prevents the level-up
  // and not the ceiling.
  WrapLevelComponentSystem::Reset(level);
  level->exp = 10.0f;
  WrapLevelComponentSystem::DoLevelUpByAddExp(level);
  EXPECT_EQ(level->level, 1);
}

TEST_F(ProgressionTest, RestoringFromANullRecordIsAnErrorNamingTheOwner) {
  level->WrapLevelComponentSaveInfo = nullptr;
  try {
    WrapLevelComponentSystem::DeserializeSaveInfo(level);
    // Reached only when nothing was thrown; without it a silent return would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "WrapLevelComponent has no WrapLevelComponentSaveInfo");
  }
  // A level-up also needs the record to write to. The call throws, and the level is still 1
  // afterwards.
  EXPECT_THROW(WrapLevelComponentSystem::LevelUp(level), std::logic_error);
  EXPECT_EQ(level->level, 1);
}

// --- reset ---------------------------------------------------------------------

struct ResetCase {
  const char* name;
  // Zero or a negative number means no ceiling.
  int maxReset;
  int resetsDone;
  int levelNow;
  int maxLevel;
  // Expected from both IsRequiredReset and Reset, which must agree in every row.
  bool required;
};

constexpr ResetCase kResetCases[] = {
    {"below the maximum level", 0, 0, 9, 10, false},
    {"at the maximum level, unlimited", 0, 0, 10, 10, true},
    {"unlimited after many resets", 0, 40, 10, 10, true},
    {"resets left", 3, 2, 10, 10, true},
    {"ceiling reached", 3, 3, 10, 10, false},
    {"above the ceiling", 3, 4, 10, 10, false},
    {"negative ceiling is unlimited", -1, 5, 10, 10, true},
};

TEST_F(ProgressionTest, ResetIsDueOnlyAtTheMaximumLevelAndBelowTheCeiling) {
  for (const ResetCase& c : kResetCases) {
    SCOPED_TRACE(c.name);
    WrapResetComponentSystem::SetMaxReset(reset, c.maxReset);
    // Written straight to the field, as the level is below, so that a row can start in a state
    // normal play would not reach, such as 4 resets with a ceiling of 3.
    reset->reset = c.resetsDone;
    WrapLevelComponentSystem::SetMaxLevel(level, c.maxLevel);
    level->level = c.levelNow;
    // Asked before Reset, because a successful reset puts the level back to 1 and the answer would
    // change.
    EXPECT_EQ(WrapResetComponentSystem::IsRequiredReset(reset), c.required);
    EXPECT_EQ(WrapResetComponentSystem::Reset(reset), c.required);
    // A due reset moves both counters: the row with 2 of 3 resets at level 10 ends with 3 resets
    // at level 1. A refused one leaves both as they were.
    EXPECT_EQ(reset->reset, c.resetsDone + (c.required ? 1 : 0));
    EXPECT_EQ(level->level, c.required ? 1 : c.levelNow);
    EXPECT_EQ(level->maxLevel, c.maxLevel);
  }
}

TEST_F(ProgressionTest, ResetClearsTheOwnersLevelAndIsWrittenThrough) {
  WrapResetComponentSystem::SetMaxReset(reset, 2);
  WrapLevelComponentSystem::SetMaxLevel(level, 2);
  // Has to be checked before the first reset, since the answer turns false for good once the count
  // has risen.
  EXPECT_TRUE(WrapResetComponentSystem::IsNeverReset(reset));
  WrapLevelComponentSystem::LevelUp(level);
  WrapLevelComponentSystem::AddExp(level, 3.0f);  // at max: ignored
  EXPECT_TRUE(WrapResetComponentSystem::Reset(reset));
  EXPECT_EQ(level->level, 1);
  EXPECT_EQ(level->WrapLevelComponentSaveInfo->level, 1);
  // The reset put the level back to 1, so it must climb to the maximum of 2 again before the
  // second reset is due.
  WrapLevelComponentSystem::LevelUp(level);
  EXPECT_TRUE(WrapResetComponentSystem::Reset(reset));
  EXPECT_TRUE(WrapResetComponentSystem::IsMax(reset));
  EXPECT_FALSE(WrapResetComponentSystem::IsNeverReset(reset));
  EXPECT_EQ(reset->WrapResetComponentSaveInfo->reset, 2);
  EXPECT_EQ(reset->WrapResetComponentSaveInfo->maxReset, 2);

  auto* fresh = Scene()->AddChild<Holder>()->AddComponent<WrapResetComponent>();
  fresh->WrapResetComponentSaveInfo = SavedAndLoaded(reset->WrapResetComponentSaveInfo);
  WrapResetComponentSystem::DeserializeSaveInfo(fresh);
  EXPECT_EQ(fresh->reset, 2);
  // The fresh component never had SetMaxReset called, so this 2 comes from the record. The level
  // component differs here: it keeps its own maximum when restored.
  EXPECT_EQ(fresh->maxReset, 2);
}

TEST_F(ProgressionTest, ResetWithoutALevelIsNeverDue) {
  auto* bare = Scene()->AddChild<Holder>()->AddComponent<WrapResetComponent>();
  EXPECT_FALSE(WrapResetComponentSystem::Reset(bare));
  // DoReset skips the check that Reset makes and counts anyway, and it copes with an owner that
  // has no level component.
  WrapResetComponentSystem::DoReset(bare);
  EXPECT_EQ(bare->reset, 1);
}

// --- stars ---------------------------------------------------------------------

// The levels (reached by level-ups from 1) at which AddStar gives a star.
std::vector<int> StarLevels(WrapLevelComponent* level, WrapStarComponent* star, int upTo) {
  std::vector<int> levels;
  // upTo must lie within the level's maximum: a refused LevelUp would leave the level unchanged
  // and the loop would not end. AddStar is called once per level gained, the first time at level
  // 2.
  while (level->level < upTo) {
    WrapLevelComponentSystem::LevelUp(level);
    if (WrapStarComponentSystem::AddStar(star)) levels.push_back(level->level);
  }
  return levels;
}

TEST_F(ProgressionTest, StarsComeAtMultiplesOfTheInterval) {
  const std::map<int, std::vector<int>> cases = {
      {2, {2, 4, 6, 8, 10, 12}}, {5, {5, 10}}, {10, {10}}, {3, {3, 6, 9, 12}}};
  for (const auto& [interval, expected] : cases) {
    SCOPED_TRACE(interval);
    // Level and stars go back together. Stars fall on multiples of the interval only while both
    // counts start in step, so resetting one alone would shift the expected levels.
    WrapLevelComponentSystem::Reset(level);
    WrapStarComponentSystem::Reset(star);
    WrapStarComponentSystem::SetStarInterval(star, interval);
    EXPECT_EQ(StarLevels(level, star, 12), expected);
    // Interval 2 expects six stars although the fixture's maxStar is 5, so AddStar does not stop
    // at that number.
    EXPECT_EQ(star->star, static_cast<int>(expected.size()));
    EXPECT_EQ(star->WrapStarComponentSaveInfo->star, star->star);
    EXPECT_EQ(star->WrapStarComponentSaveInfo->starProgress, star->starProgress);
  }
}

TEST_F(ProgressionTest, WithIntervalTenTheFirstStarIsTheNinthAddAndTheSecondTheNineteenth) {
  WrapStarComponentSystem::SetStarInterval(star, 10);
  std::vector<int> starCalls;
  for (int call = 1; call <= 30; ++call)
    if (WrapStarComponentSystem::AddStar(star)) starCalls.push_back(call);
  // The star progress starts at 1, matching level 1, so the first star needs nine adds. After a
  // star it restarts at 0, so each later one needs ten.
  EXPECT_EQ(starCalls, (std::vector<int>{9, 19, 29}));
  // Call 29 gave a star and cleared the progress; call 30 made it 1, and 1 / 10 = 0.1.
  EXPECT_FLOAT_EQ(WrapStarComponentSystem::GetProgressInInterval(star), 0.1f);
}

TEST_F(ProgressionTest, StarsWithTheRecordsZeroIntervalCountEveryAddAndDivideByNothing) {
  EXPECT_EQ(star->interval, 0);
  EXPECT_EQ(WrapStarComponentSystem::GetProgressInInterval(star), 0.0f);
  // With an interval of 0 the progress has reached it at once, so each add gives a star.
  EXPECT_TRUE(WrapStarComponentSystem::AddStar(star));
  EXPECT_TRUE(WrapStarComponentSystem::AddStar(star));
  EXPECT_EQ(star->star, 2);
}

TEST_F(ProgressionTest, StarsAreRestoredWithTheirInterval) {
  EXPECT_EQ(star->maxStar, 5);
  WrapStarComponentSystem::SetStarInterval(star, 4);
  // The progress runs from 1 to 4 in three adds, which gives one star and clears it. The last two
  // adds leave it at 2.
  for (int i = 0; i < 5; ++i) WrapStarComponentSystem::AddStar(star);
  // Built with 1 so that the 5 found after restoring can only have come from the record.
  auto* fresh = Scene()->AddChild<Holder>()->AddComponent<WrapStarComponent>(1);
  fresh->WrapStarComponentSaveInfo = SavedAndLoaded(star->WrapStarComponentSaveInfo);
  WrapStarComponentSystem::DeserializeSaveInfo(fresh);
  EXPECT_EQ(fresh->star, 1);
  EXPECT_EQ(fresh->starProgress, 2);
  EXPECT_EQ(fresh->interval, 4);
  EXPECT_EQ(fresh->maxStar, 5);
}

// --- feature switch ------------------------------------------------------------

class FeatureTest : public ProgressionTest {
 protected:
  void ConfigureTables(testsupport::FixtureTables& t) override {
    t.Add<TbFeature>([](DocFeature& r) {
      r.Id = 30;
      r.ActiveId = 3;
      r.ActiveValue = 5;
    });
  }
};

TEST_F(FeatureTest, FeatureSwitchesOnOnceAtItsThresholds) {
  auto* feature = WrapFeatureComponentFactory::NewChild(holder, 30);
  EXPECT_EQ(feature->WrapFeatureComponentSaveInfo->configId, 30);
  struct Offer {
    int id, value;
    bool switches;
  };
  // The order matters. The first offer misses the id, the second misses the value, and the third
  // meets both exactly and switches the feature on. The last is refused because the feature is
  // already on.
  for (const Offer& o : {Offer{2, 99, false}, Offer{3, 4, false}, Offer{3, 5, true}, Offer{9, 9, false}}) {
    SCOPED_TRACE(testing::Message() << o.id << "/" << o.value);
    EXPECT_EQ(WrapFeatureComponentSystem::Activate(feature, o.id, o.value), o.switches);
  }
  EXPECT_TRUE(feature->active);
  EXPECT_TRUE(feature->WrapFeatureComponentSaveInfo->active);

  // Created with config id 1, which has no table row here; restoring replaces it with 30.
  auto* loaded = WrapFeatureComponentFactory::NewComponent(Scene()->AddChild<Holder>(), 1);
  loaded->WrapFeatureComponentSaveInfo = SavedAndLoaded(feature->WrapFeatureComponentSaveInfo);
  WrapFeatureComponentSystem::DeserializeSaveInfo(loaded);
  EXPECT_EQ(loaded->configId, 30);
  EXPECT_TRUE(loaded->active);
  EXPECT_FALSE(WrapFeatureComponentSystem::CanActivate(loaded, 100, 100));
}

TEST_F(FeatureTest, FeatureWithoutATableRowIsAnError) {
  // Creating a feature does not look its row up. The missing row 31 shows only when Activate needs
  // the thresholds, and the feature stays off.
  auto* feature = WrapFeatureComponentFactory::NewChild(holder, 31);
  EXPECT_THROW(WrapFeatureComponentSystem::Activate(feature, 100, 100), std::out_of_range);
  EXPECT_FALSE(feature->active);
}

// --- daily times ---------------------------------------------------------------

TEST_F(ProgressionTest, DailyTimesRunOutAndRefill) {
  auto* daily = WrapDailyTimesFactory::NewChild(holder, 2);
  EXPECT_EQ(daily->WrapDailyTimesSaveInfo->times, 2);
  EXPECT_EQ(daily->WrapDailyTimesSaveInfo->maxTimes, 2);
  WrapDailyTimesSystem::ReduceTimes(daily);
  WrapDailyTimesSystem::ReduceTimes(daily);
  EXPECT_FALSE(WrapDailyTimesSystem::HasTimes(daily));
  // A third use of an allowance of two is ignored, so the count stops at 0 and does not go
  // negative.
  WrapDailyTimesSystem::ReduceTimes(daily);
  EXPECT_EQ(daily->times, 0);
  EXPECT_EQ(daily->WrapDailyTimesSaveInfo->times, 0);
  WrapDailyTimesSystem::ResetTimes(daily);
  EXPECT_EQ(daily->times, 2);
  EXPECT_EQ(daily->WrapDailyTimesSaveInfo->times, 2);
}

TEST_F(ProgressionTest, DailyTimesKeepASavedAllowanceUpToTheConfiguredOne) {
  // Saved: 4 of 5 uses left. The configuration now allows `configured`.
  struct Case {
    std::int32_t configured, times, maxTimes;
  };
  // Each saved number is held to the configured one. With 3 allowed, 4 of 5 becomes 3 of 3; with 8
  // allowed, the saved 4 of 5 stands and is not raised.
  for (const Case& c : {Case{8, 4, 5}, Case{5, 4, 5}, Case{3, 3, 3}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.configured);
    auto* daily = WrapDailyTimesFactory::NewChild(Scene()->AddChild<Holder>(), 5);
    WrapDailyTimesSystem::ReduceTimes(daily);
    // Drops lines logged so far, so that the warnings counted below come from the loading half.
    log->Clear();
    auto* loaded = WrapDailyTimesFactory::NewChild(Scene()->AddChild<Holder>(), c.configured);
    loaded->WrapDailyTimesSaveInfo = SavedAndLoaded(daily->WrapDailyTimesSaveInfo);
    WrapDailyTimesSystem::DeserializeSaveInfo(loaded);
    EXPECT_EQ(loaded->times, c.times);
    EXPECT_EQ(loaded->maxTimes, c.maxTimes);
    // The corrected numbers are written back to the record too, so the next save carries them.
    EXPECT_EQ(loaded->WrapDailyTimesSaveInfo->times, c.times);
    EXPECT_EQ(loaded->WrapDailyTimesSaveInfo->maxTimes, c.maxTimes);
    EXPECT_EQ(log->warnings.size(), c.maxTimes < 5 ? 2u : 0u) << "one line per held member";
    log->Clear();
    // Refills to the maximum held after loading, not to the configured number: with 8 configured
    // the result is 5.
    WrapDailyTimesSystem::ResetTimes(loaded);
    EXPECT_EQ(loaded->times, c.maxTimes);
  }
}

// --- progress and progress rewards ---------------------------------------------

class ProgressRewardTest : public ProgressionTest {
 protected:
  void ConfigureTables(testsupport::FixtureTables& t) override {
    t.Add<TbProgressReward>([&](DocProgressReward& r) {
      r.Id = 1;
      // The repeated 2 is deliberate: it must produce one reward point, not two.
      r.ProgressInfoIdList = t.List({2, 4, 2});
    });
    for (auto [at, rewardId] : {std::pair{2, 70}, std::pair{4, 71}})
      t.Add<TbProgressRewardInfo>([&](DocProgressRewardInfo& r) {
        r.Progress = at;
        r.RewardId = rewardId;
      });
    t.Add<TbReward>([&](DocReward& r) {
      r.Id = 70;
      r.InfoIds = t.List({700, 701});
    });
    // Reward 71 has no info lines, which serves the tests of an empty reward.
    t.Add<TbReward>([](DocReward& r) { r.Id = 71; });
    t.Add<TbRewardInfo>([](DocRewardInfo& r) {
      r.Id = 700;
      r.Type = ERewardInfoType::Money;
      r.IntValue1 = 25;
    });
    t.Add<TbRewardInfo>([](DocRewardInfo& r) {
      r.Id = 701;
      r.Type = ERewardInfoType::Gem;
      r.IntValue1 = 3;
    });
  }
  void SetUp() override {
    ProgressionTest::SetUp();
    progress = holder->AddComponent<WrapProgressComponent>();
    WrapProgressComponentSystem::SetEndProgress(progress, 4);
    rewards = progress->AddComponent<WrapProgressRewardComponent>(1);
    // Claims are recorded instead of paid, so these tests need no wallet. The function captures
    // the fixture, so it must be removed before the fixture goes away.
    ProgressRewardGrant::Set([this](EntityScene* scene, std::int32_t rewardId) {
      EXPECT_EQ(scene, Scene());
      granted.push_back(rewardId);
    });
  }
  void TearDown() override {
    ProgressRewardGrant::Set(nullptr);
    ProgressionTest::TearDown();
  }
  // Takes only the progress values 2 and 4 from the table, because the result of Find is used
  // without a check.
  WrapProgressRewardInfo* Point(int at) { return rewards->childDict.Find(at)->Get(); }

  WrapProgressComponent* progress = nullptr;
  WrapProgressRewardComponent* rewards = nullptr;
  std::vector<std::int32_t> granted;
};

TEST_F(ProgressRewardTest, ProgressCountsUpToItsEnd) {
  std::vector<float> percentages;
  // Four calls succeed and the fifth returns false, which ends the loop. The quarters are exact in
  // binary, so the floats can be compared directly.
  while (WrapProgressComponentSystem::AddProgress(progress))
    percentages.push_back(WrapProgressComponentSystem::GetProgressPercentage(progress));
  EXPECT_EQ(percentages, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(WrapProgressComponentSystem::CanAddProgress(progress));
  EXPECT_EQ(progress->WrapProgressComponentSaveInfo->progress, 4);
  EXPECT_EQ(progress->WrapProgressComponentSaveInfo->endProgress, 4);
}

TEST_F(ProgressRewardTest, ProgressWithTheRecordsZeroEndNeverGrowsAndDividesByNothing) {
  auto* bare = Scene()->AddChild<Holder>()->AddComponent<WrapProgressComponent>();
  EXPECT_FALSE(WrapProgressComponentSystem::AddProgress(bare));
  EXPECT_EQ(WrapProgressComponentSystem::GetProgressPercentage(bare), 0.0f);
  // The point measures itself against the end of the progress component above it, so a zero end
  // there must give 0 instead of a division.
  WrapProgressComponentSystem::SetEndProgress(progress, 0);
  EXPECT_EQ(WrapProgressRewardInfoSystem::GetProgressPercentage(Point(2)), 0.0f);
}

TEST_F(ProgressRewardTest, RewardPointsAreBuiltOncePerIdInListOrder) {
  EXPECT_EQ(rewards->childDict.Keys(), (std::vector<int>{2, 4}));
  const auto& infos = rewards->WrapProgressRewardComponentSaveInfo->WrapProgressRewardInfoSaveInfos;
  ASSERT_EQ(infos.Count(), 2u);
  // Compares record pointers: the list holds the very record the point writes to, so a claim
  // reaches the parent's save data without copying.
  EXPECT_EQ(infos.At(0), Point(2)->WrapProgressRewardInfoSaveInfo);
  EXPECT_EQ(infos.At(1)->configId, 4);
  EXPECT_EQ(rewards->WrapProgressRewardComponentSaveInfo->configId, 1);
  EXPECT_FLOAT_EQ(WrapProgressRewardInfoSystem::GetProgressPercentage(Point(2)), 0.5f);
}

TEST_F(ProgressRewardTest, CheckRewardPaysThePointAtTheCurrentProgress) {
  EXPECT_FALSE(WrapProgressRewardComponentSystem::CheckReward(rewards)) << "progress 0";
  WrapProgressComponentSystem::AddProgress(progress);
  WrapProgressComponentSystem::AddProgress(progress);
  EXPECT_TRUE(WrapProgressRewardComponentSystem::CheckReward(rewards));
  EXPECT_TRUE(Point(2)->hasClaimed);
  EXPECT_TRUE(Point(2)->WrapProgressRewardInfoSaveInfo->hasClaimed);
  EXPECT_FALSE(Point(4)->hasClaimed);
  // Progress 3 lies between the points. The point at 2 is not paid again, which is why only one 70
  // is in the log at the end.
  WrapProgressComponentSystem::AddProgress(progress);
  EXPECT_FALSE(WrapProgressRewardComponentSystem::CheckReward(rewards)) << "no point at 3";
  EXPECT_EQ(granted, std::vector<std::int32_t>{70});
}

TEST_F(ProgressRewardTest, WithoutAReplacementAClaimPaysItsRewardRow) {
  // Takes out the recorder set in SetUp, so claims go through the reward table.
  ProgressRewardGrant::Set(nullptr);
  EXPECT_FALSE(ProgressRewardGrant::IsSet());
  WrapProgressRewardInfoSystem::GetReward(Point(4));
  EXPECT_TRUE(Point(4)->hasClaimed) << "row 71 has no lines: nothing to pay, no wallet needed";
  auto* wallet = Scene()->AddComponent<PlayerInfoComponent>();
  const double money = wallet->money;
  WrapProgressRewardInfoSystem::GetReward(Point(2));
  EXPECT_TRUE(Point(2)->hasClaimed);
  EXPECT_DOUBLE_EQ(wallet->money, money + 25);
  EXPECT_EQ(wallet->gem, 3);
  EXPECT_TRUE(granted.empty());
}

TEST_F(ProgressRewardTest, RewardValueIsTheFirstLinesAmount) {
  // Reward 70 lists 700 before 701, so the value is the 25 money and not the 3 gems.
  EXPECT_EQ(WrapProgressRewardInfoSystem::GetRewardValue(Point(2)), 25);
  EXPECT_THROW(WrapProgressRewardInfoSystem::GetRewardValue(Point(4)), std::out_of_range)
      << "row 71 has no lines";
}

TEST_F(ProgressRewardTest, RewardComponentWithoutAConfigIdHoldsNoPoints) {
  auto* none = Scene()
                   ->AddChild<Holder>()
                   ->AddComponent<WrapProgressComponent>()
                   ->AddComponent<WrapProgressRewardComponent>();
  EXPECT_TRUE(none->childDict.Empty());
  EXPECT_FALSE(WrapProgressRewardComponentSystem::CheckReward(none));
}

// --- counter, replaceable int, random list -------------------------------------

TEST_F(ProgressionTest, CounterReachesItsMaximumAndStartsOverOrKeepsGrowing) {
  auto* resetting = holder->AddChild<WrapCounter>(3, true);
  std::vector<bool> reached;
  for (int i = 0; i < 3; ++i) reached.push_back(WrapCounterSystem::AddCount(resetting, 1));
  EXPECT_EQ(reached, (std::vector<bool>{false, false, true}));
  // The third add returns true and clears the count in the same call, so the return value is the
  // only sign that the maximum was reached.
  EXPECT_EQ(resetting->currentCount, 0);

  auto* growing = holder->AddChild<WrapCounter>(3, false);
  reached.clear();
  for (int i = 0; i < 4; ++i) reached.push_back(WrapCounterSystem::AddCount(growing, 1));
  // Without the restart the count passes 3, and every add from there on reports true.
  EXPECT_EQ(reached, (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(growing->currentCount, 4);
  EXPECT_TRUE(WrapCounterSystem::IsMaxCount(growing));
  // The count is already 4, so a plain addition would overflow the int32.
  EXPECT_TRUE(WrapCounterSystem::AddCount(growing, std::numeric_limits<std::int32_t>::max()));
  EXPECT_EQ(growing->currentCount, std::numeric_limits<std::int32_t>::max()) << "held at the int32 limit";
  WrapCounterSystem::ResetCount(growing);
  EXPECT_EQ(growing->currentCount, 0);
}

TEST_F(ProgressionTest, ReplaceableIntCountsItsReplacements) {
  auto* dish = holder->AddChild<WrapInt>(11);
  // The starting value 11 does not count as a replacement.
  EXPECT_TRUE(WrapConfigIdReplaceComponentSystem::IsNeverReplace(dish));
  WrapConfigIdReplaceComponentSystem::Replace(dish, 12);
  EXPECT_EQ(dish->value, 12);
  EXPECT_EQ(dish->replaceTimes, 1);
  EXPECT_FALSE(WrapConfigIdReplaceComponentSystem::IsNeverReplace(dish));
}

TEST_F(ProgressionTest, RandomListDrawsEveryEntryAndRefusesAnEmptyList) {
  auto* list = holder->AddChild<WrapRandomChooseList>();
  EXPECT_THROW(WrapRandomChooseListSystem::Choose(list), std::out_of_range);
  WrapRandomChooseListSystem::OnInitialize(list, {4, 5});
  // A second call appends to the list rather than replacing it, giving 4, 5, 6.
  WrapRandomChooseListSystem::OnInitialize(list, {6});
  EXPECT_EQ(list->list, (std::vector<int>{4, 5, 6}));
  // A fixed seed makes the draws repeatable. With 200 draws from three entries, missing one is
  // practically impossible under an even choice.
  RandomGenerator::Seed(7);
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(WrapRandomChooseListSystem::Choose(list));
  EXPECT_EQ(drawn, (std::set<int>{4, 5, 6}));
}

}  // namespace
