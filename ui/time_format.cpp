/*
 * Turns a duration in seconds into label text in several layouts. Every formatter passes the
 * duration to Split, which rejects unusable values and cuts the rest into days, hours, minutes and
 * seconds, and then prints the parts its layout needs. Translate picks a formatter by type; an
 * empty optional means there is no text to show.
 */
#include "ui/time_format.h"

#include <cmath>
#include <stdexcept>

#include "ui/number_text.h"
#include "ui/number_unit_conversion.h"

namespace Velloran {

namespace {

// 9223372036854775807 ticks at 10000 to the millisecond, cut to a whole number.
constexpr std::int64_t kMaxSpanMs = 922337203685477;  // the largest span of 100 ns ticks in 64 bits

// Days run on without limit while the other parts wrap. All take the sign of the span: -90 s gives
// -1 minute and -30 seconds.
struct SpanParts {
  std::int64_t days, hours, minutes, seconds;
};

// Validates the duration and splits its millisecond span into components.
SpanParts Split(double seconds) {
  if (std::isnan(seconds)) throw std::invalid_argument("TimeFormat: duration is not a number: NaN");
  // Rounds to the nearest millisecond, halves away from zero: 2.9996 s becomes 3000 ms and counts
  // as 3 seconds, 2.9994 s becomes 2999 ms and counts as 2.
  const double ms = std::trunc(seconds * 1000 + (seconds >= 0 ? 0.5 : -0.5));
  // Checked while still a double, because casting a value outside the 64-bit range is undefined;
  // infinities stop here too.
  if (!(ms <= static_cast<double>(kMaxSpanMs) && ms >= -static_cast<double>(kMaxSpanMs)))
    throw std::invalid_argument("TimeFormat: duration beyond the time-span range: " +
                                NumberText::General(seconds, NumberCulture::Invariant) + " s");
  const auto span = static_cast<std::int64_t>(ms);
  // 93784 s gives 1 day, 2 hours, 3 minutes and 4 seconds.
  return {span / 86400000, span / 3600000 % 24, span / 60000 % 60, span / 1000 % 60};
}

// Smaller units are dropped, not rounded: 7199 s gives 1 hour. Zero, negative and sub-second spans
// give no text.
std::optional<std::string> LargestUnit(double time, const char* d, const char* h, const char* m, const char* s) {
  const SpanParts p = Split(time);
  if (p.days > 0) return TextFormat::Fill(d, {p.days});
  if (p.hours > 0) return TextFormat::Fill(h, {p.hours});
  if (p.minutes > 0) return TextFormat::Fill(m, {p.minutes});
  if (p.seconds > 0) return TextFormat::Fill(s, {p.seconds});
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TimeFormat::Translate(ETimeFormatType type, double time) {
  switch (type) {
    case ETimeFormatType::None:
      return std::nullopt;
    case ETimeFormatType::One:
      return ImageSecondFormat(time);
    case ETimeFormatType::Two:
      return OneUnitFormat(time);
    case ETimeFormatType::Three:
      return DayHourMinuteUnitFormatTwo(time);
    case ETimeFormatType::Four:
      return DayHourMinuteUnitFormatThree(time);
    case ETimeFormatType::Five:
      return MinuteSecondFormat(time);
  }
  // Reached by a number cast to the enum that matches no case.
  throw std::out_of_range("type: " + std::to_string(static_cast<std::int32_t>(type)) +
                          " is not an ETimeFormatType");
}

std::string TimeFormat::ImageSecondFormat(double time) {
  // Called only for its exceptions; the parts are not used.
  Split(time);
  std::string value;
  // Cut, not rounded: 59.99 shows as 59.9. The 32-bit limit holds longer durations at 214748364.7.
  NumberText::AppendGeneral(value, NumberUnitConversion::KeepDecimalPlace(time, 1), NumberCulture::Current);
  return TextFormat::Fill(TextFormat::perSecondFormat, {value});
}

std::optional<std::string> TimeFormat::OneUnitFormat(double time) {
  return LargestUnit(time, "{0}d", "{0}h", "{0}m", "{0}s");
}

std::optional<std::string> TimeFormat::OneUnitFullFormat(double time) {
  return LargestUnit(time, "{0} days", "{0} hours", "{0} minutes", "{0} seconds");
}

// Shows the two largest units: 93784 s gives "01D 02H", 3725 s "01H 02M" and 65 s "01M 05S".
std::string TimeFormat::DayHourMinuteUnitFormatTwo(double time) {
  const SpanParts p = Split(time);
  if (p.days > 0) return TextFormat::Fill("{0:D2}D {1:D2}H", {p.days, p.hours});
  if (p.hours > 0) return TextFormat::Fill("{0:D2}H {1:D2}M", {p.hours, p.minutes});
  return TextFormat::Fill("{0:D2}M {1:D2}S", {p.minutes, p.seconds});
}

std::string TimeFormat::DayHourMinuteUnitFormatThree(double time) {
  const SpanParts p = Split(time);
  if (p.days > 0) return TextFormat::Fill("{0:D2}D {1:D2}H {2:D2}M", {p.days, p.hours, p.minutes});
  return TextFormat::Fill("{0:D2}H {1:D2}M {2:D2}S", {p.hours, p.minutes, p.seconds});
}

std::string TimeFormat::MinuteSecondFormat(double time) {
  const SpanParts p = Split(time);
  // Minutes are those within the hour, so 3725 s passes 2 and 5.
  return TextFormat::Fill(TextFormat::colonFormat, {p.minutes, p.seconds});
}

std::string TimeFormat::HourMinuteSecondFormat(double time) {
  const SpanParts p = Split(time);
  return TextFormat::Fill("{0:D2}:{1:D2}:{2:D2}", {p.hours, p.minutes, p.seconds});
}

}  // namespace Velloran
