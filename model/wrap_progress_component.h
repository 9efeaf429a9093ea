#pragma once
// WrapProgressComponent: a progress count towards an end value. Its record is
// linked by no parent record, so it is never saved.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "save/save_records.h"

namespace Velloran {

class WrapProgressComponent final : public Entity {
 public:
  std::shared_ptr<Velloran::WrapProgressComponentSaveInfo> WrapProgressComponentSaveInfo =
      std::make_shared<Velloran::WrapProgressComponentSaveInfo>();
  std::int32_t progress = 0;
  std::int32_t endProgress = 0;
};

class WrapProgressComponentSystem {
 public:
  static void SetEndProgress(WrapProgressComponent* self, std::int32_t endProgress);
  // progress + 1 while below endProgress; returns whether it grew.
  static bool AddProgress(WrapProgressComponent* self);
  static bool CanAddProgress(const WrapProgressComponent* self) { return self->progress < self->endProgress; }
  // progress / endProgress; 0 while endProgress is not positive.
  static float GetProgressPercentage(const WrapProgressComponent* self);
};

}  // namespace Velloran
