#pragma once
// Assets by key. AssetContainerComponent loads assets, instantiates templates
// and loads scenes for the entity that carries it, keeps one handle per key
// and one per live instance, and releases all of them when the entity is
// disposed. AssetGlobal initialises the store once and offers loads that keep
// no handle.
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/log.h"
#include "framework/ordered_map.h"
#include "framework/singleton.h"
#include "platform/asset_store.h"
#include "platform/scene_object.h"

namespace Velloran {

class AssetContainerComponent final : public Entity, public IAwake, public IDestroy {
 public:
  OrderedMap<std::string, Engine::AssetHandle> handles;            // by asset or scene key
  std::unordered_map<int, Engine::AssetHandle> instanceHandles;    // by scene object instance id
};

class AssetContainerComponentSystem {
 public:
  // The root scene's container, live (not disposed), or null.
  static AssetContainerComponent* OfRootScene();
  // The same; throws std::logic_error naming what is missing.
  static AssetContainerComponent* OfRootSceneOrThrow();
  // Synchronous; an empty key gives null. A failure is logged as
  // "<message> <key>" and rethrown; a cached result of another kind fails.
  template <class T>
  static std::shared_ptr<T> LoadAsset(AssetContainerComponent* self, const std::string& key) {
    if (key.empty()) return nullptr;
    try {
      return CachedOrLoad(self, key, T::kType).template ResultAs<T>();
    } catch (const std::exception& e) {
      LogPrinter::Error(std::string(e.what()) + " " + key);
      throw;
    }
  }
  // The same cache rules; failures fault the task, unlogged.
  template <class T>
  static ET::ETTaskT<std::shared_ptr<T>> LoadAssetAsync(AssetContainerComponent* self, std::string key) {
    Engine::AssetHandle handle = CachedOrStart(self, key, T::kType);
    co_await Completion(handle);
    co_return handle.ResultAs<T>();
  }

  // The new object under `parent`; an empty key gives null.
  static Engine::SceneObject* Instantiate(AssetContainerComponent* self, const std::string& key,
                                          Engine::SceneObject* parent, bool instantiateInWorldSpace = false);
  static ET::ETTaskT<Engine::SceneObjectRef> InstantiateAsync(AssetContainerComponent* self, std::string key,
                                                             Engine::SceneObject* parent,
                                                             bool instantiateInWorldSpace = false);
  static void ReleaseInstance(AssetContainerComponent* self, Engine::SceneObject* instance);
  static void Release(AssetContainerComponent* self, const std::string& key);
  // A key that is already cached fails.
  static ET::ETTaskT<Engine::AssetHandle> LoadSceneAsync(AssetContainerComponent* self, std::string key,
                                                        Engine::SceneLoadMode mode, bool activateOnLoad = true);
  static ET::ETTask UnloadSceneAsync(AssetContainerComponent* self, std::string key);

  // Completes when the store's request has completed (successfully or not).
  static ET::ETTask Completion(Engine::AssetHandle handle);

 private:
  static Engine::AssetHandle CachedOrStart(AssetContainerComponent* self, const std::string& key,
                                           Engine::AssetType type);
  static Engine::AssetHandle CachedOrLoad(AssetContainerComponent* self, const std::string& key,
                                          Engine::AssetType type);
};

class AssetContainerComponentAwakeSystem final : public AwakeSystem<AssetContainerComponent> {
 protected:
  void Awake(AssetContainerComponent* self) override;
};

// Releases every cached handle, then every live instance.
class AssetContainerComponentDestroySystem final : public DestroySystem<AssetContainerComponent> {
 protected:
  void Destroy(AssetContainerComponent* self) override;
};

class AssetGlobal final : public Singleton<AssetGlobal> {
 public:
  // Initialises the store once, blocking until it is ready.
  void Init();
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& key) {
    Engine::AssetHandle handle = Engine::Assets::Store().LoadAsset<T>(key);
    handle.WaitForCompletion();
    return handle.ResultAs<T>();
  }
  template <class T>
  ET::ETTaskT<std::shared_ptr<T>> LoadAssetAsync(std::string key) {
    Engine::AssetHandle handle = Engine::Assets::Store().LoadAsset<T>(key);
    co_await AssetContainerComponentSystem::Completion(handle);
    co_return handle.ResultAs<T>();
  }

 private:
  bool _isInit = false;
};

}  // namespace Velloran
