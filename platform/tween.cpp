/*
 * Moves objects and values over time, using a pool of slots that handles address by index and
 * generation. Creating a tween fills a slot and queues it in running_; the first Pump() step reads
 * the start value through Begin(), later steps call Apply() with the eased fraction, and Finish()
 * sets the exact end, frees the slot and then runs the callback. Freeing raises the slot's
 * generation, which turns old handles and old queue entries stale. Stale queue entries stay until
 * the end of the next Pump().
 */
#include "platform/tween.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/time.h"

namespace Engine {

float Evaluate(Ease ease, float t) {
  // The negated test also sends NaN to 0.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InOutQuad:
      // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      if (t < 0.5f) return 2.0f * t * t;
      return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    // Fast at first, slowing to the end: t = 0.5 already gives 0.75.
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
  }
  return t;
}

namespace {

Vector3 Lerp(Vector3 a, Vector3 b, float f) { return a + (b - a) * f; }

// The Catmull-Rom segment from p1 to p2 at u in [0, 1].
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// Exceptions stop here and are logged, so one failing callback does not keep Pump() from stepping
// the remaining tweens.
void RunCallback(TweenCallback& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Console::Error(std::string("tween completion callback failed: ") + e.what());
  } catch (...) {
    Console::Error("tween completion callback failed");
  }
}

}  // namespace

// Samples the curve through the points and stores, beside each sample, the length travelled so
// far, which At() uses to move at even speed. A single point gives one sample and length 0.
void TweenPath::Build(std::span<const Vector3> p, int resolution) {
  if (p.empty()) throw std::invalid_argument("tween path needs at least one point");
  if (resolution < 1) throw std::invalid_argument("tween path resolution below 1: " + std::to_string(resolution));
  samples_.clear();
  lengths_.clear();
  const std::size_t n = p.size();
  samples_.push_back(p[0]);
  lengths_.push_back(0.0f);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // The curve needs a neighbour on both sides, so the end points are mirrored outwards: points 0
    // and 10 get neighbours -10 and 20, which makes a two-point path a straight, evenly spaced
    // line.
    const Vector3 p0 = i == 0 ? p[0] * 2.0f - p[1] : p[i - 1];
    const Vector3 p3 = i + 2 < n ? p[i + 2] : p[n - 1] * 2.0f - p[n - 2];
    for (int k = 1; k <= resolution; ++k) {
      // The last sample of a segment is the given point itself, so rounding cannot make the path
      // miss it.
      const Vector3 q = k == resolution ? p[i + 1]
                                        : CatmullRom(p0, p[i], p[i + 1], p3, static_cast<float>(k) / static_cast<float>(resolution));
      lengths_.push_back(lengths_.back() + Distance(samples_.back(), q));
      samples_.push_back(q);
    }
  }
}

Vector3 TweenPath::At(float fraction) const {
  if (samples_.empty()) return {};
  if (!(fraction > 0.0f)) return samples_.front();
  const float total = Length();
  // A path whose points all coincide has length 0 and goes to its last sample, which avoids
  // searching for a meaningless target.
  if (fraction >= 1.0f || !(total > 0.0f)) return samples_.back();
  const float target = fraction * total;
  // Finds the first sample beyond the target length. With lengths 0, 3, 10 and fraction 0.5 the
  // target is 5, so j is 2 and the result lies (5 - 3) / 7 of the way from sample 1 to sample 2.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  if (it == lengths_.end()) return samples_.back();
  const std::size_t j = static_cast<std::size_t>(it - lengths_.begin());  // >= 1: lengths_[0] is 0
  const float a = lengths_[j - 1];
  const float span = *it - a;
  return Lerp(samples_[j - 1], samples_[j], span > 0.0f ? (target - a) / span : 1.0f);
}

Tweens& Tweens::Instance() {
  static Tweens instance;
  return instance;
}

Tweens::Tweens() { FramePumps::Register(this); }
Tweens::~Tweens() { FramePumps::Unregister(this); }

// Takes a freed slot if there is one, otherwise grows the pool, and sets the defaults that the
// public creators then adjust. The tween does not touch the object until it is stepped or
// completed.
TweenHandle Tweens::NewTween(SceneObject& object, TweenKind kind, float duration) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
    // Room for every slot at once, so Free() can push without allocating.
    free_.reserve(slots_.size());
    // Twice the slots, because a slot freed and reused before the next clean-up has its old entry
    // and its new one in the list together.
    running_.reserve(2 * slots_.size());
  }
  Slot& s = slots_[index];
  s.state = State::Waiting;
  s.kind = kind;
  s.ease = Ease::OutQuad;
  s.relative = false;
  s.unscaled = false;
  // A NaN or negative duration becomes 0, and such a tween finishes at its first step.
  s.duration = std::isnan(duration) || duration < 0.0f ? 0.0f : duration;
  s.elapsed = 0.0;
  s.object = object.Ref();
  s.behaviour = nullptr;
  s.channel = {};
  s.sink = nullptr;
  s.start = {};
  s.end = {};
  s.points.clear();
  running_.push_back({index, s.generation});
  ++activeCount_;
  return {index, s.generation};
}

