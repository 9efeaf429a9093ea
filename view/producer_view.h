#pragma once
// ProducerView (component of a Producer): bound to the producer's node under its line's "生产者".
// It loads the stove and pot objects, the two world-space panels, the pot view and the frying
// sound; after a dish is done it shows the take-out button with the burning countdown, lets the
// dish burn when the countdown reaches the take-out time, takes the dish out (by the button, by
// the chef, or at once for a new game's first dish) and hands it to the board for sale. Four
// tutorial finger prompts show on the tutorial producer.
// ProducerUpgrade3DViewControl (component of a WorldView) keeps one upgrade panel open when
// panels are opened one by one.
#include <string>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/audio.h"
#include "platform/animation_player.h"
#include "platform/particle_effect.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "platform/ui_graphics.h"
#include "view/beginner_guide_finger_view.h"
#include "view/es_panel.h"

namespace Velloran {

class CuttingBoard;
class Item;
class Producer;

class ProducerView final : public Entity, public IUpdate, public IDestroy {
 public:
  // The nodes the producer view binds, relative to its node.
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"upgradeRedDotTransform", "3DCanvas/升级红点", "Transform"},
      {"resetRedDotTransform", "3DCanvas/重置红点", "Transform"},
      {"upgradeTransform", "生产者升级界面3D", "Transform"},
      {"upgradeDisableTransform", "3DCanvas/打开升级界面按钮不可用", "Transform"},
      {"takeOutTransform", "3DCanvas/出锅按钮", "Button"},
      {"warningTransform", "3DCanvas/空锅提醒", "Transform"},
      {"producerIdTransform", "3DCanvas/生产者序号", "Transform"},
      {"producerIdLabel", "3DCanvas/生产者序号/ProducerId", "Label"},
      {"takeOutProgressBar", "3DCanvas/出锅按钮/TakeOutProgressBar", "Image"},
      {"potHandleTransform", "按住锅柄", "Transform"},
      {"blackSmokeParticleSystem", "产品/角色/生产位置/翻锅点/锅/锅中心点/烟黑", "ParticleEffect"},
      {"producerAnimator", "产品", "AnimationPlayer"},
      {"stoveParent", "产品/角色", "Transform"},
      {"potParent", "产品/角色/生产位置/翻锅点/锅", "Transform"},
      {"unlockInfo", "生产者解锁界面3D", "Transform"},
      {"upgradeFinger", "升级新手引导手势", "Transform"},
      {"takeOutFinger", "出锅新手引导手势", "Transform"},
      {"chefFinger", "厨师新手引导手势", "Transform"},
      {"potHandleFinger", "锅柄新手引导手势", "Transform"},
  };
  static constexpr const char* audioPrefabPath = "煎锅音效";

  Engine::SceneObjectRef templateObjTransform;  // the producer's node
  Engine::SceneObjectRef upgradeRedDotTransform;
  Engine::SceneObjectRef resetRedDotTransform;
  Engine::SceneObjectRef upgradeTransform;
  Engine::SceneObjectRef upgradeDisableTransform;
  Engine::SceneObjectRef takeOutTransform;
  Engine::SceneObjectRef warningTransform;
  Engine::SceneObjectRef producerIdTransform;
  Engine::BehaviourRef<Engine::Image> takeOutProgressBar;
  Engine::SceneObjectRef potHandleTransform;
  EntityRef<BeginnerGuideFingerView> upgradeGuideFingerView;
  EntityRef<BeginnerGuideFingerView> takeOutGuideFingerView;
  EntityRef<BeginnerGuideFingerView> chefGuideFingerView;
  EntityRef<BeginnerGuideFingerView> potGuideFingerView;
  bool isWaitTakeOut = false;  // a finished dish waits in the pot
  bool isBurnt = false;        // the waiting dish has burnt
  float waitTime = 0;          // s the dish has waited
  Engine::BehaviourRef<Engine::AnimationPlayer> producerAnimator;
  Engine::BehaviourRef<Engine::ParticleEffect> blackSmokeParticleSystem;
  Engine::BehaviourRef<Engine::AudioSource> audioSource;
  int refreshCount = 0;  // refreshes since the load
};

