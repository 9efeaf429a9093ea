#pragma once
// The cutting-board row of a world's tablecloth (CuttingBoardComponentView, component of the
// world's CuttingBoardComponent) and the board view (CuttingBoardView, component of a
// CuttingBoard), bound to child i of the row's content list. The board view's content comes with
// its own work; its load keeps the node.
#include "framework/entity.h"
#include "framework/et_task.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "view/es_panel.h"

namespace Velloran {

class CuttingBoardComponent;
class World;

class CuttingBoardComponentView final : public Entity {
 public:
  // Relative to the tablecloth "桌布".
  static constexpr Engine::BindingRow kRows[] = {
      {"contentTransform", "3DCanvas/砧板/Viewport/Content", "RectTransform"},
      {"clickUITipTransform", "3DCanvas/桌布/UITipText", "RectTransform"},
  };
  Engine::SceneObjectRef contentTransform;     // one child node per board, in chain order
  Engine::SceneObjectRef clickUITipTransform;  // the tablecloth's tip
  float currentRefreshTime = 0;                // s: ClickUITipDuration at the tip's refresh
};

class CuttingBoardView final : public Entity {
 public:
  // Relative to the board's node.
  static constexpr Engine::BindingRow kRows[] = {
      {"cuttingBoardTransform", "砧板/粘板动画模板/砧板", "Transform"},
      {"plateTransform", "砧板/粘板动画模板/盘子", "Transform"},
      {"foodIngredientTransform", "砧板/粘板动画模板/食物/点", "Graphic"},
      {"finishedProductTransform", "砧板/粘板动画模板/熟食/熟食", "Transform"},
      {"burntProductTransform", "砧板/粘板动画模板/熟食/烧焦熟食", "Transform"},
      {"rareItemParticleTransform", "砧板/粘板动画模板/ItemSparkleBlue", "Transform"},
      {"smokeParticle", "砧板/粘板动画模板/爆炸烟雾", "Transform"},
      {"saleCanvas", "售卖食品3D/3DCanvas", "Canvas"},
      {"onSaleTransform", "售卖食品3D/3DCanvas/OnSale", "Button"},
      {"onSaleValue", "售卖食品3D/3DCanvas/OnSale/MoneyValue", "Label"},
      {"foodTipTextTransform", "售卖食品3D/3DCanvas/FoodTipText", "Label"},
      {"sellGuideFinger", "售卖食品3D/3DCanvas/新手指引手势", "Transform"},
      {"putFoodIntoPotGuideFinger", "售卖食品3D/3DCanvas/新手拖拽指引手势", "Transform"},
      {"secondPutFoodIntoPotGuideFinger", "售卖食品3D/3DCanvas/新手二次拖拽指引手势", "Transform"},
      {"unlockCanvas", "砧板解锁界面3D/3DCanvas", "Canvas"},
      {"esCuttingBoardUnlockInfo", "砧板解锁界面3D/3DCanvas/ES_CuttingBoardUnlockInfo", "ESCuttingBoardUnlockInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;  // the board's node
  int refreshCount = 0;                         // refreshes since the load
};

// The board's world-space unlock panel (the recipe of view/world_space_panel.h).
class CuttingBoardUnlock3DView final : public Entity {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"esCuttingBoardUnlockInfo", "3DCanvas/ES_CuttingBoardUnlockInfo", "ESCuttingBoardUnlockInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;  // "砧板解锁界面3D"
  EntityRef<ESCuttingBoardUnlockInfo> esCuttingBoardUnlockInfo;
};

class CuttingBoardComponentViewSystem {
 public:
  // Binds one CuttingBoardView per board to the children of the tablecloth's content list, in
  // chain order, each load awaited; then the row width and the tip; the content is active exactly
  // when the game is not in its first launch. Throws for a missing node or too few children; a
  // view disposed meanwhile ends the load.
  static ET::ETTask Load(CuttingBoardComponentView* self, Engine::SceneObject* tablecloth);
  // Activates the content list (the boards appear after the first launch's new-producer window).
  static void ActiveCuttingBoardContent(CuttingBoardComponentView* self);
  // The view of the board after the last unlocked one is refreshed, then the row width.
  static void ShowNextToUnlockChild(CuttingBoardComponentView* self);
  // Width of the content = local x of the last unlocked board's node + 160 (height kept); with no
  // unlocked board nothing changes.
  static void RefreshContentSizeDelta(CuttingBoardComponentView* self);
  // currentRefreshTime = ClickUITipDuration; the tip node takes `active`.
  static void RefreshClickUITip(CuttingBoardComponentView* self, bool active);
  // The view of `world`'s board row, or null.
  static CuttingBoardComponentView* Of(const World* world);
};

class CuttingBoardViewSystem {
 public:
  // Keeps the node.
  static ET::ETTask Load(CuttingBoardView* self, Engine::SceneObject* node);
  static void Refresh(CuttingBoardView* self);
  // The board's side of the start of a cook: the board works from here until its reset ends.
  static void StartProducing(CuttingBoardView* self);
  // The dish comes back from the pot and goes on sale (isAuto: a chef sells it).
  static void SetMoneyValue(CuttingBoardView* self, bool isBurnt, bool isAuto);
  // A chef's sale of the dish on sale.
  static void AutoOnSale(CuttingBoardView* self);
};

}  // namespace Velloran
