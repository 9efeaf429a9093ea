/*
 * Turns readable hex into byte vectors and back, and builds one deterministic SaveInfo tree for
 * the save tests. Hex, Zeros and Cat assemble expected bytes, and ToHex renders bytes as text that
 * Hex can read again. FullTreeBuilder fills its tree from a running counter, so the order of its
 * calls decides the numbers; adding or moving a call shifts the later ones. MakeFullSaveTree
 * starts a fresh builder each time, which makes separate calls yield equal trees that share no
 * records.
 */
#pragma once
// Helpers shared by the save tests: hex byte literals and a full record tree.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_records.h"

namespace Velloran::SaveTest {

using Bytes = std::vector<std::uint8_t>;

// "0B 08 00" -> {0x0B, 0x08, 0x00}; spaces are ignored.
inline Bytes Hex(std::string_view text) {
  Bytes out;
  // The pending upper digit, or -1 when none is waiting; 0 can't mark "none" because it is a valid
  // digit.
  int high = -1;
  for (const char c : text) {
    // Skipped even between the two digits of a byte, so "0 B" also gives 0x0B. Other whitespace,
    // such as a tab or line break, throws below.
    if (c == ' ') continue;
    int v;
    if (c >= '0' && c <= '9') {
      v = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      v = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      v = c - 'a' + 10;
    } else {
      throw std::invalid_argument("not a hex digit in test bytes");
    }
    if (high < 0) {
      high = v;
    } else {
      // For "0B", high is 0 and v is 11, giving 0 * 16 + 11 = 0x0B.
      out.push_back(static_cast<std::uint8_t>(high * 16 + v));
      high = -1;
    }
  }
  // "0B 0" ends with a digit still pending; throwing keeps a typo from silently shortening the
  // expected bytes.
  if (high >= 0) throw std::invalid_argument("odd number of hex digits in test bytes");
  return out;
}

inline Bytes Zeros(std::size_t n) {
  // Parentheses select the count-and-value constructor; braces would treat n as an element.
  return Bytes(n, 0);
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Separators go only between bytes, so {0x0B, 0x08} becomes "0B 08" and empty input gives an empty
// string.
inline std::string ToHex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out.push_back(' ');
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

// A tree that reaches every record type that the file can hold, with every member
// set to a value other than its default (every record and list present, texts in
// ASCII, Chinese and empty form). Values derive from seed so that subtrees differ.
class FullTreeBuilder {
 public:
  // Many component records are written through without being created here, so the SaveInfo
  // constructor must leave them non-null. The counter isn't reset, so a second Build on the same
  // builder gives different numbers.
  std::shared_ptr<SaveInfo> Build() {
    auto root = std::make_shared<SaveInfo>();
    auto& player = *root->PlayerSaveInfo;
    // A quarter is exact in binary, so a round trip can be compared for equality without a
    // tolerance.
    player.money = 1234567.25;
    player.gem = 321;
    player.languageType = 1;
    player.hasRate = true;
    player.MusicOn = false;
    player.SoundOn = true;
    player.VibrationOn = false;
    player.lastLoginTime = 1735300000;

    // Braced lists are evaluated left to right, so World(1) takes the numbers 1 to 65 and World(2)
    // 66 to 130.
    root->WorldComponentSaveInfo->WorldSaveInfos = {World(1), World(2)};
    root->WorldComponentSaveInfo->latestUnlockConfigId = 2;

    auto& stats = *root->GameStatsComponentSaveInfo;
    stats.hasGotMoney = stats.hasWorldProgress = stats.hasClickProducerUpgrade = true;
    stats.hasPutFoodIntoProducer = stats.hasClickChefBtn = true;
    stats.isFirstTimeEnterGame = false;

    auto& ad = *root->AdComponentSaveInfo;
    ad.isRemoveAll = true;
    // Created before its member is written, so this doesn't depend on what the parent's
    // constructor put there.
    ad.AdInterstitialComponentSaveInfo = std::make_shared<AdInterstitialComponentSaveInfo>();
    ad.AdInterstitialComponentSaveInfo->WrapFeatureComponentSaveInfo = Feature();

    for (int i = 0; i < 2; ++i) {
      auto sideBarAd = std::make_shared<SideBarAdSaveInfo>();
      sideBarAd->configId = Next();
      sideBarAd->WrapFeatureComponentSaveInfo = Feature();
      sideBarAd->WrapRepeatedRestTimerSaveInfo = Timer();
      sideBarAd->WrapDailyTimesSaveInfo = Daily();
      sideBarAd->adRewardEvent = i == 0 ? "side_bar_ad_boost" : "";
      root->SideBarAdComponentSaveInfo->SideBarAdSaveInfos.Add(sideBarAd);

      auto message = std::make_shared<SideBarMessageSaveInfo>();
      message->configId = Next();
      message->WrapFeatureComponentSaveInfo = Feature();
      message->WrapRepeatedRestTimerSaveInfo = Timer();
      message->WrapDailyTimesSaveInfo = Daily();
      // Five characters but 15 bytes in UTF-8, so a length counted in characters would not match
      // the bytes.
      message->adRewardEvent = i == 0 ? "侧边栏消息" : "message_2";
      root->SideBarMessageComponentSaveInfo->SideBarMessageSaveInfos.Add(message);

      auto flying = std::make_shared<FlyingObjectSaveInfo>();
      flying->configId = Next();
      flying->WrapRepeatedRestTimerSaveInfo = Timer();
      flying->adRewardEvent = "flying_" + std::to_string(i);
      root->FlyingObjectComponentSaveInfo->FlyingObjectSaveInfos.Add(flying);
    }
    root->FlyingObjectComponentSaveInfo->WrapFeatureComponentSaveInfo = Feature();
    root->FlyingObjectComponentSaveInfo->WrapDailyTimesSaveInfo = Daily();

    auto& store = *root->InGameStoreComponentSaveInfo;
    store.RemoveAdComponentSaveInfo->WrapRepeatedRestTimerSaveInfo = Timer();
    store.ProfitBoostComponentSaveInfo->WrapRepeatedRestTimerSaveInfo = Timer();
    store.WrapFeatureComponentSaveInfo = Feature();
    store.noAdFeatureComponentSaveInfo = Feature();

    root->TimeCycleComponentSaveInfo->DailyMidnightCycleComponentSaveInfo->WrapRepeatedRestTimerSaveInfo =
        Timer();
    root->RateComponentSaveInfo->WrapFeatureComponentSaveInfo = Feature();

    auto& gemItem = *root->GemTradeAdItemSaveInfo;
    gemItem.WrapFeatureComponentSaveInfo = Feature();
    gemItem.configId = 1;
    gemItem.claimedRewardTimes = Next();
    return root;
  }

 private:
  // Increments before returning, so the first number is 1 and no value taken from here equals a
  // zero default.
  std::int32_t Next() { return ++seed_; }

  std::shared_ptr<WrapUnlockComponentSaveInfo> Unlock() {
    auto r = std::make_shared<WrapUnlockComponentSaveInfo>();
    r->isUnlock = true;
    return r;
  }
  std::shared_ptr<WrapLevelComponentSaveInfo> Level() {
    auto r = std::make_shared<WrapLevelComponentSaveInfo>();
    // The added fractions are exact in binary floating point at these sizes: the first call stores
    // 5.5 here and 1007.25 in totalExp.
    r->exp = 0.5f + static_cast<float>(Next());
    r->level = Next();
    r->totalExp = 1000.25f + static_cast<float>(Next());
    r->maxLevel = 200 + Next();
    return r;
  }
  std::shared_ptr<WrapResetComponentSaveInfo> Reset() {
    auto r = std::make_shared<WrapResetComponentSaveInfo>();
    r->reset = Next();
    r->maxReset = Next();
    return r;
  }
  std::shared_ptr<WrapStarComponentSaveInfo> Star() {
    auto r = std::make_shared<WrapStarComponentSaveInfo>();
    r->star = Next();
    r->maxStar = Next();
    r->starProgress = Next();
    r->interval = Next();
    return r;
  }
  std::shared_ptr<WrapFeatureComponentSaveInfo> Feature() {
    auto r = std::make_shared<WrapFeatureComponentSaveInfo>();
    r->configId = Next();
    r->active = true;
    return r;
  }
  std::shared_ptr<WrapRepeatedRestTimerSaveInfo> Timer() {
    auto r = std::make_shared<WrapRepeatedRestTimerSaveInfo>();
    r->restTime = 60000 + Next();
    // The sum needs 64 bits, so a finishTime cut to 32 bits would come back changed.
    r->finishTime = 1735300000000LL + Next();
    r->hasTimer = true;
    return r;
  }
  std::shared_ptr<WrapDailyTimesSaveInfo> Daily() {
    auto r = std::make_shared<WrapDailyTimesSaveInfo>();
    r->times = Next();
    // Fixed while times follows the counter: the first Daily stores 136 times against a maximum of
    // 5. The tree is data to encode, not a plausible game state.
    r->maxTimes = 5;
    return r;
  }

  // Only the world's own configId comes from the caller; the rest follows the counter. Lists get
  // two elements each, so that a mix-up between neighbours shows.
  std::shared_ptr<WorldSaveInfo> World(std::int32_t id) {
    auto world = std::make_shared<WorldSaveInfo>();
    world->configId = id;
    world->WrapUnlockComponentSaveInfo = Unlock();
    world->WrapResetComponentSaveInfo = Reset();
    for (int l = 0; l < 2; ++l) {
      auto line = std::make_shared<ProductionLineSaveInfo>();
      line->configId = Next();
      line->WrapUnlockComponentSaveInfo = Unlock();
      line->isAvailable = true;
      for (int p = 0; p < 2; ++p) {
        auto producer = std::make_shared<ProducerSaveInfo>();
        // In World(1) the first producer gets configId 4, level numbers from 5 to 8, reset 9 and
        // 10, and stars 11 to 14; the second starts at 15.
        producer->configId = Next();
        producer->WrapUnlockComponentSaveInfo = Unlock();
        producer->WrapLevelComponentSaveInfo = Level();
        producer->WrapResetComponentSaveInfo = Reset();
        producer->chefIsunlock = true;
        producer->WrapStarComponentSaveInfo = Star();
        line->ProducerSaveInfos.Add(producer);
      }
      world->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.Add(line);
    }
    // A fresh number, not the id of a line above: in World(1) the lines have 3 and 26, and this is
    // 49.
    world->ProductionLineComponentSaveInfo->latestUnlockConfigId = Next();
    for (int b = 0; b < 2; ++b) {
      auto board = std::make_shared<CuttingBoardSaveInfo>();
      board->configId = Next();
      board->isunlock = true;
      world->CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos.Add(board);
    }
    world->CuttingBoardComponentSaveInfo->latestUnlockConfigId = Next();
    auto& research = *world->ResearchComponentSaveInfo;
    research.configId = Next();
    research.WrapFeatureComponentSaveInfo = Feature();
    research.ResearchPageSaveInfo->configId = Next();
    for (int i = 0; i < 2; ++i) {
      auto item = std::make_shared<ResearchItemSaveInfo>();
      item->configId = Next();
      item->WrapLevelComponentSaveInfo = Level();
      research.ResearchPageSaveInfo->ResearchItemSaveInfos.Add(item);
    }
    return world;
  }

  // The last number handed out.
  std::int32_t seed_ = 0;
};

inline std::shared_ptr<SaveInfo> MakeFullSaveTree() {
  return FullTreeBuilder().Build();
}

}  // namespace Velloran::SaveTest
