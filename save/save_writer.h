#pragma once
// Appends the save format's primitive values to a byte buffer: little-endian,
// unaligned, never padded.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "save/save_member.h"

namespace Velloran {

class SaveWriter {
 public:
  // Writes into buffer from its start, growing it as needed; buffer.size() is the
  // capacity, Size() the bytes written.
  explicit SaveWriter(std::vector<std::uint8_t>& buffer) noexcept
      : buffer_(buffer), data_(buffer.data()), capacity_(buffer.size()) {}

  // Makes room for n more bytes: the unchecked puts that follow may write up to n bytes.
  void Reserve(std::size_t n) {
    if (capacity_ - size_ < n) Grow(n);
  }

  void PutByteUnchecked(std::uint8_t byte) noexcept { data_[size_++] = byte; }

  template <SaveFixedValue T>
  void PutUnchecked(T value) noexcept {
    if constexpr (std::same_as<T, bool>) {
      data_[size_++] = value ? 1 : 0;
    } else {
      static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
      unsigned char raw[sizeof(T)];
      std::memcpy(raw, &value, sizeof(T));
      if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
      }
      std::memcpy(data_ + size_, raw, sizeof(T));
      size_ += sizeof(T);
    }
  }

  void PutInt32(std::int32_t value) {
    Reserve(4);
    PutUnchecked(value);
  }

  // Null: head -1. Empty: head 0. Otherwise head ~n (n UTF-8 bytes), the UTF-16 length,
  // then the bytes. Ill-formed UTF-8 is written with U+FFFD in place of each bad subpart.
  // Throws SaveEncodeError for a text of 2^31 bytes or more.
  void PutString(const SaveString& text);

  // A list count as int32; throws SaveEncodeError for 2^31 elements or more.
  void PutListCount(std::size_t count);

  std::size_t Size() const noexcept { return size_; }

 private:
  void Grow(std::size_t n);
  void PutUtf8(std::string_view utf8, std::size_t utf16Units);

  std::vector<std::uint8_t>& buffer_;
  std::uint8_t* data_;
  std::size_t capacity_;
  std::size_t size_ = 0;
};

}  // namespace Velloran
