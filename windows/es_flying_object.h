#pragma once
// ESFlyingObject: the HUD's countdown of the speed-up flying object, and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"
#include "monetisation/flying_object.h"
#include "windows/es_side_bar_ad.h"

namespace Velloran {

// The same elements as a side-bar offer.
using ESFlyingObjectViewComponent = ESSideBarAdViewComponent;

class ESFlyingObject final : public Entity {
 public:
  using ViewComponentType = ESFlyingObjectViewComponent;
  EntityRef<FlyingObject> data;            // the flying object shown (not owned)
  EntityRef<WrapRepeatedRestTimer> timer;  // child: the widget's own countdown, made once
  ESFlyingObjectViewComponent* View() const { return GetComponent<ESFlyingObjectViewComponent>(); }
};

// The operations of ESFlyingObject.
class ESFlyingObjectSystem {
 public:
  // A FlyingObject context becomes `data` and the node hides; the countdown child is made at the
  // first show only. Another context does nothing.
  static void ShowWindow(ESFlyingObject* self, Entity* contextData);
  // Shows the node and starts (or extends) the countdown by the action's rest time.
  static void StartTimer(ESFlyingObject* self);
  // Hides the node.
  static void FinishTimer(ESFlyingObject* self);
  static void RefreshTimeText(ESFlyingObject* self);

  // TimerInvokeType::ESFlyingObject: shows the speed-up countdown for one more second.
  class ESFlyingObjectTimer final : public ATimer<ESFlyingObject> {
   protected:
    void Run(ESFlyingObject* self) override;
  };
};

}  // namespace Velloran
