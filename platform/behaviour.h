#pragma once
// Base of everything attached to a scene object by type (UI elements, the input dispatcher,
// the game's engine-side behaviours). A behaviour lives exactly as long as its scene object.
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

class SceneObject;
class Transform;
class Behaviour;

namespace detail {
// Sends OnEnable or OnDisable to every woken behaviour of `object` and its descendants whose
// IsActiveAndEnabled() no longer matches its last notice. Hooks may change the tree.
void RefreshEnableNotices(SceneObject& object);
void RefreshEnableNotice(Behaviour& behaviour);
}  // namespace detail

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  Behaviour& operator=(const Behaviour&) = delete;

  SceneObject& Owner() const { return *owner_; }
  // Put on a scene object (behaviours are made first, then attached).
  bool IsAttached() const { return owner_ != nullptr; }
  Transform& GetTransform() const;
  // A disabled behaviour gets no update or late-update hooks. Changing it sends OnEnable or
  // OnDisable when that changes IsActiveAndEnabled().
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its scene object is active in the hierarchy of a loaded scene.
  bool IsActiveAndEnabled() const;
  // Readable name of the behaviour's run-time class ("Engine::Image").
  std::string TypeName() const;

  // Marks of the UI classes, so that the UI's walks find them without casts.
  enum UiKind : unsigned { kUiRect = 1, kUiGraphic = 2, kUiMask = 4, kUiGroup = 8, kUiCanvas = 16 };
  unsigned UiKinds() const { return uiKinds_; }

 protected:
  Behaviour() = default;
  // Clones copy the settings of a behaviour, never its owner or its hook state.
  Behaviour(const Behaviour& other) : uiKinds_(other.uiKinds_), enabled_(other.enabled_) {}

  unsigned uiKinds_ = 0;

  // Runs when the behaviour joins a live scene object: inside AddBehaviour, or for a clone once
  // the whole cloned tree exists. Behaviours on templates are not woken.
  virtual void OnAwake() {}
  // Runs once, before the first OnUpdate.
  virtual void OnStart() {}
  // Runs when the scene object is freed at the end of the frame of its destruction (woken ones only).
  virtual void OnDestroy() {}
  // Run when IsActiveAndEnabled() of a woken behaviour turns true (after OnAwake when it joins an
  // active object, on SetActive, SetParent or SetEnabled), and when it turns false again (also
  // when its object is destroyed). Each OnDisable follows an OnEnable.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Runs when the behaviour is put on an object (live, template or clone), before any other hook.
  virtual void OnAttached() {}

 private:
  friend class SceneObject;
  friend class SceneGraph;
  friend void detail::RefreshEnableNotice(Behaviour& behaviour);
  using CloneFn = std::unique_ptr<Behaviour> (*)(const Behaviour&);

  // Run by the host every frame while IsActiveAndEnabled(); overrides may be of any access.
  // These own bodies only note that the class has no such hook, so that the frame passes leave
  // the behaviour out from then on; being private, no override can call them.
  virtual void OnUpdate() { noUpdateHook_ = true; }
  virtual void OnLateUpdate() { noLateUpdateHook_ = true; }
  // Whether the frame passes still have anything to run on this behaviour.
  bool WantsFrameHooks() const { return !(started_ && noUpdateHook_ && noLateUpdateHook_); }

  SceneObject* owner_ = nullptr;
  CloneFn clone_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  bool noUpdateHook_ = false;
  bool noLateUpdateHook_ = false;
  bool frameCounted_ = false;  // counted in its object's and ancestors' frame-behaviour counts
};

// Readable form of a type's name.
std::string DemangledName(const std::type_info& type);

}  // namespace Engine
