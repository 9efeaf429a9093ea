#pragma once
// SideBarMessageComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The side-bar messages and the rhythm in which they are offered.
class SideBarMessageComponent final : public Entity {};

// TimerInvokeType::SideBarMessageReappear: offers the side-bar messages again.
class SideBarMessageComponentReappearTimer final : public ATimer<SideBarMessageComponent> {
 protected:
  void Run(SideBarMessageComponent* self) override;
};

}  // namespace Velloran
