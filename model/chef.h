#pragma once
// Chef and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// A producer's chef, who starts cooks on his own once unlocked.
class Chef final : public Entity {};

// TimerInvokeType::ChefOnceAgain: lets the chef try to start a cook.
class ChefOnceTimer final : public ATimer<Chef> {
 protected:
  void Run(Chef* self) override;
};

}  // namespace Velloran
