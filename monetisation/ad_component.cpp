/*
 * Holds the two ad removal flags and the interstitial subtree below them, and turns requests into
 * events. Awake builds the tree from the top down: AdComponent adds the interstitial component,
 * which adds its counter, feature and loop. An interstitial request from the counter or the loop
 * ends in AdInterstitialComponentSystem::Show, which publishes an event, while the producer-unlock
 * path calls the view directly. RestoreFrom later replaces the records made on awake and relinks
 * the tree to the loaded ones.
 */
#include "monetisation/ad_component.h"

#include <stdexcept>

#include "framework/root.h"
#include "model/model_support.h"
#include "model/wrap_counter.h"
#include "model/wrap_feature_component.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

namespace {

AdComponentSaveInfo& Record(AdComponent* self) {
  return RecordOf(self->AdComponentSaveInfo, "AdComponent");
}

// Sets the record and the component together; code that changed only one would leave the running
// state and the save apart.
void WriteRemoveAll(AdComponent* self, bool v) {
  Record(self).isRemoveAll = v;
  self->isRemoveAll = v;
}

void WriteRemoveAllPermanently(AdComponent* self, bool v) {
  Record(self).isRemoveAllPermanently = v;
  self->isRemoveAllPermanently = v;
}

WrapCounter* CounterOf(const AdInterstitialCounterComponent* self) {
  auto* counter = self->GetComponent<WrapCounter>();
  if (counter == nullptr) throw std::logic_error("AdInterstitialCounterComponent has no WrapCounter");
  return counter;
}

}  // namespace

// --- AdComponent -------------------------------------------------------------

AdComponent* AdComponentSystem::Get() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<AdComponent>() : nullptr;
}

bool AdComponentSystem::IsAdEnable(const AdComponent* self) {
  // The flags are independent: clearing the timed removal does not bring ads back while the
  // permanent one is set.
  return !self->isRemoveAll && !self->isRemoveAllPermanently;
}

void AdComponentSystem::RemoveAllAds(AdComponent* self) {
  // The flag is written before the event goes out, so a handler that asks IsAdEnable already gets
  // false.
  WriteRemoveAll(self, true);
  PublishOn(self, RemoveAdEvent{});
}

void AdComponentSystem::EnableAllAds(AdComponent* self) {
  // Returning here leaves isRemoveAll as it was and publishes nothing, so the spawn countdown is
  // not restarted after a permanent removal.
  if (self->isRemoveAllPermanently) return;
  WriteRemoveAll(self, false);
  PublishOn(self, EnableAdEvent{});
}

void AdComponentSystem::RemoveAllAdsPermanently(AdComponent* self) {
  WriteRemoveAllPermanently(self, true);
  PublishOn(self, RemoveAdEvent{});
}

AdInterstitialComponent* AdComponentSystem::GetAdInterstitial(const AdComponent* self) {
  return self->GetComponent<AdInterstitialComponent>();
}

void AdComponentSystem::DeserializeSaveInfo(AdComponent* self) {
  const AdComponentSaveInfo& record = Record(self);
  self->isRemoveAll = record.isRemoveAll;
  self->isRemoveAllPermanently = record.isRemoveAllPermanently;
}

void AdComponentSystem::RestoreFrom(AdComponent* self,
                                    std::shared_ptr<Velloran::AdComponentSaveInfo> record) {
  // Checked before the link is replaced, so a null argument leaves the current record and flags in
  // place.
  if (!record) throw std::invalid_argument("AdComponent: restoring from a null AdComponentSaveInfo");
  self->AdComponentSaveInfo = std::move(record);
  // Copies only the two flags; the interstitial part of the record is linked by the steps below.
  DeserializeSaveInfo(self);
  AdInterstitialComponent* interstitial = GetAdInterstitial(self);
  if (interstitial == nullptr) return;
  // A reference to the member inside the newly linked record, so the branches below test and fill
  // that record itself.
  const std::shared_ptr<AdInterstitialComponentSaveInfo>& loaded =
      self->AdComponentSaveInfo->AdInterstitialComponentSaveInfo;
  if (!loaded) {
    // The loaded record has no interstitial part, so the live one is attached and later changes to
    // it reach the save.
    self->AdComponentSaveInfo->AdInterstitialComponentSaveInfo =
        interstitial->AdInterstitialComponentSaveInfo;
  } else {
    interstitial->AdInterstitialComponentSaveInfo = loaded;
    WrapFeatureComponent* feature = AdInterstitialComponentSystem::GetFeature(interstitial);
    if (feature != nullptr && loaded->WrapFeatureComponentSaveInfo) {
      // From here the feature and the interstitial record share one object, unlike after awake,
      // when the interstitial record holds a separate copy. DeserializeSaveInfo must follow the
      // link, since it reads from the record just attached.
      feature->WrapFeatureComponentSaveInfo = loaded->WrapFeatureComponentSaveInfo;
      WrapFeatureComponentSystem::DeserializeSaveInfo(feature);
    } else if (feature != nullptr) {
      // With no nested record to load, the feature keeps its present state and that state is
      // copied into a new record. It stays a copy, which Activate has to keep up to date.
      loaded->WrapFeatureComponentSaveInfo = std::make_shared<WrapFeatureComponentSaveInfo>();
      loaded->WrapFeatureComponentSaveInfo->configId = feature->configId;
      loaded->WrapFeatureComponentSaveInfo->active = feature->active;
    }
  }
  // Comes last because Start asks the feature whether it is active, and that is only known once
  // the restore above is done.
  if (AdInterstitialLoopComponent* loop = AdInterstitialComponentSystem::GetAdInterstitialLoop(interstitial))
    AdInterstitialLoopComponentSystem::Start(loop);
}

