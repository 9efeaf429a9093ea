/*
 * Reads an entity's configuration id from its ConfigIdComponent, throwing when either is missing.
 * The component's awake stores the id and zeroes both chain links, so an owner must set the links
 * afterwards.
 */
#include "model/config_id_component.h"

#include <stdexcept>

namespace Velloran {

std::int32_t ConfigIdComponentSystem::ConfigIdOf(const Entity* entity) {
  if (entity == nullptr) throw std::logic_error("no entity to take a config id from");
  const auto* id = entity->GetComponent<ConfigIdComponent>();
  if (id == nullptr)
    throw std::logic_error("entity has no ConfigIdComponent: " + FullTypeName(typeid(*entity)));
  return id->configId;
}

void ConfigIdComponentAwakeSystem::Awake(ConfigIdComponent* self, std::int32_t configId) {
  self->configId = configId;
  self->preConfigId = 0;
  self->nextConfigId = 0;
}

}  // namespace Velloran
