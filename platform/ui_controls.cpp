/*
 * Decides whether a control reacts to a click and keeps the toggles of a group exclusive. A click
 * passes through IsInteractable and then either invokes the button's event or flips the toggle
 * through SetIsOn. Toggle and group refer to each other through checked references, so either may
 * be destroyed first. SetGroup is where both sides of that link change together.
 */
#include "platform/ui_controls.h"

namespace Engine {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  // The walk starts at the owner itself, so a non-interactable group on the same object also
  // blocks it.
  for (const SceneObject* o = &Owner(); o != nullptr; o = o->Parent()) {
    for (const auto& b : o->Behaviours()) {
      if ((b->UiKinds() & kUiGroup) == 0 || !b->Enabled()) continue;
      if (!static_cast<const CanvasGroup&>(*b).interactable) return false;
    }
  }
  return true;
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = BehaviourRef<Graphic>(graphic);
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* group = group_.Get();
  // This runs before isOn_ changes, so listeners of the others still see this toggle off. The
  // nested SetIsOn(false) calls skip this branch, which ends the recursion.
  if (on && group != nullptr) group->TurnOthersOff(*this);
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Leave(*this);
  group_ = BehaviourRef<ToggleGroup>(group);
  if (group != nullptr) {
    group->Join(*this);
    if (isOn_) group->TurnOthersOff(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  const ToggleGroup* group = group_.Get();
  if (isOn_ && group != nullptr && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& m : members_)
    if (Toggle* t = m.Get()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const auto& m : members_)
    if (Toggle* t = m.Get(); t != nullptr && t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::Join(Toggle& toggle) {
  for (const auto& m : members_)
    if (m.Get() == &toggle) return;
  members_.push_back(BehaviourRef<Toggle>(&toggle));
}

void ToggleGroup::Leave(const Toggle& toggle) {
  // References to destroyed toggles are dropped here too.
  std::erase_if(members_, [&](const BehaviourRef<Toggle>& m) { return m.Get() == &toggle || !m.IsAlive(); });
}

void ToggleGroup::TurnOthersOff(const Toggle& keep) {
  // A snapshot: a notice may change the group.
  const std::vector<BehaviourRef<Toggle>> members = members_;
  for (const auto& m : members) {
    Toggle* t = m.Get();
    // Listeners run between iterations, so a later member may already be gone or in another group.
    if (t != nullptr && t != &keep && t->Group() == this) t->SetIsOn(false);
  }
}

}  // namespace Engine
