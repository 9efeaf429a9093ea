/*
 * Checks wall clocks, time zones and the calendar arithmetic that joins them: a clock gives UTC
 * milliseconds, a zone gives the offset for an instant, and the calendar functions turn the two
 * into local dates, next midnights and year starts. Expected instants are mostly built with UtcMs,
 * so a case states in UTC what the zone has to arrive at. The Eastern and Southern rules serve the
 * offset, system zone and midnight tests; one has daylight time inside a calendar year, the other
 * across New Year. Clock is set through static calls, so the test that installs its own objects
 * also takes them out again.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace Engine {
namespace {

using test::UtcMs;
constexpr std::int64_t H = kMsPerHour;

// Standard -5 h, daylight -4 h from the 2nd Sunday of March 02:00 to the 1st Sunday of November 02:00.
RuleTimeZone Eastern() { return RuleTimeZone(-5 * H, -4 * H, {3, 2, 0, 2 * H}, {11, 1, 0, 2 * H}); }
// Southern hemisphere: +10 h, daylight +11 h from the 1st Sunday of October 02:00 to the 1st Sunday of April 03:00.
RuleTimeZone Southern() { return RuleTimeZone(10 * H, 11 * H, {10, 1, 0, 2 * H}, {4, 1, 0, 3 * H}); }

// Set may move the time back, here from 1020 to 5, while Advance refuses a negative step and
// leaves the reading untouched.
TEST(ManualWallClock, MovesOnlyWhenTold) {
  ManualWallClock clock(1000);
  EXPECT_EQ(clock.NowUtcMs(), 1000);
  clock.Advance(20);
  EXPECT_EQ(clock.NowUtcMs(), 1020);
  clock.Set(5);
  EXPECT_EQ(clock.NowUtcMs(), 5);
  EXPECT_THROW(clock.Advance(-1), std::invalid_argument);
  EXPECT_EQ(clock.NowUtcMs(), 5);
}

// Noon UTC is 20:00 at +8 h, and the local midnight that follows is four hours later, 16:00 UTC on
// the same date.
TEST(Clock, InstalledClockAndZoneAreUsedUntilReset) {
  ManualWallClock wall(UtcMs(2024, 6, 1, 12));
  FixedTimeZone zone(8 * H);
  Clock::SetWall(&wall);
  Clock::SetZone(&zone);
  EXPECT_EQ(Clock::NowUtcMs(), UtcMs(2024, 6, 1, 12));
  EXPECT_EQ(Clock::ToLocal(Clock::NowUtcMs()).hour, 20);
  EXPECT_EQ(Clock::NextLocalMidnightUtcMs(Clock::NowUtcMs()), UtcMs(2024, 6, 1, 16));
  // Both objects live on this test's stack and Clock was handed their addresses, so they are
  // uninstalled before they go out of scope.
  Clock::SetWall(nullptr);
  Clock::SetZone(nullptr);
  EXPECT_NE(&Clock::Wall(), static_cast<IWallClock*>(&wall));
  EXPECT_NE(&Clock::Zone(), static_cast<ITimeZone*>(&zone));
}

TEST(SystemWallClock, IsCloseToTheCLibraryClock) {
  SystemWallClock clock;
  // The C library counts whole seconds, so this value can lie up to 999 ms behind the true time;
  // the 2000 ms bound leaves room for that and for the calls themselves.
  const std::int64_t before = static_cast<std::int64_t>(::time(nullptr)) * 1000;
  const std::int64_t now = clock.NowUtcMs();
  EXPECT_GE(now, before);
  EXPECT_LT(now, before + 2000);
}

TEST(Calendar, CivilDaysRoundTripAndKnownDates) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  // Thirty years of 365 days plus 7 leap days make 10957 up to 2000-01-01; January and the leap
  // February add 60.
  EXPECT_EQ(DaysFromCivil(2000, 3, 1), 11017);
  EXPECT_EQ(DaysFromCivil(1969, 12, 31), -1);
  EXPECT_EQ(WeekdayFromDays(0), 4);  // Thursday
  EXPECT_EQ(WeekdayFromDays(-1), 3);
  // The range reaches about 2190 years to each side of 1970, so negative years are covered too.
  // The prime step of 997 days lands on varying months and days without visiting each date.
  for (std::int64_t d = -800000; d <= 800000; d += 997) {
    const CivilDate c = CivilFromDays(d);
    EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), d);
    EXPECT_EQ(d * kMsPerDay, UtcMs(static_cast<int>(c.year), c.month, c.day)) << d;
  }
  // The three years take the three branches of the Gregorian rule: divisible by 4, by 100 but not
  // 400, and by 400.
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

// One millisecond before the epoch belongs to day -1, a Wednesday. Division that rounds toward
// zero would give day 0 and a negative time of day, so the split has to round down.
TEST(Calendar, LocalDateTimeOfNegativeInstants) {
  const LocalDateTime t = ToLocalDateTime(FixedTimeZone(0), -1);
  EXPECT_EQ(t.year, 1969);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.millisecond, 999);
  EXPECT_EQ(t.weekday, 3);
}

// Each change is probed at its last millisecond before and at its exact instant. A rule's time is
// read on the clock in force before the change: Eastern 02:00 is 07:00 UTC in March (-5 h) but
// 06:00 UTC in November (-4 h). Both Southern changes fall at 16:00 UTC on the Saturday before.
TEST(RuleTimeZone, OffsetsAroundBothChanges) {
  const RuleTimeZone east = Eastern();
  const RuleTimeZone south = Southern();
  struct Case {
    const RuleTimeZone* zone;
    std::int64_t utc;
    std::int64_t offset;
  } cases[] = {
      {&east, UtcMs(2024, 1, 15), -5 * H},
      {&east, UtcMs(2024, 3, 10, 6, 59, 59, 999), -5 * H},
      {&east, UtcMs(2024, 3, 10, 7), -4 * H},
      {&east, UtcMs(2024, 7, 1), -4 * H},
      {&east, UtcMs(2024, 11, 3, 5, 59, 59, 999), -4 * H},
      {&east, UtcMs(2024, 11, 3, 6), -5 * H},
      {&south, UtcMs(2024, 1, 15), 11 * H},
      {&south, UtcMs(2024, 4, 6, 15, 59, 59, 999), 11 * H},
      {&south, UtcMs(2024, 4, 6, 16), 10 * H},
      {&south, UtcMs(2024, 7, 1), 10 * H},
      {&south, UtcMs(2024, 10, 5, 15, 59, 59, 999), 10 * H},
      {&south, UtcMs(2024, 10, 5, 16), 11 * H},
      {&south, UtcMs(2024, 12, 31, 23), 11 * H},
  };
  for (const Case& c : cases) EXPECT_EQ(c.zone->OffsetMs(c.utc), c.offset) << c.utc;
}

// One field is out of range per line: month 13, week 0, weekday 7, then a negative time of day in
// the second rule, which shows that both rules are checked.
TEST(RuleTimeZone, InvalidRulesAreRefused) {
  EXPECT_THROW(RuleTimeZone(0, H, {13, 1, 0, 0}, {1, 1, 0, 0}), std::invalid_argument);
  EXPECT_THROW(RuleTimeZone(0, H, {3, 0, 0, 0}, {1, 1, 0, 0}), std::invalid_argument);
  EXPECT_THROW(RuleTimeZone(0, H, {3, 1, 7, 0}, {1, 1, 0, 0}), std::invalid_argument);
  EXPECT_THROW(RuleTimeZone(0, H, {3, 1, 0, 0}, {1, 1, 0, -1}), std::invalid_argument);
}

// The system zone, driven by POSIX TZ rules, agrees with the rule zone hour by hour for three
// years and minute by minute around each change.
TEST(SystemTimeZone, AgreesWithTheRuleZoneForTheSameRules) {
  // POSIX offsets count westward, so EST5 is -5 h and AEST-10 is +10 h. M3.2.0/2 reads as month 3,
  // week 2, Sunday, 02:00.
  struct Case {
    const char* tz;
    RuleTimeZone zone;
  } cases[] = {
      {"EST5EDT,M3.2.0/2,M11.1.0/2", Eastern()},
      {"AEST-10AEDT,M10.1.0/2,M4.1.0/3", Southern()},
  };
  for (const Case& c : cases) {
    // TZ has to be set before the system zone is built, and stays set for as long as that zone is
    // queried.
    test::ScopedEnv tz("TZ", std::string(c.tz));
    const SystemTimeZone system;
    for (std::int64_t t = UtcMs(2023, 1, 1); t < UtcMs(2026, 1, 1); t += H) {
      ASSERT_EQ(system.OffsetMs(t), c.zone.OffsetMs(t)) << c.tz << " at " << t;
    }
    for (const int year : {2023, 2024, 2025}) {
      for (const std::int64_t change : {c.zone.DstStartUtcMs(year), c.zone.DstEndUtcMs(year)}) {
        // Minute steps catch a change that is off by less than an hour, which the hourly sweep
        // could miss.
        for (std::int64_t t = change - 2 * H; t <= change + 2 * H; t += kMsPerMinute) {
          ASSERT_EQ(system.OffsetMs(t), c.zone.OffsetMs(t)) << c.tz << " at " << t;
        }
      }
    }
  }
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores. A midnight equal to utc does not count as next.
struct MidnightCase {
  const char* name;
  int zone;  // 0: UTC, 1: +8 h, 2: Eastern, 3: Southern
  std::int64_t utc;
  std::int64_t nextMidnight;
  std::int64_t yearStart;
};

// The zones are built on first use and live until the program ends, so the returned reference
// stays valid. The index is not checked and must be 0 to 3.
const ITimeZone& ZoneOf(int index) {
  static const FixedTimeZone utc(0);
  static const FixedTimeZone plus8(8 * H);
  static const RuleTimeZone east = Eastern();
  static const RuleTimeZone south = Southern();
  const ITimeZone* zones[] = {&utc, &plus8, &east, &south};
  return *zones[index];
}

class LocalCalendar : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(LocalCalendar, NextMidnightAndYearStart) {
  const MidnightCase& c = GetParam();
  const ITimeZone& zone = ZoneOf(c.zone);
  EXPECT_EQ(NextLocalMidnightUtcMs(zone, c.utc), c.nextMidnight);
  EXPECT_EQ(LocalYearStartUtcMs(zone, c.utc), c.yearStart);
  // Reading the result back through the zone must show 00:00, which holds only because none of
  // these cases has its midnight skipped by a change.
  const LocalDateTime m = ToLocalDateTime(zone, c.nextMidnight);
  EXPECT_EQ(m.hour * 60 + m.minute, 0);
}

// Day lengths follow from the offsets: Eastern 10 March runs from 05:00 UTC to 04:00 UTC the next
// day, 23 hours, and 3 November from 04:00 to 05:00, 25 hours.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalCalendar,
    ::testing::Values(
        MidnightCase{"UtcNoon", 0, UtcMs(2024, 1, 1, 12), UtcMs(2024, 1, 2), UtcMs(2024, 1, 1)},
        MidnightCase{"UtcAtMidnightIsStrictlyAfter", 0, UtcMs(2024, 1, 2), UtcMs(2024, 1, 3), UtcMs(2024, 1, 1)},
        MidnightCase{"UtcBeforeEpoch", 0, -1, 0, UtcMs(1969, 1, 1)},
        MidnightCase{"Plus8LastMsOfDay", 1, UtcMs(2024, 1, 1, 15, 59, 59, 999), UtcMs(2024, 1, 1, 16),
                     UtcMs(2023, 12, 31, 16)},
        MidnightCase{"Plus8NewYearLocalMidnight", 1, UtcMs(2023, 12, 31, 16), UtcMs(2024, 1, 1, 16),
                     UtcMs(2023, 12, 31, 16)},
        MidnightCase{"Plus8LastMsOfLocalYear", 1, UtcMs(2023, 12, 31, 15, 59, 59, 999), UtcMs(2023, 12, 31, 16),
                     UtcMs(2022, 12, 31, 16)},
        MidnightCase{"EasternEveOfSpringForward", 2, UtcMs(2024, 3, 10, 4), UtcMs(2024, 3, 10, 5),
                     UtcMs(2024, 1, 1, 5)},
        MidnightCase{"EasternSpringForwardDayIs23Hours", 2, UtcMs(2024, 3, 10, 5), UtcMs(2024, 3, 11, 4),
                     UtcMs(2024, 1, 1, 5)},
        MidnightCase{"EasternFallBackDayIs25Hours", 2, UtcMs(2024, 11, 3, 4), UtcMs(2024, 11, 4, 5),
                     UtcMs(2024, 1, 1, 5)},
        MidnightCase{"EasternInTheRepeatedHour", 2, UtcMs(2024, 11, 3, 6, 30), UtcMs(2024, 11, 4, 5),
                     UtcMs(2024, 1, 1, 5)},
        MidnightCase{"EasternLastMsOfLocalYear", 2, UtcMs(2024, 1, 1, 4, 59, 59, 999), UtcMs(2024, 1, 1, 5),
                     UtcMs(2023, 1, 1, 5)},
        MidnightCase{"SouthernSummerYearStart", 3, UtcMs(2024, 2, 1), UtcMs(2024, 2, 1, 13), UtcMs(2023, 12, 31, 13)},
        MidnightCase{"SouthernDaylightEndsDayIs25Hours", 3, UtcMs(2024, 4, 6, 13), UtcMs(2024, 4, 7, 14),
                     UtcMs(2023, 12, 31, 13)}),
    [](const ::testing::TestParamInfo<MidnightCase>& p) { return std::string(p.param.name); });

// A zone whose daylight time starts at local midnight: that midnight never shows on the clock, so
// the day starts at the instant of the change.
TEST(LocalCalendar, MidnightInsideASpringForwardGapIsTheChange) {
  const RuleTimeZone zone(-3 * H, -2 * H, {3, 2, 0, 0}, {11, 1, 0, H});
  const std::int64_t change = zone.DstStartUtcMs(2024);
  EXPECT_EQ(change, UtcMs(2024, 3, 10, 3));
  // Five hours before the change it is 19:00 on the 9th. At the change the clock jumps from 00:00
  // to 01:00, hence hour 1 on day 10 below.
  EXPECT_EQ(NextLocalMidnightUtcMs(zone, change - 5 * H), change);
  const LocalDateTime t = ToLocalDateTime(zone, change);
  EXPECT_EQ(t.day, 10);
  EXPECT_EQ(t.hour, 1);
}

// Daylight time ending at 01:00 local sets the clock back to 00:00: local midnight shows twice,
// and the day starts at its first pass.
TEST(LocalCalendar, MidnightShownTwiceStartsTheDayOnItsFirstPass) {
  const RuleTimeZone zone(-3 * H, -2 * H, {3, 2, 0, 2 * H}, {11, 1, 0, H});
  const std::int64_t change = zone.DstEndUtcMs(2024);  // 01:00 daylight = 03:00 UTC
  EXPECT_EQ(change, UtcMs(2024, 11, 3, 3));
  // Midnight on the daylight clock (-2 h) is 02:00 UTC, an hour before the clock is set back; the
  // search starts at 21:00 the evening before.
  const std::int64_t firstPass = change - H;
  EXPECT_EQ(NextLocalMidnightUtcMs(zone, firstPass - 3 * H), firstPass);
  // Inside the second pass of 00:00-01:00 the next midnight is the following day's.
  EXPECT_EQ(NextLocalMidnightUtcMs(zone, change + 30 * kMsPerMinute), UtcMs(2024, 11, 4, 3));
}

}  // namespace
}  // namespace Engine
