#pragma once
// Production lines of a world: the line collection (ProductionLineComponent)
// and the line (ProductionLine), a chain of producers that unlocks as a whole.
// The collection's record lists one ProductionLineSaveInfo per line in chain
// order; each line's record lists its producers'.
#include <cstdint>
#include <memory>

#include "config/tables.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class ConfigIdUnlockChildDictComponent;
class Producer;
class World;

class ProductionLine final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::ProductionLineSaveInfo> ProductionLineSaveInfo =
      std::make_shared<Velloran::ProductionLineSaveInfo>();
};

class ProductionLineComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::ProductionLineComponentSaveInfo> ProductionLineComponentSaveInfo =
      std::make_shared<Velloran::ProductionLineComponentSaveInfo>();
};

class ProductionLineComponentSystem {
 public:
  static ConfigIdChildDictComponent* GetChildDict(const ProductionLineComponent* self);
  static ConfigIdUnlockChildDictComponent* GetUnlockChildDict(const ProductionLineComponent* self);
  static ProductionLine* GetChild(const ProductionLineComponent* self, std::int32_t configId);
  static ProductionLine* GetFirstChild(const ProductionLineComponent* self);
  static ProductionLine* GetLastUnlockChild(const ProductionLineComponent* self);
  static ProductionLine* GetNextToUnlockChild(const ProductionLineComponent* self);
  // True for a line without a previous line; else the previous line is
  // unlocked with all its producers and ProductionLineSystem::CanUnlock holds.
  static bool CanUnlockChild(const ProductionLineComponent* self, std::int32_t configId);
  static bool UnlockChild(ProductionLineComponent* self, std::int32_t configId);
  // UnlockChild of the first line, then the unlock of its first producer.
  static void UnlockFirstChild(ProductionLineComponent* self);
  // Every line unlocked with all its producers.
  static bool AllUnlock(const ProductionLineComponent* self);
  // Every unlocked producer of every line has its chef (locked ones skipped).
  static bool AllChefUnlock(const ProductionLineComponent* self);
  static World* GetWorld(const ProductionLineComponent* self);
  // Takes the loaded record: each line by configId (records of unknown ids
  // skipped and kept as they are; a line without a record keeps its new-game
  // state and its record joins the list), then latestUnlockConfigId as
  // KeepLatestUnlock says.
  static void DeserializeSaveInfo(ProductionLineComponent* self,
                                  const std::shared_ptr<Velloran::ProductionLineComponentSaveInfo>& record);
};

class ProductionLineSystem {
 public:
  static const DocProductionLine& DocData(const ProductionLine* self);
  static std::int32_t ConfigId(const ProductionLine* self);
  static CurrencyInfo GetUnlockCost(const ProductionLine* self);
  static bool CanUnlock(const ProductionLine* self);
  static bool IsUnlock(const ProductionLine* self);
  // Charges and unlocks into the collection's map, isAvailable and
  // latestUnlockConfigId written, the line available, ProductionLineUnlockEvent.
  // False, changing nothing, when refused.
  static bool Unlock(ProductionLine* self, ProductionLineComponent* lineComponent);

  static ConfigIdChildDictComponent* GetChildDict(const ProductionLine* self);
  static ConfigIdUnlockChildDictComponent* GetUnlockChildDict(const ProductionLine* self);
  static Producer* GetChild(const ProductionLine* self, std::int32_t configId);
  static Producer* GetFirstChild(const ProductionLine* self);
  static bool AllUnlock(const ProductionLine* self);
  static World* GetWorld(const ProductionLine* self);
  static ProductionLineComponent* GetLineComponent(const ProductionLine* self);
  // With the previous producer absent or unlocked: ProducerSystem::CanUnlock /
  // Unlock; else false.
  static bool CanUnlockChild(const ProductionLine* self, std::int32_t configId);
  static bool UnlockChild(ProductionLine* self, std::int32_t configId);

  static bool IsAvailable(const ProductionLine* self);
  static void StartAvailable(ProductionLine* self);
  static void FinishAvailable(ProductionLine* self);

  // Takes the loaded record: unlock state (into the map when set),
  // isAvailable, then each producer by configId (as the lines are taken by
  // the component). A null record changes nothing.
  static void DeserializeSaveInfo(ProductionLine* self, ProductionLineComponent* lineComponent,
                                  const std::shared_ptr<Velloran::ProductionLineSaveInfo>& record);
};

class ProductionLineComponentAwakeSystem final : public AwakeSystem<ProductionLineComponent, std::int32_t> {
 protected:
  void Awake(ProductionLineComponent* self, std::int32_t firstLineId) override;
};

class ProductionLineAwakeSystem final : public AwakeSystem<ProductionLine, std::int32_t> {
 protected:
  void Awake(ProductionLine* self, std::int32_t configId) override;
};

// TimerInvokeType::ProductionLineAvailable: takes one tick off the line's availability countdown.
class ProductionLineAvailableTimer final : public ATimer<ProductionLine> {
 protected:
  void Run(ProductionLine* self) override;
};

}  // namespace Velloran
