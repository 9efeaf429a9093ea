#pragma once
// ESProducerUpgrade: the producer's upgrade panel inside the upgrade window. Holding its money
// button levels the producer up (UIButton's long press: after its hold time, then at its repeat
// interval) until the next level is unaffordable; a plain tap does nothing. It shows the level,
// the progress towards the next star, the stars, one dish's time and income, and the reset
// button or the max badge where the producer has reached them.
#include "framework/entity.h"
#include "model/producer.h"
#include "platform/ui_graphics.h"
#include "ui/es_star_bar.h"
#include "ui/simple_widgets.h"
#include "ui/ui_button.h"
#include "ui/view_binding.h"
#include "view/es_producer_upgrade_info.h"

namespace Velloran {

class ESProducerUpgradeViewComponent final : public ViewComponentOf<ESProducerUpgradeViewComponent> {
 public:
  static constexpr auto kRows =
      JoinRows(kProducerUpgradeRows, {{"ESMoneyBtnUIButton", "Bg/ES_MoneyBtn", "UIButton"}});
  Velloran::ESMoneyBtn* ESMoneyBtn() { return Widget<Velloran::ESMoneyBtn>(0); }
  Velloran::ESResetBtn* ESResetBtn() { return Widget<Velloran::ESResetBtn>(1); }
  Velloran::ESStarBar* ESStarBar() { return Widget<Velloran::ESStarBar>(2); }
  Velloran::ESLevelText* ESLevelText() { return Widget<Velloran::ESLevelText>(3); }
  Velloran::ESProgressBar* ESProgressBar() { return Widget<Velloran::ESProgressBar>(4); }
  Engine::Image* E_ProgressRewardImageImage() { return Element<Engine::Image>(5); }
  Velloran::ESMoneyGrayBtn* ESMoneyGrayBtn() { return Widget<Velloran::ESMoneyGrayBtn>(6); }
  Velloran::ESTimeText* ESTimeText() { return Widget<Velloran::ESTimeText>(7); }
  Velloran::ESMoneyText* ESMoneyText() { return Widget<Velloran::ESMoneyText>(8); }
  Velloran::ESMaxBtn* ESMaxBtn() { return Widget<Velloran::ESMaxBtn>(9); }
  // The long-press behaviour on the money button's node.
  UIButton* ESMoneyBtnUIButton() { return Element<UIButton>(10); }
};

class ESProducerUpgrade final : public Entity {
 public:
  using ViewComponentType = ESProducerUpgradeViewComponent;
  EntityRef<Producer> data;  // the producer shown (not owned)

  ESProducerUpgradeViewComponent* View() const { return GetComponent<ESProducerUpgradeViewComponent>(); }
};

class ESProducerUpgradeSystem {
 public:
  // The money button's long press runs OnUpgrade, the reset button OnOpenResetUI; the star bar
  // gets one item per star interval.
  static void RegisterUIEvent(ESProducerUpgrade* self);
  // A Producer: the root shown, `data` set, Refresh, then the world's other upgrade panel hidden
  // (HideLastUpgrade). Anything else changes nothing.
  static void ShowWindow(ESProducerUpgrade* self, Entity* contextData);
  static void HideWindow(ESProducerUpgrade* self);
  // RefreshLevelUp, RefreshStar, RefreshIncome, RefreshReset, RefreshMax. Nothing while `data`
  // is gone.
  static void Refresh(ESProducerUpgrade* self);
  // One level up when affordable: Refresh, coins and the upgrade sound; once the next level is
  // unaffordable the long press ends.
  static void OnUpgrade(ESProducerUpgrade* self);
  // The upgrade sound; the reset window for a producer that requires a reset.
  static void OnOpenResetUI(ESProducerUpgrade* self);

  // Level, star progress and the money button or its gray twin (neither at the reset threshold
  // or the maximum, where the bar is full); the reward image always hidden.
  static void RefreshLevelUp(ESProducerUpgrade* self, Producer* producer);
  static void RefreshStar(ESProducerUpgrade* self, Producer* producer);
  // One dish's time (format One) and income.
  static void RefreshIncome(ESProducerUpgrade* self, Producer* producer);
  static void RefreshReset(ESProducerUpgrade* self, Producer* producer);
  static void RefreshMax(ESProducerUpgrade* self, Producer* producer);
};

}  // namespace Velloran
