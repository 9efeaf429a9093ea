#pragma once
// WrapProgressRewardComponent (a component of a WrapProgressComponent): the
// rewards at progress points of a TbProgressReward row, one
// WrapProgressRewardInfo child per point. Neither record is linked into the
// save tree.
#include <cstdint>
#include <functional>
#include <memory>

#include "config/research_store_records.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/ordered_map.h"
#include "save/save_records.h"

namespace Velloran {

class WrapProgressRewardInfo;

class WrapProgressRewardComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::WrapProgressRewardComponentSaveInfo> WrapProgressRewardComponentSaveInfo =
      std::make_shared<Velloran::WrapProgressRewardComponentSaveInfo>();
  std::int32_t configId = 0;  // TbProgressReward id; 0 = no rewards
  // progress value -> its reward point, in list order.
  OrderedMap<std::int32_t, EntityRef<WrapProgressRewardInfo>> childDict;
};

// One reward point (child of a WrapProgressRewardComponent).
class WrapProgressRewardInfo final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::WrapProgressRewardInfoSaveInfo> WrapProgressRewardInfoSaveInfo =
      std::make_shared<Velloran::WrapProgressRewardInfoSaveInfo>();
  std::int32_t configId = 0;  // TbProgressRewardInfo key: a progress value
  bool hasClaimed = false;
};

// How a reward row reaches the player: RewardHelper::ParseAndGainReward
// unless a replacement is installed (tests); Set(nullptr) restores it.
class ProgressRewardGrant {
 public:
  using Function = std::function<void(EntityScene* scene, std::int32_t rewardId)>;
  static void Set(Function grant);
  // A replacement is installed.
  static bool IsSet();
  static void Grant(EntityScene* scene, std::int32_t rewardId);
};

class WrapProgressRewardComponentSystem {
 public:
  static const DocProgressReward& DocData(const WrapProgressRewardComponent* self);
  // The point at the owning WrapProgressComponent's progress: its GetReward
  // and true; false when no point sits there. Claimed points pay again.
  static bool CheckReward(WrapProgressRewardComponent* self);
};

class WrapProgressRewardInfoSystem {
 public:
  static const DocProgressRewardInfo& DocData(const WrapProgressRewardInfo* self);
  // Grants the point's reward row (ProgressRewardGrant), then marks it claimed.
  static void GetReward(WrapProgressRewardInfo* self);
  // IntValue1 of the first line of the point's reward row. Throws
  // std::out_of_range when the row has no lines.
  static std::int32_t GetRewardValue(const WrapProgressRewardInfo* self);
  // The point's progress over the owning WrapProgressComponent's endProgress;
  // 0 while that is not positive.
  static float GetProgressPercentage(const WrapProgressRewardInfo* self);
};

// (configId): one child per id of the row's ProgressInfoIdList, each record
// appended to the component's record; a repeated id is taken once.
class WrapProgressRewardComponentAwakeSystem final
    : public AwakeSystem<WrapProgressRewardComponent, std::int32_t> {
 protected:
  void Awake(WrapProgressRewardComponent* self, std::int32_t configId) override;
};

// (progress): configId, in the point and its record.
class WrapProgressRewardInfoAwakeSystem final : public AwakeSystem<WrapProgressRewardInfo, std::int32_t> {
 protected:
  void Awake(WrapProgressRewardInfo* self, std::int32_t progress) override;
};

}  // namespace Velloran
