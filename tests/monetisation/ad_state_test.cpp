// Ad state and interstitial pacing: the removal flags, the no-thanks counter,
// the interstitial feature, the spawn countdown with its idle speed-up, and
// the restore of a loaded game.
#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "model/wrap_feature_component.h"
#include "save/save_codec.h"

using namespace Velloran;

namespace {

// Adds nothing to the fixture beyond a suite name of its own. The tests call the component systems
// directly, move time with Tick, and read the outcome from the timers' hasTimer and restTime, the
// save records and the recorded events.
class AdStateTest : public testsupport::AdFixture {};

// --- no-thanks counter ---------------------------------------------------------

TEST_F(AdStateTest, FiveDeclinesRequestOneInterstitialAndStartTheCountOver) {
  // The limit is five: four declines only raise the count to 4, and the fifth publishes the
  // request and clears it to 0.
  for (int i = 0; i < 4; ++i) AdInterstitialCounterComponentSystem::Add(NoThanks());
  EXPECT_EQ(InterstitialRequests(), 0u);
  EXPECT_EQ(AdInterstitialCounterComponentSystem::Count(NoThanks()), 4);

  AdInterstitialCounterComponentSystem::Add(NoThanks());
  EXPECT_EQ(InterstitialRequests(), 1u);
  EXPECT_EQ(AdInterstitialCounterComponentSystem::Count(NoThanks()), 0);

  // Nine declines in total but still one request, because these four count from 0 again.
  for (int i = 0; i < 4; ++i) AdInterstitialCounterComponentSystem::Add(NoThanks());
  EXPECT_EQ(InterstitialRequests(), 1u);
}

TEST_F(AdStateTest, AnAdNoticeBetweenDeclinesStartsTheCountOver) {
  for (int i = 0; i < 3; ++i) AdInterstitialCounterComponentSystem::Add(NoThanks());
  // False means that no reward was granted inside the call; the ad has only been asked for, and
  // its notices arrive with the pump in Tick.
  ASSERT_FALSE(AdViewComponentSystem::ShowRewarded(view, "abc_Ad_Rv_27", [] {}));
  Tick();  // shown
  EXPECT_EQ(AdInterstitialCounterComponentSystem::Count(NoThanks()), 0);
  Tick();  // closed
  // Three declines before the ad and four after make seven, enough for a request if the notice had
  // not cleared the count.
  for (int i = 0; i < 4; ++i) AdInterstitialCounterComponentSystem::Add(NoThanks());
  EXPECT_EQ(InterstitialRequests(), 0u);
}

// --- feature and spawn countdown -----------------------------------------------

TEST_F(AdStateTest, BelowTheFeatureThresholdsNothingCounts) {
  // Producer id 1 meets the feature's condition, so level 2, one short of 3, is what keeps it off.
  Producer* p = MakeProducer(1, 2);
  LevelUp(p, 2);
  Unlock(p);
  // A touch normally restarts the idle wait; with the feature off it must not start one.
  AdInterstitialLoopIdleSpeedUpComponentSystem::OnAction(
      Loop()->GetComponent<AdInterstitialLoopIdleSpeedUpComponent>());
  EXPECT_FALSE(SpawnTimer()->hasTimer);
  EXPECT_FALSE(IdleTimer()->hasTimer);
  TickFor(kSpawnMs * 2);
  EXPECT_EQ(InterstitialRequests(), 0u);
  EXPECT_FALSE(Interstitial()->AdInterstitialComponentSaveInfo->WrapFeatureComponentSaveInfo->active);
}

TEST_F(AdStateTest, TheActivatingLevelUpStartsBothCountdownsOnceAndIsSaved) {
  Producer* p = MakeProducer(1, 3);
  LevelUp(p, 3);
  ASSERT_TRUE(SpawnTimer()->hasTimer);
  ASSERT_TRUE(IdleTimer()->hasTimer);
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs);
  EXPECT_EQ(IdleTimer()->restTime, kIdleMs);
  EXPECT_TRUE(Interstitial()->AdInterstitialComponentSaveInfo->WrapFeatureComponentSaveInfo->active);
  // The same flag, reached from the root record. Saving goes through that record, so the
  // activation has to be visible there too.
  EXPECT_TRUE(
      ads->AdComponentSaveInfo->AdInterstitialComponentSaveInfo->WrapFeatureComponentSaveInfo->active);

