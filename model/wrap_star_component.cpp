/*
 * Counts level-ups towards stars and keeps the component equal to its linked save record. AddStar,
 * Reset and Awake pass star and starProgress through WriteStars, which sets both sides at once.
 * DeserializeSaveInfo runs the other way, from record to component.
 */
#include "model/wrap_star_component.h"

#include <limits>

#include "model/model_support.h"
#include "model/save_restore.h"

namespace Velloran {

namespace {

WrapStarComponentSaveInfo& Record(WrapStarComponent* self) {
  return RecordOf(self->WrapStarComponentSaveInfo, "WrapStarComponent");
}

void WriteStars(WrapStarComponent* self, std::int32_t star, std::int32_t starProgress) {
  WrapStarComponentSaveInfo& record = Record(self);
  self->star = record.star = star;
  self->starProgress = record.starProgress = starProgress;
}

}  // namespace

void WrapStarComponentSystem::SetStarInterval(WrapStarComponent* self, std::int32_t interval) {
  Record(self).interval = interval;
  self->interval = interval;
}

bool WrapStarComponentSystem::AddStar(WrapStarComponent* self) {
  // With interval 3 and progress 1, the first call stores 2 and returns false; the second reaches
  // 3, adds a star and stores 0, so the next star takes three calls. The 64-bit sum lets the
  // largest int32 saturate instead of overflowing.
  const std::int32_t progress = SaturateToInt32(static_cast<std::int64_t>(self->starProgress) + 1);
  if (progress < self->interval) {
    WriteStars(self, self->star, progress);
    return false;
  }
  WriteStars(self, SaturateToInt32(static_cast<std::int64_t>(self->star) + 1), 0);
  return true;
}

float WrapStarComponentSystem::GetProgressInInterval(const WrapStarComponent* self) {
  // interval is 0 until it is set or restored, so this also guards the division.
  if (self->interval <= 0) return 0.0f;
  return static_cast<float>(self->starProgress) / static_cast<float>(self->interval);
}

void WrapStarComponentSystem::Reset(WrapStarComponent* self) {
  WriteStars(self, 0, 1);
}

void WrapStarComponentSystem::DeserializeSaveInfo(WrapStarComponent* self, std::int32_t mostStars) {
  WrapStarComponentSaveInfo& record = Record(self);
  // The held value goes back into the record as well, so an out-of-range count does not stay in
  // the save.
  self->star = record.star =
      HoldRestored(RestoredRecord::OfComponent<WrapStarComponentSaveInfo>(self), "star", record.star, 0, mostStars);
  self->maxStar = record.maxStar;
  self->starProgress = record.starProgress;
  self->interval = record.interval;
}

void WrapStarComponentAwakeSystem::Awake(WrapStarComponent* self, std::int32_t maxStar) {
  WriteStars(self, 0, 1);
  Record(self).maxStar = maxStar;
  self->maxStar = maxStar;
}

}  // namespace Velloran
