/*
 * Evaluates the model's own price, income and research formulas over a set of tables and turns the
 * results into plain figures and text. ComputeBalanceReport keeps a ReportModel alive while
 * ReportOf works through each world: buy everything, read the figures at reset 0, add the rows for
 * later resets, then search for the first reset whose figures reach the ceiling. The helpers write
 * levels, reset counts and research straight into that one live model, so each has to put back
 * what the next relies on: producers at level 1, nothing researched. FormatBalanceReport needs no
 * model, just the finished figures.
 */
#include "tools/core/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "config/config_catalogue.h"
#include "config/tavisk_config_component.h"
#include "framework/event_system.h"
#include "framework/framework_catalogue.h"
#include "framework/game.h"
#include "framework/log.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "framework/timer.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/model_catalogue.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/research_component.h"
#include "model/research_item.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_unlock_component.h"
#include "platform/clock.h"
#include "save/save_catalogue.h"
#include "tools/core/content_tables.h"

namespace Velloran::Tools {

namespace {

using Calc = NumericalCalculationComponentProducerSystem;
using Cook = NumericalCalculationComponentProducerManufactureSystem;

// Must stay ascending: ReportLevels takes the last level it kept as the highest one.
constexpr std::int32_t kReportLevels[] = {1, 10, 25, 50, 100};
// The highest reset count in the multiplier table. Reset 0 comes from FiguresOf and the loop in
// ReportOf adds 1 and 2, which makes three rows.
constexpr std::int32_t kReportResets = 2;
// 2026-01-01 00:00:00 UTC: the report reads no clock, but the wallet's awake stamps one.
constexpr std::int64_t kReportClockMs = 1767225600000LL;

// Keeps the errors the model logs; drops the rest.
class ErrorCollector final : public ILogOutput {
 public:
  void Info(std::string_view) override {}
  void Warning(std::string_view) override {}
  // Copies the text, because a string_view does not own its characters and ThrowOnErrors reads
  // them later.
  void Error(std::string_view msg) override { errors.emplace_back(msg); }
  std::vector<std::string> errors;
};

// The framework with the model's systems, a root scene with the tables, a
// wallet, the formulas and the worlds; torn down on destruction. The log goes
// to an ErrorCollector meanwhile, then back to the engine console.
class ReportModel {
 public:
  explicit ReportModel(const TableBytesLoader& tables) {
    // Stands before any global is touched. Throwing here skips TearDown, so a game that is already
    // running is left as it was.
    if (Game::SingletonCount() != 0) throw std::logic_error("the balance report needs a process without a running game");
    // Installed first, so that errors logged while the framework and the tables are set up are
    // collected too.
    LogPrinter::Setup(log_);
    Engine::Clock::SetWall(&clock_);
    Engine::Clock::SetZone(&zone_);
    // A constructor that throws never gets its destructor run, so the catch block tears the
    // framework down by hand before passing the exception on.
    try {
      Game::AddSingleton<TimeInfo>();
      Game::AddSingleton<ObjectPool>();
      Game::AddSingleton<IdGenerator>();
      Game::AddSingleton<EntityEventSystem>();
      TypeTable types;
      AppendFrameworkTypes(types);
      AppendConfigTypes(types);
      AppendSaveTypes(types);
      AppendModelTypes(types);
      // The collected types are handed over before the root scene and its components are added, so
      // the event system already knows them when the entities come up.
      EntityEventSystem::Instance()->AddTypes(types);
      Game::AddSingleton<Root>();
      Game::AddSingleton<TimerComponent>();
      EntityScene* scene = Root::RootScene();
      scene->AddComponent<TimeScaleComponent>();
      scene->AddComponent<TaviskConfigComponent>()->LoadFrom(tables);
      scene->AddComponent<PlayerInfoComponent>();
      scene->AddComponent<NumericalCalculationComponent>();
      // Nothing here creates a world by hand: the worlds the report walks come from adding this
      // component, which is why the tables are loaded before it.
      worlds_ = scene->AddComponent<WorldComponent>();
      // A logged error does not stop the set-up by itself; this turns it into an exception before
      // any figure is read.
      ThrowOnErrors();
    } catch (...) {
      TearDown();
      throw;
    }
  }
  ~ReportModel() { TearDown(); }
  ReportModel(const ReportModel&) = delete;
  ReportModel& operator=(const ReportModel&) = delete;

