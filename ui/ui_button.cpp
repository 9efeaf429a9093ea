/*
 * Turns a held press into repeated calls of the registered actions. A press starts WaitHold, which
 * sets the two flags OnUpdate tests; OnUpdate runs the actions, clears one flag and starts
 * WaitRepeat to set it again. Pointer up, pointer exit and disable meet in EndLongPress, which
 * clears the other flag and cancels both waits.
 */
#include "ui/ui_button.h"

#include <stdexcept>

#include "framework/timer.h"

namespace Velloran {

namespace {

TimerComponent& RealTimeTimers() {
  TimerComponent* timers = TimerComponent::Instance();
  if (timers == nullptr) throw std::logic_error("UIButton without a TimerComponent");
  return *timers;
}

}  // namespace

// The coroutine holds a ref and a shared token because the button may be gone when the wait ends.
ET::ETTask UIButton::WaitHold(Engine::BehaviourRef<UIButton> self, std::shared_ptr<ET::ETCancellationToken> token,
                              std::int64_t ms) {
  co_await RealTimeTimers().WaitAsync(ms, token.get());
  UIButton* button = self.Get();
  // A cancelled wait, or one a later press has replaced, starts nothing.
  if (button == nullptr || token->IsDispose() || button->_longPressCancelToken != token) co_return;
  button->_isLongPress = true;
  button->_isLongPressAction = true;
}

ET::ETTask UIButton::WaitRepeat(Engine::BehaviourRef<UIButton> self, std::shared_ptr<ET::ETCancellationToken> token,
                                std::int64_t ms) {
  co_await RealTimeTimers().WaitAsync(ms, token.get());
  if (UIButton* button = self.Get()) button->_isLongPressAction = true;
}

void UIButton::OnPointerDown(Engine::PointerEventData&) {
  // Throws here, before any state changes, if there is no timer.
  RealTimeTimers();
  _longPressCancelToken = std::make_shared<ET::ETCancellationToken>();
  WaitHold(Engine::BehaviourRef<UIButton>(this), _longPressCancelToken, longPressTime).Forget();
}

void UIButton::OnPointerUp(Engine::PointerEventData&) { EndLongPress(); }
void UIButton::OnPointerExit(Engine::PointerEventData&) { EndLongPress(); }
void UIButton::OnDisable() { EndLongPress(); }

void UIButton::OnUpdate() {
  if (!_isLongPress || _longPressAction.empty() || !_isLongPressAction) return;
  // By index: an action may add another.
  for (std::size_t i = 0; i < _longPressAction.size(); ++i) {
    // Copied, since an AddLongPressAction inside the call can reallocate the vector.
    const std::function<void()> action = _longPressAction[i];
    action();
  }
  _isLongPressAction = false;
  _longPressActionCancelToken = std::make_shared<ET::ETCancellationToken>();
  // The gap counts from this run: with 100, the next run comes on the first frame after another
  // 100 ms.
  WaitRepeat(Engine::BehaviourRef<UIButton>(this), _longPressActionCancelToken, longPressActionTime).Forget();
}

void UIButton::EndLongPress() {
  _isLongPress = false;
  if (_longPressCancelToken) _longPressCancelToken->Cancel();
  if (_longPressActionCancelToken) _longPressActionCancelToken->Cancel();
}

}  // namespace Velloran
