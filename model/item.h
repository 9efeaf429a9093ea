#pragma once
// Item: one dish cooked by a producer (a child of its manufacture component),
// and the components that mark a rare or replaced dish.
#include <cstdint>

#include "framework/entity.h"

namespace Velloran {

class Item final : public Entity {
 public:
  std::int32_t configId = 0;  // the dish id, or the producer id for a rare dish
  double price = 0.0;         // dish income at the start of the cook, rare factors included
};

// Marks a rare dish: worth incomeMul times as much, countMul times as many.
class RareItemComponent final : public Entity {
 public:
  std::int32_t incomeMul = 2;
  std::int32_t speedUp = 2;
  std::int32_t countMul = 2;
};

class RareItemComponentSystem {
 public:
  static double SetIncomeMul(const RareItemComponent* self, double v) { return v * self->incomeMul; }
  static float SetSpeedUp(const RareItemComponent* self, float v) { return v * static_cast<float>(self->speedUp); }
  static std::int32_t SetCountMul(const RareItemComponent* self, std::int32_t v) { return v * self->countMul; }
};

// Marks a dish that a replacement offers: adds addValue to the price factor.
class ReplaceItemComponent final : public Entity {
 public:
  float addValue = 0.2f;
};

class ItemSystem {
 public:
  static bool IsRare(const Item* item) { return item != nullptr && item->GetComponent<RareItemComponent>() != nullptr; }
};

}  // namespace Velloran