  WorldComponent* Worlds() const { return worlds_; }

  // std::runtime_error listing what the model logged as errors, if anything.
  void ThrowOnErrors() const {
    if (log_->errors.empty()) return;
    std::string text = "the model logged errors over these tables:";
    for (const std::string& e : log_->errors) text += "\n  " + e;
    throw std::runtime_error(text);
  }

 private:
  // Runs once per object, from the constructor's catch block or from the destructor. The static
  // Instance pointers are cleared so a later report in the same process starts without them. The
  // clock and zone are unset because they point at members about to be destroyed. The log goes
  // last, so errors logged during closing still reach the collector.
  void TearDown() {
    Game::Close();
    Game::Reset();
    TimeScaleComponent::Instance = nullptr;
    TaviskConfigComponent::Instance = nullptr;
    Engine::Clock::SetWall(nullptr);
    Engine::Clock::SetZone(nullptr);
    LogPrinter::Setup(nullptr);
  }

  std::shared_ptr<ErrorCollector> log_ = std::make_shared<ErrorCollector>();
  Engine::ManualWallClock clock_{kReportClockMs};
  Engine::FixedTimeZone zone_{0};
  WorldComponent* worlds_ = nullptr;
};

// The report changes nothing while it walks: the children stay live.
template <class T>
std::vector<T*> ChildrenOf(const ConfigIdChildDictComponent* dict) {
  // A list of plain pointers taken from the dictionary; it owns nothing and is usable only while
  // the model lives.
  std::vector<T*> out;
  for (const EntityRef<T>& child : ConfigIdChildDictComponentSystem::Children<T>(dict)) out.push_back(child.Get());
  return out;
}

// A world without a production line component gives an empty list, so loops over its lines simply
// do nothing.
std::vector<ProductionLine*> LinesOf(const World* world) {
  const ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  return lines ? ChildrenOf<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines)) : std::vector<ProductionLine*>{};
}

std::vector<Producer*> ProducersOf(const ProductionLine* line) {
  return ChildrenOf<Producer>(ProductionLineSystem::GetChildDict(line));
}

// Writes the field directly: no price is paid and no range is checked, so callers must pass a
// level from 1 to the producer's maximum.
void SetLevel(Producer* producer, std::int32_t level) { producer->GetComponent<WrapLevelComponent>()->level = level; }
// Writes the count without performing a reset, so nothing else in the world changes and the count
// can go down again, as the search in LimitOf needs.
void SetResets(World* world, std::int32_t resets) { world->GetComponent<WrapResetComponent>()->reset = resets; }

// The maximum is appended unless it is already the last level kept. A maximum of 60 gives 1, 10,
// 25, 50, 60; a maximum of 50 gives 1, 10, 25, 50 without a repeat; a maximum of 0 gives an empty
// list.
std::vector<std::int32_t> ReportLevels(std::int32_t maxLevel) {
  std::vector<std::int32_t> levels;
  for (std::int32_t level : kReportLevels)
    if (level <= maxLevel) levels.push_back(level);
  if (maxLevel >= 1 && (levels.empty() || levels.back() != maxLevel)) levels.push_back(maxLevel);
  return levels;
}

// Leaves the producer at `level`, because the formulas read the level from the model. The caller
// sets it back to 1 after its last call.
LevelFigures FiguresAt(Producer* producer, std::int32_t level) {
  SetLevel(producer, level);
  LevelFigures f;
  f.level = level;
  f.levelUpCost = ProducerSystem::GetLevelUpCost(producer).moneyValue;
  f.dishIncome = Calc::GetProducerIncome(producer);
  f.cookingTime = Cook::GetProducerManufactureAProductFinishTime(producer);
  f.incomePerSecond = f.cookingTime > 0.0f ? f.dishIncome / f.cookingTime : 0.0;
  return f;
}

