#pragma once
// Configuration records of research, rewards, advertising, the store and text (21 types).
//
// Index
//   1. Research ................ DocResearch, DocResearchPage, DocResearchItem, DocResearchConfig
//   2. Rewards ................. DocReward, DocRewardInfo, DocProgressReward, DocProgressRewardInfo
//   3. Advertising ............. DocAdConfig, DocFlyingObject, DocSideBarAd, DocSideBarMessage, DocRateConfig
//   4. Store ................... DocStoreConfig, DocGemAd, DocGemPurchase, DocProfitBoost, DocTimeWrap,
//   DocRemoveAd
//   5. Text .................... DocNumberUnit, DocL10N
//
// Store items and offers read the first info of their reward (InfoIds[0]) for their
// own amount. The flying-object and side-bar rows are keyed by their Type: Id
// equals the Type's number. Texts and lists are views of their table's storage,
// valid for the table's life: whatever keeps one longer copies it.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/bean_base.h"
#include "config/config_enums.h"

#define VELLORAN_FIELD(name) MakeField(#name, &Self::name)

namespace Velloran {

// =============================================================================
// 1. Research
// =============================================================================

struct DocResearch final : Bean<DocResearch> {
  using Self = DocResearch;
  static constexpr std::string_view Name = "DocResearch";

  std::int32_t Id = 0;
  std::int32_t Page1Id = 0;
  std::int32_t Page2Id = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(Page1Id), VELLORAN_FIELD(Page2Id)};
  }
};

// A research page holds the items ItemStartId..ItemEndId.
struct DocResearchPage final : Bean<DocResearchPage> {
  using Self = DocResearchPage;
  static constexpr std::string_view Name = "DocResearchPage";

  std::int32_t Id = 0;
  ResearchPageType Type = ResearchPageType::One;
  std::int32_t ItemStartId = 0;
  std::int32_t ItemEndId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(Type), VELLORAN_FIELD(ItemStartId),
                      VELLORAN_FIELD(ItemEndId)};
  }
};

// One purchasable step of a research line; NextId > 0 means a further step follows.
struct DocResearchItem final : Bean<DocResearchItem> {
  using Self = DocResearchItem;
  static constexpr std::string_view Name = "DocResearchItem";

  std::int32_t Id = 0;
  std::int32_t NextId = 0;
  std::int32_t Level = 0;
  std::int32_t MaxLevel = 0;
  std::string_view Title;
  std::string_view Desc;
  ResearchItemType Type = ResearchItemType::TheRevenueOfACertainProductionLineIncreases;
  CurrencyType CostType = CurrencyType::None;
  double Cost = 0;  // money, before the world multiplier
  std::int32_t CostGem = 0;
  std::int32_t Condition = 0;
  float AddValue = 0;
  float TotalAddValue = 0;  // shown in percent (x 100)
  std::string_view IconPath;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),
                      VELLORAN_FIELD(NextId),
                      VELLORAN_FIELD(Level),
                      VELLORAN_FIELD(MaxLevel),
                      VELLORAN_FIELD(Title),
                      VELLORAN_FIELD(Desc),
                      VELLORAN_FIELD(Type),
                      VELLORAN_FIELD(CostType),
                      VELLORAN_FIELD(Cost),
                      VELLORAN_FIELD(CostGem),
                      VELLORAN_FIELD(Condition),
                      VELLORAN_FIELD(AddValue),
                      VELLORAN_FIELD(TotalAddValue),
                      VELLORAN_FIELD(IconPath)};
  }
};

// Feature switches of research (one-row table TbResearchConfig).
struct DocResearchConfig final : Bean<DocResearchConfig> {
  using Self = DocResearchConfig;
  static constexpr std::string_view Name = "DocResearchConfig";

  std::int32_t ResearchFeatureId = 0;
  std::int32_t ResearchAddOptionFeatureId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(ResearchFeatureId), VELLORAN_FIELD(ResearchAddOptionFeatureId)};
  }
};

// =============================================================================
// 2. Rewards
// =============================================================================

// A reward: its infos are granted and shown in InfoIds order.
struct DocReward final : Bean<DocReward> {
  using Self = DocReward;
  static constexpr std::string_view Name = "DocReward";

  std::int32_t Id = 0;
  std::string_view MainImagePath;
  std::string_view Desc;
  IntListView InfoIds;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(MainImagePath), VELLORAN_FIELD(Desc),
                      VELLORAN_FIELD(InfoIds)};
  }
};

