/*
 * Writes numbers as text and fills the UI's patterns with them. The general writers for double and
 * float end in one routine that differs only in its digit limit, while whole numbers, including
 * those in patterns, go through AppendPadded. The Append methods add to the caller's string and
 * leave what it already holds; the others build a new one.
 */
#include "ui/number_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "platform/number_culture.h"

namespace Velloran {

namespace {

// printf's %.*G is the general format described in the header, apart from the texts of the
// values that are not finite, the sign of -0 and the separator; std::to_chars writes it without
// reading the C locale.
void AppendGeneralDigits(std::string& out, double value, int precision, NumberCulture culture) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  if (value == 0) value = 0;  // -0 -> 0
  char buf[40];
  // Forty characters are ample: 15 digits with a sign, a point and either leading zeros or a
  // three-digit exponent need little more than twenty.
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  if (r.ec != std::errc()) throw std::logic_error("NumberText: digits do not fit");
  const std::string_view separator = culture == NumberCulture::Current
                                         ? std::string_view(Engine::NumberCulture::DecimalSeparator())
                                         : std::string_view(Engine::NumberCulture::kInvariantDecimalSeparator);
  for (const char* p = buf; p != r.ptr; ++p) {
    // The separator is swapped in while copying because it is a text and may be longer than the
    // one character it replaces.
    if (*p == '.') {
      out += separator;
    } else if (*p == 'e') {
      out += 'E';
    } else {
      out += *p;
    }
  }
}

}  // namespace

void NumberText::AppendGeneral(std::string& out, double value, NumberCulture culture) {
  AppendGeneralDigits(out, value, 15, culture);
}

void NumberText::AppendGeneral(std::string& out, float value, NumberCulture culture) {
  // Widening a float is exact but exposes its binary tail: 0.1f would read 0.100000001490116 at 15
  // digits, while 7 digits give 0.1.
  AppendGeneralDigits(out, static_cast<double>(value), 7, culture);
}

std::string NumberText::General(double value, NumberCulture culture) {
  std::string out;
  AppendGeneral(out, value, culture);
  return out;
}

std::string NumberText::General(float value, NumberCulture culture) {
  std::string out;
  AppendGeneral(out, value, culture);
  return out;
}

std::string NumberText::Integer(std::int64_t value) {
  std::string out;
  AppendPadded(out, value, 1);
  return out;
}

void NumberText::AppendPadded(std::string& out, std::int64_t value, int minDigits) {
  char buf[24];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
  // The sign is cut from the written text rather than removed by negating the value, which would
  // overflow for the smallest 64-bit integer.
  if (!digits.empty() && digits.front() == '-') {
    out += '-';
    digits.remove_prefix(1);
  }
  // Only digits count toward the width, and a longer number is never shortened: 123 at a width of
  // 2 stays 123.
  for (int n = static_cast<int>(digits.size()); n < minDigits; ++n) out += '0';
  out += digits;
}

std::string TextFormat::Fill(std::string_view pattern, std::initializer_list<FormatArg> args) {
  // Room for the pattern and the arguments: a short result stays in the string itself.
  std::size_t room = pattern.size();
  // Twenty characters hold any 64-bit integer with its sign. This is only a reservation, so wide
  // padding or a repeated place holder can still grow the string.
  for (const FormatArg& a : args) room += a.isText_ ? a.text_.size() : 20;
  std::string out;
  out.reserve(room);
  const auto bad = [&](const char* what) {
    return std::invalid_argument("TextFormat: " + std::string(what) + " in \"" + std::string(pattern) + "\"");
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      // A single closing brace outside a place holder is accepted and written like a doubled one.
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
      out += '}';
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) throw bad("unclosed place holder");
    const std::string_view inner = pattern.substr(i + 1, close - i - 1);
    const std::size_t colon = inner.find(':');
    const std::string_view indexText = inner.substr(0, colon);
    std::size_t index = 0;
    const auto ir = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole index text has to be consumed, so {}, {-1} and {0x} are all refused, as is an
    // index too large for the type.
    if (indexText.empty() || ir.ec != std::errc() || ir.ptr != indexText.data() + indexText.size())
      throw bad("malformed place holder");
    if (index >= args.size()) throw bad("place holder without an argument");
    const FormatArg& arg = args.begin()[index];
    if (colon == std::string_view::npos) {
      if (arg.isText_) {
        // The argument goes straight to the output and is not scanned again, so braces inside it
        // stay plain characters.
        out += arg.text_;
      } else {
        NumberText::AppendPadded(out, arg.number_, 1);
      }
    } else {
      const std::string_view spec = inner.substr(colon + 1);
      int width = 0;
      // Skips the format letter, which is checked below; an empty spec must not move the start
      // beyond its end. For D2 this reads a width of 2.
      const auto wr = std::from_chars(spec.data() + (spec.empty() ? 0 : 1), spec.data() + spec.size(), width);
      if (spec.size() < 2 || spec.front() != 'D' || wr.ec != std::errc() || wr.ptr != spec.data() + spec.size())
        throw bad("unknown number format");
      if (arg.isText_) throw bad("number format of a text");
      NumberText::AppendPadded(out, arg.number_, width);
    }
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  return out;
}

std::string TextFormat::TwoVarSplash(std::string_view first, std::string_view second) {
  return Fill(splashFormat, {first, second});
}

}  // namespace Velloran
