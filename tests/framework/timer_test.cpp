/*
 * Drives timers with a simulated clock and checks when, in what order and how often their handlers
 * run. The owner entity records the frame time of each run, and the tests compare these times with
 * the clock reading taken at set-up. Two kinds of timer service are covered: the pair held by the
 * time scale component, which can be paused, and the singleton, which keeps running during a
 * pause. Coroutine waits on both are tested beside the timers that call a handler.
 */
#include "framework/timer.h"

#include <gtest/gtest.h>

#include "platform/time.h"
#include "support/framework_fixture.h"

using namespace Velloran;

namespace {

class Owner final : public Entity {
 public:
  std::vector<std::int64_t> firedAt;  // frame times
  bool fail = false;
};

// The time is recorded before the throw, so a failing run still counts as fired.
class OwnerTimer final : public ATimer<Owner> {
 protected:
  void Run(Owner* self) override {
    self->firedAt.push_back(TimeHelper::ClientFrameTime());
    if (self->fail) throw std::runtime_error("handler failed");
  }
};

constexpr std::int32_t kTimer = 1227;

class TimerTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override {
    return {SystemRow<TimeScaleComponentAwakeSystem>(), SystemRow<TimeScaleComponentUpdateSystem>(),
            InvokeRow<OwnerTimer>(kTimer)};
  }
  void SetUp() override {
    FrameworkFixture::SetUp();
    Game::AddSingleton<TimerComponent>();
    scale = Scene()->AddComponent<TimeScaleComponent>();
    owner = Scene()->AddChild<Owner>();
    // Absolute due times and expected firing times are both counted from here, so it is read once
    // set-up is done.
    start = clock.NowUtcMs();
  }
  ScaleTimerComponent* Unscaled() { return scale->unscaleTimerComponent; }
  ScaleTimerComponent* Scaled() { return scale->scaleTimerComponent; }

  TimeScaleComponent* scale = nullptr;
  Owner* owner = nullptr;
  std::int64_t start = 0;
};

TEST_F(TimerTest, RepeatedTimerUnder100msIsRefused) {
  EXPECT_EQ(ScaleTimerComponentSystem::NewRepeatedTimer(Unscaled(), 99, kTimer, Ref<Object>(owner)), 0);
  EXPECT_EQ(TimerComponent::Instance()->NewRepeatedTimer(99, kTimer, Ref<Object>(owner)), 0);
  ASSERT_EQ(log->errors.size(), 2u);
  EXPECT_EQ(log->errors[0], "time too small: 99");
  // 100 is the smallest period accepted; a refusal returns id 0 and logs one error.
  EXPECT_NE(ScaleTimerComponentSystem::NewRepeatedTimer(Unscaled(), 100, kTimer, Ref<Object>(owner)), 0);
}

TEST_F(TimerTest, RepeatedTimerReArmsOnePeriodAfterItFiredAt30Fps) {
  // 33 ms frames: due at 1000 -> first update at >= 1000 is 1023 (31 frames);
  // the next is 1000 after that firing's clock.
  ScaleTimerComponentSystem::NewRepeatedTimer(Unscaled(), 1000, kTimer, Ref<Object>(owner));
  // 70 frames make 2310 ms, enough for two firings but not for a third.
  RunFor(33 * 70, 33);
  ASSERT_GE(owner->firedAt.size(), 2u);
  EXPECT_EQ(owner->firedAt[0] - start, 33 * 31);
  // Re-armed at 1023, the timer is due at 2023, and frame 62 at 2046 is the first to reach that.
  // Counted from the old due time it would be due at 2000 and fire on frame 61, at 2013.
  EXPECT_EQ(owner->firedAt[1] - start, 33 * 31 + 33 * 31);
}

TEST_F(TimerTest, PausingDelaysOnlyGameTimeTimers) {
  ScaleTimerComponentSystem::NewOnceTimer(Unscaled(), start + 1000, kTimer, Ref<Object>(owner));
  bool realDone = false;
  // A coroutine lambda reads its captures through the lambda object, so that object needs a name
  // that lives until the wait ends.
  auto wait = [&]() -> ET::ETTask {
    co_await TimerComponent::Instance()->WaitAsync(1000);
    realDone = true;
  };
  wait().Forget();
  scale->Pause();
  RunFor(10000, 100);
  EXPECT_TRUE(realDone);
  EXPECT_TRUE(owner->firedAt.empty());
  scale->Restart();
  RunFor(1000, 100);
  ASSERT_EQ(owner->firedAt.size(), 1u);
  // 10000 ms paused plus the 1000 ms of running time that the timer still had to wait.
  EXPECT_EQ(owner->firedAt[0] - start, 11000);
}

