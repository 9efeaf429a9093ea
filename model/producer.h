#pragma once
// Producer: one cooking station of a production line, with its level, reset,
// stars, unlock, dish choice, manufacture, chef and rare-dish roll. Its record
// ProducerSaveInfo links the unlock, level, reset and star records.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/tables.h"
#include "framework/et_task.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"
#include "model/cutting_board.h"
#include "save/save_records.h"

namespace Velloran {

class ProductionLine;
class World;
class WrapCoolDownComponent;
class WrapRandomChooseList;

class Producer final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::ProducerSaveInfo> ProducerSaveInfo = std::make_shared<Velloran::ProducerSaveInfo>();
  EntityRef<CuttingBoard> cuttingBoard;  // the board whose dish the pot cooks; none between cooks
};

// The producer's dish choice (operations in ItemProductionComponentSystem).
// Carries a WrapInt whose value is the current dish id. Not saved.
class ProductionListComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  float priceMul = 1.0f;  // dish price factor
};

// The producer's rare-dish roll.
class ProducerGemRareItemComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  WrapCoolDownComponent* coolDownComponent = nullptr;  // owned child
  std::int64_t coolDownDuration = 0;                   // ms; 0 = no cool-down
  WrapRandomChooseList* randomChooseList = nullptr;    // owned child: the producer id
  std::int32_t random = 0;                             // base chance in percent
};

class ProducerSystem {
 public:
  static const DocProducer& DocData(const Producer* self);
  static std::int32_t ConfigId(const Producer* self);

  // {Money, 0} for the first producer of the first line of the first world,
  // else {Money, the unlock formula}.
  static CurrencyInfo GetUnlockCost(const Producer* self);
  static CurrencyInfo GetLevelUpCost(const Producer* self);
  static CurrencyInfo GetResetCost(const Producer* self);

  static bool CanUnlock(const Producer* self);
  static bool IsUnlock(const Producer* self);
  // No previous producer, or that producer of the same line is unlocked.
  static bool IsPreUnlock(const Producer* self);
  // Charges, unlocks into the line's map, offers the rare-dish feature the
  // producer's id and level, shows the line's interstitial when its row asks
  // for one, publishes ProducerUnlockEvent. False, changing nothing, when refused.
  static bool Unlock(Producer* self, ProductionLine* productionLine);

  static bool CanLevelUp(const Producer* self);
  // Charges and levels up; rare-dish feature; ProducerLevelUpEvent; then a star
  // at every interval: one gem (GemRefreshEvent) before ProducerStarEvent.
  static bool LevelUp(Producer* self);

  static bool CanReset(const Producer* self);
  // At the maximum level with resets left.
  static bool IsRequiredReset(const Producer* self);
  // Pays the gems, counts the reset, level back to 1; ProducerResetEvent.
  static bool Reset(Producer* self);
  // The same without a price (an advertisement's reward).
  static bool DoReset(Producer* self);
  // Resets at their positive maximum and level at its maximum.
  static bool IsMax(const Producer* self);

  static ProductionLine* GetLine(const Producer* self);
  static World* GetWorld(const Producer* self);

  // Starts a cook of the board's dish: cuttingBoard set, chef cooking, the
  // manufacture started, the producer view frying.
  static void StartProducing(Producer* self, CuttingBoard* board);
  // After the take-out. Without automatic producing the chef stops and the
  // board is dropped at once; with it, after ChefAutoOperateInterval whole
  // seconds of the game clock the board view sells the dish, then the same.
  // A producer disposed during the wait is left alone.
  static ET::ETTask FinishProducing(Producer* self);
  // The chef is hired, or the HUD's temporary chef works.
  static bool IsAutoProducing(const Producer* self);

  // Takes the loaded record (by configId): unlock, level, reset and star
  // states copied back, the chef's flag, unlocked producers into the line's
  // map. The level is held to 1..MaxLevel, the resets to the rows of
  // TbProducerReset and the stars to the most the producer can gain. A null
  // record changes nothing.
  static void DeserializeSaveInfo(Producer* self, ProductionLine* line,
                                  const std::shared_ptr<Velloran::ProducerSaveInfo>& record);
};

class ItemProductionComponentSystem {
 public:
  static std::int32_t GetItemId(const ProductionListComponent* self);
  static CurrencyInfo GetReplaceCost(const ProductionListComponent* self);
};

class ProducerGemRareItemComponentSystem {
 public:
  // -1 while the rare-dish feature is off or a cool-down runs; else, with
  // n = RandomNumber(0, 100), the producer id when n < random + the rare
  // bonus, -1 otherwise.
  static std::int32_t GenRareItemId(ProducerGemRareItemComponent* self);
  static void StartCoolDown(ProducerGemRareItemComponent* self);
  static void OnInitialize(ProducerGemRareItemComponent* self, const std::vector<std::int32_t>& ids);
};

// (configId): the components in order and the record links.
class ProducerAwakeSystem final : public AwakeSystem<Producer, std::int32_t> {
 protected:
  void Awake(Producer* self, std::int32_t configId) override;
};

class ProductionListComponentAwakeSystem final : public AwakeSystem<ProductionListComponent, std::int32_t> {
 protected:
  void Awake(ProductionListComponent* self, std::int32_t originItemId) override;
};

class ProducerGemRareItemComponentAwakeSystem final : public AwakeSystem<ProducerGemRareItemComponent, std::int32_t> {
 protected:
  void Awake(ProducerGemRareItemComponent* self, std::int32_t producerId) override;
};

}  // namespace Velloran