  // Takes the rest to 19000, so that a restart, which would show 20000, can be told from a
  // countdown left alone.
  Tick();
  LevelUp(p, 4);
  Unlock(p);
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs - 1000) << "a later level-up does not restart the countdown";
}

TEST_F(AdStateTest, TheIdleSpeedUpSwitchesTheCountdownStepUntilATouch) {
  ActivateInterstitials();
  // Five frames of 1000 ms bring 20000 down to 15000. The idle wait ends in the fifth frame, but
  // that frame still takes off 1000; the step of 3000 first applies in the next one, giving 12000.
  TickFor(kIdleMs);
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs - kIdleMs);
  EXPECT_EQ(Loop()->dt, 3000) << "the idle wait ran out";
  EXPECT_FALSE(IdleTimer()->hasTimer);

  Tick();
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs - kIdleMs - 3000);

  // The touch restores the step of 1000 and starts a new idle wait, so the next second goes from
  // 12000 to 11000.
  AdInterstitialLoopIdleSpeedUpComponentSystem::OnAction(
      Loop()->GetComponent<AdInterstitialLoopIdleSpeedUpComponent>());
  EXPECT_EQ(Loop()->dt, 1000);
  ASSERT_TRUE(IdleTimer()->hasTimer);
  EXPECT_EQ(IdleTimer()->restTime, kIdleMs);
  Tick();
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs - kIdleMs - 3000 - 1000);
}

TEST_F(AdStateTest, TheCountdownRequestsOnceAndThenWaitsForANotice) {
  ActivateInterstitials();
  // 5 s at 1000 ms, then 3000 ms per second: 20000 ms are used up after 10 s.
  TickFor(10000);
  EXPECT_EQ(InterstitialRequests(), 1u);
  EXPECT_FALSE(SpawnTimer()->hasTimer);
  EXPECT_EQ(SpawnTimer()->restTime, 0);
  // Three full countdowns long, so a loop that restarted itself would have requested again.
  TickFor(60000);
  EXPECT_EQ(InterstitialRequests(), 1u) << "the loop does not restart itself";

  // The notice is delivered by the pump, which Tick runs after the frame step. The restarted
  // countdown has therefore lost nothing when it is read, and the rest is exactly 20000.
  sdk->FailLoad(Engine::AdKind::Interstitial);
  Tick();
  EXPECT_TRUE(SpawnTimer()->hasTimer) << "an SDK notice restarts the loop";
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs);
}

TEST_F(AdStateTest, ABlockKeyHoldsTheCountdown) {
  ActivateInterstitials();
  AdInterstitialLoopComponentSystem::AddBlockKey(Loop(), 7);
  EXPECT_FALSE(SpawnTimer()->hasTimer);
  // A restart asked for while a key is held has no effect. Removing the key starts the countdown
  // by itself, with no further ReStart.
  AdInterstitialLoopComponentSystem::ReStart(Loop());
  EXPECT_FALSE(SpawnTimer()->hasTimer);
  AdInterstitialLoopComponentSystem::RemoveBlockKey(Loop(), 7);
  EXPECT_TRUE(SpawnTimer()->hasTimer);
}

// --- removal flags ---------------------------------------------------------------

TEST_F(AdStateTest, RemovingAndEnablingAdsStopsAndRestartsTheCountdown) {
  ActivateInterstitials();
  // Uses up 3000 ms, so that the full 20000 after enabling proves a restart and not a resumed
  // countdown.
  TickFor(3000);
  ASSERT_TRUE(AdComponentSystem::IsAdEnable(ads));

  AdComponentSystem::RemoveAllAds(ads);
  EXPECT_FALSE(AdComponentSystem::IsAdEnable(ads));
  EXPECT_TRUE(ads->AdComponentSaveInfo->isRemoveAll);
  EXPECT_EQ(Received<RemoveAdEvent>().size(), 1u);
  EXPECT_FALSE(SpawnTimer()->hasTimer);
  TickFor(kSpawnMs * 2);
  EXPECT_EQ(InterstitialRequests(), 0u);

  AdComponentSystem::EnableAllAds(ads);
  EXPECT_TRUE(AdComponentSystem::IsAdEnable(ads));
  EXPECT_FALSE(ads->AdComponentSaveInfo->isRemoveAll);
  EXPECT_EQ(Received<EnableAdEvent>().size(), 1u);
  ASSERT_TRUE(SpawnTimer()->hasTimer);
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs) << "restarted from its full length";
}

