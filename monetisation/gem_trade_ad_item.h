#pragma once
// GemTradeAdItem (root scene, config id 1): gems for a watched rewarded ad, up
// to DocGemAd.MaxTimes claims a day. The claims left are written through to
// GemTradeAdItemSaveInfo and go back to MaxTimes at local midnight.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class Reward;
class WrapFeatureComponent;
struct DocGemAd;

class GemTradeAdItem final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::GemTradeAdItemSaveInfo> GemTradeAdItemSaveInfo =
      std::make_shared<Velloran::GemTradeAdItemSaveInfo>();
  std::int32_t configId = 0;            // TbGemAd id
  std::int32_t claimedRewardTimes = 0;  // claims left today
  WrapFeatureComponent* featureComponent = nullptr;  // owned child
  Reward* reward = nullptr;                          // owned child, DocGemAd.RewardId
};

class GemTradeAdItemSystem {
 public:
  static const DocGemAd& DocData(const GemTradeAdItem* self);
  // Offers the pair to the feature; publishes GemTradeAdItemFeatureActiveEvent
  // when it switches on now.
  static bool Activate(GemTradeAdItem* self, std::int32_t producerId, std::int32_t level);
  static bool CanClaimReward(const GemTradeAdItem* self);
  static std::int32_t GetRewardValue(const GemTradeAdItem* self);
  // When claims are left: one fewer, the gems paid, GemTradeAdItemClaimRewardEvent; true.
  static bool ClaimReward(GemTradeAdItem* self);
  static void ResetRewardTimes(GemTradeAdItem* self);
  // Copies configId and claimedRewardTimes from the linked record: an id that
  // names no TbGemAd row is replaced by the item's own, and the claims are
  // held to 0..the row's MaxTimes.
  static void DeserializeSaveInfo(GemTradeAdItem* self);
  // The root scene's item, or null.
  static GemTradeAdItem* Instance();
};

class GemTradeAdItemAwakeSystem final : public AwakeSystem<GemTradeAdItem, std::int32_t> {
 protected:
  void Awake(GemTradeAdItem* self, std::int32_t configId) override;
};

}  // namespace Velloran
