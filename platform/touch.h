#pragma once
// Touch fingers: the game's view of the pointer input (pointer_input.h) as fingers with down, move
// and up notices.
//
// A finger's index is its pointer id; a mouse pointer acts as finger 0 while mouse simulation is
// on. While finger tracking is off no finger is kept and no notice is sent. The host delivers the
// pointer input once per frame, before any update; for each event the finger notices run first,
// then the UI's pointer listeners get the same event. A move notice comes only when the finger's
// position changed; a move of a finger that is not down is no finger event.
//
// Fingers() lists the fingers that are down and those lifted during this frame's delivery; a
// lifted finger leaves the list at the next frame's delivery.
//
// Every switch and every subscription change is recorded with the frame it happened in
// (Calls()), so tests can check what a service did and in which order.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/subscription.h"

namespace Engine {

struct PointerEvent;

struct Finger {
  int index = 0;
  // Down now (false for a finger lifted in this frame).
  bool isDown = false;
  bool isMouse = false;
  // Screen pixels, origin at the lower-left corner.
  Vector2 screenPosition{};
  // Where it went down.
  Vector2 startScreenPosition{};
  // The position before the last move.
  Vector2 lastScreenPosition{};
};

class Touch {
 public:
  using FingerCallback = std::function<void(const Finger&)>;

  enum class CallKind {
    TrackingOn,
    TrackingOff,
    SimulationOn,
    SimulationOff,
    SubscribeDown,
    SubscribeMove,
    SubscribeUp,
    UnsubscribeDown,
    UnsubscribeMove,
    UnsubscribeUp,
  };
  struct Call {
    CallKind kind;
    std::int64_t frame;  // Time::FrameCount() at the call
    friend bool operator==(const Call&, const Call&) = default;
  };

  // Callbacks run in subscription order; one that throws is logged and the others still run. The
  // finger reference is valid during the call only. An empty callback throws std::invalid_argument.
  [[nodiscard]] static Subscription OnFingerDown(FingerCallback callback);
  [[nodiscard]] static Subscription OnFingerMove(FingerCallback callback);
  [[nodiscard]] static Subscription OnFingerUp(FingerCallback callback);
  static std::size_t SubscriberCount();

  // Off by default. Switching tracking off forgets every finger.
  static void SetTracking(bool on);
  static bool Tracking();
  // Off by default.
  static void SetMouseSimulation(bool on);
  static bool MouseSimulation();

  static const std::vector<Finger>& Fingers();
  // The finger of that index in Fingers(), or nullptr.
  static const Finger* FindFinger(int index);

  static const std::vector<Call>& Calls();
  static void ClearCalls();
  // Switches off, forgets fingers and calls; subscriptions stay.
  static void Reset();

  // For the pointer input's delivery.
  struct DeliveryAccess {
    // Drops the fingers lifted in the previous delivery. Runs once per frame.
    static void BeginFrame();
    static void Deliver(const PointerEvent& event);
  };
};

}  // namespace Engine
