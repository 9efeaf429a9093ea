/*
 * Checks the iteration order and lookups of the two framework maps. The ordered map runs beside a
 * plain slot model through long random sequences of adds and removes, and the two are compared as
 * they go. The multimap is filled and emptied over several rounds, so later rounds run on a map
 * that has already held the same keys.
 */
#include "framework/ordered_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "framework/multimap.h"

using namespace Velloran;

namespace {

// The order every framework map has always kept: insertion order, a removed
// entry's slot taken by the next insertion.
struct SlotModel {
  std::vector<std::optional<std::pair<std::int64_t, int>>> slots;
  std::vector<std::size_t> free;
  std::size_t count = 0;
  std::optional<std::size_t> Find(std::int64_t k) const {
    for (std::size_t s = 0; s < slots.size(); ++s)
      if (slots[s] && slots[s]->first == k) return s;
    return std::nullopt;
  }
  // Freed slots are a stack, so the latest one is reused first. With 1, 2, 3 added and 1 then 2
  // removed, adding 4 and 5 gives the order 5, 4, 3. A key already present keeps its old value.
  void Add(std::int64_t k, int v) {
    if (Find(k)) return;
    ++count;
    if (!free.empty()) {
      slots[free.back()] = std::make_pair(k, v);
      free.pop_back();
    } else {
      slots.emplace_back(std::make_pair(k, v));
    }
  }
  void Remove(std::int64_t k) {
    auto s = Find(k);
    if (!s) return;
    slots[*s].reset();
    // Emptying also forgets the free slots. Otherwise, after removing 1 then 2 from a map of two,
    // the next insertions would take slot 1, then slot 0, and come out reversed.
    if (--count == 0) {
      slots.clear();
      free.clear();
    } else {
      free.push_back(*s);
    }
  }
  std::vector<std::pair<std::int64_t, int>> Order() const {
    std::vector<std::pair<std::int64_t, int>> out;
    for (const auto& s : slots)
      if (s) out.push_back(*s);
    return out;
  }
};

// Small and large maps (past the linear scan, into the index), keys that share
// probe runs (multiples of the index size) and removals in the middle of runs.
TEST(OrderedMap, KeepsSlotOrderAndFindsEveryKeyThroughRandomAddsAndRemoves) {
  for (std::int64_t spread : {1, 16, 1024}) {
    for (int range : {6, 40, 400}) {
      // The seed depends on the pair alone, 16040 for spread 16 and range 40, so a failure
      // repeats.
      std::mt19937 rng(static_cast<unsigned>(spread * 1000 + range));
      OrderedMap<std::int64_t, int> map;
      SlotModel model;
      for (int step = 0; step < 20000; ++step) {
        std::int64_t key = static_cast<std::int64_t>(rng() % static_cast<unsigned>(range)) * spread;
        if (rng() % 3 == 0) {
          // The model must be asked before it changes, or the expected result would be that of the
          // new state.
          EXPECT_EQ(map.Remove(key), model.Find(key).has_value());
          model.Remove(key);
        } else {
          EXPECT_EQ(map.Add(key, step), !model.Find(key).has_value());
          model.Add(key, step);
        }
        ASSERT_EQ(map.Count(), model.count) << "step " << step;
        if (step % 97 == 0) {
          std::vector<std::pair<std::int64_t, int>> order;
          for (const auto& [k, v] : map) order.emplace_back(k, v);
          ASSERT_EQ(order, model.Order()) << "spread " << spread << " range " << range << " step " << step;
          // Walks the whole key range, so lookups of absent keys are checked too.
          for (int k = 0; k < range; ++k) {
            const int* v = map.Find(k * spread);
            auto s = model.Find(k * spread);
            ASSERT_EQ(v != nullptr, s.has_value()) << "key " << k * spread;
            if (v) {
              EXPECT_EQ(*v, model.slots[*s]->second);
            }
          }
        }
      }
    }
  }
}

TEST(MultiMap, KeysThatComeAndGoKeepAscendingOrderAndTheirLists) {
  MultiMap<std::int64_t, std::int64_t> map;
  for (int round = 0; round < 3; ++round) {
    map.Add(300, 1);
    map.Add(100, 2);
    map.Add(100, 3);
    map.Add(200, 4);
    std::vector<std::int64_t> keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys.push_back(it->first);
    EXPECT_EQ(keys, (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_EQ(map[100], (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(map[200], (std::vector<std::int64_t>{4}));  // a reused node carries no old ids
    EXPECT_TRUE(map.Remove(100, 2));
    // Removing the last value of a key removes the key; Remove(200) drops a whole list, leaving
    // 300 at begin().
    EXPECT_TRUE(map.Remove(100, 3));
    EXPECT_FALSE(map.ContainsKey(100));
    EXPECT_TRUE(map.Remove(200));
    map.Erase(map.begin());
    EXPECT_TRUE(map.EmptyMap());
  }
}

}  // namespace
