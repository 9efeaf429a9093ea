/*
 * Turns a config row into reward points and pays the one that matches the owner's progress. Awake
 * creates a child per point and indexes it in childDict by progress value; CheckReward looks the
 * owner's current progress up there and hands the point to GetReward, which pays through
 * ProgressRewardGrant. Nothing here watches progress, so callers run CheckReward themselves.
 */
#include "model/wrap_progress_reward_component.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "model/model_support.h"
#include "model/reward.h"
#include "model/wrap_progress_component.h"

namespace Velloran {

namespace {

// A function-local static is built on first use, so Set works even during another file's static
// initialization.
ProgressRewardGrant::Function& GrantFunction() {
  static ProgressRewardGrant::Function grant;
  return grant;
}

// Null is accepted because GetProgressPercentage passes on whatever GetParent returned.
const WrapProgressComponent* OwningProgress(const WrapProgressRewardComponent* self) {
  return self ? self->GetParent<WrapProgressComponent>() : nullptr;
}

}  // namespace

void ProgressRewardGrant::Set(Function grant) {
  GrantFunction() = std::move(grant);
}
bool ProgressRewardGrant::IsSet() {
  return static_cast<bool>(GrantFunction());
}
void ProgressRewardGrant::Grant(EntityScene* scene, std::int32_t rewardId) {
  // Set(nullptr) leaves an empty std::function, which tests false here; calling it would throw
  // std::bad_function_call.
  if (GrantFunction())
    GrantFunction()(scene, rewardId);
  else
    RewardHelper::ParseAndGainReward(scene, rewardId);
}

const DocProgressReward& WrapProgressRewardComponentSystem::DocData(const WrapProgressRewardComponent* self) {
  return ConfigTables().TbProgressReward().Get(self->configId);
}

bool WrapProgressRewardComponentSystem::CheckReward(WrapProgressRewardComponent* self) {
  const WrapProgressComponent* progress = OwningProgress(self);
  if (progress == nullptr) return false;
  // Needs an exact match: with points at 5 and 10, progress 7 finds nothing, so a point is missed
  // if progress passes it without a check.
  const EntityRef<WrapProgressRewardInfo>* point = self->childDict.Find(progress->progress);
  WrapProgressRewardInfo* info = point ? point->Get() : nullptr;
  if (info == nullptr) return false;
  WrapProgressRewardInfoSystem::GetReward(info);
  return true;
}

const DocProgressRewardInfo& WrapProgressRewardInfoSystem::DocData(const WrapProgressRewardInfo* self) {
  return ConfigTables().TbProgressRewardInfo().Get(self->configId);
}

void WrapProgressRewardInfoSystem::GetReward(WrapProgressRewardInfo* self) {
  // Granting comes first, so a grant that throws leaves the point unclaimed.
  ProgressRewardGrant::Grant(EntitySceneHelper::DomainScene(self), DocData(self).RewardId);
  RecordOf(self->WrapProgressRewardInfoSaveInfo, "WrapProgressRewardInfo").hasClaimed = true;
  self->hasClaimed = true;
}

std::int32_t WrapProgressRewardInfoSystem::GetRewardValue(const WrapProgressRewardInfo* self) {
  const Tables& tables = ConfigTables();
  const DocReward& reward = tables.TbReward().Get(DocData(self).RewardId);
  if (reward.InfoIds.empty())
    throw std::out_of_range("reward " + std::to_string(reward.Id) + " has no reward lines");
  return tables.TbRewardInfo().Get(reward.InfoIds.front()).IntValue1;
}

float WrapProgressRewardInfoSystem::GetProgressPercentage(const WrapProgressRewardInfo* self) {
  const WrapProgressComponent* progress = OwningProgress(self->GetParent<WrapProgressRewardComponent>());
  if (progress == nullptr || progress->endProgress <= 0) return 0.0f;
  // The numerator is the point's configured Progress, not the owner's current one: a point at 5
  // with endProgress 20 gives 0.25 however far the player is.
  return static_cast<float>(DocData(self).Progress) / static_cast<float>(progress->endProgress);
}

void WrapProgressRewardComponentAwakeSystem::Awake(WrapProgressRewardComponent* self, std::int32_t configId) {
  WrapProgressRewardComponentSaveInfo& record =
      RecordOf(self->WrapProgressRewardComponentSaveInfo, "WrapProgressRewardComponent");
  // Must be set before the loop, since DocData finds the row through self->configId.
  self->configId = record.configId = configId;
  for (std::int32_t id : WrapProgressRewardComponentSystem::DocData(self).ProgressInfoIdList) {
    // Tested before AddChild, so a list of 5, 10, 5 makes two children and two records.
    if (self->childDict.Contains(id)) continue;
    auto* info = self->AddChild<WrapProgressRewardInfo>(id);
    self->childDict.Add(info->configId, EntityRef<WrapProgressRewardInfo>(info));
    record.WrapProgressRewardInfoSaveInfos.Add(info->WrapProgressRewardInfoSaveInfo);
  }
}

void WrapProgressRewardInfoAwakeSystem::Awake(WrapProgressRewardInfo* self, std::int32_t progress) {
  RecordOf(self->WrapProgressRewardInfoSaveInfo, "WrapProgressRewardInfo").configId = progress;
  self->configId = progress;
}

}  // namespace Velloran
