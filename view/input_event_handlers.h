#pragma once
// Handlers of touch input. The interstitial idle speed-up belongs to the ad pacing but is
// reached through the touch event, which the input view defines.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "view/view_events.h"

namespace Velloran {

// Casts the finger-up position into the scene when a physics view exists.
class TouchFingerUpEventPhysicsRefresh final : public AEvent<TouchFingerUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, TouchFingerUpEvent a) override;
};

// Restarts the interstitial idle countdown at its normal step.
class TouchFingerDownEventAdInterstitialRefresh final : public AEvent<TouchFingerDownEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, TouchFingerDownEvent a) override;
};

}  // namespace Velloran
