#pragma once
// ESGemTradePurchaseItem: a gem pack of the store, sold for real money. Its tap
// buys behind the purchase-wait dialog; once the dialog closes, a purchase that
// succeeded shows UIReward with the pack's reward.
#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/ui_graphics.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"

namespace Velloran {

class GemTradePurchaseItem;

class ESGemTradePurchaseItemViewComponent final : public ViewComponentOf<ESGemTradePurchaseItemViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESRealCurrencyBtn", "ES_RealCurrencyBtn", "ESRealCurrencyBtn"},
      {"ESDiscountDoubleText", "ES_DiscountDoubleText", "ESDiscountDoubleText"},
      {"E_RewardText", "E_Reward", "Label"},
      {"E_ImageImage", "E_Image", "Image"},
  };
  Velloran::ESRealCurrencyBtn* ESRealCurrencyBtn() { return Widget<Velloran::ESRealCurrencyBtn>(0); }
  Velloran::ESDiscountDoubleText* ESDiscountDoubleText() { return Widget<Velloran::ESDiscountDoubleText>(1); }
  Engine::Label* E_RewardText() { return Element<Engine::Label>(2); }
  Engine::Image* E_ImageImage() { return Element<Engine::Image>(3); }
};

class ESGemTradePurchaseItem final : public Entity {
 public:
  using ViewComponentType = ESGemTradePurchaseItemViewComponent;
  bool isPurchaseSuccess = false;  // the waiting purchase succeeded
  EntityRef<GemTradePurchaseItem> data;  // the pack (not owned)
  bool isPurchaseWaiting = false;  // a purchase of this entry is behind the wait dialog

  ESGemTradePurchaseItemViewComponent* View() const { return GetComponent<ESGemTradePurchaseItemViewComponent>(); }
};

class ESGemTradePurchaseItemSystem {
 public:
  // The price button runs OnPurchaseItem (started, not awaited).
  static void RegisterUIEvent(ESGemTradePurchaseItem* self);
  static void ShowWindow(ESGemTradePurchaseItem* self, Entity* contextData);
  // The first purchase of the run: the doubled and plain amounts in the
  // discount widget, "E_Reward" hidden; afterwards the plain amount in
  // "E_Reward". The image of the pack's first reward info and the price.
  static void Refresh(ESGemTradePurchaseItem* self);
  // Clears the success flag, buys the pack behind the wait dialog, then
  // ShowReward and Refresh. Nothing while another purchase of it waits.
  static ET::ETTask OnPurchaseItem(ESGemTradePurchaseItem* self);
  // After a successful purchase: clears the flag and shows UIReward with the
  // pack's reward.
  static void ShowReward(ESGemTradePurchaseItem* self);
  // Marks the waiting purchase as successful; a success while no purchase of
  // this entry waits (a late answer) changes nothing.
  static void PurchaseSuccess(ESGemTradePurchaseItem* self);
};

}  // namespace Velloran
