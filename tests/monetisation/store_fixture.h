#pragma once
// The store on the game fixture: a wallet, the game's AdComponent,
// InGameStoreComponent and the gems-for-ad item over small store tables, and a
// FakePurchaseService that the purchase bridge is initialised with for the test.
#include <cstdint>
#include <memory>

#include "model/player_info_component.h"
#include "monetisation/ad_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/iap_wrapper.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/time_wrap_component.h"
#include "platform/frame_pump.h"
#include "platform/purchase_service.h"
#include "save/save_codec.h"
#include "support/game_fixture.h"

namespace testsupport {

inline constexpr const char* kSmallPack = "com.velloran.gems.small";
inline constexpr const char* kBigPack = "com.velloran.gems.big";
inline constexpr const char* kNoAdsDays = "com.velloran.noads.days";
inline constexpr const char* kNoAdsForever = "com.velloran.noads.forever";

class StoreFixture : public GameFixture {
 public:
  static constexpr std::int32_t kSmallGems = 100;
  static constexpr std::int32_t kBigGems = 300;
  static constexpr std::int32_t kBoostMs = 60000;
  static constexpr std::int32_t kBoostPrice = 10;
  static constexpr std::int32_t kWarpSeconds = 3600;
  static constexpr std::int32_t kWarpPrice = 20;
  static constexpr std::int32_t kNoAdsMs = 10000;
  static constexpr std::int32_t kForeverBonus = 500;
  static constexpr std::int32_t kAdGems = 5;

 protected:

  void ConfigureTables(FixtureTables& t) override {
    using namespace Velloran;
    t.One<TbStoreConfig>().StoreFeatureId = 10;
    t.One<TbStoreConfig>().NoAdFeatureId = 11;
    t.One<TbCommonConfig>().GemTradeAdItemFeatureId = 12;
    t.One<TbAdConfig>().AdInterstitialFeatureId = 13;
    t.One<TbAdConfig>().AdInterstitialLoopSpawnDuration = 20000;
    for (std::int32_t id : {10, 11, 12, 13}) t.Add<TbFeature>([&](DocFeature& r) { r.Id = id; r.ActiveId = 1; r.ActiveValue = 5; });
    const std::int32_t amounts[] = {kSmallGems, kBigGems, kBoostMs, kWarpSeconds, kNoAdsMs, kForeverBonus, kAdGems};
    for (std::int32_t i = 0; i < 7; ++i) {
      t.Add<TbRewardInfo>([&](DocRewardInfo& r) { r.Id = i + 1; r.IntValue1 = amounts[i]; });
      t.Add<TbReward>([&](DocReward& r) { r.Id = i + 1; r.InfoIds = t.List({i + 1}); });
    }
    t.Add<TbGemPurchase>([](DocGemPurchase& r) { r.Id = 1; r.ProductId = kSmallPack; r.RewardId = 1; });
    t.Add<TbGemPurchase>([](DocGemPurchase& r) { r.Id = 2; r.ProductId = kBigPack; r.RewardId = 2; });
    // Same product as pack 1: never pays.
    t.Add<TbGemPurchase>([](DocGemPurchase& r) { r.Id = 3; r.ProductId = kSmallPack; r.RewardId = 2; });
    t.Add<TbProfitBoost>([](DocProfitBoost& r) { r.Id = 1; r.Price = kBoostPrice; r.RewardId = 3; });
    t.Add<TbTimeWrap>([](DocTimeWrap& r) { r.Id = 1; r.Price = kWarpPrice; r.RewardId = 4; });
    t.Add<TbRemoveAd>([](DocRemoveAd& r) { r.Id = 1; r.ProductId = kNoAdsDays; r.RewardId = 5; });
    t.Add<TbRemoveAd>([](DocRemoveAd& r) { r.Id = 2; r.ProductId = kNoAdsForever; r.RewardId = 6; });
    t.Add<TbGemAd>([](DocGemAd& r) { r.Id = 1; r.MaxTimes = 2; r.RewardId = 7; });
  }

  void ExtraTypes(Velloran::TypeTable& t) override {
    using namespace Velloran;
    RecordEvent<IAPPurchaseSuccessEvent>(t);
    RecordEvent<IAPPurchaseFailEvent>(t);
    RecordEvent<IAPPurchasePendingEvent>(t);
    RecordEvent<IAPPurchaseRestoreResultEvent>(t);
    RecordEvent<ProfitBoostStartActionEvent>(t);
    RecordEvent<ProfitBoostStopActionEvent>(t);
    RecordEvent<RemoveAdEvent>(t);
    RecordEvent<EnableAdEvent>(t);
    RecordEvent<GemTradePurchaseItemPurchaseSuccessEvent>(t);
    RecordEvent<RemoveAllAdsPermanentlyPurchaseEvent>(t);
  }

  void SetUp() override {
    GameFixture::SetUp();
    // As the game does: the service installed (pumped by the host), then the bridge attached to it.
    Engine::Purchases::SetService(&service);
    Velloran::IAPWrapper::Attach(&service);
    wallet = Scene()->AddComponent<Velloran::PlayerInfoComponent>();
    ads = Scene()->AddComponent<Velloran::AdComponent>();
    store = Scene()->AddComponent<Velloran::InGameStoreComponent>();
    adItem = Scene()->AddComponent<Velloran::GemTradeAdItem, std::int32_t>(1);
  }

  void TearDown() override {
    Velloran::IAPWrapper::Release(&service);
    Engine::Purchases::SetService(nullptr);
    Velloran::TimeWrapComponentSystem::SetIncomeSource({});
    GameFixture::TearDown();
  }

  // One frame, then the frame pumps, as the host runs them.
  void Tick(std::int64_t ms = 250) {
    Step(ms);
    Engine::FramePumps::PumpAll();
  }
  void TickFor(std::int64_t totalMs, std::int64_t frameMs = 250) {
    for (std::int64_t done = 0; done < totalMs; done += frameMs) Tick(std::min(frameMs, totalMs - done));
  }

  // A restart: the store's and the ad state's records go through the save
  // codec, the wall clock moves on by closedMs, and a fresh AdComponent and
  // store take them in the order the game restores them.
  void Restart(std::int64_t closedMs = 0) {
    using namespace Velloran;
    const auto storeBytes = EncodeSaveRecord(store->InGameStoreComponentSaveInfo);
    const auto adBytes = EncodeSaveRecord(ads->AdComponentSaveInfo);
    Scene()->RemoveComponent<InGameStoreComponent>();
    Scene()->RemoveComponent<AdComponent>();
    AdvanceWallClock(closedMs);
    Tick();  // the frame time the restore reads; disposed entities go at its end
    IAPWrapper::Release(&service);
    IAPWrapper::Attach(&service);
    ads = Scene()->AddComponent<AdComponent>();
    AdComponentSystem::RestoreFrom(ads, DecodeSaveRecord<AdComponentSaveInfo>(adBytes));
    store = Scene()->AddComponent<InGameStoreComponent>();
    store->InGameStoreComponentSaveInfo = DecodeSaveRecord<InGameStoreComponentSaveInfo>(storeBytes);
    InGameStoreComponentSystem::DeserializeSaveInfo(store);
  }

  Engine::FakePurchaseService service;
  Velloran::AdComponent* ads = nullptr;
  Velloran::PlayerInfoComponent* wallet = nullptr;
  Velloran::InGameStoreComponent* store = nullptr;
  Velloran::GemTradeAdItem* adItem = nullptr;
};

}  // namespace testsupport
