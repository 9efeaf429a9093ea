#pragma once
// BeanBase and the field descriptors of the configuration records.
//
// Every record type R derives from Bean<R> and declares
//   static constexpr std::string_view Name;       // the record's class name
//   static constexpr auto Fields();               // std::tuple of Field<R, T>, in file order
// That one field list drives reading and writing rows (record_io.h), the debug
// text, and the content tools (CSV export, dump, validation).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "config/config_enums.h"

namespace Velloran {

// One field of a record: its name in the table sources and its member.
template <class R, class T>
struct Field {
  using Record = R;
  using Type = T;
  std::string_view name;
  T R::*member;
};

template <class R, class T>
constexpr Field<R, T> MakeField(std::string_view name, T R::*member) noexcept {
  return {name, member};
}

// A record's text and int list: views of storage its table owns (see RowStorage),
// valid for the table's life.
using IntListView = std::span<const std::int32_t>;

template <class T>
concept TextValue = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;
template <class T>
concept IntListValue = std::is_same_v<T, std::vector<std::int32_t>> || std::is_same_v<T, IntListView>;

// The value types a field may have (records use the views; the owning forms are
// the same values held elsewhere, in debug text and cells).
template <class T>
concept FieldValue = std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, bool> || TextValue<T> ||
    IntListValue<T> || ConfigEnum<T>;

// 32-bit FNV-1a of a name: the fixed type identifier of a record type.
constexpr std::int32_t TypeIdOfName(std::string_view name) noexcept {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

// Anything that names its type by a fixed 32-bit identifier.
class ITypeId {
 public:
  virtual std::int32_t GetTypeId() const = 0;

 protected:
  // Protected and not virtual: nothing is destroyed through this interface, so
  // the records (held by value in their tables) pay for no virtual destructor.
  ~ITypeId() = default;
  ITypeId() = default;
  ITypeId(const ITypeId&) = default;
  ITypeId(ITypeId&&) = default;
  ITypeId& operator=(const ITypeId&) = default;
  ITypeId& operator=(ITypeId&&) = default;
};

// The common base of every configuration record; it holds no data.
struct BeanBase : ITypeId {
  std::int32_t GetTypeId() const override = 0;
};

template <class R>
struct Bean : BeanBase {
  // FNV-1a of R::Name: the same for every build.
  static constexpr std::int32_t TypeId() noexcept { return TypeIdOfName(R::Name); }
  std::int32_t GetTypeId() const noexcept final { return TypeId(); }
};

template <class R>
concept ConfigRecord = std::is_base_of_v<Bean<R>, R> && requires {
  { R::Name } -> std::convertible_to<std::string_view>;
  R::Fields();
};

// Calls f(field) for every field descriptor of R, in file order.
template <ConfigRecord R, class F>
constexpr void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, R::Fields());
}

template <ConfigRecord R>
constexpr std::size_t FieldCount() noexcept {
  return std::tuple_size_v<decltype(R::Fields())>;
}

}  // namespace Velloran
