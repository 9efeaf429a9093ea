#pragma once
// The pot of a producer: ProducerManufactureComponentView (component of the producer's
// ProducerManufactureComponent) shows the food object, the pot animations, fire, smoke and
// bubbles, the chef's hand and the progress bar, and runs the cooking clock that finishes each
// dish in the model. ProducerPotHandle (a behaviour on the producer's "按住锅柄") speeds cooking
// up while the player holds it. ProductView is the dish's (empty) view.
//
// Speed: "sped up" is the handle held or the producer auto-producing. The clock counts d × H
// sped up, d × (H + F) sped up while the flying speed-up runs, d × (1 + F) with only the speed-up,
// else d. Animations and the waits of the asynchronous steps run A times faster while sped up.
#include <cstdint>
#include <string>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/animation_player.h"
#include "platform/particle_effect.h"
#include "platform/pointer_events.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "platform/ui_graphics.h"

namespace Velloran {

class CuttingBoard;
class Item;
class Producer;
class ProducerManufactureComponent;

enum class ProducingState : std::int32_t {
  None = 0,      // no dish cooking
  Start = 1,     // dish put in, first half
  TurnOver = 2,  // turn-over animation playing
  Ending = 3,    // second half
};

class ProducerManufactureComponentView final : public Entity, public IUpdate, public IDestroy {
 public:
  // Relative to the producer's node "产品".
  static constexpr Engine::BindingRow kRows[] = {
      {"itemTransform", "角色/生产位置", "AnimationPlayer"},
      {"foodIngredientTransform", "角色/生产位置/肉", "Transform"},
      {"progress", "3DCanvas", "Canvas"},
      {"progressBar", "3DCanvas/ProgressBar", "Image"},
      {"progressBarBg", "3DCanvas/ProgressBarBg", "Transform"},
      {"progressBarMulTextTransform", "3DCanvas/ProgressBar/ProgressBarMulText", "Label"},
      {"chefHandTransform", "角色/生产位置/翻锅点/锅/手", "Transform"},
      {"fireParticleSystem", "角色特效", "Transform"},
      {"smokeParticleSystem", "角色/生产位置/翻锅点/锅/锅中心点/烟白", "ParticleEffect"},
      {"bubbleParticleSystem", "角色/生产位置/翻锅点/锅/锅中心点/锅冒泡", "ParticleEffect"},
  };
  // The bar's colours: sped up, and normal.
  static constexpr Engine::Color kSpeedUpColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  static constexpr Engine::Color kDefaultColor{76.0f / 255.0f, 1.0f, 0.0f, 1.0f};

  Engine::SceneObjectRef templateObjTransform;  // "产品"
  Engine::SceneObjectRef itemTransform;
  Engine::SceneObjectRef foodIngredientTransform;
  Engine::SceneObjectRef progress;
  Engine::BehaviourRef<Engine::Image> progressBar;
  Engine::SceneObjectRef progressBarBg;
  Engine::BehaviourRef<Engine::Label> progressBarMulTextTransform;
  Engine::SceneObjectRef chefHandTransform;
  Engine::BehaviourRef<Engine::AnimationPlayer> itemAnimator;
  float producingTime = 0;      // s
  float producingOnceTime = 0;  // s
  bool startProducing = false;
  bool isTurnOver = false;
  bool isHoldHandle = false;
  Engine::BehaviourRef<Engine::ParticleEffect> fireParticleSystem;
  Engine::BehaviourRef<Engine::ParticleEffect> smokeParticleSystem;
  Engine::BehaviourRef<Engine::ParticleEffect> bubbleParticleSystem;
  ProducingState producingState = ProducingState::None;
};

class ProductView final : public Entity {
 public:
  Engine::SceneObjectRef templateObjTransform;
  Engine::SceneObjectRef rareInfoPoint;
  Engine::SceneObjectRef rareInfoButton;
};

class ProductViewSystem {
 public:
  // Completes at once; the dish has nothing of its own to show.
  static ET::ETTask Load(ProductView* self, Engine::SceneObject* parent);
};

// On the producer's "按住锅柄": pointer down holds the handle, pointer up and exit release it.
class ProducerPotHandle final : public Engine::Behaviour,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerUpHandler,
                                public Engine::IPointerExitHandler {
 public:
  EntityRef<Producer> producer;

  void OnPointerDown(Engine::PointerEventData& event) override;
  void OnPointerUp(Engine::PointerEventData& event) override;
  void OnPointerExit(Engine::PointerEventData& event) override;
};

class ProducerManufactureComponentViewSystem {
 public:
  // The pot view of `producer`, or null.
  static ProducerManufactureComponentView* Of(const Producer* producer);
  static Producer* GetProducer(const ProducerManufactureComponentView* self);

