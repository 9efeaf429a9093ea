// Side-bar messages: the firing interval from configured seconds, the draw
// among active messages that never repeats one on screen, activation without
// an event, and the restore of the feature switches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "framework/random_generator.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/offer_test_support.h"
#include "monetisation/side_bar_message.h"
#include "monetisation/side_bar_message_component.h"
#include "monetisation/side_bar_offer_support.h"
#include "support/game_fixture.h"

using namespace Velloran;

namespace {

// Each row is cut to whole seconds first and then raised to at least one: 2.9 gives 2 s and 2000
// ms, while 0.4 gives 0 s and so 1000 ms. NaN takes the one-second floor and infinity stops at 365
// days, 31,536,000,000 ms, which needs the 64-bit type.
TEST(OfferSecondsToTimerMs, CutsTheFractionAndMakesNothingPositiveASecond) {
  const struct {
    float seconds;
    std::int64_t ms;
  } cases[] = {{0.4f, 1000},  {0.5f, 1000},   {20.9f, 20000}, {30.7f, 30000}, {2.9f, 2000}, {1.0f, 1000},
               {0.0f, 1000},  {-3.0f, 1000},  {std::numeric_limits<float>::quiet_NaN(), 1000},
               {std::numeric_limits<float>::infinity(), 365LL * 24 * 3600 * 1000}};
  for (const auto& c : cases) EXPECT_EQ(OfferSecondsToTimerMs(c.seconds), c.ms) << c.seconds;
}

// Five messages hang on two features, so a test can switch on the first three alone or all of
// them, then let the component's timer draw or call the draw directly.
class SideBarMessageTest : public testsupport::GameFixture {
 protected:
  void ConfigureTables(testsupport::FixtureTables& t) override {
    // Cut to 2000 ms per firing. The RunFor spans below are counted from it: 10000 ms is five
    // firings.
    t.One<TbCommonConfig>().SideBarMessageDuration = 2.9f;
    t.Add<TbFeature>([](DocFeature& r) {
      r.Id = 30;
      r.ActiveId = 50;
      r.ActiveValue = 1;
    });
    for (std::int32_t type = 1; type <= 5; ++type) {
      t.Add<TbSideBarMessage>([&](DocSideBarMessage& r) {
        r.Id = type;
        r.Type = static_cast<ESideBarMessageType>(type);
        r.FeatureId = type <= 3 ? 1 : 30;
      });
    }
  }
  void ExtraTypes(TypeTable& t) override { RecordEvent<SideBarMessageReappearFinishEvent>(t); }
  // The base set-up comes first because the component goes into its scene. Adding the component
  // also starts the timer; no test starts it by hand.
  void SetUp() override {
    GameFixture::SetUp();
    component = Scene()->AddComponent<SideBarMessageComponent>();
  }
  SideBarMessage* Message(std::int32_t type) const { return SideBarMessageComponentSystem::GetChild(component, type); }
  // Message() reads through this pointer, so a test that removes the component must assign the new
  // one before looking up a message.
  SideBarMessageComponent* component = nullptr;
};

TEST_F(SideBarMessageTest, BuildsEveryMessageWithItsPlacementAndFiresEveryWholeSecondsOfTheDuration) {
  const std::string placements[] = {offertest::Placement("_Ad_Rv_22"), offertest::Placement("_Ad_Rv_23"), offertest::Placement("_Ad_Rv_24"), offertest::Placement("_Ad_Rv_25"), offertest::Placement("_Ad_Rv_26")};
  for (std::int32_t type = 1; type <= 5; ++type) {
    ASSERT_NE(Message(type), nullptr);
    EXPECT_EQ(Message(type)->adRewardEvent, placements[type - 1]);
    // Types count from 1 and list slots from 0, hence type - 1 here and for the placements.
    EXPECT_EQ(component->SideBarMessageComponentSaveInfo->SideBarMessageSaveInfos.At(type - 1),
              Message(type)->SideBarMessageSaveInfo);
  }
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer));
  EXPECT_EQ(SideBarMessageComponentSystem::ReappearInterval(), 2000);
  EXPECT_FALSE(SideBarMessageComponentSystem::StartReappear(component)) << "refused while it runs";

  // No message is active yet: the firings publish nothing and the timer goes on.
  RunFor(6000);
  // Three firings pass with nothing to draw. The timer has to outlive them, or a message activated
  // later would never show.
  EXPECT_TRUE(Received<SideBarMessageReappearFinishEvent>().empty());
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(component->reappearTimer));
}

