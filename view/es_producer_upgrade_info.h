#pragma once
// ESProducerUpgradeInfo: the level-up panel over every producer of the kitchen: level, progress
// towards the next star with the star's reward image, stars, the time and income of one dish,
// the level-up price (or the reset button at the reset threshold, the max badge at the top
// level), and the chef button with its red dot and lock or chef icon. `data` is the producer (a
// checked reference). A click on the money button levels the producer up; the reset and chef
// buttons open UIProducerReset and UIChef with the producer.
#include "framework/entity.h"
#include "platform/template_lint.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/es_star_bar.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"

namespace Velloran {

class Producer;

// The rows the upgrade panel shares with the upgrade window's producer panel (ESProducerUpgrade),
// in this order at the start of both tables.
inline constexpr Engine::BindingRow kProducerUpgradeRows[] = {
    {"ESMoneyBtn", "Bg/ES_MoneyBtn", "ESMoneyBtn"},
    {"ESResetBtn", "Bg/ES_ResetBtn", "ESResetBtn"},
    {"ESStarBar", "Bg/ES_StarBar", "ESStarBar"},
    {"ESLevelText", "Bg/ES_LevelText", "ESLevelText"},
    {"ESProgressBar", "Bg/ES_ProgressBar", "ESProgressBar"},
    {"E_ProgressRewardImageImage", "Bg/E_ProgressRewardImage", "Image"},
    {"ESMoneyGrayBtn", "Bg/ES_MoneyGrayBtn", "ESMoneyGrayBtn"},
    {"ESTimeText", "Bg/ES_TimeText", "ESTimeText"},
    {"ESMoneyText", "Bg/ES_MoneyText", "ESMoneyText"},
    {"ESMaxBtn", "Bg/ES_MaxBtn", "ESMaxBtn"},
};

class ESProducerUpgradeInfoViewComponent final : public ViewComponentOf<ESProducerUpgradeInfoViewComponent> {
 public:
  static constexpr auto kRows = JoinRows(kProducerUpgradeRows, {
      {"E_ChefBtnButton", "Bg/E_ChefBtn", "Button"},
      {"E_ChefIconRedDocImage", "Bg/E_ChefBtn/E_ChefIconRedDoc", "Image"},
      {"E_ChefUnlockIconImage", "Bg/E_ChefBtn/E_ChefUnlockIcon", "Image"},
      {"E_ChefLockIconImage", "Bg/E_ChefBtn/E_ChefLockIcon", "Image"},
      {"E_ChefBtnImage", "Bg/E_ChefBtn", "Image"},
  });
  ESMoneyBtn* MoneyBtn() { return Widget<ESMoneyBtn>(0); }
  ESResetBtn* ResetBtn() { return Widget<ESResetBtn>(1); }
  ESStarBar* StarBar() { return Widget<ESStarBar>(2); }
  ESLevelText* LevelText() { return Widget<ESLevelText>(3); }
  ESProgressBar* ProgressBar() { return Widget<ESProgressBar>(4); }
  Engine::Image* E_ProgressRewardImageImage() { return Element<Engine::Image>(5); }
  ESMoneyGrayBtn* MoneyGrayBtn() { return Widget<ESMoneyGrayBtn>(6); }
  ESTimeText* TimeText() { return Widget<ESTimeText>(7); }
  ESMoneyText* MoneyText() { return Widget<ESMoneyText>(8); }
  ESMaxBtn* MaxBtn() { return Widget<ESMaxBtn>(9); }
  Engine::Button* E_ChefBtnButton() { return Element<Engine::Button>(10); }
  Engine::Image* E_ChefIconRedDocImage() { return Element<Engine::Image>(11); }
  Engine::Image* E_ChefUnlockIconImage() { return Element<Engine::Image>(12); }
  Engine::Image* E_ChefLockIconImage() { return Element<Engine::Image>(13); }
  Engine::Image* E_ChefBtnImage() { return Element<Engine::Image>(14); }
};

class ESProducerUpgradeInfoSystem;

class ESProducerUpgradeInfo final : public Entity {
 public:
  using ViewComponentType = ESProducerUpgradeInfoViewComponent;
  using SystemType = ESProducerUpgradeInfoSystem;
  EntityRef<Producer> data;
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
};

class ESProducerUpgradeInfoSystem {
 public:
  // Money button -> OnUpgrade, reset button -> OnOpenResetUI, chef button -> OnOpenChefUI; the
  // star bar gets TbProducerConfig.ProducerStarInterval items of "星级条项" (not awaited).
  static void RegisterUIEvent(ESProducerUpgradeInfo* self);
  // A Producer: the root shown, data, Refresh; then the world's upgrade control (when the world
  // has one) hides the panel opened before.
  static void ShowWindow(ESProducerUpgradeInfo* self, Entity* contextData);
  static void HideWindow(ESProducerUpgradeInfo* self);
  // RefreshLevelUp, RefreshStar, RefreshIncome, RefreshReset, RefreshMax, RefreshChef.
  static void Refresh(ESProducerUpgradeInfo* self);
  static void RefreshLevelUp(ESProducerUpgradeInfo* self);
  static void RefreshStar(ESProducerUpgradeInfo* self);
  static void RefreshIncome(ESProducerUpgradeInfo* self);
  static void RefreshReset(ESProducerUpgradeInfo* self);
  static void RefreshMax(ESProducerUpgradeInfo* self);
  static void RefreshChef(ESProducerUpgradeInfo* self);
  // One level up; when paid: the first-upgrade flag, the producer's view and this panel
  // redrawn, a coin burst under the money button and the upgrade sound. A refused level-up does
  // nothing else.
  static void OnUpgrade(ESProducerUpgradeInfo* self);
  // The upgrade sound; UIProducerReset with the producer when it must be reset.
  static void OnOpenResetUI(ESProducerUpgradeInfo* self);
  // The upgrade sound; the first click sets hasClickChefBtn and redraws the producer's view;
  // then UIChef with the producer.
  static void OnOpenChefUI(ESProducerUpgradeInfo* self);
};

}  // namespace Velloran
