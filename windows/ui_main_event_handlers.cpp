#include "windows/ui_main_event_handlers.h"

namespace Velloran {

ET::ETTask SideBarAdActionStartEventUIMainRefresh::Run(EntityScene*, SideBarAdActionStartEvent) { co_return; }

ET::ETTask SideBarAdActionStopEventUIMainRefresh::Run(EntityScene*, SideBarAdActionStopEvent) { co_return; }

ET::ETTask SideBarAdDailyTimesResetEventUIMainRefresh::Run(EntityScene*, SideBarAdDailyTimesResetEvent) { co_return; }

ET::ETTask SideBarAdReappearFinishEventUIMainRefresh::Run(EntityScene*, SideBarAdReappearFinishEvent) { co_return; }

ET::ETTask SideBarFeatureActivateEventUIMainRefresh::Run(EntityScene*, SideBarFeatureActivateEvent) { co_return; }

ET::ETTask EnableAdAllEventUIMainRefresh::Run(EntityScene*, EnableAdEvent) { co_return; }

ET::ETTask FlyingObjectActionStartEventUIMainRefresh::Run(EntityScene*, FlyingObjectActionStartEvent) { co_return; }

ET::ETTask RemoveAdEventUIMainRefresh::Run(EntityScene*, RemoveAdEvent) { co_return; }

ET::ETTask GemRefreshEventEventUIMainRefresh::Run(EntityScene*, GemRefreshEvent) { co_return; }

ET::ETTask GetOfflineMoneyRefreshEventFlayMoney::Run(EntityScene*, GetOfflineMoneyRefreshEvent) { co_return; }

ET::ETTask MoneyRefreshEventEventUIMainRefresh::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

ET::ETTask GemTradeAdItemActiveEventUIMainRefresh::Run(EntityScene*, GemTradeAdItemFeatureActiveEvent) { co_return; }

ET::ETTask InGameStoreFeatureActiveEventUIMainRefresh::Run(EntityScene*, InGameStoreFeatureActiveEvent) { co_return; }

ET::ETTask NoAdFeatureActiveEventUIMainRefresh::Run(EntityScene*, NoAdFeatureActiveEvent) { co_return; }

ET::ETTask ResearchFeatureActivateEventUIMainRefresh::Run(EntityScene*, ResearchFeatureActivateEvent) { co_return; }

ET::ETTask ResearchUpgradeEventUIMainRefresh::Run(EntityScene*, ResearchUpgradeEvent) { co_return; }

ET::ETTask TouchFingerMoveEventUIMainRefresh::Run(EntityScene*, TouchFingerMoveEvent) { co_return; }

ET::ETTask TouchMoveEndPosEventPreBtnRefresh::Run(EntityScene*, TouchMoveTargetPosEvent) { co_return; }

ET::ETTask ProducerLevelUpEventUIMainRefresh::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerResetUpEventUIMainRefresh::Run(EntityScene*, ProducerResetEvent) { co_return; }

ET::ETTask ProducerStarEventUIMainRefresh::Run(EntityScene*, ProducerStarEvent) { co_return; }

ET::ETTask ProducerUnlockEventUIMainRefresh::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask ShowWorldEventUIMainRefresh::Run(EntityScene*, ShowWorldEvent) { co_return; }

ET::ETTask WorldProgressEventUIMainRefresh::Run(EntityScene*, WorldProgressEvent) { co_return; }

ET::ETTask WorldProgressFeatureActiveEventUIMainRefresh::Run(EntityScene*, WorldProgressFeatureActiveEvent) {
  co_return;
}

ET::ETTask WorldProgressRewardEventUIMainRefresh::Run(EntityScene*, WorldProgressRewardEvent) { co_return; }

ET::ETTask WorldResetEventUIMainRefresh::Run(EntityScene*, WorldResetEvent) { co_return; }

ET::ETTask WorldSaleMoneyRefreshEventUIMainRefresh::Run(EntityScene*, WorldSaleMoneyRefreshEvent) { co_return; }

ET::ETTask WorldUnlockEventUIMainRefresh::Run(EntityScene*, WorldUnlockEvent) { co_return; }

ET::ETTask ProfitBoostStartActionEventUIMainRefresh::Run(EntityScene*, ProfitBoostStartActionEvent) { co_return; }

ET::ETTask ProfitBoostStopActionEventUIMainRefresh::Run(EntityScene*, ProfitBoostStopActionEvent) { co_return; }

ET::ETTask AdRelated::SideBarMessage::SideBarMessageReappearFinishEventUIMainRefresh::Run(
    EntityScene*, SideBarMessageReappearFinishEvent) {
  co_return;
}

}  // namespace Velloran
