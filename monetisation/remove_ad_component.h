#pragma once
// RemoveAdComponent (a component of the store) and the permanent removal of
// ads, TbRemoveAd row 2. The timed removal is RemoveAllAdsForDaysComponent.
// Whether ads are removed is the root scene's AdComponent's: both offers
// change it there, and it survives a restart in AdComponentSaveInfo.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class RemoveAllAdsForDaysComponent;
class RemoveAllAdsPermanentlyComponent;
class Reward;
struct DocRemoveAd;

class RemoveAdComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::RemoveAdComponentSaveInfo> RemoveAdComponentSaveInfo =
      std::make_shared<Velloran::RemoveAdComponentSaveInfo>();
};

class RemoveAllAdsPermanentlyComponent final : public Entity, public IAwake {
 public:
  bool hasPurchased = false;  // bought in this run, or ads were removed for good before it
  Reward* reward = nullptr;   // owned child, DocRemoveAd.RewardId of row 2
};

class RemoveAdComponentSystem {
 public:
  // The timed offer; null once the permanent removal is bought.
  static RemoveAllAdsForDaysComponent* GetForDays(const RemoveAdComponent* self);
  static RemoveAllAdsPermanentlyComponent* GetPermanently(const RemoveAdComponent* self);
  // The purchase service reported productId bought: the timed offer for row 1's
  // product while it exists, the permanent one for row 2's. Whether anything
  // was granted.
  static bool OnPurchaseSuccess(RemoveAdComponent* self, std::string_view productId);
  // After the loaded RemoveAdComponentSaveInfo has been linked: when ads are
  // removed for good the permanent offer counts as bought and the timed offer
  // goes; otherwise the timed countdown takes the loaded rest timer and goes on
  // or ends (RemoveAllAdsForDaysComponentSystem::DeserializeSaveInfo).
  static void DeserializeSaveInfo(RemoveAdComponent* self);
};

class RemoveAllAdsPermanentlyComponentSystem {
 public:
  static constexpr std::int32_t kRowId = 2;
  static const DocRemoveAd& DocData();
  // Neither bought in this run nor removed for good before.
  static bool CanPurchase(const RemoveAllAdsPermanentlyComponent* self);
  // The bonus gems (IntValue1 of the reward child).
  static std::int32_t GetRewardOneAmount(const RemoveAllAdsPermanentlyComponent* self);
  static void ClaimRewardOne(RemoveAllAdsPermanentlyComponent* self);
  // When CanPurchase: bonus gems, the timed offer is disposed (its countdown
  // stops without enabling ads), ads are removed for good
  // (AdComponentSystem::RemoveAllAdsPermanently), and
  // RemoveAllAdsPermanentlyPurchaseEvent is published; true. Else false and
  // nothing changes; without an AdComponent on the root scene throws
  // std::logic_error before anything changes.
  static bool Purchase(RemoveAllAdsPermanentlyComponent* self);
};

// Adds the timed offer, then the permanent one.
class RemoveAdComponentAwakeSystem final : public AwakeSystem<RemoveAdComponent> {
 protected:
  void Awake(RemoveAdComponent* self) override;
};

// The reward child; not bought, unless ads are already removed for good.
class RemoveAllAdsPermanentlyComponentAwakeSystem final : public AwakeSystem<RemoveAllAdsPermanentlyComponent> {
 protected:
  void Awake(RemoveAllAdsPermanentlyComponent* self) override;
};

}  // namespace Velloran
