#include "save/save_io_component.h"

#include "framework/log.h"
#include "framework/time_info.h"
#include "framework/timer.h"
#include "framework/timer_invoke_type.h"
#include "platform/console.h"
#include "platform/file_storage.h"
#include "save/save_codec_helper.h"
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

void Report(const std::string& line) {
  LogPrinter::Error(line);
  Engine::Console::Error(line);  // stderr for the player too (the log may be captured)
}

// Decodes and restores one file; on failure removes what the restore added
// (newest first) and moves the file aside.
bool TryRestore(SaveIOComponent* self, const std::string& name) {
  Engine::IFileStorage& files = Engine::Storage::Files();
  SaveComponent* owner = Owner(self);
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  std::shared_ptr<SaveInfo> root;
  try {
    Engine::Bytes bytes = files.ReadAll(name);
    root = SaveCodecHelper::Deserialize<SaveInfo>(bytes);
    if (!root) throw std::runtime_error("the file holds no save");
  } catch (const std::exception& e) {
    std::string aside = AsideName(name);
    files.Rename(name, aside);
    Report("save file " + name + " could not be read (" + e.what() + "); kept as " + aside);
    return false;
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
    Report("save file " + name + " could not be restored (" + e.what() + "); kept as " + aside);
    return false;
  }
  owner->Load(root);
  LogPrinter::Info("save loaded: " + name);
  return true;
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
  try {
    if (auto& stamp = SaveRootOperations::Installed().stampLoginTime) stamp(EntitySceneHelper::DomainScene(self));
    std::vector<std::uint8_t> bytes = SaveCodecHelper::Serialize(owner->SaveInfo);
    Engine::IFileStorage& files = Engine::Storage::Files();
    std::string name = SaveIOComponent::GetSaveFileName(index);
    // The file about to be replaced is the previous good save: keep it beside.
    const std::string backup = SaveIOComponent::BackupFileName(index);
    const bool keptBeside = files.Exists(name);
    if (keptBeside) files.Rename(name, backup);
    try {
      files.WriteAtomic(name, bytes);
    } catch (...) {
      // The write failed: the previous good save goes back under its own name.
      if (keptBeside && !files.Exists(name)) {
        try {
          files.Rename(backup, name);
        } catch (const std::exception&) {
          // It stays the backup, which Load reads too.
        }
      }
      throw;
    }
  } catch (const Engine::FileStorageError& e) {
    Engine::Console::Error(Format("SaveIOComponent.SaveToDisk IO {0}", e.what()));
    throw;
  } catch (const std::exception& e) {
    Engine::Console::Error(Format("SaveIOComponent.SaveToDisk {0}", e.what()));
    throw;
  }
}

bool SaveIOComponentSystem::Load(SaveIOComponent* self) {
  Engine::IFileStorage& files = Engine::Storage::Files();
  for (const std::string& name : {SaveIOComponent::GetSaveFileName(1), SaveIOComponent::BackupFileName(1)}) {
    if (!files.Exists(name)) continue;
    if (TryRestore(self, name)) return true;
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
  } catch (...) {
    StartSaveTimer(self);  // a failed write leaves the periodic save running
    throw;
  }
  StartSaveTimer(self);
}

void SaveUtil::Load(EntityScene* scene) {
  auto* saves = scene->GetComponent<SaveComponent>();
  if (saves == nullptr) throw std::logic_error("the root scene has no SaveComponent");
  auto* io = saves->GetComponent<SaveIOComponent>();
  if (io == nullptr) throw std::logic_error("the SaveComponent has no SaveIOComponent");
  if (SaveIOComponentSystem::ExistSaveFile(io, 1) && SaveIOComponentSystem::Load(io)) return;
  saves->CreateSave(1);
  SaveIOComponentSystem::Save(io, 1);
  LogPrinter::Info("new game saved: " + SaveIOComponent::GetSaveFileName(1));
}

void SaveIOComponentSystemAwakeSystem::Awake(SaveIOComponent* self) {
  self->saveTimerId = 0;
  self->saveInterval = 60000;
}

void SaveIOComponentSystemDeserializeSystem::Destroy(SaveIOComponent* self) { SaveIOComponentSystem::SaveToDisk(self, 1); }

void SaveFileTimer::Run(SaveIOComponent* self) {
  try {
    SaveIOComponentSystem::SaveToDisk(self, 1);
  } catch (const std::exception& e) {
    LogPrinter::Error(e);
  }
}

}  // namespace Velloran
