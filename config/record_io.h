#pragma once
// Reading, writing and debug text of configuration rows, driven by each record's
// field list. A row is its fields in list order, each in its own byte form, with
// nothing between them.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "config/bean_base.h"
#include "config/byte_buf.h"

namespace Velloran {

// --- one value ---------------------------------------------------------------

// Texts and lists read into views are kept in `storage`.
template <FieldValue T>
void ReadFieldValue(ByteBuf& buf, T& out, RowStorage& storage) {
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
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    out = buf.ReadString(storage);
  } else if constexpr (std::is_same_v<T, IntListView>) {
    out = buf.ReadIntList(storage);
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
  } else if constexpr (TextValue<T>) {
    buf.WriteString(value);
  } else if constexpr (IntListValue<T>) {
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
  } else if constexpr (TextValue<T>) {
    return std::string(value);
  } else if constexpr (IntListValue<T>) {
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

// Whether R has a text or list field (its rows need a RowStorage).
template <ConfigRecord R>
constexpr bool HasViewFields() noexcept {
  bool any = false;
  ForEachField<R>([&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::Type;
    any = any || std::is_same_v<T, std::string_view> || std::is_same_v<T, IntListView>;
  });
  return any;
}

// Bytes enough for the texts and lists of rows read from `assetBytes` bytes when
// every text is well-formed: a text takes no more than its bytes, a list at most
// four bytes (an int32 and its alignment) for each of its bytes and its count's.
template <ConfigRecord R>
constexpr std::size_t RowStorageBound(std::size_t assetBytes) noexcept {
  bool lists = false;
  ForEachField<R>([&](const auto& field) {
    lists = lists || std::is_same_v<typename std::remove_cvref_t<decltype(field)>::Type, IntListView>;
  });
  if (!HasViewFields<R>()) return 0;
  return lists ? assetBytes * sizeof(std::int32_t) : assetBytes;
}

// Reads the fields of `record` in file order, its texts and lists kept in
// `storage`. On failure the exception passes out and *failingField (when given)
// names the field being read.
template <ConfigRecord R>
void ReadRecord(ByteBuf& buf, R& record, RowStorage& storage, std::string_view* failingField = nullptr) {
  ForEachField<R>([&](const auto& field) {
    if (failingField != nullptr) *failingField = field.name;
    ReadFieldValue(buf, record.*field.member, storage);
  });
}

// Points the texts and lists of `record` at copies kept in `storage`, so that the
// record outlives the table it was copied from.
template <ConfigRecord R>
void KeepViewsIn(R& record, RowStorage& storage) {
  ForEachField<R>([&](const auto& field) {
    using T = typename std::remove_cvref_t<decltype(field)>::Type;
    if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, IntListView>)
      record.*field.member = storage.Keep(record.*field.member);
  });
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
