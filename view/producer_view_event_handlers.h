#pragma once
// Handlers of the producer views, the temporary chef and the frying sound.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "monetisation/monetisation_events.h"
#include "view/view_events.h"

namespace Velloran {

// Plays the new producer's entrance and refreshes its views and its line's next unlock.
class CloseUINewProducerUnlockEventProducerViewRefresh final : public AEvent<CloseUINewProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, CloseUINewProducerUnlockEvent a) override;
};

// Refreshes the current world's producers.
class EnableAdEventProducerViewRefresh final : public AEvent<EnableAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, EnableAdEvent a) override;
};

// Speeds up the pot views while the flying speed-up runs.
class FlyingObjectActionStartEventProducerViewRefresh final : public AEvent<FlyingObjectActionStartEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, FlyingObjectActionStartEvent a) override;
};

// Returns the pot views to normal speed when the flying speed-up ends.
class FlyingObjectActionStopEventProducerViewRefresh final : public AEvent<FlyingObjectActionStopEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, FlyingObjectActionStopEvent a) override;
};

// Refreshes the current world's producers.
class GemRefreshEventProducerViewRefresh final : public AEvent<GemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemRefreshEvent a) override;
};

// Refreshes the current world's producers.
class MoneyRefreshEventProducerViewRefresh final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

// Switches the frying sounds with the sound setting.
class OnSoundValueChangeEventProducerSoundRefresh final : public AEvent<OnSoundValueChangeEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, OnSoundValueChangeEvent a) override;
};

// Starts the cook of the producer with the board's ingredient.
class ProducerAndCuttingBoardStartProducingEventViewRefresh final
    : public AEvent<ProducerAndCuttingBoardStartProducingEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerAndCuttingBoardStartProducingEvent a) override;
};

// Refreshes the HUD's temporary-chef offer when the HUD is loaded.
class ProducerChefUnlockEventUIMainRefresh final : public AEvent<ProducerChefUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerChefUnlockEvent a) override;
};

// Refreshes the producer's view and reports the level-up to analytics.
class ProducerLevelUpEventProducerViewRefresh final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Nothing to show for a replaced dish.
class ProducerReplaceItemEventProducerViewRefresh final : public AEvent<ProducerReplaceItemEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerReplaceItemEvent a) override;
};

// Restarts the producer's stars and reports the reset to analytics.
class ProducerResetEventProducerViewRefresh final : public AEvent<ProducerResetEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerResetEvent a) override;
};

// Flies a diamond from the producer to the HUD's gem counter.
class ProducerStarEventProducerViewRefresh final : public AEvent<ProducerStarEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerStarEvent a) override;
};

// Puts a running temporary chef to work at the new producer.
class ProducerUnlockEventCheckTempChef final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Unlocks the new producer's food ingredient in the current world.
class ProducerUnlockEventFoodIngredientUnlock final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Reports the producer unlock to analytics.
class ProducerUnlockEventProducerViewRefresh final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Nothing to start for a new producer.
class ProducerUnlockEventStartingManufacture final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Refreshes the current world's producers.
class PutFoodIntoProducerEventViewRefresh final : public AEvent<PutFoodIntoProducerEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, PutFoodIntoProducerEvent a) override;
};

// Refreshes the current world's producers.
class RemoveAdEventProducerViewRefresh final : public AEvent<RemoveAdEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RemoveAdEvent a) override;
};

// Refreshes the current world's producers.
class ResearchUpgradeSuccessEventProducerViewRefresh final : public AEvent<ResearchUpgradeSuccessEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ResearchUpgradeSuccessEvent a) override;
};

// Refreshes every unlocked producer of the current world.
class SideBarAdActionStartEventProducerViewRefresh final : public AEvent<SideBarAdActionStartEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdActionStartEvent a) override;
};

// Starts the temporary chef when its offer's boost starts.
class SideBarAdActionStartEventTempChefWorkStart final : public AEvent<SideBarAdActionStartEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdActionStartEvent a) override;
};

// Refreshes every unlocked producer of the current world.
class SideBarAdActionStopEventProducerViewRefresh final : public AEvent<SideBarAdActionStopEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdActionStopEvent a) override;
};

// Stops the temporary chef when its offer's boost ends.
class SideBarAdActionStopEventTempChefWorkStop final : public AEvent<SideBarAdActionStopEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, SideBarAdActionStopEvent a) override;
};

}  // namespace Velloran
