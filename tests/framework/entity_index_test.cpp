#include "framework/entity_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "framework/entity.h"
#include "framework/id_generator.h"

using namespace Velloran;

namespace {

// Instance ids as the generator makes them (seconds, process 1, counter), so that
// keys of different seconds share low bits, plus arbitrary keys with 0 among them.
std::int64_t KeyOf(int kind, std::uint32_t n) {
  switch (kind) {
    case 0:
      return InstanceIdStruct(100 + n / 64, 1, n % 64).ToLong();
    case 1:
      return static_cast<std::int64_t>(n) * 1024;
    default:
      return static_cast<std::int64_t>(n) - 20;
  }
}

// Adds, removals in the middle of probe runs, growth and clearing, checked
// against a plain map after every step.
TEST(EntityIndex, FindsEveryLiveKeyThroughRandomAddsAndRemoves) {
  std::vector<Ref<Entity>> entities;
  for (int i = 0; i < 600; ++i) entities.push_back(MakeRef<Entity>());
  for (int kind : {0, 1, 2}) {
    for (std::uint32_t range : {12u, 80u, 600u}) {
      std::mt19937 rng(kind * 1000 + range);
      EntityIndex index;
      std::map<std::int64_t, Entity*> model;
      for (int step = 0; step < 4000; ++step) {
        const std::uint32_t n = rng() % range;
        const std::int64_t key = KeyOf(kind, n);
        Entity* e = entities[n].Get();
        if (step == 2500) {
          index.Clear();
          model.clear();
        } else if (rng() % 3 != 0) {
          ASSERT_EQ(index.Add(key, e), model.emplace(key, e).second) << key;
        } else {
          ASSERT_EQ(index.Remove(key), model.erase(key) == 1) << key;
        }
        ASSERT_EQ(index.Count(), model.size());
        if (step % 97 != 0) continue;
        for (std::uint32_t m = 0; m < range; ++m) {
          const std::int64_t k = KeyOf(kind, m);
          auto it = model.find(k);
          Entity* const* found = index.Find(k);
          ASSERT_EQ(found != nullptr, it != model.end()) << k;
          if (found) {
            ASSERT_EQ(*found, it->second);
          }
        }
        std::map<std::int64_t, Entity*> listed;
        for (const auto& [k, v] : index) listed.emplace(k, v);
        ASSERT_EQ(listed, model);
      }
    }
  }
}

}  // namespace
