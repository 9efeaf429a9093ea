#include "app/core/layer_wiring.h"

#include <gtest/gtest.h>

#include "model/model_services.h"
#include "monetisation/side_bar_offer_support.h"

namespace {

TEST(LayerWiring, ModelHooksReachMonetisationAndAnswerNeutrallyWithoutIt) {
  Velloran::InstallLayerServices();
  // No store, side-bar component or ad view exists: every answer is the neutral one.
  EXPECT_EQ(Velloran::ModelServices::DoubleIncomeFactor(), 1.0);
  EXPECT_EQ(Velloran::ModelServices::ProfitBoostFactor(), 1.0);
  EXPECT_NO_THROW(Velloran::ModelServices::ShowProducerUnlockInterstitial(nullptr));
  EXPECT_TRUE(Velloran::OfferRewardedAd::IsPresent());
  Velloran::ResetLayerServices();
  EXPECT_FALSE(Velloran::OfferRewardedAd::IsPresent());
}

}  // namespace
