/*
 * Runs one flying bonus object: its config row, its timed boost and the money it pays. Awake
 * attaches the config id first, since the row lookup goes through it, then links the countdown's
 * save record and asks the view port to load the prefab. ClaimSpeedUpAdReward or
 * ContinueActionTimer starts the countdown with a start event, the timer's Run ticks it, and
 * FinishAction stops it with a stop event. Rewards are worked out from an income source shared by
 * all objects.
 */
#include "monetisation/flying_object.h"

#include <cmath>

#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/config_id_component.h"
#include "model/model_support.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/flying_object_view_port.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

namespace {

std::function<double()>& IncomeSource() {
  static std::function<double()> source;
  return source;
}

// An unset source, and a result that is NaN, infinite, zero or negative, all count as an income of
// 0.
double IncomePerSecond() {
  if (!IncomeSource()) return 0.0;
  const double income = IncomeSource()();
  return std::isfinite(income) && income > 0.0 ? income : 0.0;
}

double FiniteOrZero(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

template <class E>
void PublishFor(FlyingObject* self) {
  PublishOn(self, E{EntityRef<FlyingObject>(self)});
}

}  // namespace

void FlyingObjectSystem::SetIncomePerSecondSource(std::function<double()> source) {
  IncomeSource() = std::move(source);
}

const DocFlyingObject& FlyingObjectSystem::DocData(const FlyingObject* self) {
  return ConfigTables().TbFlyingObject().Get(ConfigId(self));
}

std::int32_t FlyingObjectSystem::ConfigId(const FlyingObject* self) { return ConfigIdComponentSystem::ConfigIdOf(self); }

float FlyingObjectSystem::GetValue(const FlyingObject* self) {
  // A RewardValue of 50 gives 0.5; the float division keeps the fraction that an integer division
  // would drop.
  return static_cast<float>(DocData(self).RewardValue) / 100.0f;
}

std::int32_t FlyingObjectSystem::GetActionDuration(const FlyingObject* self) { return DocData(self).RewardDuration; }

bool FlyingObjectSystem::IsSpeedingUp(const FlyingObject* self) {
  return WrapRepeatedRestTimerSystem::HasTimer(self->actionTimer);
}

void FlyingObjectSystem::ClaimSpeedUpAdReward(FlyingObject* self) {
  const std::int64_t ms =
      static_cast<std::int64_t>(DocData(self).RewardDuration) * TimeScaleComponent::milliSecondUnit;
  // The start event goes out only when the call reports a start; extending a running countdown
  // publishes nothing.
  if (WrapRepeatedRestTimerSystem::AddRestTimeAndCheckStart(self->actionTimer, TimerInvokeType::FlyingObjectStart, ms))
    PublishFor<FlyingObjectActionStartEvent>(self);
}

// The product is checked again because a finite income can still overflow: 1e308 x 5 is infinite
// and gives 0.
double FlyingObjectSystem::GetReward(const FlyingObject*) { return FiniteOrZero(IncomePerSecond() * 5.0); }

double FlyingObjectSystem::GetADReward(const FlyingObject* self) {
  return FiniteOrZero(IncomePerSecond() * static_cast<double>(DocData(self).RewardValue));
}

void FlyingObjectSystem::FinishAction(FlyingObject* self) {
  WrapRepeatedRestTimerSystem::Stop(self->actionTimer);
  PublishFor<FlyingObjectActionStopEvent>(self);
}

void FlyingObjectSystem::ContinueActionTimer(FlyingObject* self) {
  if (WrapRepeatedRestTimerSystem::Continue(self->actionTimer, TimerInvokeType::FlyingObjectStart)) {
    PublishFor<FlyingObjectActionStartEvent>(self);
    return;
  }
  // This clears a countdown that cannot resume. FinishAction would also publish a stop event,
  // although no start event was published here.
  WrapRepeatedRestTimerSystem::Finish(self->actionTimer);
}

void FlyingObjectAwakeSystem::Awake(FlyingObject* self, std::int32_t type) {
  self->AddComponent<ConfigIdComponent, std::int32_t>(type);
  const DocFlyingObject& row = FlyingObjectSystem::DocData(self);
  FlyingObjectSaveInfo& record = RecordOf(self->FlyingObjectSaveInfo, "FlyingObject");
  self->featureComponent = WrapFeatureComponentFactory::NewChild(self, row.FeatureId);
  self->actionTimer = WrapRepeatedRestTimerFactory::NewChild(self);
  record.configId = type;
  record.WrapRepeatedRestTimerSaveInfo = self->actionTimer->WrapRepeatedRestTimerSaveInfo;
  FlyingObjectViewPort::Load(self, std::string(row.PrefabPath));
}

void FlyingObjectStartTimer::Run(FlyingObject* self) {
  if (self == nullptr) return;
  if (WrapRepeatedRestTimerSystem::Run(self->actionTimer)) FlyingObjectSystem::FinishAction(self);
}

}  // namespace Velloran
