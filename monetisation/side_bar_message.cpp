/*
 * Builds one side-bar message from its table row and works its feature switch. Awake creates the
 * children and puts the feature, countdown and daily-times records into the message's own record
 * by shared pointer, so what a child later writes to its record is what the message's record
 * holds. Activate and IsActive go through the feature child.
 */
#include "monetisation/side_bar_message.h"

#include "model/config_id_component.h"
#include "model/model_support.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_once_timer.h"
#include "model/wrap_repeated_rest_timer.h"

namespace Velloran {

const DocSideBarMessage& SideBarMessageSystem::DocData(const SideBarMessage* self) {
  return ConfigTables().TbSideBarMessage().Get(ConfigId(self));
}

std::int32_t SideBarMessageSystem::ConfigId(const SideBarMessage* self) {
  return ConfigIdComponentSystem::ConfigIdOf(self);
}

void SideBarMessageSystem::Activate(SideBarMessage* self, std::int32_t producerId, std::int32_t level) {
  WrapFeatureComponentSystem::Activate(self->featureComponent, producerId, level);
}

// Before Awake has created the feature child, a message counts as inactive.
bool SideBarMessageSystem::IsActive(const SideBarMessage* self) {
  return self->featureComponent != nullptr && self->featureComponent->active;
}

void SideBarMessageAwakeSystem::Awake(SideBarMessage* self, std::int32_t type) {
  // Must come first: DocData finds the row through the config id that this component holds.
  self->AddComponent<ConfigIdComponent, std::int32_t>(type);
  const DocSideBarMessage& row = SideBarMessageSystem::DocData(self);
  SideBarMessageSaveInfo& record = RecordOf(self->SideBarMessageSaveInfo, "SideBarMessage");
  self->featureComponent = WrapFeatureComponentFactory::NewChild(self, row.FeatureId);
  self->actionTimer = WrapRepeatedRestTimerFactory::NewChild(self);
  self->dailyTimes = WrapDailyTimesFactory::NewChild(self, SideBarMessageSystem::kDailyTimes);
  self->reappearTimer = WrapOnceTimerFactory::NewChild(self);
  record.configId = type;
  record.WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
  record.WrapRepeatedRestTimerSaveInfo = self->actionTimer->WrapRepeatedRestTimerSaveInfo;
  record.WrapDailyTimesSaveInfo = self->dailyTimes->WrapDailyTimesSaveInfo;
}

}  // namespace Velloran
