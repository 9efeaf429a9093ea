#pragma once
// The cutting-board row of a world's tablecloth (CuttingBoardComponentView, component of the
// world's CuttingBoardComponent) and the board view (CuttingBoardView, component of a
// CuttingBoard), bound to child i of the row's content list. A board shows its ingredient, which
// the player drags onto a free pot (cutting_board_drag_handler.h); the dish comes back to it with
// a sale button, and the sale pays the player. Its visible state cycles: idle (board and food) ->
// cooking (StartProducing: plate) -> on sale (SetMoneyValue: dish and sale button) -> sold (Sale:
// idle at once, working for one more second).
#include <string>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "platform/animation_player.h"
#include "platform/math.h"
#include "platform/particle_effect.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "platform/ui_graphics.h"
#include "view/es_panel.h"

namespace Velloran {

class BeginnerGuideFingerView;
class CuttingBoard;
class CuttingBoardComponent;
class FoodIngredient;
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

class CuttingBoardView final : public Entity, public IDestroy {
 public:
  // Relative to the board's node.
  static constexpr Engine::BindingRow kRows[] = {
      {"cuttingBoardTransform", "砧板/粘板动画模板/砧板", "Transform"},
      {"plateTransform", "砧板/粘板动画模板/盘子", "Transform"},
      {"foodIngredientTransform", "砧板/粘板动画模板/食物/点", "Graphic"},
      {"finishedProductTransform", "砧板/粘板动画模板/熟食/熟食", "Transform"},
      {"burntProductTransform", "砧板/粘板动画模板/熟食/烧焦熟食", "Transform"},
      {"rareItemParticleTransform", "砧板/粘板动画模板/ItemSparkleBlue", "Transform"},
      {"smokeParticleSystem", "砧板/粘板动画模板/爆炸烟雾", "ParticleEffect"},
      {"itemAnimator", "砧板/粘板动画模板", "AnimationPlayer"},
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
  static constexpr const char* kCuttingBoardEntry = "砧板进入";
  static constexpr const char* kCuttingBoardToPlate = "砧板换空盘";
  static constexpr const char* kSell = "卖掉食物";

  Engine::SceneObjectRef templateObjTransform;   // the board's node
  Engine::SceneObjectRef cuttingBoardTransform;  // the board template's instance (its node until then)
  Engine::SceneObjectRef plateTransform;
  Engine::SceneObjectRef plateInstance;  // the plate template's instance under plateTransform
  Engine::SceneObjectRef foodIngredientTransform;  // the draggable food point
  Engine::Vector3 foodIngredientTransformLocalScale{1, 1, 1};
  Engine::SceneObjectRef finishedProductTransform;
  Engine::SceneObjectRef burntProductTransform;
  EntityRef<BeginnerGuideFingerView> sellGuideFingerView;
  EntityRef<BeginnerGuideFingerView> putFoodIntoPotGuideFingerView;
  EntityRef<BeginnerGuideFingerView> secondPutFoodIntoPotGuideFingerView;
  Engine::SceneObjectRef onSaleTransform;
  Engine::SceneObjectRef foodTipTextTransform;
  Engine::BehaviourRef<Engine::Label> onSaleValue;
  double V = 0;  // sale value of the dish on the board
  Engine::BehaviourRef<Engine::AnimationPlayer> itemAnimator;
  Engine::SceneObjectRef rareItemParticleTransform;
  Engine::BehaviourRef<Engine::ParticleEffect> smokeParticleSystem;
  std::string cuttingBoardEntry = kCuttingBoardEntry;
  std::string cuttingBoardToPlate = kCuttingBoardToPlate;
  std::string sell = kSell;
  bool isAutoSell = false;  // a chef's dish waits for its automatic sale; the button is ignored
  bool isDragging = false;  // the food is being dragged; no chef takes the board meanwhile
  bool isBurnt = false;
  bool isOnSale = false;    // a dish is on sale: set at take-out, cleared by its sale
  int refreshCount = 0;     // refreshes since the load
};

// The board's world-space unlock panel (component of the CuttingBoardView).
class CuttingBoardUnlock3DView final : public Entity {
 public:
  // Relative to "砧板解锁界面3D".
  static constexpr Engine::BindingRow kRows[] = {
      {"canvas", "3DCanvas", "Canvas"},
      {"esCuttingBoardUnlockInfo", "3DCanvas/ES_CuttingBoardUnlockInfo", "ESCuttingBoardUnlockInfo"},
  };
  Engine::SceneObjectRef templateObjTransform;
  EntityRef<ESCuttingBoardUnlockInfo> esCuttingBoardUnlockInfo;
};

class CuttingBoardUnlock3DViewSystem {
 public:
  // The world-space panel recipe over `node` for the view's board.
  static ET::ETTask Load(CuttingBoardUnlock3DView* self, Engine::SceneObject* node);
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
  // Binds the nodes (throws for a missing one), the drag handler on the food point, the unlock
  // panel, the sale button, the board and plate instances and the ingredient's objects; then
  // Init and Refresh. A key the store does not hold is logged and that object left out; a view
  // disposed meanwhile ends the load.
  static ET::ETTask Load(CuttingBoardView* self, Engine::SceneObject* node);
  static ET::ETTask LoadUnlockInfo(CuttingBoardView* self);
  static ET::ETTask LoadSaleInfo(CuttingBoardView* self);
  static ET::ETTask LoadObj(CuttingBoardView* self);
  // Hides the plate, both dishes and the sparkle.
  static void Init(CuttingBoardView* self);
  // Shown when it has no previous board or that one is unlocked; its board and food exactly when
  // unlocked; the unlock panel and the first drag prompt refreshed.
  static void Refresh(CuttingBoardView* self);
  // The board's side of the start of a cook: the board works from here until its reset ends.
  static void StartProducing(CuttingBoardView* self);
  // The dish comes back from the pot and goes on sale (isAuto: a chef sells it): V is the dish
  // income of the producer that cooked it, halved when burnt, a quarter for a rare burnt dish.
  static void SetMoneyValue(CuttingBoardView* self, bool isBurnt, bool isAuto);
  static void FinishProducing(CuttingBoardView* self, bool isBurnt);
  // The sale button: ignored while the dish waits for its automatic sale.
  static void OnSale(CuttingBoardView* self);
  // A chef's sale of the dish on sale.
  static void AutoOnSale(CuttingBoardView* self);
  // Pays the dish on sale once (money V; a rare unburnt dish also gems) and resets the board;
  // with no dish on sale it does nothing.
  static void Sale(CuttingBoardView* self);
  // Idle again at once; the board stops working 1000 ms later (unscaled), the dish released.
  static void Reset(CuttingBoardView* self);
  static void PlayCuttingBoardEntry(CuttingBoardView* self);
  // Returns the child at `index` of `parent` to its pool, then fetches an instance of `key` (when
  // not empty) under it. A key the store does not hold is logged and nothing is fetched.
  static void RecycleAndNewObj(Engine::SceneObject* parent, int index, std::string_view key);
  static void PlayMoneyParticle(CuttingBoardView* self);
  static bool IsRareItem(const CuttingBoardView* self);
  static void SetHasPutFoodIntoProducer(CuttingBoardView* self);
  static void FoodIngredientDoScale(CuttingBoardView* self, bool isDoScale);
  static void RefreshSellGuide(CuttingBoardView* self);
  static void RefreshPutFoodIntoPotGuide(CuttingBoardView* self);
  static void RefreshSecondPutFoodIntoPotGuide(CuttingBoardView* self);
  // The food ingredient of the board's own world with its FoodId, or null.
  static FoodIngredient* LinkFoodIngredient(CuttingBoard* board);
  // Only the first board of the first world shows prompts, and only while unlocked.
  static bool IsGuideBoard(const CuttingBoard* board);
  static CuttingBoardView* Of(const CuttingBoard* board);
  // The collection of the board's own world, or null.
  static CuttingBoardComponent* BoardsOf(const CuttingBoard* board);
};

// Releases the board and plate instances.
class CuttingBoardViewDestroySystem final : public DestroySystem<CuttingBoardView> {
 protected:
  void Destroy(CuttingBoardView* self) override;
};

}  // namespace Velloran
