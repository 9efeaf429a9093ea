#pragma once
// SaveIOComponent: writes the save file (new game, every 60 s of the unscaled
// game clock, focus loss, quit) and reads it at start-up.
//
// Writes are atomic (the engine's file storage) and keep the previous good
// save as a backup beside the file ("SaveFile1.data.bak"): the new file is
// complete and synced before the old one becomes the backup, so a complete
// save file is on disk at every moment. A file that was read but fails to
// decode or to restore is damaged: it is moved aside under a new name, never
// deleted; the backup is tried next, and only then a new game starts. A file
// that cannot be read at all (a folder in its place, an I/O error) is not
// damaged: the load fails naming it and nothing is moved, deleted or written.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/file_storage.h"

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

  Engine::FileStorageSettings storageSettings;  // the storage's default settings, taken on awake
  std::int64_t saveTimerId = 0;     // the periodic save on the unscaled timer component; 0: none
  std::int64_t saveInterval = 60000;  // ms

  // Kept from one write to the next, so that a periodic save allocates nothing once warm:
  // the encoded bytes, and the file and backup names of the slot last written.
  std::vector<std::uint8_t> writeBuffer;
  std::int32_t writtenSlot = 0;
  std::string writtenFileName;
  std::string writtenBackupName;
};

class SaveIOComponentSystem {
 public:
  static void Save(SaveIOComponent* self, std::int32_t index) { SaveToDisk(self, index); }
  // Nothing while no root record is held. Failures are logged once
  // ("SaveIOComponent.SaveToDisk IO {0}" or "SaveIOComponent.SaveToDisk {0}")
  // and thrown on; callers in this file do not log them again.
  static void SaveToDisk(SaveIOComponent* self, std::int32_t index);
  // Whether the process's last attempted write failed (false before any).
  static bool LastWriteFailed();
  static void ResetWriteStatus();
  // Reads slot 1 and restores the model (with the recovery above). Returns
  // false when no usable save was found (nothing restored). Throws
  // FileStorageError, changing nothing on disk, when a file is there but
  // cannot be read.
  static bool Load(SaveIOComponent* self);
  static bool ExistSaveFile(SaveIOComponent* self, std::int32_t index);
  static bool Exist(SaveIOComponent* self, std::int32_t index);
  static void StartSaveTimer(SaveIOComponent* self);
  static void StopSaveTimer(SaveIOComponent* self);
  // A failed write is logged by SaveToDisk and not thrown on; the periodic
  // save runs again either way.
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

// The component's destroy system (despite its name): saves once more and says
// so; a failure is logged by SaveToDisk and kept in LastWriteFailed.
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
