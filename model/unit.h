#pragma once
// Unit, UnitComponent, UnitFactory: the template of a config-id entity
// (TbUnit rows) in a collection. Nothing in the game creates them.
#include <cstdint>

#include "config/production_records.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/config_id_child_dict_component.h"

namespace Velloran {

class Unit final : public Entity, public IAwakeArgs<std::int32_t> {};

// Carries a ConfigIdChildDictComponent of Unit children.
class UnitComponent final : public Entity, public IAwake {};

class UnitSystem {
 public:
  // Its TbUnit row; throws the table's error when the id has none.
  static const DocUnit& DocData(const Unit* self);
};

class UnitFactory {
 public:
  // Adds a Unit to the component's collection.
  static Unit* Create(UnitComponent* unitComponent, std::int32_t configId);
};

// (configId): a ConfigIdComponent with the PreId and NextId of its TbUnit row.
class UnitAwakeSystem final : public AwakeSystem<Unit, std::int32_t> {
 protected:
  void Awake(Unit* self, std::int32_t configId) override;
};

class UnitComponentAwakeSystem final : public AwakeSystem<UnitComponent> {
 protected:
  void Awake(UnitComponent* self) override;
};

}  // namespace Velloran
