// The rate prompt: its feature switched on by producers, the request for the
// rate window, the platform prompt and the restore of a loaded game.
#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "model/wrap_feature_component.h"
#include "save/save_codec.h"

using namespace Velloran;

namespace {

// Checks when the rate feature asks for its window, and that the answer survives a save and load.
// Level-ups and unlocks both switch the feature on, but a request is published just for a level-up
// that does so while the player has not rated. The helper counts those requests.
class RateTest : public testsupport::AdFixture {
 protected:
  std::size_t RateRequests() { return Received<RateFeatureActivateEvent>().size(); }
};

// Level 4 is too low, level 5 switches the feature on and asks, and level 6 finds it already
// active.
TEST_F(RateTest, TheFirstActivatingLevelUpAsksForTheRateWindowOnce) {
  ASSERT_NE(rate->featureComponent, nullptr);
  EXPECT_EQ(rate->RateComponentSaveInfo->WrapFeatureComponentSaveInfo,
            rate->featureComponent->WrapFeatureComponentSaveInfo);
  Producer* p = MakeProducer(1, 4);
  LevelUp(p, 4);
  EXPECT_EQ(RateRequests(), 0u);
  LevelUp(p, 5);
  EXPECT_EQ(RateRequests(), 1u);
  EXPECT_TRUE(rate->RateComponentSaveInfo->WrapFeatureComponentSaveInfo->active);
  LevelUp(p, 6);
  EXPECT_EQ(RateRequests(), 1u);
}

// The feature still becomes active; the player's answer suppresses the request, not the
// activation.
TEST_F(RateTest, APlayerWhoHasAnsweredIsNotAskedAgain) {
  PlayerInfoComponentSystem::SetHasRate(player, true);
  LevelUp(MakeProducer(1, 5), 5);
  EXPECT_TRUE(rate->featureComponent->active);
  EXPECT_EQ(RateRequests(), 0u);
}

// The unlock uses up the one activation without asking, so no later level-up can ask.
TEST_F(RateTest, AnActivationByAnUnlockIsSilentForGood) {
  Producer* p = MakeProducer(2, 7);
  Unlock(p);
  EXPECT_TRUE(rate->featureComponent->active);
  LevelUp(p, 8);
  EXPECT_EQ(RateRequests(), 0u);
}

TEST_F(RateTest, ShowRateAsksThePlatformPrompt) {
  AdViewComponentSystem::ShowRate(view);
  EXPECT_EQ(ratePrompt.RequestCount(), 1u);
}

TEST_F(RateTest, ALoadedGameKeepsTheFeatureState) {
  LevelUp(MakeProducer(1, 5), 5);
  auto saved = DecodeSaveRecord<RateComponentSaveInfo>(EncodeSaveRecord(rate->RateComponentSaveInfo));
  Scene()->RemoveComponent<RateComponent>();
  rate = Scene()->AddComponent<RateComponent>();
  // Proves that the new component starts inactive, so the state seen below must come from the
  // restore.
  ASSERT_FALSE(rate->featureComponent->active);
  RateComponentSystem::RestoreFrom(rate, saved);
  EXPECT_EQ(rate->RateComponentSaveInfo, saved);
  EXPECT_TRUE(rate->featureComponent->active);
  // The restored record is adopted, not copied, and the feature must write to its part of it.
  EXPECT_EQ(rate->featureComponent->WrapFeatureComponentSaveInfo, saved->WrapFeatureComponentSaveInfo);
  LevelUp(MakeProducer(3, 9), 9);
  EXPECT_EQ(RateRequests(), 1u) << "only the first activation asked";
}

}  // namespace