struct DocRewardInfo final : Bean<DocRewardInfo> {
  using Self = DocRewardInfo;
  static constexpr std::string_view Name = "DocRewardInfo";

  std::int32_t Id = 0;
  ERewardInfoType Type = ERewardInfoType::None;
  ERewardInfoPrefabType PrefabType = ERewardInfoPrefabType::None;
  std::string_view Img1Path;
  std::int32_t IntValue1 = 0;  // the part's amount

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(Type), VELLORAN_FIELD(PrefabType),
                      VELLORAN_FIELD(Img1Path), VELLORAN_FIELD(IntValue1)};
  }
};

// The reward points of a progress bar, as DocProgressRewardInfo keys.
struct DocProgressReward final : Bean<DocProgressReward> {
  using Self = DocProgressReward;
  static constexpr std::string_view Name = "DocProgressReward";

  std::int32_t Id = 0;
  IntListView ProgressInfoIdList;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(ProgressInfoIdList)};
  }
};

// One reward point, keyed by Progress (there is no Id).
struct DocProgressRewardInfo final : Bean<DocProgressRewardInfo> {
  using Self = DocProgressRewardInfo;
  static constexpr std::string_view Name = "DocProgressRewardInfo";

  std::int32_t Progress = 0;
  std::int32_t RewardId = 0;

  static constexpr auto Fields() { return std::tuple{VELLORAN_FIELD(Progress), VELLORAN_FIELD(RewardId)}; }
};

// =============================================================================
// 3. Advertising
// =============================================================================

// Pacing of interstitial advertisements (one-row table TbAdConfig).
struct DocAdConfig final : Bean<DocAdConfig> {
  using Self = DocAdConfig;
  static constexpr std::string_view Name = "DocAdConfig";

  std::int32_t AdInterstitialFeatureId = 0;
  std::int64_t AdInterstitialLoopSpawnDuration = 0;        // ms
  std::int64_t AdInterstitialLoopIdleSpeedUpDuration = 0;  // ms
  std::int64_t AdInterstitialUITipDuration = 0;            // ms

  static constexpr auto Fields() {
    return std::tuple{
        VELLORAN_FIELD(AdInterstitialFeatureId), VELLORAN_FIELD(AdInterstitialLoopSpawnDuration),
        VELLORAN_FIELD(AdInterstitialLoopIdleSpeedUpDuration), VELLORAN_FIELD(AdInterstitialUITipDuration)};
  }
};

struct DocFlyingObject final : Bean<DocFlyingObject> {
  using Self = DocFlyingObject;
  static constexpr std::string_view Name = "DocFlyingObject";

  std::int32_t Id = 0;  // equals Type
  EFlyingObjectType Type = EFlyingObjectType::SpeedUp;
  std::int32_t FeatureId = 0;
  std::int32_t RewardDuration = 0;  // s
  std::int32_t RewardValue = 0;     // SpeedUp: percent of speed; FreeMoney: seconds of income
  std::string_view PrefabPath;
  std::int32_t UIInfoSwitcherIndex = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),
                      VELLORAN_FIELD(Type),
                      VELLORAN_FIELD(FeatureId),
                      VELLORAN_FIELD(RewardDuration),
                      VELLORAN_FIELD(RewardValue),
                      VELLORAN_FIELD(PrefabPath),
                      VELLORAN_FIELD(UIInfoSwitcherIndex)};
  }
};

struct DocSideBarAd final : Bean<DocSideBarAd> {
  using Self = DocSideBarAd;
  static constexpr std::string_view Name = "DocSideBarAd";

  std::int32_t Id = 0;  // equals Type
  ESideBarAdType Type = ESideBarAdType::DoubleIncome;
  std::int32_t FeatureId = 0;
  std::int32_t RewardDuration = 0;  // s
  std::int32_t RewardValue = 0;     // factor while running
  std::int32_t GemCost = 0;
  std::int32_t UIInfoSwitcherIndex = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),
                      VELLORAN_FIELD(Type),
                      VELLORAN_FIELD(FeatureId),
                      VELLORAN_FIELD(RewardDuration),
                      VELLORAN_FIELD(RewardValue),
                      VELLORAN_FIELD(GemCost),
                      VELLORAN_FIELD(UIInfoSwitcherIndex)};
  }
};

struct DocSideBarMessage final : Bean<DocSideBarMessage> {
  using Self = DocSideBarMessage;
  static constexpr std::string_view Name = "DocSideBarMessage";