TEST_F(SideBarMessageTest, ActivationPublishesNothingAndTheMessageShowsAtALaterFiring) {
  offertest::PublishLevelUp(offertest::MakeProducer(10, 1));
  EXPECT_TRUE(Message(1)->featureComponent->active);
  EXPECT_FALSE(Message(4)->featureComponent->active);
  EXPECT_TRUE(Received<SideBarMessageReappearFinishEvent>().empty());
  RunFor(2000);
  ASSERT_EQ(Received<SideBarMessageReappearFinishEvent>().size(), 1u);
}

TEST_F(SideBarMessageTest, DrawNeverRepeatsAShowingMessageAndAClosedOneReturns) {
  offertest::PublishLevelUp(offertest::MakeProducer(50, 1));  // all five active
  for (std::uint64_t seed : {1u, 7u, 12345u}) {
    RandomGenerator::Seed(seed);
    // All seeds share one component. Without clearing, the second pass would start with five
    // messages on screen and draw nothing. Each pass runs 16000 ms, eight whole intervals, so the
    // next one starts on a firing boundary.
    component->alreadyAppearSideBarMessages.clear();
    Received<SideBarMessageReappearFinishEvent>().clear();
    RunFor(10000);  // five firings
    // A set drops duplicates, so five firings fill it with five entries only if no message was
    // drawn twice.
    std::set<SideBarMessage*> drawn;
    for (const auto& e : Received<SideBarMessageReappearFinishEvent>()) drawn.insert(e.data.Get());
    EXPECT_EQ(drawn.size(), 5u) << "seed " << seed;
    EXPECT_EQ(component->alreadyAppearSideBarMessages.size(), 5u);

    RunFor(4000);
    EXPECT_EQ(Received<SideBarMessageReappearFinishEvent>().size(), 5u) << "all on screen: nothing to draw";

    // With the other four still showing, message 3 is the one candidate left, so the result does
    // not depend on the seed.
    SideBarMessageComponentSystem::RemoveAppearedMessage(component, Message(3));
    RunFor(2000);
    ASSERT_EQ(Received<SideBarMessageReappearFinishEvent>().size(), 6u);
    EXPECT_EQ(Received<SideBarMessageReappearFinishEvent>().back().data.Get(), Message(3));
  }
}

TEST_F(SideBarMessageTest, OnlyActiveMessagesAreDrawn) {
  offertest::PublishLevelUp(offertest::MakeProducer(10, 1));  // 1 to 3 active
  RandomGenerator::Seed(3);
  // Three direct draws use up the active messages. The fourth returns null although 4 and 5 are
  // not on screen, because they are inactive.
  for (int i = 0; i < 3; ++i) SideBarMessageComponentSystem::RandomSideBarMessage(component);
  EXPECT_EQ(SideBarMessageComponentSystem::RandomSideBarMessage(component), nullptr);
  for (const auto& shown : component->alreadyAppearSideBarMessages)
    EXPECT_LE(SideBarMessageSystem::ConfigId(shown.Get()), 3);
}

TEST_F(SideBarMessageTest, RestoreKeepsActivationAndShowsNothingUntilDrawn) {
  offertest::PublishLevelUp(offertest::MakeProducer(50, 1));
  // Puts one message on screen before the save, so the empty list after the restore shows that
  // what was on screen is not carried over.
  SideBarMessageComponentSystem::RandomSideBarMessage(component);
  auto loaded = offertest::RoundTrip(component->SideBarMessageComponentSaveInfo);
  Scene()->RemoveComponent<SideBarMessageComponent>();
  component = Scene()->AddComponent<SideBarMessageComponent>();
  SideBarMessageComponentSystem::DeserializeSaveInfo(component, loaded);

  EXPECT_TRUE(component->alreadyAppearSideBarMessages.empty());
  for (std::int32_t type = 1; type <= 5; ++type) {
    EXPECT_TRUE(Message(type)->featureComponent->active);
    EXPECT_EQ(Message(type)->SideBarMessageSaveInfo, loaded->SideBarMessageSaveInfos.At(type - 1));
  }
  RunFor(1750);
  // Received events add up over the whole test, so this also shows that the direct draw above
  // published nothing.
  EXPECT_TRUE(Received<SideBarMessageReappearFinishEvent>().empty()) << "the timer starts again from the full interval";
  RunFor(250);
  EXPECT_EQ(Received<SideBarMessageReappearFinishEvent>().size(), 1u);
}

}  // namespace
