#pragma once
// CodeLoader: hands the catalogue of the game's classes to the event system,
// then registers Root and publishes CodeLoadCompleteEvent, whose handler is
// the start-up sequence.
#include <functional>

#include "framework/et_task.h"
#include "framework/singleton.h"
#include "framework/type_table.h"

namespace Velloran {

class CodeLoader final : public Singleton<CodeLoader> {
 public:
  // The ordered catalogue of the game's classes; set by the executable (the
  // composition root) before the launcher starts.
  static void SetTypeTable(std::function<TypeTable()> provider);

  void Start();
  ET::ETTask StartAsync();
};

}  // namespace Velloran
