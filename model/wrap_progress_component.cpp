/*
 * Counts progress up to an end value and keeps the component and its record equal by writing both
 * on each change.
 */
#include "model/wrap_progress_component.h"

#include "model/model_support.h"

namespace Velloran {

namespace {

WrapProgressComponentSaveInfo& Record(WrapProgressComponent* self) {
  return RecordOf(self->WrapProgressComponentSaveInfo, "WrapProgressComponent");
}

}  // namespace

void WrapProgressComponentSystem::SetEndProgress(WrapProgressComponent* self, std::int32_t endProgress) {
  Record(self).endProgress = endProgress;
  self->endProgress = endProgress;
}

bool WrapProgressComponentSystem::AddProgress(WrapProgressComponent* self) {
  if (self->progress >= self->endProgress) return false;
  // The record is written first, so if fetching it fails the component's count has not moved.
  Record(self).progress = self->progress + 1;
  self->progress += 1;
  return true;
}

float WrapProgressComponentSystem::GetProgressPercentage(const WrapProgressComponent* self) {
  if (self->endProgress <= 0) return 0.0f;
  // Without the casts 3 of 4 would divide as integers and give 0 instead of 0.75.
  return static_cast<float>(self->progress) / static_cast<float>(self->endProgress);
}

}  // namespace Velloran
