/*
 * Checks how RatePrompts hands out the current prompt and how the recording fake logs each
 * ShowRate call with its virtual time. Fakes are installed by raw pointer, so they must outlive
 * their use.
 */
#include "platform/rate_prompt.h"

#include <gtest/gtest.h>

#include "realtime_fixture.h"

namespace Engine {
namespace {

class RatePromptTest : public test::RealtimeTest {};

TEST_F(RatePromptTest, RequestsAreRecordedWithTheirTime) {
  FakeRatePrompt prompt;
  RatePrompts::SetPrompt(&prompt);
  // Frames last 20 ms and both targets are multiples of 20, so the recorded times are exact.
  RunUntilMs(100);
  RatePrompts::Prompt().ShowRate();
  RunUntilMs(240);
  RatePrompts::Prompt().ShowRate();
  EXPECT_EQ(prompt.RequestCount(), 2u);
  EXPECT_EQ(prompt.RequestTimesMs(), (std::vector<std::int64_t>{100, 240}));
  prompt.ClearRecords();
  EXPECT_EQ(prompt.RequestCount(), 0u);
}

TEST_F(RatePromptTest, TheDefaultIsARecordingFakeAndAnInstalledOneUninstallsItself) {
  RatePrompts::SetPrompt(nullptr);
  IRatePrompt& made = RatePrompts::Prompt();
  EXPECT_NE(dynamic_cast<FakeRatePrompt*>(&made), nullptr);
  EXPECT_EQ(RatePrompts::Installed(), &made);
  {
    FakeRatePrompt prompt;
    RatePrompts::SetPrompt(&prompt);
    EXPECT_EQ(&RatePrompts::Prompt(), &prompt);
  }
  // The fake's destructor cleared the registration; otherwise this pointer would dangle.
  EXPECT_EQ(RatePrompts::Installed(), nullptr);
}

}  // namespace
}  // namespace Engine
