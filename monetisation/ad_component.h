#pragma once
// AdComponent (root scene): whether ads are removed, for a time or for good,
// written through to AdComponentSaveInfo; and AdInterstitialComponent below
// it: the interstitial feature switch, the no-thanks counter and the spawn
// loop that request interstitials (AdInterstitialShowEvent). Pure model: the
// SDK is reached only through AdViewComponent.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class AdInterstitialComponent;
class AdInterstitialCounterComponent;
class AdInterstitialLoopComponent;
class WrapCounter;
class WrapFeatureComponent;

class AdComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::AdComponentSaveInfo> AdComponentSaveInfo;  // made on awake when null
  bool isRemoveAll = false;                                            // removed for a time (the timed offer)
  bool isRemoveAllPermanently = false;                                 // removed for good
};

class AdComponentSystem {
 public:
  // The root scene's AdComponent, or null.
  static AdComponent* Get();

  // Neither removal flag is set.
  static bool IsAdEnable(const AdComponent* self);
  // isRemoveAll = true; RemoveAdEvent.
  static void RemoveAllAds(AdComponent* self);
  // Nothing after a permanent removal; else isRemoveAll = false and EnableAdEvent.
  static void EnableAllAds(AdComponent* self);
  // isRemoveAllPermanently = true; RemoveAdEvent.
  static void RemoveAllAdsPermanently(AdComponent* self);
  static AdInterstitialComponent* GetAdInterstitial(const AdComponent* self);
  // Copies both flags from the linked record.
  static void DeserializeSaveInfo(AdComponent* self);
  // The restore of a loaded game for this subtree: links `record`, copies the
  // flags, gives the interstitial component the loaded interstitial record
  // and its feature the nested feature record (copying configId and active),
  // then starts the spawn loop (effective when the feature was active). A
  // null `record` throws std::invalid_argument; a record without an
  // interstitial member keeps the fresh interstitial state and links it.
  static void RestoreFrom(AdComponent* self, std::shared_ptr<Velloran::AdComponentSaveInfo> record);

  // The producer-unlock interstitial: AdViewComponentSystem::ShowInterstitial
  // of the scene's AdComponent's AdViewComponent; false when either is absent,
  // ads are removed or no interstitial is ready. The composition root plugs
  // this into the model's producer-unlock hook.
  static bool ShowInterstitialOnProducerUnlock(EntityScene* scene);
};

// Flags false in component and record, the record made when none is linked,
// the interstitial component added and its record linked.
class AdComponentAwakeSystem final : public AwakeSystem<AdComponent> {
 protected:
  void Awake(AdComponent* self) override;
};

class AdInterstitialComponent final : public Entity, public IAwake {
 public:
  // Holds a copy of the feature's state (not the feature's own record before a restore).
  std::shared_ptr<Velloran::AdInterstitialComponentSaveInfo> AdInterstitialComponentSaveInfo;
  AdInterstitialCounterComponent* noThanksAdInterCounterComponent = nullptr;  // owned child
};

class AdInterstitialComponentSystem {
 public:
  // The interstitial feature switch (a component), or null.
  static WrapFeatureComponent* GetFeature(const AdInterstitialComponent* self);
  // Offers (producer id, level) to the feature; when it switches on now, the
  // record's copy says active and the spawn loop starts. Returns whether it
  // switched on.
  static bool Activate(AdInterstitialComponent* self, std::int32_t producerId, std::int32_t level);
  // AdInterstitialShowEvent on the root scene.
  static void Show(AdInterstitialComponent* self);
  static AdInterstitialLoopComponent* GetAdInterstitialLoop(const AdInterstitialComponent* self);
};

// Counter child (maximum 5, starting over), feature (inactive), loop; the
// loop's Start (refused while inactive); the record when none is linked, with
// the feature's configId and active copied into it.
class AdInterstitialComponentAwakeSystem final : public AwakeSystem<AdInterstitialComponent> {
 protected:
  void Awake(AdInterstitialComponent* self) override;
};

// The no-thanks counter: five declined offers in a row request an
// interstitial. Holds a WrapCounter component. Not saved.
class AdInterstitialCounterComponent final : public Entity, public IAwake {};

class AdInterstitialCounterComponentSystem {
 public:
  static constexpr std::int32_t kMaxCount = 5;
  // One more decline; the fifth starts the count over and calls Show.
  static void Add(AdInterstitialCounterComponent* self);
  // AdInterstitialComponentSystem::Show of the parent.
  static void Show(AdInterstitialCounterComponent* self);
  static void Reset(AdInterstitialCounterComponent* self);
  static std::int32_t Count(const AdInterstitialCounterComponent* self);
};

class AdInterstitialCounterComponentAwakeSystem final : public AwakeSystem<AdInterstitialCounterComponent> {
 protected:
  void Awake(AdInterstitialCounterComponent* self) override;
};

}  // namespace Velloran
