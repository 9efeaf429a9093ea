#include "framework/framework_catalogue.h"

#include "framework/event_system.h"
#include "framework/global_component.h"
#include "framework/numeric_component.h"
#include "framework/numeric_watcher.h"

namespace Velloran {

void AppendFrameworkTypes(TypeTable& types) {
  types.push_back(SystemRow<GlobalComponentAwakeSystem>());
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
