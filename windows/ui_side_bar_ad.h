#pragma once
// UISideBarAd: the window of a timed side-bar offer (double income, double
// speed, temporary chef): its duration, and its claim for an ad or, with ads
// removed, for gems. Nothing in the game opens it yet.
#include "framework/entity.h"
#include "framework/scene_helpers.h"
#include "monetisation/side_bar_ad.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_widgets.h"
#include "ui/es_kit_buttons.h"
#include "ui/es_time_img.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UISideBarAdViewComponent final : public ViewComponentOf<UISideBarAdViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"EG_Bg4ObjectSwitcher", "EG_Bg4", "ObjectSwitcher"},
      {"ESAdBtn", "EG_Bg4/ES_AdBtn", "ESAdBtn"},
      {"ESGemBtn", "EG_Bg4/ES_GemBtn", "ESGemBtn"},
      {"ESGemGrayBtn", "EG_Bg4/ES_GemGrayBtn", "ESGemGrayBtn"},
      {"ESNoThanksBtn", "EG_Bg4/ES_NoThanksBtn", "ESNoThanksBtn"},
      {"ESTimeImg", "EG_Bg4/ES_TimeImg", "ESTimeImg"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
      {"E_ImageImage", "EG_Bg4/广告收入翻倍信息/E_Image", "Image"},
      {"E_DescText", "EG_Bg4/广告收入翻倍信息/E_Desc", "Label"},
  };
  ObjectSwitcher* EG_Bg4ObjectSwitcher() { return Element<ObjectSwitcher>(0); }
  Velloran::ESAdBtn* ESAdBtn() { return Widget<Velloran::ESAdBtn>(1); }
  Velloran::ESGemBtn* ESGemBtn() { return Widget<Velloran::ESGemBtn>(2); }
  Velloran::ESGemGrayBtn* ESGemGrayBtn() { return Widget<Velloran::ESGemGrayBtn>(3); }
  Velloran::ESNoThanksBtn* ESNoThanksBtn() { return Widget<Velloran::ESNoThanksBtn>(4); }
  Velloran::ESTimeImg* ESTimeImg() { return Widget<Velloran::ESTimeImg>(5); }
  Engine::Image* E_BlackBGImage() { return Element<Engine::Image>(6); }
  Engine::Image* E_ImageImage() { return Element<Engine::Image>(7); }
  Engine::Label* E_DescText() { return Element<Engine::Label>(8); }
};

class UISideBarAd final : public Entity {
 public:
  using ViewComponentType = UISideBarAdViewComponent;
  EntityRef<SideBarAd> data;                          // the offer shown (not owned)
  Engine::BehaviourRef<ObjectSwitcher> infoSwitcher;  // "EG_Bg4"'s switcher
  UISideBarAdViewComponent* View() const { return GetComponent<UISideBarAdViewComponent>(); }
};

class UISideBarAdSystem {
 public:
  // The ad button runs OnGetAdReward, the gem button OnGetGemReward; the decline button hides
  // the window and counts a decline.
  static void RegisterUIEvent(UISideBarAd* self);
  // A SideBarAd context becomes `data`, its info shown, the decline button faded in, then
  // Refresh. Another context leaves the window as it was.
  static void ShowWindow(UISideBarAd* self, Entity* contextData);
  // The duration (format One); with ads removed the gem button (gray when the gems or the day's
  // claims run short), else the ad button.
  static void Refresh(UISideBarAd* self);
  // The rewarded ad; its success claims the offer and closes.
  static void OnGetAdReward(UISideBarAd* self);
  // Claims the offer for gems and closes.
  static void OnGetGemReward(UISideBarAd* self);
  static void OnClose(UISideBarAd* self);
};

class UISideBarAdEventHandler final : public SystemWindowEventHandler<UISideBarAd, UISideBarAdSystem> {};

}  // namespace Velloran
