/*
 * Adds one table row for each lifecycle system of the production model. The includes bring in the
 * headers that declare those systems, and AppendModelTypes then pushes the rows group by group
 * into a table owned by the caller. A new system needs both its header above and a row below.
 */
#include "model/model_catalogue.h"

#include "framework/event_system.h"
#include "model/accumulate_second_component.h"
#include "model/available_component.h"
#include "model/chef.h"
#include "model/cutting_board.h"
#include "model/config_id_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/daily_midnight_cycle_component.h"
#include "model/game_stats_component.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/research_component.h"
#include "model/research_item.h"
#include "model/reward.h"
#include "model/time_cycle_component.h"
#include "model/unit.h"
#include "model/wrap_cool_down_component.h"
#include "model/wrap_counter.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_int.h"
#include "model/wrap_level_component.h"
#include "model/wrap_once_timer.h"
#include "model/wrap_progress_reward_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "model/wrap_unlock_component.h"
#include "model/world.h"
#include "model/wrap_wait_timer.h"

namespace Velloran {

// Rows go behind whatever the table already holds, in the order written. Nothing here looks for
// duplicates, so a second call on the same table appends the whole set again.
void AppendModelTypes(TypeTable& types) {
  // Config-id collections and progression components.
  types.push_back(SystemRow<ConfigIdComponentAwakeSystem>());
  types.push_back(SystemRow<ConfigIdUnlockChildDictComponentAwakeSystem>());
  types.push_back(SystemRow<WrapUnlockComponentAwakeSystem>());
  types.push_back(SystemRow<WrapLevelComponentAwakeSystem>());
  types.push_back(SystemRow<WrapResetComponentAwakeSystem>());
  types.push_back(SystemRow<WrapStarComponentAwakeSystem>());
  // GameStatsComponent creates a child of this feature type in its own Awake, so the row serves
  // that component as well.
  types.push_back(SystemRow<WrapFeatureComponentAwakeSystem>());
  types.push_back(SystemRow<WrapDailyTimesAwakeSystem>());
  types.push_back(SystemRow<WrapProgressRewardComponentAwakeSystem>());
  // The reward info is a class of its own beside the reward component, and each has its own row.
  types.push_back(SystemRow<WrapProgressRewardInfoAwakeSystem>());
  types.push_back(SystemRow<WrapCounterAwakeSystem>());
  types.push_back(SystemRow<WrapIntAwakeSystem>());
  types.push_back(SystemRow<UnitAwakeSystem>());
  types.push_back(SystemRow<UnitComponentAwakeSystem>());
  // Timers and the daily cycle.
  types.push_back(SystemRow<WrapRepeatedTimerDestroySystem>());
  // The rest timer has an awake and a destroy system, and each needs a row; the repeated, once and
  // wait timers are listed with a destroy system alone.
  types.push_back(SystemRow<WrapRepeatedRestTimerAwakeSystem>());
  types.push_back(SystemRow<WrapRepeatedRestTimerDestroySystem>());
  types.push_back(SystemRow<WrapOnceTimerDestroySystem>());
  types.push_back(SystemRow<WrapWaitTimerDestroySystem>());
  types.push_back(SystemRow<WrapCoolDownComponentAwakeSystem>());
  types.push_back(SystemRow<AccumulateSecondComponentAwakeSystem>());
  types.push_back(SystemRow<AvailableComponentAwakeSystem>());
  // Only the awake system that builds the midnight countdown is listed. Its tick handler,
  // DailyMidnightCycleTimer, is a timer handler and so does not belong in this list.
  types.push_back(SystemRow<DailyMidnightCycleComponentAwakeSystem>());
  types.push_back(SystemRow<TimeCycleComponentAwakeSystem>());
  // Wallet and player stats.
  types.push_back(SystemRow<PlayerInfoComponentAwakeSystem>());
  types.push_back(SystemRow<GameStatsComponentAwakeSystem>());
  // Worlds, production lines, producers, chefs, cutting boards, food
  // ingredients, research, rewards and the economy formulas.
  types.push_back(SystemRow<WorldComponentAwakeSystem>());
  // The World entity and the WorldComponent in the row above are separate types; the same pairing
  // recurs below for production lines, cutting boards and food ingredients.
  types.push_back(SystemRow<WorldAwakeSystem>());
  types.push_back(SystemRow<ProductionLineComponentAwakeSystem>());
  types.push_back(SystemRow<ProductionLineAwakeSystem>());
  types.push_back(SystemRow<ProducerAwakeSystem>());
  // Easily misread as the ProductionLineComponent row above: this one is List, not Line, and both
  // are needed.
  types.push_back(SystemRow<ProductionListComponentAwakeSystem>());
  types.push_back(SystemRow<ProducerManufactureComponentAwakeSystem>());
  types.push_back(SystemRow<ChefAwakeSystem>());
  types.push_back(SystemRow<ProducerGemRareItemComponentAwakeSystem>());
  types.push_back(SystemRow<CuttingBoardComponentAwakeSystem>());
  types.push_back(SystemRow<CuttingBoardAwakeSystem>());
  types.push_back(SystemRow<FoodIngredientComponentAwakeSystem>());
  types.push_back(SystemRow<FoodIngredientAwakeSystem>());
  types.push_back(SystemRow<ResearchComponentAwakeSystem>());
  types.push_back(SystemRow<ResearchPageAwakeSystem>());
  types.push_back(SystemRow<ResearchItemAwakeSystem>());
  types.push_back(SystemRow<RewardAwakeSystem>());
  // Rewards and their infos are listed with both an awake and a destroy system, so dropping one
  // row of a pair would leave half of the lifecycle unregistered.
  types.push_back(SystemRow<RewardDestroySystem>());
  types.push_back(SystemRow<RewardInfoAwakeSystem>());
  types.push_back(SystemRow<RewardInfoDestroySystem>());
  types.push_back(SystemRow<NumericalCalculationComponentAwakeSystem>());
  // The economy formulas end the list with a destroy row of their own, next to their awake row.
  types.push_back(SystemRow<NumericalCalculationComponentDestroySystem>());
}

}  // namespace Velloran
