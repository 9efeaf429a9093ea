#pragma once
// The balance report: the game's own formulas evaluated over a set of tables,
// producer by producer and world by world. The figures come from a headless
// model built from the tables (the model's awake systems, no event handlers)
// and read through the formula operations the game calls, so they are the
// game's numbers, not a second implementation of them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/tables.h"
#include "model/currency_info.h"

namespace Velloran::Tools {

// One producer at one level, without a chef and without research.
struct LevelFigures {
  std::int32_t level = 0;
  double levelUpCost = 0;      // money, to go from this level to the next
  double dishIncome = 0;       // money per dish
  float cookingTime = 0;       // s per dish
  double incomePerSecond = 0;  // dish income / cooking time; 0 when the time is not positive
};

struct ProducerFigures {
  std::int32_t id = 0;
  std::int32_t lineId = 0;
  std::int32_t floor = 0;
  std::int32_t maxLevel = 0;
  double unlockCost = 0;  // money
  CurrencyInfo chefCost;
  // At levels 1, 10, 25, 50, 100 and the maximum, those not above the maximum.
  std::vector<LevelFigures> levels;
};

struct PriceFigures {
  std::int32_t id = 0;
  CurrencyInfo cost;
};

// The world after `resets` world resets.
struct ResetFigures {
  std::int32_t resets = 0;
  double multiplier = 0;         // W
  double resetCost = 0;          // money for the next reset
  double incomeAtLevel1 = 0;     // per second, every producer bought, at level 1, no chefs
  double incomeAtMaxLevel = 0;   // per second, every producer bought, at its maximum, no chefs
};

struct WorldFigures {
  std::int32_t id = 0;
  std::vector<PriceFigures> lines;   // unlock prices at no reset, chain order
  std::vector<PriceFigures> boards;  // chain order
  std::vector<ProducerFigures> producers;  // at no reset, chain order
  std::vector<ResetFigures> resets;        // after 0, 1 and 2 resets
};

struct BalanceReport {
  std::vector<WorldFigures> worlds;  // table order
};

// Builds the model from the tables and evaluates it. Runs the framework for
// the duration of the call, so no other game may run in this process at the
// time (std::logic_error). Table and formula errors propagate.
BalanceReport ComputeBalanceReport(const TableBytesLoader& tables);
// The same from the CSV sources in `sourceDir`; throws std::runtime_error
// listing the findings when a source does not read.
BalanceReport ComputeBalanceReportFromSources(const std::filesystem::path& sourceDir);
// The report as text, one section per world and per producer.
std::string FormatBalanceReport(const BalanceReport& report);

}  // namespace Velloran::Tools
