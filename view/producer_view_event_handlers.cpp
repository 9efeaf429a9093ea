#include "view/producer_view_event_handlers.h"

#include "model/cutting_board.h"
#include "model/producer.h"

namespace Velloran {

ET::ETTask CloseUINewProducerUnlockEventProducerViewRefresh::Run(EntityScene*, CloseUINewProducerUnlockEvent) {
  co_return;
}

ET::ETTask EnableAdEventProducerViewRefresh::Run(EntityScene*, EnableAdEvent) { co_return; }

ET::ETTask FlyingObjectActionStartEventProducerViewRefresh::Run(EntityScene*, FlyingObjectActionStartEvent) {
  co_return;
}

ET::ETTask FlyingObjectActionStopEventProducerViewRefresh::Run(EntityScene*, FlyingObjectActionStopEvent) { co_return; }

ET::ETTask GemRefreshEventProducerViewRefresh::Run(EntityScene*, GemRefreshEvent) { co_return; }

ET::ETTask MoneyRefreshEventProducerViewRefresh::Run(EntityScene*, MoneyRefreshEvent) { co_return; }

ET::ETTask OnSoundValueChangeEventProducerSoundRefresh::Run(EntityScene*, OnSoundValueChangeEvent) { co_return; }

ET::ETTask ProducerAndCuttingBoardStartProducingEventViewRefresh::Run(
    EntityScene*, ProducerAndCuttingBoardStartProducingEvent) {
  co_return;
}

ET::ETTask ProducerChefUnlockEventUIMainRefresh::Run(EntityScene*, ProducerChefUnlockEvent) { co_return; }

ET::ETTask ProducerLevelUpEventProducerViewRefresh::Run(EntityScene*, ProducerLevelUpEvent) { co_return; }

ET::ETTask ProducerReplaceItemEventProducerViewRefresh::Run(EntityScene*, ProducerReplaceItemEvent) { co_return; }

ET::ETTask ProducerResetEventProducerViewRefresh::Run(EntityScene*, ProducerResetEvent) { co_return; }

ET::ETTask ProducerStarEventProducerViewRefresh::Run(EntityScene*, ProducerStarEvent) { co_return; }

ET::ETTask ProducerUnlockEventCheckTempChef::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

// The food ingredient that the unlocked producer names unlocks for free.
ET::ETTask ProducerUnlockEventFoodIngredientUnlock::Run(EntityScene*, ProducerUnlockEvent a) {
  if (Producer* producer = a.data.Get()) FoodIngredientComponentSystem::UnlockForProducer(producer);
  co_return;
}

ET::ETTask ProducerUnlockEventProducerViewRefresh::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask ProducerUnlockEventStartingManufacture::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask PutFoodIntoProducerEventViewRefresh::Run(EntityScene*, PutFoodIntoProducerEvent) { co_return; }

ET::ETTask RemoveAdEventProducerViewRefresh::Run(EntityScene*, RemoveAdEvent) { co_return; }

ET::ETTask ResearchUpgradeSuccessEventProducerViewRefresh::Run(EntityScene*, ResearchUpgradeSuccessEvent) { co_return; }

ET::ETTask SideBarAdActionStartEventProducerViewRefresh::Run(EntityScene*, SideBarAdActionStartEvent) { co_return; }

ET::ETTask SideBarAdActionStartEventTempChefWorkStart::Run(EntityScene*, SideBarAdActionStartEvent) { co_return; }

ET::ETTask SideBarAdActionStopEventProducerViewRefresh::Run(EntityScene*, SideBarAdActionStopEvent) { co_return; }

ET::ETTask SideBarAdActionStopEventTempChefWorkStop::Run(EntityScene*, SideBarAdActionStopEvent) { co_return; }

}  // namespace Velloran
