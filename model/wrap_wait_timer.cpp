/*
 * Runs one cancellable wait per Start and uses the token's identity to tell the current wait from
 * an older one. Stop only cancels; the flag and token are cleared by the resumed wait or by
 * Destroy.
 */
#include "model/wrap_wait_timer.h"

#include <stdexcept>

#include "framework/timer.h"

namespace Velloran {

namespace {

// Holding the token by value keeps it alive for the raw pointer handed to WaitAsync, even after
// the entity drops its own.
ET::ETTask WaitFor(EntityRef<WrapWaitTimer> self, std::shared_ptr<ET::ETCancellationToken> token,
                   std::int64_t duration) {
  co_await TimerComponent::Instance()->WaitAsync(duration, token.get());
  WrapWaitTimer* timer = self.Get();
  // After a second Start the entity holds a newer token, so the older wait must leave hasTimer
  // alone.
  if (timer == nullptr || timer->cancellationToken != token) co_return;
  timer->hasTimer = false;
  timer->cancellationToken.reset();
}

}  // namespace

ET::ETTask WrapWaitTimerSystem::Start(WrapWaitTimer* self, std::int64_t duration) {
  if (TimerComponent::Instance() == nullptr) throw std::logic_error("WrapWaitTimer without a TimerComponent");
  self->hasTimer = true;
  self->cancellationToken = std::make_shared<ET::ETCancellationToken>();
  return WaitFor(EntityRef<WrapWaitTimer>(self), self->cancellationToken, duration);
}

void WrapWaitTimerSystem::Stop(WrapWaitTimer* self) {
  // The local copy keeps the token alive during Cancel, since a wait resumed by it resets the
  // member.
  if (std::shared_ptr<ET::ETCancellationToken> token = self->cancellationToken) token->Cancel();
}

void WrapWaitTimerDestroySystem::Destroy(WrapWaitTimer* self) {
  WrapWaitTimerSystem::Stop(self);
  self->hasTimer = false;
  self->cancellationToken.reset();
}

}  // namespace Velloran
