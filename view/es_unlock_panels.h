#pragma once
// The unlock and reset panels over the kitchen, each a sub-view widget bound to its "ES_" node:
//   ESCuttingBoardUnlockInfo    a board's price (money, gems or a rewarded ad)
//   ESProducerUnlockInfo        a producer's money price
//   ESProductionLineUnlockInfo  a line's money price, or its free button
//   ESWorldResetInfo            the world's reset price
// Each keeps only `data`, the model entity it stands for (a checked reference: a panel whose model
// is gone draws and does nothing). ShowWindow accepts only that class; anything else, or null,
// leaves the panel untouched. Refresh reads the model again every time. The first board and the
// first producer (the first world's starting pieces) never show a price.
#include "framework/entity.h"
#include "platform/template_lint.h"
#include "ui/es_kit_buttons.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"

namespace Velloran {

class CuttingBoard;
class Producer;
class ProductionLine;
class World;

// --- the cutting-board unlock panel -----------------------------------------------------------

class ESCuttingBoardUnlockInfoViewComponent final : public ViewComponentOf<ESCuttingBoardUnlockInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESMoneyBtn", "ES_MoneyBtn", "ESMoneyBtn"},
      {"ESAdBtn", "ES_AdBtn", "ESAdBtn"},
      {"ESMoneyGrayBtn", "ES_MoneyGrayBtn", "ESMoneyGrayBtn"},
      {"ESGemBtn", "ES_GemBtn", "ESGemBtn"},
      {"ESGemGrayBtn", "ES_GemGrayBtn", "ESGemGrayBtn"},
  };
  ESMoneyBtn* MoneyBtn() { return Widget<ESMoneyBtn>(0); }
  ESAdBtn* AdBtn() { return Widget<ESAdBtn>(1); }
  ESMoneyGrayBtn* MoneyGrayBtn() { return Widget<ESMoneyGrayBtn>(2); }
  ESGemBtn* GemBtn() { return Widget<ESGemBtn>(3); }
  ESGemGrayBtn* GemGrayBtn() { return Widget<ESGemGrayBtn>(4); }
};

class ESCuttingBoardUnlockInfoSystem;

class ESCuttingBoardUnlockInfo final : public Entity {
 public:
  using ViewComponentType = ESCuttingBoardUnlockInfoViewComponent;
  using SystemType = ESCuttingBoardUnlockInfoSystem;
  EntityRef<CuttingBoard> data;
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
};

class ESCuttingBoardUnlockInfoSystem {
 public:
  // Money and gem buttons -> OnMoney; ad button -> OnAD.
  static void RegisterUIEvent(ESCuttingBoardUnlockInfo* self);
  // A CuttingBoard: data, then Refresh (the root is not shown here).
  static void ShowWindow(ESCuttingBoardUnlockInfo* self, Entity* contextData);
  // Unlocked or the first board: the root hidden. Otherwise by the board's UnlockCostType: None
  // changes nothing; Money shows the money pair (active or gray) with the money price; Gem shows
  // the ad button alone while ads are enabled, else the gem pair with the gem price. Any other
  // type throws std::out_of_range naming it.
  static void Refresh(ESCuttingBoardUnlockInfo* self);
  // The board bought with its configured currency; the upgrade sound on success.
  static void OnMoney(ESCuttingBoardUnlockInfo* self);
  // A rewarded ad (granted at once while ads are removed) that unlocks the board, then Refresh.
  static void OnAD(ESCuttingBoardUnlockInfo* self);
};

// --- the producer unlock panel ----------------------------------------------------------------

class ESProducerUnlockInfoViewComponent final : public ViewComponentOf<ESProducerUnlockInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESMoneyBtn", "ES_MoneyBtn", "ESMoneyBtn"},
      {"ESMoneyGrayBtn", "ES_MoneyGrayBtn", "ESMoneyGrayBtn"},
      {"ESCanNotUnlockBtn", "ES_CanNotUnlockBtn", "ESCanNotUnlockBtn"},
  };
  ESMoneyBtn* MoneyBtn() { return Widget<ESMoneyBtn>(0); }
  ESMoneyGrayBtn* MoneyGrayBtn() { return Widget<ESMoneyGrayBtn>(1); }
  ESCanNotUnlockBtn* CanNotUnlockBtn() { return Widget<ESCanNotUnlockBtn>(2); }
};

