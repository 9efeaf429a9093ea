// Ads and purchases in the whole game on the default content: the scripted ad
// SDK and purchase service of GameApp, the real save file, restarts from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/core/catalogue.h"
#include "app/core/game_app.h"
#include "framework/code_loader.h"
#include "framework/game_var_settings.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/config_id_component.h"
#include "model/daily_midnight_cycle_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/time_cycle_component.h"
#include "model/world.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/iap_wrapper.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "monetisation/side_bar_offer_support.h"
#include "save/save_codec_helper.h"
#include "save/save_records.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;
using namespace Velloran;
using Engine::AdCall;
using Engine::AdDeliveryKind;
using Engine::AdKind;

namespace {

constexpr const char* kWeek = "com.velloran.noads.week";
constexpr const char* kForever = "com.velloran.noads.forever";
constexpr const char* kPouch = "com.velloran.gems.pouch";
constexpr std::int32_t kForeverGems = 500;
constexpr std::int32_t kPouchGems = 100;
constexpr std::int64_t kWeekMs = 7LL * 24 * 3600 * 1000;
constexpr std::int64_t kStartUtcMs = 1773576000000LL;  // 2026-03-15 12:00 UTC
constexpr int kFramesPerSecond = 50;                   // 20 ms frames

using FailEvents = testsupport::RecordedEvents<IAPPurchaseFailEvent>;

// The game's catalogue with a recorder of purchase failures after its own handlers.
TypeTable CatalogueWithFailureRecorder() {
  TypeTable t = GameCatalogue();
  t.push_back(EventRow<FailEvents::Handler>());
  return t;
}

class MonetisationGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velloran_monetisation_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    FailEvents::List().clear();
  }
  void TearDown() override {
    app_.reset();
    FailEvents::List().clear();
    fs::remove_all(dir_);
    for (const std::string& e : log_->errors) ADD_FAILURE() << "error logged: " << e;
  }

  // A run of the game `startMs` after kStartUtcMs on the virtual clock, past its start-up.
  GameApp& Launch(std::int64_t startMs = 0) {
    app_.reset();
    GameApp::Options options;
    options.dataDir = dir_.string();
    options.startUtcMs = kStartUtcMs + startMs;
    app_ = std::make_unique<GameApp>(options);
    CodeLoader::SetTypeTable(&CatalogueWithFailureRecorder);
    app_->RunFrames(60);  // past the start-up's one-second wait
    EXPECT_TRUE(app_->StartupDone()) << app_->StartupError();
    return *app_;
  }
  // Quits the run (the quit save) and ends it.
  void Close() {
    app_->Quit();
    app_.reset();
  }
  void Seconds(double s) { app_->RunFrames(static_cast<int>(s * kFramesPerSecond)); }

  std::shared_ptr<SaveInfo> Saved() const {
    std::ifstream in(dir_ / "SaveFile1.data", std::ios::binary);
    return SaveCodecHelper::Deserialize<SaveInfo>(
        std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }

  testsupport::ScopedLogCapture log_;
  fs::path dir_;
  std::unique_ptr<GameApp> app_;
};

// --- the live game --------------------------------------------------------------------

PlayerInfoComponent* Wallet() {
  return Root::RootScene()->GetComponent<PlayerInfoComponent>();
}
AdComponent* Ads() {
  return AdComponentSystem::Get();
}
AdViewComponent* AdView() {
  return AdViewComponentSystem::Get();
}
TimeScaleComponent* GameClock() {
  return Root::RootScene()->GetComponent<TimeScaleComponent>();
}
RemoveAdComponent* RemoveAd() {
  return InGameStoreComponentSystem::Instance()->GetComponent<RemoveAdComponent>();
}
RemoveAllAdsForDaysComponent* ForDays() {
  return RemoveAdComponentSystem::GetForDays(RemoveAd());
}
bool AdsRemoved() {
  return !AdComponentSystem::IsAdEnable(Ads());
}
// ms left of the day (a countdown on the game clock).
std::int64_t DayRest() {
  return Root::RootScene()
      ->GetComponent<TimeCycleComponent>()
      ->GetComponent<DailyMidnightCycleComponent>()
      ->actionTimer->restTime;
}

// A rewarded ad through the offers' bridge (as the side-bar offers ask for one), counting its rewards.
void ShowRewarded(int& paid) {
  ASSERT_TRUE(OfferRewardedAd::IsPresent());
  OfferRewardedAd::Show(AdType::FreeMoney(), [&paid] { ++paid; });
}

// SDK calls about interstitials (readiness asked, shows).
long InterstitialRequests(const Engine::FakeAdSdk& sdk) {
  return std::count_if(sdk.Calls().begin(), sdk.Calls().end(), [](const Engine::AdCallRecord& c) {
    return c.kind == AdKind::Interstitial && (c.call == AdCall::IsReady || c.call == AdCall::Show);
  });
}

