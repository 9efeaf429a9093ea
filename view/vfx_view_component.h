#pragma once
// The effects service (root scene): pooled particle bursts, and icons that burst in a circle and
// fly to a counter of the HUD. Every effect is a separate task with its own pooled instances; an
// instance destroyed while an effect waits (its parent went) ends that effect quietly and never
// goes back to a pool.
#include <string>
#include <string_view>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Velloran {

class VfxViewComponent final : public Entity {
 public:
  static constexpr const char* kMoneyParticle1 = "金币特效1";
  static constexpr const char* kMoneyParticle3 = "金币特效3";
};

class VfxViewComponentSystem {
 public:
  static void PlayMoneyParticle1(VfxViewComponent* self, Engine::SceneObject* parentTransform);
  static void PlayMoneyParticle3(VfxViewComponent* self, Engine::SceneObject* parentTransform);
  // Started without waiting: a pooled instance of the particle template under parentTransform,
  // at its world position, plays for the effect's main duration on the unscaled game clock and
  // goes back to its pool. A template without a particle effect fails naming the key.
  static void PlayParticlePool(VfxViewComponent* self, const std::string& particlePath,
                               Engine::SceneObject* parentTransform);
  // A pooled instance of the template under parentTransform, active, at world position startPos;
  // nullptr when the pool could not give one (logged).
  static Engine::SceneObject* SpawnObjFromPool(VfxViewComponent* self, const std::string& key,
                                               Engine::SceneObject* parentTransform, Engine::Vector3 startPos);
  // Back to its pool, its tweens killed; nothing for nullptr.
  static void RecyclePoolObj(VfxViewComponent* self, Engine::SceneObject* instance);
  // Started without waiting: the money sound and pulse, then moneyCount pooled icons of the
  // template under the normal layer root, at flyStartPos (a 3D world point mapped onto
  // endTransform's plane when isWorldStartPos), each moved by a random point of the unit circle
  // over 0.5 s; after 500 ms of the unscaled clock each flies to endTransform's world position
  // (MoveToEnd). endTransform must carry a RectTransform when isWorldStartPos.
  static void PlayVfxInCircle(VfxViewComponent* self, std::string_view key, Engine::Vector3 flyStartPos,
                              Engine::SceneObject* endTransform, int moneyCount, bool isWorldStartPos);
  // A 0.7 s move to endPos that ignores the time scale, 700 ms of the unscaled clock, then back to
  // the pool.
  static ET::ETTask MoveToEnd(VfxViewComponent* self, Engine::SceneObject* instance, Engine::Vector3 endPos);
};

}  // namespace Velloran
