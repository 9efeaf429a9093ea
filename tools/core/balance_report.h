#pragma once
// The balance report: the game's own formulas evaluated over a set of tables,
// producer by producer and world by world. The figures come from a headless
// model built from the tables (the model's awake systems, no event handlers)
// and read through the formula operations the game calls, so they are the
// game's numbers, not a second implementation of them.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "config/tables.h"
#include "model/currency_info.h"

namespace Velloran::Tools {

// A price or income at or above this has reached the edge of the double range:
// the factor 1e6 below the largest double is the room for what the report
// leaves out (producer resets, boosts, offers).
inline constexpr double kEconomyCeiling = std::numeric_limits<double>::max() / 1e6;
// World resets for which every figure must stay below kEconomyCeiling.
inline constexpr std::int32_t kRequiredEconomyResets = 200;
// World resets the report evaluates against kEconomyCeiling by default.
inline constexpr std::int32_t kReportedEconomyResets = 10000;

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

// One step of a research line, bought together with the steps before it.
struct ResearchStepFigures {
  std::int32_t itemId = 0;
  std::string desc;           // the step's text
  CurrencyInfo moneyCost;     // its price in money in this world
  std::int32_t gemCost = 0;   // or in gems
  float shownPercent = 0;     // TotalAddValue x 100: the "+N%" the research window shows
  double effect = 0;          // what the game's formula gives, in the line's unit
  double effectPercent = 0;   // the same as a percent of what it changes (points for a chance)
};

// A research line: a chain of steps of one type, in chain order.
struct ResearchLineFigures {
  std::int32_t pageId = 0;
  std::string title;
  std::string type;   // the ResearchItemType member
  std::string reads;  // what the formula changes ("dish income, more by"); empty when no formula reads the type
  std::string unit;   // of `effect`: "%" or "s"
  std::vector<ResearchStepFigures> steps;
};

// The first world reset at which a figure of the report reaches kEconomyCeiling.
struct EconomyLimit {
  std::int32_t searched = 0;          // the search covered resets 0 to searched - 1
  std::optional<std::int32_t> reset;  // none when no evaluated reset reaches it
  std::string figure;                 // the figure that reaches it first ("world reset cost", ...)
  bool resetCost = false;             // that figure is the world reset cost
};

struct WorldFigures {
  std::int32_t id = 0;
  std::vector<PriceFigures> lines;   // unlock prices at no reset, chain order
  std::vector<PriceFigures> boards;  // chain order
  std::vector<ProducerFigures> producers;  // at no reset, chain order
  std::vector<ResetFigures> resets;        // after 0, 1 and 2 resets
  std::vector<ResearchLineFigures> research;  // at no reset, page by page, lines in item order
  EconomyLimit limit;
};

struct BalanceReport {
  std::vector<WorldFigures> worlds;  // table order
};

// Builds the model from the tables and evaluates it, and each world against
// kEconomyCeiling for resets 0 to economyResets - 1. Runs the framework for
// the duration of the call, so no other game may run in this process at the
// time (std::logic_error). Table and formula errors propagate.
BalanceReport ComputeBalanceReport(const TableBytesLoader& tables,
                                   std::int32_t economyResets = kReportedEconomyResets);
// The same from the CSV sources in `sourceDir`; throws std::runtime_error
// listing the findings when a source does not read.
BalanceReport ComputeBalanceReportFromSources(const std::filesystem::path& sourceDir);
// The report as text, one section per world, per producer and per research line.
std::string FormatBalanceReport(const BalanceReport& report);

}  // namespace Velloran::Tools
