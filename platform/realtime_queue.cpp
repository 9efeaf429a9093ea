/*
 * Keeps waiting work in a map sorted by due time and queueing number, so RunDue takes it from the
 * front. Schedule and RunDue both call FollowClock before using the current time.
 */
#include "platform/realtime_queue.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/time.h"

namespace Engine {

std::int64_t RealtimeQueue::NowMs() {
  return std::llround(Time::RealtimeSinceStartup() * 1000.0);
}

void RealtimeQueue::FollowClock(std::int64_t now) {
  if (now < lastNowMs_ && !items_.empty()) {
    // With the last time 5000, now 200 and work due at 6000, back is 4800 and the work becomes due
    // at 1200, still 1000 ms away.
    const std::int64_t back = lastNowMs_ - now;
    decltype(items_) moved;
    for (auto& [key, work] : items_)
      moved.emplace(std::make_pair(key.first - back, key.second), std::move(work));
    items_ = std::move(moved);
  }
  lastNowMs_ = now;
}

void RealtimeQueue::Schedule(std::int64_t delayMs, std::function<void()> work) {
  if (delayMs < 0)
    throw std::invalid_argument("RealtimeQueue::Schedule: negative delay " + std::to_string(delayMs) + " ms");
  if (!work) throw std::invalid_argument("RealtimeQueue::Schedule: empty work");
  const std::int64_t now = NowMs();
  FollowClock(now);
  items_.emplace(std::make_pair(now + delayMs, nextSeq_++), std::move(work));
}

void RealtimeQueue::RunDue(const char* label) {
  const std::int64_t now = NowMs();
  FollowClock(now);
  // Work queued by running work gets a number from here up and is skipped, so work that requeues
  // itself with no delay cannot loop forever.
  const std::uint64_t boundary = nextSeq_;
  for (;;) {
    auto it = items_.begin();
    while (it != items_.end() && it->first.first <= now && it->first.second >= boundary) ++it;
    if (it == items_.end() || it->first.first > now) return;
    // Taken out before it runs, so work that throws is not retried and may itself change items_.
    std::function<void()> work = std::move(it->second);
    items_.erase(it);
    try {
      work();
    } catch (const std::exception& e) {
      Console::Error(std::string(label) + ": " + e.what());
    }
  }
}

}  // namespace Engine
