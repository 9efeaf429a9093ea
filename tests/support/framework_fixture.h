#pragma once
// A framework without the launcher: the clock, pool, ids, event system (with
// a given catalogue) and Root, on a manual wall clock. Everything is torn down
// (Game::Reset) at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "platform/clock.h"
#include "platform/time.h"
#include "support/log_capture.h"

namespace testsupport {

// 2026-03-15 12:00:00 UTC
inline constexpr std::int64_t kDefaultNowMs = 1773576000000LL;

class FrameworkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Clock::SetWall(&clock);
    Engine::Clock::SetZone(&zone);
    Velloran::Game::AddSingleton<Velloran::TimeInfo>();
    Velloran::Game::AddSingleton<Velloran::ObjectPool>();
    Velloran::Game::AddSingleton<Velloran::IdGenerator>();
    Velloran::Game::AddSingleton<Velloran::EntityEventSystem>();
    Velloran::EntityEventSystem::Instance()->AddTypes(Catalogue());
    Velloran::Game::AddSingleton<Velloran::Root>();
  }
  void TearDown() override {
    Velloran::Game::Reset();
    Engine::Clock::SetWall(nullptr);
    Engine::Clock::SetZone(nullptr);
  }
  // The catalogue the event system scans; none by default.
  virtual Velloran::TypeTable Catalogue() { return {}; }

  Velloran::EntityScene* Scene() { return Velloran::Root::RootScene(); }
  Velloran::EntityEventSystem* Events() { return Velloran::EntityEventSystem::Instance(); }
  // Advances the wall clock and runs one frame of the registered singletons.
  void Frame(std::int64_t ms = 20) {
    clock.Advance(ms);
    Velloran::Game::Update();
    Velloran::Game::LateUpdate();
  }
  // One frame of `ms` milliseconds: the engine's frame delta and the wall clock agree.
  void Step(std::int64_t ms = 20) {
    realtime += static_cast<double>(ms) / 1000.0;
    Engine::Time::HostAccess::BeginFrame(static_cast<float>(ms) / 1000.0f, ++frameCount, realtime);
    Frame(ms);
  }
  // Frames of `frameMs` until `totalMs` have passed (the last one may be shorter).
  void RunFor(std::int64_t totalMs, std::int64_t frameMs = 250) {
    for (std::int64_t done = 0; done < totalMs; done += frameMs) Step(std::min(frameMs, totalMs - done));
  }

  Engine::ManualWallClock clock{kDefaultNowMs};
  Engine::FixedTimeZone zone{0};
  ScopedLogCapture log;
  std::int64_t frameCount = 0;
  double realtime = 0;
};

}  // namespace testsupport
