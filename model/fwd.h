/*
 * Forward declarations that let a header name these types in pointers and references without
 * including their definitions. Code that reads a field, calls a member or needs the size must
 * still include the defining header.
 */
#pragma once
// The production model's entity classes.
namespace Velloran {

class AccumulateSecondComponent;
class AvailableComponent;
class Chef;
class ConfigIdChildDictComponent;
class ConfigIdComponent;
class ConfigIdUnlockChildDictComponent;
class CuttingBoard;
class DailyMidnightCycleComponent;
class GameStatsComponent;
class PlayerInfoComponent;
class Producer;
class ProducerManufactureComponent;
class ProductionLine;
class ResearchItem;
class TimeCycleComponent;
class Unit;
class UnitComponent;
class World;
class WrapCoolDownComponent;
class WrapCounter;
class WrapDailyTimes;
class WrapFeatureComponent;
class WrapInt;
class WrapLevelComponent;
class WrapOnceTimer;
class WrapProgressComponent;
class WrapProgressRewardComponent;
class WrapProgressRewardInfo;
class WrapRandomChooseList;
class WrapRepeatedRestTimer;
class WrapRepeatedTimer;
class WrapResetComponent;
class WrapStarComponent;
class WrapUnlockComponent;
class WrapWaitTimer;

// Declared with struct, unlike the classes above; keep the keyword in step with the definition.
struct CurrencyInfo;

}  // namespace Velloran
