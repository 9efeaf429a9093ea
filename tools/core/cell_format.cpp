/*
 * Turns the text of a table cell into a typed value and floating-point values back into text. The
 * number parsers share one template that trims the cell and insists that the number fills it; the
 * list parser splits at semicolons and sends each item through the int32 parser. Failure is
 * reported as a returned message, not an exception. On failure the scalar and text parsers leave
 * `out` untouched, while the list parser may leave the elements read before the bad one.
 */
#include "tools/core/cell_format.h"

#include <charconv>
#include <cmath>

#include "config/byte_buf.h"

namespace Velloran::Tools {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "text" followed by `rest`; built by appends (g++ 12 at -O3 misreports `"\"" + string` as -Wrestrict).
std::string Quoted(std::string_view text, std::string_view rest) {
  std::string message;
  message.reserve(text.size() + rest.size() + 2);
  return message.append(1, '"').append(text).append(1, '"').append(rest);
}

template <class T>
std::optional<std::string> ParseNumber(std::string_view cell, T& out, const char* kind) {
  const std::string_view text = Trim(cell);
  if (text.empty()) return std::string("empty cell, expected ") + kind;
  T value{};
  const char* first = text.data();
  // std::from_chars accepts a leading minus but no plus, so "+5" needs the sign skipped.
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use: "12x" yields 12 without an
  // error, and only the end check rejects it.
  if (ec != std::errc() || end != text.data() + text.size()) {
    return Quoted(text, ec == std::errc::result_out_of_range ? " is out of range for " : " is not ").append(kind);
  }
  out = value;
  return std::nullopt;
}

template <class T>
std::string FormatReal(T value) {
  // The fixed form of the largest double has 309 digits.
  char text[400];
  const T magnitude = std::fabs(value);
  // Left to itself to_chars picks the shorter form, "5e+05" for 500000, hence the explicit fixed
  // format. Infinities and NaN fail these comparisons and take the plain overload.
  const bool inFull = magnitude == 0 || (magnitude >= T(1e-6) && magnitude < T(1e21));
  const auto result = inFull ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                             : std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero; result.ptr marks the end of the text.
  return std::string(text, result.ptr);
}

}  // namespace

std::string FormatNumber(float value) {
  return FormatReal(value);
}

std::string FormatNumber(double value) {
  return FormatReal(value);
}

std::optional<std::string> ParseInt32(std::string_view cell, std::int32_t& out) {
  return ParseNumber(cell, out, "an int32");
}

std::optional<std::string> ParseInt64(std::string_view cell, std::int64_t& out) {
  return ParseNumber(cell, out, "an int64");
}

std::optional<std::string> ParseFloat(std::string_view cell, float& out) {
  return ParseNumber(cell, out, "a float32");
}

std::optional<std::string> ParseDouble(std::string_view cell, double& out) {
  return ParseNumber(cell, out, "a float64");
}

std::optional<std::string> ParseBool(std::string_view cell, bool& out) {
  const std::string_view text = Trim(cell);
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "true" || lower == "1") {
    out = true;
  } else if (lower == "false" || lower == "0") {
    out = false;
  } else {
    return Quoted(text, " is not a bool (true or false)");
  }
  return std::nullopt;
}

std::optional<std::string> ParseText(std::string_view cell, std::string& out) {
  const std::string decoded =
      DecodeUtf8Lossy({reinterpret_cast<const std::uint8_t*>(cell.data()), cell.size()});
  // The decoder replaces malformed input, so any difference from the cell means it was not UTF-8.
  // If the first two bytes match and the third differs, `at` is 2 and the message says byte 3.
  if (decoded != cell) {
    std::size_t at = 0;
    while (at < cell.size() && at < decoded.size() && cell[at] == decoded[at]) ++at;
    return "is not UTF-8 text (from byte " + std::to_string(at + 1) + " of the cell)";
  }
  out = std::string(cell);
  return std::nullopt;
}

std::optional<std::string> ParseIntList(std::string_view cell, std::vector<std::int32_t>& out) {
  out.clear();
  // A blank cell is the empty list; past this point an empty item is an error.
  if (Trim(cell).empty()) return std::nullopt;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = cell.find(';', start);
    std::int32_t value = 0;
    // For "7; 8" the items are "7" and " 8", which ParseInt32 trims. "7;" leaves an empty second
    // item and fails as list element 2.
    const std::string_view item = cell.substr(start, end == std::string_view::npos ? end : end - start);
    if (auto error = ParseInt32(item, value))
      return "list element " + std::to_string(out.size() + 1) + ": " + *error;
    out.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace Velloran::Tools
