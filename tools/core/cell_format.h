#pragma once
// The text of one table field in a CSV cell: numbers in their shortest exact form
// (see FormatNumber),
// bools "true"/"false", enumerations by member name (a number for a value that
// names no member), lists as ';'-separated numbers, texts as they are.
#include <optional>
#include <string>
#include <string_view>

#include "config/bean_base.h"
#include "config/record_io.h"
#include "config/row_storage.h"

namespace Velloran::Tools {

// Each parser returns an error text, or nothing when `out` was set.
std::optional<std::string> ParseInt32(std::string_view cell, std::int32_t& out);
std::optional<std::string> ParseInt64(std::string_view cell, std::int64_t& out);
std::optional<std::string> ParseFloat(std::string_view cell, float& out);
std::optional<std::string> ParseDouble(std::string_view cell, double& out);
std::optional<std::string> ParseBool(std::string_view cell, bool& out);
std::optional<std::string> ParseIntList(std::string_view cell, std::vector<std::int32_t>& out);
// A text as it stands; it must be UTF-8, which the game's reader requires (it
// would replace what is not).
std::optional<std::string> ParseText(std::string_view cell, std::string& out);

// The fewest digits that read back to exactly `value`, written out in full
// (500000, 0.25) for a magnitude from 1e-6 up to 1e21 and in exponent form
// (1e+300, 5e-324) beyond; 0 as "0" and -0 as "-0"; "inf", "-inf" and "nan" as
// they are (the validator rejects them).
std::string FormatNumber(float value);
std::string FormatNumber(double value);

template <FieldValue T>
std::optional<std::string> ParseCell(std::string_view cell, T& out) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return ParseInt32(cell, out);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return ParseInt64(cell, out);
  } else if constexpr (std::is_same_v<T, float>) {
    return ParseFloat(cell, out);
  } else if constexpr (std::is_same_v<T, double>) {
    return ParseDouble(cell, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(cell, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ParseText(cell, out);
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    return ParseIntList(cell, out);
  } else {
    if (auto member = EnumFromName<T>(cell)) {
      out = *member;
      return std::nullopt;
    }
    std::int32_t number = 0;
    if (!ParseInt32(cell, number)) {
      out = static_cast<T>(number);
      return std::nullopt;
    }
    std::string names;
    for (const auto& [name, value] : EnumInfo<T>::Members) {
      if (!names.empty()) names += ", ";
      names += name;
    }
    return "\"" + std::string(cell) + "\" is no member of " + std::string(EnumInfo<T>::Name) + " (" + names +
           ")";
  }
}

// ParseCell for a record's field: texts and lists are kept in `storage`.
template <FieldValue T>
std::optional<std::string> ParseField(std::string_view cell, T& out, RowStorage& storage) {
  if constexpr (std::is_same_v<T, std::string_view>) {
    std::string text;
    auto error = ParseText(cell, text);
    if (!error) out = storage.Keep(text);
    return error;
  } else if constexpr (std::is_same_v<T, IntListView>) {
    std::vector<std::int32_t> values;
    auto error = ParseIntList(cell, values);
    if (!error) out = storage.Keep(values);
    return error;
  } else {
    return ParseCell(cell, out);
  }
}

template <FieldValue T>
std::string FormatCell(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (TextValue<T>) {
    return std::string(value);
  } else if constexpr (IntListValue<T>) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i != 0) text += ';';
      text += std::to_string(value[i]);
    }
    return text;
  } else if constexpr (ConfigEnum<T>) {
    return EnumToString(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return FormatNumber(value);
  } else {
    return NumberToText(value);
  }
}

}  // namespace Velloran::Tools