bool AdComponentSystem::ShowInterstitialOnProducerUnlock(EntityScene* scene) {
  // A null scene falls back to the root scene; after that, a missing scene, AdComponent or view
  // each gives false.
  if (scene == nullptr) scene = Root::RootScene();
  AdComponent* ads = scene != nullptr ? scene->GetComponent<AdComponent>() : nullptr;
  AdViewComponent* view = ads != nullptr ? ads->GetComponent<AdViewComponent>() : nullptr;
  return view != nullptr && AdViewComponentSystem::ShowInterstitial(view);
}

void AdComponentAwakeSystem::Awake(AdComponent* self) {
  if (!self->AdComponentSaveInfo) self->AdComponentSaveInfo = std::make_shared<AdComponentSaveInfo>();
  // Both flags are reset even in a record linked beforehand, so a loaded record has to come in
  // through RestoreFrom after awake.
  WriteRemoveAll(self, false);
  WriteRemoveAllPermanently(self, false);
  AdInterstitialComponent* interstitial = self->AddComponent<AdInterstitialComponent>();
  // Possible only after AddComponent, because the interstitial component makes its record during
  // its own awake.
  self->AdComponentSaveInfo->AdInterstitialComponentSaveInfo = interstitial->AdInterstitialComponentSaveInfo;
}

// --- AdInterstitialComponent ------------------------------------------------

WrapFeatureComponent* AdInterstitialComponentSystem::GetFeature(const AdInterstitialComponent* self) {
  return self->GetComponent<WrapFeatureComponent>();
}

bool AdInterstitialComponentSystem::Activate(AdInterstitialComponent* self, std::int32_t producerId,
                                             std::int32_t level) {
  WrapFeatureComponent* feature = GetFeature(self);
  // False also when the feature was already on, so the record update and the loop start below
  // happen only at the switch.
  if (feature == nullptr || !WrapFeatureComponentSystem::Activate(feature, producerId, level)) return false;
  AdInterstitialComponentSaveInfo& record =
      RecordOf(self->AdInterstitialComponentSaveInfo, "AdInterstitialComponent");
  // Covers an interstitial record without a nested one; configId is filled in so the new record
  // names its feature.
  if (!record.WrapFeatureComponentSaveInfo) {
    record.WrapFeatureComponentSaveInfo = std::make_shared<WrapFeatureComponentSaveInfo>();
    record.WrapFeatureComponentSaveInfo->configId = feature->configId;
  }
  // Needed while the record is a separate copy of the feature's state; when a restore has made
  // them share one object, it sets the same flag again.
  record.WrapFeatureComponentSaveInfo->active = true;
  if (AdInterstitialLoopComponent* loop = GetAdInterstitialLoop(self))
    AdInterstitialLoopComponentSystem::Start(loop);
  return true;
}

void AdInterstitialComponentSystem::Show(AdInterstitialComponent* self) {
  PublishOn(self, AdInterstitialShowEvent{});
}

AdInterstitialLoopComponent* AdInterstitialComponentSystem::GetAdInterstitialLoop(
    const AdInterstitialComponent* self) {
  return self->GetComponent<AdInterstitialLoopComponent>();
}

void AdInterstitialComponentAwakeSystem::Awake(AdInterstitialComponent* self) {
  self->noThanksAdInterCounterComponent = self->AddChild<AdInterstitialCounterComponent>();
  // The feature has to exist before the loop is started, since the loop looks it up through this
  // component.
  WrapFeatureComponent* feature =
      WrapFeatureComponentFactory::NewComponent(self, ConfigTables().TbAdConfig()->AdInterstitialFeatureId);
  AdInterstitialLoopComponent* loop = self->AddComponent<AdInterstitialLoopComponent>();
  // Refused while the feature is inactive, as it is when new; Activate or RestoreFrom makes the
  // start that takes effect.
  AdInterstitialLoopComponentSystem::Start(loop);
  if (!self->AdInterstitialComponentSaveInfo)
    self->AdInterstitialComponentSaveInfo = std::make_shared<AdInterstitialComponentSaveInfo>();
  // A reference to the member, so a record made on the next line is stored in the interstitial
  // record and not just in a local.
  auto& copy = self->AdInterstitialComponentSaveInfo->WrapFeatureComponentSaveInfo;
  if (!copy) copy = std::make_shared<WrapFeatureComponentSaveInfo>();
  copy->configId = feature->configId;
  copy->active = feature->active;
}

// --- AdInterstitialCounterComponent -----------------------------------------

void AdInterstitialCounterComponentSystem::Add(AdInterstitialCounterComponent* self) {
  // AddCount returns true when the maximum is reached: with 5, four calls only count and the fifth
  // also requests an interstitial.
  if (WrapCounterSystem::AddCount(CounterOf(self), 1)) Show(self);
}

void AdInterstitialCounterComponentSystem::Show(AdInterstitialCounterComponent* self) {
  // A counter without an AdInterstitialComponent as parent requests nothing.
  if (auto* interstitial = self->GetParent<AdInterstitialComponent>())
    AdInterstitialComponentSystem::Show(interstitial);
}

void AdInterstitialCounterComponentSystem::Reset(AdInterstitialCounterComponent* self) {
  WrapCounterSystem::ResetCount(CounterOf(self));
}

std::int32_t AdInterstitialCounterComponentSystem::Count(const AdInterstitialCounterComponent* self) {
  return CounterOf(self)->currentCount;
}

void AdInterstitialCounterComponentAwakeSystem::Awake(AdInterstitialCounterComponent* self) {
  // CounterOf throws without this component, so it is added on awake, before Add, Reset or Count
  // can be called.
  self->AddComponent<WrapCounter, std::int32_t, bool>(AdInterstitialCounterComponentSystem::kMaxCount, true);
}

}  // namespace Velloran
