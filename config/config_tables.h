/*
 * Defines one distinct class per table and lists them all in TableList, which fixes the load
 * order. Tables with many rows derive from MapTable and are keyed by a record field; the others
 * derive from OneRowTable and have no key. Code that must handle all tables goes through
 * ForEachTableType, which walks TableList at compile time. A new table needs both its macro line
 * and an entry in TableList, because the macro alone does not make it visited.
 */
#pragma once
// The 37 configuration tables. Each table class names its class name (the name
// under which the tables are filed) and its asset key (the class name in lower
// case). TableList gives them in load order.
#include <string_view>
#include <tuple>

#include "config/map_table.h"
#include "config/one_row_table.h"
#include "config/production_records.h"
#include "config/research_store_records.h"

// Defines a real struct, not an alias, so that the name can be forward declared and can carry its
// own constants. The key is passed to the base as a pointer to member, so Doc must be a complete
// type with that field. Name is stringised from Tb, but the asset key is typed by hand and has to
// be kept in step with it.
#define VELLORAN_MAP_TABLE(Tb, Doc, KeyField, assetKey)    \
  struct Tb : MapTable<Doc, &Doc::KeyField> {              \
    using MapTable::MapTable;                              \
    static constexpr std::string_view Name = #Tb;          \
    static constexpr std::string_view AssetKey = assetKey; \
  }

// Same shape as the map version without a key field; the inherited constructors mean the table is
// built exactly as its base is.
#define VELLORAN_ONE_ROW_TABLE(Tb, Doc, assetKey)          \
  struct Tb : OneRowTable<Doc> {                           \
    using OneRowTable::OneRowTable;                        \
    static constexpr std::string_view Name = #Tb;          \
    static constexpr std::string_view AssetKey = assetKey; \
  }

