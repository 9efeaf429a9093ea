#pragma once
// ProfitBoostComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The store's profit boost: more income for a bought time.
class ProfitBoostComponent final : public Entity {};

// TimerInvokeType::StoreProfitBoostAction: takes one tick off the profit-boost countdown; at its end stops the
// boost.
class ProfitBoostComponentActionTimer final : public ATimer<ProfitBoostComponent> {
 protected:
  void Run(ProfitBoostComponent* self) override;
};

}  // namespace Velloran
