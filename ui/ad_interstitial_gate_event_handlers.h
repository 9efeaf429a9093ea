#pragma once
// The interstitial gate's handlers: the gate holds a requested interstitial while
// another window is open, which needs the window manager.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "monetisation/monetisation_events.h"
#include "ui/ui_events.h"

namespace Velloran {

// Marks an interstitial as requested and runs the gate.
class AdInterstitialShowEventRefresh final : public AEvent<AdInterstitialShowEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, AdInterstitialShowEvent a) override;
};

// Forgets the unloaded window among the open ones.
class CloseWindowEventAdInterstitialShow final : public AEvent<CloseWindowEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, CloseWindowEvent a) override;
};

// Forgets the hidden window among the open ones, then runs the gate.
class HideWindowEventAdInterstitialShow final : public AEvent<HideWindowEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, HideWindowEvent a) override;
};

// Records the shown window as open, cancelling a running countdown.
class ShowWindowEventEventAdInterstitialShow final : public AEvent<ShowWindowEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ShowWindowEvent a) override;
};

}  // namespace Velloran
