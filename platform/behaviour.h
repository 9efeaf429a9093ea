#pragma once
// Base of everything attached to a scene object by type (UI elements, the input dispatcher,
// the game's engine-side behaviours). A behaviour lives exactly as long as its scene object.
#include <memory>
#include <string>
#include <typeinfo>

namespace Engine {

class SceneObject;
class Transform;

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  Behaviour& operator=(const Behaviour&) = delete;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  // A disabled behaviour gets no update or late-update hooks.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled, and its scene object is active in the hierarchy of a loaded scene.
  bool IsActiveAndEnabled() const;
  // Readable name of the behaviour's run-time class ("Engine::RectElement").
  std::string TypeName() const;

 protected:
  Behaviour() = default;
  // Clones copy the settings of a behaviour, never its owner or its hook state.
  Behaviour(const Behaviour& other) : enabled_(other.enabled_) {}

  // Runs when the behaviour joins a live scene object: inside AddBehaviour, or for a clone once
  // the whole cloned tree exists. Behaviours on templates are not woken.
  virtual void OnAwake() {}
  // Runs once, before the first OnUpdate.
  virtual void OnStart() {}
  // Run by the host every frame while IsActiveAndEnabled().
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  // Runs when the scene object is freed at the end of the frame of its destruction (woken ones only).
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class SceneGraph;
  using CloneFn = std::unique_ptr<Behaviour> (*)(const Behaviour&);

  SceneObject* owner_ = nullptr;
  CloneFn clone_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
};

// Readable form of a type's name.
std::string DemangledName(const std::type_info& type);

}  // namespace Engine
