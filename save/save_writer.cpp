/*
 * Implements the parts of SaveWriter that grow the buffer, check lengths or repair text. PutString
 * cleans ill-formed text before PutUtf8 sees it, so the size limit applies to the bytes really
 * written.
 */
#include "save/save_writer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "save/save_error.h"
#include "save/save_utf8.h"

namespace Velloran {

void SaveWriter::Grow(std::size_t n) {
  // Doubling keeps repeated small puts cheap; an empty buffer starts at 256 bytes.
  const std::size_t capacity = std::max({size_ + n, capacity_ * 2, std::size_t{256}});
  buffer_.resize(capacity);
  // resize may move the storage, so the cached pointer must be fetched again.
  data_ = buffer_.data();
  capacity_ = capacity;
}

void SaveWriter::PutString(const SaveString& text) {
  if (!text) return PutInt32(-1);
  // ~0 is -1, the head for null, so empty text needs its own head.
  if (text->empty()) return PutInt32(0);
  const Utf8Scan scan = ScanUtf8(*text);
  if (scan.wellFormed) return PutUtf8(*text, scan.utf16Units);
  const std::string clean = Utf8Lossy({reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
  PutUtf8(clean, ScanUtf8(clean).utf16Units);
}

void SaveWriter::PutUtf8(std::string_view utf8, std::size_t utf16Units) {
  constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
  if (utf8.size() > kMax) {
    throw SaveEncodeError("text of " + std::to_string(utf8.size()) +
                          " bytes is too long for the save format");
  }
  Reserve(8 + utf8.size());
  // Here n is at least 1, so ~n is -2 or lower: 5 bytes give -6.
  PutUnchecked(static_cast<std::int32_t>(~static_cast<std::int32_t>(utf8.size())));
  PutUnchecked(static_cast<std::int32_t>(utf16Units));
  std::memcpy(data_ + size_, utf8.data(), utf8.size());
  size_ += utf8.size();
}

void SaveWriter::PutListCount(std::size_t count) {
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw SaveEncodeError("list of " + std::to_string(count) + " elements is too long for the save format");
  }
  PutInt32(static_cast<std::int32_t>(count));
}

}  // namespace Velloran
