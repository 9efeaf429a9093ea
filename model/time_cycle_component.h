#pragma once
// TimeCycleComponent: the root-scene owner of the daily cycle.
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class TimeCycleComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::TimeCycleComponentSaveInfo> TimeCycleComponentSaveInfo =
      std::make_shared<Velloran::TimeCycleComponentSaveInfo>();
};

// Adds the DailyMidnightCycleComponent and links its record. The countdown is
// started by the new-game code (DailyMidnightCycleComponentSystem::StartAction)
// or resumed by the restore.
class TimeCycleComponentAwakeSystem final : public AwakeSystem<TimeCycleComponent> {
 protected:
  void Awake(TimeCycleComponent* self) override;
};

}  // namespace Velloran
