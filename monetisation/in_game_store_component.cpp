/*
 * Builds the store on the root scene and answers which products it sells and which may be
 * requested. Awake creates the parts and shares each part's save record with the store's record;
 * after a load DeserializeSaveInfo runs the links the other way, from the loaded record into the
 * parts. The product questions rest on one list that Products builds afresh from the configuration
 * tables at each call, so no cached copy can go stale. CanRequest also asks the live remove-ads
 * offer, and therefore needs the store to exist for that one product.
 */
#include "monetisation/in_game_store_component.h"

#include <algorithm>
#include <stdexcept>

#include "framework/root.h"
#include "model/model_support.h"
#include "model/wrap_feature_component.h"
#include "monetisation/gem_trade_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/profit_boost_component.h"
#include "monetisation/remove_ad_component.h"
#include "monetisation/remove_all_ads_for_days_component.h"
#include "monetisation/time_wrap_component.h"

namespace Velloran {

namespace {

InGameStoreComponentSaveInfo& Record(InGameStoreComponent* self) {
  return RecordOf(self->InGameStoreComponentSaveInfo, "InGameStoreComponent");
}

// Throws when the part is missing, so callers use the result without a null check. CanRequest
// calls GetComponent directly instead, because there a missing part is an answer and not an error.
template <class C>
C* Part(const InGameStoreComponent* self) {
  C* part = self->GetComponent<C>();
  if (part == nullptr) throw std::logic_error("InGameStoreComponent has no " + FullTypeName<C>());
  return part;
}

// Checks just that the pointer is set. Records nested one level deeper, such as the rest timers,
// need their own test.
template <class R>
const std::shared_ptr<R>& Loaded(const std::shared_ptr<R>& record) {
  if (!record) throw std::logic_error("InGameStoreComponentSaveInfo has no " + std::string(R::kSaveName));
  return record;
}

// Without a root scene the event is dropped silently, while the activation that led to it still
// stands and is still reported as true.
template <class E>
void PublishOnRoot(const E& e) {
  if (EntityScene* scene = Root::RootScene()) EntityEventSystem::Instance()->Publish(scene, e);
}

}  // namespace

InGameStoreComponent* InGameStoreComponentSystem::Instance() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<InGameStoreComponent>() : nullptr;
}

bool InGameStoreComponentSystem::FeatureActivate(InGameStoreComponent* self, std::int32_t producerId,
                                                 std::int32_t level) {
  if (!WrapFeatureComponentSystem::Activate(Part<WrapFeatureComponent>(self), producerId, level)) return false;
  PublishOnRoot(InGameStoreFeatureActiveEvent{});
  return true;
}

bool InGameStoreComponentSystem::NoAdFeatureActivate(InGameStoreComponent* self, std::int32_t producerId,
                                                     std::int32_t level) {
  if (self->noAdFeatureComponent == nullptr) throw std::logic_error("InGameStoreComponent has no no-ads feature");
  if (!WrapFeatureComponentSystem::Activate(self->noAdFeatureComponent, producerId, level)) return false;
  PublishOnRoot(NoAdFeatureActiveEvent{});
  return true;
}

void InGameStoreComponentSystem::DeserializeSaveInfo(InGameStoreComponent* self) {
  InGameStoreComponentSaveInfo& record = Record(self);
  // The parts are fetched before any record is replaced because Part throws: an incompletely built
  // store fails here with its present records untouched.
  auto* removeAd = Part<RemoveAdComponent>(self);
  auto* gemTrade = Part<GemTradeComponent>(self);
  auto* timeWrap = Part<TimeWrapComponent>(self);
  auto* profitBoost = Part<ProfitBoostComponent>(self);
  auto* storeFeature = Part<WrapFeatureComponent>(self);
  if (self->noAdFeatureComponent == nullptr) throw std::logic_error("InGameStoreComponent has no no-ads feature");
  // Every record is checked before any is taken, so a truncated record changes nothing.
  Loaded(record.RemoveAdComponentSaveInfo);
  Loaded(record.GemTradeComponentSaveInfo);
  Loaded(record.TimeWrapComponentSaveInfo);
  Loaded(record.ProfitBoostComponentSaveInfo);
  Loaded(record.WrapFeatureComponentSaveInfo);
  Loaded(record.noAdFeatureComponentSaveInfo);
  // The nested timers are tested this early because
  // ProfitBoostComponentSystem::DeserializeSaveInfo throws on a missing one, and by then the new
  // records would already have been handed out.
  if (!record.RemoveAdComponentSaveInfo->WrapRepeatedRestTimerSaveInfo)
    throw std::logic_error("RemoveAdComponentSaveInfo has no rest timer");
  if (!record.ProfitBoostComponentSaveInfo->WrapRepeatedRestTimerSaveInfo)
    throw std::logic_error("ProfitBoostComponentSaveInfo has no rest timer");

  // Pointers are assigned, not contents, so part and store go on sharing one record object, and
  // what a part later writes there is what the store's record holds.
  removeAd->RemoveAdComponentSaveInfo = record.RemoveAdComponentSaveInfo;
  gemTrade->GemTradeComponentSaveInfo = record.GemTradeComponentSaveInfo;
  timeWrap->TimeWrapComponentSaveInfo = record.TimeWrapComponentSaveInfo;
  profitBoost->ProfitBoostComponentSaveInfo = record.ProfitBoostComponentSaveInfo;
  storeFeature->WrapFeatureComponentSaveInfo = record.WrapFeatureComponentSaveInfo;
  WrapFeatureComponentSystem::DeserializeSaveInfo(storeFeature);
  self->noAdFeatureComponent->WrapFeatureComponentSaveInfo = record.noAdFeatureComponentSaveInfo;
  WrapFeatureComponentSystem::DeserializeSaveInfo(self->noAdFeatureComponent);

  // These two come last because they can resume or end a timed effect, and the profit boost
  // publishes events while doing so. A handler that looks at the other parts then finds their
  // loaded records already in place.
  RemoveAdComponentSystem::DeserializeSaveInfo(removeAd);
  ProfitBoostComponentSystem::DeserializeSaveInfo(profitBoost);
}

