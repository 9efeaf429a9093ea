#pragma once
// OrderedMap<K,V>: a hash map that enumerates in insertion order; a removed
// entry's slot is reused by the next insertion (so after removals the order is
// "slot order", as the framework's containers have always behaved).
// Enumeration while inserting or removing is not allowed.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Velloran {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  struct Entry {
    K key;
    V value;
  };

  std::size_t Count() const { return index_.size(); }
  bool Empty() const { return index_.empty(); }

  bool Contains(const K& key) const { return index_.count(key) != 0; }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->value;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second]->value;
  }

  // Adds; false (and no change) when the key is present.
  bool Add(const K& key, V value) {
    if (index_.count(key)) return false;
    std::size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      slots_[slot].emplace(Entry{key, std::move(value)});
    } else {
      slot = slots_.size();
      slots_.emplace_back(Entry{key, std::move(value)});
    }
    index_.emplace(key, slot);
    return true;
  }

  // Sets the value, adding the key at the end when missing.
  V& Set(const K& key, V value) {
    if (V* v = Find(key)) {
      *v = std::move(value);
      return *v;
    }
    Add(key, std::move(value));
    return *Find(key);
  }

  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    Add(key, V{});
    return *Find(key);
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t slot = it->second;
    index_.erase(it);
    slots_[slot].reset();
    free_.push_back(slot);
    if (index_.empty()) {
      slots_.clear();
      free_.clear();
    }
    return true;
  }

  void Clear() {
    index_.clear();
    slots_.clear();
    free_.clear();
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

 private:
  std::vector<std::optional<Entry>> slots_;
  std::vector<std::size_t> free_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Velloran
