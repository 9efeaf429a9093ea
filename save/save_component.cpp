/*
 * Keeps the save slots and the root record of the running game. CreateSave makes a slot and a
 * fresh root, then hands the root to the new-game operation, which must be installed beforehand.
 * Slots are held as entity references that can go stale, so lookups test the reference as well as
 * the key.
 */
#include "save/save_component.h"

#include <stdexcept>

namespace Velloran {

SaveRootOperations& SaveRootOperations::Installed() {
  static SaveRootOperations ops;
  return ops;
}

bool Save::AddSaveEntity(Entity* entity) {
  if (entity == nullptr) throw std::invalid_argument("AddSaveEntity: null entity");
  if (entity->InstanceId() == 0)
    throw std::invalid_argument("AddSaveEntity: entity is disposed: " + entity->ClassName());
  return saveEntityHashset.Add(entity->InstanceId(), EntityRef<Entity>(entity));
}

Save* SaveComponent::CreateSave(std::int32_t index) {
  // A slot whose entity is gone counts as absent and is created anew under the same index.
  if (EntityRef<Velloran::Save>* existing = saveFiles.Find(index); existing && existing->Get()) return existing->Get();
  auto* save = AddChild<Velloran::Save>();
  save->index = index;
  saveFiles.Set(index, EntityRef<Velloran::Save>(save));
  SaveInfo = std::make_shared<Velloran::SaveInfo>();
  auto& ops = SaveRootOperations::Installed();
  if (!ops.newGame) throw std::logic_error("no new-game operation is installed");
  ops.newGame(EntitySceneHelper::DomainScene(this), SaveInfo);
  return save;
}

Save* SaveComponent::Get(std::int32_t index) {
  EntityRef<Velloran::Save>* found = saveFiles.Find(index);
  if (!found || !found->Get()) throw std::out_of_range("no save slot " + std::to_string(index));
  return found->Get();
}

void SaveComponent::Load(Velloran::Save* save) {
  AddChild(save);
  // The slot is filed under the index it already carries.
  saveFiles.Set(save->index, EntityRef<Velloran::Save>(save));
}

void SaveComponentDestroySystem::Destroy(SaveComponent* self) {
  for (const EntityRef<Save>& save : self->saveFiles.Values())
    if (Save* s = save.Get()) s->Dispose();
  self->saveFiles.Clear();
}

}  // namespace Velloran
