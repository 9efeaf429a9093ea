#pragma once
// The framework's multimaps. MultiMap keeps its keys in ascending order (the
// timer tables file ids under due times); the unordered ones back the event
// system's indexes.
#include <iterator>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/ordered_map.h"

namespace Velloran {

// A key that empties gives its node (and its list's capacity) to the next new
// key, so a table whose keys come and go (due times) allocates nothing once
// it has reached its working size.
template <class T, class K>
class MultiMap {
 public:
  using List = std::vector<K>;
  using Map = std::map<T, List>;
  void Add(const T& t, const K& k) {
    auto it = map_.find(t);
    if (it == map_.end()) it = Insert(t);
    it->second.push_back(k);
  }
  bool Remove(const T& t, const K& k) {
    auto it = map_.find(t);
    if (it == map_.end()) return false;
    auto& list = it->second;
    for (auto li = list.begin(); li != list.end(); ++li) {
      if (*li == k) {
        list.erase(li);
        if (list.empty()) Drop(it);
        return true;
      }
    }
    return false;
  }
  bool Remove(const T& t) {
    auto it = map_.find(t);
    if (it == map_.end()) return false;
    Drop(it);
    return true;
  }
  std::vector<K> GetAll(const T& t) const {
    auto it = map_.find(t);
    return it == map_.end() ? std::vector<K>{} : it->second;
  }
  const List& operator[](const T& t) const {
    auto it = map_.find(t);
    return it == map_.end() ? Empty : it->second;
  }
  K GetOne(const T& t) const {
    auto it = map_.find(t);
    return it == map_.end() || it->second.empty() ? K{} : it->second.front();
  }
  bool Contains(const T& t, const K& k) const {
    auto it = map_.find(t);
    if (it == map_.end()) return false;
    for (const K& v : it->second)
      if (v == k) return true;
    return false;
  }
  bool ContainsKey(const T& t) const { return map_.count(t) != 0; }
  std::size_t Count() const { return map_.size(); }
  bool EmptyMap() const { return map_.empty(); }
  void Clear() {
    while (!map_.empty()) Drop(map_.begin());
  }

  // Ascending access for the timer walk.
  typename Map::iterator begin() { return map_.begin(); }
  typename Map::iterator end() { return map_.end(); }
  typename Map::iterator Erase(typename Map::iterator it) {
    auto next = std::next(it);
    Drop(it);
    return next;
  }

  const List Empty{};

 private:
  static constexpr std::size_t kSpareKept = 1024;
  static constexpr std::size_t kListRoom = 4;

  typename Map::iterator Insert(const T& t) {
    if (spare_.empty()) {
      // Room for a few keys at once, so that a reused node seldom has to grow.
      List list;
      list.reserve(kListRoom);
      return map_.emplace(t, std::move(list)).first;
    }
    typename Map::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = t;
    return map_.insert(std::move(node)).position;
  }
  void Drop(typename Map::iterator it) {
    typename Map::node_type node = map_.extract(it);
    if (spare_.size() >= kSpareKept) return;
    node.mapped().clear();
    spare_.push_back(std::move(node));
  }

  Map map_;
  std::vector<typename Map::node_type> spare_;
};

template <class T, class K, class Hash = std::hash<T>>
class UnOrderMultiMap {
 public:
  void Add(const T& t, const K& k) { map_[t].push_back(k); }
  bool Remove(const T& t, const K& k) {
    auto* list = map_.Find(t);
    if (!list) return false;
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (*it == k) {
        list->erase(it);
        if (list->empty()) map_.Remove(t);
        return true;
      }
    }
    return false;
  }
  std::vector<K> GetAll(const T& t) const {
    const auto* list = map_.Find(t);
    return list ? *list : std::vector<K>{};
  }
  // t's list, or null.
  const std::vector<K>* operator[](const T& t) const { return map_.Find(t); }
  K GetOne(const T& t) const {
    const auto* list = map_.Find(t);
    return list && !list->empty() ? list->front() : K{};
  }
  bool Contains(const T& t, const K& k) const {
    const auto* list = map_.Find(t);
    if (!list) return false;
    for (const K& v : *list)
      if (v == k) return true;
    return false;
  }
  std::size_t Count() const { return map_.Count(); }

 private:
  OrderedMap<T, std::vector<K>, Hash> map_;
};

// Sets keep the order in which their elements were first added.
template <class T, class K, class Hash = std::hash<T>, class KHash = std::hash<K>>
class UnOrderMultiMapSet {
 public:
  class Set {
   public:
    bool Add(const K& k) {
      if (!seen_.insert(k).second) return false;
      items_.push_back(k);
      return true;
    }
    bool Remove(const K& k) {
      if (!seen_.erase(k)) return false;
      for (auto it = items_.begin(); it != items_.end(); ++it)
        if (*it == k) {
          items_.erase(it);
          break;
        }
      return true;
    }
    bool Contains(const K& k) const { return seen_.count(k) != 0; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

   private:
    std::vector<K> items_;
    std::unordered_set<K, KHash> seen_;
  };

  void Add(const T& t, const K& k) { map_[t].Add(k); }
  bool Remove(const T& t, const K& k) {
    Set* s = map_.Find(t);
    if (!s || !s->Remove(k)) return false;
    if (s->empty()) map_.Remove(t);
    return true;
  }
  // t's set, or a new empty set that is not stored.
  Set operator[](const T& t) const {
    const Set* s = map_.Find(t);
    return s ? *s : Set{};
  }
  const Set* Find(const T& t) const { return map_.Find(t); }
  bool Contains(const T& t, const K& k) const {
    const Set* s = map_.Find(t);
    return s && s->Contains(k);
  }
  // The sum of the sizes of all sets.
  std::size_t Count() const {
    std::size_t n = 0;
    map_.ForEach([&](const T&, const Set& s) { n += s.size(); });
    return n;
  }
  const OrderedMap<T, Set, Hash>& GetDictionary() const { return map_; }
  void Clear() { map_.Clear(); }

 private:
  OrderedMap<T, Set, Hash> map_;
};

}  // namespace Velloran
