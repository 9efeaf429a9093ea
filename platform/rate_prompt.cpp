/*
 * Logs the time of each rate request and holds the process-wide pointer through which the prompt
 * is reached.
 */
#include "platform/rate_prompt.h"

#include <atomic>

#include "platform/realtime_queue.h"

namespace Engine {

FakeRatePrompt::~FakeRatePrompt() {
  // Keeps the global pointer from outliving this object; another installed prompt stays.
  if (RatePrompts::Installed() == this) RatePrompts::SetPrompt(nullptr);
}

void FakeRatePrompt::ShowRate() {
  requestsMs_.push_back(RealtimeQueue::NowMs());
}

namespace {
std::atomic<IRatePrompt*> gPrompt{nullptr};
}  // namespace

IRatePrompt& RatePrompts::Prompt() {
  if (IRatePrompt* p = gPrompt.load()) return *p;
  static FakeRatePrompt defaultPrompt;
  IRatePrompt* expected = nullptr;
  // Does nothing if a prompt was installed meanwhile; the reload returns that one.
  gPrompt.compare_exchange_strong(expected, &defaultPrompt);
  return *gPrompt.load();
}

IRatePrompt* RatePrompts::Installed() {
  return gPrompt.load();
}

void RatePrompts::SetPrompt(IRatePrompt* prompt) {
  gPrompt.store(prompt);
}

}  // namespace Engine
