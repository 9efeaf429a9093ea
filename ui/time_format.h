#pragma once
// TimeFormat: durations in seconds written in the forms of ETimeFormatType.
//
// Every form first turns the seconds into a span of whole milliseconds (rounded half away from
// zero) and uses its whole days and its hours (0-23), minutes (0-59) and seconds (0-59)
// components, not totals. A duration that is not a number, or whose span leaves the range of
// +-922337203685477 ms, throws std::invalid_argument naming the value. "No text" is nullopt.
#include <cstdint>
#include <optional>
#include <string>

namespace Velloran {

enum class ETimeFormatType : std::int32_t { None = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5 };

struct TimeFormat {
  // None -> no text; One -> ImageSecondFormat; Two -> OneUnitFormat; Three ->
  // DayHourMinuteUnitFormatTwo; Four -> DayHourMinuteUnitFormatThree; Five -> MinuteSecondFormat.
  // Any other value throws std::out_of_range naming "type".
  static std::optional<std::string> Translate(ETimeFormatType type, double time);
  // "{0}s" of KeepDecimalPlace(time, 1) in the current culture: 2.56 -> "2.5s", 0.05 -> "0s".
  static std::string ImageSecondFormat(double time);
  // The largest non-zero component alone ("1d", "1h", "1m", "1s"); all zero: no text.
  static std::optional<std::string> OneUnitFormat(double time);
  // Like OneUnitFormat with "{0} days", "{0} hours", "{0} minutes", "{0} seconds".
  static std::optional<std::string> OneUnitFullFormat(double time);
  // "DD"D "HH"H with days, else "HH"H "MM"M with hours, else "MM"M "SS"S (days take the digits
  // they need).
  static std::string DayHourMinuteUnitFormatTwo(double time);
  // "DD"D "HH"H "MM"M with days, else "HH"H "MM"M "SS"S.
  static std::string DayHourMinuteUnitFormatThree(double time);
  // "MM:SS" of the minutes and seconds components; hours and days are dropped.
  static std::string MinuteSecondFormat(double time);
  // "HH:MM:SS" of the hours, minutes and seconds components.
  static std::string HourMinuteSecondFormat(double time);
};

}  // namespace Velloran
