#pragma once
// SideBarAdComponent (root scene): the side-bar offers, one SideBarAd per
// TbSideBarAd row in table order, keyed by the row's Type, with their records
// in SideBarAdComponentSaveInfo.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "monetisation/side_bar_offer_support.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
class SideBarAd;

class SideBarAdComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::SideBarAdComponentSaveInfo> SideBarAdComponentSaveInfo =
      std::make_shared<Velloran::SideBarAdComponentSaveInfo>();
};

class SideBarAdComponentSystem {
 public:
  // The root scene's component, or null.
  static SideBarAdComponent* Instance();
  static ConfigIdChildDictComponent* GetChildDict(const SideBarAdComponent* self);
  // The offer of that ESideBarAdType, or null.
  static SideBarAd* GetChild(const SideBarAdComponent* self, std::int32_t eSideBarAdType);
  // Sets the offer's placement from its type: TempChef "_21", DoubleSpeed
  // "_8", DoubleIncome "_7". Throws std::out_of_range for any other type.
  static void SetAdRewardEvent(SideBarAd* offer);

  // The factor of the dish income: the DoubleIncome offer's GetValue, 1 while
  // it does not boost and when the component (or the offer) is absent.
  static float GetDoubleIncomeFactor(const SideBarAdComponent* self);
  // The same for the root scene's component.
  static float GetDoubleIncomeFactor();

  // Restore of a loaded game. The component takes `loaded` as its record;
  // each saved offer record goes to the offer with its configId, whose
  // feature, countdown and daily times take and copy the nested records and
  // whose placement becomes the saved one (a missing placement or nested
  // record keeps the offer's own). Records without an offer stay in the list
  // as they are; an offer without a record (one new to the table) keeps its
  // state and its record joins the list, so it is saved too. Starts nothing. Throws std::invalid_argument
  // when `loaded` is null.
  static void DeserializeSaveInfo(SideBarAdComponent* self,
                                  std::shared_ptr<Velloran::SideBarAdComponentSaveInfo> loaded);

  // Calls f(SideBarAd*) for every live offer, in collection order (needs
  // side_bar_ad.h).
  template <class F>
  static void ForEach(const SideBarAdComponent* self, F&& f) {
    ForEachOffer<SideBarAd>(GetChildDict(self), f);
  }
};

// Builds the collection and one offer per TbSideBarAd row, in table order;
// sets each placement, copies it into the offer's record and appends the
// record to SideBarAdSaveInfos.
class SideBarAdComponentAwakeSystem final : public AwakeSystem<SideBarAdComponent> {
 protected:
  void Awake(SideBarAdComponent* self) override;
};

}  // namespace Velloran

