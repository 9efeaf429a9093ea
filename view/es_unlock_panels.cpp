/*
 * Runs four panels that sell or reset parts of the kitchen: cutting boards, producers, production
 * lines and the world itself. They share one flow: ShowWindow stores the model entity if its class
 * fits, Refresh turns the model's state into visible buttons and prices, and a click handler
 * passes the purchase to the model. The buy handlers send the model's row id to the owning
 * component, whose answer decides whether the upgrade sound plays. They don't redraw the panel
 * themselves; the ad reward does, after it has checked that the panel survived.
 */
#include "view/es_unlock_panels.h"

#include <stdexcept>
#include <string>

#include "framework/game_var_settings.h"
#include "framework/log.h"
#include "model/cutting_board.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "monetisation/ad_view_component.h"
#include "ui/ui_button_group_helper.h"
#include "view/es_panel_support.h"

namespace Velloran {

namespace {

template <class W, class F>
void OnClick(W* self, SimpleWidgetBase* button, F action) {
  ESPanelSupport::OnClick(self, ESPanelSupport::ButtonOf(button), action);
}

// The cast fails for null as well as for a foreign class. In both cases the earlier `data` stays
// in place and false tells ShowWindow to skip the redraw.
template <class M, class W>
bool TakeData(W* self, Entity* contextData) {
  auto* model = dynamic_cast<M*>(contextData);
  if (model == nullptr) return false;
  self->data = EntityRef<M>(model);
  return true;
}

}  // namespace

// --- ESCuttingBoardUnlockInfo -----------------------------------------------------------------

void ESCuttingBoardUnlockInfoSystem::RegisterUIEvent(ESCuttingBoardUnlockInfo* self) {
  auto* view = self->View();
  OnClick(self, view->MoneyBtn(), OnMoney);
  // The gem button can share OnMoney because that handler passes just the board's id and never
  // names a currency.
  OnClick(self, view->GemBtn(), OnMoney);
  OnClick(self, view->AdBtn(), OnAD);
}

void ESCuttingBoardUnlockInfoSystem::ShowWindow(ESCuttingBoardUnlockInfo* self, Entity* contextData) {
  if (TakeData<CuttingBoard>(self, contextData)) Refresh(self);
}

void ESCuttingBoardUnlockInfoSystem::Refresh(ESCuttingBoardUnlockInfo* self) {
  CuttingBoard* board = self->data.Get();
  auto* view = self->View();
  // With the board gone the root isn't looked up at all, so the single null check below covers a
  // lost model and a missing root.
  Engine::SceneObject* root = board != nullptr ? ESPanelSupport::Root(view) : nullptr;
  if (root == nullptr) return;
  if (CuttingBoardSystem::IsUnlock(board) || ESPanelSupport::IsFirstBoard(board)) {
    ESPanelSupport::SetActive(root, false);
    return;
  }
  const DocCuttingBoard& doc = CuttingBoardSystem::DocData(board);
  // Each case returns, so the throw after the switch is reached just by a value that matches none
  // of them, such as a bad number in the configuration row.
  switch (doc.UnlockCostType) {
    case CurrencyType::None:
      return;
    case CurrencyType::Money:
      UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Money, nullptr, view->MoneyBtn(),
                                           view->MoneyGrayBtn(), view->GemBtn(), view->GemGrayBtn(), view->AdBtn(),
                                           nullptr);
      // The pattern call picks the money group first; this call then chooses between the normal
      // and the gray button and writes the price, so it has to come second.
      UIButtonGroupHelper::SetMoneyBtnActive(
          view->MoneyBtn(), view->MoneyGrayBtn(),
          CuttingBoardComponentSystem::CanUnlockChild(ESPanelSupport::BoardComponentOf(board), doc.Id),
          CuttingBoardSystem::GetUnlockCost(board).moneyValue);
      return;
    case CurrencyType::Gem:
      // A board priced in gems is offered for an ad instead while ads are enabled, and its gem
      // price isn't shown then.
      if (ESPanelSupport::IsAdEnable()) {
        UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Ad, nullptr, view->MoneyBtn(),
                                             view->MoneyGrayBtn(), view->GemBtn(), view->GemGrayBtn(),
                                             view->AdBtn(), nullptr);
      } else {
        // This branch sets no group pattern, so the money pair and the ad button are switched off
        // by hand. Otherwise an ad button left from an earlier refresh would stay beside the gem
        // pair.
        ESMoneyBtnSystem::SetViewActive(view->MoneyBtn(), false);
        ESMoneyGrayBtnSystem::SetViewActive(view->MoneyGrayBtn(), false);
        ESAdBtnSystem::SetViewActive(view->AdBtn(), false);
        UIButtonGroupHelper::SetGemBtnActive(
            view->GemBtn(), view->GemGrayBtn(),
            CuttingBoardComponentSystem::CanUnlockChild(ESPanelSupport::BoardComponentOf(board), doc.Id),
            CuttingBoardSystem::GetUnlockCost(board).gemValue);
      }
      return;
  }
  throw std::out_of_range("UnlockCostType: " + std::to_string(static_cast<int>(doc.UnlockCostType)) +
                          " of TbCuttingBoard row " + std::to_string(doc.Id) + " is not a currency type");
}

