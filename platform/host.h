#pragma once
// TEMPORARY stand-in until the engine layer's host lands.
namespace Engine {
class IHostBehaviour {
 public:
  virtual ~IHostBehaviour() = default;
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFocus(bool) {}
  virtual void OnPause(bool) {}
  virtual void OnQuit() {}
};
}  // namespace Engine
