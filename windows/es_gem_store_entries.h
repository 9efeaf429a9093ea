#pragma once
// The store's offers paid with gems: ESTimeWrapPurchaseItem (money of some
// seconds of income) and ESProfitBoostPurchaseItem (income x2 for a time). A tap
// pays and shows UIReward, then waits for its hide; with too few gems it opens
// the store instead.
#include "framework/entity.h"
#include "framework/et_task.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"

namespace Velloran {

class ProfitBoostPurchaseItem;
class Reward;
class TimeWrapPurchaseItem;

class ESTimeWrapPurchaseItemViewComponent final : public ViewComponentOf<ESTimeWrapPurchaseItemViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESGemBtn", "ES_GemBtn", "ESGemBtn"},
      {"ESMoneyText", "ES_MoneyText", "ESMoneyText"},
      {"ESTimeText", "ES_TimeText", "ESTimeText"},
      {"E_ImageImage", "E_Image", "Image"},
  };
  Velloran::ESGemBtn* ESGemBtn() { return Widget<Velloran::ESGemBtn>(0); }
  Velloran::ESMoneyText* ESMoneyText() { return Widget<Velloran::ESMoneyText>(1); }
  Velloran::ESTimeText* ESTimeText() { return Widget<Velloran::ESTimeText>(2); }
  Engine::Image* E_ImageImage() { return Element<Engine::Image>(3); }
};

class ESTimeWrapPurchaseItem final : public Entity {
 public:
  using ViewComponentType = ESTimeWrapPurchaseItemViewComponent;
  EntityRef<TimeWrapPurchaseItem> data;  // the offer (not owned)

  ESTimeWrapPurchaseItemViewComponent* View() const { return GetComponent<ESTimeWrapPurchaseItemViewComponent>(); }
};

class ESTimeWrapPurchaseItemSystem {
 public:
  // The gem button runs OnPurchaseItem (started, not awaited).
  static void RegisterUIEvent(ESTimeWrapPurchaseItem* self);
  // The money the warp pays now, its time (format Two) and its gem price.
  static void ShowWindow(ESTimeWrapPurchaseItem* self, Entity* contextData);
  // Affordable: pays, shows UIReward with a Reward built for it and disposes
  // that Reward once the popup's wait ends. Otherwise opens the store.
  static ET::ETTask OnPurchaseItem(ESTimeWrapPurchaseItem* self);
};

class ESProfitBoostPurchaseItemViewComponent final
    : public ViewComponentOf<ESProfitBoostPurchaseItemViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESGemBtn", "ES_GemBtn", "ESGemBtn"},
      {"ESTimeText", "ES_TimeText", "ESTimeText"},
      {"E_ImageImage", "E_Image", "Image"},
  };
  Velloran::ESGemBtn* ESGemBtn() { return Widget<Velloran::ESGemBtn>(0); }
  Velloran::ESTimeText* ESTimeText() { return Widget<Velloran::ESTimeText>(1); }
  Engine::Image* E_ImageImage() { return Element<Engine::Image>(2); }
};

class ESProfitBoostPurchaseItem final : public Entity {
 public:
  using ViewComponentType = ESProfitBoostPurchaseItemViewComponent;
  EntityRef<ProfitBoostPurchaseItem> data;  // the offer (not owned)

  ESProfitBoostPurchaseItemViewComponent* View() const {
    return GetComponent<ESProfitBoostPurchaseItemViewComponent>();
  }
};

class ESProfitBoostPurchaseItemSystem {
 public:
  static void RegisterUIEvent(ESProfitBoostPurchaseItem* self);
  // The gem price and the boost's duration (format Two).
  static void ShowWindow(ESProfitBoostPurchaseItem* self, Entity* contextData);
  // Affordable: pays, shows UIReward with the offer's reward and waits for its
  // hide. Otherwise opens the store.
  static ET::ETTask OnPurchaseItem(ESProfitBoostPurchaseItem* self);
};

class UIInGameStoreSystemHelper {
 public:
  // Both open the store with no context (started, not awaited); while it is
  // shown nothing changes.
  static void ToMoney(Entity* self);
  static void ToGem(Entity* self);
};

}  // namespace Velloran
