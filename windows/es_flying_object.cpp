/*
 * Shows a HUD countdown for a flying object, kept by a timer that belongs to the widget.
 * ShowWindow must run first, because StartTimer does nothing without the object and the timer it
 * sets up. After StartTimer, the timer handler redraws the text on each run and hides the node
 * when the time is up.
 */
#include "windows/es_flying_object.h"

#include "framework/timer_invoke_type.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/flying_object.h"
#include "windows/hud_support.h"

namespace Velloran {

void ESFlyingObjectSystem::ShowWindow(ESFlyingObject* self, Entity* contextData) {
  // A null context or one of another type gives null here, and the earlier data stays in place.
  auto* object = dynamic_cast<FlyingObject*>(contextData);
  if (object == nullptr) return;
  self->data = EntityRef<FlyingObject>(object);
  // Reusing the timer keeps time left from an earlier show; a new one would lose it.
  if (self->timer.Get() == nullptr)
    self->timer = EntityRef<WrapRepeatedRestTimer>(WrapRepeatedRestTimerFactory::NewChild(self));
  // A countdown carried over from an earlier show stays on screen.
  const WrapRepeatedRestTimer* timer = self->timer.Get();
  hud::ShowNode(self->View()->uiTransform.Get(), timer->hasTimer);
}

void ESFlyingObjectSystem::StartTimer(ESFlyingObject* self) {
  FlyingObject* object = self->data.Get();
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (object == nullptr || timer == nullptr || object->actionTimer == nullptr) return;
  hud::ShowNode(self->View()->uiTransform.Get(), true);
  WrapRepeatedRestTimerSystem::AddRestTimeAndCheckStart(timer, TimerInvokeType::ESFlyingObject,
                                                        object->actionTimer->restTime);
  // Fills the text at once, so the node does not show an old value until the handler's first run.
  RefreshTimeText(self);
}

void ESFlyingObjectSystem::FinishTimer(ESFlyingObject* self) {
  hud::ShowNode(self->View()->uiTransform.Get(), false);
}

void ESFlyingObjectSystem::RefreshTimeText(ESFlyingObject* self) { FillCountdownBar(self->View(), self->timer.Get()); }

void ESFlyingObjectSystem::ESFlyingObjectTimer::Run(ESFlyingObject* self) {
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (timer == nullptr || self->data.Get() == nullptr) return;
  RefreshTimeText(self);
  // A true result means the countdown has ended.
  if (WrapRepeatedRestTimerSystem::Run(timer, 0)) FinishTimer(self);
}

}  // namespace Velloran
