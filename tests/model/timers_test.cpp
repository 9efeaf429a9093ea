// Gameplay timers on the unscaled clock: repeated ticks, one-shot firings,
// persistent countdowns with their extension and restore, real-time waits,
// and the line availability price.
#include <gtest/gtest.h>

#include <limits>

#include "framework/timer_invoke_type.h"
#include "model/accumulate_second_component.h"
#include "model/available_component.h"
#include "model/wrap_cool_down_component.h"
#include "model/wrap_once_timer.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "model/wrap_wait_timer.h"
#include "save/save_codec.h"
#include "support/game_fixture.h"

using namespace Velloran;

namespace {

// An empty entity that stands in for a production line where the availability component only needs
// a parent.
class Holder final : public Entity {};

// A game with one second counter and one cool-down in its scene. Most tests start a timer, move
// the clock with RunFor and read the state its handler changed.
class TimersTest : public testsupport::GameFixture {
 protected:
  // The base class goes first, because the scene the entities are added to is set up there.
  void SetUp() override {
    GameFixture::SetUp();
    seconds = Scene()->AddChild<AccumulateSecondComponent>();
    coolDown = Scene()->AddChild<WrapCoolDownComponent>();
    // The countdown owned by the cool-down, not a separate one: its last tick is what clears
    // coolDown->isCoolDown.
    rest = coolDown->actionTimer;
    start = Now();
  }
  // The number of schedules on the game's own clock; it shows a leftover or doubled schedule that
  // the visible state would hide.
  std::size_t GameTimerCount() const { return timeScale->unscaleTimerComponent->TimerCount(); }

