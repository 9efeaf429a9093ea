/*
 * Runs the game loop for the attached behaviours. StepFrame advances the clock, publishes the
 * frame's time, pumps services and input, then runs update, layout, late update and cleanup in a
 * fixed order. OnAwake and OnStart go through WakeOrStart, where a failure asks the loop to quit;
 * the other notices go through Notify, where it is logged and the next behaviour still gets its
 * call. StepFrame reads the quit flag on entry, after starting the host and at its end.
 */
#include "platform/host.h"

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/asset_store.h"
#include "platform/console.h"
#include "platform/frame_pump.h"
#include "platform/pointer_input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/vertical_layout.h"

namespace Engine {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options) : options_(options), virtualClock_(options.startUtcMs) {
  // Checked before the clock is installed, because a constructor that throws gets no destructor
  // call to put the previous clock back.
  if (options_.frameMs < 1) {
    throw std::invalid_argument("HeadlessHost: frameMs must be at least 1, got " + std::to_string(options_.frameMs));
  }
  if (!options_.realTime) {
    previousWall_ = &Clock::Wall();
    Clock::SetWall(&virtualClock_);
  }
  Time::HostAccess::Reset();
}

HeadlessHost::~HeadlessHost() {
  // Restores the previous clock only while this host's own is still installed, so a clock set by
  // someone else since then stays.
  if (!options_.realTime && &Clock::Wall() == &virtualClock_) Clock::SetWall(previousWall_);
}

// Entries are reached by index because a hook may call Attach, whose push_back can reallocate the
// vector and invalidate iterators.
template <class F>
void HeadlessHost::Notify(const char* hook, F&& call) {
  // Behaviours attached during the notice get it from the next notice on.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    try {
      call(entries_[i]);
    } catch (const std::exception& e) {
      Console::Error(std::string("host behaviour ") + DemangledName(typeid(*entries_[i].behaviour)) + "." + hook +
                     ": " + e.what());
    }
  }
}

void HeadlessHost::WakeOrStart(IHostBehaviour* behaviour, const char* hook, void (IHostBehaviour::*notice)()) {
  try {
    (behaviour->*notice)();
  } catch (const std::exception& e) {
    if (startFailure_.empty()) startFailure_ = DemangledName(typeid(*behaviour)) + "." + hook + ": " + e.what();
    RequestQuit();
  }
}

void HeadlessHost::Attach(IHostBehaviour* behaviour) {
  if (behaviour == nullptr) throw std::invalid_argument("HeadlessHost::Attach: null behaviour");
  entries_.push_back({behaviour, false});
  if (started_) WakeOrStart(behaviour, "OnAwake", &IHostBehaviour::OnAwake);
}

void HeadlessHost::Start() {
  if (started_) return;
  // Set before the notices, so a behaviour attached from an OnAwake is woken by Attach itself; the
  // count taken below keeps it from being woken twice. StepFrame sends its OnStart later.
  started_ = true;
  startSteady_ = std::chrono::steady_clock::now();
  lastFrameSteady_ = startSteady_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) WakeOrStart(entries_[i].behaviour, "OnAwake", &IHostBehaviour::OnAwake);
  for (std::size_t i = 0; i < count; ++i) {
    entries_[i].started = true;
    WakeOrStart(entries_[i].behaviour, "OnStart", &IHostBehaviour::OnStart);
  }
  if (options_.focusOnStart) {
    SetFocus(true);
  } else {
    // Focus is taken without a notice. Were the flag left false, a first SetFocus(false) would
    // count as no change and be dropped.
    hasFocus_ = true;
  }
}

double HeadlessHost::RealtimeSeconds() const {
  if (!options_.realTime) {
    // Measured from the configured start, so skipped time counts too: three 20 ms frames plus a
    // 940 ms AdvanceWithoutFrames read 1.0 s.
    return static_cast<double>(virtualClock_.Now() - options_.startUtcMs) / 1000.0;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startSteady_).count();
}

bool HeadlessHost::StepFrame() {
  if (quitDone_ || QuitRequested()) return false;
  if (!started_) {
    Start();
    if (QuitRequested()) return false;  // the start failed
  }

  float delta;
  if (options_.realTime) {
    // The deadline runs from the last frame's actual time, so lost time is not caught up by a
    // burst of frames: with frameMs 20 and 50 ms of work, the sleep returns at once and delta is
    // about 0.05.
    const auto deadline = lastFrameSteady_ + std::chrono::milliseconds(options_.frameMs);
    std::this_thread::sleep_until(deadline);
    const auto now = std::chrono::steady_clock::now();
    delta = frameCount_ == 0 ? static_cast<float>(options_.frameMs) / 1000.0f
                             : std::chrono::duration<float>(now - lastFrameSteady_).count();
    lastFrameSteady_ = now;
  } else {
    virtualClock_.Advance(options_.frameMs);
    delta = static_cast<float>(options_.frameMs) / 1000.0f;
  }
  ++frameCount_;
  Time::HostAccess::BeginFrame(delta, frameCount_, RealtimeSeconds());

  if (IAssetStore* store = Assets::Installed()) {
    try {
      store->Pump();
    } catch (const std::exception& e) {
      Console::Error(std::string("asset store pump: ") + e.what());
    }
  }
  FramePumps::PumpAll();
  PointerInput::Deliver();
  SceneGraph& graph = SceneGraph::Instance();
  for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
    if (entries_[i].started) continue;
    entries_[i].started = true;
    WakeOrStart(entries_[i].behaviour, "OnStart", &IHostBehaviour::OnStart);
  }
  Notify("OnUpdate", [](Entry& e) { e.behaviour->OnUpdate(); });
  graph.RunUpdate();
  VerticalLayout::RebuildAll();
  Notify("OnLateUpdate", [](Entry& e) { e.behaviour->OnLateUpdate(); });
  graph.RunLateUpdate();
  graph.FlushDestroyed();
  return !QuitRequested();
}

int HeadlessHost::RunFrames(int n) {
  const std::int64_t before = frameCount_;
  for (int i = 0; i < n && StepFrame(); ++i) {
  }
  // The count comes from frameCount_, not i, since StepFrame returns false for the frame that
  // requests the quit: with n = 5 and a quit in the third frame, i is 2 but the result is 3.
  return static_cast<int>(frameCount_ - before);
}

void HeadlessHost::RunUntilQuit() {
  while (StepFrame()) {
  }
}

void HeadlessHost::SetFocus(bool hasFocus) {
  if (hasFocus_ == hasFocus) return;
  hasFocus_ = hasFocus;
  Notify("OnFocus", [hasFocus](Entry& e) { e.behaviour->OnFocus(hasFocus); });
}

void HeadlessHost::SetPause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  Notify("OnPause", [paused](Entry& e) { e.behaviour->OnPause(paused); });
}

void HeadlessHost::Quit() {
  if (quitDone_) return;
  // Set before the notices, so an OnQuit that calls Quit() again returns at once instead of
  // repeating them.
  quitDone_ = true;
  RequestQuit();
  Notify("OnQuit", [](Entry& e) { e.behaviour->OnQuit(); });
  SceneGraph::Instance().DestroyAll();
}

void HeadlessHost::AdvanceWithoutFrames(std::int64_t ms) {
  if (options_.realTime) throw std::logic_error("HeadlessHost::AdvanceWithoutFrames needs the virtual clock");
  if (ms < 0) throw std::invalid_argument("HeadlessHost::AdvanceWithoutFrames: negative time " + std::to_string(ms));
  virtualClock_.Advance(ms);
  Time::HostAccess::SetRealtime(RealtimeSeconds());
}

}  // namespace Engine
