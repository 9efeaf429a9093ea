#pragma once
// UIAdInterstitialTip: the countdown shown before an interstitial ad. Each show
// fills the bar and counts the whole seconds of the configured tip duration down
// to 0, then hides the window. The countdown belongs to its show: a hide stops
// it (its tweens killed, its wait cancelled), so a later show counts its own
// full duration and an earlier show's wait hides nothing.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/tween.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UIAdInterstitialTipViewComponent final : public ViewComponentOf<UIAdInterstitialTipViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_ProgressImageImage", "ProgressBg/E_ProgressImage", "Image"},
      {"E_ProgressTextText", "ProgressBg/E_ProgressText", "Label"},
  };
  Engine::Image* E_ProgressImageImage() { return Element<Engine::Image>(0); }
  Engine::Label* E_ProgressTextText() { return Element<Engine::Label>(1); }
};

class UIAdInterstitialTip final : public Entity {
 public:
  using ViewComponentType = UIAdInterstitialTipViewComponent;
  std::shared_ptr<ET::ETCancellationToken> cancellationToken;  // the running show's countdown
  Engine::TweenHandle fillTween;
  Engine::TweenHandle counterTween;
  UIAdInterstitialTipViewComponent* View() const { return GetComponent<UIAdInterstitialTipViewComponent>(); }
};

class UIAdInterstitialTipSystem {
 public:
  // Whole seconds of the countdown: TbAdConfig.AdInterstitialUITipDuration / 1000, fraction cut off.
  static std::int32_t CountdownSeconds();
  // Fill 1 and the counter at N, both run linearly to 0 over N s; after N x 1000 ms of the
  // unscaled game clock the window hides, unless this show was hidden before.
  static void ShowWindow(UIAdInterstitialTip* self, Entity* contextData);
  // Stops the running countdown.
  static void HideWindow(UIAdInterstitialTip* self);
  static void BeforeUnload(UIAdInterstitialTip* self);
};

class UIAdInterstitialTipEventHandler final
    : public SystemWindowEventHandler<UIAdInterstitialTip, UIAdInterstitialTipSystem> {};

}  // namespace Velloran
