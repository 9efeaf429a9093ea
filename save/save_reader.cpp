/*
 * Decodes the two length-prefixed parts of the save format, texts and list counts, and raises the
 * reader's end-of-data error. Byte lengths and counts are held against the bytes left before they
 * are used, so a damaged length ends in a SaveDecodeError and not in a huge allocation.
 */
#include "save/save_reader.h"

#include <string>

#include "save/save_error.h"
#include "save/save_utf8.h"

namespace Velloran {

void SaveReader::FailEndOfData(std::size_t n) const {
  throw SaveDecodeError(SaveDecodeErrorKind::EndOfData, pos_,
                        "needs " + std::to_string(n) + (n == 1 ? " byte, " : " bytes, ") +
                            std::to_string(size_ - pos_) + " left");
}

SaveString SaveReader::TakeString() {
  // Length errors point at the prefix itself, not at the bytes after it.
  const std::size_t at = pos_;
  const std::int64_t head = Take<std::int32_t>();
  if (head == -1) return std::nullopt;
  if (head == 0) return std::string();
  const auto left = static_cast<std::int64_t>(Remaining());
  if (head < -1) {
    // A head of -6 announces 5 bytes of UTF-8; 64-bit arithmetic keeps the lowest int32 from
    // overflowing when negated.
    const std::int64_t utf8Bytes = -head - 1;
    const std::int64_t utf16Units = Take<std::int32_t>();
    if (utf16Units > 0 && utf16Units > 3 * (left + 1)) {
      throw SaveDecodeError(SaveDecodeErrorKind::Length, at,
                            "text of " + std::to_string(utf16Units) + " UTF-16 units is longer than the " +
                                std::to_string(left) + " bytes left can hold");
    }
    if (utf8Bytes > static_cast<std::int64_t>(Remaining())) {
      throw SaveDecodeError(SaveDecodeErrorKind::Length, at,
                            "text of " + std::to_string(utf8Bytes) + " UTF-8 bytes exceeds the " +
                                std::to_string(Remaining()) + " bytes left");
    }
    const auto n = static_cast<std::size_t>(utf8Bytes);
    const std::string_view raw(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    if (ScanUtf8(raw).wellFormed) return std::string(raw);
    // pos_ is already past the text, so step back by n to reach its first byte.
    return Utf8Lossy({data_ + pos_ - n, n});
  }
  if (head > left) {
    throw SaveDecodeError(SaveDecodeErrorKind::Length, at,
                          "text of " + std::to_string(head) + " UTF-16 units exceeds the " +
                              std::to_string(left) + " bytes left");
  }
  const auto n = static_cast<std::size_t>(head) * 2;
  // head counts units of 2 bytes: with 12 bytes left, 10 units pass the check above but need 20
  // bytes and fail here.
  Need(n);
  pos_ += n;
  return Utf16LeToUtf8Lossy({data_ + pos_ - n, n});
}

std::int32_t SaveReader::TakeListCount() {
  const std::size_t at = pos_;
  const std::int32_t count = Take<std::int32_t>();
  if (count == -1) return -1;
  if (count < 0) {
    throw SaveDecodeError(SaveDecodeErrorKind::NegativeCount, at, "list count " + std::to_string(count));
  }
  if (static_cast<std::size_t>(count) > Remaining()) {
    throw SaveDecodeError(SaveDecodeErrorKind::Length, at,
                          "list count " + std::to_string(count) + " exceeds the " +
                              std::to_string(Remaining()) + " bytes left");
  }
  return count;
}

}  // namespace Velloran