// Every line and producer of the world bought, without events.
void BuyEverything(World* world) {
  // Called once per world before any figure is read, and nothing undoes it, so every reset count
  // is evaluated on the same fully bought world.
  ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  for (ProductionLine* line : LinesOf(world)) {
    WrapUnlockComponentSystem::Unlock(line->GetComponent<WrapUnlockComponent>(), lines);
    for (Producer* producer : ProducersOf(line))
      WrapUnlockComponentSystem::Unlock(producer->GetComponent<WrapUnlockComponent>(), line);
  }
}

// The formula sums over the whole world, so all levels are set before it is read once. Afterwards
// every producer goes to level 1, whatever it had before, which is the state the other figures
// start from.
double IncomeWithEveryProducerAt(World* world, bool atMax) {
  for (ProductionLine* line : LinesOf(world))
    for (Producer* producer : ProducersOf(line))
      SetLevel(producer, atMax ? producer->GetComponent<WrapLevelComponent>()->maxLevel : 1);
  const double income = Calc::GetTotalIncomeInSecondPerWorld(world);
  for (ProductionLine* line : LinesOf(world))
    for (Producer* producer : ProducersOf(line)) SetLevel(producer, 1);
  return income;
}

// Reads the reset count from the model instead of taking it as a parameter, so SetResets has to
// come first. Producers are at level 1 on return.
ResetFigures ResetFiguresOf(World* world) {
  ResetFigures r;
  r.resets = WorldSystem::GetResetCount(world);
  r.multiplier = WorldSystem::GetMulValue(world);
  r.resetCost = WorldSystem::GetResetCost(world).moneyValue;
  r.incomeAtLevel1 = IncomeWithEveryProducerAt(world, false);
  r.incomeAtMaxLevel = IncomeWithEveryProducerAt(world, true);
  return r;
}

// --- research ---------------------------------------------------------------------

std::vector<ResearchPage*> PagesOf(const World* world) {
  // Stays empty for a world without a research component; null entries in the page dictionary are
  // skipped.
  std::vector<ResearchPage*> pages;
  if (const ResearchComponent* research = WorldSystem::GetResearchComponent(world)) {
    research->researchPageDict.ForEach([&](ResearchPageType, ResearchPage* const& page) {
      if (page != nullptr) pages.push_back(page);
    });
  }
  return pages;
}

// The page's items as lines: each chain from an item that no other item names as
// its next, along NextId, in the order of the lines' first items.
std::vector<std::vector<ResearchItem*>> LinesOf(const ResearchPage* page) {
  std::map<std::int32_t, ResearchItem*> byId;
  // The ids that some item names as its next. With items 1, 2, 3 chained and 4 alone this holds 2
  // and 3, so lines start at 1 and 4 and come out as {1, 2, 3} and {4}.
  std::set<std::int32_t> named;
  for (ResearchItem* item : page->researchList) {
    // If two items share an id, emplace keeps the first, and links to that id lead there.
    byId.emplace(item->configId, item);
    if (ResearchItemSystem::DocData(item).NextId > 0) named.insert(ResearchItemSystem::DocData(item).NextId);
  }
  std::vector<std::vector<ResearchItem*>> lines;
  for (ResearchItem* item : page->researchList) {
    // Only an unnamed item starts a line, so items that form a closed ring, each named by another,
    // appear in no line.
    if (named.contains(item->configId)) continue;
    std::vector<ResearchItem*>& line = lines.emplace_back();
    std::set<std::int32_t> seen;
    // `seen` ends the walk when a chain turns back on itself: 1 to 2 to 3 to 2 yields 1, 2, 3 and
    // stops. Without it the loop would not end.
    for (ResearchItem* step = item; step != nullptr && seen.insert(step->configId).second;) {
      line.push_back(step);
      const auto next = byId.find(ResearchItemSystem::DocData(step).NextId);
      // An id that is not on this page, including the 0 of a last item, ends the line.
      step = next == byId.end() ? nullptr : next->second;
    }
  }
  return lines;
}

