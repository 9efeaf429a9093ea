/*
 * Turns pointer events into a list of fingers and calls the matching down, move or up callbacks.
 * Deliver() first updates the stored finger, then Notify() passes a copy of it to one of three
 * callback lists, picked by Notice. BeginFrame() has to run before a frame's events so that
 * fingers lifted earlier are gone. All of this shares one state object, which also logs switches
 * and subscription changes.
 */
#include "platform/touch.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/pointer_input.h"
#include "platform/time.h"

namespace Engine {

namespace {

// The values index TouchState::lists, kSubscribe, kUnsubscribe and kLabels, so the order here and
// in those arrays must match.
enum class Notice { Down, Move, Up };

// Each subscription handed out wraps one of a callback list's: taking it back is recorded first.
struct Held {
  std::uint64_t id;
  Notice notice;
  Subscription inner;
};

struct Recorder final : Subscription::ISource {
  void Remove(std::uint64_t id) override;
  std::vector<Held> held;
  std::uint64_t lastId = 0;
};

struct TouchState {
  CallbackList<const Finger&> lists[3];
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::vector<Finger> fingers;
  std::vector<Touch::Call> calls;
  bool tracking = false;
  bool simulation = false;
};

TouchState& State() {
  // Allocated once and not destroyed, so a Subscription released during static destruction still
  // finds the state.
  static TouchState* state = new TouchState();
  return *state;
}

void Record(Touch::CallKind kind) { State().calls.push_back({kind, Time::FrameCount()}); }

constexpr Touch::CallKind kSubscribe[] = {Touch::CallKind::SubscribeDown, Touch::CallKind::SubscribeMove,
                                          Touch::CallKind::SubscribeUp};
constexpr Touch::CallKind kUnsubscribe[] = {Touch::CallKind::UnsubscribeDown, Touch::CallKind::UnsubscribeMove,
                                            Touch::CallKind::UnsubscribeUp};
constexpr const char* kLabels[] = {"finger down", "finger move", "finger up"};

void Recorder::Remove(std::uint64_t id) {
  const auto it = std::find_if(held.begin(), held.end(), [id](const Held& e) { return e.id == id; });
  // An id that was already taken back is ignored, so nothing is recorded twice.
  if (it == held.end()) return;
  Record(kUnsubscribe[static_cast<int>(it->notice)]);
  // Moved out first: resetting it may run while the list is being walked.
  Subscription inner = std::move(it->inner);
  held.erase(it);
  inner.Reset();
}

Subscription Subscribe(Notice notice, Touch::FingerCallback callback) {
  TouchState& s = State();
  // Added first: an empty callback throws here, before an id is used up or a call is recorded.
  Subscription inner = s.lists[static_cast<int>(notice)].Add(std::move(callback));
  const std::uint64_t id = ++s.recorder->lastId;
  s.recorder->held.push_back(Held{id, notice, std::move(inner)});
  Record(kSubscribe[static_cast<int>(notice)]);
  return Subscription(s.recorder, id);
}

Finger* Find(int index) {
  for (Finger& f : State().fingers)
    if (f.index == index) return &f;
  return nullptr;
}

void Notify(Notice notice, int index) {
  // A copy: callbacks may add fingers (a nested delivery never happens, but a test may inject).
  const Finger* f = Find(index);
  if (f == nullptr) return;
  const Finger copy = *f;
  State().lists[static_cast<int>(notice)].Invoke(kLabels[static_cast<int>(notice)], copy);
}

}  // namespace

Subscription Touch::OnFingerDown(FingerCallback callback) { return Subscribe(Notice::Down, std::move(callback)); }
Subscription Touch::OnFingerMove(FingerCallback callback) { return Subscribe(Notice::Move, std::move(callback)); }
Subscription Touch::OnFingerUp(FingerCallback callback) { return Subscribe(Notice::Up, std::move(callback)); }

std::size_t Touch::SubscriberCount() {
  std::size_t n = 0;
  for (const auto& l : State().lists) n += l.Count();
  return n;
}

void Touch::SetTracking(bool on) {
  TouchState& s = State();
  Record(on ? CallKind::TrackingOn : CallKind::TrackingOff);
  s.tracking = on;
  // Fingers that are down vanish without an up notice.
  if (!on) s.fingers.clear();
}

bool Touch::Tracking() { return State().tracking; }

void Touch::SetMouseSimulation(bool on) {
  Record(on ? CallKind::SimulationOn : CallKind::SimulationOff);
  State().simulation = on;
}

bool Touch::MouseSimulation() { return State().simulation; }

const std::vector<Finger>& Touch::Fingers() { return State().fingers; }

const Finger* Touch::FindFinger(int index) { return Find(index); }

const std::vector<Touch::Call>& Touch::Calls() { return State().calls; }
void Touch::ClearCalls() { State().calls.clear(); }

// Unlike SetTracking() and SetMouseSimulation(), this adds nothing to the call log; it empties it.
void Touch::Reset() {
  TouchState& s = State();
  s.fingers.clear();
  s.calls.clear();
  s.tracking = false;
  s.simulation = false;
}

void Touch::DeliveryAccess::BeginFrame() {
  std::erase_if(State().fingers, [](const Finger& f) { return !f.isDown; });
}

void Touch::DeliveryAccess::Deliver(const PointerEvent& e) {
  TouchState& s = State();
  if (!s.tracking || e.phase == PointerPhase::Scroll) return;
  const bool mouse = e.source == PointerSource::Mouse;
  if (mouse && !s.simulation) return;
  const int index = mouse ? 0 : e.pointerId;
  Finger* f = Find(index);
  switch (e.phase) {
    case PointerPhase::Down:
      // A second down for a finger already down is ignored. A lifted finger still in the list is
      // reused, so a lift and a new press in one frame keep one entry per index.
      if (f != nullptr && f->isDown) return;
      if (f == nullptr) {
        s.fingers.push_back({});
        f = &s.fingers.back();
      }
      *f = Finger{index, true, mouse, e.position, e.position, e.position};
      // Passed by index, and f is not used afterwards: a callback may change the finger list, for
      // instance by switching tracking off, and leave f dangling.
      Notify(Notice::Down, index);
      return;
    case PointerPhase::Move:
      if (f == nullptr || !f->isDown || f->screenPosition == e.position) return;
      // Down at (10, 10) and then a move to (14, 10) gives last (10, 10) and current (14, 10),
      // while the start stays (10, 10).
      f->lastScreenPosition = f->screenPosition;
      f->screenPosition = e.position;
      Notify(Notice::Move, index);
      return;
    case PointerPhase::Up:
      if (f == nullptr || !f->isDown) return;
      // Runs even when the position is unchanged; a lift in place then makes last and current
      // equal, a movement of zero.
      f->lastScreenPosition = f->screenPosition;
      f->screenPosition = e.position;
      f->isDown = false;
      Notify(Notice::Up, index);
      return;
    case PointerPhase::Scroll:
      return;
  }
}

}  // namespace Engine