std::vector<StoreProduct> InGameStoreComponentSystem::Products() {
  const Tables& tables = ConfigTables();
  std::vector<StoreProduct> out;
  // The first row to name an id decides whether it is consumable. If a gem pack and the permanent
  // removal both used the id "a", the list would hold "a" once, as consumable, because the gem
  // packs are added first.
  auto add = [&](std::string_view id, bool consumable) {
    if (id.empty()) return;
    if (std::any_of(out.begin(), out.end(), [&](const StoreProduct& p) { return p.id == id; })) return;
    out.push_back({std::string(id), consumable});
  };
  for (const DocGemPurchase& row : tables.TbGemPurchase().DataList()) add(row.ProductId, true);
  // A table without this row, or without the permanent one below, simply sells one product less;
  // the null row is skipped.
  if (const DocRemoveAd* row = tables.TbRemoveAd().GetOrDefault(RemoveAllAdsForDaysComponentSystem::kRowId))
    add(row->ProductId, true);
  if (const DocRemoveAd* row = tables.TbRemoveAd().GetOrDefault(RemoveAllAdsPermanentlyComponentSystem::kRowId))
    add(row->ProductId, false);
  return out;
}

bool InGameStoreComponentSystem::IsStoreProduct(std::string_view productId) {
  if (productId.empty()) return false;
  const std::vector<StoreProduct> products = Products();
  return std::any_of(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == productId; });
}

// An id that the tables do not sell counts as consumable: the search ends at end() and the result
// is true. A caller that must tell unknown products apart has to ask IsStoreProduct as well.
bool InGameStoreComponentSystem::IsConsumable(std::string_view productId) {
  const std::vector<StoreProduct> products = Products();
  const auto found =
      std::find_if(products.begin(), products.end(), [&](const StoreProduct& p) { return p.id == productId; });
  return found == products.end() || found->consumable;
}

bool InGameStoreComponentSystem::CanRequest(std::string_view productId) {
  if (!IsStoreProduct(productId)) return false;
  const DocRemoveAd* permanent =
      ConfigTables().TbRemoveAd().GetOrDefault(RemoveAllAdsPermanentlyComponentSystem::kRowId);
  // Everything but the permanent removal is settled here, so gem packs and the removal for days
  // can be requested even while no store entity exists.
  if (permanent == nullptr || permanent->ProductId != productId) return true;
  InGameStoreComponent* store = Instance();
  if (store == nullptr) return false;
  const RemoveAdComponent* removeAd = store->GetComponent<RemoveAdComponent>();
  // A missing remove-ads component or offer leads to a refusal, since without the offer nothing
  // can tell whether the permanent removal already counts as bought.
  const RemoveAllAdsPermanentlyComponent* offer =
      removeAd != nullptr ? RemoveAdComponentSystem::GetPermanently(removeAd) : nullptr;
  return offer != nullptr && RemoveAllAdsPermanentlyComponentSystem::CanPurchase(offer);
}

void InGameStoreComponentAwakeSystem::Awake(InGameStoreComponent* self) {
  InGameStoreComponentSaveInfo& record = Record(self);
  const Tables& tables = ConfigTables();
  auto* removeAd = self->AddComponent<RemoveAdComponent>();
  auto* gemTrade = self->AddComponent<GemTradeComponent>();
  auto* timeWrap = self->AddComponent<TimeWrapComponent>();
  auto* profitBoost = self->AddComponent<ProfitBoostComponent>();
  auto* storeFeature = WrapFeatureComponentFactory::NewComponent(self, tables.TbStoreConfig()->StoreFeatureId);
  // Both switches have the same type. The store feature is the one Part<WrapFeatureComponent>
  // finds, while this one is a child and is reached through the field.
  self->noAdFeatureComponent = WrapFeatureComponentFactory::NewChild(self, tables.TbStoreConfig()->NoAdFeatureId);
  record.RemoveAdComponentSaveInfo = removeAd->RemoveAdComponentSaveInfo;
  record.GemTradeComponentSaveInfo = gemTrade->GemTradeComponentSaveInfo;
  record.TimeWrapComponentSaveInfo = timeWrap->TimeWrapComponentSaveInfo;
  record.ProfitBoostComponentSaveInfo = profitBoost->ProfitBoostComponentSaveInfo;
  record.WrapFeatureComponentSaveInfo = storeFeature->WrapFeatureComponentSaveInfo;
  record.noAdFeatureComponentSaveInfo = self->noAdFeatureComponent->WrapFeatureComponentSaveInfo;
}

}  // namespace Velloran
