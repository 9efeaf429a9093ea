#pragma once
// WrapRandomChooseList: a list of ints to draw from uniformly. Not saved.
#include <cstdint>
#include <vector>

#include "framework/entity.h"

namespace Velloran {

class WrapRandomChooseList final : public Entity {
 public:
  std::vector<std::int32_t> list;
};

class WrapRandomChooseListSystem {
 public:
  // Appends the values.
  static void OnInitialize(WrapRandomChooseList* self, const std::vector<std::int32_t>& values);
  // An entry drawn with RandomGenerator::RandomNumber(0, count), each equally
  // likely. Throws std::out_of_range on an empty list.
  static std::int32_t Choose(const WrapRandomChooseList* self);
};

}  // namespace Velloran