TEST_F(AdStateTest, AfterThePermanentRemovalEnablingDoesNothing) {
  AdComponentSystem::RemoveAllAds(ads);
  // Publishes a second RemoveAdEvent although ads are already removed.
  AdComponentSystem::RemoveAllAdsPermanently(ads);
  EXPECT_TRUE(ads->AdComponentSaveInfo->isRemoveAllPermanently);
  EXPECT_EQ(Received<RemoveAdEvent>().size(), 2u);

  AdComponentSystem::EnableAllAds(ads);
  EXPECT_TRUE(Received<EnableAdEvent>().empty());
  EXPECT_TRUE(ads->isRemoveAll);
  EXPECT_FALSE(AdComponentSystem::IsAdEnable(ads));
}

// --- restore -----------------------------------------------------------------------

TEST_F(AdStateTest, ALoadedGameWithTheFeatureOnCountsFromTheFullLength) {
  ActivateInterstitials();
  AdComponentSystem::RemoveAllAds(ads);
  TickFor(4000);
  for (int i = 0; i < 3; ++i) AdInterstitialCounterComponentSystem::Add(NoThanks());
  // The round trip through the codec yields a record separate from the live one, which goes away
  // with the component below.
  auto saved = DecodeSaveRecord<AdComponentSaveInfo>(EncodeSaveRecord(ads->AdComponentSaveInfo));

  Scene()->RemoveComponent<AdComponent>();
  // The pointer has to be replaced, since Interstitial(), Loop() and the timer helpers all start
  // from it.
  ads = Scene()->AddComponent<AdComponent>();
  // A fresh component has no countdown, so the one found below was started by RestoreFrom.
  ASSERT_FALSE(SpawnTimer()->hasTimer);
  AdComponentSystem::RestoreFrom(ads, saved);

  EXPECT_EQ(ads->AdComponentSaveInfo, saved);
  EXPECT_TRUE(ads->isRemoveAll);
  EXPECT_FALSE(ads->isRemoveAllPermanently);
  EXPECT_TRUE(AdInterstitialComponentSystem::GetFeature(Interstitial())->active);
  ASSERT_TRUE(SpawnTimer()->hasTimer);
  EXPECT_EQ(SpawnTimer()->restTime, kSpawnMs);
  // The three declines made before saving do not come back: the count starts at 0.
  EXPECT_EQ(AdInterstitialCounterComponentSystem::Count(NoThanks()), 0);
  EXPECT_THROW(AdComponentSystem::RestoreFrom(ads, nullptr), std::invalid_argument);
}

TEST_F(AdStateTest, ANewGameRecordHasBothFlagsOffAndTheInterstitialRecordLinked) {
  const auto& record = ads->AdComponentSaveInfo;
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->isRemoveAll);
  EXPECT_FALSE(record->isRemoveAllPermanently);
  // The root record must hold the very record the interstitial component writes to, or its changes
  // would miss the save.
  ASSERT_EQ(record->AdInterstitialComponentSaveInfo, Interstitial()->AdInterstitialComponentSaveInfo);
  EXPECT_EQ(record->AdInterstitialComponentSaveInfo->WrapFeatureComponentSaveInfo->configId, kAdFeature);
  // The feature keeps a record of its own, so its state has to be copied across when it changes.
  EXPECT_NE(record->AdInterstitialComponentSaveInfo->WrapFeatureComponentSaveInfo,
            AdInterstitialComponentSystem::GetFeature(Interstitial())->WrapFeatureComponentSaveInfo)
      << "a copy of the feature's state";
}

}  // namespace
