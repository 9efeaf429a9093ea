#pragma once
// UIUtil: 3D positions mapped onto the 2D UI, and the effects in which coins and gems fly to the
// currency counters.
//
// Mapping: the screen point at which the 3D camera sees a world position, then the point on the
// plane of a UI rectangle under that screen point as the UI camera sees it (false, and `out`
// unchanged, when that plane is not under the point).
//
// Effects: pooled instances of "UI飞钻石特效" (a gem) and "UI飞钱特效" (a coin) under the normal
// layer root. Their waits run on the unscaled game clock of the scene's TimeScaleComponent (which
// stands still while an advertisement shows), their tweens on the engine's frame time: a gem lives
// 1150 ms of that clock and a coin 1200 ms. An instance destroyed during a wait ends its flight
// quietly and never goes back to a pool.
#include <string>
#include <string_view>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Velloran {

class UIUtil {
 public:
  static constexpr const char* kDiamondEffect = "UI飞钻石特效";
  static constexpr const char* kMoneyEffect = "UI飞钱特效";

  static bool PositionMapToUICoords(const Engine::RectTransform& rect, Engine::Vector3 worldPos, const Engine::Camera& camera3D,
                                    const Engine::Camera& uiCamera, Engine::Vector3& out);
  static bool PositionAtZeroMapToUICoords(const Engine::RectTransform& rect, const Engine::Camera& camera3D,
                                          const Engine::Camera& uiCamera, Engine::Vector3& out);
  // The same with the cameras of `entity`'s domain scene.
  static bool ObjectPositionMapToUICoordsFromEntity(const Entity* entity, const Engine::RectTransform& rect,
                                                    Engine::Vector3 worldPos, Engine::Vector3& out);
  static bool PositionAtZeroMapToUICoordsFromEntity(const Entity* entity, const Engine::RectTransform& rect,
                                                    Engine::Vector3& out);

  // The money sound and pulse, then one gem (whatever `number`): it scales in from 0 to 1.3 over
  // 0.2 s at startPos, waits 350 ms, moves to endPos and scales to 1 over 0.8 s, and goes back to
  // its pool 800 ms later; the task completes then.
  static ET::ETTask FlyADiamond(EntityScene* scene, Engine::Vector3 startPos, Engine::Vector3 endPos, int number);
  // Started without waiting: the money sound and pulse, then `number` coins (none for 0 or less)
  // burst from startPos and fly to endPos (FlyBurst).
  static void FlyMoney(EntityScene* scene, Engine::Vector3 startPos, Engine::Vector3 endPos, int number);
  // A 0.7 s move of the coin to endPos that ignores the time scale, 700 ms of the unscaled clock,
  // then the coin goes back to its pool.
  static ET::ETTask MoveToEnd(EntityScene* scene, Engine::SceneObject* coin, Engine::Vector3 endPos);

  // The burst both coin effects share, without the sound: `count` pooled icons of `key` under the
  // normal layer root at start, each moved by a random point of the unit circle over 0.5 s
  // (scaled frame time); after 500 ms of the unscaled clock each starts MoveToEnd, in order.
  // `key` is read only before the task's first wait, so its text need not outlive the call.
  static ET::ETTask FlyBurst(EntityScene* scene, std::string_view key, Engine::Vector3 start, Engine::Vector3 endPos, int count);
  // AudioViewComponentSystem.PlayMoneySound of the scene's sound service; std::logic_error when
  // the scene has none.
  static void PlayMoneySound(EntityScene* scene);
};

}  // namespace Velloran
