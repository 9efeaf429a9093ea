#pragma once
// A small, valid set of table sources: one world, one line of two producers, and
// one row or two of everything else. Validator tests seed one fault into it.
#include <map>
#include <stdexcept>
#include <string>

#include "tools/core/content_tables.h"

namespace Velloran::Tools::test {

// Returns the one shared map, which is const, so a test that needs a faulty source copies it or
// the text it wants to alter. A new table type needs an entry here, because SmallContent looks
// each one up with at().
inline const std::map<std::string, std::string>& SmallSources() {
  // A static local: built on the first call and kept until the program ends, so returning a
  // reference is sound. The parts have to fit together. Both producers have a maximum level of 2
  // and there are two speed rows, the feature ids name the single feature 1, and research page One
  // covers items 1 to 2 while page Two covers item 3 alone.
  static const std::map<std::string, std::string> sources = {
      {"tbavailable", "Id,CostTime,CostType,Cost,CostReduce\n1,60000,Gem,10,1\n"},
      {"tbcommonconfig",
       "FirstWorldId,OriginMoney,BaseUnlockCost,BaseUnlockCostMul,FloorBalanceMul,BaseUpgradeCost,"
       "BaseUpgradeCostMul,BaseIncome,LevelIncomeMul,BaseIncomeMul,FixIncome,UnitResetBottomNumber,"
       "ProductionLineSpacing,ChefAutoOperateInterval,ClickUITipDuration,SellRareItemGetGemValue,"
       "HoldHandleSpeedUpMul,SideBarMessageDuration,AnimatorSpeedMul,FlyingObjectFeatureId,"
       "FlyingObjectDisappearDuration,FlyingObjectReappearDuration,GemTradeAdItemFeatureId\n"
       "1,0,2.3,3,1,2.5,1,2.5,0.3,1,1,3,12,1,2,1,2,180,2,1,12,240,1\n"},
      {"tbcuttingboard",
       "Id,PreId,NextId,Floor,UnlockCostType,UnlockCostValue,CuttingBoardPath,PlatePath,FoodId\n"
       "1,0,0,1,Money,0,CuttingBoard,Plate,1\n"},
      {"tbfeature", "Id,ActiveId,ActiveValue\n1,1,1\n"},
      {"tbflyingobject",
       "Id,Type,FeatureId,RewardDuration,RewardValue,PrefabPath,UIInfoSwitcherIndex\n1,SpeedUp,1,60,100,Fly,"
       "0\n"},
      {"tbofflinerevenueconfig",
       "OfflineRevenueCalDuration,OfflineRevenueMaxDuration,OfflineRevenueMul,OfflineRevenueAdMul\n60,7200,"
       "30,2\n"},
      {"tbrateconfig", "RateFeatureId\n1\n"},
      {"tbresearch", "Id,Page1Id,Page2Id\n1,1,2\n"},
      {"tbresearchpage", "Id,Type,ItemStartId,ItemEndId\n1,One,1,2\n2,Two,3,3\n"},
      {"tbresearchitem",
       "Id,NextId,Level,MaxLevel,Title,Desc,Type,CostType,Cost,CostGem,Condition,AddValue,TotalAddValue,"
       "IconPath\n"
       "1,2,1,2,Fresh,More,EnhanceTheValueOfIngredients,Money,500,5,0,0.1,0.1,Icon\n"
       "2,0,2,2,Fresh,More,EnhanceTheValueOfIngredients,Money,0,0,0,0,0.1,Icon\n"
       "3,0,1,1,Busy,Faster,ProductionSpeedIncreasesForAllProductionLines,Money,0,0,0,0,0,Icon\n"},
      {"tbresearchconfig", "ResearchFeatureId,ResearchAddOptionFeatureId\n1,1\n"},
      {"tbremovead", "Id,ProductId,Price,RewardId\n1,p.week,2.99,1\n2,p.forever,9.99,1\n"},
      {"tbgemad", "Id,MaxTimes,RewardId\n1,5,1\n"},
      {"tbgempurchase", "Id,ProductId,Price,RewardId\n1,p.gems,0.99,1\n"},
      {"tbtimewrap", "Id,Price,RewardId\n1,50,1\n"},
      {"tbprofitboost", "Id,Price,RewardId\n1,40,1\n"},
      {"tbstoreconfig", "StoreFeatureId,NoAdFeatureId\n1,1\n"},
      {"tbunit", "Id,PreId,NextId\n1,0,0\n"},
      {"tbworld",
       "Id,PreId,NextId,PrefabPath,ProductionLineId,CuttingBoardId,FoodIngredientId,ResearchId,AchievementId,"
       "NextProgress,Offset\n1,0,0,World,1,1,1,1,1,100,0\n"},
      {"tbworldconfig",
       "WorldBaseMul,WorldIdMul,WorldResetMul,WorldResetBaseMul,WorldResetIdMul,WorldResetTimesMul,"
       "WorldProgressFeatureId\n1,13,1,1,13,1,1\n"},
      {"tbadconfig",
       "AdInterstitialFeatureId,AdInterstitialLoopSpawnDuration,AdInterstitialLoopIdleSpeedUpDuration,"
       "AdInterstitialUITipDuration\n1,300000,60000,3000\n"},
      {"tbchef", "Id,UnlockIconPath,UnlockCostType,UnlockCostValue,WorkingInterval\n1,Chef,Money,50,2\n"},
      {"tbfoodingredient",
       "Id,PreId,NextId,FoodIngredientPath,FinishedFoodIngredientPath,BurntFoodIngredientPath,"
       "FinishedProductPath,"
       "BurntProductPath\n1,0,0,Raw,Cooked,Burnt,Dish,DishBurnt\n"},
      {"tbproducer",
       "Id,PreId,NextId,Floor,MaxLevel,MaxReset,OriginItemId,UnlockAvatarPath,ChefId,FoodIngredientId,Random,"
       "StovePath,PotPath\n"
       "1,0,2,1,2,1,1,Avatar,1,1,3,Stove,Pot\n"
       "2,1,0,2,2,1,2,Avatar,1,1,3,Stove,Pot\n"},
      {"tbproducerconfig", "ProducerStarInterval,ProducerRareItemFeatureId\n10,1\n"},
      {"tbproducerreset", "Id,ResetCost,PrefabPath\n1,10,Reset\n"},
      {"tbproducerspeed", "Id,Speed\n1,0.5\n2,0.6\n"},
      {"tbproduction", "Id,PreId,NextId,ProductionPath\n1,0,0,Production\n"},
      {"tbproductionline",
       "Id,PreId,NextId,WorldId,FirstChildId,UnlockCost,UnlockCostUnit,AvailableId,ShowAdInterstitial\n"
       "1,0,0,1,1,0,0,1,false\n"},
      {"tbprogressreward", "Id,ProgressInfoIdList\n1,10\n"},
      {"tbprogressrewardinfo", "Progress,RewardId\n10,1\n"},
      {"tbreward", "Id,MainImagePath,Desc,InfoIds\n1,Reward,,1\n"},
      {"tbrewardinfo", "Id,Type,PrefabType,Img1Path,IntValue1\n1,Gem,One,Icon,10\n"},
      {"tbsidebarad",
       "Id,Type,FeatureId,RewardDuration,RewardValue,GemCost,UIInfoSwitcherIndex\n1,DoubleIncome,1,300,2,10,"
       "0\n"},
      {"tbsidebarmessage",
       "Id,Type,FeatureId,RewardMul,RewardValue,UIInfoSwitcherIndex\n1,HoneySeasoning,1,3,5,0\n"},
      {"tbl10n", "Key,OriginText,TextCn,TextEn\nClose,Close,关闭,Close\n"},
      {"tbnumberunit", "Id,Symbol\n0,K\n1,M\n"},
  };
  return sources;
}

// Builds a fresh content on each call, so a test may change the rows it gets without affecting
// others. It checks only that the sources parse; whether ids and values agree is left to the
// validator tests.
inline ContentTables SmallContent() {
  ContentTables content;
  // One list gathers the findings of all tables, so parsing goes on after a table with a problem.
  Findings findings;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    // The asset key picks the CSV text, and a missing key throws std::out_of_range. The content's
    // own text storage is passed along, so the rows and the storage used for their texts stay in
    // one object.
    content.Rows<T>() = ParseTableCsv<T>(SmallSources().at(std::string(T::AssetKey)), findings, content.Texts());
  });
  // Throws instead of recording a test failure, since this header does not use gtest. A broken
  // fixture would make each test built on it meaningless, so no partial content is returned. The
  // message carries the first finding.
  if (!findings.empty())
    throw std::logic_error("small content does not parse: " + findings.front().ToString());
  return content;
}

}  // namespace Velloran::Tools::test