  // Binds the nodes under "产品" (throws for a missing one), hides the bar and its label, stops
  // the fire, then Refresh.
  static ET::ETTask Load(ProducerManufactureComponentView* self, Engine::SceneObject* node);
  // "产品" shown iff the producer is unlocked, the chef's hand iff its own chef is unlocked, the
  // bar's look.
  static void Refresh(ProducerManufactureComponentView* self);
  // The chef's hand shown iff the own chef is unlocked or the HUD's temporary chef works.
  static void RefreshChefHand(ProducerManufactureComponentView* self);
  // Toss when auto-producing with the chef cooking, else idle.
  static void StartAnimation(ProducerManufactureComponentView* self);
  // A new dish: the add-to-pot step, whose end starts the clock from 0.
  static void Start(ProducerManufactureComponentView* self);
  // The end of a dish: state None, idle, clock stopped and the bar hidden.
  static void Finish(ProducerManufactureComponentView* self);
  static void Stop(ProducerManufactureComponentView* self);
  static void PlayOnce(ProducerManufactureComponentView* self);
  // The fly-out: "FlyPot" for 2000 ms (÷ A sped up), then the pot is emptied.
  static void PlayFlyPot(ProducerManufactureComponentView* self);
  // Returns the food object to its pool and, with a key, shows a pooled instance of it. A key
  // that no template has is logged and leaves the pot empty.
  static void RecycleAndNewObj(ProducerManufactureComponentView* self, const std::string_view* key);
  static void RefreshParticle(ProducerManufactureComponentView* self, bool start);
  static void DefaultSpeedProducing(ProducerManufactureComponentView* self);
  static void SpeedUpProducing(ProducerManufactureComponentView* self);
  static void RefreshProgressBar(ProducerManufactureComponentView* self);
  static void SetAnimatorSpeed(ProducerManufactureComponentView* self);
  static void PlayIdleAni(ProducerManufactureComponentView* self);
  static void PlayTossThePotAni(ProducerManufactureComponentView* self);
  static void PlayTurnOvePotAni(ProducerManufactureComponentView* self);

  // The handle held, or the producer auto-producing.
  static bool IsSpeedUp(const ProducerManufactureComponentView* self);
  static bool IsFlyingObjectSpeedUp();
  static float GetFlyingSpeedUpValue();
  // The clock's frame time in seconds (see the header).
  static float GetDeltaTime(const ProducerManufactureComponentView* self);
  // time ÷ A in single precision, truncated, while sped up; else time. An A that is not positive
  // or not finite counts as 1.
  static std::int64_t GetWaitTime(const ProducerManufactureComponentView* self, std::int64_t time);
  // The speed factor of animations while sped up (A, guarded as above).
  static float AnimatorSpeedMul();
  // The clock's factor: H + F sped up with the flying speed-up, H sped up, 1 + F with only the
  // speed-up, else 1.
  static float SpeedFactor(bool speedUp, bool flying, float h, float f);
  // time ÷ a in single precision, truncated toward zero, when sped up (an a that is not positive
  // or not finite counts as 1); else time.
  static std::int64_t WaitTime(std::int64_t time, bool speedUp, float a);
  // The bar's fill for a clock value against a cooking time (a time of 0 or less is full).
  static float Fill(float time, float total);
};

class ProducerManufactureComponentViewUpdateSystem final : public UpdateSystem<ProducerManufactureComponentView> {
 protected:
  void Update(ProducerManufactureComponentView* self) override;
};

class ProducerManufactureComponentViewDestroySystem final : public DestroySystem<ProducerManufactureComponentView> {
 protected:
  void Destroy(ProducerManufactureComponentView* self) override;
};

}  // namespace Velloran
