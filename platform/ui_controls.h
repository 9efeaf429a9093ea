#pragma once
// Interactive UI elements (button, toggle and its group), canvas groups and the viewport mask.
#include <vector>

#include "platform/behaviour.h"
#include "platform/pointer_events.h"
#include "platform/scene_object.h"
#include "platform/ui_event.h"
#include "platform/ui_graphics.h"

namespace Engine {

// Alpha, interactable and blocks-raycasts for a whole subtree (nested groups multiply alpha; any
// group that is not interactable or does not block raycasts switches that off below it).
class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() { uiKinds_ |= kUiGroup; }
  CanvasGroup(const CanvasGroup&) = default;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the drawing and the raycasts of its subtree to its object's rectangle.
class ViewportMask : public Behaviour {
 public:
  ViewportMask() { uiKinds_ |= kUiMask; }
  ViewportMask(const ViewportMask&) = default;
};

// What the dispatcher selects on a press. Interactable only while its own flag is set and no
// enabled canvas group above it (or on its object) is non-interactable.
class Selectable : public Behaviour {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsInteractable() const;
  // The graphic that shows the element's state; may be on another object.
  BehaviourRef<Graphic> targetGraphic;

 protected:
  Selectable() = default;
  Selectable(const Selectable&) = default;

 private:
  bool interactable_ = true;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button&) = default;
  // Called on a click while the button is active, enabled and interactable.
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& event) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle&) = default;

  bool IsOn() const { return isOn_; }
  // Changing the state notifies onValueChanged (with notify); setting the current state does
  // nothing. Turning on a toggle of a group turns the group's others off first (each notified
  // in group order), then notifies this one.
  void SetIsOn(bool on, bool notify = true);
  // nullptr leaves the group.
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.Get(); }

  // The graphic shown (enabled) while the toggle is on; it takes the current state at once.
  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  UiEvent<bool> onValueChanged;

  // A click flips the state; in a group that does not allow switching off, a click on the toggle
  // that is on changes nothing.
  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
  BehaviourRef<Graphic> graphic_;
  BehaviourRef<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;
  // Copies start without members (a cloned toggle rejoins the group it is given).
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;
  // Members in joining order (gone ones skipped).
  std::vector<Toggle*> Toggles() const;
  Toggle* FirstActiveToggle() const;

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(const Toggle& toggle);
  void TurnOthersOff(const Toggle& keep);
  std::vector<BehaviourRef<Toggle>> members_;
};

}  // namespace Engine
