#pragma once
// OrderedMap<K,V>: a hash map that enumerates in insertion order; a removed
// entry's slot is reused by the next insertion (so after removals the order is
// "slot order", as the framework's containers have always behaved).
// Enumeration while inserting or removing is not allowed.
//
// Memory: the slots and the index are flat arrays that keep their capacity
// when entries go (also through Clear), so a map that is emptied and filled
// again allocates nothing once it has held that many entries. Up to
// kLinearMax slots a lookup scans them; beyond, an open-addressing index
// (linear probing, removal by backward shift) finds the slot.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "framework/live_cell_iterator.h"

namespace Velloran {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  struct Entry {
    K key;
    V value;
  };

  std::size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  bool Contains(const K& key) const { return FindSlot(key) != kNone; }

  V* Find(const K& key) {
    std::uint32_t s = FindSlot(key);
    return s == kNone ? nullptr : &slots_[s]->value;
  }
  const V* Find(const K& key) const {
    std::uint32_t s = FindSlot(key);
    return s == kNone ? nullptr : &slots_[s]->value;
  }

  // Adds; false (and no change) when the key is present.
  bool Add(const K& key, V value) {
    if (FindSlot(key) != kNone) return false;
    Insert(key, std::move(value));
    return true;
  }

  // Sets the value, adding the key at the end when missing.
  V& Set(const K& key, V value) {
    std::uint32_t s = FindSlot(key);
    if (s != kNone) {
      slots_[s]->value = std::move(value);
      return slots_[s]->value;
    }
    return slots_[Insert(key, std::move(value))]->value;
  }

  V& operator[](const K& key) {
    std::uint32_t s = FindSlot(key);
    if (s != kNone) return slots_[s]->value;
    return slots_[Insert(key, V{})]->value;
  }

  bool Remove(const K& key) {
    std::uint32_t s = FindSlot(key);
    if (s == kNone) return false;
    if (indexed_) Unindex(s);
    slots_[s].reset();
    --count_;
    if (count_ == 0) {
      Clear();
    } else {
      free_.push_back(s);
    }
    return true;
  }

  void Clear() {
    slots_.clear();
    free_.clear();
    count_ = 0;
    indexed_ = false;
  }

  // Calls f(key, value) in enumeration order.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& s : slots_)
      if (s) f(s->key, s->value);
  }
  template <class F>
  void ForEach(F&& f) {
    for (auto& s : slots_)
      if (s) f(s->key, s->value);
  }

  // A copy of the values in enumeration order (for walks that may change the map).
  std::vector<V> Values() const {
    std::vector<V> out;
    out.reserve(Count());
    ForEach([&](const K&, const V& v) { out.push_back(v); });
    return out;
  }
  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(Count());
    ForEach([&](const K& k, const V&) { out.push_back(k); });
    return out;
  }

  // Entries in enumeration order (`for (const auto& [key, value] : map)`).
  struct SlotAccess {
    static bool Live(const std::optional<Entry>& s) { return s.has_value(); }
    static const Entry& Get(const std::optional<Entry>& s) { return *s; }
  };
  using ConstIterator = LiveCellIterator<std::optional<Entry>, Entry, SlotAccess>;
  ConstIterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  ConstIterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr std::size_t kLinearMax = 8;

  std::uint32_t FindSlot(const K& key) const {
    if (!indexed_) {
      for (std::size_t s = 0; s < slots_.size(); ++s)
        if (slots_[s] && slots_[s]->key == key) return static_cast<std::uint32_t>(s);
      return kNone;
    }
    const std::size_t mask = index_.size() - 1;
    for (std::size_t i = Hash{}(key) & mask;; i = (i + 1) & mask) {
      std::uint32_t s = index_[i];
      if (s == kNone) return kNone;
      if (slots_[s]->key == key) return s;
    }
  }

  std::uint32_t Insert(const K& key, V value) {
    std::uint32_t s;
    if (!free_.empty()) {
      s = free_.back();
      free_.pop_back();
      slots_[s].emplace(Entry{key, std::move(value)});
    } else {
      s = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back(Entry{key, std::move(value)});
    }
    ++count_;
    if (indexed_) {
      // At most half full: a probe meets an empty cell soon.
      if ((count_ + 1) * 2 > index_.size())
        Reindex();
      else
        IndexSlot(s);
    } else if (slots_.size() > kLinearMax) {
      Reindex();
    }
    return s;
  }

  void IndexSlot(std::uint32_t s) {
    const std::size_t mask = index_.size() - 1;
    std::size_t i = Hash{}(slots_[s]->key) & mask;
    while (index_[i] != kNone) i = (i + 1) & mask;
    index_[i] = s;
  }

  void Reindex() {
    std::size_t size = 16;
    while (size < (count_ + 1) * 2) size *= 2;
    if (index_.size() < size) index_.resize(size);
    std::fill(index_.begin(), index_.end(), kNone);
    indexed_ = true;
    for (std::size_t s = 0; s < slots_.size(); ++s)
      if (slots_[s]) IndexSlot(static_cast<std::uint32_t>(s));
  }

  // Takes slot `s` out of the index, shifting later cells of its probe run back.
  void Unindex(std::uint32_t s) {
    const std::size_t mask = index_.size() - 1;
    std::size_t i = Hash{}(slots_[s]->key) & mask;
    while (index_[i] != s) i = (i + 1) & mask;
    for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
      std::uint32_t t = index_[j];
      if (t == kNone) break;
      std::size_t home = Hash{}(slots_[t]->key) & mask;
      // Move t back to the hole when its home does not lie in (i, j].
      if (((j - home) & mask) >= ((j - i) & mask)) {
        index_[i] = t;
        i = j;
      }
    }
    index_[i] = kNone;
  }

  std::vector<std::optional<Entry>> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> index_;  // slot numbers, kNone for an empty cell
  std::size_t count_ = 0;
  bool indexed_ = false;
};

}  // namespace Velloran
