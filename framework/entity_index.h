#pragma once
// EntityIndex: the live entities by InstanceId, as Root keeps them. One flat
// open-addressing table (linear probing, removal by backward shift) of key and
// entity side by side, so an insert, a removal and a lookup each touch one
// short run of cells. It keeps its capacity when entries go: a steady flow of
// entities allocates nothing. Enumeration follows the table, not the order of
// insertion, and is not allowed while entries are added or removed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/live_cell_iterator.h"

namespace Velloran {

class Entity;

class EntityIndex {
 public:
  struct Entry {
    std::int64_t key;
    Entity* value;  // null: an empty cell
  };

  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  Entity* const* Find(std::int64_t key) const {
    if (count_ == 0) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      const Entry& c = cells_[i];
      if (c.value == nullptr) return nullptr;
      if (c.key == key) return &c.value;
    }
  }
  bool Contains(std::int64_t key) const { return Find(key) != nullptr; }

  // Adds; false (and no change) when the key is present. `entity` is not null.
  bool Add(std::int64_t key, Entity* entity) {
    if ((count_ + 1) * 2 > cells_.size()) Grow();
    std::size_t i = Home(key);
    for (; cells_[i].value != nullptr; i = (i + 1) & mask_)
      if (cells_[i].key == key) return false;
    cells_[i] = Entry{key, entity};
    ++count_;
    return true;
  }

  bool Remove(std::int64_t key) {
    if (count_ == 0) return false;
    std::size_t i = Home(key);
    for (;; i = (i + 1) & mask_) {
      if (cells_[i].value == nullptr) return false;
      if (cells_[i].key == key) break;
    }
    // Move back each later cell of the run whose home does not lie in (i, j].
    for (std::size_t j = (i + 1) & mask_; cells_[j].value != nullptr; j = (j + 1) & mask_) {
      if (((j - Home(cells_[j].key)) & mask_) >= ((j - i) & mask_)) {
        cells_[i] = cells_[j];
        i = j;
      }
    }
    cells_[i] = Entry{0, nullptr};
    --count_;
    return true;
  }

  // Empties the table, keeping its capacity.
  void Clear() {
    if (count_ == 0) return;
    for (Entry& c : cells_) c = Entry{0, nullptr};
    count_ = 0;
  }

  // Entries in table order (`for (const auto& [instanceId, entity] : index)`).
  struct CellAccess {
    static bool Live(const Entry& c) { return c.value != nullptr; }
    static const Entry& Get(const Entry& c) { return c; }
  };
  using ConstIterator = LiveCellIterator<Entry, Entry, CellAccess>;
  ConstIterator begin() const { return {cells_.data(), cells_.data() + cells_.size()}; }
  ConstIterator end() const { return {cells_.data() + cells_.size(), cells_.data() + cells_.size()}; }

 private:
  // Instance ids of one second differ in their low bits and repeat them every
  // second: a multiplicative mix spreads both over the table.
  std::size_t Home(std::int64_t key) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> shift_);
  }

  // Doubles the table (at most half full afterwards).
  void Grow() {
    std::vector<Entry> old;
    old.swap(cells_);
    std::size_t size = old.empty() ? 16 : old.size() * 2;
    cells_.assign(size, Entry{0, nullptr});
    mask_ = size - 1;
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    for (const Entry& e : old) {
      if (e.value == nullptr) continue;
      std::size_t i = Home(e.key);
      while (cells_[i].value != nullptr) i = (i + 1) & mask_;
      cells_[i] = e;
    }
  }

  std::vector<Entry> cells_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
  unsigned shift_ = 64;
};

}  // namespace Velloran
