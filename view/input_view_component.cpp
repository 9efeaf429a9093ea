/*
 * Bridges the engine's static touch callbacks to scene events. Awake subscribes three notices
 * through Forward, each notice publishes its event on the view's scene, and Destroy drops the
 * subscriptions.
 */
#include "view/input_view_component.h"

#include <cmath>

#include "model/model_support.h"
#include "view/view_events.h"

namespace Velloran {

namespace {

using Notice = void (*)(InputViewComponent*, const Engine::Finger&);

// The callback captures an EntityRef instead of the raw pointer, so a notice that arrives after
// the view is disposed finds null and is dropped.
Engine::Subscription Forward(Engine::Subscription (*subscribe)(Engine::Touch::FingerCallback), InputViewComponent* self,
                             Notice notice) {
  return subscribe([ref = EntityRef<InputViewComponent>(self), notice](const Engine::Finger& finger) {
    if (InputViewComponent* view = ref.Get()) notice(view, finger);
  });
}

}  // namespace

void InputViewComponentSystem::TouchOnFingerDown(InputViewComponent* self, const Engine::Finger&) {
  PublishOn(self, TouchFingerDownEvent{Vector2{0, 0}});
}

void InputViewComponentSystem::TouchOnFingerUp(InputViewComponent* self, const Engine::Finger& finger) {
  const Vector2 at = finger.screenPosition;
  // One infinite coordinate drops the whole event: a finger lifted at (inf, 300) publishes
  // nothing, so subscribers must not count on a finger-up for every finger-down.
  if (std::isinf(at.x) || std::isinf(at.y)) return;
  PublishOn(self, TouchFingerUpEvent{at});
}

void InputViewComponentSystem::TouchOnFingerMove(InputViewComponent* self, const Engine::Finger&) {
  PublishOn(self, TouchFingerMoveEvent{Vector2{0, 0}});
}

void InputViewComponentAwakeSystem::Awake(InputViewComponent* self) {
  Engine::Touch::SetMouseSimulation(true);
  Engine::Touch::SetTracking(true);
  self->subscriptions.clear();
  self->subscriptions.push_back(Forward(&Engine::Touch::OnFingerDown, self, &InputViewComponentSystem::TouchOnFingerDown));
  self->subscriptions.push_back(Forward(&Engine::Touch::OnFingerUp, self, &InputViewComponentSystem::TouchOnFingerUp));
  self->subscriptions.push_back(Forward(&Engine::Touch::OnFingerMove, self, &InputViewComponentSystem::TouchOnFingerMove));
}

void InputViewComponentDeserializeSystem::Destroy(InputViewComponent* self) {
  // Each subscription is reset explicitly before the list is emptied, and both happen before
  // tracking is switched off.
  for (Engine::Subscription& s : self->subscriptions) s.Reset();
  self->subscriptions.clear();
  Engine::Touch::SetTracking(false);
  Engine::Touch::SetMouseSimulation(false);
}

}  // namespace Velloran
