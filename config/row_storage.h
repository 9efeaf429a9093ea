#pragma once
// RowStorage: the texts and int lists that a table's rows view.
//
// A table reserves one block sized from its asset before reading its rows; what
// does not fit there (a text that grew by replacement characters, a text given by
// ByteBuf::StringCacheFinder) goes to a further block of its own. Blocks never
// move or shrink for the storage's life, moves of the storage included, so a view
// handed out stays valid until the storage is destroyed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Velloran {

class RowStorage {
 public:
  RowStorage() = default;
  RowStorage(const RowStorage&) = delete;
  RowStorage& operator=(const RowStorage&) = delete;
  // The moved-from storage is empty; every view keeps pointing at the same bytes.
  RowStorage(RowStorage&& other) noexcept
      : current_(std::move(other.current_)),
        next_(std::exchange(other.next_, nullptr)),
        left_(std::exchange(other.left_, 0)),
        full_(std::move(other.full_)) {}
  RowStorage& operator=(RowStorage&& other) noexcept {
    if (this != &other) {
      current_ = std::move(other.current_);
      next_ = std::exchange(other.next_, nullptr);
      left_ = std::exchange(other.left_, 0);
      full_ = std::move(other.full_);
    }
    return *this;
  }

  // Makes the first block `bytes` long (nothing for 0). Call once, before any Take.
  void Reserve(std::size_t bytes) {
    if (bytes == 0) return;
    current_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
    next_ = current_.get();
    left_ = bytes;
  }

  // Room for `bytes` bytes aligned to `align` (a power of two up to alignof(max_align_t)),
  // uninitialised and valid for the storage's life.
  std::byte* Take(std::size_t bytes, std::size_t align = 1) {
    const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    if (next_ != nullptr && pad + bytes <= left_) [[likely]] {
      std::byte* at = next_ + pad;
      next_ = at + bytes;
      left_ -= pad + bytes;
      return at;
    }
    return TakeFresh(bytes);
  }

  // A copy of `text` kept here.
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    auto* at = reinterpret_cast<char*>(Take(text.size()));
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
  }
  // A copy of `values` kept here.
  std::span<const std::int32_t> Keep(std::span<const std::int32_t> values) {
    if (values.empty()) return {};
    auto* at = reinterpret_cast<std::int32_t*>(Take(values.size_bytes(), alignof(std::int32_t)));
    std::memcpy(at, values.data(), values.size_bytes());
    return {at, values.size()};
  }

  std::span<const std::int32_t> Keep(std::initializer_list<std::int32_t> values) {
    return Keep(std::span<const std::int32_t>(values.begin(), values.size()));
  }

 private:
  // A block of its own for what does not fit the current one (at least kMinBlock,
  // so that many small keeps share one); the current block's rest is given up.
  std::byte* TakeFresh(std::size_t bytes) {
    static constexpr std::size_t kMinBlock = 4096;
    const std::size_t size = bytes > kMinBlock ? bytes : kMinBlock;
    if (current_) full_.push_back(std::move(current_));
    current_ = std::make_unique_for_overwrite<std::byte[]>(size);
    std::byte* at = current_.get();
    next_ = at + bytes;
    left_ = size - bytes;
    return at;
  }

  std::unique_ptr<std::byte[]> current_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
  std::vector<std::unique_ptr<std::byte[]>> full_;
};

}  // namespace Velloran
