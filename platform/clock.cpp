/*
 * Turns utc instants into local calendar fields and back, with day counts since 1970 as the middle
 * step. A zone only answers which offset holds at a utc instant, so LocalToUtcMs has to search for
 * the reverse, and the year and midnight helpers build on it. Floored division keeps times before
 * 1970 on the right day. Clock holds two replaceable pointers, where null selects the system clock
 * or zone.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// C++ division truncates toward zero, which would put 1 ms before 1970 on day 0; flooring gives
// day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// For a positive `b` the result is in 0..b-1, also for negative `a`: -2 mod 7 is 5.
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

void CheckRule(const DstChangeRule& r, const char* which) {
  // A time of exactly 24 h is accepted and means the midnight that ends the day.
  if (r.month < 1 || r.month > 12 || r.week < 1 || r.week > 5 || r.weekday < 0 || r.weekday > 6 ||
      r.timeOfDayMs < 0 || r.timeOfDayMs > kMsPerDay) {
    throw std::invalid_argument(std::string("RuleTimeZone: invalid ") + which + " rule (month " +
                                std::to_string(r.month) + ", week " + std::to_string(r.week) + ", weekday " +
                                std::to_string(r.weekday) + ", time " + std::to_string(r.timeOfDayMs) + " ms)");
  }
}

// Local midnight (in local ms) of the day the rule names in `year`.
std::int64_t RuleDayLocalMs(const DstChangeRule& r, std::int64_t year) {
  const std::int64_t first = DaysFromCivil(year, r.month, 1);
  // Finds the first matching weekday, then adds whole weeks. Last Sunday of October 2024: the 1st
  // is a Tuesday, so the first Sunday is 1 + 5 = 6, plus 28 is 34, and the loop brings it back to
  // 27.
  int day = 1 + static_cast<int>(FloorMod(r.weekday - WeekdayFromDays(first), 7)) + (r.week - 1) * 7;
  while (day > DaysInMonth(year, r.month)) day -= 7;
  return (first + day - 1) * kMsPerDay;
}

SystemWallClock gSystemWall;
std::atomic<IWallClock*> gWall{nullptr};
std::atomic<ITimeZone*> gZone{nullptr};

// Built on first use, so the zone data is not read during static initialisation.
ITimeZone& SystemZone() {
  static SystemTimeZone zone;
  return zone;
}

}  // namespace

std::int64_t SystemWallClock::NowUtcMs() {
  using namespace std::chrono;
  return time_point_cast<milliseconds>(system_clock::now()).time_since_epoch().count();
}

void ManualWallClock::Advance(std::int64_t ms) {
  if (ms < 0) throw std::invalid_argument("ManualWallClock::Advance: negative step " + std::to_string(ms) + " ms");
  now_.fetch_add(ms);
}

// localtime_r need not read TZ itself, so it is loaded here once.
SystemTimeZone::SystemTimeZone() { tzset(); }

std::int64_t SystemTimeZone::OffsetMs(std::int64_t utcMs) const {
  const std::time_t t = static_cast<std::time_t>(FloorDiv(utcMs, kMsPerSecond));
  std::tm tm{};
  // tm_gmtoff already includes daylight time. An instant that cannot be converted counts as UTC.
  if (localtime_r(&t, &tm) == nullptr) return 0;
  return static_cast<std::int64_t>(tm.tm_gmtoff) * kMsPerSecond;
}

RuleTimeZone::RuleTimeZone(std::int64_t standardOffsetMs, std::int64_t dstOffsetMs, DstChangeRule start,
                           DstChangeRule end)
    : standardOffsetMs_(standardOffsetMs), dstOffsetMs_(dstOffsetMs), start_(start), end_(end) {
  CheckRule(start_, "start");
  CheckRule(end_, "end");
}

std::int64_t RuleTimeZone::DstStartUtcMs(int year) const {
  // The clock before the start shows standard time, so that offset is removed; the end removes the
  // daylight one. With offsets of -5 h and -4 h, 02:00 local is 07:00 UTC at the start and 06:00
  // at the end.
  return RuleDayLocalMs(start_, year) + start_.timeOfDayMs - standardOffsetMs_;
}

std::int64_t RuleTimeZone::DstEndUtcMs(int year) const {
  return RuleDayLocalMs(end_, year) + end_.timeOfDayMs - dstOffsetMs_;
}

bool RuleTimeZone::IsDaylightTime(std::int64_t utcMs) const {
  // The offset in force is not known yet, so the year is read in standard time.
  const int year = static_cast<int>(CivilFromDays(FloorDiv(utcMs + standardOffsetMs_, kMsPerDay)).year);
  const std::int64_t s = DstStartUtcMs(year);
  const std::int64_t e = DstEndUtcMs(year);
  // The start instant counts as daylight time and the end instant does not. With a start in
  // October and an end in April, s > e, and January qualifies through utcMs < e.
  return s < e ? (utcMs >= s && utcMs < e) : (utcMs >= s || utcMs < e);
}

std::int64_t RuleTimeZone::OffsetMs(std::int64_t utcMs) const {
  return IsDaylightTime(utcMs) ? dstOffsetMs_ : standardOffsetMs_;
}

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  // Years are counted from March, which puts the leap day last and keeps the month lengths before
  // it regular: March is 0, February 11.
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Removing the leap days first lets 365 divide evenly. The last term matters on day 146096, the
  // final one of an era: without it the result would be year 400 instead of 399.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next civil year.
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Day 0 was a Thursday, weekday 4.
int WeekdayFromDays(std::int64_t days) { return static_cast<int>(FloorMod(days + 4, 7)); }

int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  // `month` must be 1..12, as it is used as an index unchecked.
  return kDays[month - 1];
}

LocalDateTime ToLocalDateTime(const ITimeZone& zone, std::int64_t utcMs) {
  const std::int64_t local = utcMs + zone.OffsetMs(utcMs);
  const std::int64_t days = FloorDiv(local, kMsPerDay);
  const std::int64_t msOfDay = local - days * kMsPerDay;
  const CivilDate date = CivilFromDays(days);
  return {date.year,
          date.month,
          date.day,
          static_cast<int>(msOfDay / kMsPerHour),
          static_cast<int>(msOfDay / kMsPerMinute % 60),
          static_cast<int>(msOfDay / kMsPerSecond % 60),
          static_cast<int>(msOfDay % kMsPerSecond),
          WeekdayFromDays(days)};
}

std::int64_t LocalToUtcMs(const ITimeZone& zone, std::int64_t localMs, std::int64_t notBeforeUtcMs) {
  // Probing 36 h to each side reaches past the uncertainty of the offset itself, so the two probes
  // give the offsets around a possible change.
  const std::int64_t before = zone.OffsetMs(localMs - 36 * kMsPerHour);
  const std::int64_t after = zone.OffsetMs(localMs + 36 * kMsPerHour);
  bool found = false;
  std::int64_t best = INT64_MAX;
  for (const std::int64_t offset : {before, after}) {
    const std::int64_t u = localMs - offset;
    // A candidate counts only if its offset really holds at that instant. When -4 h falls back to
    // -5 h, 01:30 local matches both 05:30 and 06:30 UTC; the earlier wins unless notBeforeUtcMs
    // rules it out.
    if (zone.OffsetMs(u) == offset && u >= notBeforeUtcMs && u < best) {
      best = u;
      found = true;
    }
  }
  if (found) return best;
  if (after > before) {
    // Spring-forward gap: find the instant of the change between the two candidates.
    std::int64_t lo = localMs - after;  // still on the earlier offset
    std::int64_t hi = localMs - before;  // already on the later offset
    // Halves the span while lo keeps the earlier offset and hi the later, so hi ends on the first
    // millisecond after the change. For 02:30 skipped between -5 h and -4 h, the search runs from
    // 06:30 to 07:30 UTC and ends at 07:00.
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      (zone.OffsetMs(mid) == before ? lo : hi) = mid;
    }
    return hi < notBeforeUtcMs ? notBeforeUtcMs : hi;
  }
  const std::int64_t u = localMs - before;
  return u < notBeforeUtcMs ? notBeforeUtcMs : u;
}

std::int64_t LocalYearStartUtcMs(const ITimeZone& zone, std::int64_t utcMs) {
  const std::int64_t local = utcMs + zone.OffsetMs(utcMs);
  // The year is the local one: 23:30 UTC on 31 December at +1 h already belongs to the new year.
  const CivilDate date = CivilFromDays(FloorDiv(local, kMsPerDay));
  return LocalToUtcMs(zone, DaysFromCivil(date.year, 1, 1) * kMsPerDay);
}

std::int64_t NextLocalMidnightUtcMs(const ITimeZone& zone, std::int64_t utcMs) {
  const std::int64_t local = utcMs + zone.OffsetMs(utcMs);
  const std::int64_t nextMidnight = (FloorDiv(local, kMsPerDay) + 1) * kMsPerDay;
  // The bound matters when midnight occurs twice: after clocks go back from 00:30 to 23:30, it
  // skips the midnight already past.
  return LocalToUtcMs(zone, nextMidnight, utcMs + 1);
}

// The pointer is read on each call, so a newly installed clock takes effect at the next one.
IWallClock& Clock::Wall() {
  IWallClock* c = gWall.load();
  return c != nullptr ? *c : gSystemWall;
}

ITimeZone& Clock::Zone() {
  ITimeZone* z = gZone.load();
  return z != nullptr ? *z : SystemZone();
}

void Clock::SetWall(IWallClock* clock) { gWall.store(clock); }
void Clock::SetZone(ITimeZone* zone) { gZone.store(zone); }

}  // namespace Engine
