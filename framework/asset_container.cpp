/*
 * Fetches assets, template instances and scenes from the asset store and files the handles on an
 * AssetContainerComponent, so that its destroy system can release them. Synchronous calls block on
 * the handle; the loading coroutines await Completion, which turns the handle's callback into a
 * task, and then read the result so that a failed request throws in the coroutine. Assets and
 * scenes share one map by key, while instances are filed by instance id. Code that needs the
 * component after an await reaches it through an EntityRef, because it may have been disposed in
 * the meantime.
 */
#include "framework/asset_container.h"

#include <stdexcept>

#include "framework/root.h"

namespace Velloran {

AssetContainerComponent* AssetContainerComponentSystem::OfRootScene() {
  EntityScene* scene = Root::RootScene();
  auto* assets = scene != nullptr ? scene->GetComponent<AssetContainerComponent>() : nullptr;
  return assets != nullptr && !assets->IsDisposed() ? assets : nullptr;
}

AssetContainerComponent* AssetContainerComponentSystem::OfRootSceneOrThrow() {
  // Tested apart from the component so that the message tells a missing scene from a missing or
  // disposed container.
  if (Root::RootScene() == nullptr) throw std::logic_error("no root scene to load assets from");
  AssetContainerComponent* assets = OfRootScene();
  if (assets == nullptr) throw std::logic_error("the root scene has no AssetContainerComponent");
  return assets;
}

ET::ETTask AssetContainerComponentSystem::Completion(Engine::AssetHandle handle) {
  // A finished request needs neither a waiter nor a callback.
  if (handle.IsDone()) return ET::ETTask::FromCompleted();
  // A request dropped without completing (the store went away) drops its callback: the waiting
  // chain is then abandoned rather than left suspended for good.
  struct Waiter {
    ET::ETTask tcs = ET::ETTask::Create(true);
    // Weak, because the request holds the callback and the callback holds the waiter: a strong
    // reference would close a cycle and the destructor would never run.
    std::weak_ptr<Engine::AssetOperation> request;  // names the request in the abandon line
    // Set before SetResult, so the destructor can tell a completed wait from a dropped one.
    bool done = false;
    ~Waiter() {
      if (done) return;
      std::string awaited = "asset request";
      // Building the text may allocate and throw, and an exception leaving a destructor ends the
      // program; on failure the plain "asset request" is used.
      try {
        if (auto op = request.lock()) awaited += " " + op->Key();
      } catch (...) {
      }
      tcs.Abandon(awaited);
    }
  };
  auto waiter = std::make_shared<Waiter>();
  waiter->request = handle.Operation();
  // Copied out here because the local waiter pointer ends with this function, which leaves the
  // callback as the waiter's owner.
  ET::ETTask task = waiter->tcs;
  handle.OnCompleted([waiter](const Engine::AssetHandle&) {
    waiter->done = true;
    waiter->tcs.SetResult();
  });
  return task;
}

Engine::AssetHandle AssetContainerComponentSystem::CachedOrStart(AssetContainerComponent* self,
                                                                 const std::string& key, Engine::AssetType type) {
  // The lookup goes by key alone; `type` matters only when a new request starts. A handle that is
  // no longer valid counts as absent and makes room for a fresh one.
  if (Engine::AssetHandle* cached = self->handles.Find(key)) {
    if (cached->IsValid()) return *cached;
    self->handles.Remove(key);
  }
  Engine::AssetHandle handle = Engine::Assets::Store().LoadAsset(key, type);
  // Filed while the request may still be running, so a second load of the same key joins it
  // instead of starting another.
  self->handles.Add(key, handle);
  return handle;
}

Engine::AssetHandle AssetContainerComponentSystem::CachedOrLoad(AssetContainerComponent* self,
                                                                const std::string& key, Engine::AssetType type) {
  Engine::AssetHandle handle = CachedOrStart(self, key, type);
  // Also blocks on a request that LoadAssetAsync started earlier and that is still under way.
  handle.WaitForCompletion();
  return handle;
}

Engine::SceneObject* AssetContainerComponentSystem::Instantiate(AssetContainerComponent* self, const std::string& key,
                                                                Engine::SceneObject* parent,
                                                                bool instantiateInWorldSpace) {
  if (key.empty()) return nullptr;
  Engine::AssetHandle handle = Engine::Assets::Store().Instantiate(key, parent, instantiateInWorldSpace);
  handle.WaitForCompletion();
  Engine::SceneObject* instance = handle.InstanceResult();
  if (instance == nullptr) throw Engine::AssetError(key, "instantiate gave no object: " + key);
  // Filed by instance id, not by key, since one key can have many live instances.
  self->instanceHandles[instance->InstanceId()] = handle;
  return instance;
}

ET::ETTaskT<Engine::SceneObjectRef> AssetContainerComponentSystem::InstantiateAsync(AssetContainerComponent* self,
                                                                                   std::string key,
                                                                                   Engine::SceneObject* parent,
                                                                                   bool instantiateInWorldSpace) {
  if (key.empty()) co_return Engine::SceneObjectRef();
  // The component may be disposed while the request runs, which would leave `self` unusable after
  // the await. The key is taken by value for the same reason: it has to outlive the caller's
  // string.
  EntityRef<AssetContainerComponent> owner(self);
  Engine::AssetHandle handle = Engine::Assets::Store().Instantiate(key, parent, instantiateInWorldSpace);
  co_await Completion(handle);
  (void)handle.Result();  // throws the request's failure
  Engine::SceneObject* instance = handle.InstanceResult();
  if (instance == nullptr) throw Engine::AssetError(key, "instantiate gave no object: " + key);
  if (AssetContainerComponent* container = owner.Get()) {
    container->instanceHandles[instance->InstanceId()] = handle;
  } else {
    // The owner went away while the instance was made: nothing would release it.
    Engine::Assets::Store().Release(handle);
    co_return Engine::SceneObjectRef();
  }
  co_return instance->Ref();
}

void AssetContainerComponentSystem::ReleaseInstance(AssetContainerComponent* self, Engine::SceneObject* instance) {
  if (instance == nullptr || instance->IsDestroyed()) return;
  // The id is read while the object is still alive. An instance this container did not make has no
  // entry to erase, but is still handed to the store.
  self->instanceHandles.erase(instance->InstanceId());
  Engine::Assets::Store().ReleaseInstance(*instance);
}

// One call drops the cached handle however many loads shared it; a further call finds nothing and
// returns.
void AssetContainerComponentSystem::Release(AssetContainerComponent* self, const std::string& key) {
  if (key.empty()) return;
  Engine::AssetHandle* cached = self->handles.Find(key);
  if (!cached) return;
  // Copied first, because `cached` points into the map and the removal ends that entry.
  Engine::AssetHandle handle = *cached;
  self->handles.Remove(key);
  Engine::Assets::Store().Release(handle);
}

ET::ETTaskT<Engine::AssetHandle> AssetContainerComponentSystem::LoadSceneAsync(AssetContainerComponent* self,
                                                                              std::string key,
                                                                              Engine::SceneLoadMode mode,
                                                                              bool activateOnLoad) {
  // The map also holds assets, so a key cached by LoadAsset is refused as well. So is a scene that
  // is still loading, because its handle is filed before the await.
  if (self->handles.Contains(key)) throw Engine::AssetError(key, "scene already loaded: " + key);
  Engine::AssetHandle handle = Engine::Assets::Store().LoadScene(key, mode, activateOnLoad, 100);
  self->handles.Add(key, handle);
  co_await Completion(handle);
  (void)handle.Result();
  co_return handle;
}

ET::ETTask AssetContainerComponentSystem::UnloadSceneAsync(AssetContainerComponent* self, std::string key) {
  Engine::AssetHandle* cached = self->handles.Find(key);
  if (!cached) co_return;
  EntityRef<AssetContainerComponent> owner(self);
  Engine::AssetHandle unload = Engine::Assets::Store().UnloadScene(*cached);
  co_await Completion(unload);
  // The entry stays until the unload has completed, so LoadSceneAsync refuses the key until then.
  if (AssetContainerComponent* container = owner.Get()) container->handles.Remove(key);
}

void AssetContainerComponentAwakeSystem::Awake(AssetContainerComponent* self) {
  self->handles.Clear();
  self->instanceHandles.clear();
}

void AssetContainerComponentDestroySystem::Destroy(AssetContainerComponent* self) {
  // Installed is used because the store may already be gone, and then there is nothing to release
  // the handles to.
  Engine::IAssetStore* store = Engine::Assets::Installed();
  if (store == nullptr) return;
  for (const Engine::AssetHandle& handle : self->handles.Values()) store->Release(handle);
  self->handles.Clear();
  // Moved to a local so that whatever a release sets off cannot change the map being walked. A
  // moved-from map has unspecified contents, hence the clear that follows.
  auto instances = std::move(self->instanceHandles);
  self->instanceHandles.clear();
  for (auto& [id, handle] : instances) {
    // Objects that were destroyed by other means are passed over.
    if (Engine::SceneObject* instance = handle.InstanceResult(); instance && !instance->IsDestroyed())
      store->Release(handle);
  }
}

void AssetGlobal::Init() {
  if (_isInit) return;
  // Set before the wait, so a call made during initialisation returns instead of starting a second
  // one.
  _isInit = true;
  Engine::AssetHandle ready = Engine::Assets::Store().Initialize();
  ready.WaitForCompletion();
}

}  // namespace Velloran