void SetResearched(ResearchPage* page, ResearchItem* item, bool researched) {
  // Research is marked by the item's level alone, with no cost taken. The page's to-unlock list is
  // refilled afterwards because this write goes past the page.
  ResearchItemSystem::GetLevelComponent(item)->level = researched ? ResearchItemSystem::kResearchedLevel : 1;
  ResearchPageSystem::PopulateToUnlockList(page);
}

// What the formulas that read research give for one producer.
struct ResearchProbe {
  double dishIncome = 0;
  float onceTime = 0;
  float takeOutTime = 0;
  std::int32_t glowingChance = 0;
  float glowingPriceMul = 0;  // the factor the dish income formula applies to a glowing dish
};

ResearchProbe Probe(World* world, Producer* producer) {
  // The values must follow the field order of ResearchProbe. The added 1 turns the research sum
  // into a factor: a sum of 0.5 becomes 1.5, and no research gives 1, which PercentMore can divide
  // by.
  return {Calc::GetProducerIncome(producer), Cook::GetProducerManufactureOnceTime(producer),
          Calc::GetProducerTakeOutTime(producer), Calc::GetExcellentStateOfCooking(producer),
          Calc::ResearchSum(world, ResearchItemType::IncreaseInThePriceOfGlowingDishes) + 1.0f};
}

// 120 against 100 gives 20. A zero base gives 0 instead of a division by zero.
double PercentMore(double now, double before) { return before != 0 ? (now / before - 1.0) * 100.0 : 0.0; }

// Sets what the formula of `type` changes, in which unit, and its effect from `before` to `now`.
void Effect(ResearchItemType type, const ResearchProbe& before, const ResearchProbe& now, ResearchLineFigures& line,
            ResearchStepFigures* step) {
  // Both stay 0 for a type that no case below handles.
  double effect = 0, percent = 0;
  switch (type) {
    case ResearchItemType::EnhanceTheValueOfIngredients:
    case ResearchItemType::IncreaseInPriceOfAllDishes:
      line.reads = "dish income, more by";
      line.unit = "%";
      effect = percent = PercentMore(now.dishIncome, before.dishIncome);
      break;
    case ResearchItemType::IncreaseTheCookingSpeedOfAllPots:
      line.reads = "cooking time, less by";
      line.unit = "%";
      // A shorter time comes out of PercentMore as negative, so the sign is turned: from 10 s to 8
      // s is 20 less.
      effect = percent = -PercentMore(now.onceTime, before.onceTime);
      break;
    case ResearchItemType::TheCountdownOfThePastePotIsExtended:
      line.reads = "time to take a dish out before it burns, longer by";
      line.unit = "s";
      // The one case where the two numbers differ in unit: from 4 s to 6 s the effect is 2 seconds
      // and the percent 50.
      effect = static_cast<double>(now.takeOutTime) - before.takeOutTime;
      percent = PercentMore(now.takeOutTime, before.takeOutTime);
      break;
    case ResearchItemType::TheChanceOfGlowingDishesIncreases:
      line.reads = "glowing-dish chance, higher by";
      line.unit = "%";
      // A plain difference in points, not a ratio: a chance going from 5 to 8 gives 3.
      effect = percent = now.glowingChance - before.glowingChance;
      break;
    case ResearchItemType::IncreaseInThePriceOfGlowingDishes:
      line.reads = "glowing-dish income, more by";
      line.unit = "%";
      effect = percent = PercentMore(now.glowingPriceMul, before.glowingPriceMul);
      break;
    default:
      // An empty `reads` is the signal by which ResearchText prints that no formula reads the
      // type.
      line.reads.clear();
      line.unit.clear();
  }
  // Without a step only the line's labels are set.
  if (step != nullptr) {
    step->effect = effect;
    step->effectPercent = percent;
  }
}

