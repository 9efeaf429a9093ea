#pragma once
// GameVarSettings: the game's short name, used in advertisement placement and
// analytics event names. Made by the launcher when it first wakes; lives for
// the whole process. AdType and DesignEventType build the names from it.
#include <string>

namespace Velloran {

class GameVarSettings {
 public:
  static GameVarSettings* Instance() { return instance_; }

  // First call only: becomes Instance and stores the name; later calls do nothing.
  void Init(const std::string& shortenedName);

  // Logs "没有配置产品缩写名" when the name is empty (and still returns it).
  const std::string& GameShortenedName() const;
  void SetGameShortenedName(const std::string& name);
  // The name as stored, without the empty-name error.
  const std::string& StoredName() const { return _gameShortenedName; }

 private:
  bool _isInit = false;
  std::string _gameShortenedName;
  static inline GameVarSettings* instance_ = nullptr;
};

// Rewarded-ad placement names: <short name>_Ad_Rv<suffix>. Built afresh on
// every call; a missing or empty short name logs "没有配置产品缩写名" each
// time and the name then begins with "_Ad_Rv".
class AdType {
 public:
  static std::string AdRewardFormat();
  static std::string DoubleSpeedReward();
  static std::string DoubleIncomeReward();
  static std::string ResearchUpgradeReward();
  static std::string OfflineRevenueReward();
  static std::string ProducerResetReward();
  static std::string GemTradeAdItemReward();
  static std::string ESGemTradeAdItemReward();
  static std::string ProductionLineAvailableAdSkipReward();
  static std::string CuttingBoardUnlockReward();
  static std::string ChefUnlockReward();
  static std::string TempChefReward();
  static std::string HoneySeasoningReward();
  static std::string SuperShovelReward();
  static std::string ALargeMoneyReward();
  static std::string ASmallMoneyReward();
  static std::string ADiamondReward();
  static std::string FreeMoney();
  static std::string SpeedUpCooking();
};

// Analytics event names: <short name>_Event<suffix>, built like AdType's.
// ProducerUnlock's suffix is "3" without an underscore ("<short>_Event3").
class DesignEventType {
 public:
  static std::string DesignEventFormat();
  static std::string ProducerLevelUp();       // values: producer id, new level
  static std::string ProducerReset();         // values: producer id, resets after the reset
  static std::string ProducerUnlock();        // value: producer id
  static std::string ProductionLineUnlock();  // value: production line id
};

}  // namespace Velloran