class ESProducerUnlockInfoSystem;

class ESProducerUnlockInfo final : public Entity {
 public:
  using ViewComponentType = ESProducerUnlockInfoViewComponent;
  using SystemType = ESProducerUnlockInfoSystem;
  EntityRef<Producer> data;
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
};

class ESProducerUnlockInfoSystem {
 public:
  static void RegisterUIEvent(ESProducerUnlockInfo* self);
  static void ShowWindow(ESProducerUnlockInfo* self, Entity* contextData);
  // Unlocked or the first producer: the root hidden. Otherwise the money pair (active exactly
  // when the line can buy it) with the money price, the can-not-unlock badge hidden.
  static void Refresh(ESProducerUnlockInfo* self);
  static void OnMoney(ESProducerUnlockInfo* self);
};

// --- the production-line unlock panel ---------------------------------------------------------

class ESProductionLineUnlockInfoViewComponent final
    : public ViewComponentOf<ESProductionLineUnlockInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESFreeBtn", "ES_FreeBtn", "ESFreeBtn"},
      {"ESMoneyBtn", "ES_MoneyBtn", "ESMoneyBtn"},
      {"ESMoneyGrayBtn", "ES_MoneyGrayBtn", "ESMoneyGrayBtn"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
      {"E_DescText", "E_Desc", "Label"},
      {"ESCanNotUnlockBtn", "ES_CanNotUnlockBtn", "ESCanNotUnlockBtn"},
  };
  ESFreeBtn* FreeBtn() { return Widget<ESFreeBtn>(0); }
  ESMoneyBtn* MoneyBtn() { return Widget<ESMoneyBtn>(1); }
  ESMoneyGrayBtn* MoneyGrayBtn() { return Widget<ESMoneyGrayBtn>(2); }
};

class ESProductionLineUnlockInfoSystem;

class ESProductionLineUnlockInfo final : public Entity {
 public:
  using ViewComponentType = ESProductionLineUnlockInfoViewComponent;
  using SystemType = ESProductionLineUnlockInfoSystem;
  EntityRef<ProductionLine> data;
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
};

class ESProductionLineUnlockInfoSystem {
 public:
  static void RegisterUIEvent(ESProductionLineUnlockInfo* self);
  static void ShowWindow(ESProductionLineUnlockInfo* self, Entity* contextData);
  // Unlocked: the root hidden. Otherwise the root shown exactly when the world can buy the line
  // now; the free button shown exactly at cost 0; above 0 the money pair with the price (at 0 it
  // keeps its state).
  static void Refresh(ESProductionLineUnlockInfo* self);
  // OnFree and OnMoney: the line bought; the upgrade sound on success.
  static void OnUnlock(ESProductionLineUnlockInfo* self);
};

// --- the world reset panel --------------------------------------------------------------------

class ESWorldResetInfoViewComponent final : public ViewComponentOf<ESWorldResetInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESMoneyUnlockBtn", "ES_MoneyUnlockBtn", "ESMoneyUnlockBtn"},
      {"ESMoneyUnlockGrayBtn", "ES_MoneyUnlockGrayBtn", "ESMoneyUnlockGrayBtn"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
      {"E_DescText", "E_Desc", "Label"},
  };
  ESMoneyUnlockBtn* MoneyUnlockBtn() { return Widget<ESMoneyUnlockBtn>(0); }
  ESMoneyUnlockGrayBtn* MoneyUnlockGrayBtn() { return Widget<ESMoneyUnlockGrayBtn>(1); }
};

class ESWorldResetInfoSystem;

class ESWorldResetInfo final : public Entity {
 public:
  using ViewComponentType = ESWorldResetInfoViewComponent;
  using SystemType = ESWorldResetInfoSystem;
  EntityRef<World> data;
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
};

class ESWorldResetInfoSystem {
 public:
  static void RegisterUIEvent(ESWorldResetInfo* self);
  static void ShowWindow(ESWorldResetInfo* self, Entity* contextData);
  // The unlock button shown exactly when the world can be reset, its gray twin otherwise; both
  // get the reset price.
  static void Refresh(ESWorldResetInfo* self);
  // Starts the world's reset (not awaited). The reset disposes this panel with the world's views,
  // so nothing of the panel is touched after the start.
  static void OnUnlock(ESWorldResetInfo* self);
};

}  // namespace Velloran
