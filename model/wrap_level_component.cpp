/*
 * Tracks a level and its experience, writing changes to both the component and its save record.
 * Levels rise either directly or by spending experience in steps of totalExp, with maxLevel as the
 * usual cap.
 */
#include "model/wrap_level_component.h"

#include <limits>

#include "model/model_support.h"
#include "model/save_restore.h"

namespace Velloran {

namespace {

WrapLevelComponentSaveInfo& Record(WrapLevelComponent* self) {
  return RecordOf(self->WrapLevelComponentSaveInfo, "WrapLevelComponent");
}

void WriteLevel(WrapLevelComponent* self, std::int32_t level) {
  Record(self).level = level;
  self->level = level;
}

void WriteExp(WrapLevelComponent* self, float exp) {
  Record(self).exp = exp;
  self->exp = exp;
}

}  // namespace

bool WrapLevelComponentSystem::LevelUp(WrapLevelComponent* self) {
  if (self->level >= self->maxLevel) return false;
  DoLevelUp(self);
  return true;
}

void WrapLevelComponentSystem::DoLevelUp(WrapLevelComponent* self) {
  // Guards only against integer overflow; the maxLevel check is in LevelUp, so a direct call can
  // pass the cap.
  if (self->level == std::numeric_limits<std::int32_t>::max()) return;
  WriteLevel(self, self->level + 1);
}

void WrapLevelComponentSystem::SetMaxLevel(WrapLevelComponent* self, std::int32_t maxLevel) {
  Record(self).maxLevel = maxLevel;
  // A level already above a lowered maximum stays as it is.
  self->maxLevel = maxLevel;
}

void WrapLevelComponentSystem::Reset(WrapLevelComponent* self) {
  WriteLevel(self, 1);
  WriteExp(self, 0.0f);
}

void WrapLevelComponentSystem::DeserializeSaveInfo(WrapLevelComponent* self) {
  WrapLevelComponentSaveInfo& record = Record(self);
  self->exp = record.exp;
  // The bound is the component's maxLevel, not the record's, so it must be set before restoring.
  self->level = record.level = HoldRestored(RestoredRecord::OfComponent<WrapLevelComponentSaveInfo>(self), "level",
                                            record.level, 1, self->maxLevel);
}

void WrapLevelComponentSystem::AddExp(WrapLevelComponent* self, float v) {
  if (self->level >= self->maxLevel) return;
  WriteExp(self, self->exp + v);
}

bool WrapLevelComponentSystem::LevelUpByAddExp(WrapLevelComponent* self) {
  if (!CanLevelUpByExp(self)) return false;
  DoLevelUpByAddExp(self);
  return true;
}

void WrapLevelComponentSystem::DoLevelUpByAddExp(WrapLevelComponent* self) {
  // Without this, a totalExp of 0 would grant levels for nothing up to the cap; the negated form
  // also stops on NaN.
  if (!(self->totalExp > 0.0f)) return;
  // With totalExp 100, exp 250 at level 1 ends at level 3 with 50 left; if maxLevel is 2, it stops
  // there with 150.
  while (self->exp >= self->totalExp && self->level < self->maxLevel) {
    WriteExp(self, self->exp - self->totalExp);
    WriteLevel(self, self->level + 1);
  }
}

void WrapLevelComponentAwakeSystem::Awake(WrapLevelComponent* self) {
  WriteExp(self, 0.0f);
  WriteLevel(self, 1);
}

}  // namespace Velloran
