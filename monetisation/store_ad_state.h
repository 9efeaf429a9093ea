#pragma once
// What the store needs of the ads-removed state: whether ads are removed for
// good, and the three changes the remove-ads offers make. The state itself is
// AdComponent's; until the store reaches it directly, StoreAdState works on the
// linked AdComponentSaveInfo (the record AdComponent writes through to) and
// publishes the events AdComponentSystem publishes. Tests install doubles.
#include <memory>

#include "save/save_records.h"

namespace Velloran {

class IStoreAdState {
 public:
  virtual ~IStoreAdState() = default;
  // Ads are removed for good (survives a restart).
  virtual bool IsRemovedPermanently() const = 0;
  // Ads are removed for a time.
  virtual bool IsRemoved() const = 0;
  // Removes ads for a time; publishes RemoveAdEvent.
  virtual void RemoveAllAds() = 0;
  // Removes ads for good; publishes RemoveAdEvent.
  virtual void RemoveAllAdsPermanently() = 0;
  // Ends a timed removal; publishes EnableAdEvent unless ads are removed for good.
  virtual void EnableAllAds() = 0;
};

// Works on a linked AdComponentSaveInfo; without one every answer is "not
// removed" and the changes only publish their events.
class RecordStoreAdState final : public IStoreAdState {
 public:
  std::shared_ptr<Velloran::AdComponentSaveInfo> AdComponentSaveInfo;

  bool IsRemovedPermanently() const override;
  bool IsRemoved() const override;
  void RemoveAllAds() override;
  void RemoveAllAdsPermanently() override;
  void EnableAllAds() override;
};

class StoreAdState {
 public:
  // The installed state, else the process-wide RecordStoreAdState.
  static IStoreAdState& Get();
  // The process-wide default (to link the ad record into).
  static RecordStoreAdState& Default();
  // Not owned; nullptr goes back to the default.
  static void Set(IStoreAdState* state);
};

}  // namespace Velloran
