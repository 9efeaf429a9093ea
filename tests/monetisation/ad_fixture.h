#pragma once
// The ad state on the game fixture: the wallet, AdComponent with its
// AdViewComponent and RateComponent on the root scene, a scripted FakeAdSdk
// and a FakeRatePrompt installed, and producers made of a config id and a
// level. Tick(ms) steps one frame and then pumps the engine's services, as the
// host does.
//
// Tables: interstitial feature 2 (producer id >= 1, level >= 3), spawn
// countdown 20000 ms, idle wait 5000 ms; rate feature 3 (level >= 5).
#include <cstdint>
#include <memory>

#include "framework/game_var_settings.h"
#include "model/config_id_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/wrap_level_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/ad_view_services.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/rate_component.h"
#include "platform/ad_sdk.h"
#include "platform/frame_pump.h"
#include "platform/rate_prompt.h"
#include "support/game_fixture.h"

namespace testsupport {

class AdFixture : public GameFixture {
 protected:
  static constexpr std::int32_t kAdFeature = 2;
  static constexpr std::int32_t kRateFeature = 3;
  static constexpr std::int64_t kSpawnMs = 20000;
  static constexpr std::int64_t kIdleMs = 5000;

  void ConfigureTables(FixtureTables& t) override {
    auto& ad = t.One<Velloran::TbAdConfig>();
    ad.AdInterstitialFeatureId = kAdFeature;
    ad.AdInterstitialLoopSpawnDuration = kSpawnMs;
    ad.AdInterstitialLoopIdleSpeedUpDuration = kIdleMs;
    ad.AdInterstitialUITipDuration = 3000;
    t.One<Velloran::TbRateConfig>().RateFeatureId = kRateFeature;
    t.Add<Velloran::TbFeature>([](Velloran::DocFeature& r) {
      r.Id = kAdFeature;
      r.ActiveId = 1;
      r.ActiveValue = 3;
    });
    t.Add<Velloran::TbFeature>([](Velloran::DocFeature& r) {
      r.Id = kRateFeature;
      r.ActiveId = 1;
      r.ActiveValue = 5;
    });
  }

  void ExtraTypes(Velloran::TypeTable& t) override {
    RecordEvent<Velloran::AdInterstitialShowEvent>(t);
    RecordEvent<Velloran::RemoveAdEvent>(t);
    RecordEvent<Velloran::EnableAdEvent>(t);
    RecordEvent<Velloran::RateFeatureActivateEvent>(t);
  }

  // Rewarded and interstitial ads ready at once; shown at once, watched for
  // 1000 ms, reloaded in 2000 ms (real-time clock).
  static Engine::FakeAdSdk::Options ReadyScript() {
    Engine::FakeAdSdk::Options o;
    for (Engine::AdScript* s : {&o.rewarded, &o.interstitial}) {
      s->readiness = Engine::AdReadiness::Ready;
      s->showDelayMs = 0;
      s->watchMs = 1000;
      s->loadDelayMs = 2000;
    }
    return o;
  }

  void SetUp() override {
    GameFixture::SetUp();
    sdk = std::make_unique<Engine::FakeAdSdk>(ReadyScript());
    Engine::Ads::SetSdk(sdk.get());
    Engine::RatePrompts::SetPrompt(&ratePrompt);
    player = Scene()->AddComponent<Velloran::PlayerInfoComponent>();
    ads = Scene()->AddComponent<Velloran::AdComponent>();
    rate = Scene()->AddComponent<Velloran::RateComponent>();
    view = ads->AddComponent<Velloran::AdViewComponent>();
  }

  void TearDown() override {
    GameFixture::TearDown();
    Velloran::AdViewServices::Reset();
    Engine::RatePrompts::SetPrompt(nullptr);
    Engine::Ads::SetSdk(nullptr);
    sdk.reset();
  }

  // One frame of ms, then the services' answers that fell due.
  void Tick(std::int64_t ms = 1000) {
    Step(ms);
    Engine::FramePumps::PumpAll();
  }
  void TickFor(std::int64_t totalMs, std::int64_t frameMs = 1000) {
    for (std::int64_t done = 0; done < totalMs; done += frameMs) Tick(frameMs);
  }

  // A producer as the handlers read it: a config id and a level.
  Velloran::Producer* MakeProducer(std::int32_t id, std::int32_t level) {
    auto* p = Scene()->AddChild<Velloran::Producer>();
    p->AddComponent<Velloran::ConfigIdComponent, std::int32_t>(id);
    p->AddComponent<Velloran::WrapLevelComponent>()->level = level;
    return p;
  }
  void LevelUp(Velloran::Producer* p, std::int32_t level) {
    p->GetComponent<Velloran::WrapLevelComponent>()->level = level;
    Events()->Publish(Scene(), Velloran::ProducerLevelUpEvent{p});
  }
  void Unlock(Velloran::Producer* p) { Events()->Publish(Scene(), Velloran::ProducerUnlockEvent{p}); }
  // Switches the interstitial feature on through a level-up.
  void ActivateInterstitials() { LevelUp(MakeProducer(1, 3), 3); }

  Velloran::AdInterstitialComponent* Interstitial() {
    return Velloran::AdComponentSystem::GetAdInterstitial(ads);
  }
  Velloran::AdInterstitialLoopComponent* Loop() {
    return Velloran::AdInterstitialComponentSystem::GetAdInterstitialLoop(Interstitial());
  }
  Velloran::WrapRepeatedRestTimer* SpawnTimer() { return Loop()->spawnTimer; }
  Velloran::WrapRepeatedRestTimer* IdleTimer() {
    return Loop()->GetComponent<Velloran::AdInterstitialLoopIdleSpeedUpComponent>()->idleTimer;
  }
  Velloran::AdInterstitialCounterComponent* NoThanks() {
    return Interstitial()->noThanksAdInterCounterComponent;
  }
  std::size_t InterstitialRequests() { return Received<Velloran::AdInterstitialShowEvent>().size(); }
  bool ClockPaused() const { return timeScale->isTimePause; }

  std::unique_ptr<Engine::FakeAdSdk> sdk;
  Engine::FakeRatePrompt ratePrompt;
  Velloran::PlayerInfoComponent* player = nullptr;
  Velloran::AdComponent* ads = nullptr;
  Velloran::RateComponent* rate = nullptr;
  Velloran::AdViewComponent* view = nullptr;
};

}  // namespace testsupport
