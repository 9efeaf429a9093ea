#pragma once
// FlyingObjectComponent (root scene): the flying objects, one FlyingObject per
// TbFlyingObject row in table order, keyed by the row's Type; the feature
// switch (CommonConfig.FlyingObjectFeatureId); the rest before the next
// appearance (timer 1243, trunc(FlyingObjectReappearDuration) s, acting once
// per start); and a daily count that is refilled at midnight and never used.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "monetisation/side_bar_offer_support.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class FlyingObject;
class WrapDailyTimes;
class WrapFeatureComponent;
class WrapRepeatedTimer;

class FlyingObjectComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::FlyingObjectComponentSaveInfo> FlyingObjectComponentSaveInfo =
      std::make_shared<Velloran::FlyingObjectComponentSaveInfo>();
  WrapFeatureComponent* featureComponent = nullptr;  // child
  WrapDailyTimes* dailyTimes = nullptr;              // child, of 5
  WrapRepeatedTimer* reappearTimer = nullptr;        // child (not saved)
};

class FlyingObjectComponentSystem {
 public:
  static constexpr std::int32_t kDailyTimes = 5;

  // The root scene's component, or null.
  static FlyingObjectComponent* Instance();
  static ConfigIdChildDictComponent* GetChildDict(const FlyingObjectComponent* self);
  // The object of that EFlyingObjectType, or null.
  static FlyingObject* GetChild(const FlyingObjectComponent* self, std::int32_t eFlyingObjectType);
  // SpeedUp "_28", FreeMoney "_27"; other types keep no placement.
  static void SetAdRewardEvent(FlyingObject* object);

  // Offers (producer id, level) to the feature; when it switches on now:
  // StartReappear, then FlyingObjectFeatureActivateEvent (no object).
  static void Activate(FlyingObjectComponent* self, std::int32_t producerId, std::int32_t level);
  static bool IsActive(const FlyingObjectComponent* self);
  // ms: trunc(CommonConfig.FlyingObjectReappearDuration) x 1000, at least 1000.
  static std::int64_t ReappearInterval();
  // Starts the rest (timer 1243); false while it runs.
  static bool StartReappear(FlyingObjectComponent* self);
  // Stops the rest; the chosen object appears (FlyingObjectViewPort::Appear).
  // With no eligible object nothing appears and the rest is not restarted.
  static void FinishReappear(FlyingObjectComponent* self);
  // Uniformly among all objects; null when there is none.
  static FlyingObject* RandomFlyingObject(const FlyingObjectComponent* self);
  // Uniformly among all objects except a SpeedUp object whose speed-up runs;
  // null when there is none.
  static FlyingObject* ChooseAppearingObject(const FlyingObjectComponent* self);
  // Daily times back to the allowance; then StartReappear when active.
  static void DailyTimesReset(FlyingObjectComponent* self);

  // Restore of a loaded game: the component takes `loaded`, its feature and
  // daily times the nested records (copied); each saved object record goes to
  // the object with its configId, whose countdown takes the nested record (the
  // placement stays the one built at awake). Records without an object stay
  // in the list as they are; an object without a record keeps its state and
  // its record joins the list. When the feature is active:
  // StartReappear. Throws std::invalid_argument when `loaded` is null.
  static void DeserializeSaveInfo(FlyingObjectComponent* self,
                                  std::shared_ptr<Velloran::FlyingObjectComponentSaveInfo> loaded);

  // Calls f(FlyingObject*) for every live object, in collection order (needs
  // flying_object.h).
  template <class F>
  static void ForEach(const FlyingObjectComponent* self, F&& f) {
    ForEachOffer<FlyingObject>(GetChildDict(self), f);
  }
};

// Collection, feature (inactive), daily times (5), rest timer, their records
// linked; then one object per row with its placement in object and record,
// the records appended to FlyingObjectSaveInfos.
class FlyingObjectComponentAwakeSystem final : public AwakeSystem<FlyingObjectComponent> {
 protected:
  void Awake(FlyingObjectComponent* self) override;
};

// TimerInvokeType::FlyingObjectReappear: ends the rest before the next flying object.
class FlyingObjectComponentReappearTimer final : public ATimer<FlyingObjectComponent> {
 protected:
  void Run(FlyingObjectComponent* self) override;
};

}  // namespace Velloran
