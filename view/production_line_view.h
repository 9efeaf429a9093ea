#pragma once
// The production-line views of a world: ProductionLineComponentView (component of the world's
// ProductionLineComponent) binds one ProductionLineView per line to the children of the world
// template's "生产线"; each line view binds its producers to the children of its "生产者", shows
// them only while the line is available, and carries the line's unlock and availability panels.
// The views also hold the next-line chain: when a line is complete the next one is bought at once
// when the player can pay for it.
#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "view/es_panel.h"
#include "view/es_production_line_available_info.h"

namespace Velloran {

class ProductionLine;
class ProductionLineComponent;
class Producer;

class ProductionLineComponentView final : public Entity {};

class ProductionLineView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"childObjTransform", "生产者", "Transform"},
      {"unlockInfo", "生产线解锁界面3D", "Transform"},
      {"availableInfo", "生产线可用界面3D", "Transform"},
  };
  Engine::SceneObjectRef templateObjTransform;  // the line's node: its world x centres the line
  Engine::SceneObjectRef childObjTransform;     // "生产者"
};

class ProductionLineUnlock3DView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"esProductionLineUnlockInfo", "3DCanvas/ES_ProductionLineUnlockInfo", "ESProductionLineUnlockInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;
  EntityRef<ESProductionLineUnlockInfo> esProductionLineUnlockInfo;
};

class ProductionLineAvailable3DView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"esProductionLineAvailableInfo", "3DCanvas/ES_ProductionLineAvailableInfo", "ESProductionLineAvailableInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;
  EntityRef<ESProductionLineAvailableInfo> esProductionLineAvailableInfo;
};

class ProductionLineComponentViewSystem {
 public:
  // Binding by child index under "生产线", each line's load awaited; throws for too few
  // children; a view disposed meanwhile ends the load.
  static ET::ETTask Load(ProductionLineComponentView* self, Engine::SceneObject* node);
  // The line after the last unlocked one: bought when its predecessor is complete (the paid
  // unlock, which does nothing when the player cannot pay), then its view refreshed.
  static void ShowNextToUnlockChild(ProductionLineComponentView* self);
};

class ProductionLineViewSystem {
 public:
  static ET::ETTask Load(ProductionLineView* self, Engine::SceneObject* node);
  static ET::ETTask LoadChildren(ProductionLineView* self);
  static ET::ETTask LoadUnlockInfo(ProductionLineView* self);
  static ET::ETTask LoadAvailableInfo(ProductionLineView* self);
  // Line node active; unlock panel refreshed; producers node active exactly while the line is
  // available; availability panel refreshed.
  static void Refresh(ProductionLineView* self);
  // On an unlocked line: the view of the next producer to buy refreshed.
  static void NextToUnlockChildShowAsCanUnlock(ProductionLineView* self);
  // The view of `line`, or null.
  static ProductionLineView* Of(const ProductionLine* line);
};

}  // namespace Velloran
