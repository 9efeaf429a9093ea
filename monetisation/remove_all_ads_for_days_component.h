#pragma once
// RemoveAllAdsForDaysComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The offer that removes advertisements for some days.
class RemoveAllAdsForDaysComponent final : public Entity {};

// TimerInvokeType::RemoveAllAdsForDaysAction: takes one tick off the timed remove-ads countdown; at its end
// enables ads again.
class RemoveAllAdsForDaysActionTimer final : public ATimer<RemoveAllAdsForDaysComponent> {
 protected:
  void Run(RemoveAllAdsForDaysComponent* self) override;
};

}  // namespace Velloran
