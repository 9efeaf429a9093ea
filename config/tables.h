#pragma once
// Tables: all 37 configuration tables, loaded together in their fixed order.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "config/config_tables.h"

namespace Velloran {

// Returns the bytes of the table asset with that key (for example "tbworld"). The
// bytes are read in place and must stay valid until that table has been read (the
// next call of the loader, or the return of Tables::Load). A loader that cannot
// give the asset throws; the exception's text becomes part of the load error.
using TableBytesLoader = std::function<std::span<const std::uint8_t>(const std::string& assetKey)>;

// Reads one table of type T from an asset's bytes; throws ConfigLoadError.
template <ConfigTable T>
T ReadTable(std::span<const std::uint8_t> bytes) {
  ByteBuf buf(bytes);
  return T(buf, T::AssetKey);
}

class Tables {
 public:
  // Loads the 37 tables in load order, each from the loader's bytes for its key.
  // The first failure throws ConfigLoadError naming the table's key (and, for bad
  // bytes, the row, field and byte offset); no later table is asked for.
  static Tables Load(const TableBytesLoader& loadBytes);

  Tables(Tables&&) noexcept = default;
  Tables& operator=(Tables&&) noexcept = default;

  template <ConfigTable T>
  const T& Get() const noexcept {
    return std::get<T>(tables_);
  }

  const ::Velloran::TbAvailable& TbAvailable() const noexcept { return Get<::Velloran::TbAvailable>(); }
  const ::Velloran::TbCommonConfig& TbCommonConfig() const noexcept {
    return Get<::Velloran::TbCommonConfig>();
  }
  const ::Velloran::TbCuttingBoard& TbCuttingBoard() const noexcept {
    return Get<::Velloran::TbCuttingBoard>();
  }
  const ::Velloran::TbFeature& TbFeature() const noexcept { return Get<::Velloran::TbFeature>(); }
  const ::Velloran::TbFlyingObject& TbFlyingObject() const noexcept {
    return Get<::Velloran::TbFlyingObject>();
  }
  const ::Velloran::TbOfflineRevenueConfig& TbOfflineRevenueConfig() const noexcept {
    return Get<::Velloran::TbOfflineRevenueConfig>();
  }
  const ::Velloran::TbRateConfig& TbRateConfig() const noexcept { return Get<::Velloran::TbRateConfig>(); }
  const ::Velloran::TbResearch& TbResearch() const noexcept { return Get<::Velloran::TbResearch>(); }
  const ::Velloran::TbResearchPage& TbResearchPage() const noexcept {
    return Get<::Velloran::TbResearchPage>();
  }
  const ::Velloran::TbResearchItem& TbResearchItem() const noexcept {
    return Get<::Velloran::TbResearchItem>();
  }
  const ::Velloran::TbResearchConfig& TbResearchConfig() const noexcept {
    return Get<::Velloran::TbResearchConfig>();
  }
  const ::Velloran::TbRemoveAd& TbRemoveAd() const noexcept { return Get<::Velloran::TbRemoveAd>(); }
  const ::Velloran::TbGemAd& TbGemAd() const noexcept { return Get<::Velloran::TbGemAd>(); }
  const ::Velloran::TbGemPurchase& TbGemPurchase() const noexcept { return Get<::Velloran::TbGemPurchase>(); }
  const ::Velloran::TbTimeWrap& TbTimeWrap() const noexcept { return Get<::Velloran::TbTimeWrap>(); }
  const ::Velloran::TbProfitBoost& TbProfitBoost() const noexcept { return Get<::Velloran::TbProfitBoost>(); }
  const ::Velloran::TbStoreConfig& TbStoreConfig() const noexcept { return Get<::Velloran::TbStoreConfig>(); }
  const ::Velloran::TbUnit& TbUnit() const noexcept { return Get<::Velloran::TbUnit>(); }
  const ::Velloran::TbWorld& TbWorld() const noexcept { return Get<::Velloran::TbWorld>(); }
  const ::Velloran::TbWorldConfig& TbWorldConfig() const noexcept { return Get<::Velloran::TbWorldConfig>(); }
  const ::Velloran::TbAdConfig& TbAdConfig() const noexcept { return Get<::Velloran::TbAdConfig>(); }
  const ::Velloran::TbChef& TbChef() const noexcept { return Get<::Velloran::TbChef>(); }
  const ::Velloran::TbFoodIngredient& TbFoodIngredient() const noexcept {
    return Get<::Velloran::TbFoodIngredient>();
  }
  const ::Velloran::TbProducer& TbProducer() const noexcept { return Get<::Velloran::TbProducer>(); }
  const ::Velloran::TbProducerConfig& TbProducerConfig() const noexcept {
    return Get<::Velloran::TbProducerConfig>();
  }
  const ::Velloran::TbProducerReset& TbProducerReset() const noexcept {
    return Get<::Velloran::TbProducerReset>();
  }
  const ::Velloran::TbProducerSpeed& TbProducerSpeed() const noexcept {
    return Get<::Velloran::TbProducerSpeed>();
  }
  const ::Velloran::TbProduction& TbProduction() const noexcept { return Get<::Velloran::TbProduction>(); }
  const ::Velloran::TbProductionLine& TbProductionLine() const noexcept {
    return Get<::Velloran::TbProductionLine>();
  }
  const ::Velloran::TbProgressReward& TbProgressReward() const noexcept {
    return Get<::Velloran::TbProgressReward>();
  }
  const ::Velloran::TbProgressRewardInfo& TbProgressRewardInfo() const noexcept {
    return Get<::Velloran::TbProgressRewardInfo>();
  }
  const ::Velloran::TbReward& TbReward() const noexcept { return Get<::Velloran::TbReward>(); }
  const ::Velloran::TbRewardInfo& TbRewardInfo() const noexcept { return Get<::Velloran::TbRewardInfo>(); }
  const ::Velloran::TbSideBarAd& TbSideBarAd() const noexcept { return Get<::Velloran::TbSideBarAd>(); }
  const ::Velloran::TbSideBarMessage& TbSideBarMessage() const noexcept {
    return Get<::Velloran::TbSideBarMessage>();
  }
  const ::Velloran::TbL10N& TbL10N() const noexcept { return Get<::Velloran::TbL10N>(); }
  const ::Velloran::TbNumberUnit& TbNumberUnit() const noexcept { return Get<::Velloran::TbNumberUnit>(); }

 private:
  Tables() = default;

  TableList tables_;
};

}  // namespace Velloran
