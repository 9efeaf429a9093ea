#pragma once
// UIInGameStore: the store window, a scrolling list of every offer under its group: the two
// removals of ads (the group hidden once ads are removed for good), the gem packs, the time
// warps and the profit boosts, with the currency bar and a close button. The entries of the
// packs, warps and boosts are made once, when the window loads, in the order of the store's
// collections; every show refreshes them from the model.
#include <vector>

#include "framework/entity.h"
#include "platform/rect_transform.h"
#include "platform/scroll_area.h"
#include "ui/es_close_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"
#include "windows/es_ad_store_entries.h"
#include "windows/es_gem_store_entries.h"
#include "windows/es_gem_trade_purchase_item.h"
#include "windows/hud_widgets.h"

namespace Velloran {

class UIInGameStoreViewComponent final : public ViewComponentOf<UIInGameStoreViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESCurrencyBar", "ES_CurrencyBar", "ESCurrencyBar"},
      {"E_ScrollViewScrollArea", "E_ScrollView", "ScrollArea"},
      {"EG_GemTradeGroupRectTransform", "E_ScrollView/Viewport/Content/GemTrade/EG_GemTradeGroup", "RectTransform"},
      {"EG_TimeWrapGroupRectTransform", "E_ScrollView/Viewport/Content/TimeWrap/EG_TimeWrapGroup", "RectTransform"},
      {"EG_ProfitBoostGroupRectTransform", "E_ScrollView/Viewport/Content/ProfitBoost/EG_ProfitBoostGroup",
       "RectTransform"},
      {"ESCloseBtn1", "ES_CloseBtn1", "ESCloseBtn1"},
      {"EG_RemoveAdsRectTransform", "E_ScrollView/Viewport/Content/EG_RemoveAds", "RectTransform"},
      {"ESRemoveAdForDays", "E_ScrollView/Viewport/Content/EG_RemoveAds/ES_RemoveAdForDays", "ESRemoveAdForDays"},
      {"ESPermanentlyAdRemove", "E_ScrollView/Viewport/Content/EG_RemoveAds/ES_PermanentlyAdRemove",
       "ESPermanentlyAdRemove"},
      {"ESGemTradeAdItem", "E_ScrollView/Viewport/Content/GemTrade/EG_GemTradeGroup/ES_GemTradeAdItem",
       "ESGemTradeAdItem"},
  };
  Velloran::ESCurrencyBar* ESCurrencyBar() { return Widget<Velloran::ESCurrencyBar>(0); }
  Engine::ScrollArea* E_ScrollViewScrollArea() { return Element<Engine::ScrollArea>(1); }
  Engine::RectTransform* EG_GemTradeGroupRectTransform() { return Element<Engine::RectTransform>(2); }
  Engine::RectTransform* EG_TimeWrapGroupRectTransform() { return Element<Engine::RectTransform>(3); }
  Engine::RectTransform* EG_ProfitBoostGroupRectTransform() { return Element<Engine::RectTransform>(4); }
  Velloran::ESCloseBtn1* ESCloseBtn1() { return Widget<Velloran::ESCloseBtn1>(5); }
  Engine::RectTransform* EG_RemoveAdsRectTransform() { return Element<Engine::RectTransform>(6); }
  Velloran::ESRemoveAdForDays* ESRemoveAdForDays() { return Widget<Velloran::ESRemoveAdForDays>(7); }
  Velloran::ESPermanentlyAdRemove* ESPermanentlyAdRemove() { return Widget<Velloran::ESPermanentlyAdRemove>(8); }
  Velloran::ESGemTradeAdItem* ESGemTradeAdItem() { return Widget<Velloran::ESGemTradeAdItem>(9); }
};

class UIInGameStore final : public Entity {
 public:
  using ViewComponentType = UIInGameStoreViewComponent;
  static constexpr const char* kGemTradeItemKey = "ES_GemTradePurchaseItem";
  static constexpr const char* kTimeWrapItemKey = "ES_TimeWrapPurchaseItem";
  static constexpr const char* kProfitBoostItemKey = "ES_ProfitBoostPurchaseItem";
  // The entries made at load (children of this component), in collection order.
  std::vector<EntityRef<ESGemTradePurchaseItem>> esGemTradePurchaseItemList;
  std::vector<EntityRef<ESTimeWrapPurchaseItem>> esTimeWrapPurchaseItemList;
  std::vector<EntityRef<ESProfitBoostPurchaseItem>> esProfitBoostPurchaseItemList;

  UIInGameStoreViewComponent* View() const { return GetComponent<UIInGameStoreViewComponent>(); }
};

class UIInGameStoreSystem {
 public:
  // One entry per gem pack, time warp and profit boost of the store, each an instance of its
  // template under its group, in collection order.
  static void InitWindow(UIInGameStore* self);
  // The entries' clicks (list order), the close button, the currency bar's store shortcuts,
  // then the two remove-ads entries.
  static void RegisterUIEvent(UIInGameStore* self);
  // The currency bar, every made entry, the permanent then the timed removal of ads, the close
  // button with this window, then Refresh.
  static void ShowWindow(UIInGameStore* self, Entity* contextData);
  // The remove-ads group is shown exactly while ads are not removed for good.
  static void Refresh(UIInGameStore* self);
  // Ends the timed removal's per-frame refresh.
  static void HideWindow(UIInGameStore* self);
  // The loaded store of `scene`, or null.
  static UIInGameStore* Get(EntityScene* scene);
};

class UIInGameStoreEventHandler final : public SystemWindowEventHandler<UIInGameStore, UIInGameStoreSystem> {
 public:
  void OnInitComponent(UIWindow* uiBaseWindow) override;
};

}  // namespace Velloran
