/*
 * Steps an image through level gains with a coroutine that waits on the game timers between fills.
 * The widget holds the token of the current run and each run keeps its own copy, so after every
 * wait or callback a run can tell that it was cancelled or replaced before it touches the widget
 * again.
 */
#include "ui/widget_level_up_progress_image.h"

#include <cmath>

#include "framework/timer.h"
#include "model/model_support.h"
#include "platform/ui_graphics.h"

namespace Velloran {

namespace {

void SetFill(WidgetLevelUpProgressImage* self, float fill) {
  if (Engine::Image* image = self->image.Get()) image->SetFillAmount(fill);
}

}  // namespace

ET::ETTask WidgetLevelUpProgressImageSystem::LevelUpTo(WidgetLevelUpProgressImage* self, std::int32_t level,
                                                       float fill) {
  ScaleTimerComponent* timers = GameTimers();
  Cancel(self);
  auto token = std::make_shared<ET::ETCancellationToken>();
  self->cancellationToken = token;
  self->targetLevel = level;
  self->progress = fill;
  EntityRef<WidgetLevelUpProgressImage> ref(self);
  while (self->currentLevel < self->targetLevel) {
    SetFill(self, 1);
    // 0.45f times 1000 falls just below 450; llround gives 450 where a plain cast would give 449.
    // The duration is read anew for each level.
    co_await ScaleTimerComponentSystem::WaitAsync(timers, std::llround(self->duration * 1000.0), token.get());
    // Cancelled, replaced or disposed while waiting: the newer owner of the widget decides.
    self = ref.Get();
    if (self == nullptr || token->IsDispose()) co_return;
    SetFill(self, 0);
    ++self->currentLevel;
    if (self->oneLevelUpAction) self->oneLevelUpAction();
    // The action may dispose the widget or start another LevelUpTo, so both are tested again
    // before the loop condition reads self.
    self = ref.Get();
    if (self == nullptr || token->IsDispose()) co_return;
  }
  SetFill(self, self->progress);
}

void WidgetLevelUpProgressImageSystem::Cancel(WidgetLevelUpProgressImage* self) {
  // The move empties the field before Cancel runs, so code resumed by the cancellation finds no
  // old token and a repeated call does nothing.
  if (std::shared_ptr<ET::ETCancellationToken> token = std::move(self->cancellationToken)) token->Cancel();
}

void WidgetLevelUpProgressImageAwakeSystem::Awake(WidgetLevelUpProgressImage* self, Engine::Image* image,
                                                  std::int32_t currentLevel) {
  self->image = Engine::BehaviourRef<Engine::Image>(image);
  self->currentLevel = currentLevel;
  self->targetLevel = currentLevel;
}

void WidgetLevelUpProgressImageDestroySystem::Destroy(WidgetLevelUpProgressImage* self) {
  WidgetLevelUpProgressImageSystem::Cancel(self);
}

}  // namespace Velloran
