#pragma once
// StringUtil: debug text of lists, arrays, dictionaries and configuration records.
//
// An element is written as a record field would be (config/record_io.h): numbers
// in their shortest form, bools "True"/"False", enums by member name, texts as
// they are, int lists as "[1,300]"; a configuration record (or a pointer to one,
// "null" when empty) in its RecordToString form.
#include <array>
#include <cstddef>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/bean_base.h"
#include "config/record_io.h"

namespace Velloran {

namespace detail {

template <class T>
concept PairLike = requires(const T& p) {
  p.first;
  p.second;
};

}  // namespace detail

struct StringUtil {
  template <class T>
  static std::string ElementToString(const T& value) {
    if constexpr (FieldValue<T>) {
      return FieldValueToString(value);
    } else if constexpr (ConfigRecord<T>) {
      return RecordToString(value);
    } else if constexpr (std::is_pointer_v<T> && ConfigRecord<std::remove_cv_t<std::remove_pointer_t<T>>>) {
      return value ? RecordToString(*value) : std::string("null");
    } else if constexpr (std::is_arithmetic_v<T>) {
      return NumberToText(value);
    } else {
      static_assert(std::is_convertible_v<const T&, std::string_view>, "no debug text for this element type");
      return std::string(std::string_view(value));
    }
  }

  // "[" + the elements joined by "," + "]": [1,300]; [] when empty.
  template <std::ranges::input_range C>
  requires(!detail::PairLike<std::ranges::range_value_t<C>>) static std::string CollectionToString(const C& items) {
    std::string text = "[";
    bool first = true;
    for (const auto& item : items) {
      if (!first) text += ',';
      first = false;
      text += ElementToString(item);
    }
    return text + "]";
  }

  // "{" + key:value joined by "," + "}" in the dictionary's own order: {1:K,2:M}; {} when empty.
  template <std::ranges::input_range D>
  requires detail::PairLike<std::ranges::range_value_t<D>>
  static std::string CollectionToString(const D& dictionary) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : dictionary) {
      if (!first) text += ',';
      first = false;
      text += ElementToString(key);
      text += ':';
      text += ElementToString(value);
    }
    return text + "}";
  }

  // The list form of an array.
  template <class T>
  static std::string ArrayToString(std::span<const T> items) {
    return CollectionToString(items);
  }
  template <class T, std::size_t N>
  static std::string ArrayToString(const T (&items)[N]) {
    return CollectionToString(std::span<const T>(items));
  }
  template <class T, std::size_t N>
  static std::string ArrayToString(const std::array<T, N>& items) {
    return CollectionToString(std::span<const T>(items));
  }

  // Every field of a configuration record in file order, each as "{name} = {value},":
  // "Id = 1,Symbol = K,".
  template <ConfigRecord R>
  static std::string ToStr(const R& record) {
    std::string text;
    ForEachField<R>([&](const auto& field) {
      text += field.name;
      text += " = ";
      text += FieldValueToString(record.*field.member);
      text += ',';
    });
    return text;
  }
};

}  // namespace Velloran
