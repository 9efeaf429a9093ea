#pragma once
// The platform's rate prompt, reached through the bridge to the phone's native code: the game
// asks for it and learns nothing back. FakeRatePrompt records the requests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class IRatePrompt {
 public:
  virtual ~IRatePrompt() = default;
  // Asks the platform to show its rate prompt; whether and how it shows is the platform's affair.
  virtual void ShowRate() = 0;
};

class FakeRatePrompt final : public IRatePrompt {
 public:
  FakeRatePrompt() = default;
  // Uninstalls itself from RatePrompts.
  ~FakeRatePrompt() override;
  FakeRatePrompt(const FakeRatePrompt&) = delete;
  FakeRatePrompt& operator=(const FakeRatePrompt&) = delete;

  void ShowRate() override;
  std::size_t RequestCount() const { return requestsMs_.size(); }
  // RealtimeQueue::NowMs() of each request, in order.
  const std::vector<std::int64_t>& RequestTimesMs() const { return requestsMs_; }
  void ClearRecords() { requestsMs_.clear(); }

 private:
  std::vector<std::int64_t> requestsMs_;
};

// Process-wide access to the rate prompt.
class RatePrompts {
 public:
  // The installed prompt; when none is, a FakeRatePrompt is made on first use.
  static IRatePrompt& Prompt();
  // The installed (or default-made) prompt, or nullptr: never makes one.
  static IRatePrompt* Installed();
  // Not owned; nullptr uninstalls.
  static void SetPrompt(IRatePrompt* prompt);
};

}  // namespace Engine
