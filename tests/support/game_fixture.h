#pragma once
// The game's framework with the full game catalogue, on a virtual clock: the
// framework singletons and TimerComponent, a root scene with
// TimeScaleComponent and TaviskConfigComponent loaded from FixtureTables, frame
// stepping and a log capture. Model, monetisation and save tests derive from it.
//
//   class WalletTest : public testsupport::GameFixture {
//     void ConfigureTables(testsupport::FixtureTables& t) override { t.One<TbCommonConfig>().OriginMoney = 7;
//     } void ExtraTypes(Velloran::TypeTable& t) override { RecordEvent<ProducerStarEvent>(t); }
//   };
//
// Frames: Step(ms) runs one frame of ms milliseconds; the engine's delta and
// the wall clock advance together. Timers tick on a float delta summed in
// double, so frame lengths that are exact in binary (250, 500, 1000 ms) keep
// due times exact; 20 ms frames fire a 1000 ms timer one frame late.
//
// Events: MoneyRefreshEvent, GemRefreshEvent and DailyMidnightCycleEvent are
// always recorded after the catalogue's own handlers (Received<E>()); more
// with RecordEvent<E> in ExtraTypes.
//
// Errors: TearDown fails the test when anything was logged as an error (an
// awake system that threw, for instance) unless the test clears the log or
// sets expectNoErrors = false.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/catalogue.h"
#include "config/tavisk_config_component.h"
#include "framework/event_system.h"
#include "framework/game_var_settings.h"
#include "framework/timer.h"
#include "model/model_events.h"
#include "platform/clock.h"
#include "platform/time.h"
#include "support/fixture_tables.h"
#include "support/framework_fixture.h"

namespace testsupport {

namespace detail {

inline std::vector<std::function<void()>>& RecordedEventClearers() {
  static std::vector<std::function<void()>> clearers;
  return clearers;
}

}  // namespace detail

// The payloads of E received by its recording handler, in order.
template <class E>
class RecordedEvents {
 public:
  static std::vector<E>& List() {
    static std::vector<E> list;
    return list;
  }
  class Handler final : public Velloran::AEvent<E> {
   protected:
    ET::ETTask Run(Velloran::EntityScene*, E a) override {
      List().push_back(std::move(a));
      return ET::ETTask::FromCompleted();
    }
  };
};

class GameFixture : public FrameworkFixture {
 protected:
  void SetUp() override {
    // The launcher names the game before any analytics event is sent (a line unlock sends one).
    if (Velloran::GameVarSettings::Instance() == nullptr) {
      static Velloran::GameVarSettings settings;
      settings.Init("vel");
    }
    if (Velloran::GameVarSettings::Instance()->StoredName().empty())
      Velloran::GameVarSettings::Instance()->SetGameShortenedName("vel");
    clock.Set(StartUtcMs());
    ConfigureTables(tables);
    FrameworkFixture::SetUp();
    Velloran::Game::AddSingleton<Velloran::TimerComponent>();
    timeScale = Scene()->AddComponent<Velloran::TimeScaleComponent>();
    LoadTables();
  }

  void TearDown() override {
    if (expectNoErrors) {
      for (const std::string& e : log->errors) ADD_FAILURE() << "error logged: " << e;
    }
    FrameworkFixture::TearDown();
    // Framework statics that outlive the scene they pointed into.
    Velloran::TimeScaleComponent::Instance = nullptr;
    Velloran::TaviskConfigComponent::Instance = nullptr;
    Engine::Time::HostAccess::Reset();
    for (const auto& clear : detail::RecordedEventClearers()) clear();
    detail::RecordedEventClearers().clear();
  }

  // --- hooks for derived fixtures -------------------------------------------
  // The wall clock at SetUp; 2026-03-15 12:00:00 UTC by default.
  virtual std::int64_t StartUtcMs() { return kDefaultNowMs; }
  // Edits the tables before they are loaded at SetUp.
  virtual void ConfigureTables(FixtureTables&) {}
  // Rows appended to the game catalogue (after all of its rows).
  virtual void ExtraTypes(Velloran::TypeTable&) {}

  Velloran::TypeTable Catalogue() override {
    Velloran::TypeTable t = Velloran::GameCatalogue();
    RecordEvent<Velloran::MoneyRefreshEvent>(t);
    RecordEvent<Velloran::GemRefreshEvent>(t);
    RecordEvent<Velloran::DailyMidnightCycleEvent>(t);
    ExtraTypes(t);
    return t;
  }

  // Adds a handler that records every E (it runs after the catalogue's handlers).
  template <class E>
  static void RecordEvent(Velloran::TypeTable& t) {
    t.push_back(Velloran::EventRow<typename RecordedEvents<E>::Handler>());
    detail::RecordedEventClearers().push_back([] { RecordedEvents<E>::List().clear(); });
  }
  template <class E>
  static std::vector<E>& Received() {
    return RecordedEvents<E>::List();
  }

  // --- tables ---------------------------------------------------------------
  // Replaces the configuration component with one loaded from `tables` as
  // they are now (components already built keep what they read).
  void ReloadTables() {
    Scene()->RemoveComponent<Velloran::TaviskConfigComponent>();
    LoadTables();
  }
  const Velloran::Tables& Tables() const { return config->GetTables(); }

  // --- time (Step and RunFor: FrameworkFixture) ------------------------------
  // The wall clock jumps (the game was not running); the next frame reads it.
  void AdvanceWallClock(std::int64_t ms) { clock.Advance(ms); }
  std::int64_t Now() const { return clock.Now(); }
  // Installs a time zone for the rest of the test.
  void UseZone(std::unique_ptr<Engine::ITimeZone> z) {
    zoneOverride = std::move(z);
    Engine::Clock::SetZone(zoneOverride.get());
  }

  FixtureTables tables;
  Velloran::TimeScaleComponent* timeScale = nullptr;
  Velloran::TaviskConfigComponent* config = nullptr;
  bool expectNoErrors = true;

 private:
  void LoadTables() {
    config = Scene()->AddComponent<Velloran::TaviskConfigComponent>();
    config->LoadFrom(tables.Loader());
  }

  std::unique_ptr<Engine::ITimeZone> zoneOverride;
};

}  // namespace testsupport