  std::int32_t Id = 0;  // equals Type
  ESideBarMessageType Type = ESideBarMessageType::HoneySeasoning;
  std::int32_t FeatureId = 0;
  std::int32_t RewardMul = 0;
  std::int32_t RewardValue = 0;
  std::int32_t UIInfoSwitcherIndex = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),          VELLORAN_FIELD(Type),
                      VELLORAN_FIELD(FeatureId),   VELLORAN_FIELD(RewardMul),
                      VELLORAN_FIELD(RewardValue), VELLORAN_FIELD(UIInfoSwitcherIndex)};
  }
};

// The rate prompt (one-row table TbRateConfig).
struct DocRateConfig final : Bean<DocRateConfig> {
  using Self = DocRateConfig;
  static constexpr std::string_view Name = "DocRateConfig";

  std::int32_t RateFeatureId = 0;

  static constexpr auto Fields() { return std::tuple{VELLORAN_FIELD(RateFeatureId)}; }
};

// =============================================================================
// 4. Store
// =============================================================================

// Feature switches of the store (one-row table TbStoreConfig).
struct DocStoreConfig final : Bean<DocStoreConfig> {
  using Self = DocStoreConfig;
  static constexpr std::string_view Name = "DocStoreConfig";

  std::int32_t StoreFeatureId = 0;
  std::int32_t NoAdFeatureId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(StoreFeatureId), VELLORAN_FIELD(NoAdFeatureId)};
  }
};

// Gems for watching an advertisement, MaxTimes a day; the store uses row 1.
struct DocGemAd final : Bean<DocGemAd> {
  using Self = DocGemAd;
  static constexpr std::string_view Name = "DocGemAd";

  std::int32_t Id = 0;
  std::int32_t MaxTimes = 0;
  std::int32_t RewardId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(MaxTimes), VELLORAN_FIELD(RewardId)};
  }
};

// A gem pack bought with real money.
struct DocGemPurchase final : Bean<DocGemPurchase> {
  using Self = DocGemPurchase;
  static constexpr std::string_view Name = "DocGemPurchase";

  std::int32_t Id = 0;
  std::string_view ProductId;  // in-app purchase product id, not a table reference
  float Price = 0;
  std::int32_t RewardId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(ProductId), VELLORAN_FIELD(Price),
                      VELLORAN_FIELD(RewardId)};
  }
};

// A profit boost bought with gems; its reward's first IntValue1 is its length in ms.
struct DocProfitBoost final : Bean<DocProfitBoost> {
  using Self = DocProfitBoost;
  static constexpr std::string_view Name = "DocProfitBoost";

  std::int32_t Id = 0;
  std::int32_t Price = 0;  // gems
  std::int32_t RewardId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(Price), VELLORAN_FIELD(RewardId)};
  }
};

// A time warp bought with gems; its reward's first IntValue1 is seconds of income.
struct DocTimeWrap final : Bean<DocTimeWrap> {
  using Self = DocTimeWrap;
  static constexpr std::string_view Name = "DocTimeWrap";

  std::int32_t Id = 0;
  std::int32_t Price = 0;  // gems
  std::int32_t RewardId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(Price), VELLORAN_FIELD(RewardId)};
  }
};

// Row 1 removes advertisements for a time (reward: ms), row 2 for good (reward: gems).
struct DocRemoveAd final : Bean<DocRemoveAd> {
  using Self = DocRemoveAd;
  static constexpr std::string_view Name = "DocRemoveAd";

  std::int32_t Id = 0;
  std::string_view ProductId;  // in-app purchase product id, not a table reference
  float Price = 0;
  std::int32_t RewardId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(ProductId), VELLORAN_FIELD(Price),
                      VELLORAN_FIELD(RewardId)};
  }
};

// =============================================================================
// 5. Text
// =============================================================================

// The suffix of a number divided Id + 1 times by 1000 (Id 0: thousands).
struct DocNumberUnit final : Bean<DocNumberUnit> {
  using Self = DocNumberUnit;
  static constexpr std::string_view Name = "DocNumberUnit";

  std::int32_t Id = 0;
  std::string_view Symbol;

  static constexpr auto Fields() { return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(Symbol)}; }
};

// A localised text, keyed by Key (exact, case-sensitive).
struct DocL10N final : Bean<DocL10N> {
  using Self = DocL10N;
  static constexpr std::string_view Name = "DocL10N";

  std::string_view Key;
  std::string_view OriginText;
  std::string_view TextCn;
  std::string_view TextEn;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Key), VELLORAN_FIELD(OriginText), VELLORAN_FIELD(TextCn),
                      VELLORAN_FIELD(TextEn)};
  }
};

}  // namespace Velloran

#undef VELLORAN_FIELD
