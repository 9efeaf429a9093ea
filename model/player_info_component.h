#pragma once
// PlayerInfoComponent (root scene): the wallet and the player's profile,
// written through to PlayerSaveInfo. Every change of money or gems goes
// through SetMoney / SetGem, which round, floor at zero, write the record and
// publish MoneyRefreshEvent / GemRefreshEvent at once; every purchase ends in
// Cost.
#include <cstdint>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"
#include "save/save_records.h"

namespace Velloran {

class PlayerInfoComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::PlayerSaveInfo> PlayerSaveInfo;  // made on awake when null
  double money = 0.0;                                        // whole units, finite, >= 0
  std::int32_t gem = 0;                                      // >= 0
  std::int32_t languageType = 2;                             // a LanguageType value: 1 Cn, 2 En
  std::int64_t lastLoginTime = 0;                            // s since 1970 UTC
  bool hasRate = false;
  bool MusicOn = true;
  bool SoundOn = true;
  bool VibrationOn = true;
};

class PlayerInfoComponentSystem {
 public:
  // The root scene's wallet. Throws std::logic_error when it has none.
  static PlayerInfoComponent* Wallet();

  // Stores value rounded to the nearest integer (ties to even) and floored at
  // 0, checks the first-money flag, writes the record and publishes
  // MoneyRefreshEvent with the rounded value (before the floor). A value that
  // is not a finite number is refused and logged: false, nothing changes.
  static bool SetMoney(PlayerInfoComponent* self, double value);
  // Stores max(0, value), checks the first-gem flag, writes the record and
  // publishes GemRefreshEvent with value.
  static void SetGem(PlayerInfoComponent* self, std::int32_t value);
  static void SetLanguageType(PlayerInfoComponent* self, std::int32_t value);
  static void SetHasRate(PlayerInfoComponent* self, bool value);
  static void SetMusicOn(PlayerInfoComponent* self, bool value);
  static void SetSoundOn(PlayerInfoComponent* self, bool value);
  static void SetVibrationOn(PlayerInfoComponent* self, bool value);
  // lastLoginTime = now in whole seconds; the save code calls it before every
  // write of the save file.
  static void SaveLastLoginTime(PlayerInfoComponent* self);

  // Whether the wallet can pay price. A price that is negative or not a
  // finite number can never be paid; a None price always can. Throws
  // std::out_of_range for a currency type that names no member.
  static bool CanCost(const PlayerInfoComponent* self, const CurrencyInfo& price);
  // Charges price: true when paid. A price the wallet cannot pay, an invalid
  // one and a None price charge nothing and give false.
  static bool Cost(PlayerInfoComponent* self, const CurrencyInfo& price);

  // Copies money, gem, languageType, hasRate, the three switches and
  // lastLoginTime from the linked record, money held to a finite value >= 0
  // (NaN to 0) and gems to >= 0, in the wallet and the record.
  static void DeserializeSaveInfo(PlayerInfoComponent* self);
};

// Makes the record when none is linked and writes the starting values into
// component and record: CommonConfig.OriginMoney, no gems, language 2 (En),
// not rated, the last login now; the three switches stay on.
class PlayerInfoComponentAwakeSystem final : public AwakeSystem<PlayerInfoComponent> {
 protected:
  void Awake(PlayerInfoComponent* self) override;
};

}  // namespace Velloran
