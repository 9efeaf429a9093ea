#pragma once
// AccumulateSecondComponent and its timer handler: counts the seconds a world
// spends off screen, one per 1000 ms tick of the unscaled clock (timer id
// 1227).
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class WrapRepeatedTimer;

class AccumulateSecondComponent final : public Entity, public IAwake {
 public:
  std::int32_t seconds = 0;
  WrapRepeatedTimer* actionTimer = nullptr;  // owned child
};

class AccumulateSecondComponentSystem {
 public:
  // Starts counting; false when it already counts.
  static bool Start(AccumulateSecondComponent* self);
  static void Stop(AccumulateSecondComponent* self);
  static void Reset(AccumulateSecondComponent* self) { self->seconds = 0; }
};

class AccumulateSecondComponentAwakeSystem final : public AwakeSystem<AccumulateSecondComponent> {
 protected:
  void Awake(AccumulateSecondComponent* self) override;
};

// TimerInvokeType::AccumulateSecond: counts one second for a world that is not on screen.
class AccumulateSecondTimer final : public ATimer<AccumulateSecondComponent> {
 protected:
  void Run(AccumulateSecondComponent* self) override;
};

}  // namespace Velloran
