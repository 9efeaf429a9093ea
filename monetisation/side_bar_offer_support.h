#pragma once
// What the side-bar ads, side-bar messages and flying objects share: their
// rewarded-ad placement names, the rewarded-ad bridge as they see it, the
// conversion of configured seconds into timer intervals, and the (id, level)
// pair a producer offers to feature switches.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/config_id_child_dict_component.h"
#include "save/save_records.h"

namespace Velloran {

class Producer;
class WrapDailyTimes;
class WrapFeatureComponent;
class WrapRepeatedRestTimer;

// The game's short name, "_Ad_Rv" and suffix ("_21"). Without GameVarSettings
// the short name is empty.
std::string OfferRewardPlacement(std::string_view suffix);

// A timer interval in ms from float seconds: the fraction is cut off before
// the multiplication by 1000 (20.9 s gives 20000 ms); a result that is not
// positive (0.4 s, a negative value, not a number) becomes 1000 ms, and more
// than a year is held at a year.
std::int64_t OfferSecondsToTimerMs(float seconds);

// The rewarded-ad bridge as the offers reach it. Absent by default: Show then
// runs nothing and returns false. The ad layer installs a function that shows
// a rewarded ad for the placement and calls onSuccess when the ad pays.
class OfferRewardedAd {
 public:
  using ShowFunction = std::function<void(const std::string& placement, std::function<void()> onSuccess)>;
  // An empty function makes the bridge absent again.
  static void Set(ShowFunction show);
  static bool IsPresent();
  static bool Show(const std::string& placement, std::function<void()> onSuccess);
};

// The producer's configuration id (its ConfigIdComponent) and level (its
// WrapLevelComponent). Throws std::logic_error when either is missing.
std::pair<std::int32_t, std::int32_t> ProducerFeatureKey(const Producer* producer);

// Restore of one nested record: the child takes `saved` as its record and
// copies its values (DeserializeSaveInfo). A null `saved` (a save written
// before the member existed) is given the child's own record instead, so the
// parent record links it from now on.
void RestoreNested(WrapFeatureComponent* child, std::shared_ptr<WrapFeatureComponentSaveInfo>& saved);
void RestoreNested(WrapRepeatedRestTimer* child, std::shared_ptr<WrapRepeatedRestTimerSaveInfo>& saved);
void RestoreNested(WrapDailyTimes* child, std::shared_ptr<WrapDailyTimesSaveInfo>& saved);
// A saved placement name wins over the one built at awake; a missing one is
// filled in from it.
void RestorePlacement(std::string& placement, SaveString& saved);

// Calls f(T*) for every live child of the collection that is a T, in
// collection order; children disposed by an earlier call are skipped. Nothing
// when dict is null.
template <class T, class F>
void ForEachOffer(const ConfigIdChildDictComponent* dict, F&& f) {
  if (dict == nullptr) return;
  // A pooled copy: f may add or remove offers, and a timer runs this in a steady frame.
  Ref<ListComponent<EntityRef<T>>> offers = ListComponent<EntityRef<T>>::Create();
  dict->childWithConfigIdDict.ForEach([&](const std::int32_t&, const EntityRef<Entity>& ref) {
    if (T* child = dynamic_cast<T*>(ref.Get())) offers->emplace_back(child);
  });
  for (const EntityRef<T>& offer : *offers)
    if (T* live = offer.Get()) f(live);
  offers->Dispose();
}

}  // namespace Velloran
