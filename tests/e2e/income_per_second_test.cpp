// Total income per second on the default content through a scripted session of the
// running game: the sum, which reads each world's research once, stays bit-identical
// to the formula as written taken producer by producer (each producer's dish income
// over its finish time, each reading its world anew, term by term below) after
// unlocks, level-ups, chefs, research, boosts, producer resets and a world reset.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "config/tavisk_config_component.h"
#include "framework/root.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/item.h"
#include "model/model_services.h"
#include "model/model_support.h"
#include "model/producer_manufacture_component.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/research_component.h"
#include "model/research_item.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"

namespace fs = std::filesystem;
using namespace Velloran;

namespace {

using Calc = NumericalCalculationComponentProducerSystem;
using Mc = NumericalCalculationComponentProducerManufactureSystem;
using Dict = ConfigIdChildDictComponentSystem;

// Keeps a second calculation of income per second beside the game's and requires equal bits after
// each step of a session. ForEachProducer walks the child dictionaries, locked entries included,
// to change the game; IncomePerSecondProducerByProducer walks the unlocked maps and divides
// DishIncome by FinishTime, checking both against the game's own values on the way. ExpectSameBits
// reads both totals with no frame between them and stores the figure, so the closing checks depend
// on the order of its calls.
template <class T, class F>
void ForEachChild(ConfigIdChildDictComponent* dict, F&& f) {
  for (const EntityRef<T>& child : Dict::Children<T>(dict))
    if (T* c = child.Get()) f(c);
}

template <class F>
void ForEachProducer(F&& f) {
  ForEachChild<World>(WorldComponentSystem::GetChildDict(WorldComponentSystem::Instance()), [&](World* world) {
    auto* lines = WorldSystem::GetProductionLineComponent(world);
    ForEachChild<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines), [&](ProductionLine* line) {
      ForEachChild<Producer>(ProductionLineSystem::GetChildDict(line), [&](Producer* p) { f(world, line, p); });
    });
  });
}

// A producer without the component counts as level 1, which makes the level term in DishIncome
// zero.
std::int32_t LevelOf(const Producer* p) {
  const auto* level = p->GetComponent<WrapLevelComponent>();
  return level ? level->level : 1;
}

// The dish income, term by term as the economy formulas write it.
double DishIncome(const Producer* producer) {
  using Nc = NumericalCalculationComponent;
  const World* world = ProducerSystem::GetWorld(producer);
  const std::int32_t floor = ProducerSystem::DocData(producer).Floor;
  // The exponent starts at zero: floor 1 gives 1, floor 3 the square of the base income.
  const double a = std::pow(static_cast<double>(Nc::BaseIncome()), static_cast<double>(floor) - 1.0);
  // This sum is done in float and widened only in a * b; computing it in double could round
  // differently and break the bit comparison.
  const float b = Nc::BaseIncome() + Nc::LevelIncomeMul() * static_cast<float>(LevelOf(producer) - 1);
  const auto* list = producer->GetComponent<ProductionListComponent>();
  const float priceMul = list ? list->priceMul : 1.0f;
  double c = ((a * b) * Nc::BaseIncomeMul() + Nc::FixIncome()) * Calc::GetProducerResetMulValue(producer) * priceMul;
  const auto* manufacture = producer->GetComponent<ProducerManufactureComponent>();
  const Item* item = manufacture ? manufacture->currentItem.Get() : nullptr;
  const auto* rare = item ? item->GetComponent<RareItemComponent>() : nullptr;
  if (rare) c = c * rare->incomeMul;
  // A research sum is a fraction added to 1: 0.25 gives a factor of 1.25, and a sum of 0 leaves
  // the value unchanged.
  const float r4 = Calc::ResearchSum(world, ResearchItemType::EnhanceTheValueOfIngredients) + 1.0f;
  const float r6 = Calc::ResearchSum(world, ResearchItemType::IncreaseInPriceOfAllDishes) + 1.0f;
  double d = c * r4 * r6;
  if (rare) d = d * (Calc::ResearchSum(world, ResearchItemType::IncreaseInThePriceOfGlowingDishes) + 1.0f);
  // The boost factors come from the installed services, so the boosts step reaches this side too,
  // with a combined factor of 3 x 2 = 6.
  return FiniteMoney(d * ModelServices::DoubleIncomeFactor() * ModelServices::ProfitBoostFactor() *
                     Calc::GetWorldMulValue(world));
}

