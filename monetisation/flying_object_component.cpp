/*
 * Owns the flying objects and decides when one appears. Awake builds one child per config row and
 * links its save record into the component's; DeserializeSaveInfo later puts the loaded records in
 * their place, so it needs the children to exist. Once the feature is active, StartReappear sets
 * the wait, the timer's Run leads to FinishReappear, and that picks an eligible object at random
 * and sends it to the view port. Activation, a daily reset and a restore can each start the wait.
 */
#include "monetisation/flying_object_component.h"

#include <stdexcept>
#include <vector>

#include "framework/random_generator.h"
#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/model_support.h"
#include "model/save_restore.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_view_port.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

namespace {

// Null for an empty list. The index is valid only with an exclusive upper bound: for three
// objects, RandomNumber(0, 3) must give 0, 1 or 2.
FlyingObject* PickUniformly(const std::vector<FlyingObject*>& objects) {
  if (objects.empty()) return nullptr;
  const auto count = static_cast<std::int32_t>(objects.size());
  return objects[static_cast<std::size_t>(RandomGenerator::RandomNumber(0, count))];
}

}  // namespace

FlyingObjectComponent* FlyingObjectComponentSystem::Instance() {
  EntityScene* scene = Root::RootScene();
  return scene ? scene->GetComponent<FlyingObjectComponent>() : nullptr;
}

ConfigIdChildDictComponent* FlyingObjectComponentSystem::GetChildDict(const FlyingObjectComponent* self) {
  return self ? self->GetComponent<ConfigIdChildDictComponent>() : nullptr;
}

FlyingObject* FlyingObjectComponentSystem::GetChild(const FlyingObjectComponent* self,
                                                    std::int32_t eFlyingObjectType) {
  const ConfigIdChildDictComponent* dict = GetChildDict(self);
  return dict ? ConfigIdChildDictComponentSystem::Get<FlyingObject>(dict, eFlyingObjectType) : nullptr;
}

// Reads the type through the object's config id, so it works only after the object's awake has
// run. A type without a case keeps its adRewardEvent as it is, which is empty for a new object.
void FlyingObjectComponentSystem::SetAdRewardEvent(FlyingObject* object) {
  switch (static_cast<EFlyingObjectType>(FlyingObjectSystem::ConfigId(object))) {
    case EFlyingObjectType::SpeedUp:
      object->adRewardEvent = OfferRewardPlacement("_28");
      return;
    case EFlyingObjectType::FreeMoney:
      object->adRewardEvent = OfferRewardPlacement("_27");
      return;
  }
}

void FlyingObjectComponentSystem::Activate(FlyingObjectComponent* self, std::int32_t producerId,
                                           std::int32_t level) {
  // When this returns false, neither the wait nor the activation event follows.
  if (!WrapFeatureComponentSystem::Activate(self->featureComponent, producerId, level)) return;
  StartReappear(self);
  PublishOn(self, FlyingObjectFeatureActivateEvent{});
}

bool FlyingObjectComponentSystem::IsActive(const FlyingObjectComponent* self) {
  return self->featureComponent != nullptr && self->featureComponent->active;
}

std::int64_t FlyingObjectComponentSystem::ReappearInterval() {
  return OfferSecondsToTimerMs(ConfigTables().TbCommonConfig()->FlyingObjectReappearDuration);
}

bool FlyingObjectComponentSystem::StartReappear(FlyingObjectComponent* self) {
  // The callers do not check the timer themselves; when CanStart refuses, the result is false and
  // Start is not called.
  if (!WrapRepeatedTimerSystem::CanStart(self->reappearTimer)) return false;
  return WrapRepeatedTimerSystem::Start(self->reappearTimer, TimerInvokeType::FlyingObjectReappear,
                                        ReappearInterval());
}

void FlyingObjectComponentSystem::FinishReappear(FlyingObjectComponent* self) {
  WrapRepeatedTimerSystem::Stop(self->reappearTimer);
  // Without an eligible object nothing appears, and no new wait is started here.
  if (FlyingObject* object = ChooseAppearingObject(self)) FlyingObjectViewPort::Appear(object);
}

FlyingObject* FlyingObjectComponentSystem::RandomFlyingObject(const FlyingObjectComponent* self) {
  std::vector<FlyingObject*> all;
  ForEach(self, [&](FlyingObject* object) { all.push_back(object); });
  return PickUniformly(all);
}

