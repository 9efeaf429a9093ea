/*
 * Creates units in a keyed collection and gives each the previous and next ids of its TbUnit row.
 */
#include "model/unit.h"

#include "model/model_support.h"

namespace Velloran {

const DocUnit& UnitSystem::DocData(const Unit* self) {
  return ConfigTables().TbUnit().Get(ConfigIdComponentSystem::ConfigIdOf(self));
}

Unit* UnitFactory::Create(UnitComponent* unitComponent, std::int32_t configId) {
  auto* collection = unitComponent->GetComponent<ConfigIdChildDictComponent>();
  // UnitComponentAwakeSystem already adds the collection; this covers a component that has none.
  if (collection == nullptr) collection = unitComponent->AddComponent<ConfigIdChildDictComponent>();
  return ConfigIdChildDictComponentSystem::AddToDict<Unit>(collection, configId);
}

void UnitAwakeSystem::Awake(Unit* self, std::int32_t configId) {
  // The id component must exist before DocData is called, because the row is looked up through it.
  auto* id = self->AddComponent<ConfigIdComponent>(configId);
  const DocUnit& row = UnitSystem::DocData(self);
  ConfigIdComponentSystem::SetPreConfigId(id, row.PreId);
  ConfigIdComponentSystem::SetNextConfigId(id, row.NextId);
}

void UnitComponentAwakeSystem::Awake(UnitComponent* self) {
  self->AddComponent<ConfigIdChildDictComponent>();
}

}  // namespace Velloran