// The finish time: (1 / speed) x (1 - R(5)), over the hold speed-up with a hired chef.
float FinishTime(const Producer* producer) {
  const float speed = ConfigTables().TbProducerSpeed().Get(LevelOf(producer)).Speed;
  // The negated test refuses NaN as well as zero and below; the 0 returned makes the caller leave
  // the producer out of the sum.
  if (!(speed > 0.0f)) return 0.0f;
  const float r5 = Calc::ResearchSum(ProducerSystem::GetWorld(producer), ResearchItemType::IncreaseTheCookingSpeedOfAllPots);
  // Speed 0.5 with a research sum of 0.2 gives 2 x 0.8 = 1.6; an unlocked chef with a hold
  // multiplier of 2 brings that to 0.8.
  float once = (1.0f / speed) * (1.0f - r5);
  if (!std::isfinite(once)) once = 0.0f;
  const auto* chef = producer->GetComponent<Chef>();
  const float mul = NumericalCalculationComponent::HoldHandleSpeedUpMul();
  return chef != nullptr && chef->isUnlock && mul > 0.0f ? once / mul : once;
}

// The formula producer by producer, in the order of the unlocked maps.
double IncomePerSecondProducerByProducer() {
  double total = 0.0;
  auto* worlds = WorldComponentSystem::Instance();
  WorldComponentSystem::GetUnlockChildDict(worlds)->childWithConfigIdDict.ForEach(
      [&](std::int32_t, const EntityRef<Entity>& w) {
        auto* world = dynamic_cast<World*>(w.Get());
        if (world == nullptr || !WorldSystem::IsUnlock(world)) return;
        // Each world gets its own subtotal because floating-point addition depends on grouping:
        // adding producers straight into total could change the last bits.
        double perWorld = 0.0;
        auto* lines = WorldSystem::GetProductionLineComponent(world);
        ProductionLineComponentSystem::GetUnlockChildDict(lines)->childWithConfigIdDict.ForEach(
            [&](std::int32_t, const EntityRef<Entity>& l) {
              auto* line = dynamic_cast<ProductionLine*>(l.Get());
              if (line == nullptr || !ProductionLineSystem::IsUnlock(line)) return;
              ProductionLineSystem::GetUnlockChildDict(line)->childWithConfigIdDict.ForEach(
                  [&](std::int32_t, const EntityRef<Entity>& p) {
                    auto* producer = dynamic_cast<Producer*>(p.Get());
                    if (producer == nullptr || !ProducerSystem::IsUnlock(producer)) return;
                    const float finish = FinishTime(producer);
                    // Comparing bits tells 0.0 from -0.0 and lets identical NaNs match. Both
                    // checks come before the skip below, so a producer that adds nothing is
                    // compared too, and a mismatch shows up as a time or an income rather than
                    // only in the total.
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(finish),
                              std::bit_cast<std::uint32_t>(Mc::GetProducerManufactureAProductFinishTime(producer)));
                    const double income = DishIncome(producer);
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(income),
                              std::bit_cast<std::uint64_t>(Calc::GetProducerIncome(producer)));
                    // A zero, negative, NaN or infinite time adds nothing, and the return leaves
                    // only this producer's callback.
                    if (!(finish > 0.0f) || !std::isfinite(finish)) return;
                    perWorld += income / finish;
                  });
            });
        total += FiniteMoney(perWorld);
      });
  return FiniteMoney(total);
}

class IncomePerSecondTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test processes apart; the folder is cleared first because ids
    // get reused and a leftover save would not give a new game.
    dir_ = fs::temp_directory_path() / ("velloran_income_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    GameApp::Options options;
    options.dataDir = dir_.string();
    options.startUtcMs = 1773576000000LL;
    app_ = std::make_unique<GameApp>(options);
    app_->RunFrames(60);
    ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
    wallet_ = Root::RootScene()->GetComponent<PlayerInfoComponent>();
    ASSERT_NE(wallet_, nullptr);
    game_ = ModelServices::Get();
  }
  void TearDown() override {
    // The boosts step leaves its own services installed, so the game's are put back before the
    // quit; the app is destroyed before its data folder is deleted.
    ModelServices::Install(game_);
    app_->Quit();
    app_.reset();
    fs::remove_all(dir_);
  }

  // Called ahead of unlocks, level-ups and the world reset so that price does not stop them; 1e200
  // is still far below the double limit of about 1.8e308.
  void Rich() {
    PlayerInfoComponentSystem::SetMoney(wallet_, 1e200);
    PlayerInfoComponentSystem::SetGem(wallet_, 1000000000);
  }
  // Both ways give the same bits; a few frames run after each step.
  void ExpectSameBits(const char* step) {
    app_->RunFrames(5);
    const double summed = Calc::GetTotalIncomeInSecond();
    const double reference = IncomePerSecondProducerByProducer();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(summed), std::bit_cast<std::uint64_t>(reference))
        << step << ": " << summed << " vs " << reference;
    // Filled in call order: 0 new game, 1 unlocks, 2 level-ups and chefs, 3 research, 4 boosts, 5
    // producer resets. A new call in between shifts the indices read at the end of the test.
    values_.push_back(summed);
  }

  fs::path dir_;
  std::unique_ptr<GameApp> app_;
  PlayerInfoComponent* wallet_ = nullptr;
  ModelServices game_;  // as the running game installed them
  std::vector<double> values_;
};

