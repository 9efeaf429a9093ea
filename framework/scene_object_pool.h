#pragma once
// Pools of instances of a template (coin icons, sound players, list cells),
// keyed by asset key or template name, so that short-lived scene objects are
// reused instead of created and destroyed. Fetching prefers the most recently
// recycled instance; a pool keeps at most 1001 idle instances.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/singleton.h"
#include "platform/behaviour.h"
#include "platform/scene_object.h"

namespace Velloran {

// Attached to every pooled instance.
class PooledSceneObject final : public Engine::Behaviour {
 public:
  PooledSceneObject() = default;
  PooledSceneObject(const PooledSceneObject& o) : Behaviour(o), PoolTemplateName(o.PoolTemplateName) {}
  std::string PoolTemplateName;  // the name of the template the instance was cloned from
  bool IsPooled = false;         // idle in its pool
};

class SceneObjectPool {
 public:
  static constexpr std::size_t MaxIdle = 1000;

  // From a key: loads the template through the root scene's AssetContainerComponent.
  void Init(Engine::SceneObject* root, const std::string& key);
  void Init(Engine::SceneObject* root, Engine::SceneObject* templateObject);
  PooledSceneObject* Fetch(Engine::SceneObject* parent);
  void Recycle(PooledSceneObject* pooled);
  void Destroy();

  bool templateFromKey = false;
  std::string templateKey;
  Engine::SceneObjectRef templateObject;
  std::size_t IdleCount() const { return _objectStack.size(); }

 private:
  std::vector<Engine::BehaviourRef<PooledSceneObject>> _objectStack;
  Engine::SceneObjectRef _rootTransform;
};

class SceneObjectPoolContainer final : public Singleton<SceneObjectPoolContainer>, public ISingletonAwake {
 public:
  // Makes "SceneObjectPoolRoot" (kept across scene loads, at (0, 1000, 0)).
  void Awake() override;
  void Dispose() override;

  SceneObjectPool* AddNewPool(std::string_view key);
  void AddNewPool(Engine::SceneObject* templateObject);
  // Logs "找不到对应<key>的对象池" and gives null for a key without a pool.
  Engine::SceneObject* Fetch(std::string_view key, Engine::SceneObject* parent);
  PooledSceneObject* FetchPooled(std::string_view key, Engine::SceneObject* parent);
  // Logs "{0}不是一个{1}对象" for an object without the marker; an instance that
  // is already idle in its pool is refused (logged), never handed out twice.
  void Recycle(Engine::SceneObject* object);
  void RemovePool(const std::string& key);
  void RemovePool(Engine::SceneObject* templateObject);

  Engine::SceneObject* PoolRoot() const { return _poolRoot.Get(); }

 private:
  Engine::SceneObjectRef _poolRoot;
  // Looked up by a table's text without making a string of it.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::unique_ptr<SceneObjectPool>, KeyHash, std::equal_to<>> _pools;
};

}  // namespace Velloran
