#include "framework/framework_catalogue.h"

#include "framework/asset_container.h"
#include "framework/event_system.h"
#include "framework/global_component.h"
#include "framework/numeric_component.h"
#include "framework/numeric_watcher.h"
#include "framework/object_wait.h"
#include "framework/timer.h"

namespace Velloran {

void AppendFrameworkTypes(TypeTable& types) {
  types.push_back(SystemRow<GlobalComponentAwakeSystem>());
  types.push_back(SystemRow<AssetContainerComponentAwakeSystem>());
  types.push_back(SystemRow<AssetContainerComponentDestroySystem>());
  types.push_back(SystemRow<TimeScaleComponentAwakeSystem>());
  types.push_back(SystemRow<TimeScaleComponentUpdateSystem>());
  // ObjectWait's hooks carry the system mark on themselves as well as through their base: filed once.
  types.push_back(TypeRow<ObjectWaitAwakeSystem>({MakeMark<ObjectSystemAttribute>(true), MakeMark<ObjectSystemAttribute>(false)}));
  types.push_back(TypeRow<ObjectWaitDestroySystem>({MakeMark<ObjectSystemAttribute>(true), MakeMark<ObjectSystemAttribute>(false)}));
  // Marked as a system on itself as well as through its base: filed once.
  types.push_back(TypeRow<NumericWatcherComponentAwakeSystem>(
      {MakeMark<ObjectSystemAttribute>(true), MakeMark<ObjectSystemAttribute>(false)}));
  types.push_back(SystemRow<NumericWatcherComponentLoadSystem>());
  types.push_back(TypeRow<NumericWatcherExample>({
      MakeMark<NumericWatcherAttribute>(true, NumericTypeExample::Speed),
      MakeMark<NumericWatcherAttribute>(true, NumericTypeExample::Hp),
      MakeMark<NumericWatcherAttribute>(true, NumericTypeExample::MaxHp),
      MakeMark<NumericWatcherAttribute>(true, NumericTypeExample::AOI),
  }));
}

}  // namespace Velloran
