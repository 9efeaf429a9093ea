#pragma once
// Handlers of the cutting-board views and the dish sale.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "view/view_events.h"

namespace Velloran {

// Flies the sale's coins to the HUD when the HUD is loaded.
class CuttingBoardOnSaleEventUIMainFlyMoney final : public AEvent<CuttingBoardOnSaleEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, CuttingBoardOnSaleEvent a) override;
};

// Flies the sale's gems to the HUD when the HUD is loaded.
class CuttingBoardOnSaleGetGemEventUIMainFlyGem final : public AEvent<CuttingBoardOnSaleGetGemEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, CuttingBoardOnSaleGetGemEvent a) override;
};

// Nothing to do for a finger-down.
class TouchFingerDownEventCuttingBoardViewRefresh final : public AEvent<TouchFingerDownEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, TouchFingerDownEvent a) override;
};

namespace Event {

// Refreshes the unlocked board, plays its entry and shows the next board to unlock.
class CuttingBoardUnlockEventCuttingBoardViewRefresh final : public AEvent<CuttingBoardUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, CuttingBoardUnlockEvent a) override;
};

// Refreshes the current world's cutting boards.
class GemRefreshEventCuttingBoardViewRefresh final : public AEvent<GemRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemRefreshEvent a) override;
};

// Refreshes the current world's cutting boards.
class MoneyRefreshEventCuttingBoardViewRefresh final : public AEvent<MoneyRefreshEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, MoneyRefreshEvent a) override;
};

}  // namespace Event

}  // namespace Velloran
