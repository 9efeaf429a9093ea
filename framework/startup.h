#pragma once
// The start-up sequence and the presentation's answer to a time-scale change.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/framework_events.h"

namespace Velloran {

// The start-up sequence: builds the running game on the root scene once the
// framework singletons and Root exist. Its task completes when the game has
// entered its current world.
class CodeLoadCompleteOpenLogo final : public AEvent<CodeLoadCompleteEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, CodeLoadCompleteEvent a) override;
};

// A time-scale change has no visible effect on the presentation: completes at
// once and changes nothing.
class TimeScaleRefreshEventRefreshView final : public AEvent<TimeScaleRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, TimeScaleRefreshEvent a) override;
};

}  // namespace Velloran
