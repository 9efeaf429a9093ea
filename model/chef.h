#pragma once
// Chef: a producer's chef, who starts cooks on his own once hired (or while
// the HUD's temporary chef works), every WorkingInterval seconds.
#include <cstdint>

#include "config/tables.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"

namespace Velloran {

class Producer;
class WrapRepeatedTimer;

class Chef final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  bool isUnlock = false;                   // hired; saved as ProducerSaveInfo.chefIsunlock
  bool isCooking = false;                  // the pot is busy from the start of a cook to its sale
  WrapRepeatedTimer* onceTimer = nullptr;  // owned child, timer id 1240
};

class ChefSystem {
 public:
  static const DocChef& DocData(const Chef* self);
  static Producer* GetProducer(const Chef* self);
  static CurrencyInfo GetCost(const Chef* self);
  static bool CanUnlock(const Chef* self);
  static bool IsUnlock(const Chef* self) { return self->isUnlock; }
  // Charges the price, hires, writes chefIsunlock, Start, ProducerChefUnlockEvent.
  // False, changing nothing, when hired already or the wallet cannot pay.
  static bool Unlock(Chef* self);
  // The same for free (an advertisement's reward).
  static bool AdUnlock(Chef* self);
  // For a hired chef: CheckTakeOut, the timer every WorkingInterval s, and a
  // first cook when CanStartNewCook.
  static void Start(Chef* self);
  static void Stop(Chef* self);
  // (The temporary chef works, or the chef is hired) and the pot is free.
  static bool CanStartNewCook(const Chef* self);
  // Picks a free board of the world on screen that has a view and is not
  // dragged, marks the chef cooking and publishes
  // ProducerAndCuttingBoardStartProducingEvent. Nothing when none qualifies.
  static void ChefWork(Chef* self);
  static void OnceAgain(Chef* self);
  static void CheckTakeOut(Chef* self);
  static void TempChefWorkStart(Chef* self);
  static void TempChefWorkStop(Chef* self);
  static void StartCook(Chef* self) { self->isCooking = true; }
  static void StopCook(Chef* self) { self->isCooking = false; }
};

class ChefAwakeSystem final : public AwakeSystem<Chef, std::int32_t> {
 protected:
  void Awake(Chef* self, std::int32_t chefId) override;
};

// TimerInvokeType::ChefOnceAgain: lets the chef try to start a cook.
class ChefOnceTimer final : public ATimer<Chef> {
 protected:
  void Run(Chef* self) override;
};

}  // namespace Velloran
