#pragma once
// Handlers of the main HUD.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "monetisation/monetisation_events.h"
#include "view/view_events.h"

namespace Velloran {

// Refreshes the offer's widget, starts its countdown and refreshes the income per second.
class SideBarAdActionStartEventUIMainRefresh final : public AEvent<SideBarAdActionStartEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdActionStartEvent a) override;
};

// Refreshes the offer's widget, ends its countdown and refreshes the income per second.
class SideBarAdActionStopEventUIMainRefresh final : public AEvent<SideBarAdActionStopEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdActionStopEvent a) override;
};

// Refreshes the offer's widget.
class SideBarAdDailyTimesResetEventUIMainRefresh final : public AEvent<SideBarAdDailyTimesResetEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdDailyTimesResetEvent a) override;
};

// Refreshes the offer's widget.
class SideBarAdReappearFinishEventUIMainRefresh final : public AEvent<SideBarAdReappearFinishEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdReappearFinishEvent a) override;
};

// Refreshes the offer's widget.
class SideBarFeatureActivateEventUIMainRefresh final : public AEvent<SideBarFeatureActivateEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarFeatureActivateEvent a) override;
};

// Refreshes the HUD's no-ads and gems-for-ad buttons.
class EnableAdAllEventUIMainRefresh final : public AEvent<EnableAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, EnableAdEvent a) override;
};

// Starts the HUD's speed-up countdown and refreshes the income per second.
class FlyingObjectActionStartEventUIMainRefresh final : public AEvent<FlyingObjectActionStartEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, FlyingObjectActionStartEvent a) override;
};

// Refreshes the HUD's no-ads and gems-for-ad buttons.
class RemoveAdEventUIMainRefresh final : public AEvent<RemoveAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RemoveAdEvent a) override;
};

// Refreshes the current world's research view and the HUD's gem counter.
class GemRefreshEventEventUIMainRefresh final : public AEvent<GemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemRefreshEvent a) override;
};

// Flies the offline revenue's coins to the HUD's money counter.
class GetOfflineMoneyRefreshEventFlayMoney final : public AEvent<GetOfflineMoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GetOfflineMoneyRefreshEvent a) override;
};

// Refreshes the research view, the HUD's money counter, income and next-line unlock.
class MoneyRefreshEventEventUIMainRefresh final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

// Refreshes the HUD's gems-for-ad button.
class GemTradeAdItemActiveEventUIMainRefresh final : public AEvent<GemTradeAdItemFeatureActiveEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemTradeAdItemFeatureActiveEvent a) override;
};

// Refreshes the HUD's store button.
class InGameStoreFeatureActiveEventUIMainRefresh final : public AEvent<InGameStoreFeatureActiveEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, InGameStoreFeatureActiveEvent a) override;
};

// Refreshes the HUD's no-ads button.
class NoAdFeatureActiveEventUIMainRefresh final : public AEvent<NoAdFeatureActiveEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, NoAdFeatureActiveEvent a) override;
};

// Refreshes the current world's research view.
class ResearchFeatureActivateEventUIMainRefresh final : public AEvent<ResearchFeatureActivateEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ResearchFeatureActivateEvent a) override;
};

// Refreshes the income per second and the current world's research view.
class ResearchUpgradeEventUIMainRefresh final : public AEvent<ResearchUpgradeEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ResearchUpgradeEvent a) override;
};

// Nothing to do for a finger move.
class TouchFingerMoveEventUIMainRefresh final : public AEvent<TouchFingerMoveEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, TouchFingerMoveEvent a) override;
};

// Refreshes the HUD's current production line for the panning target.
class TouchMoveEndPosEventPreBtnRefresh final : public AEvent<TouchMoveTargetPosEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, TouchMoveTargetPosEvent a) override;
};

// Refreshes the income per second.
class ProducerLevelUpEventUIMainRefresh final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Refreshes the income per second: a hired chef shortens its producer's finish time.
class ProducerChefUnlockEventUIMainIncomeRefresh final : public AEvent<ProducerChefUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerChefUnlockEvent a) override;
};

// Refreshes the income per second.
class ProducerResetUpEventUIMainRefresh final : public AEvent<ProducerResetEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerResetEvent a) override;
};

// Refreshes the world progress.
class ProducerStarEventUIMainRefresh final : public AEvent<ProducerStarEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerStarEvent a) override;
};

// Refreshes the income per second.
class ProducerUnlockEventUIMainRefresh final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Refreshes the sale money and income per second, then the shown world's view.
class ShowWorldEventUIMainRefresh final : public AEvent<ShowWorldEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ShowWorldEvent a) override;
};

// Refreshes the world progress.
class WorldProgressEventUIMainRefresh final : public AEvent<WorldProgressEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, WorldProgressEvent a) override;
};

// Refreshes the world progress.
class WorldProgressFeatureActiveEventUIMainRefresh final : public AEvent<WorldProgressFeatureActiveEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, WorldProgressFeatureActiveEvent a) override;
};

// Looks up the currency bar's gem target; no visible effect.
class WorldProgressRewardEventUIMainRefresh final : public AEvent<WorldProgressRewardEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, WorldProgressRewardEvent a) override;
};

// Refreshes the world progress.
class WorldResetEventUIMainRefresh final : public AEvent<WorldResetEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, WorldResetEvent a) override;
};

// Refreshes the sale money.
class WorldSaleMoneyRefreshEventUIMainRefresh final : public AEvent<WorldSaleMoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, WorldSaleMoneyRefreshEvent a) override;
};

// Refreshes the world-switch buttons and the next-world guide.
class WorldUnlockEventUIMainRefresh final : public AEvent<WorldUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, WorldUnlockEvent a) override;
};

// Starts the HUD's profit-boost countdown with the boost's remaining time.
class ProfitBoostStartActionEventUIMainRefresh final : public AEvent<ProfitBoostStartActionEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProfitBoostStartActionEvent a) override;
};

// Ends the HUD's profit-boost countdown.
class ProfitBoostStopActionEventUIMainRefresh final : public AEvent<ProfitBoostStopActionEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProfitBoostStopActionEvent a) override;
};

namespace AdRelated::SideBarMessage {

// Shows the HUD icon of the message's type.
class SideBarMessageReappearFinishEventUIMainRefresh final : public AEvent<SideBarMessageReappearFinishEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarMessageReappearFinishEvent a) override;
};

}  // namespace AdRelated::SideBarMessage

}  // namespace Velloran
