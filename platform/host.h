#pragma once
// The game loop host: it plays the engine's part for the game's host behaviours (first wake,
// start, every frame, late in the frame, focus, pause, quit) and drives frame time, the scene
// graph's behaviours and the asset store's deferred completions.
//
// Order of notices: Start() wakes every attached behaviour (OnAwake, attach order), then starts
// them (OnStart, attach order), then reports the initial focus gain (OnFocus(true)) when
// Options::focusOnStart is set. Each frame: clock, Time, asset-store pump, OnUpdate of host
// behaviours then scene behaviours, the UI's vertical layouts, OnLateUpdate of host behaviours then
// scene behaviours, then destroyed scene objects are freed. A behaviour whose OnAwake or OnStart
// throws fails the start: the first such failure is kept (StartFailure()), not logged, and ends the
// loop as a quit request does; the owner reports it. Focus and pause notices are delivered when set, between
// frames, only when the state changes. The services registered with FramePumps (ad SDK,
// purchase service) are pumped right after the asset store, then the front's BeforeUpdates hook
// runs (IFrameHooks), then the pointer input is delivered (platform/pointer_input.h: the touch
// fingers' notices, then the UI's pointer events, event by event), before OnUpdate; the front's
// EndOfFrame hook ends the frame. Quit(): OnQuit once per behaviour, then every scene object is
// destroyed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace Engine {

class IHostBehaviour {
 public:
  virtual ~IHostBehaviour() = default;
  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnPause(bool paused) { (void)paused; }
  virtual void OnQuit() {}
};

// A front's part of each frame (the desktop window): its input before the frame's updates, its
// drawing at the end of the frame.
class IFrameHooks {
 public:
  virtual ~IFrameHooks() = default;
  // After the asset store and the frame pumps, before the pointer input is delivered.
  virtual void BeforeUpdates() {}
  // After the late updates and the freeing of destroyed objects.
  virtual void EndOfFrame() {}
};

class HeadlessHost {
 public:
  struct Options {
    // false: a virtual clock advanced by frameMs per frame, no sleeping (tests, simulations).
    // true: the system clock, frames paced by sleeping (the executable only).
    bool realTime = false;
    int frameMs = 20;
    // Virtual clock's start, utc ms.
    std::int64_t startUtcMs = SystemWallClock().NowUtcMs();
    // Whether Start() ends with OnFocus(true), as a device does when the app comes up.
    bool focusOnStart = true;
  };

  HeadlessHost();
  // Throws std::invalid_argument for frameMs < 1. Resets Engine::Time. In virtual mode the host's
  // clock is installed as Engine::Clock's wall clock until the host is destroyed.
  explicit HeadlessHost(Options options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Not owned. Several may be attached; every notice reaches them in attach order. One attached
  // after Start() is woken at once and started before its first frame.
  void Attach(IHostBehaviour* behaviour);

  // Wakes and starts the attached behaviours. A second call does nothing.
  void Start();
  // Runs one frame (starting the host first if needed). Returns false without running a frame
  // once quit was requested, and false after a frame during which quit was requested.
  bool StepFrame();
  // Runs up to n frames, fewer when quit is requested (the frame that requests it still counts);
  // returns the number run.
  int RunFrames(int n);
  // Runs frames until quit is requested. Does not call Quit().
  void RunUntilQuit();

  // Not owned; nullptr removes them. One set of hooks at a time.
  void SetFrameHooks(IFrameHooks* hooks) { frameHooks_ = hooks; }

  void SetFocus(bool hasFocus);
  void SetPause(bool paused);
  bool HasFocus() const { return hasFocus_; }
  bool IsPaused() const { return paused_; }

  // The first failure of an OnAwake or OnStart ("<behaviour>.<hook>: <what>"); empty when none.
  const std::string& StartFailure() const { return startFailure_; }

  // Asks the loop to stop; safe from any thread and from a signal handler.
  void RequestQuit() noexcept { quitRequested_.store(true); }
  bool QuitRequested() const noexcept { return quitRequested_.load(); }
  // Sends OnQuit once to each behaviour, then destroys every scene object. Later calls do nothing.
  void Quit();

  // Moves the virtual clock forward without running frames (an app kept closed or in the
  // background). Throws std::logic_error in real-time mode, std::invalid_argument for ms < 0.
  void AdvanceWithoutFrames(std::int64_t ms);

  // The virtual clock (nullptr in real-time mode).
  ManualWallClock* VirtualClock() { return options_.realTime ? nullptr : &virtualClock_; }
  const Options& GetOptions() const { return options_; }
  std::int64_t FramesRun() const { return frameCount_; }

 private:
  struct Entry {
    IHostBehaviour* behaviour;
    bool started;
  };
  template <class F>
  void Notify(const char* hook, F&& call);
  // Runs a wake or start notice; a failure is kept as the start failure.
  void WakeOrStart(IHostBehaviour* behaviour, const char* hook, void (IHostBehaviour::*notice)());
  double RealtimeSeconds() const;

  Options options_;
  ManualWallClock virtualClock_;
  IWallClock* previousWall_ = nullptr;
  std::vector<Entry> entries_;
  IFrameHooks* frameHooks_ = nullptr;
  std::string startFailure_;
  std::atomic<bool> quitRequested_{false};
  std::int64_t frameCount_ = 0;
  std::chrono::steady_clock::time_point startSteady_{};
  std::chrono::steady_clock::time_point lastFrameSteady_{};
  bool started_ = false;
  bool quitDone_ = false;
  bool hasFocus_ = false;
  bool paused_ = false;
};

static_assert(std::atomic<bool>::is_always_lock_free, "RequestQuit must be signal-safe");

}  // namespace Engine