  AccumulateSecondComponent* seconds = nullptr;
  WrapCoolDownComponent* coolDown = nullptr;
  WrapRepeatedRestTimer* rest = nullptr;
  // The clock at the beginning of the test, from which the expected finish times are counted.
  std::int64_t start = 0;
};

// --- repeated ticks ------------------------------------------------------------

TEST_F(TimersTest, AccumulateSecondCountsOneSecondPerThousandMsTick) {
  EXPECT_TRUE(AccumulateSecondComponentSystem::Start(seconds));
  RunFor(999);
  EXPECT_EQ(seconds->seconds, 0);
  // The tick comes at exactly 1000 ms and not before; 999 ms still count as zero.
  RunFor(1);
  EXPECT_EQ(seconds->seconds, 1);
  // 1000 + 89,000 ms make 90 ticks.
  RunFor(89'000);
  EXPECT_EQ(seconds->seconds, 90);
  AccumulateSecondComponentSystem::Stop(seconds);
  RunFor(5000);
  // Stopping keeps the count; only Reset takes it back to 0.
  EXPECT_EQ(seconds->seconds, 90);
  AccumulateSecondComponentSystem::Reset(seconds);
  EXPECT_EQ(seconds->seconds, 0);
}

TEST_F(TimersTest, AccumulateSecondStandsStillWhileTheGameClockIsPaused) {
  AccumulateSecondComponentSystem::Start(seconds);
  RunFor(3000);
  timeScale->Pause();
  // The 20 s of the pause are not caught up afterwards: 3 s before and 2 s after give 5.
  RunFor(20'000);
  timeScale->Restart();
  RunFor(2000);
  EXPECT_EQ(seconds->seconds, 5);
}

// Start does nothing on a running timer and says so by returning false. ReStart always begins
// anew, but with the default interval and not the one given to Start.
TEST_F(TimersTest, StartingAScheduledRepeatedTimerKeepsTheFirstSchedule) {
  WrapRepeatedTimer* timer = seconds->actionTimer;
  EXPECT_TRUE(WrapRepeatedTimerSystem::Start(timer, TimerInvokeType::AccumulateSecond, 500));
  const std::int64_t id = timer->timerId;
  EXPECT_FALSE(WrapRepeatedTimerSystem::CanStart(timer));
  EXPECT_FALSE(WrapRepeatedTimerSystem::Start(timer, TimerInvokeType::AccumulateSecond, 2000));
  EXPECT_EQ(timer->timerId, id);
  // 2000 ms at 500 ms are 4 ticks; the refused interval of 2000 would have given one.
  RunFor(2000);
  EXPECT_EQ(seconds->seconds, 4) << "still every 500 ms";
  EXPECT_TRUE(WrapRepeatedTimerSystem::ReStart(timer));
  // Two more ticks, 4 + 2 = 6. At the earlier 500 ms there would have been four more.
  RunFor(2000);
  EXPECT_EQ(seconds->seconds, 6) << "restarted at 1000 ms";
  // The restart removed the old schedule before it made the new one.
  EXPECT_EQ(GameTimerCount(), 1u);
}

// The lower limit does not apply to 0, which stands for the default interval.
TEST_F(TimersTest, ARepeatedIntervalBelow100msIsRefusedAndLogged) {
  WrapRepeatedTimer* timer = seconds->actionTimer;
  EXPECT_FALSE(WrapRepeatedTimerSystem::Start(timer, TimerInvokeType::AccumulateSecond, 50));
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(timer));
  EXPECT_EQ(log->errors, std::vector<std::string>{"time too small: 50"});
  log->Clear();
  EXPECT_TRUE(WrapRepeatedTimerSystem::Start(timer, TimerInvokeType::AccumulateSecond, 0))
      << "0 means 1000 ms";
  RunFor(1000);
  EXPECT_EQ(seconds->seconds, 1);
}

TEST_F(TimersTest, DisposingTheOwnerStopsItsTimers) {
  AccumulateSecondComponentSystem::Start(seconds);
  WrapCoolDownComponentSystem::StartAction(coolDown, 5000);
  // Its own pointer to the record, so that it can still be read after the countdown is disposed.
  auto record = rest->WrapRepeatedRestTimerSaveInfo;
  EXPECT_EQ(GameTimerCount(), 2u);
  // Each owner takes its timers along. A schedule left behind would later call into a disposed
  // entity.
  seconds->Dispose();
  coolDown->Dispose();
  EXPECT_EQ(GameTimerCount(), 0u);
  EXPECT_FALSE(record->hasTimer) << "a destroyed countdown no longer runs in its record";
  // Runs past the 5000 ms of the countdown, so a tick that survived would fire here.
  RunFor(6000);
}

// --- one-shot firings ----------------------------------------------------------

TEST_F(TimersTest, OnceTimerFiresOnceOnTheUnscaledClock) {
  // The timer hangs on the second counter and uses its invoke type, so each firing shows up as one
  // second counted.
  auto* once = WrapOnceTimerFactory::NewChild(seconds);
  EXPECT_TRUE(WrapOnceTimerSystem::Start(once, TimerInvokeType::AccumulateSecond, 1500));
  // Refused because the first start is still pending; the 100 ms would otherwise have fired before
  // the first check.
  EXPECT_FALSE(WrapOnceTimerSystem::Start(once, TimerInvokeType::AccumulateSecond, 100));
  timeScale->Pause();
  RunFor(4000);
  timeScale->Restart();
  // The 4000 ms of the pause do not count, so 1250 of 1500 ms have passed here and the next 250
  // complete them.
  RunFor(1250);
  EXPECT_EQ(seconds->seconds, 0);
  RunFor(250);
  EXPECT_EQ(seconds->seconds, 1);
  // Long enough for several repeats, which must not come.
  RunFor(10'000);
  EXPECT_EQ(seconds->seconds, 1);
}

// Stop also frees the timer, so it can be started again.
TEST_F(TimersTest, StoppedOnceTimerNeverFires) {
  auto* once = WrapOnceTimerFactory::NewChild(seconds);
  WrapOnceTimerSystem::Start(once, TimerInvokeType::AccumulateSecond, 1000);
  WrapOnceTimerSystem::Stop(once);
  EXPECT_TRUE(WrapOnceTimerSystem::CanStart(once));
  RunFor(3000);
  EXPECT_EQ(seconds->seconds, 0);
}

// --- persistent countdowns -----------------------------------------------------

TEST_F(TimersTest, CountdownIsWrittenThroughAndEndsOnItsLastTick) {
  EXPECT_TRUE(WrapCoolDownComponentSystem::StartAction(coolDown, 3000));
  EXPECT_TRUE(coolDown->isCoolDown);
  // A reference to the live record, read again after each step without saving: start, every tick
  // and the end are written through.
  const WrapRepeatedRestTimerSaveInfo& r = *rest->WrapRepeatedRestTimerSaveInfo;
  EXPECT_TRUE(r.hasTimer);
  EXPECT_EQ(r.restTime, 3000);
  EXPECT_EQ(r.finishTime, start + 3000);
  // Each tick takes 1000 ms off the rest time, while finishTime is fixed at the start.
  RunFor(2000);
  EXPECT_EQ(r.restTime, 1000);
  EXPECT_TRUE(coolDown->isCoolDown);
  RunFor(1000);
  EXPECT_FALSE(coolDown->isCoolDown);
  EXPECT_FALSE(r.hasTimer);
  EXPECT_EQ(r.restTime, 0);
  // The last tick removes its own schedule; nobody has to call Stop.
  EXPECT_EQ(GameTimerCount(), 0u);
}

// The rest time is only checked on whole ticks. After two of them 500 ms remain, and the third
// ends the countdown at 3000 ms, half a second later than asked.
TEST_F(TimersTest, CountdownOfAPartSecondEndsOnTheNextWholeTick) {
  WrapCoolDownComponentSystem::StartAction(coolDown, 2500);
  RunFor(2000);
  EXPECT_TRUE(coolDown->isCoolDown);
  RunFor(1000);
  EXPECT_FALSE(coolDown->isCoolDown);
}

TEST_F(TimersTest, AZeroOrRunningCountdownStartsNothing) {
  // A length of 0 is refused outright, so neither the flag nor the record ever shows a countdown
  // that would need a tick to end.
  EXPECT_FALSE(WrapCoolDownComponentSystem::StartAction(coolDown, 0));
  EXPECT_FALSE(coolDown->isCoolDown);
  EXPECT_FALSE(rest->WrapRepeatedRestTimerSaveInfo->hasTimer);
  EXPECT_EQ(GameTimerCount(), 0u);
  WrapCoolDownComponentSystem::StartAction(coolDown, 5000);
  RunFor(1000);
  // The refused call leaves the rest time at 5000 - 1000 = 4000.
  EXPECT_FALSE(WrapRepeatedRestTimerSystem::Start(rest, TimerInvokeType::CoolDown, 9000));
  EXPECT_EQ(rest->restTime, 4000);
  EXPECT_EQ(GameTimerCount(), 1u);
}

// The return value tells whether a countdown was started, not whether time was added: the second
// call returns false and still adds its full amount.
TEST_F(TimersTest, ASecondPurchaseExtendsARunningCountdownByTheFullAmount) {
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::AddRestTimeAndCheckStart(rest, TimerInvokeType::CoolDown, 60'000));
  // Set by hand because the timer is driven directly here, past
  // WrapCoolDownComponentSystem::StartAction, which otherwise sets it.
  coolDown->isCoolDown = true;
  EXPECT_EQ(rest->restTime, 60'000);
  RunFor(10'000);
  EXPECT_FALSE(
      WrapRepeatedRestTimerSystem::AddRestTimeAndCheckStart(rest, TimerInvokeType::CoolDown, 60'000));
  // 60,000 - 10,000 + 60,000. The finish time moves by the same 60,000, from start + 60,000 to
  // start + 120,000.
  EXPECT_EQ(rest->restTime, 110'000);
  EXPECT_EQ(rest->finishTime, start + 120'000);
  EXPECT_EQ(rest->WrapRepeatedRestTimerSaveInfo->restTime, 110'000);
  EXPECT_EQ(rest->WrapRepeatedRestTimerSaveInfo->finishTime, start + 120'000);
  EXPECT_EQ(GameTimerCount(), 1u) << "no second schedule";
  // Leaves 1000 ms, one tick before the end of both purchases together.
  RunFor(109'000);
  EXPECT_TRUE(coolDown->isCoolDown);
  RunFor(1000);
  EXPECT_FALSE(coolDown->isCoolDown);
  WrapRepeatedRestTimerSystem::AddRestTime(rest, 5000);
  EXPECT_EQ(rest->restTime, 0) << "an idle countdown is not extended";
}

// Two clocks are at work: ticks lower restTime and stand still in a pause, while finishTime is a
// fixed moment. Only the ticks end a running countdown, so it may count as expired and still run.
TEST_F(TimersTest, APauseDelaysTheEndByItsLength) {
  WrapCoolDownComponentSystem::StartAction(coolDown, 30'000);
  RunFor(10'000);
  timeScale->Pause();
  // Wall clock: 10 + 20 = 30 s, the original finish time. Rest time: still 30 - 10 = 20 s.
  RunFor(20'000);
  timeScale->Restart();
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::IsExpired(rest)) << "finishTime is wall-clock";
  RunFor(19'750);
  EXPECT_TRUE(coolDown->isCoolDown);
  RunFor(250);
  EXPECT_FALSE(coolDown->isCoolDown);
  // 30 s of countdown plus the 20 s of pause.
  EXPECT_EQ(Now() - start, 50'000);
}

// Restoring has two steps. DeserializeSaveInfo brings back the state from the record, and Continue
// then schedules the ticks; without the second call the countdown would stand still.
TEST_F(TimersTest, ARestoredCountdownContinuesFromItsSavedRestTime) {
  WrapCoolDownComponentSystem::StartAction(coolDown, 8000);
  RunFor(3000);
  // An encoded and decoded copy, taken before the dispose below, which clears hasTimer in the
  // original record.
  const auto saved =
      DecodeSaveRecord<WrapRepeatedRestTimerSaveInfo>(EncodeSaveRecord(rest->WrapRepeatedRestTimerSaveInfo));
  coolDown->Dispose();

  auto* loaded = Scene()->AddChild<WrapCoolDownComponent>();
  WrapRepeatedRestTimer* timer = loaded->actionTimer;
  // Has to be assigned first, since DeserializeSaveInfo reads the timer's own record.
  timer->WrapRepeatedRestTimerSaveInfo = saved;
  WrapRepeatedRestTimerSystem::DeserializeSaveInfo(timer);
  EXPECT_TRUE(timer->hasTimer);
  // 8000 - 3000 ms; the time already served is not repeated.
  EXPECT_EQ(timer->restTime, 5000);
  EXPECT_EQ(GameTimerCount(), 0u) << "restoring starts nothing";
  EXPECT_FALSE(WrapRepeatedRestTimerSystem::ReStart(timer)) << "the length is not saved";
  EXPECT_TRUE(timer->hasTimer) << "a refused restart keeps the countdown";
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::Continue(timer, TimerInvokeType::CoolDown));
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::Continue(timer, TimerInvokeType::CoolDown));
  EXPECT_EQ(GameTimerCount(), 1u) << "continuing twice keeps one tick";
  // The cool-down flag is not part of the timer's record, so the test sets it in order to see the
  // last tick clear it.
  loaded->isCoolDown = true;
  RunFor(4000);
  EXPECT_TRUE(loaded->isCoolDown);
  RunFor(1000);
  EXPECT_FALSE(loaded->isCoolDown);
}

TEST_F(TimersTest, ContinueRefusesAnIdleOrExpiredCountdown) {
  EXPECT_FALSE(WrapRepeatedRestTimerSystem::Continue(rest, TimerInvokeType::CoolDown));
  // A countdown with 4000 ms left whose finish time passed 1 ms ago, as after a long absence.
  rest->WrapRepeatedRestTimerSaveInfo->hasTimer = true;
  rest->WrapRepeatedRestTimerSaveInfo->restTime = 4000;
  rest->WrapRepeatedRestTimerSaveInfo->finishTime = start - 1;
  WrapRepeatedRestTimerSystem::DeserializeSaveInfo(rest);
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::IsExpired(rest));
  // The expired countdown still occupies the timer, and its owner has to call Finish before a new
  // one can start.
  EXPECT_FALSE(WrapRepeatedRestTimerSystem::CanStart(rest, 1000));
  EXPECT_FALSE(WrapRepeatedRestTimerSystem::Continue(rest, TimerInvokeType::CoolDown));
  EXPECT_EQ(GameTimerCount(), 0u);
  WrapRepeatedRestTimerSystem::Finish(rest);
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::CanStart(rest, 1000));
}

TEST_F(TimersTest, ReStartRunsTheLastLengthAgain) {
  WrapCoolDownComponentSystem::StartAction(coolDown, 4000);
  RunFor(3000);
  // 3000 of 4000 ms are over, and the restart goes back to the full 4000. The length is known here
  // because this timer was started and not restored.
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::ReStart(rest));
  EXPECT_EQ(rest->restTime, 4000);
  // Three ticks after the restart 1000 ms remain. Without it the countdown would have ended after
  // the first of them.
  RunFor(3000);
  EXPECT_TRUE(coolDown->isCoolDown);
  RunFor(1000);
  EXPECT_FALSE(coolDown->isCoolDown);
}

TEST_F(TimersTest, CountdownTimesSaturateInsteadOfOverflowing) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // start + kMax - 10 would pass the limit, so the finish time is held at kMax.
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::Start(rest, TimerInvokeType::CoolDown, kMax - 10));
  EXPECT_EQ(rest->finishTime, kMax);
  WrapRepeatedRestTimerSystem::AddRestTime(rest, kMax);
  EXPECT_EQ(rest->restTime, kMax);
  // Taking off the smallest negative number would overflow upward. The rest time is held, and
  // false says that the countdown goes on.
  EXPECT_FALSE(WrapRepeatedRestTimerSystem::Run(rest, std::numeric_limits<std::int64_t>::min()));
  // Taking off kMax leaves nothing, and true reports the end.
  EXPECT_TRUE(WrapRepeatedRestTimerSystem::Run(rest, kMax));
}

// The missing clock is reported before any field is written. A countdown marked as running without
// a schedule would never end and would also be saved that way.
TEST_F(TimersTest, CountdownWithoutGameTimersIsAnErrorThatChangesNothing) {
  Scene()->RemoveComponent<TimeScaleComponent>();
  EXPECT_THROW(WrapRepeatedRestTimerSystem::Start(rest, TimerInvokeType::CoolDown, 1000), std::logic_error);
  EXPECT_FALSE(rest->hasTimer);
  EXPECT_FALSE(rest->WrapRepeatedRestTimerSaveInfo->hasTimer);
  EXPECT_THROW(WrapRepeatedTimerSystem::Start(seconds->actionTimer, TimerInvokeType::AccumulateSecond, 1000),
               std::logic_error);
  WrapRepeatedRestTimerSystem::Stop(rest);  // stopping needs no timers
}

// --- real-time waits -----------------------------------------------------------

TEST_F(TimersTest, WaitTimerRunsOnRealTimeAndIgnoresThePause) {
  auto* wait = Scene()->AddChild<WrapWaitTimer>();
  ET::ETTask task = WrapWaitTimerSystem::Start(wait, 1000);
  EXPECT_TRUE(wait->hasTimer);
  // The game clock stops, but this wait is scheduled on real time, so 750 + 250 ms still complete
  // it.
  timeScale->Pause();
  RunFor(750);
  EXPECT_FALSE(task.IsCompleted());
  RunFor(250);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(wait->hasTimer);
  task.GetResult();
}

TEST_F(TimersTest, StoppedWaitEndsNormallyAtOnce) {
  auto* wait = Scene()->AddChild<WrapWaitTimer>();
  ET::ETTask task = WrapWaitTimerSystem::Start(wait, 60'000);
  // Stopping completes the task at once instead of leaving its waiter suspended for the rest of
  // the minute.
  WrapWaitTimerSystem::Stop(wait);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(wait->hasTimer);
  task.GetResult();
}

TEST_F(TimersTest, AWaitThatOutlivesItsEntityEndsQuietly) {
  auto* wait = Scene()->AddChild<WrapWaitTimer>();
  bool resumed = false;
  // The lambda is kept in a variable because the coroutine reads its captures through the lambda
  // object, which must live until the coroutine has ended.
  auto waiter = [&]() -> ET::ETTask {
    co_await WrapWaitTimerSystem::Start(wait, 1000);
    resumed = true;
  };
  waiter().Forget();
  // Resumes the waiter during the call itself: resumed is checked before the clock moves.
  wait->Dispose();
  EXPECT_TRUE(resumed);
  // Passes the original 1000 ms, when a schedule left behind would touch the disposed timer.
  RunFor(2000);
}

// --- line availability ---------------------------------------------------------

class AvailableTest : public TimersTest {
 protected:
  // 6000 ms are 100 steps of 60 ms at 1 gem each, so the price of 100 falls to exactly 0 at the
  // end of the countdown.
  void ConfigureTables(testsupport::FixtureTables& t) override {
    t.Add<TbAvailable>([](DocAvailable& r) {
      r.Id = 5;
      r.CostTime = 6000;
      r.CostType = CurrencyType::Gem;
      r.Cost = 100;
      r.CostReduce = 1;
    });
  }
};

TEST_F(AvailableTest, AwakeMakesTheCountdownOnTheLineAndTheFullPrice) {
  auto* line = Scene()->AddChild<Holder>();
  auto* available = line->AddComponent<AvailableComponent>(5);
  EXPECT_FALSE(available->isAvailable);
  ASSERT_NE(available->actionTimer.Get(), nullptr);
  // The countdown is a child of the line, a sibling of the component and not its child.
  EXPECT_EQ(available->actionTimer.Get()->Parent(), line);
  // No countdown: all of CostTime counts as elapsed (6000 / 60 = 100 steps).
  EXPECT_EQ(available->currencyInfo, CurrencyInfo::Gem(0));
  EXPECT_TRUE(
      AvailableAfterUnlockComponentSystem::StartAction(available, TimerInvokeType::ProductionLineAvailable));
  // Right after the start the rest time is the whole CostTime, so no step has elapsed and the full
  // 100 gems are due.
  AvailableAfterUnlockComponentSystem::RefreshCurrencyCostByTime(available);
  EXPECT_EQ(available->currencyInfo.gemValue, 100);
  EXPECT_TRUE(AvailableAfterUnlockComponentSystem::HasTimer(available));
  // Making the line available early also ends its countdown, so no later tick repeats it.
  AvailableAfterUnlockComponentSystem::Available(available);
  EXPECT_TRUE(available->isAvailable);
  EXPECT_FALSE(AvailableAfterUnlockComponentSystem::HasTimer(available));
}

// The price is cost - (costTime - restTime) / 60 x costReduce, with the division rounded down and
// the result held between 0 and the int32 limit.
struct PriceCase {
  const char* name;
  std::int32_t costTime, cost, costReduce;
  std::int64_t restTime;
  std::int32_t gems;
};

// Examples: 6000 - 5881 = 119 ms are one step, 100 - 1 = 99. Half the time is 50 steps of 2, which
// use up all 100. In the large rows 33,333,333 steps times 2,000,000,000 need 64-bit arithmetic
// before the result is limited.
const PriceCase kPriceCases[] = {
    {"nothing elapsed", 6000, 100, 1, 6000, 100},
    {"119 ms elapsed: one whole step", 6000, 100, 1, 5881, 99},
    {"half elapsed", 6000, 100, 2, 3000, 0},
    {"would be negative: free", 6000, 10, 5, 0, 0},
    {"product beyond int32", 2'000'000'000, 2'000'000'000, 2'000'000'000, 0, 0},
    {"rise beyond int32: held at the limit", 2'000'000'000, 2'000'000'000, -2'000'000'000, 0, 2'147'483'647},
    {"cost beyond the reduction", 60, 2'147'483'647, 0, 0, 2'147'483'647},
};

TEST_F(AvailableTest, EarlyPriceFallsByTheReductionPerSixtyMsElapsed) {
  for (const PriceCase& c : kPriceCases) {
    SCOPED_TRACE(c.name);
    // Drops the row of ConfigureTables or of the previous case, so that id 5 stays unique.
    tables.Rows<TbAvailable>().clear();
    tables.Add<TbAvailable>([&](DocAvailable& r) {
      r.Id = 5;
      r.CostTime = c.costTime;
      r.CostType = CurrencyType::Gem;
      r.Cost = c.cost;
      r.CostReduce = c.costReduce;
    });
    // The component reads the loaded tables, so the new row has to be loaded before it awakes.
    ReloadTables();
    auto* available = Scene()->AddChild<Holder>()->AddComponent<AvailableComponent>(5);
    WrapRepeatedRestTimer* timer = available->actionTimer.Get();
    // Set by hand, with no schedule behind it: an idle timer would make all of CostTime count as
    // elapsed and the chosen rest time would be ignored.
    timer->hasTimer = true;
    timer->restTime = c.restTime;
    AvailableAfterUnlockComponentSystem::RefreshCurrencyCostByTime(available);
    EXPECT_EQ(available->currencyInfo.gemValue, c.gems);
    EXPECT_EQ(available->currencyInfo.currencyType, CurrencyType::Gem);
    timer->hasTimer = false;
  }
}

// Calls the ticks directly instead of moving the clock. 6000 ms are six ticks; the first five
// return false, and the sixth returns true and makes the line available.
TEST_F(AvailableTest, TheCountdownsLastTickMakesTheLineAvailable) {
  auto* available = Scene()->AddChild<Holder>()->AddComponent<AvailableComponent>(5);
  AvailableAfterUnlockComponentSystem::StartAction(available, TimerInvokeType::ProductionLineAvailable);
  for (int tick = 1; tick < 6; ++tick) EXPECT_FALSE(AvailableAfterUnlockComponentSystem::Run(available));
  EXPECT_FALSE(available->isAvailable);
  EXPECT_TRUE(AvailableAfterUnlockComponentSystem::Run(available));
  EXPECT_TRUE(available->isAvailable);
  // Stopping is allowed after the countdown has ended.
  AvailableAfterUnlockComponentSystem::StopAction(available);
}

}  // namespace
