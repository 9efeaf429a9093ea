#pragma once
// The world views: WorldComponentView (component of the model's WorldComponent) builds one
// WorldView per world, one after another. A WorldView (component of a World) instantiates the
// world's template (DocWorld.PrefabPath) through its own AssetContainerComponent, binds the
// views of the lines, producers, boards and the world-space panels to its nodes, shows and hides
// the world (first line and producer, first board, pan range and tutorial lock, chefs), and is
// replaced when its world is reset. Disposing it releases the template instance with every
// object placed in it; the model is never touched.
//
// Every 3D view's table of (field, node path, kind) is listed by WorldViewBindings() for the
// lint, and CheckWorldViewBindings resolves them all on a world template instance.
#include <span>
#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "view/es_panel.h"
#include "view/touch_move.h"

namespace Velloran {

class ProductionLine;
class World;

class WorldComponentView final : public Entity {};

class WorldView final : public Entity, public IAwake, public IDestroy {
 public:
  // Relative to the template root.
  static constexpr Engine::BindingRow kRows[] = {
      {"productionLines", "生产线", "Transform"},
      {"resetInfo", "世界重置信息界面3D", "Transform"},
      {"touchMove", "桌布", "TouchMove"},
  };
  Engine::SceneObjectRef templateObjTransform;  // the template instance's root
  Engine::BehaviourRef<TouchMove> touchMove;    // on the tablecloth "桌布"
};

class WorldReset3DView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"esWorldResetInfo", "3DCanvas/ES_WorldResetInfo", "ESWorldResetInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;  // "世界重置信息界面3D"
  EntityRef<ESWorldResetInfo> esWorldResetInfo;
};

class WorldResearch3DView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"researchBtn", "3DCanvas/研究按钮/ES_ResearchBtn", "ESResearchBtn"},
  };
  Engine::SceneObjectRef templateObjTransform;  // "桌布"
  EntityRef<ESResearchBtn> researchBtn;
};

class WorldComponentViewSystem {
 public:
  // A WorldView for every world, in order, each load awaited. A load that fails is logged with
  // the template key and ends that world's load; the others still load.
  static ET::ETTask Load(WorldComponentView* self);
};

class WorldViewSystem {
 public:
  // Instantiates the template and binds every view (see the header). Throws for a template that
  // yields no instance or misses a node ("<key>: ..."); a view disposed meanwhile ends the load.
  static ET::ETTask Load(WorldView* self);
  static ET::ETTask LoadResetInfo(WorldView* self);
  static ET::ETTask LoadResearchInfo(WorldView* self);
  // After the first launch: 1000 ms on the unscaled clock, then the first board of the world's
  // board collection as it stands then. Stops quietly when the view went away meanwhile.
  static void LoadCuttingBoard(WorldView* self);
  // The model's show, the first line and producer, LoadCuttingBoard, the pan range and lock,
  // the start depth, the chefs.
  static ET::ETTask Show(WorldView* self);
  static ET::ETTask Hide(WorldView* self);
  static void Start(WorldView* self);
  static void Stop(WorldView* self);
  static void Refresh(WorldView* self);
  static void RefreshResearch3DView(WorldView* self);
  static void RefreshProductionLine(WorldView* self);
  static void RefreshProducer(WorldView* self);
  static void RefreshCuttingBoard(WorldView* self);
  // Right pan limit = world x of the last unlocked line's node (camera root; the tablecloth
  // adds its own offsetMinRange.x); both pan only after hasSecondPutFoodIntoProducer. Nothing
  // without an unlocked line with a view.
  static void RefreshCameraMoveRange(WorldView* self);
  // Fixes the depth: the camera root's z range to the template's world z, the tablecloth's to
  // its own.
  static void MoveCameraToStartPosition(WorldView* self);
  // The camera root's and the current world's tablecloth panning targets take the x of the
  // line's node (TouchMove::ResetX); nothing for a line without its view.
  static void PanToLine(const ProductionLine* line);
  // The view of `world`, or null.
  static WorldView* Of(const World* world);
  // The current world's view, or null.
  static WorldView* Current();
};

class WorldReset3DViewSystem {
 public:
  static ET::ETTask Load(WorldReset3DView* self, Engine::SceneObject* node);
  // Deactivates the reset panel's node for the life of this view.
  static void Refresh(WorldReset3DView* self);
};

class WorldResearch3DViewSystem {
 public:
  static ET::ETTask Load(WorldResearch3DView* self, Engine::SceneObject* node);
  static void Refresh(WorldResearch3DView* self);
};

class WorldViewAwakeSystem final : public AwakeSystem<WorldView> {
 protected:
  void Awake(WorldView* self) override;
};

class WorldViewDestroySystem final : public DestroySystem<WorldView> {
 protected:
  void Destroy(WorldView* self) override;
};

// Every 3D view's binding table and the panel widgets' tables, by view name.
std::span<const Engine::ViewBindings> WorldViewBindings();
// The templates of the world-space panels ("ES_WorldResetInfo" for ESWorldResetInfo, ...), which
// the world templates include by key, each with its panel's table.
std::span<const Engine::TemplateView> WorldPanelTemplates();
// Resolves every table of WorldViewBindings() on an instance of a world template: the world's on
// the root, each line's on each child of "生产线", each producer's, each board's and each panel's
// on its node. Findings as the template lint reports them ("<key>: <node path>: ...").
void CheckWorldViewBindings(Engine::SceneObject& instance, std::string_view key, const Engine::TemplateReaders& readers,
                            std::vector<std::string>& findings);

}  // namespace Velloran
