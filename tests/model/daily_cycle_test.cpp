// Local midnights and the daily cycle: the countdown to the next local
// midnight in 1000 ms ticks, its event, its restore after the game was closed,
// in different time zones and across daylight-saving changes.
#include <gtest/gtest.h>

#include <memory>

#include "model/daily_midnight_cycle_component.h"
#include "model/time_cycle_component.h"
#include "model/time_function.h"
#include "model/wrap_repeated_rest_timer.h"
#include "save/save_codec.h"
#include "support/game_fixture.h"

using namespace Velloran;
using Engine::kMsPerDay;
using Engine::kMsPerHour;
using Engine::kMsPerMinute;
using Engine::kMsPerSecond;

namespace {

// Reads its arguments as UTC whatever zone is installed, so expected instants can be written down
// directly: midnight starting 16 March at UTC+8 is Utc(2026, 3, 15, 16).
std::int64_t Utc(std::int64_t year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return Engine::DaysFromCivil(year, month, day) * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute +
         second * kMsPerSecond;
}

// Central European rules: +1 h, +2 h from the last Sunday of March 02:00 to
// the last Sunday of October 03:00 (local).
std::unique_ptr<Engine::ITimeZone> CentralEurope() {
  // In a rule, 5 means the last such weekday of the month and 0 is Sunday. Each hour is read on
  // the local clock in force before the change, so 02:00 at +1 h and 03:00 at +2 h are both 01:00
  // UTC.
  return std::make_unique<Engine::RuleTimeZone>(1 * kMsPerHour, 2 * kMsPerHour,
                                                Engine::DstChangeRule{3, 5, 0, 2 * kMsPerHour},
                                                Engine::DstChangeRule{10, 5, 0, 3 * kMsPerHour});
}

struct MidnightCase {
  const char* name;
  // A factory rather than a zone, because a unique_ptr cannot be copied out of a const table and
  // each use hands a new zone over to UseZone.
  std::function<std::unique_ptr<Engine::ITimeZone>()> zone;
  std::int64_t at;
  // The last local midnight at or before the instant. An instant exactly at midnight is its own
  // result.
  std::int64_t today;     // GetMidnightTimestamp
  // The first local midnight strictly after the instant. It lies 23 or 25 hours after `today` on
  // the days when the clocks change, so it cannot be had by adding 24 hours.
  std::int64_t tomorrow;  // GetTomorrowMidnightTimestamp
};

std::unique_ptr<Engine::ITimeZone> Fixed(int hours) {
  return std::make_unique<Engine::FixedTimeZone>(hours * kMsPerHour);
}

// Worked example: 12:00 UTC at UTC+8 is 20:00 on the 15th, a day that began at 16:00 UTC on the
// 14th. In Europe 29 March runs from 23:00 UTC (+1 h) to 22:00 UTC (+2 h), and 25 October from
// 22:00 to 23:00 UTC.
const MidnightCase kMidnights[] = {
    {"UTC+8 in the evening", [] { return Fixed(8); }, Utc(2026, 3, 15, 12), Utc(2026, 3, 14, 16),
     Utc(2026, 3, 15, 16)},
    {"UTC-5 in the morning", [] { return Fixed(-5); }, Utc(2026, 3, 15, 12), Utc(2026, 3, 15, 5),
     Utc(2026, 3, 16, 5)},
    {"UTC+8 exactly at midnight", [] { return Fixed(8); }, Utc(2026, 3, 15, 16), Utc(2026, 3, 15, 16),
     Utc(2026, 3, 16, 16)},
    {"UTC-5 one millisecond before midnight", [] { return Fixed(-5); }, Utc(2026, 3, 16, 5) - 1,
     Utc(2026, 3, 15, 5), Utc(2026, 3, 16, 5)},
    {"Europe the day before summer time", CentralEurope, Utc(2026, 3, 28, 12), Utc(2026, 3, 27, 23),
     Utc(2026, 3, 28, 23)},
    {"Europe on the 23-hour day", CentralEurope, Utc(2026, 3, 29, 12), Utc(2026, 3, 28, 23),
     Utc(2026, 3, 29, 22)},
    {"Europe on the 25-hour day", CentralEurope, Utc(2026, 10, 25, 12), Utc(2026, 10, 24, 22),
     Utc(2026, 10, 25, 23)},
};

// Lets a test close and reopen the game around the time cycle: SaveAndClose turns the record into
// bytes and removes the component, and RestoredCycle builds a new component from those bytes.
class DailyCycleTest : public testsupport::GameFixture {
 protected:
  // Adds the time cycle as a new game does and starts the first countdown.
  DailyMidnightCycleComponent* NewGameCycle() {
    auto* cycle = Scene()->AddComponent<TimeCycleComponent>();
    DailyMidnightCycleComponent* daily = cycle->GetComponent<DailyMidnightCycleComponent>();
    // An ASSERT macro returns without a value and so cannot be used in a helper that returns a
    // pointer; EXPECT records the failure and goes on.
    EXPECT_TRUE(DailyMidnightCycleComponentSystem::StartAction(daily));
    return daily;
  }
  // Adds the time cycle as a restore does, with a loaded record.
  DailyMidnightCycleComponent* RestoredCycle(const std::vector<std::uint8_t>& saved) {
    auto loaded = DecodeSaveRecord<TimeCycleComponentSaveInfo>(saved);
    auto* cycle = Scene()->AddComponent<TimeCycleComponent>();
    // The loaded records are attached from the outside in, to the cycle, the daily component and
    // its timer, before either DeserializeSaveInfo runs. Those calls are given no record and work
    // on what is attached.
    cycle->TimeCycleComponentSaveInfo = loaded;
    auto* daily = cycle->GetComponent<DailyMidnightCycleComponent>();
    daily->DailyMidnightCycleComponentSaveInfo = loaded->DailyMidnightCycleComponentSaveInfo;
    daily->actionTimer->WrapRepeatedRestTimerSaveInfo =
        loaded->DailyMidnightCycleComponentSaveInfo->WrapRepeatedRestTimerSaveInfo;
    // The timer is restored before the cycle that owns it, so the cycle's own restore finds the
    // timer in its saved state, running or not.
    WrapRepeatedRestTimerSystem::DeserializeSaveInfo(daily->actionTimer);
    DailyMidnightCycleComponentSystem::DeserializeSaveInfo(daily);
    return daily;
  }
  // Saves the cycle's record and takes the component away (the game closes).
  std::vector<std::uint8_t> SaveAndClose() {
    auto* cycle = Scene()->GetComponent<TimeCycleComponent>();
    // The bytes must be taken before the component is removed, since the pointer to the cycle is
    // of no use afterwards.
    std::vector<std::uint8_t> bytes = EncodeSaveRecord(cycle->TimeCycleComponentSaveInfo);
    Scene()->RemoveComponent<TimeCycleComponent>();
    return bytes;
  }
  // Counts the events since the test began. The list is not cleared in these tests, so the
  // expected numbers are running totals.
  std::size_t Midnights() const { return Received<DailyMidnightCycleEvent>().size(); }
};

TEST_F(DailyCycleTest, LocalMidnightsInTwoZonesAndAcrossDaylightSavingChanges) {
  for (const MidnightCase& c : kMidnights) {
    SCOPED_TRACE(c.name);
    UseZone(c.zone());
    EXPECT_EQ(TimeFunction::GetMidnightTimestamp(c.at), c.today);
    EXPECT_EQ(TimeFunction::GetTomorrowMidnightTimestamp(c.at), c.tomorrow);
    const Engine::LocalDateTime midnight = TimeFunction::GetMidnight(c.at);
    // None of the four fields can be negative, so a sum of zero means that each one is zero.
    EXPECT_EQ(midnight.hour + midnight.minute + midnight.second + midnight.millisecond, 0);
    EXPECT_EQ(Engine::Clock::ToLocal(c.today).day, midnight.day);
  }
}

TEST_F(DailyCycleTest, ANewGameLinksTheCountdownRecordIntoTheTimeCycleRecord) {
  UseZone(Fixed(8));
  DailyMidnightCycleComponent* daily = NewGameCycle();
  auto* cycle = Scene()->GetComponent<TimeCycleComponent>();
  // Both places must hold the same record object. Only the time cycle's record is encoded, so a
  // countdown record not linked into it would be missing from the save.
  EXPECT_EQ(cycle->TimeCycleComponentSaveInfo->DailyMidnightCycleComponentSaveInfo,
            daily->DailyMidnightCycleComponentSaveInfo);
  const auto& timerRecord = daily->DailyMidnightCycleComponentSaveInfo->WrapRepeatedRestTimerSaveInfo;
  EXPECT_EQ(timerRecord, daily->actionTimer->WrapRepeatedRestTimerSaveInfo);
  EXPECT_TRUE(timerRecord->hasTimer);
  // 12:00 UTC is 20:00 at UTC+8: four hours to go.
  EXPECT_EQ(timerRecord->restTime, 4 * kMsPerHour);
  EXPECT_EQ(timerRecord->finishTime, Utc(2026, 3, 15, 16));
  EXPECT_FALSE(DailyMidnightCycleComponentSystem::StartAction(daily)) << "one countdown at a time";
}

TEST_F(DailyCycleTest, TheSameInstantCountsDownToEachZonesOwnMidnight) {
  UseZone(Fixed(-5));
  DailyMidnightCycleComponent* daily = NewGameCycle();
  // 12:00 UTC is 07:00 at UTC-5, which leaves 24 - 7 = 17 hours.
  EXPECT_EQ(daily->actionTimer->restTime, 17 * kMsPerHour);  // 07:00 local
}

class DailyCycleBeforeMidnightTest : public DailyCycleTest {
 protected:
  std::int64_t StartUtcMs() override { return Utc(2026, 3, 15, 15, 59, 30); }  // 23:59:30 at UTC+8
  // The zone is installed before a cycle exists, because the length of the countdown is worked out
  // from the local midnight when StartAction runs.
  void SetUp() override {
    DailyCycleTest::SetUp();
    UseZone(Fixed(8));
  }
};

TEST_F(DailyCycleBeforeMidnightTest, ACountdownStartedAt235930EndsAfterThirtyTicks) {
  DailyMidnightCycleComponent* daily = NewGameCycle();
  EXPECT_EQ(daily->actionTimer->restTime, 30 * kMsPerSecond);
  // The step equals the timer's 1000 ms tick, so 29 steps are 29 ticks and one second is left.
  RunFor(29 * kMsPerSecond, 1000);
  EXPECT_EQ(Midnights(), 0u);
  RunFor(1000, 1000);
  EXPECT_EQ(Midnights(), 1u);
  // The next countdown runs to the following local midnight.
  EXPECT_TRUE(daily->actionTimer->hasTimer);
  // The new countdown starts within the tick that ended the old one, exactly at local midnight,
  // and so covers a full day.
  EXPECT_EQ(daily->actionTimer->restTime, kMsPerDay);
  EXPECT_EQ(daily->actionTimer->finishTime, Utc(2026, 3, 16, 16));
  // The finished countdown must not leave its timer behind next to the new one.
  EXPECT_EQ(timeScale->unscaleTimerComponent->TimerCount(), 1u);
}

TEST_F(DailyCycleBeforeMidnightTest, AnAdvertisementPauseDelaysTheEndByItsLength) {
  DailyMidnightCycleComponent* daily = NewGameCycle();
  RunFor(10 * kMsPerSecond, 1000);
  timeScale->Pause();
  // Ten of the 30 ticks are used up by now. The clock runs on for 20 s while the countdown stands
  // still, which brings the local time to 00:00:00.
  RunFor(20 * kMsPerSecond, 1000);
  timeScale->Restart();
  RunFor(19 * kMsPerSecond, 1000);
  // It is 00:00:19 by the clock, yet one tick is left: the event follows the ticks, not the clock.
  EXPECT_EQ(Midnights(), 0u);
  RunFor(1000, 1000);
  EXPECT_EQ(Midnights(), 1u);
  // Late by 20 s: the next countdown starts at 00:00:20.
  EXPECT_EQ(daily->actionTimer->restTime, kMsPerDay - 20 * kMsPerSecond);
}

TEST_F(DailyCycleBeforeMidnightTest, ClosedForTwoDaysTheMissedMidnightsPublishOneEventAtLoad) {
  NewGameCycle();
  RunFor(5000, 1000);
  const std::vector<std::uint8_t> saved = SaveAndClose();
  // The clock is moved after the component has gone, so no countdown ticks through the absence. It
  // was closed at 23:59:35 on the 15th.
  AdvanceWallClock(2 * kMsPerDay + 3 * kMsPerHour);
  Step(0);
  DailyMidnightCycleComponent* daily = RestoredCycle(saved);
  // The midnights that start the 16th, 17th and 18th have all passed, but the load publishes one
  // event for them together.
  EXPECT_EQ(Midnights(), 1u);
  // Now 02:59:35 local on the 18th: 21 h 0 min 25 s to the coming midnight.
  EXPECT_EQ(daily->actionTimer->restTime, 21 * kMsPerHour + 25 * kMsPerSecond);
  EXPECT_EQ(daily->actionTimer->finishTime, Utc(2026, 3, 18, 16));
  EXPECT_TRUE(daily->DailyMidnightCycleComponentSaveInfo->WrapRepeatedRestTimerSaveInfo->hasTimer);
  RunFor(60 * kMsPerSecond, 1000);
  // A further minute of ticks brings no late events for the other missed midnights.
  EXPECT_EQ(Midnights(), 1u);
}

TEST_F(DailyCycleBeforeMidnightTest, ARestoredRunningCountdownResumesFromItsSavedRestTime) {
  NewGameCycle();
  RunFor(10 * kMsPerSecond, 1000);
  const std::vector<std::uint8_t> saved = SaveAndClose();
  AdvanceWallClock(5 * kMsPerSecond);  // closed for 5 s; the countdown does not count them
  Step(0);
  DailyMidnightCycleComponent* daily = RestoredCycle(saved);
  EXPECT_EQ(Midnights(), 0u);
  // 30 s less the 10 s played before closing. The game reopens at 23:59:45, before midnight, so
  // nothing was missed, and the countdown will end at 00:00:05.
  EXPECT_EQ(daily->actionTimer->restTime, 20 * kMsPerSecond);
  RunFor(19 * kMsPerSecond, 1000);
  EXPECT_EQ(Midnights(), 0u);
  RunFor(1000, 1000);
  EXPECT_EQ(Midnights(), 1u);
}

TEST_F(DailyCycleBeforeMidnightTest, ARestoredRecordWithoutACountdownStartsOne) {
  NewGameCycle();
  auto* cycle = Scene()->GetComponent<TimeCycleComponent>();
  // The flag is cleared in the live record before it is encoded, so the saved bytes describe a
  // cycle with no countdown running.
  cycle->TimeCycleComponentSaveInfo->DailyMidnightCycleComponentSaveInfo->WrapRepeatedRestTimerSaveInfo
      ->hasTimer = false;
  const std::vector<std::uint8_t> saved = SaveAndClose();
  DailyMidnightCycleComponent* daily = RestoredCycle(saved);
  // With no countdown saved there is none that could have ended during the absence, so the restore
  // starts one without publishing an event.
  EXPECT_EQ(Midnights(), 0u);
  EXPECT_TRUE(daily->actionTimer->hasTimer);
  EXPECT_EQ(daily->actionTimer->restTime, 30 * kMsPerSecond);
}

class DailyCycleSummerTimeTest : public DailyCycleTest {
 protected:
  std::int64_t StartUtcMs() override { return Utc(2026, 3, 28, 23); }  // local midnight on the 23-hour day
  void SetUp() override {
    DailyCycleTest::SetUp();
    UseZone(CentralEurope());
  }
};

TEST_F(DailyCycleSummerTimeTest, TheDayOfTheChangeIsCountedInRealTime) {
  DailyMidnightCycleComponent* daily = NewGameCycle();
  EXPECT_EQ(daily->actionTimer->restTime, 23 * kMsPerHour);
  // 23 hours are 82800 ticks; this runs all but the last one.
  RunFor(23 * kMsPerHour - kMsPerSecond, 1000);
  EXPECT_EQ(Midnights(), 0u);
  RunFor(1000, 1000);
  ASSERT_EQ(Midnights(), 1u);
  const Engine::LocalDateTime local = Engine::Clock::ToLocal(Now());
  // The event falls at 22:00 UTC on the 29th, which at +2 h is 00:00 on the 30th. A countdown of
  // 24 hours would have ended at 01:00.
  EXPECT_EQ(local.day, 30);
  EXPECT_EQ(local.hour, 0);
  // The day after the change has its usual length again.
  EXPECT_EQ(daily->actionTimer->restTime, 24 * kMsPerHour);
}

}  // namespace