// The research lines of the world's pages. With `effects`, every line's steps
// are researched one after the other on the first producer and each formula
// that reads the line's type is evaluated after each step; the research is
// left as it was found (nothing researched).
std::vector<ResearchLineFigures> ResearchOf(World* world, Producer* probe, bool effects) {
  std::vector<ResearchLineFigures> out;
  for (ResearchPage* page : PagesOf(world)) {
    for (const std::vector<ResearchItem*>& items : LinesOf(page)) {
      // The first item's type and title stand for the whole line, and its type selects the formula
      // for every step.
      const DocResearchItem& first = ResearchItemSystem::DocData(items.front());
      ResearchLineFigures line;
      line.pageId = page->configId;
      line.title = first.Title;
      line.type = EnumToString(first.Type);
      // Taken once per line, before any step is researched, so each step's effect is the total of
      // the line up to that step and not the step's own share.
      const ResearchProbe before = effects && probe ? Probe(world, probe) : ResearchProbe{};
      for (ResearchItem* item : items) {
        const DocResearchItem& doc = ResearchItemSystem::DocData(item);
        // This reference is good for one pass only, since the next emplace_back may move the
        // steps.
        ResearchStepFigures& step = line.steps.emplace_back();
        step.itemId = item->configId;
        step.desc = doc.Desc;
        step.moneyCost = ResearchItemSystem::GetCostValue(item, CurrencyType::Money);
        step.gemCost = doc.CostGem;
        step.shownPercent = doc.TotalAddValue * 100.0f;
        if (effects && probe) {
          SetResearched(page, item, true);
          Effect(first.Type, before, Probe(world, probe), line, &step);
        }
      }
      // Fills in the labels even when no effects were measured; the empty probes don't matter
      // because no step is passed.
      Effect(first.Type, {}, {}, line, nullptr);
      // Done before the next line takes its baseline, which would otherwise already contain this
      // line's research.
      if (effects)
        for (ResearchItem* item : items) SetResearched(page, item, false);
      out.push_back(std::move(line));
    }
  }
  return out;
}

// --- figures -------------------------------------------------------------------------

// Prices, incomes and research costs of the world at its current reset count
// (every line and producer bought, producers at level 1 afterwards).
WorldFigures FiguresOf(World* world, bool researchEffects) {
  WorldFigures figures;
  figures.id = WorldSystem::ConfigId(world);
  // The first producer met serves as the sample for all research effects. It stays null in a world
  // without producers, and then no effects are measured.
  Producer* probe = nullptr;
  for (ProductionLine* line : LinesOf(world)) {
    figures.lines.push_back({ProductionLineSystem::ConfigId(line), ProductionLineSystem::GetUnlockCost(line)});
    for (Producer* producer : ProducersOf(line)) {
      if (probe == nullptr) probe = producer;
      ProducerFigures p;
      p.id = ProducerSystem::ConfigId(producer);
      p.lineId = ProductionLineSystem::ConfigId(line);
      p.floor = ProducerSystem::DocData(producer).Floor;
      p.maxLevel = producer->GetComponent<WrapLevelComponent>()->maxLevel;
      p.unlockCost = ProducerSystem::GetUnlockCost(producer).moneyValue;
      // A producer without a Chef component keeps the default cost.
      if (const Chef* chef = producer->GetComponent<Chef>()) p.chefCost = ChefSystem::GetCost(chef);
      for (std::int32_t level : ReportLevels(p.maxLevel)) p.levels.push_back(FiguresAt(producer, level));
      // Undoes the level FiguresAt left behind, before the world's income and the research probes
      // are read.
      SetLevel(producer, 1);
      figures.producers.push_back(std::move(p));
    }
  }
  if (const CuttingBoardComponent* boards = WorldSystem::GetCuttingBoardComponent(world))
    for (CuttingBoard* board : ChildrenOf<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(boards)))
      figures.boards.push_back({CuttingBoardSystem::ConfigId(board), CuttingBoardSystem::GetUnlockCost(board)});
  // Adds exactly one row, for the current reset count; FigureAtCeiling relies on it being at the
  // front.
  figures.resets.push_back(ResetFiguresOf(world));
  figures.research = ResearchOf(world, probe, researchEffects);
  return figures;
}

