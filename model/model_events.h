#pragma once
// The production model's events. Reference fields are checked handles to live
// entities of the tree: they resolve to null once the entity is disposed.
#include <cstdint>

#include "framework/entity.h"
#include "model/cutting_board.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/research_item.h"
#include "model/world.h"

namespace Velloran {

// The wallet's money was assigned.
struct MoneyRefreshEvent {
  double newData = 0;  // the money just assigned, rounded to whole units, before the wallet clamps it at 0
};

// The wallet's gems were assigned.
struct GemRefreshEvent {
  std::int32_t newData = 0;  // the gems just assigned, before the wallet clamps them at 0
};

// Local midnight has passed.
struct DailyMidnightCycleEvent {};

// The worlds are being built at start-up; the sender awaits every handler.
struct LoadWorldsEvent {};

// The game enters its current world; the sender awaits every handler.
struct EnterWorldEvent {};

// A world is shown.
struct ShowWorldEvent {
  EntityRef<World> data;  // the world shown
};

// A world was unlocked.
struct WorldUnlockEvent {
  EntityRef<World> data;  // the world unlocked
};

// A world is being reset; the sender awaits every handler.
struct WorldResetEvent {
  EntityRef<World> data;  // the world being reset
};

// A world's sale money changed.
struct WorldSaleMoneyRefreshEvent {
  EntityRef<World> data;  // the world whose sale money changed
};

// A world's progress feature switched on.
struct WorldProgressFeatureActiveEvent {
  EntityRef<World> data;  // the world whose progress feature switched on
};

// A world's progress grew.
struct WorldProgressEvent {
  EntityRef<World> data;  // the world whose progress grew
};

// A world's progress earned a reward.
struct WorldProgressRewardEvent {
  EntityRef<World> data;  // the world whose progress earned a reward
};

// A production line was unlocked.
struct ProductionLineUnlockEvent {
  EntityRef<ProductionLine> data;  // the line unlocked
};

// A production line became available.
struct ProductionLineAvailableEvent {
  EntityRef<ProductionLine> data;  // the line that became available
};

// A producer was unlocked.
struct ProducerUnlockEvent {
  EntityRef<Producer> data;  // the producer unlocked
};

// A producer levelled up.
struct ProducerLevelUpEvent {
  EntityRef<Producer> data;  // the producer levelled up
};

// A producer gained a star.
struct ProducerStarEvent {
  EntityRef<Producer> data;  // the producer that gained a star
};

// A producer was reset.
struct ProducerResetEvent {
  EntityRef<Producer> data;  // the producer reset
};

// A producer's dish was replaced.
struct ProducerReplaceItemEvent {
  EntityRef<Producer> data;  // the producer whose dish was replaced
};

// A producer's chef was unlocked.
struct ProducerChefUnlockEvent {
  EntityRef<Producer> data;  // the producer whose chef was unlocked
};

// A cook starts: a producer takes an ingredient from a board.
struct ProducerAndCuttingBoardStartProducingEvent {
  EntityRef<Producer> data1;  // the producer that starts cooking
  EntityRef<CuttingBoard> data2;  // the board that supplies the ingredient
};

// A producer's manufacture started.
struct ProducerManufactureStartEvent {
  EntityRef<ProducerManufactureComponent> data;  // the producer's manufacture
};

// A producer's manufacture stopped.
struct ProducerManufactureStopEvent {
  EntityRef<ProducerManufactureComponent> data;  // the producer's manufacture
};

// A producer's manufacture made one step.
struct ProducerManufactureOnceEvent {
  EntityRef<ProducerManufactureComponent> data;  // the producer's manufacture
};

// A producer's manufacture finished its dish.
struct ProducerManufactureFinishEvent {
  EntityRef<ProducerManufactureComponent> data;  // the producer's manufacture
};

// A cutting board was unlocked.
struct CuttingBoardUnlockEvent {
  EntityRef<CuttingBoard> data;  // the board unlocked
};

// The research feature switched on.
struct ResearchFeatureActivateEvent {};

// A research item levelled up.
struct ResearchUpgradeEvent {
  EntityRef<ResearchItem> data;  // the research item levelled up
};

}  // namespace Velloran
