#pragma once
// A virtual host for tests of the services that answer on the real-time clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/host.h"
#include "platform/realtime_queue.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace Engine::test {

class RealtimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneGraph::Instance().Reset();
    host = std::make_unique<HeadlessHost>(Options());
  }
  void TearDown() override {
    host.reset();
    SceneGraph::Instance().Reset();
    Time::HostAccess::Reset();
  }
  static HeadlessHost::Options Options() {
    HeadlessHost::Options o;
    o.startUtcMs = 1'700'000'000'000;
    return o;
  }
  static std::int64_t NowMs() { return RealtimeQueue::NowMs(); }
  // Runs 20 ms frames until the real-time clock reads at least `ms`.
  void RunUntilMs(std::int64_t ms) {
    while (NowMs() < ms) ASSERT_TRUE(host->StepFrame());
  }
  void RunForMs(std::int64_t ms) { RunUntilMs(NowMs() + ms); }

  std::unique_ptr<HeadlessHost> host;
};

}  // namespace Engine::test