// The first money figure of `f` at or above kEconomyCeiling, by name; none when all are below.
std::optional<EconomyLimit> FigureAtCeiling(const WorldFigures& f) {
  std::optional<EconomyLimit> hit;
  // Takes the name as a callable, so the text is built only for the figure that hits. After the
  // first hit later checks change nothing, so the order of the calls below decides which figure is
  // named when several are at the ceiling. Infinity counts as a hit; a NaN compares false and does
  // not.
  auto check = [&](double value, auto&& name) {
    if (!hit && value >= kEconomyCeiling) hit = EconomyLimit{0, std::nullopt, name(), false};
  };
  const ResetFigures& r = f.resets.front();
  check(r.resetCost, [] { return std::string("world reset cost"); });
  // Only the reset cost has been checked so far, so a hit at this point must be it.
  if (hit) hit->resetCost = true;
  check(r.incomeAtLevel1, [] { return std::string("income/s at level 1"); });
  check(r.incomeAtMaxLevel, [] { return std::string("income/s at max level"); });
  for (const PriceFigures& line : f.lines)
    check(line.cost.moneyValue, [&] { return "line " + std::to_string(line.id) + " unlock"; });
  for (const PriceFigures& board : f.boards)
    check(board.cost.moneyValue, [&] { return "board " + std::to_string(board.id) + " unlock"; });
  for (const ProducerFigures& p : f.producers) {
    const std::string producer = "producer " + std::to_string(p.id);
    check(p.unlockCost, [&] { return producer + " unlock"; });
    check(p.chefCost.moneyValue, [&] { return producer + " chef"; });
    for (const LevelFigures& l : p.levels) {
      const std::string at = " at level " + std::to_string(l.level);
      check(l.levelUpCost, [&] { return producer + " level-up" + at; });
      check(l.dishIncome, [&] { return producer + " dish" + at; });
      check(l.incomePerSecond, [&] { return producer + " income/s" + at; });
    }
  }
  for (const ResearchLineFigures& line : f.research)
    for (const ResearchStepFigures& step : line.steps)
      check(step.moneyCost.moneyValue, [&] { return "research step " + std::to_string(step.itemId) + " cost"; });
  return hit;
}

// Every money figure is a factor that does not depend on the reset count times
// the world multiplier or the reset price, each a power of ten whose exponent
// grows (or shrinks) linearly with the reset count. So a figure that reaches the
// ceiling at some reset stays there at every later one, and one that shrinks
// reaches it at reset 0 if ever: "some figure at the ceiling" holds from the
// first such reset on, which doubling and then halving the reset count finds.
EconomyLimit LimitOf(World* world, std::int32_t resets) {
  EconomyLimit limit;
  limit.searched = std::max(resets, 0);
  // Moves the world to reset `r` and leaves it there; the SetResets at the end brings it back to
  // 0. Research effects are skipped because only the costs are checked.
  auto hitAt = [&](std::int64_t r) {
    SetResets(world, static_cast<std::int32_t>(r));
    return FigureAtCeiling(FiguresOf(world, false));
  };
  std::optional<EconomyLimit> hit;
  std::int64_t below = -1, above = -1;  // the last reset known clear, the first known at the ceiling
  // While all is clear the stride doubles, so the resets tried are 0, 2, 6, 14, 30 and so on, the
  // last one capped at resets - 1. The loop ends at the first hit or once that last reset is
  // clear. With `resets` at 0 or less it never starts. The 64-bit counters leave room for the
  // doubling.
  for (std::int64_t step = 1; above < 0 && below + 1 < resets; step *= 2) {
    const std::int64_t r = std::min<std::int64_t>(below + step, resets - 1);
    if ((hit = hitAt(r))) {
      above = r;
    } else {
      below = r;
    }
  }
  // Halves the gap while `below` stays clear and `above` stays at the ceiling. If 20 is the first
  // such reset, the search enters with 14 and 30 and tries 22, 18, 20 and 19, ending with above =
  // 20. A hit at reset 0 leaves a gap of 1 and skips the loop.
  while (above >= 0 && above - below > 1) {
    const std::int64_t r = below + (above - below) / 2;
    if (auto h = hitAt(r)) {
      above = r;
      // Moves along with `above`, so the figure finally named belongs to the reset that is
      // reported and not to an earlier, higher probe.
      hit = std::move(h);
    } else {
      below = r;
    }
  }
  if (above >= 0) {
    limit.reset = static_cast<std::int32_t>(above);
    limit.figure = std::move(hit->figure);
    limit.resetCost = hit->resetCost;
  }
  SetResets(world, 0);
  return limit;
}

