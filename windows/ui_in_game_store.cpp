/*
 * Builds the store window's entries from the scene's InGameStoreComponent and passes the window's
 * events on to them. OnInitComponent runs InitWindow, which fills three entry lists;
 * RegisterUIEvent and ShowWindow then walk those lists, so they reach nothing if they run earlier.
 * The widgets placed in the template come from the view instead and are handled next to the lists.
 * Refresh decides separately, from the model, whether the remove-ads group is visible.
 */
#include "windows/ui_in_game_store.h"

#include <string>

#include "framework/asset_container.h"
#include "model/config_id_child_dict_component.h"
#include "monetisation/gem_trade_component.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/time_wrap_component.h"
#include "ui/ui_component.h"
#include "windows/hud_support.h"

namespace Velloran {
namespace {

// One entry per offer of `dict`, each bound to a new instance of `key` under `group`.
template <class Entry, class Offer>
void MakeEntries(UIInGameStore* self, const ConfigIdChildDictComponent* dict, const char* key,
                 Engine::RectTransform* group, std::vector<EntityRef<Entry>>& list) {
  // Without a collection the group simply gets no entries from here.
  if (dict == nullptr) return;
  auto* assets = EntitySceneHelper::DomainScene(self)->GetComponent<AssetContainerComponent>();
  Engine::SceneObject* parent = group != nullptr ? &group->Owner() : nullptr;
  for (const EntityRef<Offer>& offer : ConfigIdChildDictComponentSystem::Children<Offer>(dict)) {
    Engine::SceneObject* node = AssetContainerComponentSystem::Instantiate(assets, key, parent);
    auto* entry = self->AddChild<Entry>();
    entry->data = offer;
    // The entry gets its view component even when no node was made, then with an empty reference.
    // The template keyword is needed because Entry is a template parameter.
    entry->template AddComponent<typename Entry::ViewComponentType, Engine::SceneObjectRef>(
        node != nullptr ? node->Ref() : Engine::SceneObjectRef());
    // Appends without clearing first, so this must run once per window; a second run would add
    // every offer again.
    list.emplace_back(entry);
  }
}

}  // namespace

void UIInGameStoreSystem::InitWindow(UIInGameStore* self) {
  auto* store = EntitySceneHelper::DomainScene(self)->GetComponent<InGameStoreComponent>();
  // With no store in the scene the three lists stay empty, and the later loops over them do
  // nothing.
  if (store == nullptr) return;
  UIInGameStoreViewComponent* view = self->View();
  // The three kinds are independent: if one component is absent, its group is skipped and the
  // others are still filled.
  if (auto* packs = store->GetComponent<GemTradeComponent>())
    MakeEntries<ESGemTradePurchaseItem, GemTradePurchaseItem>(
        self, GemTradeComponentSystem::GetChildDict(packs), UIInGameStore::kGemTradeItemKey,
        view->EG_GemTradeGroupRectTransform(), self->esGemTradePurchaseItemList);
  if (auto* warps = store->GetComponent<TimeWrapComponent>())
    MakeEntries<ESTimeWrapPurchaseItem, TimeWrapPurchaseItem>(
        self, TimeWrapComponentSystem::GetChildDict(warps), UIInGameStore::kTimeWrapItemKey,
        view->EG_TimeWrapGroupRectTransform(), self->esTimeWrapPurchaseItemList);
  if (auto* boosts = store->GetComponent<ProfitBoostComponent>())
    MakeEntries<ESProfitBoostPurchaseItem, ProfitBoostPurchaseItem>(
        self, ProfitBoostComponentSystem::GetChildDict(boosts), UIInGameStore::kProfitBoostItemKey,
        view->EG_ProfitBoostGroupRectTransform(), self->esProfitBoostPurchaseItemList);
}

// Works on the lists InitWindow has filled. They hold references, not owners, so an entry that is
// gone gives null and is passed over.
void UIInGameStoreSystem::RegisterUIEvent(UIInGameStore* self) {
  for (auto& ref : self->esGemTradePurchaseItemList)
    if (auto* entry = ref.Get()) ESGemTradePurchaseItemSystem::RegisterUIEvent(entry);
  for (auto& ref : self->esTimeWrapPurchaseItemList)
    if (auto* entry = ref.Get()) ESTimeWrapPurchaseItemSystem::RegisterUIEvent(entry);
  for (auto& ref : self->esProfitBoostPurchaseItemList)
    if (auto* entry = ref.Get()) ESProfitBoostPurchaseItemSystem::RegisterUIEvent(entry);
  UIInGameStoreViewComponent* view = self->View();
  ESCloseBtn1System::RegisterUIEvent(view->ESCloseBtn1());
  ESCurrencyBarSystem::RegisterUIEvent(view->ESCurrencyBar());
  ESRemoveAdForDaysSystem::RegisterUIEvent(view->ESRemoveAdForDays());
  ESPermanentlyAdRemoveSystem::RegisterUIEvent(view->ESPermanentlyAdRemove());
}

// Passes contextData on to the entries and the currency bar. Refresh comes last and sets the
// visibility of the whole remove-ads group after both of its entries have been shown.
void UIInGameStoreSystem::ShowWindow(UIInGameStore* self, Entity* contextData) {
  UIInGameStoreViewComponent* view = self->View();
  ESCurrencyBarSystem::ShowWindow(view->ESCurrencyBar(), contextData);
  for (auto& ref : self->esGemTradePurchaseItemList)
    if (auto* entry = ref.Get()) ESGemTradePurchaseItemSystem::ShowWindow(entry, contextData);
  for (auto& ref : self->esTimeWrapPurchaseItemList)
    if (auto* entry = ref.Get()) ESTimeWrapPurchaseItemSystem::ShowWindow(entry, contextData);
  for (auto& ref : self->esProfitBoostPurchaseItemList)
    if (auto* entry = ref.Get()) ESProfitBoostPurchaseItemSystem::ShowWindow(entry, contextData);
  ESPermanentlyAdRemoveSystem::ShowWindow(view->ESPermanentlyAdRemove(), contextData);
  ESRemoveAdForDaysSystem::ShowWindow(view->ESRemoveAdForDays(), contextData);
  // The close button gets this component's parent, the window, in place of contextData, since it
  // acts on the window itself.
  ESCloseBtn1System::ShowWindow(view->ESCloseBtn1(), self->Parent());
  Refresh(self);
}

// Walks from the store to the record of the permanent removal, and a null at any step carries
// through to the end. The group is therefore hidden only when a record exists and says
// hasPurchased; with no store or no record it is shown.
void UIInGameStoreSystem::Refresh(UIInGameStore* self) {
  auto* store = EntitySceneHelper::DomainScene(self)->GetComponent<InGameStoreComponent>();
  auto* removeAds = store != nullptr ? store->GetComponent<RemoveAdComponent>() : nullptr;
  const RemoveAllAdsPermanentlyComponent* permanent =
      removeAds != nullptr ? RemoveAdComponentSystem::GetPermanently(removeAds) : nullptr;
  hud::Show(self->View()->EG_RemoveAdsRectTransform(), permanent == nullptr || !permanent->hasPurchased);
}

// Counterpart of the ESRemoveAdForDays call in ShowWindow; without it that entry would go on
// refreshing while the store is hidden.
void UIInGameStoreSystem::HideWindow(UIInGameStore* self) {
  ESRemoveAdForDaysSystem::HideWindow(self->View()->ESRemoveAdForDays());
}

UIInGameStore* UIInGameStoreSystem::Get(EntityScene* scene) {
  return scene != nullptr ? UIComponentSystem::GetWindow<UIInGameStore>(scene->GetComponent<UIComponent>()) : nullptr;
}

void UIInGameStoreEventHandler::OnInitComponent(UIWindow* uiBaseWindow) {
  // The base handler runs before the entries are made. Making them here and not in ShowWindow
  // means that reopening the window reuses the same instances.
  SystemWindowEventHandler::OnInitComponent(uiBaseWindow);
  UIInGameStoreSystem::InitWindow(Window(uiBaseWindow));
}

}  // namespace Velloran
