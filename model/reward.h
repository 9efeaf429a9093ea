#pragma once
// Rewards built from the configuration: Reward (a TbReward row) with one
// RewardInfo child per id of its InfoIds, and RewardHelper, which reads and
// pays reward rows. Not saved.
#include <cstdint>
#include <vector>

#include "config/tables.h"
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class RewardInfo;

class Reward final : public Entity, public IAwakeArgs<std::int32_t>, public IDestroy {
 public:
  std::int32_t configId = 0;           // TbReward id; -1 once destroyed
  std::vector<EntityRef<RewardInfo>> childList;  // its children, in InfoIds order
};

class RewardInfo final : public Entity, public IAwakeArgs<std::int32_t>, public IDestroy {
 public:
  std::int32_t configId = 0;  // TbRewardInfo id; -1 once destroyed
};

class RewardSystem {
 public:
  // Its TbReward row; throws the table's error when the id has none.
  static const DocReward& DocData(const Reward* self);
  // Appends a RewardInfo without a configuration id (0).
  static RewardInfo* AddItem(Reward* self);
};

class RewardInfoSystem {
 public:
  // Its TbRewardInfo row; throws the table's error when the id has none.
  static const DocRewardInfo& DocData(const RewardInfo* self);
};

class RewardFactory {
 public:
  // A Reward child of `parent` for the TbReward row `rewardId`.
  static Reward* NewChild(Entity* parent, std::int32_t rewardId);
};

class RewardInfoFactory {
 public:
  // A RewardInfo child of the reward for the TbRewardInfo row `infoId`,
  // appended to its childList.
  static RewardInfo* NewChild(Reward* parent, std::int32_t infoId);
};

class RewardHelper {
 public:
  // The TbRewardInfo row named by entry `index` of the reward's InfoIds.
  // Throws std::out_of_range naming the reward when the reward row is
  // missing, `index` is outside InfoIds or the entry names no row.
  static const DocRewardInfo& GetRewardInfoDocDataByIndex(std::int32_t rewardId, std::int32_t index);
  // Pays the reward's infos in InfoIds order to the wallet of `scene` (the
  // root scene's when null): None is skipped, Money adds IntValue1 to the
  // money and Gem to the gems, each with its refresh event. Every info is
  // checked before anything is paid: a missing row or another type throws
  // std::out_of_range and pays nothing.
  static void ParseAndGainReward(EntityScene* scene, std::int32_t rewardId);
};

// (rewardId): configId, then one RewardInfo per id of the row's InfoIds.
class RewardAwakeSystem final : public AwakeSystem<Reward, std::int32_t> {
 protected:
  void Awake(Reward* self, std::int32_t rewardId) override;
};

// configId -1; disposes every RewardInfo of childList and empties it.
class RewardDestroySystem final : public DestroySystem<Reward> {
 protected:
  void Destroy(Reward* self) override;
};

class RewardInfoAwakeSystem final : public AwakeSystem<RewardInfo, std::int32_t> {
 protected:
  void Awake(RewardInfo* self, std::int32_t infoId) override;
};

// configId -1.
class RewardInfoDestroySystem final : public DestroySystem<RewardInfo> {
 protected:
  void Destroy(RewardInfo* self) override;
};

}  // namespace Velloran
