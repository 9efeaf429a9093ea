#include "save/save_io_component.h"

#include "framework/log.h"
#include "framework/time_info.h"
#include "framework/timer.h"
#include "framework/timer_invoke_type.h"
#include "platform/console.h"
#include "platform/file_storage.h"
#include "save/save_codec.h"
#include "save/save_component.h"

namespace Velloran {
namespace {

SaveComponent* Owner(SaveIOComponent* self) { return dynamic_cast<SaveComponent*>(self->Parent()); }

ScaleTimerComponent* UnscaledTimers(SaveIOComponent* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  auto* scale = scene ? scene->GetComponent<TimeScaleComponent>() : nullptr;
  return scale ? scale->unscaleTimerComponent : nullptr;
}

// A name for a damaged file that no file has yet.
std::string AsideName(const std::string& name) {
  Engine::IFileStorage& files = Engine::Storage::Files();
  std::string base = name + ".damaged-" + std::to_string(TimeHelper::ClientNowSeconds());
  std::string candidate = base;
  for (int n = 2; files.Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

bool gLastWriteFailed = false;

enum class Restore { Done, Missing, Damaged };

// Reads, decodes and restores one file; on a decode or restore failure removes
// what the restore added (newest first) and moves the file aside. A file that
// cannot be read is left alone and the failure thrown on.
Restore TryRestore(SaveIOComponent* self, const std::string& name) {
  Engine::IFileStorage& files = Engine::Storage::Files();
  SaveComponent* owner = Owner(self);
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  Engine::Bytes bytes;
  try {
    bytes = files.ReadAll(name);
  } catch (const Engine::FileMissingError&) {
    return Restore::Missing;
  } catch (const Engine::FileStorageError& e) {
    throw Engine::FileStorageError("save file " + name + " is there but cannot be read; nothing was changed: " +
                                   e.what());
  }
  std::shared_ptr<SaveInfo> root;
  try {
    // The codec itself, not SaveCodecHelper: the failure is reported once, below.
    root = DecodeSaveRecord<SaveInfo>(bytes);
    if (!root) throw std::runtime_error("the file holds no save");
  } catch (const std::exception& e) {
    std::string aside = AsideName(name);
    files.Rename(name, aside);
    LogPrinter::Error("save file " + name + " could not be read (" + e.what() + "); kept as " + aside);
    return Restore::Damaged;
  }
  std::vector<Entity*> before = scene->ComponentList();
  try {
    auto& ops = SaveRootOperations::Installed();
    if (!ops.restore) throw std::logic_error("no restore operation is installed");
    ops.restore(scene, root);
  } catch (const std::exception& e) {
    std::vector<Entity*> after = scene->ComponentList();
    for (auto it = after.rbegin(); it != after.rend(); ++it)
      if (std::find(before.begin(), before.end(), *it) == before.end()) scene->RemoveComponent(*it);
    std::string aside = AsideName(name);
    files.Rename(name, aside);
    LogPrinter::Error("save file " + name + " could not be restored (" + e.what() + "); kept as " + aside);
    return Restore::Damaged;
  }
  owner->Load(root);
  LogPrinter::Info("save loaded: " + name);
  return Restore::Done;
}

}  // namespace

std::string SaveIOComponent::GetSaveFileName(std::int32_t index) { return Format(SaveFileNameFormat, index); }

std::string SaveIOComponent::SaveFolderPath() { return (Engine::Storage::Files().Root() / "Save").string(); }

void SaveIOComponent::DeleteSaveFolder(std::int32_t index) {
  Engine::IFileStorage& files = Engine::Storage::Files();
  // The backup too: left behind, it would be restored at the next start.
  for (const std::string& name : {GetSaveFileName(index), BackupFileName(index)})
    if (files.Exists(name)) files.Delete(name);
  if (files.DirectoryExists("Save")) files.DeleteDirectoryRecursive("Save");
}

void SaveIOComponentSystem::SaveToDisk(SaveIOComponent* self, std::int32_t index) {
  SaveComponent* owner = Owner(self);
  if (owner == nullptr || !owner->SaveInfo) return;
  gLastWriteFailed = true;  // until the write below has completed
  try {
    if (auto& stamp = SaveRootOperations::Installed().stampLoginTime) stamp(EntitySceneHelper::DomainScene(self));
    // The codec itself, not SaveCodecHelper: the failure is reported once, below.
    EncodeSaveRecord(owner->SaveInfo, self->writeBuffer);
    if (self->writtenSlot != index || self->writtenFileName.empty()) {
      self->writtenFileName = SaveIOComponent::GetSaveFileName(index);
      self->writtenBackupName = SaveIOComponent::BackupFileName(index);
      self->writtenSlot = index;
    }
    // The file replaced is the previous good save: it stays beside as the backup.
    Engine::Storage::Files().WriteAtomic(self->writtenFileName, self->writeBuffer, self->writtenBackupName);
  } catch (const Engine::FileStorageError& e) {
    Engine::Console::Error(Format("SaveIOComponent.SaveToDisk IO {0}", e.what()));
    throw;
  } catch (const std::exception& e) {
    Engine::Console::Error(Format("SaveIOComponent.SaveToDisk {0}", e.what()));
    throw;
  }
  gLastWriteFailed = false;
}

bool SaveIOComponentSystem::LastWriteFailed() { return gLastWriteFailed; }
void SaveIOComponentSystem::ResetWriteStatus() { gLastWriteFailed = false; }

bool SaveIOComponentSystem::Load(SaveIOComponent* self) {
  for (const std::string& name : {SaveIOComponent::GetSaveFileName(1), SaveIOComponent::BackupFileName(1)}) {
    if (TryRestore(self, name) == Restore::Done) return true;
  }
  return false;
}

bool SaveIOComponentSystem::ExistSaveFile(SaveIOComponent*, std::int32_t index) {
  Engine::IFileStorage& files = Engine::Storage::Files();
  return files.Exists(SaveIOComponent::GetSaveFileName(index)) || files.Exists(SaveIOComponent::BackupFileName(index));
}

bool SaveIOComponentSystem::Exist(SaveIOComponent*, std::int32_t index) {
  std::error_code ec;
  return std::filesystem::exists(SaveIOComponent::GetSaveFileName(index), ec);
}

void SaveIOComponentSystem::StartSaveTimer(SaveIOComponent* self) {
  if (self->saveTimerId != 0) return;
  ScaleTimerComponent* timers = UnscaledTimers(self);
  if (timers == nullptr) throw std::logic_error("no TimeScaleComponent for the save timer");
  self->saveTimerId = ScaleTimerComponentSystem::NewRepeatedTimer(timers, self->saveInterval, TimerInvokeType::SaveFile,
                                                                  Ref<Object>(self));
}

void SaveIOComponentSystem::StopSaveTimer(SaveIOComponent* self) {
  std::int64_t id = self->saveTimerId;
  self->saveTimerId = 0;
  if (ScaleTimerComponent* timers = UnscaledTimers(self)) ScaleTimerComponentSystem::Remove(timers, id);
}

void SaveIOComponentSystem::SaveImmediate(SaveIOComponent* self) {
  StopSaveTimer(self);
  try {
    SaveToDisk(self, 1);
  } catch (const std::exception&) {
    // Logged by SaveToDisk; the periodic save goes on and tries again.
  }
  StartSaveTimer(self);
}

void SaveUtil::Load(EntityScene* scene) {
  auto* saves = scene->GetComponent<SaveComponent>();
  if (saves == nullptr) throw std::logic_error("the root scene has no SaveComponent");
  auto* io = saves->GetComponent<SaveIOComponent>();
  if (io == nullptr) throw std::logic_error("the SaveComponent has no SaveIOComponent");
  // Load reads even when ExistSaveFile sees no regular file: something else in
  // the file's place is unreadable, not absent.
  if (SaveIOComponentSystem::Load(io)) return;
  saves->CreateSave(1);
  SaveIOComponentSystem::Save(io, 1);
  LogPrinter::Info("new game saved: " + SaveIOComponent::GetSaveFileName(1));
}

void SaveIOComponentSystemAwakeSystem::Awake(SaveIOComponent* self) {
  self->storageSettings = Engine::Storage::Files().DefaultSettings();
  self->saveTimerId = 0;
  self->saveInterval = 60000;
}

void SaveIOComponentSystemDeserializeSystem::Destroy(SaveIOComponent* self) {
  SaveComponent* owner = Owner(self);
  if (owner == nullptr || !owner->SaveInfo) return;
  try {
    SaveIOComponentSystem::SaveToDisk(self, 1);
  } catch (const std::exception&) {
    return;  // logged by SaveToDisk
  }
  LogPrinter::Info("saved at quit: " + SaveIOComponent::GetSaveFileName(1));
}

void SaveFileTimer::Run(SaveIOComponent* self) {
  try {
    SaveIOComponentSystem::SaveToDisk(self, 1);
  } catch (const std::exception&) {
    // Logged by SaveToDisk; the next period tries again.
  }
}

}  // namespace Velloran
