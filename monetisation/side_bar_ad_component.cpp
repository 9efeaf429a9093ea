/*
 * Keeps one side-bar offer for each config row, in a dictionary keyed by type, and ties each to
 * its save record. Awake builds the offers and lists their records; a later restore matches loaded
 * records to them by configId, so Awake has to run first. Lookups pass null along, which lets the
 * income factor be asked for even when the component does not exist.
 */
#include "monetisation/side_bar_ad_component.h"

#include <stdexcept>
#include <string>

#include "framework/root.h"
#include "model/model_support.h"
#include "model/save_restore.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/side_bar_ad.h"

namespace Velloran {

SideBarAdComponent* SideBarAdComponentSystem::Instance() {
  EntityScene* scene = Root::RootScene();
  return scene ? scene->GetComponent<SideBarAdComponent>() : nullptr;
}

ConfigIdChildDictComponent* SideBarAdComponentSystem::GetChildDict(const SideBarAdComponent* self) {
  return self ? self->GetComponent<ConfigIdChildDictComponent>() : nullptr;
}

SideBarAd* SideBarAdComponentSystem::GetChild(const SideBarAdComponent* self, std::int32_t eSideBarAdType) {
  const ConfigIdChildDictComponent* dict = GetChildDict(self);
  return dict ? ConfigIdChildDictComponentSystem::Get<SideBarAd>(dict, eSideBarAdType) : nullptr;
}

void SideBarAdComponentSystem::SetAdRewardEvent(SideBarAd* offer) {
  const std::int32_t type = SideBarAdSystem::ConfigId(offer);
  // There is no default case, so a type outside these three falls through to the throw. A new row
  // type needs its own case here, or Awake fails when it reaches that row.
  switch (static_cast<ESideBarAdType>(type)) {
    case ESideBarAdType::TempChef:
      offer->adRewardEvent = OfferRewardPlacement("_21");
      return;
    case ESideBarAdType::DoubleSpeed:
      offer->adRewardEvent = OfferRewardPlacement("_8");
      return;
    case ESideBarAdType::DoubleIncome:
      offer->adRewardEvent = OfferRewardPlacement("_7");
      return;
  }
  throw std::out_of_range("side-bar ad type out of range: " + std::to_string(type));
}

float SideBarAdComponentSystem::GetDoubleIncomeFactor(const SideBarAdComponent* self) {
  const SideBarAd* offer = GetChild(self, static_cast<std::int32_t>(ESideBarAdType::DoubleIncome));
  // Without the component or the offer the factor is 1, which leaves income unchanged.
  return offer ? SideBarAdSystem::GetValue(offer) : 1.0f;
}

float SideBarAdComponentSystem::GetDoubleIncomeFactor() { return GetDoubleIncomeFactor(Instance()); }

void SideBarAdComponentSystem::DeserializeSaveInfo(SideBarAdComponent* self,
                                                   std::shared_ptr<Velloran::SideBarAdComponentSaveInfo> loaded) {
  // Checked before anything is touched, so a null argument leaves the current offers and records
  // in place.
  if (!loaded) throw std::invalid_argument("SideBarAdComponent: no SideBarAdComponentSaveInfo to restore");
  if (!loaded->SideBarAdSaveInfos.IsNull()) {
    for (const std::shared_ptr<SideBarAdSaveInfo>& saved : loaded->SideBarAdSaveInfos) {
      if (!saved) continue;
      SideBarAd* offer = GetChild(self, saved->configId);
      // A saved type that has no offer now is passed over; this loop does not take its record out
      // of the loaded list.
      if (offer == nullptr) continue;
      // The offer adopts the loaded record itself, and the nested ones go to its children, so
      // later changes land in what is saved. A restored boost does not count down yet:
      // SideBarAdSystem::ContinueActionTimer resumes or ends it.
      offer->SideBarAdSaveInfo = saved;
      RestoreNested(offer->featureComponent, saved->WrapFeatureComponentSaveInfo);
      RestoreNested(offer->actionTimer, saved->WrapRepeatedRestTimerSaveInfo);
      RestoreNested(offer->dailyTimes, saved->WrapDailyTimesSaveInfo);
      RestorePlacement(offer->adRewardEvent, saved->adRewardEvent);
    }
  }
  // Offers the save did not mention, such as one for a newly added row, get their current records
  // added to the list. This follows the loop because matched offers must already hold their loaded
  // records by then.
  AddUnlistedRecords(GetChildDict(self), loaded->SideBarAdSaveInfos, &SideBarAd::SideBarAdSaveInfo);
  // Moved last, since the steps above still read from loaded.
  self->SideBarAdComponentSaveInfo = std::move(loaded);
}

void SideBarAdComponentAwakeSystem::Awake(SideBarAdComponent* self) {
  SideBarAdComponentSaveInfo& record = RecordOf(self->SideBarAdComponentSaveInfo, "SideBarAdComponent");
  auto* dict = self->AddComponent<ConfigIdChildDictComponent>();
  for (const DocSideBarAd& row : ConfigTables().TbSideBarAd().DataList()) {
    auto* offer = ConfigIdChildDictComponentSystem::AddToDict<SideBarAd>(dict, static_cast<std::int32_t>(row.Type));
    // Needs the offer awake, because the type is read back from the config id its Awake has set.
    SideBarAdComponentSystem::SetAdRewardEvent(offer);
    // Copied after the name is chosen, otherwise the record would keep the empty default.
    offer->SideBarAdSaveInfo->adRewardEvent = offer->adRewardEvent;
    // The list refers to the offer's own record, so it is added once and later changes show up in
    // it.
    record.SideBarAdSaveInfos.Add(offer->SideBarAdSaveInfo);
  }
}

}  // namespace Velloran
