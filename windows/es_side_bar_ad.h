#pragma once
// ESSideBarAd and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// The HUD widget of a side-bar offer and its countdown.
class ESSideBarAd final : public Entity {};

// TimerInvokeType::ESSideBarAd: shows the offer's countdown for one more second.
class ESSideBarAdTimer final : public ATimer<ESSideBarAd> {
 protected:
  void Run(ESSideBarAd* self) override;
};

}  // namespace Velloran
