#pragma once
// BehaviourSingleton<T>: the base of an engine behaviour of which one instance
// serves the game. The first one woken becomes Instance (also after an
// earlier one was destroyed); later ones change nothing.
#include "platform/behaviour.h"
#include "platform/scene_object.h"

namespace Velloran {

template <class T>
class BehaviourSingleton : public Engine::Behaviour {
 public:
  static T* Instance() { return instance_.Get(); }
  Engine::Transform* SelfTransform = nullptr;

 protected:
  BehaviourSingleton() = default;
  BehaviourSingleton(const BehaviourSingleton& o) : Behaviour(o) {}
  virtual void OnAwakeSingleton() {}

  void OnAwake() override {
    if (instance_.Get() != nullptr) return;
    T* self = Owner().template GetBehaviour<T>();
    if (self == nullptr) return;
    instance_ = Engine::BehaviourRef<T>(self);
    SelfTransform = &GetTransform();
    OnAwakeSingleton();
  }

 private:
  static inline Engine::BehaviourRef<T> instance_;
};

}  // namespace Velloran
