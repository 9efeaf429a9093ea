#pragma once
// FlyingObject and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// A flying bonus object: crosses the screen and grants its bonus when touched.
class FlyingObject final : public Entity {};

// TimerInvokeType::FlyingObjectStart: takes one tick off the flying object's speed-up countdown.
class FlyingObjectStartTimer final : public ATimer<FlyingObject> {
 protected:
  void Run(FlyingObject* self) override;
};

}  // namespace Velloran
