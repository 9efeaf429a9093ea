/*
 * Hides a button at once and brings it back through two timer waits, looking it up again through a
 * checked reference after each one.
 */
#include "ui/ui_tween_helper.h"

#include "framework/timer.h"
#include "platform/scene_object.h"
#include "platform/ui_controls.h"
#include "platform/ui_tweens.h"

namespace Velloran {

namespace {
constexpr float kFadeSeconds = 0.5f;
// The same half second as kFadeSeconds, in the timer's unit; change both together, or the button
// becomes interactable before or after the fade ends.
constexpr std::int64_t kFadeMs = 500;
}  // namespace

ET::ETTask UITweenHelper::FadeNoInteractiveButton(Engine::Button* button, std::int64_t waitTime) {
  if (button == nullptr) co_return;
  const Engine::BehaviourRef<Engine::Button> ref(button);
  button->SetInteractable(false);
  button->Owner().SetActive(true);
  if (Engine::Graphic* graphic = button->targetGraphic.Get()) graphic->color.a = 0.0f;
  co_await TimerComponent::Instance()->WaitAsync(waitTime);
  Engine::Button* b = ref.Get();
  if (b == nullptr) co_return;
  if (Engine::Graphic* graphic = b->targetGraphic.Get())
    Engine::Tweens::Instance().SetUnscaled(Engine::TweenAlpha(*graphic, 1.0f, kFadeSeconds));
  co_await TimerComponent::Instance()->WaitAsync(kFadeMs);
  if ((b = ref.Get()) != nullptr) b->SetInteractable(true);
}

}  // namespace Velloran
