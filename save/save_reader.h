#pragma once
// Reads the save format's primitive values from one contiguous buffer, without
// copying it. Every read is checked against the bytes left and fails with a
// SaveDecodeError naming the byte offset; nothing is ever read past the end.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "save/save_member.h"

namespace Velloran {

class SaveReader {
 public:
  explicit SaveReader(std::span<const std::uint8_t> data) noexcept : data_(data.data()), size_(data.size()) {}

  std::size_t Offset() const noexcept { return pos_; }
  std::size_t Remaining() const noexcept { return size_ - pos_; }

  std::uint8_t TakeByte() {
    Need(1);
    return data_[pos_++];
  }

  // A bool is true for any byte but 0.
  template <SaveFixedValue T>
  T Take() {
    Need(sizeof(T));
    if constexpr (std::same_as<T, bool>) {
      return data_[pos_++] != 0;
    } else {
      unsigned char raw[sizeof(T)];
      std::memcpy(raw, data_ + pos_, sizeof(T));
      if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
      }
      pos_ += sizeof(T);
      T value;
      std::memcpy(&value, raw, sizeof(T));
      return value;
    }
  }

  // Either form of text; ill-formed UTF-8 or UTF-16 decodes with U+FFFD in its place.
  SaveString TakeString();

  // -1 for the null list. Fails for any other negative count and for a count above
  // the bytes left after it (every element takes at least one byte).
  std::int32_t TakeListCount();

 private:
  void Need(std::size_t n) const {
    if (size_ - pos_ < n) FailEndOfData(n);
  }
  [[noreturn]] void FailEndOfData(std::size_t n) const;

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace Velloran
