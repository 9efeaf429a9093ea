/*
 * Turns raw pointer events into notices on scene objects. Each event updates its pointer's record,
 * raycasts for the element under it, sends exit and enter notices, then runs the step for its
 * phase. The down step stores the targets that later moves and the release use, and the release
 * clears them. Handlers run in the middle of these steps and may change the scene, so targets are
 * kept as references and resolved again after notices. Raycasts share one result buffer, which
 * holds only the latest query.
 */
#include "platform/event_system.h"

#include <string>

#include "platform/console.h"
#include "platform/ui_controls.h"

namespace Engine {

namespace {

// Kept in order of enabling, so the back is the newest. The vector is never deleted, so it can
// still be used while static objects are being destroyed.
std::vector<EventSystem*>& EnabledDispatchers() {
  static std::vector<EventSystem*>* list = new std::vector<EventSystem*>();
  return *list;
}

// The search starts at `from` itself. An object whose only H is disabled is passed over in favour
// of an ancestor; a null start gives null.
template <class H>
SceneObject* NearestHandler(SceneObject* from) {
  for (SceneObject* o = from; o != nullptr; o = o->Parent()) {
    for (const auto& b : o->Behaviours()) {
      if (dynamic_cast<H*>(b.get()) != nullptr && b->IsActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

SceneObject* NearestSelectable(SceneObject* from) {
  for (SceneObject* o = from; o != nullptr; o = o->Parent()) {
    for (const auto& b : o->Behaviours()) {
      if (dynamic_cast<Selectable*>(b.get()) != nullptr && b->IsActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// Calls every active and enabled H of `target`. False when the target was destroyed, deactivated
// or moved by a handler: its dispatch ends there.
template <class H, class F>
bool Execute(SceneObject* target, const char* what, F&& call) {
  if (target == nullptr) return false;
  const SceneObjectRef ref = target->Ref();
  if (!ref.IsAlive()) return false;
  const SceneObject* parent = target->Parent();
  // The count is fixed up front, so behaviours that a handler adds wait for the next notice; the
  // live size is checked too because a handler may remove some.
  const std::size_t count = target->Behaviours().size();
  for (std::size_t i = 0; i < count && i < target->Behaviours().size(); ++i) {
    Behaviour* b = target->Behaviours()[i].get();
    H* h = dynamic_cast<H*>(b);
    if (h == nullptr || !b->IsActiveAndEnabled()) continue;
    try {
      call(*h);
    } catch (const std::exception& e) {
      Console::Error(std::string(what) + " on " + target->Path() + ": " + e.what());
    }
    // IsAlive must come first: the other two tests read through `target`, which dangles once the
    // object is destroyed.
    if (!ref.IsAlive() || target->Parent() != parent || !target->ActiveInHierarchy()) return false;
  }
  return true;
}

// An object counts as its own ancestor here; a null `o` gives false.
bool IsSelfOrAncestor(const SceneObject* ancestor, const SceneObject* o) {
  for (; o != nullptr; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

EventSystem::~EventSystem() { PointerInput::RemoveListener(this); }

EventSystem* EventSystem::Current() {
  const auto& list = EnabledDispatchers();
  return list.empty() ? nullptr : list.back();
}

void EventSystem::OnEnable() {
  PointerInput::AddListener(this);
  EnabledDispatchers().push_back(this);
}

void EventSystem::OnDisable() {
  PointerInput::RemoveListener(this);
  std::erase(EnabledDispatchers(), this);
}

bool EventSystem::IsPointerOverElement(Vector2 point) const {
  RaycastUi(point, hits_);
  return !hits_.empty();
}

// The result points into pointers_, so it is valid only until an event from a new pointer id makes
// the vector grow.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.data.pointerId == pointerId) return &p.data;
  return nullptr;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.data.pointerId == id) return p;
  pointers_.emplace_back();
  pointers_.back().data.pointerId = id;
  return pointers_.back();
}

SceneObject* EventSystem::Topmost(Vector2 point, const SceneObject* skip) {
  RaycastUi(point, hits_, skip);
  return hits_.empty() ? nullptr : hits_.front().object.Get();
}

void EventSystem::OnPointerEvent(const PointerEvent& event) {
  Pointer& p = PointerFor(event.pointerId);
  PointerEventData& d = p.data;
  // A pointer's first event has no earlier position to measure from, so its delta is zero.
  d.delta = p.known ? event.position - d.position : Vector2{};
  d.position = event.position;
  d.scrollDelta = event.scrollDelta;
  p.known = true;
  switch (event.phase) {
    case PointerPhase::Down:
      Down(p);
      break;
    case PointerPhase::Move:
      Move(p);
      break;
    case PointerPhase::Up:
      Up(p);
      break;
    case PointerPhase::Scroll:
      Scroll(p);
      break;
  }
}

// Shared ancestors get no notice. Going from A/B/C to A/D sends exit to C, then B, and enter to D;
// A stays entered. Both walks run from child to parent.
void EventSystem::UpdateEnterExit(PointerEventData& d, SceneObject* hit) {
  SceneObject* old = d.pointerEnter.Get();
  if (old == hit) return;
  d.pointerEnter = SceneObjectRef(hit);
  for (SceneObject* o = old; o != nullptr && !IsSelfOrAncestor(o, hit); o = o->Parent()) {
    // A false result means the handler destroyed, deactivated or moved `o`, so its parent link can
    // no longer be followed for this walk.
    if (!Execute<IPointerExitHandler>(o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(d); })) break;
  }
  for (SceneObject* o = hit; o != nullptr && !IsSelfOrAncestor(o, old); o = o->Parent()) {
    if (!Execute<IPointerEnterHandler>(o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); })) break;
  }
}

void EventSystem::Down(Pointer& p) {
  PointerEventData& d = p.data;
  SceneObject* hit = Topmost(d.position);
  d.pointerCurrentRaycast = SceneObjectRef(hit);
  UpdateEnterExit(d, hit);
  // The exit and enter handlers may have destroyed the element, so it is read again through the
  // reference.
  hit = d.pointerCurrentRaycast.Get();
  d.delta = {};
  d.pressPosition = d.position;
  d.eligibleForClick = true;
  d.dragging = false;
  d.rawPointerPress = SceneObjectRef(hit);
  SceneObject* down = NearestHandler<IPointerDownHandler>(hit);
  SceneObject* click = NearestHandler<IPointerClickHandler>(hit);
  // Without a click handler the down handler's object becomes the press target, which still
  // matters when a drag compares its target with it.
  d.pointerPress = SceneObjectRef(click != nullptr ? click : down);
  p.upTarget = SceneObjectRef(NearestHandler<IPointerUpHandler>(hit));
  d.pointerDrag = SceneObjectRef(NearestHandler<IDragHandler>(hit));
  const SceneObjectRef selectable(NearestSelectable(hit));
  p.pressed = true;
  Execute<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Runs after the down handlers, so it replaces a selection they made. The target was found
  // before them and reads as null if they destroyed it.
  SetSelectedObject(selectable.Get());
}

void EventSystem::Move(Pointer& p) {
  PointerEventData& d = p.data;
  SceneObject* hit = Topmost(d.position);
  d.pointerCurrentRaycast = SceneObjectRef(hit);
  UpdateEnterExit(d, hit);
  if (!p.pressed) return;
  SceneObject* drag = d.pointerDrag.Get();
  // Measured from the press position, not from the last event, and strictly greater: at a
  // threshold of 10, an offset of (6, 8) is exactly 10 and starts nothing, while (6, 9) does.
  if (!d.dragging && drag != nullptr && Magnitude(d.position - d.pressPosition) > dragThreshold) {
    d.dragging = true;
    Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // When one object is both press and drag target, the press goes on, so a release over it still
    // clicks after the drag.
    if (!(d.pointerDrag == d.pointerPress)) {
      // The drag takes the press over: the pressed element is released without a click.
      Execute<IPointerUpHandler>(p.upTarget.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress.Reset();
      p.upTarget.Reset();
    }
  }
  // The move that begins a drag also sends its first drag notice.
  if (d.dragging) {
    Execute<IDragHandler>(d.pointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

void EventSystem::Up(Pointer& p) {
  PointerEventData& d = p.data;
  SceneObject* hit = Topmost(d.position);
  d.pointerCurrentRaycast = SceneObjectRef(hit);
  if (p.pressed) {
    const SceneObjectRef press = d.pointerPress;
    Execute<IPointerUpHandler>(p.upTarget.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* target = press.Get();
    hit = d.pointerCurrentRaycast.Get();
    // A release on a child counts: pressing a button and releasing over its label clicks the
    // button.
    if (d.eligibleForClick && target != nullptr && hit != nullptr && IsSelfOrAncestor(target, hit)) {
      Execute<IPointerClickHandler>(target, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
  }
  if (d.dragging) {
    SceneObject* drag = d.pointerDrag.Get();
    if (drag != nullptr) {
      // The dragged object usually lies under the pointer, so it is skipped to let the end handler
      // see what is beneath it.
      d.pointerCurrentRaycast = SceneObjectRef(Topmost(d.position, drag));
      Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
  }
  // Cleared only after the notices, so the up, click and end drag handlers still see the state of
  // the press and drag.
  p.pressed = false;
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerDrag.Reset();
  p.upTarget.Reset();
  // Raycasts again with nothing skipped, since the handlers may have changed what lies under the
  // pointer.
  hit = Topmost(d.position);
  d.pointerCurrentRaycast = SceneObjectRef(hit);
  UpdateEnterExit(d, hit);
}

void EventSystem::Scroll(Pointer& p) {
  PointerEventData& d = p.data;
  SceneObject* hit = Topmost(d.position);
  d.pointerCurrentRaycast = SceneObjectRef(hit);
  UpdateEnterExit(d, d.pointerCurrentRaycast.Get());
  Execute<IScrollHandler>(NearestHandler<IScrollHandler>(d.pointerCurrentRaycast.Get()), "OnScroll",
                          [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace Engine
