#pragma once
// The start-up sequence: the only handler of CodeLoadCompleteEvent. Its steps
// reach every layer of the game, so the composition root (app/) supplies them
// as one sequence; this handler runs it, records how it ended and lets a
// failure end it at the failing step (logged by the handler base).
#include <functional>
#include <string>

#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/framework_events.h"

namespace Velloran {

class StartupSequence {
 public:
  enum class State { NotStarted, Running, Done, Failed };

  using Body = std::function<ET::ETTask(EntityScene* rootScene)>;
  static void Set(Body body);
  static State CurrentState();
  // The failure's text once Failed.
  static const std::string& Error();
  static void Reset();

  // A step whose callee is not built yet: logs "start-up step not built yet: <name>" at debug level,
  // once per process run.
  static void Placeholder(const std::string& name);

 private:
  friend class CodeLoadCompleteOpenLogo;
  static Body& CurrentBody();
  static void SetState(State state, std::string error = {});
};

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