WorldFigures ReportOf(World* world, std::int32_t economyResets) {
  BuyEverything(world);
  SetResets(world, 0);
  // Supplies the reset 0 row and everything that is reported at no reset, so it has to run before
  // the loop raises the count.
  WorldFigures figures = FiguresOf(world, true);
  for (std::int32_t resets = 1; resets <= kReportResets; ++resets) {
    SetResets(world, resets);
    figures.resets.push_back(ResetFiguresOf(world));
  }
  // Comes last because it moves the reset count about; it hands the world back at 0.
  figures.limit = LimitOf(world, economyResets);
  return figures;
}

// Six significant digits, with an exponent for large values: 1234567 gives "1.23457e+06".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// At most two decimals, trailing zeros dropped: 10.0000024 gives "10", 2.5 "2.5".
std::string TwoDecimals(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  // The zeros are stripped down to the point at most, so "100.00" becomes "100." and then "100",
  // keeping the zeros of the whole part.
  if (s.back() == '.') s.pop_back();
  // A tiny negative value such as -0.001 prints as "-0.00" and is stripped to "-0"; the sign is
  // dropped here.
  return s == "-0" ? "0" : s;
}

std::string Price(const CurrencyInfo& cost) {
  switch (cost.currencyType) {
    case CurrencyType::Money:
      return Number(cost.moneyValue) + " money";
    case CurrencyType::Gem:
      return std::to_string(cost.gemValue) + " gems";
    default:
      return "free";
  }
}

// Cells padded to the widest of their column, two spaces apart.
std::string Table(const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
  // All widths are needed before the first line can be padded, hence two passes over the rows.
  // Rows may differ in length.
  std::vector<std::size_t> width;
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (width.size() <= c) width.push_back(0);
      width[c] = std::max(width[c], row[c].size());
    }
  std::string out;
  for (const auto& row : rows) {
    std::string line = indent;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // In a column as wide as "level", the cell "1" gets 5 - 1 + 2 = 6 spaces. The last cell gets
      // none, so lines have no trailing blanks and a long text there does no harm.
      if (c + 1 < row.size()) line += std::string(width[c] - row[c].size() + 2, ' ');
    }
    out += line + '\n';
  }
  return out;
}

std::string LimitText(const EconomyLimit& limit) {
  // `searched` is a count, so the last reset tried is one less: 10000 prints as resets 0 to 9999.
  if (!limit.reset)
    return "  economy: no figure reaches the largest double / 1e6 in resets 0 to " + std::to_string(limit.searched - 1) +
           "\n";
  return "  economy: first reset at the largest double / 1e6: " + std::to_string(*limit.reset) + " (" + limit.figure +
         ")\n";
}

