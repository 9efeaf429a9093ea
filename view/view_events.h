#pragma once
// The view's and windows' events that carry no window: input, dish sale, reward
// flights and settings. Reference fields are checked handles to live entities.
#include <cstdint>

#include "framework/entity.h"
#include "framework/vector_types.h"
#include "model/producer.h"
#include "model/world.h"

namespace Velloran {

// A finger touched the screen.
struct TouchFingerDownEvent {
  Vector2 screenPosition;  // screen position; sent as (0, 0)
};

// A finger moved on the screen.
struct TouchFingerMoveEvent {
  Vector2 screenPosition;  // screen position; sent as (0, 0)
};

// A finger left the screen.
struct TouchFingerUpEvent {
  Vector2 screenPosition;  // the finger's screen position, pixels
};

// Camera panning chose a new target.
struct TouchMoveTargetPosEvent {
  Vector3 data;  // the camera's new target position, already clamped to its range
};

// Food was put into a producer's pot.
struct PutFoodIntoProducerEvent {};

// A dish was sold: coins fly to the HUD.
struct CuttingBoardOnSaleEvent {
  std::int32_t number = 0;  // how many coins fly
  Vector3 startPos;  // world position of the sold dish
};

// A sold dish earned gems: gems fly to the HUD.
struct CuttingBoardOnSaleGetGemEvent {
  std::int32_t number = 0;  // how many gems fly
  Vector3 startPos;  // world position of the sold dish
};

// The offline revenue was collected.
struct GetOfflineMoneyRefreshEvent {};

// The flying object's free money was collected.
struct GetFlyingObjectFreeMoneyRefreshEvent {};

// A side-bar message's money was collected.
struct GetSidebarMessageMoneyRefreshEvent {};

// A side-bar message's gems were collected.
struct GetSidebarMessageGemRefreshEvent {};

// The new-producer window was closed.
struct CloseUINewProducerUnlockEvent {
  EntityRef<Producer> data;  // the producer that the window showed
};

// The cutting boards of the current world should load.
struct EnterGameLoadCuttingBoardEvent {
  EntityRef<World> data;  // always sent empty
};

// The research window reports a successful upgrade.
struct ResearchUpgradeSuccessEvent {};

// The sound setting changed.
struct OnSoundValueChangeEvent {
  bool data = false;  // sound switched on (true) or off
};

}  // namespace Velloran
