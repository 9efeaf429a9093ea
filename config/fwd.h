/*
 * Lets a header mention the configuration types by pointer or reference without including the
 * record and table headers. Code that creates one, reads its members or needs its size must
 * include the defining header. If a type is renamed, its old line here still compiles as an
 * unrelated type that is never defined, so rename both together.
 */
#pragma once
// Declarations of the configuration layer's types.

namespace Velloran {

class ByteBuf;
class SerializationException;
// Catching this error needs its full definition, since a handler can't name an incomplete type.
class ConfigLoadError;
class Tables;

struct CommonConfig;
struct DocAvailable;
struct DocChef;
struct DocCuttingBoard;
struct DocFeature;
struct DocFoodIngredient;
struct DocProducer;
struct DocProducerConfig;
struct DocProducerReset;
struct DocProducerSpeed;
struct DocProduction;
struct DocProductionLine;
struct DocUnit;
struct DocWorld;
struct DocWorldConfig;
struct OfflineRevenueConfig;
struct DocAdConfig;
struct DocFlyingObject;
struct DocGemAd;
struct DocGemPurchase;
struct DocL10N;
struct DocNumberUnit;
struct DocProfitBoost;
struct DocProgressReward;
struct DocProgressRewardInfo;
struct DocRateConfig;
struct DocRemoveAd;
struct DocResearch;
struct DocResearchConfig;
struct DocResearchItem;
struct DocResearchPage;
struct DocReward;
struct DocRewardInfo;
struct DocSideBarAd;
struct DocSideBarMessage;
struct DocStoreConfig;
struct DocTimeWrap;

// These work because config_tables.h defines each table as a struct; turning one into an alias
// would conflict with its line here.
struct TbAvailable;
struct TbCommonConfig;
struct TbCuttingBoard;
struct TbFeature;
struct TbFlyingObject;
struct TbOfflineRevenueConfig;
struct TbRateConfig;
struct TbResearch;
struct TbResearchPage;
struct TbResearchItem;
struct TbResearchConfig;
struct TbRemoveAd;
struct TbGemAd;
struct TbGemPurchase;
struct TbTimeWrap;
struct TbProfitBoost;
struct TbStoreConfig;
struct TbUnit;
struct TbWorld;
struct TbWorldConfig;
struct TbAdConfig;
struct TbChef;
struct TbFoodIngredient;
struct TbProducer;
struct TbProducerConfig;
struct TbProducerReset;
struct TbProducerSpeed;
struct TbProduction;
struct TbProductionLine;
struct TbProgressReward;
struct TbProgressRewardInfo;
struct TbReward;
struct TbRewardInfo;
struct TbSideBarAd;
struct TbSideBarMessage;
struct TbL10N;
struct TbNumberUnit;

}  // namespace Velloran
