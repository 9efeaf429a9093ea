#pragma once
// ProducerManufactureComponent: the dish in a producer's pot. Not saved.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/item.h"

namespace Velloran {

class Producer;
class WrapRepeatedTimer;

class ProducerManufactureComponent final : public Entity, public IAwake {
 public:
  WrapRepeatedTimer* onceTimer = nullptr;  // owned child; never started
  std::int32_t count = 0;
  std::int32_t maxCount = 0;   // dishes per cooking, from the max-count formula at creation
  EntityRef<Item> currentItem;  // the dish in the pot
  float producingOnceTime = 0.0f;  // s the current dish cooks, whole ms
};

class ProducerManufactureComponentSystem {
 public:
  static Producer* GetProducer(const ProducerManufactureComponent* self);
  // Nothing while a dish is in the pot; else a new dish (GenCurrentItem), its
  // cooking time, ProducerManufactureStartEvent.
  static void Start(ProducerManufactureComponent* self);
  // A new Item child (rare when the roll says so) becomes currentItem and the
  // producer's board's currentItem; its price is the dish income with it in place.
  static Item* GenCurrentItem(ProducerManufactureComponent* self);
  // The cooking clock ended: the rare roll's cool-down for a rare dish,
  // ProducerManufactureFinishEvent (currentItem still set), then no currentItem.
  // The Item stays a child until the board's sale releases it (ReleaseItem).
  static void Finish(ProducerManufactureComponent* self);
  static bool IsFinish(const ProducerManufactureComponent* self) { return self->count >= self->maxCount; }
  // Disposes a finished dish once its sale is done; nothing for the dish in the pot.
  static void ReleaseItem(ProducerManufactureComponent* self, Item* item);
};

class ProducerManufactureComponentAwakeSystem final : public AwakeSystem<ProducerManufactureComponent> {
 protected:
  void Awake(ProducerManufactureComponent* self) override;
};

// TimerInvokeType::ProductionOnce: runs one step of count-based cooking.
class ProductionOnceTimer final : public ATimer<ProducerManufactureComponent> {
 protected:
  void Run(ProducerManufactureComponent* self) override;
};

}  // namespace Velloran