TweenHandle Tweens::Move(SceneObject& object, Vector3 worldEnd, float duration) {
  const TweenHandle h = NewTween(object, TweenKind::Move, duration);
  slots_[h.slot].end = worldEnd;
  return h;
}

TweenHandle Tweens::LocalMove(SceneObject& object, Vector3 localEnd, float duration) {
  const TweenHandle h = NewTween(object, TweenKind::LocalMove, duration);
  slots_[h.slot].end = localEnd;
  return h;
}

// With no points the path consists of the start alone, so the object ends where it began.
TweenHandle Tweens::LocalPath(SceneObject& object, std::span<const Vector3> points, float duration) {
  const TweenHandle h = NewTween(object, TweenKind::LocalPath, duration);
  Slot& s = slots_[h.slot];
  s.points.push_back({});  // the start, read at the first step
  s.points.insert(s.points.end(), points.begin(), points.end());
  return h;
}

TweenHandle Tweens::Scale(SceneObject& object, Vector3 end, float duration) {
  const TweenHandle h = NewTween(object, TweenKind::Scale, duration);
  slots_[h.slot].end = end;
  return h;
}

TweenHandle Tweens::Value(Behaviour& target, TweenKind kind, FloatChannel channel, float end, float duration) {
  const TweenHandle h = NewTween(target.Owner(), kind, duration);
  Slot& s = slots_[h.slot];
  s.behaviour = &target;
  s.channel = channel;
  s.end = {end, 0.0f, 0.0f};
  return h;
}

TweenHandle Tweens::Counter(Behaviour& target, CounterSink sink, int from, int to, float duration) {
  const TweenHandle h = NewTween(target.Owner(), TweenKind::Counter, duration);
  Slot& s = slots_[h.slot];
  s.behaviour = &target;
  s.sink = sink;
  // A counter's start comes from the caller, so Begin() reads nothing for it and SetRelative() has
  // no effect on it.
  s.start = {static_cast<float>(from), 0.0f, 0.0f};
  s.end = {static_cast<float>(to), 0.0f, 0.0f};
  return h;
}

Tweens::Slot* Tweens::Find(TweenHandle h) {
  if (h.slot >= slots_.size()) return nullptr;
  Slot& s = slots_[h.slot];
  // The generation check rejects a handle whose slot has since been freed and given to another
  // tween.
  return s.state != State::Free && s.generation == h.generation ? &s : nullptr;
}

const Tweens::Slot* Tweens::Find(TweenHandle h) const { return const_cast<Tweens*>(this)->Find(h); }

bool Tweens::IsActive(TweenHandle h) const { return Find(h) != nullptr; }

void Tweens::SetEase(TweenHandle h, Ease ease) {
  if (Slot* s = Find(h)) s->ease = ease;
}

void Tweens::SetRelative(TweenHandle h, bool relative) {
  // Begin() uses the flag once to fix the end value, so a change after that would do nothing and
  // is ignored.
  if (Slot* s = Find(h); s != nullptr && s->state == State::Waiting) s->relative = relative;
}

void Tweens::SetUnscaled(TweenHandle h, bool unscaled) {
  if (Slot* s = Find(h)) s->unscaled = unscaled;
}

void Tweens::OnComplete(TweenHandle h, TweenCallback callback) {
  if (Slot* s = Find(h)) s->onComplete = std::move(callback);
}

// Captures the start at the first step, not at creation, so anything that moved the object in
// between counts. The object must be alive, because the reference is dereferenced unchecked.
void Tweens::Begin(Slot& s) {
  SceneObject& o = *s.object.Get();
  Transform& t = o.GetTransform();
  switch (s.kind) {
    case TweenKind::Move:
      s.start = t.Position();
      break;
    case TweenKind::LocalMove:
    case TweenKind::LocalPath:
      s.start = t.LocalPosition();
      break;
    case TweenKind::Scale:
      s.start = t.LocalScale();
      break;
    case TweenKind::Fade:
    case TweenKind::Fill:
      s.start = {s.channel.get(*s.behaviour), 0.0f, 0.0f};
      break;
    case TweenKind::Counter:
      break;
  }
  if (s.kind == TweenKind::LocalPath) {
    // Offsets every point except the placeholder at index 0, which receives the start itself
    // below.
    if (s.relative)
      for (std::size_t i = 1; i < s.points.size(); ++i) s.points[i] = s.points[i] + s.start;
    s.points[0] = s.start;
    s.path.Build(s.points, kPathResolution);
  } else if (s.relative && s.kind != TweenKind::Counter) {
    // Start 5 with a relative end of 2 gives an absolute end of 7.
    s.end = s.start + s.end;
  }
  s.state = State::Running;
}

