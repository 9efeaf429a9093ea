#pragma once
// Value tweens: moves (world and local), local paths through points on a Catmull-Rom curve,
// scales, and single values of behaviours (a graphic's or a group's alpha, an image's fill
// amount, a label's whole-number counter), each over a duration with an ease.
//
// Timing: the tween engine is one frame pump (frame_pump.h), so every running tween takes one
// step per frame after the asset store's pump and before any OnUpdate, with that frame's
// Time::DeltaTime() (or Time::UnscaledDeltaTime() for tweens set to unscaled time). A tween made
// during a frame takes its first step in the next frame; it reads its start value at that first
// step. On the step that reaches the duration the end value itself is written (never the last
// step's), then the completion callback runs once and the tween is gone.
//
// Lifetime: a tween holds a generation-checked reference to its object; when the object is
// destroyed the tween stops at its next step without writing or calling anything. Killing a
// tween without completing leaves the value where it is and calls nothing.
//
// Memory: tweens live in slots that are reused, their callbacks are stored inline and paths keep
// their capacity, so once warm a frame of running tweens allocates nothing.
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/frame_pump.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {

enum class Ease {
  Linear,
  InOutQuad,
  OutQuad,  // the default of tweens that set none
};
// The eased fraction of t in [0, 1] (values outside are held to the ends).
float Evaluate(Ease ease, float t);

// A callable with its captures stored inline (no allocation); captures larger than the buffer
// fail to compile.
class TweenCallback {
 public:
  static constexpr std::size_t kCapacity = 64;

  TweenCallback() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenCallback>>>
  TweenCallback(F&& f) {  // NOLINT: implicit on purpose, callers pass lambdas
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= kCapacity, "tween callback captures too much; capture a handle or a pointer");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "tween callback over-aligned");
    static_assert(std::is_nothrow_move_constructible_v<Fn>, "tween callback must be nothrow-movable");
    new (buffer_) Fn(std::forward<F>(f));
    ops_ = &OpsOf<Fn>::kOps;
  }
  TweenCallback(TweenCallback&& other) noexcept { MoveFrom(other); }
  TweenCallback& operator=(TweenCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  TweenCallback(const TweenCallback&) = delete;
  TweenCallback& operator=(const TweenCallback&) = delete;
  ~TweenCallback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  void operator()() { ops_->call(buffer_); }
  void Reset() {
    if (ops_ != nullptr) ops_->destroy(buffer_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*call)(void*);
    void (*move)(void* to, void* from);
    void (*destroy)(void*);
  };
  template <class Fn>
  struct OpsOf {
    static constexpr Ops kOps{
        [](void* p) { (*static_cast<Fn*>(p))(); },
        [](void* to, void* from) { new (to) Fn(std::move(*static_cast<Fn*>(from))); },
        [](void* p) { static_cast<Fn*>(p)->~Fn(); },
    };
  };
  void MoveFrom(TweenCallback& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(buffer_, other.buffer_);
    ops_ = other.ops_;
    other.Reset();
  }

  alignas(std::max_align_t) unsigned char buffer_[kCapacity];
  const Ops* ops_ = nullptr;
};

// What a value tween reads and writes on its behaviour (plain functions, so that binding an
// element kind costs no allocation).
struct FloatChannel {
  float (*get)(const Behaviour&);
  void (*set)(Behaviour&, float);
};
// Where a counter writes its whole numbers as text ("-12"); the text is only valid during the call.
using CounterSink = void (*)(Behaviour&, std::string_view);

// A path through points on a Catmull-Rom curve (mirrored control points at the ends), sampled
// with `resolution` points per segment and walked at an even speed along the sampled length. It
// passes through every point; it keeps its storage when rebuilt.
class TweenPath {
 public:
  // Throws std::invalid_argument for fewer than one point or a resolution below 1.
  void Build(std::span<const Vector3> points, int resolution);
  // The point at a fraction of the length in [0, 1] (values outside are held to the ends).
  Vector3 At(float fraction) const;
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  // Samples in order (the points themselves at every resolution-th index), with the length
  // from the start to each.
  const std::vector<Vector3>& Samples() const { return samples_; }
  const std::vector<float>& LengthsAtSamples() const { return lengths_; }

