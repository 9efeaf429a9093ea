/*
 * Lends out clones of template objects and takes them back for reuse. The container maps a key or
 * template name to a pool, whose Fetch pops an idle instance or clones the template and stamps the
 * instance with the template's name. Recycle reads that stamp to find the pool again, and the pool
 * parks the instance inactive under the shared root. IsPooled changes on both trips and keeps an
 * instance from being stacked twice. The container's Awake must come before pools are added,
 * because each pool takes its reference to the root at Init.
 */
#include "framework/scene_object_pool.h"

#include "framework/asset_container.h"
#include "framework/log.h"
#include "framework/root.h"
#include "platform/transform.h"

namespace Velloran {
namespace {
void ParentKeepingLocal(Engine::SceneObject& object, Engine::SceneObject* parent) {
  object.SetParent(parent, false);
}
}  // namespace

void SceneObjectPool::Init(Engine::SceneObject* root, const std::string& key) {
  _rootTransform = Engine::SceneObjectRef(root);
  templateFromKey = true;
  templateKey = key;
  auto asset = AssetContainerComponentSystem::LoadAsset<Engine::TemplateAsset>(AssetContainerComponentSystem::OfRootSceneOrThrow(), key);
  // A null asset does not fail here; it leaves the reference empty, and the first Fetch throws
  // with the key in its message.
  templateObject = Engine::SceneObjectRef(asset ? asset->Root() : nullptr);
}

// templateFromKey stays false, so Destroy has no asset to release, and the original stays with its
// owner.
void SceneObjectPool::Init(Engine::SceneObject* root, Engine::SceneObject* original) {
  _rootTransform = Engine::SceneObjectRef(root);
  templateObject = Engine::SceneObjectRef(original);
}

PooledSceneObject* SceneObjectPool::Fetch(Engine::SceneObject* parent) {
  PooledSceneObject* pooled = nullptr;
  while (!_objectStack.empty() && pooled == nullptr) {
    pooled = _objectStack.back().Get();  // skips instances destroyed while idle
    _objectStack.pop_back();
  }
  Engine::SceneObject* original = templateObject.Get();
  if (pooled == nullptr) {
    // Reached just when no live idle instance was left; a pool whose template is gone still hands
    // out the idle ones, which keep their old stamp.
    if (original == nullptr) throw std::runtime_error("pool template is gone: " + templateKey);
    Engine::SceneObject& clone = Engine::SceneObject::Instantiate(*original, parent, false);
    pooled = &clone.AddOrGetBehaviour<PooledSceneObject>();
  }
  pooled->IsPooled = false;
  Engine::SceneObject& object = pooled->Owner();
  if (!object.ActiveSelf()) object.SetActive(true);
  pooled->PoolTemplateName = original ? original->Name() : pooled->PoolTemplateName;
  ParentKeepingLocal(object, parent);
  return pooled;
}

void SceneObjectPool::Recycle(PooledSceneObject* pooled) {
  if (_objectStack.size() > MaxIdle) return;
  Engine::SceneObject* original = templateObject.Get();
  // The stamp dates from Fetch, so an instance is turned away when its template is gone, has been
  // renamed since, or belongs to another pool.
  if (original == nullptr || pooled->PoolTemplateName != original->Name()) return;
  _objectStack.emplace_back(pooled);
  Engine::SceneObject& object = pooled->Owner();
  object.SetActive(false);
  ParentKeepingLocal(object, _rootTransform.Get());
  pooled->IsPooled = true;
}

void SceneObjectPool::Destroy() {
  // Balances the load made in Init; without a root scene or its asset component there is nothing
  // to release through.
  if (templateFromKey) {
    if (EntityScene* scene = Root::RootScene())
      if (auto* assets = scene->GetComponent<AssetContainerComponent>())
        AssetContainerComponentSystem::Release(assets, templateKey);
  }
  for (auto& ref : _objectStack)
    if (PooledSceneObject* pooled = ref.Get()) pooled->Owner().Destroy();
  _objectStack.clear();
}

void SceneObjectPoolContainer::Awake() {
  if (_poolRoot) return;
  Engine::SceneObject& root = Engine::SceneObject::Create("SceneObjectPoolRoot");
  root.KeepAcrossSceneLoads();
  root.GetTransform().SetPosition(Engine::Vector3{0, 1000, 0});
  _poolRoot = root.Ref();
}

void SceneObjectPoolContainer::Dispose() { _pools.clear(); }

SceneObjectPool* SceneObjectPoolContainer::AddNewPool(std::string_view key) {
  auto it = _pools.find(key);
  // An existing pool is returned as it is, so repeating a key does not load the asset again.
  if (it != _pools.end()) return it->second.get();
  auto pool = std::make_unique<SceneObjectPool>();
  const std::string name(key);
  pool->Init(_poolRoot.Get(), name);
  SceneObjectPool* raw = pool.get();
  _pools.emplace(name, std::move(pool));
  return raw;
}

void SceneObjectPoolContainer::AddNewPool(Engine::SceneObject* original) {
  // The name is the key, so a second template of the same name adds no pool.
  if (original == nullptr || _pools.count(original->Name())) return;
  auto pool = std::make_unique<SceneObjectPool>();
  pool->Init(_poolRoot.Get(), original);
  _pools.emplace(original->Name(), std::move(pool));
}

PooledSceneObject* SceneObjectPoolContainer::FetchPooled(std::string_view key, Engine::SceneObject* parent) {
  auto it = _pools.find(key);
  if (it == _pools.end()) {
    LogPrinter::Error("找不到对应" + std::string(key) + "的对象池");
    return nullptr;
  }
  return it->second->Fetch(parent);
}

Engine::SceneObject* SceneObjectPoolContainer::Fetch(std::string_view key, Engine::SceneObject* parent) {
  PooledSceneObject* pooled = FetchPooled(key, parent);
  return pooled ? &pooled->Owner() : nullptr;
}

void SceneObjectPoolContainer::Recycle(Engine::SceneObject* object) {
  if (object == nullptr) return;
  auto* pooled = object->GetBehaviour<PooledSceneObject>();
  if (pooled == nullptr) {
    LogPrinter::Error(Format("{0}不是一个{1}对象", object->Name(), "PooledSceneObject"));
    return;
  }
  if (pooled->IsPooled) {
    LogPrinter::Error("scene object recycled twice: " + object->Name());
    return;
  }
  // Looks up by template name, so a pool added by key is found when that key equals its template's
  // name; with no match the object is left untouched.
  auto it = _pools.find(pooled->PoolTemplateName);
  if (it != _pools.end()) it->second->Recycle(pooled);
}

void SceneObjectPoolContainer::RemovePool(const std::string& key) {
  auto it = _pools.find(key);
  if (it == _pools.end()) return;
  // Has to precede the erase, as SceneObjectPool has no destructor of its own that would destroy
  // idle instances and release the asset.
  it->second->Destroy();
  _pools.erase(it);
}

void SceneObjectPoolContainer::RemovePool(Engine::SceneObject* original) {
  if (original) RemovePool(original->Name());
}

}  // namespace Velloran
