#pragma once
// UIButton: hold to repeat. Sits beside the engine's Button on a scene object; the click of that
// button is separate and fires on release as usual.
//
// A press held for longPressTime ms (real-time TimerComponent) starts the long press: the actions
// run on the first frame of it, then on the first frame after each longPressActionTime ms. Pointer
// up, pointer exit and disable end it; so does game code writing false to IsLongPress, after which
// the button stays idle until the next press.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/et_task.h"
#include "platform/behaviour.h"
#include "platform/pointer_events.h"

namespace Velloran {

class UIButton final : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerExitHandler {
 public:
  UIButton() = default;
  // Clones keep the template's settings, not its actions or state.
  UIButton(const UIButton& o) : Behaviour(o), longPressTime(o.longPressTime), longPressActionTime(o.longPressActionTime) {}

  bool IsLongPress() const { return _isLongPress; }
  void SetIsLongPress(bool value) { _isLongPress = value; }
  void AddLongPressAction(std::function<void()> action) { _longPressAction.push_back(std::move(action)); }

  // Throws std::logic_error without a TimerComponent (the dispatcher logs it).
  void OnPointerDown(Engine::PointerEventData& event) override;
  void OnPointerUp(Engine::PointerEventData& event) override;
  void OnPointerExit(Engine::PointerEventData& event) override;

  std::int64_t longPressTime = 300;       // ms held before the long press begins
  std::int64_t longPressActionTime = 100;  // ms between repeats

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  static ET::ETTask WaitHold(Engine::BehaviourRef<UIButton> self, std::shared_ptr<ET::ETCancellationToken> token,
                             std::int64_t ms);
  static ET::ETTask WaitRepeat(Engine::BehaviourRef<UIButton> self, std::shared_ptr<ET::ETCancellationToken> token,
                               std::int64_t ms);
  void EndLongPress();

  std::shared_ptr<ET::ETCancellationToken> _longPressCancelToken;
  std::shared_ptr<ET::ETCancellationToken> _longPressActionCancelToken;
  bool _isLongPress = false;
  bool _isLongPressAction = false;
  std::vector<std::function<void()>> _longPressAction;
};

}  // namespace Velloran
