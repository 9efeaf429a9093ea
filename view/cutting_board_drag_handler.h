#pragma once
// CuttingBoardDragHandler: the behaviour on a board's food point that the world-space canvas's
// pointer notices reach. A press enlarges the food; a drag carries it under the finger at its
// depth in screen space with the camera's panning held; the release over a free pot's drop target
// starts a cook there, and the food always goes back to where it was.
#include "framework/entity.h"
#include "model/cutting_board.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/pointer_events.h"
#include "platform/scene_object.h"

namespace Velloran {

class CuttingBoardView;
class Producer;

class CuttingBoardDragHandler final : public Engine::Behaviour,
                                      public Engine::IPointerDownHandler,
                                      public Engine::IPointerUpHandler,
                                      public Engine::IBeginDragHandler,
                                      public Engine::IDragHandler,
                                      public Engine::IEndDragHandler {
 public:
  CuttingBoardDragHandler() = default;
  // A copy keeps no board: a cloned food point drags nothing until a view claims it.
  CuttingBoardDragHandler(const CuttingBoardDragHandler& o) : Behaviour(o) {}

  EntityRef<CuttingBoard> cuttingBoard;
  Engine::SceneObjectRef originalParent;  // the food point's parent when the behaviour was made
  Engine::Vector3 originalPosition{};     // the food point's local position then

  void OnPointerDown(Engine::PointerEventData& event) override;
  void OnPointerUp(Engine::PointerEventData& event) override;
  void OnBeginDrag(Engine::PointerEventData& event) override;
  void OnDrag(Engine::PointerEventData& event) override;
  void OnEndDrag(Engine::PointerEventData& event) override;

  // Panning comes back only from the second put into a pot on, and only for canMove true.
  static void SetCameraCanMove(bool canMove);
  // The free pot whose drop target is `dropped` (its node two levels below the producer's), among
  // the unlocked producers of the current world's unlocked lines; null when there is none.
  static Producer* FreePotUnder(const Engine::SceneObject* dropped);

 protected:
  void OnAwake() override;

 private:
  CuttingBoardView* View() const;
  // The board can take a cook: unlocked, not working, with its ingredient.
  bool BoardCanStart() const;
  void PutBack();
};

}  // namespace Velloran
