#pragma once
// ESFlyingObject and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The HUD widget of the speed-up flying object and its countdown.
class ESFlyingObject final : public Entity {};

// The operations of ESFlyingObject.
class ESFlyingObjectSystem {
 public:
  // TimerInvokeType::ESFlyingObject: shows the speed-up countdown for one more second.
  class ESFlyingObjectTimer final : public ATimer<ESFlyingObject> {
   protected:
    void Run(ESFlyingObject* self) override;
  };
};

}  // namespace Velloran
