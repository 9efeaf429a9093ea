#pragma once
// ProducerView (component of a Producer): bound to the producer's node under its line's "生产者";
// ProducerUpgrade3DViewControl (component of a WorldView): the producer upgrade panels' control.
// Their content comes with the producer view's own work; the load keeps the node.
#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "view/es_panel.h"

namespace Velloran {

class ProducerView final : public Entity {
 public:
  // The nodes the producer view binds, relative to its node.
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"levelUpRedDot", "3DCanvas/升级红点", "Transform"},
      {"resetRedDot", "3DCanvas/重置红点", "Transform"},
      {"openUpgradeDisabled", "3DCanvas/打开升级界面按钮不可用", "Transform"},
      {"takeOutProgressBar", "3DCanvas/出锅按钮/TakeOutProgressBar", "Transform"},
      {"emptyPotTip", "3DCanvas/空锅提醒", "Transform"},
      {"producerId", "3DCanvas/生产者序号/ProducerId", "Transform"},
      {"upgradeCanvas", "生产者升级界面3D/3DCanvas", "Canvas"},
      {"esProducerUpgradeInfo", "生产者升级界面3D/3DCanvas/ES_ProducerUpgradeInfo", "ESProducerUpgradeInfo"},
      {"unlockCanvas", "生产者解锁界面3D/3DCanvas", "Canvas"},
      {"esProducerUnlockInfo", "生产者解锁界面3D/3DCanvas/ES_ProducerUnlockInfo", "ESProducerUnlockInfo"},
      {"potHandle", "按住锅柄", "Transform"},
      {"product", "产品", "Transform"},
      {"chef", "产品/角色", "Transform"},
      {"meat", "产品/角色/生产位置/肉", "Transform"},
      {"hand", "产品/角色/生产位置/翻锅点/锅/手", "Transform"},
      {"potCentre", "锅中心点", "Transform"},
      {"whiteSmoke", "锅中心点/烟白", "Transform"},
      {"bubbles", "锅中心点/锅冒泡", "Transform"},
      {"blackSmoke", "锅中心点/烟黑", "Transform"},
      {"chefEffect", "产品/角色特效", "Transform"},
      {"progressBarBg", "产品/3DCanvas/ProgressBarBg", "Transform"},
      {"progressBarMulText", "产品/3DCanvas/ProgressBar/ProgressBarMulText", "Transform"},
      {"upgradeFinger", "升级新手引导手势", "Transform"},
      {"takeOutFinger", "出锅新手引导手势", "Transform"},
      {"chefFinger", "厨师新手引导手势", "Transform"},
      {"potHandleFinger", "锅柄新手引导手势", "Transform"},
  };
  Engine::SceneObjectRef templateObjTransform;  // the producer's node
  int refreshCount = 0;                         // refreshes since the load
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
};

class ProducerUpgrade3DViewControl final : public Entity {};

class ProducerUpgrade3DViewControlSystem {
 public:
  // Keeps one producer upgrade panel open at a time when panels are opened one by one.
  static void HideLastUpgrade(ProducerUpgrade3DViewControl* self, ProducerView* view);
};

class ProducerViewSystem {
 public:
  // Keeps the node; loads the unlock and upgrade panels over their nodes.
  static ET::ETTask Load(ProducerView* self, Engine::SceneObject* node);
  // Counts; the unlock panel, then the upgrade panel while its node is active.
  static void Refresh(ProducerView* self);
};

}  // namespace Velloran
