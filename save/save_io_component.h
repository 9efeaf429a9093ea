#pragma once
// SaveIOComponent: writes the save file (new game, every 60 s of the unscaled
// game clock, focus loss, quit) and reads it at start-up.
//
// Writes are atomic (the engine's file storage) and keep the previous good
// save as a backup beside the file ("SaveFile1.data.bak"). A file that fails
// to decode or to restore is moved aside under a new name, never deleted; the
// backup is tried next, and only then a new game starts.
#include <cstdint>
#include <string>

#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

class SaveIOComponent final : public Entity, public IAwake, public IDestroy {
 public:
  static constexpr const char* SaveFileNameFormat = "SaveFile{0}.data";
  static std::string GetSaveFileName(std::int32_t index);
  static std::string SaveFilePath(std::int32_t index) { return GetSaveFileName(index); }
  static std::string BackupFileName(std::int32_t index) { return GetSaveFileName(index) + ".bak"; }
  // The "Save" folder in the data folder.
  static std::string SaveFolderPath();
  // Deletes the slot's file, its backup and the "Save" folder (files kept aside
  // stay); refuses any path outside the data folder.
  static void DeleteSaveFolder(std::int32_t index);

  std::int64_t saveTimerId = 0;     // the periodic save on the unscaled timer component; 0: none
  std::int64_t saveInterval = 60000;  // ms
};

class SaveIOComponentSystem {
 public:
  static void Save(SaveIOComponent* self, std::int32_t index) { SaveToDisk(self, index); }
  // Nothing while no root record is held. Failures are logged
  // ("SaveIOComponent.SaveToDisk IO {0}" or "SaveIOComponent.SaveToDisk {0}")
  // and thrown on.
  static void SaveToDisk(SaveIOComponent* self, std::int32_t index);
  // Reads slot 1 and restores the model (with the recovery above). Returns
  // false when no usable save was found (nothing restored).
  static bool Load(SaveIOComponent* self);
  static bool ExistSaveFile(SaveIOComponent* self, std::int32_t index);
  static bool Exist(SaveIOComponent* self, std::int32_t index);
  static void StartSaveTimer(SaveIOComponent* self);
  static void StopSaveTimer(SaveIOComponent* self);
  static void SaveImmediate(SaveIOComponent* self);
};

class SaveUtil {
 public:
  // The start-up load: restores slot 1, or creates a new game and saves it at once.
  static void Load(EntityScene* scene);
};

class SaveIOComponentSystemAwakeSystem final : public AwakeSystem<SaveIOComponent> {
 protected:
  void Awake(SaveIOComponent* self) override;
};

// The component's destroy system (despite its name): saves once more.
class SaveIOComponentSystemDeserializeSystem final : public DestroySystem<SaveIOComponent> {
 protected:
  void Destroy(SaveIOComponent* self) override;
};

// TimerInvokeType::SaveFile: writes slot 1. A failed write is logged and the
// periodic save goes on.
class SaveFileTimer final : public ATimer<SaveIOComponent> {
 protected:
  void Run(SaveIOComponent* self) override;
};

}  // namespace Velloran
