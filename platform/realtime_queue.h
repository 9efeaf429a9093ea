#pragma once
// Work to be run at instants of the host's real-time clock (Time::RealtimeSinceStartup, which the
// host advances every frame whatever the time scale, so a paused game clock does not hold it up).
// The fakes of the engine's phone services answer through it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace Engine {

class RealtimeQueue {
 public:
  // Time::RealtimeSinceStartup() in whole milliseconds.
  static std::int64_t NowMs();

  // Queues `work` to run at NowMs() + delayMs, from a later RunDue(): never inside this call.
  // A negative delay throws std::invalid_argument.
  void Schedule(std::int64_t delayMs, std::function<void()> work);
  // Runs the work that is due and was queued before this call, by due instant and then in
  // queueing order. Work queued while running waits for a later call even when it is due at once.
  // An exception from a piece of work is logged to the console as "<label>: <what>".
  // When the real-time clock has gone back (a new host started), every waiting piece of work is
  // moved back with it, so its remaining wait stays what it was.
  void RunDue(const char* label);
  std::size_t Size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  void FollowClock(std::int64_t now);

  // Keyed by (due ms, queueing number).
  std::map<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> items_;
  std::uint64_t nextSeq_ = 0;
  std::int64_t lastNowMs_ = 0;
};

}  // namespace Engine
