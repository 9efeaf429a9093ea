// A day of the default kitchen with everything bought and every chef hired: what the kitchen
// holds, taken every game hour, does not grow after the first hour, and every dish cooked is sold.
// The sanitizer build steps 100 ms frames (its frames cost several times as much), the default
// build the game's 20 ms. VELLORAN_SOAK_HOURS sets a shorter day (at least 2 hours).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/kitchen_helpers.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "model/cutting_board.h"
#include "platform/animation_player.h"
#include "platform/scene.h"
#include "support/log_capture.h"
#include "view/cutting_board_view.h"
#include "view/ui_util.h"

namespace {

using namespace Velloran;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kFrameMs = 100;
#else
constexpr int kFrameMs = 20;
#endif

std::size_t EntitiesUnder(const Entity* e) {
  std::size_t n = 1;
  for (const Entity* c : e->ComponentList()) n += EntitiesUnder(c);
  for (const Entity* c : e->ChildList()) n += EntitiesUnder(c);
  return n;
}

struct Sample {
  std::size_t entities, timers, scaledTimers, unscaledTimers, sceneObjects, idle, saleEffects;
  bool operator==(const Sample&) const = default;
};

// The coins and gems that sales fly to the HUD and their money sounds, pooled or playing. Their
// pools keep as many as ever played at once, which a rare crowd of sales may raise late in the day.
constexpr const char* kMoneySound = "钱音效";
std::size_t SaleEffects() {
  std::size_t n = 0;
  for (const char* key : {UIUtil::kMoneyEffect, UIUtil::kDiamondEffect, kMoneySound})
    n += SceneObjectPoolContainer::Instance()->AddNewPool(key)->IdleCount() + e2e::OutOfPool(key);
  return n;
}

std::size_t IdleBoardObjects() {
  std::size_t idle = 0;
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  for (const auto& ref : e2e::AllBoards()) {
    FoodIngredient* food = ref.Get()->foodIngredient.Get();
    if (food == nullptr) continue;
    const DocFoodIngredient& f = FoodIngredientSystem::DocData(food);
    for (const std::string_view key : {f.FoodIngredientPath, f.FinishedProductPath, f.BurntProductPath})
      idle += pools->AddNewPool(std::string(key))->IdleCount();
  }
  return idle;
}

Sample Take() {
  TimeScaleComponent* scale = TimeScaleComponent::Instance.Get();
  const std::size_t saleEffects = SaleEffects();
  return {EntitiesUnder(Root::RootScene()),
          TimerComponent::Instance()->TimerCount(),
          scale->scaleTimerComponent->TimerCount(),
          scale->unscaleTimerComponent->TimerCount(),
          Engine::SceneGraph::Instance().ObjectCount() - saleEffects,
          IdleBoardObjects(),
          saleEffects};
}

// Plays and sales of the boards, counted from the animation log between two reads.
struct BoardPlays {
  std::uint64_t seen = 0;
  std::uint64_t cooks = 0, sales = 0;
  void Read() {
    const auto& log = Engine::AnimationLog::Records();
    ASSERT_LE(log.Total() - seen, log.Size()) << "the animation log dropped records between two reads";
    for (std::size_t i = log.Size() - static_cast<std::size_t>(log.Total() - seen); i < log.Size(); ++i) {
      const Engine::AnimationRecord& r = log[i];
      if (r.what != Engine::AnimationEvent::Play) continue;
      if (r.name == CuttingBoardView::kCuttingBoardToPlate) ++cooks;
      if (r.name == CuttingBoardView::kSell) ++sales;
    }
    seen = log.Total();
  }
};

class KitchenSoakTest : public e2e::SaveGameFixture {};

TEST_F(KitchenSoakTest, ADayOfTheWholeKitchenHoldsNoMoreAfterItsFirstHourAndSellsEveryDish) {
  testsupport::ScopedLogCapture log;
  GameApp::Options options;
  options.dataDir = File("").parent_path().string();
  options.frameMs = kFrameMs;
  GameApp app(options);
  e2e::StartNewGame(app);
  BoardPlays plays;
  plays.seen = Engine::AnimationLog::Records().Total();
  e2e::BuyWholeKitchen();
  const int framesPerMinute = 60 * 1000 / kFrameMs;
  std::vector<Sample> hours;
  const char* hoursSet = std::getenv("VELLORAN_SOAK_HOURS");
  const int hoursRun = hoursSet != nullptr ? std::max(2, std::atoi(hoursSet)) : 24;
  for (int hour = 0; hour < hoursRun; ++hour) {
    for (int minute = 0; minute < 60; ++minute) {
      app.RunFrames(framesPerMinute);
      plays.Read();
    }
    hours.push_back(Take());
  }
  // Timers in flight (a board's second after its sale, a take-out's wait) come and go with the
  // moment of the sample: one more per board and per pot than the first hour had is no growth.
  const std::size_t inFlight = e2e::AllBoards().size() + e2e::AllProducers().size();
  for (int hour = 1; hour < hoursRun; ++hour) {
    const Sample& a = hours[0];
    const Sample& b = hours[static_cast<std::size_t>(hour)];
    EXPECT_LE(b.entities, a.entities + inFlight) << "hour " << hour + 1;
    EXPECT_LE(b.timers, a.timers + inFlight) << "hour " << hour + 1;
    EXPECT_LE(b.scaledTimers, a.scaledTimers + inFlight) << "hour " << hour + 1;
    EXPECT_LE(b.unscaledTimers, a.unscaledTimers + inFlight) << "hour " << hour + 1;
    EXPECT_LE(b.sceneObjects, a.sceneObjects) << "hour " << hour + 1;
    EXPECT_LE(b.idle, a.idle) << "hour " << hour + 1;
  }
  // A sale flies 10 coins and at most 5 gems for 1200 ms with at most 3 money sounds of 600 ms,
  // and a board sells again only after its second of reset: at most two sales per board at once.
  for (const Sample& s : hours) EXPECT_LE(s.saleEffects, e2e::AllBoards().size() * 2 * (10 + 5 + 3));
  // No growth over the day: the last hour holds no more than the second.
  if (hoursRun > 2) {
    EXPECT_LE(hours.back().entities, hours[1].entities + inFlight);
    EXPECT_LE(hours.back().unscaledTimers, hours[1].unscaledTimers + inFlight);
  }
  EXPECT_GT(plays.cooks, static_cast<std::uint64_t>(hoursRun) * 100u);
  // The dishes still cooking or on sale at the end are one per board at most.
  EXPECT_LE(plays.cooks - plays.sales, e2e::AllBoards().size());
  EXPECT_GE(plays.cooks, plays.sales);
  app.Quit();
  for (const std::string& e : log->errors) ADD_FAILURE() << "error logged: " << e;
}

}  // namespace
