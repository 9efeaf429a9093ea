#pragma once
// InGameStoreComponent (root scene): the store. Its components are the
// remove-ads offers, the gem packs, the time warps, the profit boost and the
// store feature switch; its child is the no-ads feature switch. Their records
// are linked into InGameStoreComponentSaveInfo.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapFeatureComponent;

class InGameStoreComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::InGameStoreComponentSaveInfo> InGameStoreComponentSaveInfo =
      std::make_shared<Velloran::InGameStoreComponentSaveInfo>();
  WrapFeatureComponent* noAdFeatureComponent = nullptr;  // owned child
};

// A product the store sells for real money.
struct StoreProduct {
  std::string id;
  bool consumable = true;  // false: the permanent removal of ads
};

class InGameStoreComponentSystem {
 public:
  // The root scene's store, or null.
  static InGameStoreComponent* Instance();
  // Offers the pair to the store feature; publishes
  // InGameStoreFeatureActiveEvent when it switches on now.
  static bool FeatureActivate(InGameStoreComponent* self, std::int32_t producerId, std::int32_t level);
  // The same for the no-ads feature, with NoAdFeatureActiveEvent.
  static bool NoAdFeatureActivate(InGameStoreComponent* self, std::int32_t producerId, std::int32_t level);
  // After the loaded InGameStoreComponentSaveInfo has been linked: hands the
  // sub-components their records, the two features copy theirs, and the timed
  // removal and the profit boost go on or end.
  static void DeserializeSaveInfo(InGameStoreComponent* self);

  // Every product id the tables sell (gem packs, then remove-ads rows 1 and
  // 2), without empty or repeated ids.
  static std::vector<StoreProduct> Products();
  // The tables sell productId.
  static bool IsStoreProduct(std::string_view productId);
  // productId can be bought again and again (false only for the permanent
  // removal of ads).
  static bool IsConsumable(std::string_view productId);
  // productId may be bought now: a store product, and not the permanent
  // removal once it counts as bought.
  static bool CanRequest(std::string_view productId);
};

// Adds, in order, the remove-ads, gem-pack, time-warp and profit-boost
// components, the store feature and the no-ads feature, and links their records.
class InGameStoreComponentAwakeSystem final : public AwakeSystem<InGameStoreComponent> {
 protected:
  void Awake(InGameStoreComponent* self) override;
};

}  // namespace Velloran
