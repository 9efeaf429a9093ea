#pragma once
// Worlds: the world collection (WorldComponent, root scene) and the world
// (World) with its lines, boards, ingredients, research and progress. Exactly
// one world is on screen; a hidden world counts seconds and is paid its income
// per second for them when shown again.
#include <cstdint>
#include <memory>

#include "config/tables.h"
#include "framework/et_task.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class ConfigIdUnlockChildDictComponent;
class CuttingBoardComponent;
class FoodIngredientComponent;
class ProductionLineComponent;
class ResearchComponent;

class World final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::WorldSaveInfo> WorldSaveInfo = std::make_shared<Velloran::WorldSaveInfo>();
  bool isShow = false;      // its view is the one on screen
  double saleMoney = 0.0;   // money collected for the sale button
};

class WorldComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::WorldComponentSaveInfo> WorldComponentSaveInfo =
      std::make_shared<Velloran::WorldComponentSaveInfo>();
};

class WorldComponentSystem {
 public:
  // The root scene's world collection, or null.
  static WorldComponent* Instance();
  static ConfigIdChildDictComponent* GetChildDict(const WorldComponent* self);
  static ConfigIdUnlockChildDictComponent* GetUnlockChildDict(const WorldComponent* self);
  static World* GetChild(const WorldComponent* self, std::int32_t configId);
  static World* GetFirstChild(const WorldComponent* self);
  static World* GetCurrent(const WorldComponent* self);
  static World* GetCurrentPre(const WorldComponent* self);
  static World* GetCurrentNext(const WorldComponent* self);
  static void SetPreAsCurrent(WorldComponent* self);
  static void SetNextAsCurrent(WorldComponent* self);
  static void SetFirstAsCurrent(WorldComponent* self);
  static bool UnlockChild(WorldComponent* self, std::int32_t configId);
  static bool UnlockFirstChild(WorldComponent* self);
  // PublishAsync of LoadWorldsEvent / EnterWorldEvent, completing when every
  // handler has.
  static ET::ETTask LoadWorlds(WorldComponent* self);
  static ET::ETTask EnterWorld(WorldComponent* self);
  // Takes the loaded record: each loaded world (by configId) restores from its
  // WorldSaveInfo; records of unknown ids are skipped and kept as they are; a
  // world without a record keeps its new-game state and its record joins the
  // list. Throws std::invalid_argument on a null record.
  static void DeserializeSaveInfo(WorldComponent* self,
                                  const std::shared_ptr<Velloran::WorldComponentSaveInfo>& record);
};

class WorldSystem {
 public:
  static const DocWorld& DocData(const World* self);
  static std::int32_t ConfigId(const World* self);
  static ProductionLineComponent* GetProductionLineComponent(const World* self);
  static CuttingBoardComponent* GetCuttingBoardComponent(const World* self);
  static FoodIngredientComponent* GetFoodIngredientComponent(const World* self);
  static ResearchComponent* GetResearchComponent(const World* self);

  // Free unlock into the collection's map; WorldUnlockEvent. False when unlocked already.
  static bool Unlock(World* self, WorldComponent* worldComponent);
  static bool IsUnlock(const World* self);
  // On screen: pays the seconds counted while hidden; ShowWorldEvent.
  static void Show(World* self);
  // Off screen: starts counting seconds.
  static void Hide(World* self);
  static void StarAccumulateRevenue(World* self);
  // Stops counting; pays income per second x the counted seconds.
  static void StopAccumulateRevenue(World* self);
  static void AddMoney(World* self, double v);
  // Pays and clears saleMoney; returns the amount.
  static double ClearMoney(World* self);

  static double GetMulValue(const World* self);
  static CurrencyInfo GetResetCost(const World* self);
  static std::int32_t GetResetCount(const World* self);
  static bool CanReset(const World* self);
  // Charges the reset price, counts the reset, rebuilds the content (every
  // line, producer, board, ingredient and research item locked again), then
  // awaits WorldResetEvent's handlers. False, changing nothing, when refused.
  static ET::ETTaskT<bool> Reset(World* self);
  static bool ProgressFeatureActivate(World* self, std::int32_t id, std::int32_t value);

  // Restores from a loaded record: unlock, reset count (when present), lines,
  // producers and boards; the world then holds the loaded record.
  static void DeserializeSaveInfo(World* self, const std::shared_ptr<Velloran::WorldSaveInfo>& record);

  // Adds the content components in order and links their records.
  static void AddComponents(World* self);
  static void RemoveComponents(World* self);
};

// Builds every world from TbWorld, unlocks the first, makes it current.
class WorldComponentAwakeSystem final : public AwakeSystem<WorldComponent> {
 protected:
  void Awake(WorldComponent* self) override;
};

class WorldAwakeSystem final : public AwakeSystem<World, std::int32_t> {
 protected:
  void Awake(World* self, std::int32_t configId) override;
};

}  // namespace Velloran
