#pragma once
// SideBarAd and its timer handlers.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// A side-bar ad offer: a boost granted for watching an advertisement.
class SideBarAd final : public Entity {};

// TimerInvokeType::SideBarAdStart: takes one tick off the side-bar boost countdown.
class SideBarAdStartTimer final : public ATimer<SideBarAd> {
 protected:
  void Run(SideBarAd* self) override;
};

// TimerInvokeType::SideBarAdReappear: ends the rest before the side-bar offer returns.
class SideBarAdReappearTimer final : public ATimer<SideBarAd> {
 protected:
  void Run(SideBarAd* self) override;
};

}  // namespace Velloran