TEST_F(TimerTest, CancelledWaitEndsNormallyAndRemovesItsTimer) {
  ET::ETCancellationToken token;
  int done = 0;
  auto wait = [&]() -> ET::ETTask {
    co_await ScaleTimerComponentSystem::WaitAsync(Unscaled(), 5000, &token);
    ++done;
  };
  wait().Forget();
  EXPECT_EQ(Unscaled()->TimerCount(), 1u);
  token.Cancel();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Unscaled()->TimerCount(), 0u);
  // Runs past the original 5000 ms, to show that the cancelled wait does not resume a second time.
  RunFor(6000, 100);
  EXPECT_EQ(done, 1);
  token.Cancel();
  EXPECT_EQ(done, 1);
}

TEST_F(TimerTest, ZeroWaitCompletesAtOnce) {
  for (ET::ETTask t : {ScaleTimerComponentSystem::WaitAsync(Unscaled(), 0), TimerComponent::Instance()->WaitAsync(0)}) {
    EXPECT_TRUE(t.IsCompleted());
    t.GetResult();
  }
}

TEST_F(TimerTest, RemovingTwiceReturnsTrueThenFalse) {
  std::int64_t id = ScaleTimerComponentSystem::NewOnceTimer(Unscaled(), start + 500, kTimer, Ref<Object>(owner));
  EXPECT_TRUE(ScaleTimerComponentSystem::Remove(Unscaled(), id));
  EXPECT_FALSE(ScaleTimerComponentSystem::Remove(Unscaled(), id));
  // 0 is what a refused timer returns, so removing it must be harmless.
  EXPECT_FALSE(ScaleTimerComponentSystem::Remove(Unscaled(), std::int64_t{0}));
  std::int64_t other = TimerComponent::Instance()->NewOnceTimer(start + 500, kTimer, Ref<Object>(owner));
  // This overload takes the address of the id and sets it to 0, so a stale id is not left behind.
  EXPECT_TRUE(TimerComponent::Instance()->Remove(&other));
  EXPECT_EQ(other, 0);
}

TEST_F(TimerTest, DueTimersRunInDueOrderThenArmingOrder) {
  std::vector<int> order;
  auto waitFor = [&](std::int64_t ms, int tag) -> ET::ETTask {
    co_await ScaleTimerComponentSystem::WaitAsync(Unscaled(), ms);
    order.push_back(tag);
  };
  waitFor(300, 1).Forget();
  waitFor(200, 2).Forget();
  waitFor(300, 3).Forget();
  waitFor(200, 4).Forget();
  // One step of 500 ms makes all four due in the same update, so the order comes from the service
  // and not from the frames: the 200 ms waits 2 and 4, then the 300 ms waits 1 and 3.
  Step(500);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(TimerTest, AfterTheLastTimerTheClockIsRebasedOnTheFrameTime) {
  ScaleTimerComponentSystem::NewOnceTimer(Unscaled(), start + 100, kTimer, Ref<Object>(owner));
  scale->Pause();
  RunFor(1000, 100);
  scale->Restart();
  RunFor(200, 100);
  ASSERT_EQ(owner->firedAt.size(), 1u);
  // Empty again: a new wait is measured from the current frame time.
  std::int64_t now = clock.NowUtcMs();
  // The pause held the component's clock back by 1000 ms. Without the rebase it would still read
  // 1000 less than now, and absolute due times would come late by that much.
  EXPECT_EQ(static_cast<std::int64_t>(ScaleTimerComponentSystem::GetDeltaNow(Unscaled())), now);
}

TEST_F(TimerTest, AFailingRepeatedTimerStaysArmedAndEachFailureIsLoggedWithItsTimer) {
  owner->fail = true;
  Owner* other = Scene()->AddChild<Owner>();
  ScaleTimerComponentSystem::NewRepeatedTimer(Scaled(), 100, kTimer, Ref<Object>(owner));
  ScaleTimerComponentSystem::NewRepeatedTimer(Unscaled(), 100, kTimer, Ref<Object>(other));
  RunFor(1000, 100);
  EXPECT_EQ(owner->firedAt.size(), 10u);  // stays armed; fails every time
  EXPECT_EQ(other->firedAt.size(), 10u);
  // Both timers ran ten times, but just the failing owner's runs are logged.
  ASSERT_EQ(log->errors.size(), 10u);
  EXPECT_EQ(log->errors[0].find("timer 1227 failed: "), 0u) << log->errors[0];
}

TEST_F(TimerTest, DisposedOwnerIsNotRun) {
  ScaleTimerComponentSystem::NewOnceTimer(Unscaled(), start + 100, kTimer, Ref<Object>(owner));
  // Lets the test read firedAt after the owner is disposed.
  Ref<Owner> keep(owner);
  owner->Dispose();
  RunFor(300, 100);
  EXPECT_TRUE(keep->firedAt.empty());
}

TEST_F(TimerTest, FrameTimerFiresEveryUpdate) {
  TimerComponent::Instance()->NewFrameTimer(kTimer, Ref<Object>(owner));
  RunFor(100, 20);
  // 100 ms in frames of 20 ms is five updates.
  EXPECT_EQ(owner->firedAt.size(), 5u);
}

}  // namespace
