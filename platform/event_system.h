#pragma once
// The UI event dispatcher: the behaviour on "Launcher/EventSystem". It listens to the pointer
// input (pointer_input.h) while enabled and turns each pointer's events into UI events:
//
// - down: raycasts; pointer down goes to the nearest down handler up the hierarchy from the
//   element hit; the press target (nearest click handler), the up target (nearest up handler)
//   and the drag target (nearest drag handler) are remembered, and the selected object becomes
//   the nearest selectable (else none);
// - every event: exit and enter notices as the element under the pointer changes (to the
//   objects that the old and the new element do not share up the hierarchy);
// - move while pressed: once the pointer is more than dragThreshold pixels from the press
//   position, begin drag goes to the drag target; when that is not the press target, the press
//   ends with pointer up and no click; then every move sends drag with its movement;
// - up: pointer up to the up target (unless a drag ended the press), a click to the press target
//   when the element under the pointer is it or below it and the press was not ended; end drag
//   with the element under the pointer found with the dragged subtree skipped;
// - scroll: to the nearest scroll handler of the element hit.
//
// Safety: a handler may deactivate, reparent or destroy any object; the handler's own object
// changing that way ends that notice's dispatch (no further handler on it), and every later step
// re-checks its targets through generation-checked references. Handlers' exceptions are logged.
// Once warm, one event allocates nothing.
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/pointer_events.h"
#include "platform/pointer_input.h"
#include "platform/scene_object.h"
#include "platform/ui_raycast.h"

namespace Engine {

class EventSystem : public Behaviour, public IPointerListener {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  ~EventSystem() override;

  // The most recently enabled dispatcher that is still enabled, or nullptr.
  static EventSystem* Current();

  // The selected element's object, or nullptr (also once it is destroyed).
  SceneObject* SelectedObject() const { return selected_.Get(); }
  void SetSelectedObject(SceneObject* object) { selected_ = SceneObjectRef(object); }

  // Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 10.0f;

  // See RaycastUi.
  void RaycastAll(Vector2 point, std::vector<RaycastResult>& out) const { RaycastUi(point, out); }
  // Whether any raycast target is under the point.
  bool IsPointerOverElement(Vector2 point) const;

  // One pointer event, at once (the host's delivery calls it; tests may too).
  void OnPointerEvent(const PointerEvent& event) override;
  // The pointer's event data, or nullptr for a pointer not seen yet.
  const PointerEventData* PointerData(int pointerId) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    PointerEventData data;
    SceneObjectRef upTarget;
    bool pressed = false;
    bool known = false;
  };
  Pointer& PointerFor(int id);
  SceneObject* Topmost(Vector2 point, const SceneObject* skip = nullptr);
  void UpdateEnterExit(PointerEventData& data, SceneObject* hit);
  void Down(Pointer& p);
  void Move(Pointer& p);
  void Up(Pointer& p);
  void Scroll(Pointer& p);

  SceneObjectRef selected_;
  std::vector<Pointer> pointers_;
  mutable std::vector<RaycastResult> hits_;
};

}  // namespace Engine