namespace Velloran {

VELLORAN_MAP_TABLE(TbAvailable, DocAvailable, Id, "tbavailable");
VELLORAN_ONE_ROW_TABLE(TbCommonConfig, CommonConfig, "tbcommonconfig");
VELLORAN_MAP_TABLE(TbCuttingBoard, DocCuttingBoard, Id, "tbcuttingboard");
VELLORAN_MAP_TABLE(TbFeature, DocFeature, Id, "tbfeature");
VELLORAN_MAP_TABLE(TbFlyingObject, DocFlyingObject, Id, "tbflyingobject");
VELLORAN_ONE_ROW_TABLE(TbOfflineRevenueConfig, OfflineRevenueConfig, "tbofflinerevenueconfig");
VELLORAN_ONE_ROW_TABLE(TbRateConfig, DocRateConfig, "tbrateconfig");
VELLORAN_MAP_TABLE(TbResearch, DocResearch, Id, "tbresearch");
VELLORAN_MAP_TABLE(TbResearchPage, DocResearchPage, Id, "tbresearchpage");
VELLORAN_MAP_TABLE(TbResearchItem, DocResearchItem, Id, "tbresearchitem");
VELLORAN_ONE_ROW_TABLE(TbResearchConfig, DocResearchConfig, "tbresearchconfig");
VELLORAN_MAP_TABLE(TbRemoveAd, DocRemoveAd, Id, "tbremovead");
VELLORAN_MAP_TABLE(TbGemAd, DocGemAd, Id, "tbgemad");
VELLORAN_MAP_TABLE(TbGemPurchase, DocGemPurchase, Id, "tbgempurchase");
VELLORAN_MAP_TABLE(TbTimeWrap, DocTimeWrap, Id, "tbtimewrap");
VELLORAN_MAP_TABLE(TbProfitBoost, DocProfitBoost, Id, "tbprofitboost");
VELLORAN_ONE_ROW_TABLE(TbStoreConfig, DocStoreConfig, "tbstoreconfig");
VELLORAN_MAP_TABLE(TbUnit, DocUnit, Id, "tbunit");
VELLORAN_MAP_TABLE(TbWorld, DocWorld, Id, "tbworld");
VELLORAN_ONE_ROW_TABLE(TbWorldConfig, DocWorldConfig, "tbworldconfig");
VELLORAN_ONE_ROW_TABLE(TbAdConfig, DocAdConfig, "tbadconfig");
VELLORAN_MAP_TABLE(TbChef, DocChef, Id, "tbchef");
VELLORAN_MAP_TABLE(TbFoodIngredient, DocFoodIngredient, Id, "tbfoodingredient");
VELLORAN_MAP_TABLE(TbProducer, DocProducer, Id, "tbproducer");
VELLORAN_ONE_ROW_TABLE(TbProducerConfig, DocProducerConfig, "tbproducerconfig");
VELLORAN_MAP_TABLE(TbProducerReset, DocProducerReset, Id, "tbproducerreset");
VELLORAN_MAP_TABLE(TbProducerSpeed, DocProducerSpeed, Id, "tbproducerspeed");
VELLORAN_MAP_TABLE(TbProduction, DocProduction, Id, "tbproduction");
VELLORAN_MAP_TABLE(TbProductionLine, DocProductionLine, Id, "tbproductionline");
VELLORAN_MAP_TABLE(TbProgressReward, DocProgressReward, Id, "tbprogressreward");
// Keyed by Progress, not by Id as most map tables are.
VELLORAN_MAP_TABLE(TbProgressRewardInfo, DocProgressRewardInfo, Progress, "tbprogressrewardinfo");
VELLORAN_MAP_TABLE(TbReward, DocReward, Id, "tbreward");
VELLORAN_MAP_TABLE(TbRewardInfo, DocRewardInfo, Id, "tbrewardinfo");
VELLORAN_MAP_TABLE(TbSideBarAd, DocSideBarAd, Id, "tbsidebarad");
VELLORAN_MAP_TABLE(TbSideBarMessage, DocSideBarMessage, Id, "tbsidebarmessage");
// Keyed by the text key; the lookups in l10n.cpp search this table with a string.
VELLORAN_MAP_TABLE(TbL10N, DocL10N, Key, "tbl10n");
VELLORAN_MAP_TABLE(TbNumberUnit, DocNumberUnit, Id, "tbnumberunit");

// The 37 tables in load order.
using TableList = std::tuple<TbAvailable, TbCommonConfig, TbCuttingBoard, TbFeature, TbFlyingObject,
                             TbOfflineRevenueConfig, TbRateConfig, TbResearch, TbResearchPage, TbResearchItem,
                             TbResearchConfig, TbRemoveAd, TbGemAd, TbGemPurchase, TbTimeWrap, TbProfitBoost,
                             TbStoreConfig, TbUnit, TbWorld, TbWorldConfig, TbAdConfig, TbChef,
                             TbFoodIngredient, TbProducer, TbProducerConfig, TbProducerReset, TbProducerSpeed,
                             TbProduction, TbProductionLine, TbProgressReward, TbProgressRewardInfo, TbReward,
                             TbRewardInfo, TbSideBarAd, TbSideBarMessage, TbL10N, TbNumberUnit>;

// Taken from the tuple, so it follows TableList when tables are added or removed.
inline constexpr std::size_t kTableCount = std::tuple_size_v<TableList>;

// The macros supply Name and AssetKey, so Record has to come from the base template. Generic code
// can use this to accept table classes only.
template <class T>
concept ConfigTable = requires {
  typename T::Record;
  { T::Name } -> std::convertible_to<std::string_view>;
  { T::AssetKey } -> std::convertible_to<std::string_view>;
};

// Calls f(std::type_identity<T>{}) for every table type T, in load order.
template <class F>
constexpr void ForEachTableType(F&& f) {
  // Expands to one call per index, from TbAvailable at 0 to TbNumberUnit at 36. The comma fold
  // runs strictly left to right, which is what guarantees load order. std::type_identity carries
  // the type as an empty value, so no table is constructed. The same f is called each time, so
  // state it keeps carries over from one table to the next.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (f(std::type_identity<std::tuple_element_t<I, TableList>>{}), ...);
  }
  (std::make_index_sequence<kTableCount>{});
}

}  // namespace Velloran

#undef VELLORAN_MAP_TABLE
#undef VELLORAN_ONE_ROW_TABLE
