#pragma once
// UIOfflineRevenue: the offer of the money earned while the game was away. With
// ads enabled it shows the base amount and an ad button paying the amount times
// GetOfflineAdMul; with ads removed only the money button, paying the multiple.
// The close button pays the base amount (the multiple with ads removed).
#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/ui_graphics.h"
#include "ui/es_close_widgets.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class EntityScene;

class UIOfflineRevenueViewComponent final : public ViewComponentOf<UIOfflineRevenueViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESMoneyText", "Bg2/Reward/ES_MoneyText", "ESMoneyText"},
      {"ESAdCurrencyValueBtn", "Bg2/ES_AdCurrencyValueBtn", "ESAdCurrencyValueBtn"},
      {"ESMoneyBtn", "Bg2/ES_MoneyBtn", "ESMoneyBtn"},
      {"ESCloseBtn1", "Bg2/ES_CloseBtn1", "ESCloseBtn1"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
      {"E_BigImageImage", "Bg2/E_BigImage", "Image"},
      {"E_TitleBgImage", "Bg2/E_TitleBg", "Image"},
      {"E_TitleTxtText", "Bg2/E_TitleBg/E_TitleTxt", "Label"},
      {"E_DescText", "Bg2/E_Desc", "Label"},
  };
  Velloran::ESMoneyText* ESMoneyText() { return Widget<Velloran::ESMoneyText>(0); }
  Velloran::ESAdCurrencyValueBtn* ESAdCurrencyValueBtn() { return Widget<Velloran::ESAdCurrencyValueBtn>(1); }
  Velloran::ESMoneyBtn* ESMoneyBtn() { return Widget<Velloran::ESMoneyBtn>(2); }
  Velloran::ESCloseBtn1* ESCloseBtn1() { return Widget<Velloran::ESCloseBtn1>(3); }
  Engine::Image* E_BlackBGImage() { return Element<Engine::Image>(4); }
  Engine::Image* E_BigImageImage() { return Element<Engine::Image>(5); }
  Engine::Image* E_TitleBgImage() { return Element<Engine::Image>(6); }
  Engine::Label* E_TitleTxtText() { return Element<Engine::Label>(7); }
  Engine::Label* E_DescText() { return Element<Engine::Label>(8); }
};

class UIOfflineRevenue final : public Entity {
 public:
  using ViewComponentType = UIOfflineRevenueViewComponent;
  UIOfflineRevenueViewComponent* View() const { return GetComponent<UIOfflineRevenueViewComponent>(); }
};

class UIOfflineRevenueSystem {
 public:
  // The ad and money buttons run OnGetAdReward; the close button hides the
  // window, then runs OnGetReward.
  static void RegisterUIEvent(UIOfflineRevenue* self);
  // The layout of the scene's ad state, with the cached amounts.
  static void ShowWindow(UIOfflineRevenue* self, Entity* contextData);
  // Pays the base amount (the multiple with ads removed), then publishes
  // GetOfflineMoneyRefreshEvent.
  static void OnGetReward(UIOfflineRevenue* self);
  // With ads enabled a rewarded ad whose success pays the multiple, publishes
  // GetOfflineMoneyRefreshEvent and closes; with ads removed the same at once.
  static void OnGetAdReward(UIOfflineRevenue* self);
  static void OnClose(UIOfflineRevenue* self);
};

class UIOfflineRevenueEventHandler final
    : public SystemWindowEventHandler<UIOfflineRevenue, UIOfflineRevenueSystem> {};

struct UIOfflineIncomeHelper {
  // Shows UIOfflineRevenue when the scene has an OfflineRevenueComponent whose
  // reward is above 0; otherwise nothing.
  static ET::ETTask ShowOfflineIncome(EntityScene* scene);
};

// Added to the root scene's OfflineRevenueComponent by the start-up.
class OfflineRevenueViewComponent final : public Entity {};

class OfflineRevenueViewComponentSystem {
 public:
  // Hides UIOfflineRevenue when visible, then shows it when the reward of the
  // parent OfflineRevenueComponent is above 0.
  static ET::ETTask ShowOfflineRevenue(OfflineRevenueViewComponent* self);
};

}  // namespace Velloran
