#pragma once
// Scene objects: a named node of the scene graph with a transform, ordered children, an own and
// an in-hierarchy active flag and behaviours by type. Objects are made and destroyed through
// the process-wide SceneGraph; hold a SceneObjectRef, never a raw pointer, across frames.
//
// Destroying is deferred: Destroy() takes the object and its children out of the hierarchy at once
// (refs to them report gone, finds skip them), and frees them with their behaviours' OnDestroy
// at the end of the frame (SceneGraph::FlushDestroyed).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/behaviour.h"
#include "platform/transform.h"

namespace Engine {

class Scene;
class SceneGraph;
class SceneObjectRef;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  // A new active object under `parent`, or a root of the active scene when parent is nullptr.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  // Clones `original` and everything under it (see SceneGraph::Clone).
  static SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                                  bool instantiateInWorldSpace = false);
  // Deferred destruction of this object and its children; a second call does nothing.
  void Destroy();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the process's lifetime, never reused, always > 0.
  int InstanceId() const { return instanceId_; }
  SceneObjectRef Ref() const;
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  SceneObject& Root();
  const std::vector<SceneObject*>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  // Throws std::out_of_range naming the object.
  SceneObject& Child(std::size_t index) const;
  // Position among its parent's children (or among its scene's roots).
  std::size_t SiblingIndex() const;
  // Descendant at a relative path of child names ("UIRoot/NormalRoot"), inactive ones included;
  // nullptr when any step is missing.
  SceneObject* FindChild(std::string_view relativePath) const;
  // Absolute path of names from the root: "/Launcher/UIRoot".
  std::string Path() const;

  // Moves the object under `parent` (nullptr: a root of its scene). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local values are. Throws
  // std::invalid_argument for a parent inside the object's own subtree and std::logic_error for
  // a destroyed object or parent or a move between a template and a scene.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);

  // The engine layer the object is drawn and picked on ("Default" until set); clones copy it.
  const std::string& Layer() const { return layer_; }
  void SetLayer(std::string layer) { layer_ = std::move(layer); }
  // Sets the layer on the object and everything below it.
  void SetLayerRecursively(const std::string& layer);

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, all its ancestors active, and in a loaded scene (templates never are).
  bool ActiveInHierarchy() const;
  // Sends the enable and disable notices of the subtree that the change causes.
  void SetActive(bool active);

  // The scene of the object's root; nullptr for templates and destroyed objects.
  Scene* GetScene() const;
  bool IsTemplate() const;
  bool IsDestroyed() const { return destroyed_; }
  // Moves the object's root into the scene of objects kept across scene loads.
  void KeepAcrossSceneLoads();
  bool IsKeptAcrossSceneLoads() const;

  // Adds a behaviour made from `args`; it is woken at once unless the object is a template.
  // Cloning an object needs every behaviour on it to be copy-constructible.
  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "behaviours derive from Engine::Behaviour");
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *b;
    AttachBehaviour(std::move(b), &CloneAs<T>);
    return ref;
  }
  // The first behaviour that is a T (or derives from T), or nullptr.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  T& AddOrGetBehaviour() {
    if (T* t = GetBehaviour<T>()) return *t;
    return AddBehaviour<T>();
  }
  // Depth-first over this object and its descendants; inactive objects only when asked.
  template <class T>
  T* GetBehaviourInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    if (T* t = GetBehaviour<T>()) return t;
    for (const SceneObject* c : children_)
      if (T* t = c->GetBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

 private:
  friend class SceneGraph;
  friend class Scene;
  friend class SceneObjectRef;

  SceneObject(std::string name, int instanceId, std::uint32_t slot, std::uint32_t generation);
  void AttachBehaviour(std::unique_ptr<Behaviour> behaviour, Behaviour::CloneFn clone);
  const SceneObject& RootConst() const;

  template <class T>
  static std::unique_ptr<Behaviour> CloneAs(const Behaviour& original) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(original));
    } else {
      throw std::logic_error("behaviour cannot be cloned (not copy-constructible): " + original.TypeName());
    }
  }

  std::string name_;
  std::string layer_ = "Default";
  int instanceId_;
  std::uint32_t slot_;
  std::uint32_t generation_;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Scene* scene_ = nullptr;  // set on roots of scenes only
  bool templateRoot_ = false;
  bool activeSelf_ = true;
  bool destroyed_ = false;
};

// Generation-checked handle to a scene object: it never reaches a destroyed object, even after
// its memory slot is reused.
class SceneObjectRef {
 public:
  SceneObjectRef() = default;
  explicit SceneObjectRef(const SceneObject* object);

  // The object, or nullptr once it is destroyed (or for an empty ref).
  SceneObject* Get() const;
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // Throw std::logic_error when the object is gone.
  SceneObject& operator*() const;
  SceneObject* operator->() const { return &**this; }
  // The instance id the ref was made for (0 for an empty ref), alive or not.
  int InstanceId() const { return instanceId_; }
  void Reset() { *this = SceneObjectRef(); }

  friend bool operator==(const SceneObjectRef& a, const SceneObjectRef& b) { return a.instanceId_ == b.instanceId_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
  int instanceId_ = 0;
};

// Checked handle to a behaviour: valid while its scene object lives (behaviours are never removed
// from a living object).
template <class T>
class BehaviourRef {
 public:
  BehaviourRef() = default;
  explicit BehaviourRef(T* behaviour)
      : owner_(behaviour != nullptr ? &behaviour->Owner() : nullptr), behaviour_(behaviour) {}
  T* Get() const { return owner_.IsAlive() ? behaviour_ : nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const {
    T* t = Get();
    if (t == nullptr) throw std::logic_error("behaviour's scene object is destroyed");
    return t;
  }
  const SceneObjectRef& OwnerRef() const { return owner_; }

 private:
  SceneObjectRef owner_;
  T* behaviour_ = nullptr;
};

}  // namespace Engine
