#pragma once
// GameStatsComponent (root scene): the first-time flags that drive the
// beginner guide, written through to GameStatsComponentSaveInfo, and the
// rare-dish feature switch (in no record: inactive again after every load).
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class WrapFeatureComponent;

class GameStatsComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::GameStatsComponentSaveInfo>
      GameStatsComponentSaveInfo;  // made on awake when null
  bool hasGotMoney = false;
  bool hasGotGem = false;
  bool hasWorldProgress = false;
  WrapFeatureComponent* producerRareItemFeatureComponent = nullptr;  // owned child
  bool hasClickSaleBtn = false;
  bool hasClickProducerUpgrade = false;
  bool hasClickProducerTakeOut = false;
  bool hasPutFoodIntoProducer = false;
  bool hasSecondPutFoodIntoProducer = false;
  bool isFirstTimeEnterGame = true;
  bool hasClickChefBtn = false;
  bool hasHoldOnPot = false;
};

class GameStatsComponentSystem {
 public:
  // Write-through setters of the flags.
  static void SetHasGotMoney(GameStatsComponent* self, bool v);
  static void SetHasGotGem(GameStatsComponent* self, bool v);
  static void SetHasWorldProgress(GameStatsComponent* self, bool v);
  static void SetHasClickSaleBtn(GameStatsComponent* self, bool v);
  static void SetHasClickProducerUpgrade(GameStatsComponent* self, bool v);
  static void SetHasClickProducerTakeOut(GameStatsComponent* self, bool v);
  static void SetHasPutFoodIntoProducer(GameStatsComponent* self, bool v);
  static void SetHasSecondPutFoodIntoProducer(GameStatsComponent* self, bool v);
  static void SetIsFirstTimeEnterGame(GameStatsComponent* self, bool v);
  static void SetHasClickChefBtn(GameStatsComponent* self, bool v);
  static void SetHasHoldOnPot(GameStatsComponent* self, bool v);

  // Sets hasGotMoney the first time a positive amount is seen.
  static void CheckMoney(GameStatsComponent* self, double money);
  static void CheckGem(GameStatsComponent* self, std::int32_t gem);
  static void CheckWorldProgress(GameStatsComponent* self, std::int32_t progress);

  // Activate of the rare-dish feature with a producer's id and level.
  static bool ActivateProducerRareItemFeature(GameStatsComponent* self, std::int32_t id, std::int32_t value);
  static bool IsProducerRareItemFeatureActivate(const GameStatsComponent* self);

  // Copies the eleven flags from the linked record.
  static void DeserializeSaveInfo(GameStatsComponent* self);
};

// Makes the record when none is linked and the rare-dish feature child
// (DocProducerConfig.ProducerRareItemFeatureId).
class GameStatsComponentAwakeSystem final : public AwakeSystem<GameStatsComponent> {
 protected:
  void Awake(GameStatsComponent* self) override;
};

}  // namespace Velloran