 private:
  std::vector<Vector3> samples_;
  std::vector<float> lengths_;
};

enum class TweenKind { Move, LocalMove, LocalPath, Scale, Fade, Fill, Counter };

// Value handle to a tween: id 0 is none; a handle to a finished or killed tween is inactive.
struct TweenHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(TweenHandle, TweenHandle) = default;
};

// The process-wide tween engine. Main thread only. Settings are changed through the handle; the
// relative mode only before the first step. An inactive handle makes every setter do nothing.
class Tweens final : public IFramePump {
 public:
  static Tweens& Instance();

  // ---- making tweens (the end value, or the amount in relative mode; duration in seconds, a
  // negative or NaN duration counts as 0 and the tween ends at its first step)
  TweenHandle Move(SceneObject& object, Vector3 worldEnd, float duration);
  TweenHandle LocalMove(SceneObject& object, Vector3 localEnd, float duration);
  // Through the local points in order, from the local position at start; Catmull-Rom with
  // kPathResolution samples per segment, moving at an even speed along the sampled length.
  TweenHandle LocalPath(SceneObject& object, std::span<const Vector3> points, float duration);
  TweenHandle Scale(SceneObject& object, Vector3 end, float duration);
  // A single float of a behaviour (fade and fill kinds).
  TweenHandle Value(Behaviour& target, TweenKind kind, FloatChannel channel, float end, float duration);
  // Whole numbers from `from` to `to` (rounded half to even) written into `sink`.
  TweenHandle Counter(Behaviour& target, CounterSink sink, int from, int to, float duration);

  // ---- settings
  void SetEase(TweenHandle h, Ease ease);
  // The end is an amount added to the value at start.
  void SetRelative(TweenHandle h, bool relative = true);
  // Unscaled frame time instead of the scaled.
  void SetUnscaled(TweenHandle h, bool unscaled = true);
  // Replaces the completion callback (run once, after the end value is written).
  void OnComplete(TweenHandle h, TweenCallback callback);

  // ---- control
  bool IsActive(TweenHandle h) const;
  // Stops the tween. With complete the end value is written and the completion callback runs;
  // without, nothing is written or called. An inactive handle does nothing.
  void Kill(TweenHandle h, bool complete = false);
  // Kills every tween on this object or on a behaviour of it; returns how many.
  int KillTweensOf(const SceneObject& object, bool complete = false);
  // Drops every tween without writing or calling anything (tests, quit).
  void Clear();
  std::size_t ActiveCount() const { return activeCount_; }

  // The frame step of every running tween (called by the host through FramePumps).
  void Pump() override;

  static constexpr int kPathResolution = 10;
  // A tween ends on the step whose elapsed time is within this of its duration (s), so that
  // float frame times that sum to the duration end it on that frame.
  static constexpr double kEndTolerance = 1e-6;

 private:
  Tweens();
  ~Tweens() override;

  enum class State : std::uint8_t { Free, Waiting, Running };
  struct Slot {
    std::uint32_t generation = 1;
    State state = State::Free;
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool unscaled = false;
    float duration = 0;
    double elapsed = 0;  // s
    SceneObjectRef object;
    Behaviour* behaviour = nullptr;  // valid while `object` is alive
    FloatChannel channel{};
    CounterSink sink = nullptr;
    Vector3 start{};
    Vector3 end{};
    std::vector<Vector3> points;  // a path's points, the start first
    TweenPath path;
    TweenCallback onComplete;
  };
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  TweenHandle NewTween(SceneObject& object, TweenKind kind, float duration);
  Slot* Find(TweenHandle h);
  const Slot* Find(TweenHandle h) const;
  void Begin(Slot& s);
  void Apply(Slot& s, float fraction, bool atEnd);
  // Frees the slot and returns its callback when `takeCallback`.
  TweenCallback Free(std::uint32_t slot, bool takeCallback);
  void Finish(std::uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> running_;  // creation order
  std::size_t activeCount_ = 0;
};

}  // namespace Engine
