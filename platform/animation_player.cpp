/*
 * Runs a small state machine over a list of named states. Each update tests the transitions from
 * the state in force, may enter one new state, and then advances that state's clock. Bool
 * parameters only store values; the next update reads them, while a direct play switches at once.
 * Lookups go by name through the public lists, so an index is good only while its list keeps its
 * order.
 */
#include "platform/animation_player.h"

#include <algorithm>
#include <cmath>

#include "platform/console.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace Engine {

RecordLog<AnimationRecord>& AnimationLog::Records() {
  static RecordLog<AnimationRecord> log;
  return log;
}

// The index, the clock and the list of names already warned about keep their defaults, so a clone
// warns anew.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& o)
    : Behaviour(o), states(o.states), parameters(o.parameters), transitions(o.transitions), speed_(o.speed_) {}

void AnimationPlayer::SetBool(std::string_view parameter, bool value) {
  const int i = FindParameter(parameter);
  if (i < 0) {
    Warn("parameter", parameter);
    return;
  }
  parameters[static_cast<std::size_t>(i)].second = value;
  Record(AnimationEvent::SetBool, parameter, value);
}

bool AnimationPlayer::GetBool(std::string_view parameter) const {
  const int i = FindParameter(parameter);
  return i >= 0 && parameters[static_cast<std::size_t>(i)].second;
}

void AnimationPlayer::Play(std::string_view state) {
  const int i = FindState(state);
  if (i < 0) {
    Warn("state", state);
    return;
  }
  Enter(i);
  Record(AnimationEvent::Play, state, false);
}

void AnimationPlayer::SetSpeed(float speed) {
  // A NaN or infinite speed would spoil the clock for good, since each update adds to the old
  // time.
  speed_ = std::isfinite(speed) && speed > 0 ? speed : 0.0f;
  Record(AnimationEvent::Speed, {}, false);
}

// Maps an index that is unset, or past the end of a shortened list, to the first state; the stored
// index stays as it is.
int AnimationPlayer::Current() const {
  if (current_ >= 0 && static_cast<std::size_t>(current_) < states.size()) return current_;
  return states.empty() ? -1 : 0;
}

std::string_view AnimationPlayer::CurrentState() const {
  const int i = Current();
  return i >= 0 ? std::string_view(states[static_cast<std::size_t>(i)].name) : std::string_view();
}

float AnimationPlayer::CurrentStateLength() const {
  const int i = Current();
  return i >= 0 ? states[static_cast<std::size_t>(i)].length : 0.0f;
}

float AnimationPlayer::StateLength(std::string_view state) const {
  const int i = FindState(state);
  return i >= 0 ? states[static_cast<std::size_t>(i)].length : 0.0f;
}

void AnimationPlayer::OnUpdate() {
  if (current_ != Current()) {
    if (states.empty()) return;
    Enter(0);
  }
  const AnimationState& now = states[static_cast<std::size_t>(current_)];
  // Judged on the clock the previous update left: with length 0.5 and steps of 0.2 the clock reads
  // 0.2, 0.4, 0.5, and the fourth update sees the end.
  const bool ended = !now.loop && time_ >= now.length;
  for (const AnimationTransition& t : transitions) {
    // An empty source skips the state already in force; otherwise a parameter that stays true
    // would restart its target on every update.
    if (!t.from.empty() ? t.from != now.name : t.to == now.name) continue;
    // An unknown parameter reads as false here, so a transition waiting for false holds.
    const bool holds = t.parameter.empty() ? ended && !t.from.empty() : GetBool(t.parameter) == t.value;
    if (!holds) continue;
    const int to = FindState(t.to);
    if (to < 0) {
      Warn("state", t.to);
      continue;
    }
    Enter(to);
    break;
  }
  // Looked up again because a transition may have changed the index; a state just entered already
  // gets this frame's time.
  const AnimationState& state = states[static_cast<std::size_t>(current_)];
  time_ += static_cast<double>(Time::DeltaTime()) * static_cast<double>(speed_);
  if (state.loop) {
    // Keeps the overshoot: length 1 and time 1.1 continue at 0.1. A zero length would give NaN.
    if (state.length > 0) time_ = std::fmod(time_, static_cast<double>(state.length));
  } else {
    time_ = std::min(time_, static_cast<double>(state.length));
  }
}

int AnimationPlayer::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationPlayer::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].first == name) return static_cast<int>(i);
  return -1;
}

void AnimationPlayer::Enter(int state) {
  current_ = state;
  time_ = 0;
}

void AnimationPlayer::Warn(std::string_view what, std::string_view name) {
  // The kind is part of the key, so a state and a parameter of the same name each get their
  // warning.
  std::string key = std::string(what) + ":" + std::string(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(std::move(key));
  std::string object = IsAttached() ? Owner().Path() : std::string("(detached)");
  Console::Warning("animation player on " + object + " has no " + std::string(what) + " \"" + std::string(name) + "\"");
}

void AnimationPlayer::Record(AnimationEvent what, std::string_view name, bool value) {
  // The slot may still hold an older record, so every field is written below.
  AnimationRecord& r = AnimationLog::Records().Next();
  // A slot's texts take room for the usual names at its first use, so that a warm log is
  // rewritten in place whichever record a slot held before.
  constexpr std::size_t kNameRoom = 64;
  if (r.objectName.capacity() < kNameRoom) r.objectName.reserve(kNameRoom);
  if (r.name.capacity() < kNameRoom) r.name.reserve(kNameRoom);
  r.what = what;
  if (IsAttached()) {
    r.objectName = Owner().Name();
    r.objectId = Owner().InstanceId();
  } else {
    r.objectName.clear();
    r.objectId = 0;
  }
  r.name.assign(name);
  r.value = value;
  r.speed = speed_;
  r.frame = Time::FrameCount();
}

}  // namespace Engine
