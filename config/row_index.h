#pragma once
// RowIndex: the key index of a MapTable, built once at load and read only after.
//
// Open addressing with linear probing in one array of row pointers (at most half
// full), so that building it makes one allocation whatever the row count and a
// lookup reads one or two neighbouring slots. The rows it points at are owned by
// the table and never move.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velloran {

template <class Key, class R>
class RowIndex {
 public:
  RowIndex() = default;

  // Room for `rows` rows without rehashing. Call once, before the first Insert.
  void Reserve(std::size_t rows) {
    if (rows == 0) return;
    slots_.assign(std::bit_ceil(rows * 2), nullptr);
    mask_ = slots_.size() - 1;
  }

  // Files row under row->*key; false (nothing filed) when that key is already taken.
  // Throws std::logic_error when the reservation is full.
  template <auto KeyMember>
  bool Insert(const R* row) {
    if (2 * (size_ + 1) > slots_.size()) throw std::logic_error("RowIndex: reservation exceeded");
    const Key& key = row->*KeyMember;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      if (slots_[i] == nullptr) {
        slots_[i] = row;
        ++size_;
        return true;
      }
      if (slots_[i]->*KeyMember == key) return false;
    }
  }

  // The row with that key, or nullptr.
  template <auto KeyMember>
  const R* Find(const Key& key) const {
    if (size_ == 0) return nullptr;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
      const R* row = slots_[i];
      if (row == nullptr || row->*KeyMember == key) return row;
    }
  }

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }

 private:
  std::size_t Slot(const Key& key) const noexcept {
    // Fibonacci hashing spreads the consecutive ids of the tables over the slots.
    const std::uint64_t h = static_cast<std::uint64_t>(std::hash<Key>{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & mask_;
  }

  std::vector<const R*> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace Velloran
