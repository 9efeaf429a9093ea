#pragma once
// Reading, writing and debug text of configuration rows, driven by each record's
// field list. A row is its fields in list order, each in its own byte form, with
// nothing between them.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "config/bean_base.h"
#include "config/byte_buf.h"

namespace Velloran {

// --- one value ---------------------------------------------------------------

template <FieldValue T>
void ReadFieldValue(ByteBuf& buf, T& out) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    out = buf.ReadInt();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    out = buf.ReadLong();
  } else if constexpr (std::is_same_v<T, float>) {
    out = buf.ReadFloat();
  } else if constexpr (std::is_same_v<T, double>) {
    out = buf.ReadDouble();
  } else if constexpr (std::is_same_v<T, bool>) {
    out = buf.ReadBool();
  } else if constexpr (std::is_same_v<T, std::string>) {
    buf.ReadString(out);
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    out = buf.ReadIntList();
  } else {
    out = static_cast<T>(buf.ReadInt());
  }
}

template <FieldValue T>
void WriteFieldValue(ByteBuf& buf, const T& value) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    buf.WriteInt(value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    buf.WriteLong(value);
  } else if constexpr (std::is_same_v<T, float>) {
    buf.WriteFloat(value);
  } else if constexpr (std::is_same_v<T, double>) {
    buf.WriteDouble(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    buf.WriteBool(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    buf.WriteString(value);
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    buf.WriteIntList(value);
  } else {
    buf.WriteInt(EnumNumber(value));
  }
}

// Shortest text that reads back to the same number.
template <class T>
requires std::is_arithmetic_v<T> std::string NumberToText(T value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Debug text of one value: numbers in their shortest form, bools "True"/"False",
// enums by member name, texts as they are, lists as "[1,300]".
template <FieldValue T>
std::string FieldValueToString(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i != 0) text += ',';
      text += std::to_string(value[i]);
    }
    return text + "]";
  } else if constexpr (ConfigEnum<T>) {
    return EnumToString(value);
  } else {
    return NumberToText(value);
  }
}

// --- one row -------------------------------------------------------------------

// Reads the fields of `record` in file order. On failure the exception passes
// out and *failingField (when given) names the field being read.
template <ConfigRecord R>
void ReadRecord(ByteBuf& buf, R& record, std::string_view* failingField = nullptr) {
  ForEachField<R>([&](const auto& field) {
    if (failingField != nullptr) *failingField = field.name;
    ReadFieldValue(buf, record.*field.member);
  });
}

template <ConfigRecord R>
R Deserialize(ByteBuf& buf) {
  R record;
  ReadRecord(buf, record);
  return record;
}

template <ConfigRecord R>
void WriteRecord(ByteBuf& buf, const R& record) {
  ForEachField<R>([&](const auto& field) { WriteFieldValue(buf, record.*field.member); });
}

// "{ Id:1,Symbol:K,}": every field as name:value followed by a comma.
template <ConfigRecord R>
std::string RecordToString(const R& record) {
  std::string text = "{ ";
  ForEachField<R>([&](const auto& field) {
    text += field.name;
    text += ':';
    text += FieldValueToString(record.*field.member);
    text += ',';
  });
  return text + "}";
}

}  // namespace Velloran