// The producer's two world-space panels (the recipe of view/world_space_panel.h).
class ProducerUnlock3DView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"esProducerUnlockInfo", "3DCanvas/ES_ProducerUnlockInfo", "ESProducerUnlockInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;  // "生产者解锁界面3D"
  EntityRef<ESProducerUnlockInfo> esProducerUnlockInfo;
};

class ProducerUpgrade3DView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"esProducerUpgradeInfo", "3DCanvas/ES_ProducerUpgradeInfo", "ESProducerUpgradeInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;  // "生产者升级界面3D"
  EntityRef<ESProducerUpgradeInfo> esProducerUpgradeInfo;
  bool isShow = false;  // set only by Show and Hide
};

class ProducerUpgrade3DViewControl final : public Entity {
 public:
  EntityRef<ProducerView> lastUpgradeOpener;
};

class ProducerUpgrade3DViewControlSystem {
 public:
  // Keeps one producer upgrade panel open at a time when panels are opened one by one: with no
  // finger on the screen only remembers `view`; with no selected UI object hides the last
  // opener's panel; a selected object off the UI layer hides nothing; otherwise hides the last
  // opener's panel (v's own only while shown). Then remembers `view`.
  static void HideLastUpgrade(ProducerUpgrade3DViewControl* self, ProducerView* view);
};

class ProducerUpgrade3DViewSystem {
 public:
  // The widget's refresh while the panel's node is active.
  static void Refresh(ProducerUpgrade3DView* self);
  static void Hide(ProducerUpgrade3DView* self);
  static void Show(ProducerUpgrade3DView* self);
};

class ProducerViewSystem {
 public:
  static ProducerView* Of(const Producer* producer);
  static Producer* GetProducer(const ProducerView* self);
  // Binds the nodes (throws for a missing one), the pot handle, the take-out button (hidden);
  // then the unlock and upgrade panels, the pot view, the stove and pot objects, the frying
  // sound; then Refresh. A stove or pot key that the store lacks is logged and skipped; a view
  // disposed meanwhile ends the load.
  static ET::ETTask Load(ProducerView* self, Engine::SceneObject* node);
  // The panels, the red dots, the upgrade, chef and pot prompts, the number, the empty-pot sign.
  static void Refresh(ProducerView* self);
  static void RefreshRedDot(ProducerView* self);
  static void RefreshUpgradeGuide(ProducerView* self);
  static void RefreshTakeOutGuide(ProducerView* self);
  static void RefreshChefGuide(ProducerView* self);
  static void RefreshPotGuide(ProducerView* self);
  // A dish is done: the button and the countdown; an automatic producer takes it out at once,
  // and so does a new game's first dish.
  static void WaitTakeOut(ProducerView* self);
  // The take-out button: TakeOut(false) unless the producer's own chef is unlocked.
  static void OnTakeOut(ProducerView* self);
  static void AutoTakeOut(ProducerView* self);
  // The fly-out and 2000 ms on the unscaled clock, then the dish to its board and
  // ProducerSystem.FinishProducing. The take-out holds the board and the dish it took out: when
  // its wait ends and the producer no longer holds that board with that dish, it stops there (a
  // dish that no board holds any more is disposed).
  static void TakeOut(ProducerView* self, bool isAuto);
  // The chef's immediate take-out of a waiting dish: the dish to its board and sold at once.
  static void CheckTakeOut(ProducerView* self, bool isAuto);
  static void PlayFrySound(ProducerView* self);
  static void StopFrySound(ProducerView* self);
  // The stove's entrance "锅炉出场".
  static void PlayProducerUnlockAni(ProducerView* self);
  static void HideUpgradeView(ProducerView* self);
  static void ShowUpgradeView(ProducerView* self);
  // The producer whose config id is the first of the first line of the first world.
  static bool IsTutorialProducer(const Producer* producer);
  // The burning countdown of one frame.
  static void UpdateBurning(ProducerView* self);
};

class ProducerViewUpdateSystem final : public UpdateSystem<ProducerView> {
 protected:
  void Update(ProducerView* self) override;
};

class ProducerViewDestroySystem final : public DestroySystem<ProducerView> {
 protected:
  void Destroy(ProducerView* self) override;
};

}  // namespace Velloran
