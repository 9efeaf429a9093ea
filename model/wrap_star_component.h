#pragma once
// WrapStarComponent: stars earned every `interval` level-ups, written through
// to WrapStarComponentSaveInfo.
#include <cstdint>
#include <limits>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapStarComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::WrapStarComponentSaveInfo> WrapStarComponentSaveInfo =
      std::make_shared<Velloran::WrapStarComponentSaveInfo>();
  std::int32_t star = 0;
  std::int32_t maxStar = 0;       // kept, never read
  std::int32_t starProgress = 1;  // level-ups towards the next star; 1 at level 1
  std::int32_t interval = 0;      // level-ups per star
};

class WrapStarComponentSystem {
 public:
  static void SetStarInterval(WrapStarComponent* self, std::int32_t interval);
  static std::int32_t GetStarInterval(const WrapStarComponent* self) { return self->interval; }
  // One level-up counted: true when it completes a star (starProgress back to
  // 0). With interval N the stars come at levels N, 2N, 3N ...
  static bool AddStar(WrapStarComponent* self);
  // starProgress / interval; 0 while interval is not positive.
  static float GetProgressInInterval(const WrapStarComponent* self);
  // No stars, starProgress 1 (as at level 1).
  static void Reset(WrapStarComponent* self);
  // Copies star, maxStar, starProgress and interval from the linked record,
  // the stars held to 0..mostStars.
  static void DeserializeSaveInfo(WrapStarComponent* self,
                                  std::int32_t mostStars = std::numeric_limits<std::int32_t>::max());
};

// (maxStar): star 0, maxStar, starProgress 1, in the component and its record.
class WrapStarComponentAwakeSystem final : public AwakeSystem<WrapStarComponent, std::int32_t> {
 protected:
  void Awake(WrapStarComponent* self, std::int32_t maxStar) override;
};

}  // namespace Velloran
