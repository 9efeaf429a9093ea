#pragma once
// SideBarMessage: one side-bar reward offer (a TbSideBarMessage row, keyed by
// its Type). Its countdown, daily times and once-timer are created and saved
// but nothing starts, counts or reads them.
#include <cstdint>
#include <memory>
#include <string>

#include "config/research_store_records.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapDailyTimes;
class WrapFeatureComponent;
class WrapOnceTimer;
class WrapRepeatedRestTimer;

class SideBarMessage final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::SideBarMessageSaveInfo> SideBarMessageSaveInfo =
      std::make_shared<Velloran::SideBarMessageSaveInfo>();
  WrapFeatureComponent* featureComponent = nullptr;  // child, for DocSideBarMessage.FeatureId
  WrapRepeatedRestTimer* actionTimer = nullptr;      // child
  WrapDailyTimes* dailyTimes = nullptr;              // child, of 5
  WrapOnceTimer* reappearTimer = nullptr;            // child
  std::string adRewardEvent;                         // rewarded-ad placement name
};

class SideBarMessageSystem {
 public:
  static constexpr std::int32_t kDailyTimes = 5;

  // Its TbSideBarMessage row, by its config id (the row's Type). Throws the
  // table's error when there is none.
  static const DocSideBarMessage& DocData(const SideBarMessage* self);
  static std::int32_t ConfigId(const SideBarMessage* self);
  // Offers (producer id, level) to the feature switch; publishes nothing.
  static void Activate(SideBarMessage* self, std::int32_t producerId, std::int32_t level);
  static bool IsActive(const SideBarMessage* self);
};

// (type): ConfigIdComponent, feature (inactive), countdown, daily times (5)
// and once-timer; links their records and configId into SideBarMessageSaveInfo.
class SideBarMessageAwakeSystem final : public AwakeSystem<SideBarMessage, std::int32_t> {
 protected:
  void Awake(SideBarMessage* self, std::int32_t type) override;
};

}  // namespace Velloran