FlyingObject* FlyingObjectComponentSystem::ChooseAppearingObject(const FlyingObjectComponent* self) {
  std::vector<FlyingObject*> eligible;
  ForEach(self, [&](FlyingObject* object) {
    // A SpeedUp object is left out while its countdown runs; other types stay in. With SpeedUp
    // running beside FreeMoney, only FreeMoney is eligible; if SpeedUp were the sole object, the
    // list would be empty and the result null.
    const bool boosting = FlyingObjectSystem::ConfigId(object) == static_cast<std::int32_t>(EFlyingObjectType::SpeedUp) &&
                          FlyingObjectSystem::IsSpeedingUp(object);
    if (!boosting) eligible.push_back(object);
  });
  return PickUniformly(eligible);
}

void FlyingObjectComponentSystem::DailyTimesReset(FlyingObjectComponent* self) {
  WrapDailyTimesSystem::ResetTimes(self->dailyTimes);
  if (IsActive(self)) StartReappear(self);
}

void FlyingObjectComponentSystem::DeserializeSaveInfo(
    FlyingObjectComponent* self, std::shared_ptr<Velloran::FlyingObjectComponentSaveInfo> loaded) {
  if (!loaded) throw std::invalid_argument("FlyingObjectComponent: no FlyingObjectComponentSaveInfo to restore");
  RestoreNested(self->featureComponent, loaded->WrapFeatureComponentSaveInfo);
  RestoreNested(self->dailyTimes, loaded->WrapDailyTimesSaveInfo);
  if (!loaded->FlyingObjectSaveInfos.IsNull()) {
    for (const std::shared_ptr<FlyingObjectSaveInfo>& saved : loaded->FlyingObjectSaveInfos) {
      if (!saved) continue;
      // Saved entries are matched by config id, not by position, so reordering the table rows
      // keeps each record with its object. Null entries and ids without a child are skipped.
      FlyingObject* object = GetChild(self, saved->configId);
      if (object == nullptr) continue;
      object->FlyingObjectSaveInfo = saved;
      RestoreNested(object->actionTimer, saved->WrapRepeatedRestTimerSaveInfo);
      // The name set from the object's type replaces the saved one, so an old placement name in a
      // save is not kept.
      saved->adRewardEvent = object->adRewardEvent;
    }
  }
  // Comes after the loop, when matched children already point at their saved records, and before
  // loaded is moved into the component.
  AddUnlistedRecords(GetChildDict(self), loaded->FlyingObjectSaveInfos, &FlyingObject::FlyingObjectSaveInfo);
  self->FlyingObjectComponentSaveInfo = std::move(loaded);
  // IsActive reads the feature component restored above, so this test has to follow the restore.
  if (IsActive(self)) StartReappear(self);
}

void FlyingObjectComponentAwakeSystem::Awake(FlyingObjectComponent* self) {
  FlyingObjectComponentSaveInfo& record = RecordOf(self->FlyingObjectComponentSaveInfo, "FlyingObjectComponent");
  auto* dict = self->AddComponent<ConfigIdChildDictComponent>();
  self->featureComponent =
      WrapFeatureComponentFactory::NewChild(self, ConfigTables().TbCommonConfig()->FlyingObjectFeatureId);
  self->dailyTimes = WrapDailyTimesFactory::NewChild(self, FlyingObjectComponentSystem::kDailyTimes);
  self->reappearTimer = WrapRepeatedTimerFactory::NewChild(self);
  record.WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
  record.WrapDailyTimesSaveInfo = self->dailyTimes->WrapDailyTimesSaveInfo;
  for (const DocFlyingObject& row : ConfigTables().TbFlyingObject().DataList()) {
    auto* object = ConfigIdChildDictComponentSystem::AddToDict<FlyingObject>(dict, static_cast<std::int32_t>(row.Type));
    FlyingObjectComponentSystem::SetAdRewardEvent(object);
    object->FlyingObjectSaveInfo->adRewardEvent = object->adRewardEvent;
    record.FlyingObjectSaveInfos.Add(object->FlyingObjectSaveInfo);
  }
}

void FlyingObjectComponentReappearTimer::Run(FlyingObjectComponent* self) {
  if (self == nullptr) return;
  FlyingObjectComponentSystem::FinishReappear(self);
}

}  // namespace Velloran