// Unlocks, with money to spare, the lines of the first world up to the next producer on a
// line that asks for an interstitial at each producer unlock, and that producer; false when
// none is left.
bool UnlockAProducerThatAsksForAnInterstitial() {
  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e300);
  auto* world = WorldComponentSystem::GetFirstChild(Root::RootScene()->GetComponent<WorldComponent>());
  auto* lines = WorldSystem::GetProductionLineComponent(world);
  for (ProductionLine* line = ProductionLineComponentSystem::GetFirstChild(lines); line != nullptr;
       line = ProductionLineComponentSystem::GetChild(
           lines, line->GetComponent<ConfigIdComponent>()->nextConfigId)) {
    if (!ProductionLineSystem::IsUnlock(line) && !ProductionLineSystem::Unlock(line, lines)) return false;
    if (!ProductionLineSystem::DocData(line).ShowAdInterstitial) continue;
    for (Producer* p = ProductionLineSystem::GetFirstChild(line); p != nullptr;
         p = ProductionLineSystem::GetChild(line, p->GetComponent<ConfigIdComponent>()->nextConfigId))
      if (!ProducerSystem::IsUnlock(p)) return ProducerSystem::Unlock(p, line);
  }
  return false;
}

// What a removal of ads must hold: rewarded ads granted at once without the SDK, and no
// interstitial asked of it, also on the producer unlocks that ask for one.
void ExpectAdsRemoved(Engine::FakeAdSdk& sdk) {
  ASSERT_TRUE(AdsRemoved());
  const int shows = sdk.ShowCount(AdKind::Rewarded);
  int paid = 0;
  ShowRewarded(paid);
  EXPECT_EQ(paid, 1) << "granted at once";
  EXPECT_EQ(sdk.ShowCount(AdKind::Rewarded), shows);
  EXPECT_TRUE(UnlockAProducerThatAsksForAnInterstitial());
  EXPECT_FALSE(AdViewComponentSystem::ShowInterstitial(AdView()));
  EXPECT_EQ(InterstitialRequests(sdk), 0);
}

// --- the removal of ads ------------------------------------------------------------------

TEST_F(MonetisationGameTest, ThePermanentRemovalIsPaidOnceAndHoldsAcrossARestart) {
  GameApp& first = Launch();
  const std::int32_t gems = Wallet()->gem;
  ASSERT_FALSE(AdsRemoved());
  IAPWrapper::Purchase(kForever);
  Seconds(1.5);
  EXPECT_EQ(Wallet()->gem, gems + kForeverGems);
  EXPECT_TRUE(Ads()->isRemoveAllPermanently);
  EXPECT_EQ(ForDays(), nullptr) << "the timed offer goes";
  ExpectAdsRemoved(first.AdSdk());
  const std::int32_t gemsAfter = Wallet()->gem;
  Close();

  GameApp& second = Launch(60000);
  EXPECT_TRUE(Ads()->isRemoveAllPermanently);
  EXPECT_FALSE(RemoveAllAdsPermanentlyComponentSystem::CanPurchase(
      RemoveAdComponentSystem::GetPermanently(RemoveAd())));
  EXPECT_EQ(ForDays(), nullptr);
  IAPWrapper::Purchase(kForever);
  Seconds(1.5);
  EXPECT_TRUE(second.PurchaseService().PurchaseRequests().empty()) << "bought already: never charged again";
  EXPECT_EQ(FailEvents::List().size(), 1u);
  EXPECT_EQ(Wallet()->gem, gemsAfter);
  ExpectAdsRemoved(second.AdSdk());
  Close();
}

TEST_F(MonetisationGameTest, TheWeekLongRemovalResumesWithItsRestAndEndsWhenItRanOutWhileClosed) {
  GameApp& first = Launch();
  IAPWrapper::Purchase(kWeek);
  Seconds(1.5);
  ASSERT_TRUE(Ads()->isRemoveAll);
  ASSERT_TRUE(RemoveAllAdsForDaysComponentSystem::HasTimer(ForDays()));
  Seconds(10);
  EXPECT_LT(ForDays()->actionTimer->restTime, kWeekMs);
  ExpectAdsRemoved(first.AdSdk());
  Close();
  const std::int64_t rest =
      Saved()
          ->InGameStoreComponentSaveInfo->RemoveAdComponentSaveInfo->WrapRepeatedRestTimerSaveInfo->restTime;
  ASSERT_GT(rest, kWeekMs - 20000);

  // An hour later: the countdown goes on from the rest it was saved with.
  GameApp& second = Launch(3600 * 1000);
  EXPECT_TRUE(Ads()->isRemoveAll);
  ASSERT_TRUE(RemoveAllAdsForDaysComponentSystem::HasTimer(ForDays()));
  EXPECT_LE(ForDays()->actionTimer->restTime, rest);
  EXPECT_GE(ForDays()->actionTimer->restTime, rest - 2000) << "at most the start-up's ticks off";
  Seconds(5);
  EXPECT_LT(ForDays()->actionTimer->restTime, rest);
  ExpectAdsRemoved(second.AdSdk());
  Close();

  // Eight days after the purchase the removal has run out while the game was closed.
  GameApp& third = Launch(8LL * 24 * 3600 * 1000);
  EXPECT_FALSE(Ads()->isRemoveAll);
  EXPECT_FALSE(AdsRemoved());
  EXPECT_FALSE(RemoveAllAdsForDaysComponentSystem::HasTimer(ForDays()));
  Seconds(2.5);  // the SDK's first load
  int paid = 0;
  ShowRewarded(paid);
  EXPECT_EQ(paid, 0) << "an ad again";
  Seconds(1.5);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(third.AdSdk().ShowCount(AdKind::Rewarded), 1);
  const long interstitials = InterstitialRequests(third.AdSdk());
  EXPECT_TRUE(UnlockAProducerThatAsksForAnInterstitial());
  EXPECT_GT(InterstitialRequests(third.AdSdk()), interstitials) << "the unlock asks the SDK again";
  Close();
  EXPECT_FALSE(Saved()->AdComponentSaveInfo->isRemoveAll);
}

