#include "tools/core/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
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

constexpr std::int32_t kReportLevels[] = {1, 10, 25, 50, 100};
constexpr std::int32_t kReportResets = 2;
// 2026-01-01 00:00:00 UTC: the report reads no clock, but the wallet's awake stamps one.
constexpr std::int64_t kReportClockMs = 1767225600000LL;

// Keeps the errors the model logs; drops the rest.
class ErrorCollector final : public ILogOutput {
 public:
  void Info(std::string_view) override {}
  void Warning(std::string_view) override {}
  void Error(std::string_view msg) override { errors.emplace_back(msg); }
  std::vector<std::string> errors;
};

// The framework with the model's systems, a root scene with the tables, a
// wallet, the formulas and the worlds; torn down on destruction. The log goes
// to an ErrorCollector meanwhile, then back to the engine console.
class ReportModel {
 public:
  explicit ReportModel(const TableBytesLoader& tables) {
    if (Game::SingletonCount() != 0) throw std::logic_error("the balance report needs a process without a running game");
    LogPrinter::Setup(log_);
    Engine::Clock::SetWall(&clock_);
    Engine::Clock::SetZone(&zone_);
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
      EntityEventSystem::Instance()->AddTypes(types);
      Game::AddSingleton<Root>();
      Game::AddSingleton<TimerComponent>();
      EntityScene* scene = Root::RootScene();
      scene->AddComponent<TimeScaleComponent>();
      scene->AddComponent<TaviskConfigComponent>()->LoadFrom(tables);
      scene->AddComponent<PlayerInfoComponent>();
      scene->AddComponent<NumericalCalculationComponent>();
      worlds_ = scene->AddComponent<WorldComponent>();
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
  std::vector<T*> out;
  for (const EntityRef<T>& child : ConfigIdChildDictComponentSystem::Children<T>(dict)) out.push_back(child.Get());
  return out;
}

std::vector<ProductionLine*> LinesOf(const World* world) {
  const ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  return lines ? ChildrenOf<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines)) : std::vector<ProductionLine*>{};
}

std::vector<Producer*> ProducersOf(const ProductionLine* line) {
  return ChildrenOf<Producer>(ProductionLineSystem::GetChildDict(line));
}

void SetLevel(Producer* producer, std::int32_t level) { producer->GetComponent<WrapLevelComponent>()->level = level; }
void SetResets(World* world, std::int32_t resets) { world->GetComponent<WrapResetComponent>()->reset = resets; }

std::vector<std::int32_t> ReportLevels(std::int32_t maxLevel) {
  std::vector<std::int32_t> levels;
  for (std::int32_t level : kReportLevels)
    if (level <= maxLevel) levels.push_back(level);
  if (maxLevel >= 1 && (levels.empty() || levels.back() != maxLevel)) levels.push_back(maxLevel);
  return levels;
}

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
  ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  for (ProductionLine* line : LinesOf(world)) {
    WrapUnlockComponentSystem::Unlock(line->GetComponent<WrapUnlockComponent>(), lines);
    for (Producer* producer : ProducersOf(line))
      WrapUnlockComponentSystem::Unlock(producer->GetComponent<WrapUnlockComponent>(), line);
  }
}

double IncomeWithEveryProducerAt(World* world, bool atMax) {
  for (ProductionLine* line : LinesOf(world))
    for (Producer* producer : ProducersOf(line))
      SetLevel(producer, atMax ? producer->GetComponent<WrapLevelComponent>()->maxLevel : 1);
  return Calc::GetTotalIncomeInSecondPerWorld(world);
}

