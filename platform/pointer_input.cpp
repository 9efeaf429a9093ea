/*
 * Queues validated pointer events and hands them out in one batch per Deliver call. Each event
 * first updates the known positions and the list of down pointers, then goes to the touch layer,
 * then to the listeners. Push leaves the pointer state alone, so IsDown and Position change only
 * as events are delivered. All of it lives in one process-wide state object.
 */
#include "platform/pointer_input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/touch.h"

namespace Engine {

namespace {

struct PointerState {
  int id = 0;
  Vector2 position{};
};

struct InputState {
  std::vector<PointerEvent> queue;
  std::vector<PointerEvent> delivering;
  std::vector<IPointerListener*> listeners;
  std::vector<PointerState> known;
  std::vector<int> down;
  int delivery = 0;
};

InputState& State() {
  static InputState* state = new InputState();
  return *state;
}

// Adds an unknown id at the origin. The reference is good only until the next new id, which may
// reallocate the vector.
PointerState& Known(int id) {
  auto& known = State().known;
  for (PointerState& p : known)
    if (p.id == id) return p;
  known.push_back({id, {}});
  return known.back();
}

void Track(const PointerEvent& e) {
  Known(e.pointerId).position = e.position;
  auto& down = State().down;
  const auto it = std::find(down.begin(), down.end(), e.pointerId);
  // A repeated Down keeps the pointer's first place in the list, and an Up without a Down changes
  // nothing.
  if (e.phase == PointerPhase::Down && it == down.end()) down.push_back(e.pointerId);
  if (e.phase == PointerPhase::Up && it != down.end()) down.erase(it);
}

}  // namespace

void PointerInput::Push(const PointerEvent& event) {
  if (event.pointerId < 0) throw std::invalid_argument("PointerInput::Push: negative pointer id " + std::to_string(event.pointerId));
  const auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  const auto text = [](Vector2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; };
  if (!finite(event.position)) {
    throw std::invalid_argument("PointerInput::Push: pointer " + std::to_string(event.pointerId) +
                                " at a position that is not finite " + text(event.position));
  }
  if (!finite(event.scrollDelta)) {
    throw std::invalid_argument("PointerInput::Push: pointer " + std::to_string(event.pointerId) +
                                " with a scroll delta that is not finite " + text(event.scrollDelta));
  }
  State().queue.push_back(event);
}

void PointerInput::Deliver() {
  InputState& s = State();
  // A listener that calls Deliver() again returns here, so the batch being walked is not cleared
  // under the outer loop.
  if (s.delivery > 0) return;
  // Comes before the empty check, so the touch frame begins even when no event is waiting.
  Touch::DeliveryAccess::BeginFrame();
  if (s.queue.empty()) return;
  ++s.delivery;
  s.delivering.clear();
  // After the swap, events pushed by a listener land in the emptied queue and wait for the next
  // call, and both buffers keep their capacity.
  s.delivering.swap(s.queue);
  for (std::size_t i = 0; i < s.delivering.size(); ++i) {
    const PointerEvent e = s.delivering[i];
    // Done first, so a listener that asks IsDown or Position sees this event already applied.
    Track(e);
    try {
      Touch::DeliveryAccess::Deliver(e);
    } catch (const std::exception& ex) {
      Console::Error(std::string("touch: ") + ex.what());
    }
    // Index loop over the live list: removals take effect at once, additions get later events.
    for (std::size_t k = 0; k < s.listeners.size(); ++k) {
      IPointerListener* l = s.listeners[k];
      try {
        l->OnPointerEvent(e);
      } catch (const std::exception& ex) {
        Console::Error(std::string("pointer listener: ") + ex.what());
      }
      // Steps back so the increment lands on the listener that moved into this slot: if b removes
      // itself from a, b, c at k = 1, c is next. At k = 0 the unsigned wrap is undone by the
      // increment.
      if (k < s.listeners.size() && s.listeners[k] != l) --k;  // removed itself or an earlier one
    }
  }
  s.delivering.clear();
  --s.delivery;
}

std::size_t PointerInput::PendingCount() { return State().queue.size(); }

void PointerInput::AddListener(IPointerListener* listener) {
  auto& l = State().listeners;
  if (listener != nullptr && std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

void PointerInput::RemoveListener(const IPointerListener* listener) {
  auto& l = State().listeners;
  const auto it = std::find(l.begin(), l.end(), listener);
  if (it != l.end()) l.erase(it);
}

bool PointerInput::IsDown(int pointerId) {
  const auto& down = State().down;
  return std::find(down.begin(), down.end(), pointerId) != down.end();
}

Vector2 PointerInput::Position(int pointerId) {
  for (const PointerState& p : State().known)
    if (p.id == pointerId) return p.position;
  return {};
}

const std::vector<int>& PointerInput::DownPointers() { return State().down; }

// The batch being delivered is left alone, so a Reset from a listener does not stop its remaining
// events.
void PointerInput::Reset() {
  InputState& s = State();
  s.queue.clear();
  s.known.clear();
  s.down.clear();
}

}  // namespace Engine