// --- one ad at a time ---------------------------------------------------------------------

TEST_F(MonetisationGameTest, ASecondShowWhileAnAdIsOnScreenIsRefusedAndTheFirstPaysOnce) {
  GameApp& game = Launch();
  Engine::FakeAdSdk& sdk = game.AdSdk();
  Seconds(1.5);  // the SDK's first load
  ASSERT_TRUE(sdk.IsRewardedReady());
  int first = 0;
  int second = 0;
  ShowRewarded(first);
  game.StepFrame();
  ASSERT_TRUE(GameClock()->isTimePause);
  const std::int64_t dayRest = DayRest();
  sdk.SetReady(AdKind::Rewarded, true);  // a second ad at hand, as a phone's SDK may have
  ShowRewarded(second);
  for (int i = 0; i < 40; ++i) {
    game.StepFrame();
    ASSERT_TRUE(GameClock()->isTimePause)
        << "frame " << i << ": the refusal does not restart the clock mid-ad";
  }
  EXPECT_EQ(DayRest(), dayRest) << "no countdown moves while the ad is on screen";
  EXPECT_EQ(sdk.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::FailedToShow), 1);
  Seconds(0.5);
  EXPECT_EQ(sdk.DeliveryCount(AdKind::Rewarded, AdDeliveryKind::Closed), 1);
  EXPECT_FALSE(GameClock()->isTimePause);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  Seconds(5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_LT(DayRest(), dayRest) << "the game clock runs again";
  Close();
}

// --- purchases ------------------------------------------------------------------------------

TEST_F(MonetisationGameTest, TwoRequestsForThePermanentRemovalChargeOnceAndTheSecondFailsAtOnce) {
  GameApp& game = Launch();
  const std::int32_t gems = Wallet()->gem;
  IAPWrapper::Purchase(kForever);
  IAPWrapper::Purchase(kForever);
  EXPECT_TRUE(FailEvents::List().empty()) << "answered on a frame, never inside the request";
  game.StepFrame();
  ASSERT_EQ(FailEvents::List().size(), 1u) << "the refusal reaches the purchase wait on the next frame";
  EXPECT_EQ(FailEvents::List()[0].id, kForever);
  EXPECT_EQ(game.PurchaseService().PurchaseRequests(), std::vector<std::string>{kForever});
  Seconds(1.5);
  EXPECT_EQ(Wallet()->gem, gems + kForeverGems);
  EXPECT_TRUE(Ads()->isRemoveAllPermanently);
  EXPECT_EQ(FailEvents::List().size(), 1u);
  EXPECT_EQ(IAPWrapper::OpenRequestCount(), 0u);
  Close();
}

TEST_F(MonetisationGameTest, TwoGamesOneAfterTheOtherInOneProcessBothCompleteAPurchase) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    GameApp& game = Launch(run * 60000);
    EXPECT_TRUE(IAPWrapper::IsAttachedTo(&game.PurchaseService()));
    const std::int32_t gems = Wallet()->gem;
    IAPWrapper::Purchase(kPouch);
    Seconds(1.5);
    EXPECT_EQ(game.PurchaseService().ResultCount(Engine::PurchaseResultKind::Success, kPouch), 1);
    EXPECT_EQ(Wallet()->gem, gems + 2 * kPouchGems) << "the first purchase of a pack in a run pays double";
    EXPECT_TRUE(FailEvents::List().empty());
    Engine::FakePurchaseService* service = &game.PurchaseService();
    Close();
    EXPECT_FALSE(IAPWrapper::IsAttachedTo(service)) << "released with its game";
  }
}

}  // namespace