void ESCuttingBoardUnlockInfoSystem::OnMoney(ESCuttingBoardUnlockInfo* self) {
  CuttingBoard* board = self->data.Get();
  if (board == nullptr) return;
  // The click doesn't repeat the affordability test of Refresh. UnlockChild reports whether the
  // board was unlocked, and a refusal just stays silent.
  if (CuttingBoardComponentSystem::UnlockChild(ESPanelSupport::BoardComponentOf(board),
                                               CuttingBoardSystem::DocData(board).Id))
    ESPanelSupport::PlayUpgradeSound();
}

void ESCuttingBoardUnlockInfoSystem::OnAD(ESCuttingBoardUnlockInfo* self) {
  LogPrinter::Info("砧板广告解锁");
  AdViewComponent* ads = AdViewComponentSystem::Get();
  if (ads == nullptr) return;
  AdViewComponentSystem::ShowRewarded(
      ads, AdType::CuttingBoardUnlockReward(),
      [ref = EntityRef<ESCuttingBoardUnlockInfo>(self)] {
        ESCuttingBoardUnlockInfo* panel = ref.Get();
        CuttingBoard* board = panel != nullptr ? panel->data.Get() : nullptr;
        if (board == nullptr) return;
        CuttingBoardSystem::AdUnlock(board, ESPanelSupport::BoardComponentOf(board));
        // The unlock's own handlers may have rebuilt or disposed the panel.
        if ((panel = ref.Get()) != nullptr) Refresh(panel);
      },
      {}, true, EntityRef<Entity>(self));
}

// --- ESProducerUnlockInfo ---------------------------------------------------------------------

void ESProducerUnlockInfoSystem::RegisterUIEvent(ESProducerUnlockInfo* self) {
  OnClick(self, self->View()->MoneyBtn(), OnMoney);
}

void ESProducerUnlockInfoSystem::ShowWindow(ESProducerUnlockInfo* self, Entity* contextData) {
  if (TakeData<Producer>(self, contextData)) Refresh(self);
}

// This method can hide the root but never shows it: for a locked producer the root's active state
// is left as it was.
void ESProducerUnlockInfoSystem::Refresh(ESProducerUnlockInfo* self) {
  Producer* producer = self->data.Get();
  auto* view = self->View();
  Engine::SceneObject* root = producer != nullptr ? ESPanelSupport::Root(view) : nullptr;
  if (root == nullptr) return;
  if (ProducerSystem::IsUnlock(producer) || ESPanelSupport::IsFirstProducer(producer)) {
    ESPanelSupport::SetActive(root, false);
    return;
  }
  // The null arguments stand for the buttons this panel doesn't have: the free, gem and ad slots
  // of the shared helper.
  UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Money, nullptr, view->MoneyBtn(), view->MoneyGrayBtn(),
                                       nullptr, nullptr, nullptr, view->CanNotUnlockBtn());
  ProductionLine* line = ProducerSystem::GetLine(producer);
  UIButtonGroupHelper::SetMoneyBtnActive(
      view->MoneyBtn(), view->MoneyGrayBtn(),
      line != nullptr && ProductionLineSystem::CanUnlockChild(line, ProducerSystem::DocData(producer).Id),
      ProducerSystem::GetUnlockCost(producer).moneyValue);
}

void ESProducerUnlockInfoSystem::OnMoney(ESProducerUnlockInfo* self) {
  Producer* producer = self->data.Get();
  ProductionLine* line = producer != nullptr ? ProducerSystem::GetLine(producer) : nullptr;
  // The line is the buyer here, so a producer that has lost its line can't be bought and the click
  // has no effect.
  if (line != nullptr && ProductionLineSystem::UnlockChild(line, ProducerSystem::DocData(producer).Id))
    ESPanelSupport::PlayUpgradeSound();
}

