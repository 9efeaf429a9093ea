#pragma once
// The engine's one source of pointers (touches, and the desktop's mouse as pointer 0). Input
// arrives from the front (a device, the desktop window, an input script, a test) with Push; the
// host delivers what was pushed once per frame, before the frame's updates, in push order: for
// each event the touch fingers first (touch.h), then every listener in the order they were added
// (the UI dispatcher among them).
#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up, Scroll };
// A mouse acts as a finger only while the touch's mouse simulation is on.
enum class PointerSource { Touch, Mouse };

struct PointerEvent {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::Move;
  // Screen pixels, origin at the lower-left corner.
  Vector2 position{};
  // Wheel notches for Scroll (y up), else zero.
  Vector2 scrollDelta{};
  PointerSource source = PointerSource::Touch;
};

class IPointerListener {
 public:
  virtual ~IPointerListener() = default;
  virtual void OnPointerEvent(const PointerEvent& event) = 0;
};

class PointerInput {
 public:
  // Queues an event for the next delivery. A negative pointer id or a position or scroll delta
  // that is not finite throws std::invalid_argument (nothing is queued).
  static void Push(const PointerEvent& event);
  // Starts the touch's frame (touch.h), then delivers the events queued before the call, in
  // order; events pushed during it wait for the next call. Listeners added during it get the next event on; one removed gets nothing more.
  // A listener's exception is logged and delivery goes on. Called by the host.
  static void Deliver();
  static std::size_t PendingCount();

  // Not owned; remove it before it is destroyed. Adding twice or removing an absent one does nothing.
  static void AddListener(IPointerListener* listener);
  static void RemoveListener(const IPointerListener* listener);

  // The state after the events delivered so far.
  static bool IsDown(int pointerId);
  static Vector2 Position(int pointerId);
  // Ids of the pointers that are down, in the order they went down.
  static const std::vector<int>& DownPointers();

  // Forgets queued events and pointer state (listeners stay).
  static void Reset();
};

}  // namespace Engine
