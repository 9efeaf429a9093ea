#pragma once
// Cutting boards and food ingredients of a world: the board collection
// (CuttingBoardComponent, saved) and its boards, the ingredient collection
// (FoodIngredientComponent, not saved) and its ingredients. Both collections
// are ConfigIdChildDictComponents with unlocked maps, built from the chains of
// TbCuttingBoard and TbFoodIngredient.
#include <cstdint>
#include <memory>

#include "config/tables.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"
#include "model/item.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class ConfigIdUnlockChildDictComponent;
class FoodIngredient;

// A board: supplies its ingredient to a pot and sells the finished dish.
class CuttingBoard final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::CuttingBoardSaveInfo> CuttingBoardSaveInfo;  // made on awake when null
  bool isWorking = false;                  // its dish is in a pot or waiting for its sale
  EntityRef<Item> currentItem;             // the dish made from this board
  EntityRef<FoodIngredient> foodIngredient;  // set by the board view
};

class CuttingBoardComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::CuttingBoardComponentSaveInfo> CuttingBoardComponentSaveInfo;  // made on awake when null
};

class FoodIngredient final : public Entity, public IAwakeArgs<std::int32_t> {};

class FoodIngredientComponent final : public Entity, public IAwakeArgs<std::int32_t> {};

class CuttingBoardComponentSystem {
 public:
  static ConfigIdChildDictComponent* GetChildDict(const CuttingBoardComponent* self);
  static ConfigIdUnlockChildDictComponent* GetUnlockChildDict(const CuttingBoardComponent* self);
  static CuttingBoard* GetChild(const CuttingBoardComponent* self, std::int32_t configId);
  static CuttingBoard* GetFirstChild(const CuttingBoardComponent* self);
  static CuttingBoard* GetNextToUnlockChild(const CuttingBoardComponent* self);
  // True for a board without a previous board; else CuttingBoardSystem::CanUnlock.
  // False for an id not in the collection.
  static bool CanUnlockChild(const CuttingBoardComponent* self, std::int32_t configId);
  static bool UnlockChild(CuttingBoardComponent* self, std::int32_t configId);
  static bool UnlockFirstChild(CuttingBoardComponent* self);
  // Takes the loaded record: each board its record by configId (the later of
  // two wins), its unlock state from isunlock (an unlocked board joins the
  // unlocked map, a locked one leaves it), and latestUnlockConfigId as
  // KeepLatestUnlock says. A board without a record keeps its state and its
  // record is appended to the loaded list. A null record changes nothing.
  // The collection then holds the loaded record.
  static void DeserializeSaveInfo(CuttingBoardComponent* self,
                                  const std::shared_ptr<Velloran::CuttingBoardComponentSaveInfo>& record);
};

class CuttingBoardSystem {
 public:
  static const DocCuttingBoard& DocData(const CuttingBoard* self);
  static std::int32_t ConfigId(const CuttingBoard* self);
  static CurrencyInfo GetUnlockCost(const CuttingBoard* self);
  static bool CanUnlock(const CuttingBoard* self);
  static bool IsUnlock(const CuttingBoard* self);
  // Charges the price, unlocks into the collection's map, writes isunlock and
  // latestUnlockConfigId, publishes CuttingBoardUnlockEvent. False, changing
  // nothing, when refused.
  static bool Unlock(CuttingBoard* self, CuttingBoardComponent* boardComponent);
  // The same for free (an advertisement's reward).
  static bool AdUnlock(CuttingBoard* self, CuttingBoardComponent* boardComponent);
};

class FoodIngredientComponentSystem {
 public:
  static ConfigIdChildDictComponent* GetChildDict(const FoodIngredientComponent* self);
  static ConfigIdUnlockChildDictComponent* GetUnlockChildDict(const FoodIngredientComponent* self);
  static FoodIngredient* GetChild(const FoodIngredientComponent* self, std::int32_t configId);
  static FoodIngredient* GetFirstChild(const FoodIngredientComponent* self);
  // FoodIngredientSystem::Unlock of that ingredient; false when the id is not
  // in the collection or it is unlocked already.
  static bool UnlockChild(FoodIngredientComponent* self, std::int32_t configId);
  static bool UnlockFirstChild(FoodIngredientComponent* self);
  // A uniformly drawn unlocked ingredient; null when none is unlocked.
  static FoodIngredient* GetRandomChild(const FoodIngredientComponent* self);
  // The reaction to ProducerUnlockEvent: on the world on screen, unlocks the
  // producer's DocProducer.FoodIngredientId. Nothing when there is no current
  // world or the id is not in its collection.
  static bool UnlockForProducer(const Entity* producer);
};

class FoodIngredientSystem {
 public:
  static const DocFoodIngredient& DocData(const FoodIngredient* self);
  static CurrencyInfo GetUnlockCost(const FoodIngredient*) { return CurrencyInfo::Money(0); }
  static bool Unlock(FoodIngredient* self, FoodIngredientComponent* collection);
  static bool IsUnlock(const FoodIngredient* self);
};

// (configId): record with configId, locked; ConfigIdComponent with the chain; WrapUnlockComponent.
class CuttingBoardAwakeSystem final : public AwakeSystem<CuttingBoard, std::int32_t> {
 protected:
  void Awake(CuttingBoard* self, std::int32_t configId) override;
};

// (first board id): the record when none is linked, the collection, the chain walk.
class CuttingBoardComponentAwakeSystem final : public AwakeSystem<CuttingBoardComponent, std::int32_t> {
 protected:
  void Awake(CuttingBoardComponent* self, std::int32_t firstId) override;
};

class FoodIngredientAwakeSystem final : public AwakeSystem<FoodIngredient, std::int32_t> {
 protected:
  void Awake(FoodIngredient* self, std::int32_t configId) override;
};

class FoodIngredientComponentAwakeSystem final : public AwakeSystem<FoodIngredientComponent, std::int32_t> {
 protected:
  void Awake(FoodIngredientComponent* self, std::int32_t firstId) override;
};

}  // namespace Velloran
