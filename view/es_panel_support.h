#pragma once
// What the kitchen's panels share: the root scene's services they call, the two starting pieces
// of the first world, and showing or hiding a node only when it differs.
#include "framework/entity.h"
#include "platform/scene_object.h"
#include "platform/ui_controls.h"

namespace Velloran {

class CuttingBoard;
class CuttingBoardComponent;
class GameStatsComponent;
class Producer;
class SimpleWidgetBase;
class ViewComponent;

struct ESPanelSupport {
  // The producer whose config id is the first id of the first line of the first world.
  static bool IsFirstProducer(const Producer* producer);
  // The board whose config id is the first id of the first world's boards.
  static bool IsFirstBoard(const CuttingBoard* board);
  // The collection that holds `board`, or null.
  static CuttingBoardComponent* BoardComponentOf(const CuttingBoard* board);
  static bool IsAdEnable();
  // AdComponent.isRemoveAll (ads removed for a time); false without one.
  static bool IsRemoveAll();
  static GameStatsComponent* Stats();
  // On the root scene's services; nothing without them.
  static void PlayUpgradeSound();
  static void PlayMoneyParticle1(Engine::SceneObject* parent);
  static void PlayMoneyParticle3(Engine::SceneObject* parent);
  // Sets the node's active flag when it differs; a null node is skipped.
  static void SetActive(Engine::SceneObject* node, bool active);
  // The view's root node (null, with the binding's log line, when it has none).
  static Engine::SceneObject* Root(ViewComponent* view);
  // The button of a kit widget (null for a widget without one or without its node).
  static Engine::Button* ButtonOf(SimpleWidgetBase* widget);
  // A click on `button` runs action(panel) while the panel lives; a null button binds nothing.
  template <class W, class F>
  static void OnClick(W* panel, Engine::Button* button, F action) {
    if (button == nullptr) return;
    button->onClick.AddListener([ref = EntityRef<W>(panel), action] {
      if (W* live = ref.Get()) action(live);
    });
  }
};

}  // namespace Velloran
