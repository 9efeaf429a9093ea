#pragma once
// ESSideBarAd (a timed side-bar offer with its countdown) and ESSideBarMessage (a side-bar
// message icon), the HUD widgets of the side bar.
#include "framework/entity.h"
#include "framework/event_system.h"
#include "ui/es_kit_buttons.h"
#include "ui/es_time_img.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_message.h"

namespace Velloran {

// The view of a side-bar offer and of the speed-up countdown.
class ESSideBarAdViewComponent final : public ViewComponentOf<ESSideBarAdViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESAdCountBtn1", "ES_AdCountBtn1", "ESAdCountBtn1"},
      {"ESTimeImg", "ES_TimeImg", "ESTimeImg"},
      {"ESProgressBar", "ES_ProgressBar", "ESProgressBar"},
  };
  Velloran::ESAdCountBtn1* ESAdCountBtn1() { return Widget<Velloran::ESAdCountBtn1>(0); }
  Velloran::ESTimeImg* ESTimeImg() { return Widget<Velloran::ESTimeImg>(1); }
  Velloran::ESProgressBar* ESProgressBar() { return Widget<Velloran::ESProgressBar>(2); }
};

// The HUD widget of a side-bar offer and its countdown.
class ESSideBarAd final : public Entity {
 public:
  using ViewComponentType = ESSideBarAdViewComponent;
  EntityRef<SideBarAd> data;             // the offer shown (not owned)
  EntityRef<WrapRepeatedRestTimer> timer;  // child: the widget's own countdown, made once
  ESSideBarAdViewComponent* View() const { return GetComponent<ESSideBarAdViewComponent>(); }
};

class ESSideBarAdSystem {
 public:
  // The count button claims the offer.
  static void RegisterUIEvent(ESSideBarAd* self);
  // A SideBarAd context becomes `data`, then Refresh; the countdown child is made at the first
  // show only, so a running countdown goes on across shows. Another context does nothing.
  static void ShowWindow(ESSideBarAd* self, Entity* contextData);
  // The double-speed offer and a temporary chef with every chef hired stay hidden, as does an
  // inactive offer; otherwise shown with the count button while no rest runs, or the progress
  // bar and time image while the action runs.
  static void Refresh(ESSideBarAd* self);
  // The rewarded ad; its success claims the reward, uses one daily time and refreshes.
  static void OnAdDouble(ESSideBarAd* self);
  // Starts (or extends) the widget countdown by the action's rest time.
  static void StartTimer(ESSideBarAd* self);
  static void FinishTimer(ESSideBarAd* self);
  // The progress bar's fill: rest / duration.
  static void RefreshTimeText(ESSideBarAd* self);
};

// The countdown bar's fill: rest / duration of `timer` in 32-bit floating point; nothing for an
// idle timer that never ran.
void FillCountdownBar(ESSideBarAdViewComponent* view, const WrapRepeatedRestTimer* timer);

// TimerInvokeType::ESSideBarAd: shows the offer's countdown for one more second.
class ESSideBarAdTimer final : public ATimer<ESSideBarAd> {
 protected:
  void Run(ESSideBarAd* self) override;
};

class ESSideBarMessageViewComponent final : public ViewComponentOf<ESSideBarMessageViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_ButtonButton", "E_Button", "Button"},
      {"E_ButtonImage", "E_Button", "Image"},
  };
  Engine::Button* E_ButtonButton() { return Element<Engine::Button>(0); }
};

// The HUD icon of a side-bar message.
class ESSideBarMessage final : public Entity {
 public:
  using ViewComponentType = ESSideBarMessageViewComponent;
  EntityRef<SideBarMessage> data;  // the message shown (not owned)
  ESSideBarMessageViewComponent* View() const { return GetComponent<ESSideBarMessageViewComponent>(); }
};

class ESSideBarMessageSystem {
 public:
  // A click awaits the message window, then hides the icon.
  static void RegisterUIEvent(ESSideBarMessage* self);
  // A SideBarMessage context becomes `data`, then Refresh.
  static void ShowWindow(ESSideBarMessage* self, Entity* contextData);
  // Hides the icon.
  static void Refresh(ESSideBarMessage* self);
  // Shows the icon.
  static void Active(ESSideBarMessage* self);
};

}  // namespace Velloran
