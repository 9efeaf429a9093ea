#pragma once
// DailyMidnightCycleComponent (a component of TimeCycleComponent) and its
// timer handler: a rest timer child counting down to the next local midnight
// in 1000 ms ticks (timer id 200); when it ends, DailyMidnightCycleEvent is
// published and the next countdown starts.
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapRepeatedRestTimer;

class DailyMidnightCycleComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::DailyMidnightCycleComponentSaveInfo> DailyMidnightCycleComponentSaveInfo =
      std::make_shared<Velloran::DailyMidnightCycleComponentSaveInfo>();
  WrapRepeatedRestTimer* actionTimer = nullptr;  // owned child; its record is linked into ours
};

class DailyMidnightCycleComponentSystem {
 public:
  // Counts down from the frame time to the next local midnight; false when a
  // countdown runs.
  static bool StartAction(DailyMidnightCycleComponent* self);
  // Publishes DailyMidnightCycleEvent on the root scene (not awaited), then
  // StartAction.
  static void FinishAction(DailyMidnightCycleComponent* self);
  // Resumes a restored countdown.
  static bool ContinueAction(DailyMidnightCycleComponent* self);
  // After the rest timer took its loaded record: a countdown that ran out
  // while the game was closed ends now (one event, however many midnights
  // passed, and a countdown to the coming midnight); a running one resumes; a
  // record holding none starts a fresh countdown.
  static void DeserializeSaveInfo(DailyMidnightCycleComponent* self);
};

// Creates the countdown and links its record.
class DailyMidnightCycleComponentAwakeSystem final : public AwakeSystem<DailyMidnightCycleComponent> {
 protected:
  void Awake(DailyMidnightCycleComponent* self) override;
};

// TimerInvokeType::DailyMidnightCycle: takes one tick off the daily countdown; at local midnight publishes
// DailyMidnightCycleEvent.
class DailyMidnightCycleTimer final : public ATimer<DailyMidnightCycleComponent> {
 protected:
  void Run(DailyMidnightCycleComponent* self) override;
};

}  // namespace Velloran
