#pragma once
// New game and restore over the whole model: the operations that the save
// layer's SaveComponent and SaveIOComponent call (SaveRootOperations).
#include <memory>

#include "framework/entity.h"
#include "save/save_records.h"

namespace Velloran {

class SaveRoot {
 public:
  // Adds the model's scene components in new-game order and points the root's
  // members at the records they made.
  static void NewGame(EntityScene* scene, const std::shared_ptr<SaveInfo>& root);
  // Adds the model's scene components and hands each live object its record out
  // of the decoded root (gaps filled with the object's new-game record first).
  // Throws what a step throws; the caller removes what was added.
  static void Restore(EntityScene* scene, const std::shared_ptr<SaveInfo>& root);
  // The player's login time, written before every save.
  static void StampLoginTime(EntityScene* scene);
  // Installs the three as SaveRootOperations.
  static void Install();
};

}  // namespace Velloran