// --- ESProductionLineUnlockInfo ---------------------------------------------------------------

void ESProductionLineUnlockInfoSystem::RegisterUIEvent(ESProductionLineUnlockInfo* self) {
  OnClick(self, self->View()->FreeBtn(), OnUnlock);
  OnClick(self, self->View()->MoneyBtn(), OnUnlock);
}

void ESProductionLineUnlockInfoSystem::ShowWindow(ESProductionLineUnlockInfo* self, Entity* contextData) {
  if (TakeData<ProductionLine>(self, contextData)) Refresh(self);
}

void ESProductionLineUnlockInfoSystem::Refresh(ESProductionLineUnlockInfo* self) {
  ProductionLine* line = self->data.Get();
  auto* view = self->View();
  Engine::SceneObject* root = line != nullptr ? ESPanelSupport::Root(view) : nullptr;
  if (root == nullptr) return;
  if (ProductionLineSystem::IsUnlock(line)) {
    ESPanelSupport::SetActive(root, false);
    return;
  }
  ProductionLineComponent* lines = ProductionLineSystem::GetLineComponent(line);
  // Unlike the board and producer panels, this one sets the root both ways, so a line that becomes
  // purchasable reappears at the next refresh. Without an owning line component it is hidden.
  ESPanelSupport::SetActive(root, lines != nullptr && ProductionLineComponentSystem::CanUnlockChild(
                                                          lines, ProductionLineSystem::DocData(line).Id));
  const double cost = ProductionLineSystem::GetUnlockCost(line).moneyValue;
  // Cost 0 shows the free button and leaves the money pair alone; cost 500 hides the free button
  // and sets the pair with the price 500.
  ESFreeBtnSystem::SetViewActive(view->FreeBtn(), cost == 0);
  if (cost > 0)
    UIButtonGroupHelper::SetMoneyBtnActive(view->MoneyBtn(), view->MoneyGrayBtn(), ProductionLineSystem::CanUnlock(line),
                                           cost);
}

// Free and paid clicks both end here, as the price plays no part in the call: the component gets
// just the line's id.
void ESProductionLineUnlockInfoSystem::OnUnlock(ESProductionLineUnlockInfo* self) {
  ProductionLine* line = self->data.Get();
  ProductionLineComponent* lines = line != nullptr ? ProductionLineSystem::GetLineComponent(line) : nullptr;
  if (lines != nullptr && ProductionLineComponentSystem::UnlockChild(lines, ProductionLineSystem::DocData(line).Id))
    ESPanelSupport::PlayUpgradeSound();
}

// --- ESWorldResetInfo -------------------------------------------------------------------------

void ESWorldResetInfoSystem::RegisterUIEvent(ESWorldResetInfo* self) {
  OnClick(self, self->View()->MoneyUnlockBtn(), OnUnlock);
}

void ESWorldResetInfoSystem::ShowWindow(ESWorldResetInfo* self, Entity* contextData) {
  if (TakeData<World>(self, contextData)) Refresh(self);
}

void ESWorldResetInfoSystem::Refresh(ESWorldResetInfo* self) {
  World* world = self->data.Get();
  auto* view = self->View();
  if (world == nullptr || ESPanelSupport::Root(view) == nullptr) return;
  // One flag drives both buttons in opposite directions, so exactly one of the pair is switched
  // on. The price goes to both, which keeps the hidden one right for the next switch.
  const bool canReset = WorldSystem::CanReset(world);
  const double cost = WorldSystem::GetResetCost(world).moneyValue;
  ESMoneyUnlockBtnSystem::SetViewActive(view->MoneyUnlockBtn(), canReset);
  ESMoneyUnlockGrayBtnSystem::SetViewActive(view->MoneyUnlockGrayBtn(), !canReset);
  ESMoneyUnlockBtnSystem::SetText(view->MoneyUnlockBtn(), cost);
  ESMoneyUnlockGrayBtnSystem::SetText(view->MoneyUnlockGrayBtn(), cost);
}

void ESWorldResetInfoSystem::OnUnlock(ESWorldResetInfo* self) {
  World* world = self->data.Get();
  if (world == nullptr) return;
  // The reset disposes this panel inside the call: `self` is not read after it.
  WorldSystem::Reset(world).Forget();
}

}  // namespace Velloran