WorldFigures FiguresOf(World* world) {
  WorldFigures figures;
  figures.id = WorldSystem::ConfigId(world);
  SetResets(world, 0);
  for (ProductionLine* line : LinesOf(world)) {
    figures.lines.push_back({ProductionLineSystem::ConfigId(line), ProductionLineSystem::GetUnlockCost(line)});
    for (Producer* producer : ProducersOf(line)) {
      ProducerFigures p;
      p.id = ProducerSystem::ConfigId(producer);
      p.lineId = ProductionLineSystem::ConfigId(line);
      p.floor = ProducerSystem::DocData(producer).Floor;
      p.maxLevel = producer->GetComponent<WrapLevelComponent>()->maxLevel;
      p.unlockCost = ProducerSystem::GetUnlockCost(producer).moneyValue;
      if (const Chef* chef = producer->GetComponent<Chef>()) p.chefCost = ChefSystem::GetCost(chef);
      for (std::int32_t level : ReportLevels(p.maxLevel)) p.levels.push_back(FiguresAt(producer, level));
      SetLevel(producer, 1);
      figures.producers.push_back(std::move(p));
    }
  }
  if (const CuttingBoardComponent* boards = WorldSystem::GetCuttingBoardComponent(world))
    for (CuttingBoard* board : ChildrenOf<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(boards)))
      figures.boards.push_back({CuttingBoardSystem::ConfigId(board), CuttingBoardSystem::GetUnlockCost(board)});
  BuyEverything(world);
  for (std::int32_t resets = 0; resets <= kReportResets; ++resets) {
    SetResets(world, resets);
    ResetFigures r;
    r.resets = resets;
    r.multiplier = WorldSystem::GetMulValue(world);
    r.resetCost = WorldSystem::GetResetCost(world).moneyValue;
    r.incomeAtLevel1 = IncomeWithEveryProducerAt(world, false);
    r.incomeAtMaxLevel = IncomeWithEveryProducerAt(world, true);
    figures.resets.push_back(r);
  }
  SetResets(world, 0);
  return figures;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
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
      if (c + 1 < row.size()) line += std::string(width[c] - row[c].size() + 2, ' ');
    }
    out += line + '\n';
  }
  return out;
}

}  // namespace

BalanceReport ComputeBalanceReport(const TableBytesLoader& tables) {
  ReportModel model(tables);
  BalanceReport report;
  const ConfigIdChildDictComponent* dict = WorldComponentSystem::GetChildDict(model.Worlds());
  for (World* world : ChildrenOf<World>(dict)) report.worlds.push_back(FiguresOf(world));
  model.ThrowOnErrors();
  return report;
}

BalanceReport ComputeBalanceReportFromSources(const std::filesystem::path& sourceDir) {
  Findings findings;
  const ContentTables content = ReadContentDirectory(sourceDir, findings);
  if (!findings.empty()) {
    std::string text = "the table sources in " + sourceDir.string() + " do not read:";
    for (const Finding& f : findings) text += "\n  " + f.ToString();
    throw std::runtime_error(text);
  }
  std::map<std::string, std::vector<std::uint8_t>> bytes;
  ForEachTableType([&]<class T>(std::type_identity<T>) { bytes[std::string(T::AssetKey)] = EncodeRows<T>(content); });
  return ComputeBalanceReport([&bytes](const std::string& key) -> std::span<const std::uint8_t> {
    const auto it = bytes.find(key);
    if (it == bytes.end()) throw std::runtime_error("no table source for " + key);
    return it->second;
  });
}

std::string FormatBalanceReport(const BalanceReport& report) {
  std::string out;
  for (const WorldFigures& world : report.worlds) {
    out += "world " + std::to_string(world.id) + "\n";
    std::vector<std::vector<std::string>> resets{{"resets", "multiplier", "reset cost", "income/s at level 1", "income/s at max level"}};
    for (const ResetFigures& r : world.resets)
      resets.push_back({std::to_string(r.resets), Number(r.multiplier), Number(r.resetCost), Number(r.incomeAtLevel1),
                        Number(r.incomeAtMaxLevel)});
    out += Table(resets, "  ");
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
  }
  return out;
}

}  // namespace Velloran::Tools
