#pragma once
// WrapCoolDownComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// A cool-down countdown (the rare dish's).
class WrapCoolDownComponent final : public Entity {};

// TimerInvokeType::CoolDown: takes one tick off the cool-down.
class WrapCoolDownComponentTimer final : public ATimer<WrapCoolDownComponent> {
 protected:
  void Run(WrapCoolDownComponent* self) override;
};

}  // namespace Velloran
