/*
 * Trades a level at its maximum for one more counted reset. Reset asks IsRequiredReset and then
 * runs DoReset, which raises the count here and sends the owner's WrapLevelComponent back to level
 * 1.
 */
#include "model/wrap_reset_component.h"

#include <algorithm>
#include <limits>

#include "model/model_support.h"
#include "model/save_restore.h"
#include "model/wrap_level_component.h"

namespace Velloran {

namespace {

WrapResetComponentSaveInfo& Record(WrapResetComponent* self) {
  return RecordOf(self->WrapResetComponentSaveInfo, "WrapResetComponent");
}

// Looked up on each call instead of stored; callers handle null, which also covers having no
// parent.
WrapLevelComponent* OwnerLevel(const WrapResetComponent* self) {
  Entity* owner = self->Parent();
  return owner ? owner->GetComponent<WrapLevelComponent>() : nullptr;
}

}  // namespace

bool WrapResetComponentSystem::IsRequiredReset(const WrapResetComponent* self) {
  const WrapLevelComponent* level = OwnerLevel(self);
  if (level == nullptr) return false;
  // With maxReset 3, counts 0 to 2 pass and 3 is refused.
  const bool belowCeiling = self->maxReset <= 0 || self->reset < self->maxReset;
  return belowCeiling && level->level >= level->maxLevel;
}

// Checks neither ceiling nor level; Reset is the guarded way in.
void WrapResetComponentSystem::DoReset(WrapResetComponent* self) {
  // At the int32 maximum the count stays put instead of overflowing, and the level is still reset.
  if (self->reset < std::numeric_limits<std::int32_t>::max()) {
    Record(self).reset = self->reset + 1;
    self->reset += 1;
  }
  if (WrapLevelComponent* level = OwnerLevel(self)) WrapLevelComponentSystem::Reset(level);
}

bool WrapResetComponentSystem::Reset(WrapResetComponent* self) {
  if (!IsRequiredReset(self)) return false;
  DoReset(self);
  return true;
}

void WrapResetComponentSystem::SetMaxReset(WrapResetComponent* self, std::int32_t maxReset) {
  Record(self).maxReset = maxReset;
  self->maxReset = maxReset;
}

void WrapResetComponentSystem::DeserializeSaveInfo(WrapResetComponent* self, std::int32_t mostResets) {
  WrapResetComponentSaveInfo& record = Record(self);
  // Uses the ceiling the component had before the load, since the record's replaces it below: 5
  // with mostResets 3 holds the count to 3.
  const std::int32_t most = self->maxReset > 0 ? std::min(self->maxReset, mostResets) : mostResets;
  self->reset = record.reset =
      HoldRestored(RestoredRecord::OfComponent<WrapResetComponentSaveInfo>(self), "reset", record.reset, 0, most);
  self->maxReset = record.maxReset;
}

WrapResetComponent* WrapResetComponentFactory::NewComponent(Entity* parent) {
  return parent->AddChild<WrapResetComponent>();
}

void WrapResetComponentAwakeSystem::Awake(WrapResetComponent* self) {
  WrapResetComponentSaveInfo& record = Record(self);
  // Zeroes the linked record too, so saved values must be linked after Awake.
  self->reset = record.reset = 0;
  self->maxReset = record.maxReset = 0;
}

}  // namespace Velloran
