#pragma once
// Handlers of the world view.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "view/view_events.h"

namespace Velloran {

// Activates and loads the cutting boards of the current world.
class EnterGameLoadCuttingBoardEventWorldRefresh final : public AEvent<EnterGameLoadCuttingBoardEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, EnterGameLoadCuttingBoardEvent a) override;
};

// Shows the current world's view, then starts the music.
class EnterWorldEventStartWorldView final : public AEvent<EnterWorldEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, EnterWorldEvent a) override;
};

// Adds the worlds' view component and awaits the building of every world view.
class LoadWorldsEventCreateWorldView final : public AEvent<LoadWorldsEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, LoadWorldsEvent a) override;
};

// Refreshes the current world's reset view.
class MoneyRefreshEventWorldViewRefresh final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

// Refreshes the reset view of the producer's world.
class ProducerLevelUpEventWorldViewRefresh final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Refreshes the reset view of the producer's world.
class ProducerUnlockEventWorldViewRefresh final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Rebuilds the view of the world being reset.
class WorldResetEventWorldViewRefresh final : public AEvent<WorldResetEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, WorldResetEvent a) override;
};

}  // namespace Velloran
