#pragma once
// WrapInt: an int that can be replaced, counting its replacements (a
// producer's dish). Not saved. Its operations are
// WrapConfigIdReplaceComponentSystem's.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class WrapInt final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::int32_t value = 0;
  std::int32_t replaceTimes = 0;
};

class WrapConfigIdReplaceComponentSystem {
 public:
  static void Replace(WrapInt* self, std::int32_t v);
  static bool IsNeverReplace(const WrapInt* self) { return self->replaceTimes <= 0; }
};

// (value): value, no replacements.
class WrapIntAwakeSystem final : public AwakeSystem<WrapInt, std::int32_t> {
 protected:
  void Awake(WrapInt* self, std::int32_t value) override;
};

}  // namespace Velloran