std::string ResearchText(const ResearchLineFigures& line) {
  std::string out = "  research page " + std::to_string(line.pageId) + ", " + line.title + " (" + line.type + "): " +
                    (line.reads.empty() ? "read by no formula" : line.reads + " " + line.unit + " after each step") + "\n";
  // The free text of a step goes in the last column, which Table does not pad.
  std::vector<std::vector<std::string>> rows{{"step", "item", "cost", "shown", "effect", "text"}};
  for (std::size_t i = 0; i < line.steps.size(); ++i) {
    const ResearchStepFigures& s = line.steps[i];
    rows.push_back({std::to_string(i + 1), std::to_string(s.itemId),
                    Price(s.moneyCost) + " or " + std::to_string(s.gemCost) + " gems",
                    "+" + TwoDecimals(s.shownPercent) + "%", line.reads.empty() ? "-" : TwoDecimals(s.effect) + (line.unit == "s" ? " s" : line.unit), s.desc});
  }
  return out + Table(rows, "    ");
}

}  // namespace

BalanceReport ComputeBalanceReport(const TableBytesLoader& tables, std::int32_t economyResets) {
  // Lives until the function returns, also when a formula throws. The report holds plain values
  // and no model pointers, so it outlasts the model.
  ReportModel model(tables);
  BalanceReport report;
  const ConfigIdChildDictComponent* dict = WorldComponentSystem::GetChildDict(model.Worlds());
  for (World* world : ChildrenOf<World>(dict)) report.worlds.push_back(ReportOf(world, economyResets));
  // Catches errors logged while the formulas ran; the figures are then dropped in favour of an
  // exception.
  model.ThrowOnErrors();
  return report;
}

BalanceReport ComputeBalanceReportFromSources(const std::filesystem::path& sourceDir) {
  Findings findings;
  const ContentTables content = ReadContentDirectory(sourceDir, findings);
  // A single finding is enough to stop, and all of them are listed in one exception.
  if (!findings.empty()) {
    std::string text = "the table sources in " + sourceDir.string() + " do not read:";
    for (const Finding& f : findings) text += "\n  " + f.ToString();
    throw std::runtime_error(text);
  }
  // Held in a local because the loader is made over these bytes and is used during the whole
  // computation.
  const AssetBytes assets = EncodeContent(content);
  return ComputeBalanceReport(LoaderOver(assets));
}

std::string FormatBalanceReport(const BalanceReport& report) {
  std::string out;
  for (const WorldFigures& world : report.worlds) {
    out += "world " + std::to_string(world.id) + "\n";
    // The first row is the heading, so a table without entries, such as the boards of a world that
    // has none, still prints its heading line.
    std::vector<std::vector<std::string>> resets{{"resets", "multiplier", "reset cost", "income/s at level 1", "income/s at max level"}};
    for (const ResetFigures& r : world.resets)
      resets.push_back({std::to_string(r.resets), Number(r.multiplier), Number(r.resetCost), Number(r.incomeAtLevel1),
                        Number(r.incomeAtMaxLevel)});
    out += Table(resets, "  ");
    out += LimitText(world.limit);
    std::vector<std::vector<std::string>> prices{{"line", "unlock"}};
    for (const PriceFigures& line : world.lines) prices.push_back({std::to_string(line.id), Price(line.cost)});
    out += Table(prices, "  ");
    std::vector<std::vector<std::string>> boards{{"board", "unlock"}};
    for (const PriceFigures& board : world.boards) boards.push_back({std::to_string(board.id), Price(board.cost)});
    out += Table(boards, "  ");
    for (const ProducerFigures& p : world.producers) {
      out += "  producer " + std::to_string(p.id) + " (line " + std::to_string(p.lineId) + ", floor " +
             std::to_string(p.floor) + ", max level " + std::to_string(p.maxLevel) + "): unlock " +
             Number(p.unlockCost) + ", chef " + Price(p.chefCost) + "\n";
      std::vector<std::vector<std::string>> rows{{"level", "level-up", "dish", "cook s", "income/s"}};
      for (const LevelFigures& f : p.levels)
        rows.push_back({std::to_string(f.level), Number(f.levelUpCost), Number(f.dishIncome), Number(f.cookingTime),
                        Number(f.incomePerSecond)});
      out += Table(rows, "    ");
    }
    for (const ResearchLineFigures& line : world.research) out += ResearchText(line);
  }
  return out;
}

}  // namespace Velloran::Tools
