#pragma once
// FlyingObjectView (component of a FlyingObject): the flying bonus object in the kitchen. Its
// template instance hangs under the camera root's panning object, so it moves with the camera. It
// comes into view when the model's rest ends, wanders between four points for 15 s of engine time
// and then leaves; a tap hides it and opens the flying object window, and an object that flew out
// untouched starts the model's rest again.
//
// Timing: the entry and every leg are tweens on the tween engine's default clock, the 15 s limit
// reads the engine's time since start, and the pauses between legs and before the fly-out run on
// the root scene's unscaled game timer (which stands still while an advertisement is shown).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/tween.h"

namespace Velloran {

class FlyingObject;

class FlyingObjectView final : public Entity, public IUpdate, public IDestroy {
 public:
  static constexpr double kShowSeconds = 15.0;      // engine time from an appearance to the leaving
  static constexpr float kEntrySeconds = 2.0f;
  static constexpr float kLegSeconds = 4.0f;        // one wandering leg, and the fly-out
  static constexpr std::int64_t kLegPauseMs = 3000;  // unscaled game clock
  static constexpr float kToEndSeconds = 1.0f;
  static constexpr std::int64_t kEndPauseMs = 5000;  // unscaled game clock
  static constexpr int kPathPoints = 5;

  Engine::SceneObjectRef TemplateObjTransform;  // the template instance; empty until loaded
  Engine::SceneObjectRef ParentTransform;       // the camera root's panning object
  Engine::Vector3 SpawnPos{0.8f, 12.0f, -9.0f};  // world position of the entry's start
  Engine::Vector3 RepeatPos{0.8f, 12.0f, -9.0f};  // the current target (local)
  Engine::Vector3 EndPos{0.0f, 12.0f, -5.5f};     // local point of the leaving move
  Engine::TweenHandle MoveTw;                     // the entry
  Engine::TweenHandle RepeatTw;                   // the current leg or the fly-out
  double StartTime = 0;                           // s, engine time of the last appearance
  bool IsRecycle = true;                          // not on its wandering flight
  std::int32_t Dir = 1;                           // flips with every leg
  std::int32_t RandomIndex = 99;                  // of the last point drawn from PosList
  std::array<Engine::Vector3, 4> PosList{{{-0.8f, 12.0f, -4.0f},
                                          {0.8f, 12.0f, -4.0f},
                                          {-0.8f, 12.0f, -6.6f},
                                          {0.8f, 12.0f, -6.6f}}};  // the wandering points (local)
  std::vector<Engine::Vector3> path;  // the last leg's points; keeps its capacity
};

class FlyingObjectViewSystem {
 public:
  // The view of `object`, or null.
  static FlyingObjectView* Of(const FlyingObject* object);

  // Instantiates `key` under the camera root's panning object (local placement) through the root
  // scene's asset container and hides it. The first button in the instance (itself or below)
  // opens the window on a click, its world canvas taking the main camera; the first label below
  // it shows the object's RewardDuration as mm:ss. A template without a button cannot be tapped;
  // one without a label shows no text. A view disposed during the load releases the instance.
  static ET::ETTask Load(FlyingObjectView* self, std::string key);
  // Shows the instance and starts the entry. Nothing before the instance is loaded.
  static void Appear(FlyingObjectView* self);
  // The entry: a new target, the instance at SpawnPos (world), a 2 s move to the target, then the
  // first leg.
  static void Reset(FlyingObjectView* self);
  // Hides the instance and stops its tweens.
  static void Hide(FlyingObjectView* self);
  // Kills the entry and the current leg without completing them.
  static void StopAnim(FlyingObjectView* self);
  // Draws the next target from PosList: never the last index, always on the other side in x.
  static void RandomPos(FlyingObjectView* self);
  // One wandering leg: a new target, Dir flipped, a 4 s path through GetMovePath, then a pause.
  static void RepeatMove(FlyingObjectView* self);
  // The 3 s pause after a leg; then the next leg, or StopAnim once the object is recycled. A view
  // disposed meanwhile ends it quietly.
  static ET::ETTask CoRepeatMove(FlyingObjectView* self);
  // The leaving: StopAnim, a 1 s move to EndPos, a 5 s pause, the fly-out. A view disposed
  // during the pause ends it quietly.
  static ET::ETTask Recycle(FlyingObjectView* self);
  // The fly-out: a 4 s path to (SpawnPos.x x Dir, SpawnPos.y, SpawnPos.z); at its end Hide and
  // the model's rest before the next appearance.
  static void RecycleMove(FlyingObjectView* self);
  // The tap: Hide, recycled, then the flying object window with the object.
  static ET::ETTask OnFlyButton(FlyingObjectView* self);
  // The engine time limit of a shown object (the view's update).
  static void Update(FlyingObjectView* self);

  // `count` points from s towards e (count >= 1): the first at s with its z x 1.2, x stepping by
  // (e.x - s.x) / count, y 12, z = s.z x 1.2 plus GetRandomLength(i); the last replaced by e.
  // Written into `out` (its capacity kept).
  static void GetMovePath(Engine::Vector3 s, Engine::Vector3 e, int count, std::vector<Engine::Vector3>& out);
  // The engine's random float in [0.05, 0.15] for odd i, in [-0.15, -0.05] for even i.
  static float GetRandomLength(int i);
};

class FlyingObjectViewUpdateSystem final : public UpdateSystem<FlyingObjectView> {
 protected:
  void Update(FlyingObjectView* self) override;
};

// Stops the tweens and releases the instance.
class FlyingObjectViewDestroySystem final : public DestroySystem<FlyingObjectView> {
 protected:
  void Destroy(FlyingObjectView* self) override;
};

// Makes the flying-object model build and show its objects through FlyingObjectView (until
// Uninstall): every object built from then on gets its view and loads its template.
void InstallFlyingObjectViews();
void UninstallFlyingObjectViews();

}  // namespace Velloran
