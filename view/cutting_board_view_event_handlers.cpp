/*
 * Routes model and view events to the cutting-board visuals. The two sale handlers pass the
 * event's start position and amount straight to the HUD. Money and gem changes share one path that
 * redraws the current world's boards, while an unlock works on the event's own board and then on
 * the row holding it. No handler keeps state; each one finds its views again on every event.
 */
#include "view/cutting_board_view_event_handlers.h"

#include "model/cutting_board.h"
#include "model/world.h"
#include "view/cutting_board_view.h"
#include "view/hud_services.h"
#include "view/world_view.h"

namespace Velloran {

ET::ETTask CuttingBoardOnSaleEventUIMainFlyMoney::Run(EntityScene*, CuttingBoardOnSaleEvent a) {
  HudServices::FlyMoneyToReward(a.startPos, a.number);
  co_return;
}

ET::ETTask CuttingBoardOnSaleGetGemEventUIMainFlyGem::Run(EntityScene*, CuttingBoardOnSaleGetGemEvent a) {
  HudServices::FlyGemToReward(a.startPos, a.number, true);
  co_return;
}

ET::ETTask TouchFingerDownEventCuttingBoardViewRefresh::Run(EntityScene*, TouchFingerDownEvent) { co_return; }

namespace {

// Walks from the world component to its current world and then to that world's view. A missing
// link ends the walk quietly, so a money or gem event that arrives before a world or its view
// exists has no effect.
void RefreshCurrentWorldBoards() {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* world = worlds != nullptr ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
  if (world == nullptr) return;
  if (WorldView* view = WorldViewSystem::Of(world)) WorldViewSystem::RefreshCuttingBoard(view);
}

}  // namespace

ET::ETTask Event::CuttingBoardUnlockEventCuttingBoardViewRefresh::Run(EntityScene*, CuttingBoardUnlockEvent a) {
  CuttingBoard* board = a.data.Get();
  CuttingBoardView* view = CuttingBoardViewSystem::Of(board);
  if (view == nullptr) co_return;
  // The checked reference is taken before Refresh, because the raw board and view pointers are not
  // relied on afterwards. The view is looked up again from it before the entry plays, and the
  // board is read again before its row is sought.
  const EntityRef<CuttingBoard> ref(board);
  CuttingBoardViewSystem::Refresh(view);
  if ((view = CuttingBoardViewSystem::Of(ref.Get())) == nullptr) co_return;
  CuttingBoardViewSystem::PlayCuttingBoardEntry(view);
  board = ref.Get();
  CuttingBoardComponent* boards = CuttingBoardViewSystem::BoardsOf(board);
  if (auto* row = boards != nullptr ? boards->GetComponent<CuttingBoardComponentView>() : nullptr) {
    CuttingBoardComponentViewSystem::ShowNextToUnlockChild(row);
    // The last board has no next one, and the row must still widen to reach it.
    CuttingBoardComponentViewSystem::RefreshContentSizeDelta(row);
  }
}

ET::ETTask Event::GemRefreshEventCuttingBoardViewRefresh::Run(EntityScene*, GemRefreshEvent) {
  RefreshCurrentWorldBoards();
  co_return;
}

ET::ETTask Event::MoneyRefreshEventCuttingBoardViewRefresh::Run(EntityScene*, MoneyRefreshEvent) {
  RefreshCurrentWorldBoards();
  co_return;
}

}  // namespace Velloran
