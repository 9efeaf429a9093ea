#pragma once
// FlyingObjectComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The flying objects, their feature switch and their daily count.
class FlyingObjectComponent final : public Entity {};

// TimerInvokeType::FlyingObjectReappear: ends the rest before the next flying object.
class FlyingObjectComponentReappearTimer final : public ATimer<FlyingObjectComponent> {
 protected:
  void Run(FlyingObjectComponent* self) override;
};

}  // namespace Velloran
