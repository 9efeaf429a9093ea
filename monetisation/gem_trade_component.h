#pragma once
// GemTradeComponent (a component of the store): the gem packs sold for real
// money, one GemTradePurchaseItem per TbGemPurchase row in table order. A pack
// pays double on its first purchase since the game started.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class Reward;
struct DocGemPurchase;

class GemTradeComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::GemTradeComponentSaveInfo> GemTradeComponentSaveInfo =
      std::make_shared<Velloran::GemTradeComponentSaveInfo>();
};

class GemTradePurchaseItem final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::int32_t configId = 0;     // TbGemPurchase id
  bool isFirstPurchase = true;   // not saved
  Reward* reward = nullptr;      // owned child, DocGemPurchase.RewardId
};

class GemTradeComponentSystem {
 public:
  static ConfigIdChildDictComponent* GetChildDict(const GemTradeComponent* self);
  // The first pack, in collection order, sold as productId; null when none.
  static GemTradePurchaseItem* FindByProductId(const GemTradeComponent* self, std::string_view productId);
};

class GemTradePurchaseItemSystem {
 public:
  static const DocGemPurchase& DocData(const GemTradePurchaseItem* self);
  // Gems of the pack (IntValue1 of its reward child).
  static std::int32_t GetOriginRewardValue(const GemTradePurchaseItem* self);
  static std::int32_t GetFirstTimeRewardValue(const GemTradePurchaseItem* self);
  // The first-time value while isFirstPurchase, else the origin value.
  static std::int32_t GetRewardValue(const GemTradePurchaseItem* self);
  // Pays GetRewardValue gems, clears isFirstPurchase and publishes
  // GemTradePurchaseItemPurchaseSuccessEvent.
  static void Purchase(GemTradePurchaseItem* self);
};

// One pack per TbGemPurchase row, in table order.
class GemTradeComponentAwakeSystem final : public AwakeSystem<GemTradeComponent> {
 protected:
  void Awake(GemTradeComponent* self) override;
};

class GemTradePurchaseItemAwakeSystem final : public AwakeSystem<GemTradePurchaseItem, std::int32_t> {
 protected:
  void Awake(GemTradePurchaseItem* self, std::int32_t configId) override;
};

}  // namespace Velloran
