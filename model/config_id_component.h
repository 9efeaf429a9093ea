#pragma once
// ConfigIdComponent: an entity's configuration id and its place in a
// configured chain.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class ConfigIdComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::int32_t configId = 0;
  std::int32_t preConfigId = 0;   // previous id of the chain; 0 = none
  std::int32_t nextConfigId = 0;  // next id of the chain; 0 = none
};

class ConfigIdComponentSystem {
 public:
  static void SetPreConfigId(ConfigIdComponent* self, std::int32_t id) { self->preConfigId = id; }
  static void SetNextConfigId(ConfigIdComponent* self, std::int32_t id) { self->nextConfigId = id; }
  // The configuration id of `entity`. Throws std::logic_error naming the class
  // when it carries no ConfigIdComponent.
  static std::int32_t ConfigIdOf(const Entity* entity);
};

// Sets configId; the owner writes the chain from its configuration row.
class ConfigIdComponentAwakeSystem final : public AwakeSystem<ConfigIdComponent, std::int32_t> {
 protected:
  void Awake(ConfigIdComponent* self, std::int32_t configId) override;
};

}  // namespace Velloran
