#pragma once
// WidgetLevelUpProgressImage: a filled image that steps through the levels gained before it
// shows the progress of the level reached. Nothing in the game creates it.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/scene_object.h"

namespace Engine {
class Image;
}

namespace Velloran {

class WidgetLevelUpProgressImage final : public Entity, public IAwakeArgs<Engine::Image*, std::int32_t>, public IDestroy {
 public:
  Engine::BehaviourRef<Engine::Image> image;
  std::int32_t currentLevel = 0;
  std::int32_t targetLevel = 0;
  float progress = 0;      // fill of the level reached, 0 to 1
  float duration = 0.45f;  // s per level gained, unscaled game clock
  std::shared_ptr<ET::ETCancellationToken> cancellationToken;
  std::function<void()> oneLevelUpAction;  // once per level gained
};

class WidgetLevelUpProgressImageSystem {
 public:
  // Moves to `level` with `fill` (0 to 1) of it shown. For each level above currentLevel: the
  // image fills, a cancellable wait of `duration` runs on the unscaled game clock, then the fill
  // goes back to 0, currentLevel goes up by one and oneLevelUpAction runs. A level at or below
  // currentLevel only sets the fill. A new call or Cancel ends the steps of the previous one where
  // they stand (the levels not yet stepped are not announced), as does disposing the widget.
  // The task fails with std::logic_error without the game timers.
  static ET::ETTask LevelUpTo(WidgetLevelUpProgressImage* self, std::int32_t level, float fill);
  static void Cancel(WidgetLevelUpProgressImage* self);
};

class WidgetLevelUpProgressImageAwakeSystem final
    : public AwakeSystem<WidgetLevelUpProgressImage, Engine::Image*, std::int32_t> {
 protected:
  void Awake(WidgetLevelUpProgressImage* self, Engine::Image* image, std::int32_t currentLevel) override;
};

class WidgetLevelUpProgressImageDestroySystem final : public DestroySystem<WidgetLevelUpProgressImage> {
 protected:
  void Destroy(WidgetLevelUpProgressImage* self) override;
};

}  // namespace Velloran
