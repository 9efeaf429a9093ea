/*
 * Shows a countdown that is visible only while the widget's own timer runs. RegisterUIEvent makes
 * the timer, Start sets it going, and RefreshTime, called on show and from ESTimeImgTimer, updates
 * visibility and text. The time displayed comes from the profit boost's countdown, not from the
 * widget's timer.
 */
#include "ui/es_time_img.h"

#include <stdexcept>

#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"

namespace Velloran {

namespace {

// ms left of the profit boost's countdown; 0 without a store.
std::int64_t ProfitBoostRestMs() {
  EntityScene* scene = Root::RootScene();
  const InGameStoreComponent* store = scene ? scene->GetComponent<InGameStoreComponent>() : nullptr;
  const ProfitBoostComponent* boost = store ? store->GetComponent<ProfitBoostComponent>() : nullptr;
  return boost != nullptr && boost->actionTimer != nullptr ? boost->actionTimer->restTime : 0;
}

}  // namespace

void ESTimeImgSystem::SetText(ESTimeImg* self, ETimeFormatType type, double seconds) {
  // Remembered because RefreshTime passes this format back in on later updates.
  self->timeFormatType = type;
  ESTimeTextSystem::SetText(self->View()->ESTimeText(), type, seconds);
}

void ESTimeImgSystem::SetViewActive(ESTimeImg* self, bool active) {
  Engine::SceneObject* root = self->View()->uiTransform.Get();
  if (root != nullptr && root->ActiveSelf() != active) root->SetActive(active);
}

void ESTimeImgSystem::RegisterUIEvent(ESTimeImg* self) {
  // The timer is created as a child of the widget, which keeps only a reference to it; each call
  // makes a new one and drops the link to the former.
  self->timer = EntityRef<WrapRepeatedRestTimer>(WrapRepeatedRestTimerFactory::NewChild(self));
}

void ESTimeImgSystem::ShowWindow(ESTimeImg* self, Entity*) {
  RefreshTime(self);
}

// Needs RegisterUIEvent to have run first, otherwise it throws. It does not touch the view itself,
// so the image appears with the next RefreshTime.
void ESTimeImgSystem::Start(ESTimeImg* self, std::int64_t duration) {
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (timer == nullptr) throw std::logic_error("ESTimeImg started before RegisterUIEvent made its timer");
  WrapRepeatedRestTimerSystem::Start(timer, TimerInvokeType::ESTimeImg, duration);
}

void ESTimeImgSystem::RefreshTime(ESTimeImg* self) {
  const WrapRepeatedRestTimer* timer = self->timer.Get();
  // Before the first Start there is no running timer, so showing the window hides the image.
  if (timer == nullptr || !WrapRepeatedRestTimerSystem::HasTimer(timer)) {
    SetViewActive(self, false);
    return;
  }
  SetViewActive(self, true);
  // Milliseconds become seconds by floating-point division, which keeps the fraction: 90500 ms is
  // passed on as 90.5. Without a running boost the text is set from 0.
  SetText(self, self->timeFormatType, static_cast<double>(ProfitBoostRestMs()) / 1000.0);
}

void ESTimeImgTimer::Run(ESTimeImg* self) {
  ESTimeImgSystem::RefreshTime(self);
}

}  // namespace Velloran