// With atEnd set, the stored end value is written directly, since interpolating with fraction 1
// could miss it by a rounding error.
void Tweens::Apply(Slot& s, float fraction, bool atEnd) {
  Transform& t = s.object.Get()->GetTransform();
  switch (s.kind) {
    case TweenKind::Move:
      t.SetPosition(atEnd ? s.end : Lerp(s.start, s.end, fraction));
      break;
    case TweenKind::LocalMove:
      t.SetLocalPosition(atEnd ? s.end : Lerp(s.start, s.end, fraction));
      break;
    case TweenKind::LocalPath:
      t.SetLocalPosition(atEnd ? s.points.back() : s.path.At(fraction));
      break;
    case TweenKind::Scale:
      t.SetLocalScale(atEnd ? s.end : Lerp(s.start, s.end, fraction));
      break;
    case TweenKind::Fade:
    case TweenKind::Fill:
      s.channel.set(*s.behaviour, atEnd ? s.end.x : s.start.x + (s.end.x - s.start.x) * fraction);
      break;
    case TweenKind::Counter: {
      // A counter from 0 to 10 under the default ease stands at 7.5 after half its time and shows
      // "8".
      const double v = atEnd ? s.end.x : s.start.x + (static_cast<double>(s.end.x) - s.start.x) * fraction;
      // Enough for any int: the longest text, "-2147483648", has 11 characters.
      char text[16];
      const auto r = std::to_chars(text, text + sizeof text, static_cast<long long>(std::nearbyint(v)));
      s.sink(*s.behaviour, std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
      break;
    }
  }
}

// Returns the slot to the pool and hands the callback to the caller if asked; otherwise the
// callback is dropped unrun. The entry in running_ is left for Pump() to remove.
TweenCallback Tweens::Free(std::uint32_t slot, bool takeCallback) {
  Slot& s = slots_[slot];
  TweenCallback callback;
  if (takeCallback) callback = std::move(s.onComplete);
  s.onComplete.Reset();
  s.state = State::Free;
  // On wrap-around the generation skips 0.
  if (++s.generation == 0) s.generation = 1;
  s.object.Reset();
  s.behaviour = nullptr;
  free_.push_back(slot);
  --activeCount_;
  return callback;
}

void Tweens::Finish(std::uint32_t slot) {
  Slot& s = slots_[slot];
  Apply(s, 1.0f, true);
  // The slot is freed before the callback runs, so the callback already sees this tween as
  // inactive and may reuse its slot.
  TweenCallback callback = Free(slot, true);
  RunCallback(callback);  // may make or kill tweens: nothing of the slot is touched after this
}

void Tweens::Kill(TweenHandle h, bool complete) {
  Slot* s = Find(h);
  if (s == nullptr) return;
  // Without completion, or with the object gone, the tween ends where it is and its callback does
  // not run.
  if (!complete || !s->object.IsAlive()) {
    Free(h.slot, false);
    return;
  }
  // A tween killed before its first step still needs its start value, since relative ends and
  // paths are resolved from it.
  if (s->state == State::Waiting) Begin(*s);
  Finish(h.slot);
}

int Tweens::KillTweensOf(const SceneObject& object, bool complete) {
  int killed = 0;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    // Copied, because a completion callback run by Kill() may add tweens and move the list's
    // storage.
    const Entry e = running_[i];
    const Slot& s = slots_[e.slot];
    if (s.state == State::Free || s.generation != e.generation || s.object.InstanceId() != object.InstanceId()) continue;
    Kill({e.slot, e.generation}, complete);
    ++killed;
  }
  return killed;
}

// Drops the callbacks unrun and raises the generation of each slot in use, so handles held
// elsewhere turn inactive.
void Tweens::Clear() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].state != State::Free) Free(i, false);
  running_.clear();
}

void Tweens::Pump() {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  const std::size_t n = running_.size();  // tweens made by callbacks wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    const Entry e = running_[i];
    Slot& s = slots_[e.slot];
    if (s.state == State::Free || s.generation != e.generation) continue;
    if (!s.object.IsAlive()) {
      Free(e.slot, false);
      continue;
    }
    if (s.state == State::Waiting) Begin(s);
    // Each tween picks its clock here; an unscaled one keeps running while the time scale is 0.
    s.elapsed += s.unscaled ? unscaled : scaled;
    // The tolerance keeps rounding in the summed frame times from costing an extra frame. A zero
    // duration also ends here, before the division below.
    if (s.elapsed >= s.duration - kEndTolerance) {
      Finish(e.slot);
      continue;
    }
    Apply(s, Evaluate(s.ease, static_cast<float>(s.elapsed / s.duration)), false);
  }
  // Done after the loop so that indices stay put while it runs. If a slot was reused, its old
  // entry goes and the new one, with the current generation, stays.
  std::erase_if(running_, [this](const Entry& e) {
    const Slot& s = slots_[e.slot];
    return s.state == State::Free || s.generation != e.generation;
  });
}

}  // namespace Engine
