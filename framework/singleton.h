#pragma once
// Framework singletons: registered with Game in a fixed order, their optional
// hooks run by Game each frame, on focus and pause changes, and at quit.
#include <stdexcept>

#include "framework/type_name.h"

namespace Velloran {

class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void Register() = 0;
  virtual void Destroy() = 0;
  virtual bool IsDisposed() const = 0;
};

class ISingletonAwake {
 public:
  virtual ~ISingletonAwake() = default;
  virtual void Awake() = 0;
};
class ISingletonUpdate {
 public:
  virtual ~ISingletonUpdate() = default;
  virtual void Update() = 0;
};
class ISingletonLateUpdate {
 public:
  virtual ~ISingletonLateUpdate() = default;
  virtual void LateUpdate() = 0;
};
class ISingletonFocus {
 public:
  virtual ~ISingletonFocus() = default;
  virtual void Focus(bool hasFocus) = 0;
};
class ISingletonPause {
 public:
  virtual ~ISingletonPause() = default;
  virtual void Pause(bool pauseStatus) = 0;
};

// Singleton<T>: Instance is set by Register and cleared by Destroy.
template <class T>
class Singleton : public ISingleton {
 public:
  static T* Instance() { return instance_; }

  // Throws "singleton register twice! <T>" when T already has an instance.
  void Register() override {
    if (instance_ != nullptr) throw std::runtime_error("singleton register twice! " + ShortTypeName<T>());
    instance_ = static_cast<T*>(this);
  }
  // Nothing when already disposed; else runs Dispose and clears Instance.
  void Destroy() override {
    if (isDisposed_) return;
    isDisposed_ = true;
    if (instance_ != nullptr) instance_->Dispose();
    instance_ = nullptr;
  }
  bool IsDisposed() const override { return isDisposed_; }
  virtual void Dispose() {}

 private:
  bool isDisposed_ = false;
  static inline T* instance_ = nullptr;
};

}  // namespace Velloran