TEST_F(IncomePerSecondTest, SumIsBitIdenticalToTheFormulaProducerByProducerThroughASession) {
  ExpectSameBits("new game");
  int unlocked = 0;
  // Works from the outside in, world, line, then producer, repeating the outer unlocks for each
  // producer; only producer unlocks that return true are counted.
  ForEachProducer([&](World* world, ProductionLine* line, Producer* p) {
    Rich();
    WorldSystem::Unlock(world, WorldComponentSystem::Instance());
    ProductionLineSystem::Unlock(line, WorldSystem::GetProductionLineComponent(world));
    if (ProducerSystem::Unlock(p, line)) ++unlocked;
  });
  ASSERT_GT(unlocked, 10);
  ExpectSameBits("unlocks");

  int index = 0;
  ForEachProducer([&](World*, ProductionLine*, Producer* p) {
    // Spreads the producers over mixed states: counting from 0, number 8 is given 1 level-up and
    // no chef, number 9 is given 2 and a chef, number 14 neither.
    for (int i = 0; i < index % 7; ++i) {
      Rich();
      ProducerSystem::LevelUp(p);
    }
    if (index % 3 == 0) {
      Rich();
      if (auto* chef = p->GetComponent<Chef>()) ChefSystem::Unlock(chef);
    }
    ++index;
  });
  ExpectSameBits("level-ups and chefs");

  int researched = 0;
  ForEachChild<World>(WorldComponentSystem::GetChildDict(WorldComponentSystem::Instance()), [&](World* world) {
    ResearchComponent* research = WorldSystem::GetResearchComponent(world);
    if (research == nullptr) return;
    for (auto type : {ResearchPageType::One, ResearchPageType::Two}) {
      ResearchPage* page = ResearchComponentSystem::GetPage(research, type);
      if (page == nullptr) continue;
      for (const auto& row : TaviskConfigComponent::Instance->GetTables().TbResearchItem().DataList()) {
        ResearchItem* item = ResearchPageSystem::GetItem(page, row.Id);
        if (item == nullptr || row.Id % 2 == 0) continue;
        // Ends at the maximum or at the first refused level-up, so it cannot spin on an item that
        // will not rise.
        while (!ResearchItemSystem::IsMax(item) && ResearchItemSystem::DoLevelUp(item)) {
        }
        researched += ResearchItemSystem::IsMax(item) ? 1 : 0;
      }
    }
  });
  ASSERT_GT(researched, 0);
  ExpectSameBits("research");

  // A copy of the game's services with two factors replaced; it stays installed for the later
  // steps, so their figures are boosted too.
  ModelServices boosted = game_;
  boosted.doubleIncomeFactor = [] { return 3.0; };
  boosted.profitBoostFactor = [] { return 2.0; };
  ModelServices::Install(boosted);
  ExpectSameBits("boosts");

  int resets = 0;
  index = 0;
  ForEachProducer([&](World*, ProductionLine*, Producer* p) {
    // The count goes up before either condition can return, so the choice is by position, 1, 5, 9
    // and so on, whether or not the others are locked.
    if (index++ % 4 != 1 || !ProducerSystem::IsUnlock(p)) return;
    // A reset needs the top level.
    for (int i = 0; i < 200 && !ProducerSystem::IsRequiredReset(p); ++i) {
      Rich();
      ProducerSystem::LevelUp(p);
    }
    if (ProducerSystem::DoReset(p)) ++resets;
  });
  ASSERT_GT(resets, 0);
  ExpectSameBits("producer resets");

  World* first = WorldComponentSystem::GetFirstChild(WorldComponentSystem::Instance());
  ASSERT_NE(first, nullptr);
  Rich();
  ET::ETTaskT<bool> reset = WorldSystem::Reset(first);
  // The reset is a task that may need frames to finish; its result is read only after it is known
  // to be complete.
  app_->RunFrames(60);
  ASSERT_TRUE(reset.IsCompleted());
  ASSERT_TRUE(reset.GetResult());
  ExpectSameBits("world reset");
  ForEachProducer([&](World* world, ProductionLine* line, Producer* p) {
    Rich();
    ProductionLineSystem::Unlock(line, WorldSystem::GetProductionLineComponent(world));
    ProducerSystem::Unlock(p, line);
  });
  ExpectSameBits("unlocks after the reset");

  // The session moved the figure: the comparisons were of real sums.
  EXPECT_GT(values_[1], 0.0);
  // Unlocks against level-ups, then research against boosts, then boosts against producer resets:
  // if a step left the figure as it was, its bit comparison would prove little.
  EXPECT_NE(values_[1], values_[2]);
  EXPECT_NE(values_[3], values_[4]);
  EXPECT_NE(values_[4], values_[5]);
}

}  // namespace
