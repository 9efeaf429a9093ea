#pragma once
// ProfitBoostComponent (a component of the store): income x2 for a time bought
// with gems, one ProfitBoostPurchaseItem per TbProfitBoost row. The countdown
// ticks every 1000 ms of the unscaled clock (timer id 1102) and is written
// through to ProfitBoostComponentSaveInfo, so a running boost survives a
// restart.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class Reward;
class WrapRepeatedRestTimer;
struct DocProfitBoost;

class ProfitBoostComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::ProfitBoostComponentSaveInfo> ProfitBoostComponentSaveInfo =
      std::make_shared<Velloran::ProfitBoostComponentSaveInfo>();
  WrapRepeatedRestTimer* actionTimer = nullptr;  // owned child; its record is linked into ours
};

// One profit-boost offer.
class ProfitBoostPurchaseItem final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::int32_t configId = 0;  // TbProfitBoost id
  Reward* reward = nullptr;   // owned child, DocProfitBoost.RewardId
};

class ProfitBoostComponentSystem {
 public:
  static ConfigIdChildDictComponent* GetChildDict(const ProfitBoostComponent* self);
  // 2 while the countdown runs, else 1.
  static std::int32_t GetValue(const ProfitBoostComponent* self);
  // The factor the dish income multiplies by: GetValue of the root scene's
  // store, 1 when there is none.
  static std::int32_t GetFactor();
  // Pays the offer's Price in gems, then extends a running countdown by the
  // offer's duration or starts one (publishing ProfitBoostStartActionEvent);
  // true. Too few gems: false and nothing changes.
  static bool Purchase(ProfitBoostComponent* self, ProfitBoostPurchaseItem* item);
  // Publishes ProfitBoostStopActionEvent.
  static void FinishAction(ProfitBoostComponent* self);
  // After the loaded ProfitBoostComponentSaveInfo has been linked: the
  // countdown takes its rest timer; a countdown whose finish time has not
  // passed goes on (ProfitBoostStartActionEvent), one that ran out ends now
  // (FinishAction).
  static void DeserializeSaveInfo(ProfitBoostComponent* self);
};

class ProfitBoostPurchaseItemSystem {
 public:
  static const DocProfitBoost& DocData(const ProfitBoostPurchaseItem* self);
  // The player has at least Price gems.
  static bool CanPurchase(const ProfitBoostPurchaseItem* self);
  // The boost's duration, ms (IntValue1 of its reward child).
  static std::int32_t GetRewardValue(const ProfitBoostPurchaseItem* self);
  // ProfitBoostComponentSystem::Purchase of the owning component; false when
  // the player cannot pay.
  static bool Purchase(ProfitBoostPurchaseItem* self);
};

// Adds the countdown and one offer per TbProfitBoost row, in table order.
class ProfitBoostComponentAwakeSystem final : public AwakeSystem<ProfitBoostComponent> {
 protected:
  void Awake(ProfitBoostComponent* self) override;
};

class ProfitBoostPurchaseItemAwakeSystem final : public AwakeSystem<ProfitBoostPurchaseItem, std::int32_t> {
 protected:
  void Awake(ProfitBoostPurchaseItem* self, std::int32_t configId) override;
};

// TimerInvokeType::StoreProfitBoostAction: takes one tick off the profit-boost countdown; at its end stops the
// boost.
class ProfitBoostComponentActionTimer final : public ATimer<ProfitBoostComponent> {
 protected:
  void Run(ProfitBoostComponent* self) override;
};

}  // namespace Velloran
