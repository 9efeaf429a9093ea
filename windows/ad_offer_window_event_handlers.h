#pragma once
// Handlers of the ad-offer windows' reward flights.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "view/view_events.h"

namespace Velloran {

// Flies the flying object's coins to the HUD's money counter.
class GetFlyingObjectFreeMoneyRefreshEventFlyMoney final : public AEvent<GetFlyingObjectFreeMoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GetFlyingObjectFreeMoneyRefreshEvent a) override;
};

// Flies the side-bar message's diamonds to the HUD's gem counter.
class GetSidebarMessageGemRefreshEventFlyDiamond final : public AEvent<GetSidebarMessageGemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GetSidebarMessageGemRefreshEvent a) override;
};

// Flies the side-bar message's coins to the HUD's money counter.
class GetSidebarMessageMoneyRefreshEventFlyMoney final : public AEvent<GetSidebarMessageMoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GetSidebarMessageMoneyRefreshEvent a) override;
};

}  // namespace Velloran
