#pragma once
// ESUpgradeChefUnlock: the chef panel of the chef and upgrade windows. It offers the producer's
// chef for its configured price (money or gems, gray when short) or for a rewarded ad, and shows
// the chef's icon with no prices once the chef is hired.
#include "framework/entity.h"
#include "model/producer.h"
#include "platform/ui_graphics.h"
#include "ui/es_kit_buttons.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"

namespace Velloran {

class Chef;

class ESUpgradeChefUnlockViewComponent final : public ViewComponentOf<ESUpgradeChefUnlockViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESMoneyBtn", "BG/ES_MoneyBtn", "ESMoneyBtn"},
      {"ESGemBtn", "BG/ES_GemBtn", "ESGemBtn"},
      {"ESAdBtn", "BG/ES_AdBtn", "ESAdBtn"},
      {"E_ChefUnlockIconImage", "BG/E_ChefUnlock/E_ChefUnlockIcon", "Image"},
      {"E_ChefUnlockImage", "BG/E_ChefUnlock", "Image"},
      {"E_ChefLockIconImage", "BG/E_ChefLockIcon", "Image"},
      {"ESMoneyGrayBtn", "BG/ES_MoneyGrayBtn", "ESMoneyGrayBtn"},
      {"ESGemGrayBtn", "BG/ES_GemGrayBtn", "ESGemGrayBtn"},
      {"E_TitleText", "BG/TopBG/E_Title", "Label"},
  };
  Velloran::ESMoneyBtn* ESMoneyBtn() { return Widget<Velloran::ESMoneyBtn>(0); }
  Velloran::ESGemBtn* ESGemBtn() { return Widget<Velloran::ESGemBtn>(1); }
  Velloran::ESAdBtn* ESAdBtn() { return Widget<Velloran::ESAdBtn>(2); }
  Engine::Image* E_ChefUnlockIconImage() { return Element<Engine::Image>(3); }
  Engine::Image* E_ChefUnlockImage() { return Element<Engine::Image>(4); }
  Engine::Image* E_ChefLockIconImage() { return Element<Engine::Image>(5); }
  Velloran::ESMoneyGrayBtn* ESMoneyGrayBtn() { return Widget<Velloran::ESMoneyGrayBtn>(6); }
  Velloran::ESGemGrayBtn* ESGemGrayBtn() { return Widget<Velloran::ESGemGrayBtn>(7); }
  Engine::Label* E_TitleText() { return Element<Engine::Label>(8); }
};

class ESUpgradeChefUnlock final : public Entity {
 public:
  using ViewComponentType = ESUpgradeChefUnlockViewComponent;
  EntityRef<Producer> data;  // the producer whose chef is offered (not owned)

  ESUpgradeChefUnlockViewComponent* View() const { return GetComponent<ESUpgradeChefUnlockViewComponent>(); }
};

class ESUpgradeChefUnlockSystem {
 public:
  // The money and gem buttons run UnlockChef, the ad button OnAd.
  static void RegisterUIEvent(ESUpgradeChefUnlock* self);
  // A Producer: the root shown, `data` set, Refresh. Anything else changes nothing.
  static void ShowWindow(ESUpgradeChefUnlock* self, Entity* contextData);
  static void HideWindow(ESUpgradeChefUnlock* self);
  // A hired chef: its icon, no price. Otherwise the lock icon and the price of the chef's cost
  // type (gray when short); the ad button while ads are not removed for a period, never for the
  // world's first producer. Nothing while `data` is gone.
  static void Refresh(ESUpgradeChefUnlock* self);
  // Hires the chef when affordable, then Refresh whatever the result.
  static void UnlockChef(ESUpgradeChefUnlock* self);
  // A rewarded ad (granted at once while ads are removed) whose success hires the chef for free,
  // then Refresh.
  static void OnAd(ESUpgradeChefUnlock* self);
};

}  // namespace Velloran
