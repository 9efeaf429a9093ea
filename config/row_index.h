#pragma once
// RowIndex: the key index of a MapTable, built once at load and read only after.
//
// Rows are filed in file order from one array that never moves. While integer keys
// run consecutively from the first row (the usual shape of a table), a key is found
// by its distance from the first key and the index holds no memory of its own. From
// the first key out of that run on, every row is filed in an open-addressing table
// with linear probing, at most half full: one allocation, and a lookup reads one or
// two neighbouring slots.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Velloran {

template <class Key, class R>
class RowIndex {
 public:
  RowIndex() = default;

  // The number of rows that will be filed. Call once, before the first Insert.
  void Reserve(std::size_t rows) noexcept { reserved_ = rows; }

  // Files row under row->*KeyMember; false (nothing filed) when that key is already
  // taken. Rows come in order from one array: each the one after the last filed.
  // Throws std::logic_error past the reservation.
  template <auto KeyMember>
  bool Insert(const R* row) {
    if (size_ >= reserved_) throw std::logic_error("RowIndex: reservation exceeded");
    if (size_ == 0) first_ = row;
    if constexpr (std::is_integral_v<Key>) {
      if (dense_) {
        const Key& key = row->*KeyMember;
        if (size_ == 0 || (row == first_ + size_ && static_cast<std::int64_t>(key) ==
                                                        static_cast<std::int64_t>(first_->*KeyMember) +
                                                            static_cast<std::int64_t>(size_))) {
          ++size_;
          return true;
        }
        dense_ = false;
        slots_.assign(std::bit_ceil(reserved_ * 2), nullptr);
        mask_ = slots_.size() - 1;
        for (std::size_t i = 0; i < size_; ++i) Place<KeyMember>(first_ + i);
      }
    } else if (slots_.empty()) {
      dense_ = false;
      slots_.assign(std::bit_ceil(reserved_ * 2), nullptr);
      mask_ = slots_.size() - 1;
    }
    if (!Place<KeyMember>(row)) return false;
    ++size_;
    return true;
  }

  // The row with that key, or nullptr.
  template <auto KeyMember>
  const R* Find(const Key& key) const {
    if (size_ == 0) return nullptr;
    if constexpr (std::is_integral_v<Key>) {
      if (dense_) {
        const std::int64_t offset =
            static_cast<std::int64_t>(key) - static_cast<std::int64_t>(first_->*KeyMember);
        return offset >= 0 && offset < static_cast<std::int64_t>(size_) ? first_ + offset : nullptr;
      }
    }
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      const R* row = slots_[i];
      if (row == nullptr || row->*KeyMember == key) return row;
    }
  }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }

 private:
  // Puts row in its slot; false when a row of the same key is there.
  template <auto KeyMember>
  bool Place(const R* row) {
    const Key& key = row->*KeyMember;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (slots_[i] == nullptr) {
        slots_[i] = row;
        return true;
      }
      if (slots_[i]->*KeyMember == key) return false;
    }
  }

  std::size_t Slot(const Key& key) const noexcept {
    // Fibonacci hashing spreads the consecutive ids of the tables over the slots.
    const std::uint64_t h = static_cast<std::uint64_t>(std::hash<Key>{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & mask_;
  }

  const R* first_ = nullptr;
  bool dense_ = true;
  std::vector<const R*> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
  std::size_t reserved_ = 0;
};

}  // namespace Velloran
