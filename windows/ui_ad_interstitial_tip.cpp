/*
 * Runs the countdown of the interstitial tip: two tweens move the bar and the number while a
 * detached wait hides the window at the end. The window holds the tween handles and the wait's
 * cancellation token, and Stop clears all three on show, hide and unload.
 */
#include "windows/ui_ad_interstitial_tip.h"

#include <string>

#include "framework/timer.h"
#include "model/model_support.h"
#include "platform/ui_tweens.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

// Holds the window by a reference that can go empty and shares ownership of the token, so both can
// be checked after the wait even if the window has gone or started a new countdown.
ET::ETTask HideAfter(EntityRef<UIAdInterstitialTip> window, std::int64_t ms,
                     std::shared_ptr<ET::ETCancellationToken> token) {
  co_await ScaleTimerComponentSystem::WaitAsync(GameTimers(), ms, token.get());
  UIAdInterstitialTip* self = window.Get();
  if (self == nullptr || token->IsDispose()) co_return;
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::HideWindow<UIAdInterstitialTip>(ui);
}

// The token is moved out of the field before Cancel, so code resumed by the cancel finds the field
// already empty.
void Stop(UIAdInterstitialTip* self) {
  if (std::shared_ptr<ET::ETCancellationToken> token = std::move(self->cancellationToken)) token->Cancel();
  Engine::Tweens::Instance().Kill(self->fillTween);
  Engine::Tweens::Instance().Kill(self->counterTween);
  self->fillTween = {};
  self->counterTween = {};
}

}  // namespace

std::int32_t UIAdInterstitialTipSystem::CountdownSeconds() {
  // Integer division drops the fraction: a duration of 3500 gives 3 seconds.
  return SaturateToInt32(ConfigTables().TbAdConfig()->AdInterstitialUITipDuration) / 1000;
}

void UIAdInterstitialTipSystem::ShowWindow(UIAdInterstitialTip* self, Entity*) {
  // Ends a countdown still running from an earlier show, so two never drive the same bar.
  Stop(self);
  const std::int32_t seconds = CountdownSeconds();
  const float duration = static_cast<float>(seconds);
  Engine::Tweens& tweens = Engine::Tweens::Instance();
  if (Engine::Image* fill = self->View()->E_ProgressImageImage()) {
    fill->SetFillAmount(1.0f);
    self->fillTween = Engine::TweenFill(*fill, 0.0f, duration);
    tweens.SetEase(self->fillTween, Engine::Ease::Linear);
  }
  if (Engine::Label* counter = self->View()->E_ProgressTextText()) {
    counter->text = std::to_string(seconds);
    self->counterTween = Engine::TweenCounter(*counter, seconds, 0, duration);
    tweens.SetEase(self->counterTween, Engine::Ease::Linear);
  }
  auto token = std::make_shared<ET::ETCancellationToken>();
  self->cancellationToken = token;
  // The wait uses the truncated seconds, like the tweens: 3 seconds wait 3000 ms.
  HideAfter(EntityRef<UIAdInterstitialTip>(self), static_cast<std::int64_t>(seconds) * 1000, std::move(token)).Forget();
}

void UIAdInterstitialTipSystem::HideWindow(UIAdInterstitialTip* self) { Stop(self); }

void UIAdInterstitialTipSystem::BeforeUnload(UIAdInterstitialTip* self) { Stop(self); }

}  // namespace Velloran
