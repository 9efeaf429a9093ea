#pragma once
// SaveComponent: the root scene's holder of the root save record of the game
// being played and of the save slots. New game and restore build the whole
// model, which lives above this layer: the composition root installs them as
// SaveRootOperations.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/ordered_map.h"
#include "save/save_records.h"

namespace Velloran {

// One save slot (the game uses slot 1).
class Save final : public Entity, public IDestroy {
 public:
  // The entities registered with the slot, each once, keyed by the instance id
  // they had when added; enumerated in the order of first addition.
  OrderedMap<std::int64_t, EntityRef<Entity>> saveEntityHashset;
  std::int32_t index = 0;

  // Adds entity unless it is already in the set; true when it was added. Throws
  // std::invalid_argument for a null or disposed entity.
  bool AddSaveEntity(Entity* entity);
};

class SaveDestroySystem final : public DestroySystem<Save> {
 protected:
  void Destroy(Save* self) override { self->saveEntityHashset.Clear(); }
};

// What the model above the save layer does with a root record.
struct SaveRootOperations {
  // New game: adds the model's scene components to the scene and links the
  // root's members to their records.
  std::function<void(EntityScene* scene, const std::shared_ptr<Velloran::SaveInfo>& root)> newGame;
  // Restore: adds the model's scene components and hands every live object
  // its record out of a decoded root.
  std::function<void(EntityScene* scene, const std::shared_ptr<Velloran::SaveInfo>& root)> restore;
  // Stamps the login time into the player's record before a write.
  std::function<void(EntityScene* scene)> stampLoginTime;

  static SaveRootOperations& Installed();
};

class SaveComponent final : public Entity, public IDestroy {
 public:
  OrderedMap<std::int32_t, EntityRef<Velloran::Save>> saveFiles;
  std::shared_ptr<Velloran::SaveInfo> SaveInfo;  // null until a new game is made or a save restored

  // New game in slot `index`; an existing slot is returned unchanged.
  Velloran::Save* CreateSave(std::int32_t index);
  // Throws std::out_of_range for a missing slot.
  Velloran::Save* Get(std::int32_t index);
  void Load(Velloran::Save* save);
  void Load(std::shared_ptr<Velloran::SaveInfo> root) { SaveInfo = std::move(root); }
};

class SaveComponentDestroySystem final : public DestroySystem<SaveComponent> {
 protected:
  void Destroy(SaveComponent* self) override;
};

}  // namespace Velloran
