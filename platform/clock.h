#pragma once
// Wall clock and time zones, injectable for tests, and calendar helpers on top of them.
// All instants are milliseconds since 1970-01-01 00:00 UTC ("utc ms"); a local time in ms is
// utc ms + the zone's offset at that instant.
#include <atomic>
#include <cstdint>

namespace Engine {

inline constexpr std::int64_t kMsPerSecond = 1000;
inline constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
inline constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
inline constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

class IWallClock {
 public:
  virtual ~IWallClock() = default;
  // Current instant in utc ms.
  virtual std::int64_t NowUtcMs() = 0;
};

// The machine's clock, truncated to whole milliseconds.
class SystemWallClock final : public IWallClock {
 public:
  std::int64_t NowUtcMs() override;
};

// A clock that moves only when told. Reads and writes are atomic.
class ManualWallClock final : public IWallClock {
 public:
  explicit ManualWallClock(std::int64_t startUtcMs = 0) : now_(startUtcMs) {}
  std::int64_t NowUtcMs() override { return now_.load(); }
  std::int64_t Now() const { return now_.load(); }
  void Set(std::int64_t utcMs) { now_.store(utcMs); }
  // Moves the clock forward; a negative step throws std::invalid_argument.
  void Advance(std::int64_t ms);

 private:
  std::atomic<std::int64_t> now_;
};

class ITimeZone {
 public:
  virtual ~ITimeZone() = default;
  // Offset of local time from UTC at the given instant: local = utc + offset.
  virtual std::int64_t OffsetMs(std::int64_t utcMs) const = 0;
};

// The process's local zone (TZ and the system's zone data, through localtime_r).
class SystemTimeZone final : public ITimeZone {
 public:
  SystemTimeZone();
  std::int64_t OffsetMs(std::int64_t utcMs) const override;
};

class FixedTimeZone final : public ITimeZone {
 public:
  explicit FixedTimeZone(std::int64_t offsetMs) : offsetMs_(offsetMs) {}
  std::int64_t OffsetMs(std::int64_t) const override { return offsetMs_; }

 private:
  std::int64_t offsetMs_;
};

// When a daylight-saving change happens each year: the `week`-th `weekday` of `month`
// (week 5 = the last one), at `timeOfDayMs` local wall time as shown by the clock in force
// just before the change.
struct DstChangeRule {
  int month = 1;                 // 1..12
  int week = 1;                  // 1..4, 5 = last
  int weekday = 0;               // 0 = Sunday .. 6 = Saturday
  std::int64_t timeOfDayMs = 0;  // 0 .. 24 h
};

// A zone with one standard offset and one daylight-saving offset, switched by two yearly rules.
// When `start` falls later in the year than `end` (southern hemisphere) daylight time spans new year.
class RuleTimeZone final : public ITimeZone {
 public:
  // Throws std::invalid_argument for a rule outside the ranges above.
  RuleTimeZone(std::int64_t standardOffsetMs, std::int64_t dstOffsetMs, DstChangeRule start, DstChangeRule end);
  std::int64_t OffsetMs(std::int64_t utcMs) const override;
  bool IsDaylightTime(std::int64_t utcMs) const;
  // The instants (utc ms) at which daylight time starts and ends in the given year.
  std::int64_t DstStartUtcMs(int year) const;
  std::int64_t DstEndUtcMs(int year) const;

 private:
  std::int64_t standardOffsetMs_;
  std::int64_t dstOffsetMs_;
  DstChangeRule start_;
  DstChangeRule end_;
};

// Proleptic Gregorian calendar. Days are counted from 1970-01-01 (day 0).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
struct CivilDate {
  std::int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};
CivilDate CivilFromDays(std::int64_t days);
// 0 = Sunday .. 6 = Saturday.
int WeekdayFromDays(std::int64_t days);
int DaysInMonth(std::int64_t year, int month);

struct LocalDateTime {
  std::int64_t year;
  int month;        // 1..12
  int day;          // 1..31
  int hour;         // 0..23
  int minute;       // 0..59
  int second;       // 0..59
  int millisecond;  // 0..999
  int weekday;      // 0 = Sunday
};
LocalDateTime ToLocalDateTime(const ITimeZone& zone, std::int64_t utcMs);

// The earliest instant not before `notBeforeUtcMs` whose local time is at or past `localMs`.
// In a fall-back overlap that is the first pass of the local time; inside a spring-forward gap it
// is the instant of the change. Assumes at most one offset change within 36 h of `localMs`.
std::int64_t LocalToUtcMs(const ITimeZone& zone, std::int64_t localMs,
                          std::int64_t notBeforeUtcMs = INT64_MIN);
// Start of the local calendar year that contains `utcMs` (local 1 January 00:00), in utc ms.
std::int64_t LocalYearStartUtcMs(const ITimeZone& zone, std::int64_t utcMs);
// The first local midnight strictly after `utcMs`, in utc ms; a 23 h or 25 h day across a
// daylight-saving change is measured in real time.
std::int64_t NextLocalMidnightUtcMs(const ITimeZone& zone, std::int64_t utcMs);

// Process-wide access to the wall clock and the local zone. Defaults: the system ones.
// The installed objects are not owned and must outlive their installation.
class Clock {
 public:
  static IWallClock& Wall();
  static ITimeZone& Zone();
  // nullptr restores the system default.
  static void SetWall(IWallClock* clock);
  static void SetZone(ITimeZone* zone);

  static std::int64_t NowUtcMs() { return Wall().NowUtcMs(); }
  static LocalDateTime ToLocal(std::int64_t utcMs) { return ToLocalDateTime(Zone(), utcMs); }
  static std::int64_t LocalYearStartUtcMs(std::int64_t utcMs) { return Engine::LocalYearStartUtcMs(Zone(), utcMs); }
  static std::int64_t NextLocalMidnightUtcMs(std::int64_t utcMs) {
    return Engine::NextLocalMidnightUtcMs(Zone(), utcMs);
  }
};

}  // namespace Engine
