#pragma once
// Root: the singleton that owns the root scene "RootScene" and indexes every
// live entity by InstanceId.
#include <cstdint>

#include "framework/entity.h"
#include "framework/entity_index.h"
#include "framework/singleton.h"

namespace Velloran {

class Root final : public Singleton<Root>, public ISingletonAwake {
 public:
  // Makes the root scene and adds GlobalComponent and AssetContainerComponent.
  void Awake() override;
  // Disposes the root scene and with it the whole tree.
  void Dispose() override;

  // Throws on a duplicate InstanceId.
  void Add(Entity* entity);
  void Remove(std::int64_t instanceId);
  Entity* Get(std::int64_t instanceId) const;
  // Every live entity by InstanceId (`for (const auto& [id, entity] : AllEntities())`).
  const EntityIndex& AllEntities() const { return allEntities; }
  EntityScene* Scene() const { return entityScene.Get(); }

  // Root.Instance.EntityScene, or null before Root exists.
  static EntityScene* RootScene() { return Instance() ? Instance()->Scene() : nullptr; }

 private:
  EntityIndex allEntities;
  Ref<EntityScene> entityScene;
};

}  // namespace Velloran
