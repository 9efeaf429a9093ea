#pragma once
// Services that deliver their answers on the main thread once per frame (the ad SDK, the purchase
// service) register here; the host pumps them every frame after the asset store and before any
// OnUpdate, so answers that became due are seen by the game in the same frame.
#include <cstddef>

namespace Engine {

class IFramePump {
 public:
  virtual ~IFramePump() = default;
  // Delivers what is due. Called on the main thread, never from inside the pump's own calls.
  virtual void Pump() = 0;
};

// The process-wide list of frame pumps. Main thread only.
class FramePumps {
 public:
  // Not owned; the pump must be unregistered before it is destroyed. Registering a pump twice or
  // unregistering one that is not registered does nothing; nullptr throws std::invalid_argument.
  static void Register(IFramePump* pump);
  static void Unregister(const IFramePump* pump);
  static bool IsRegistered(const IFramePump* pump);
  static std::size_t Count();
  // Pumps every registered pump once, in registration order. A pump registered during the call
  // is first pumped by the next call; one unregistered during the call is not pumped after that.
  // An exception from a pump is logged to the console and the others still run.
  static void PumpAll();
};

}  // namespace Engine
