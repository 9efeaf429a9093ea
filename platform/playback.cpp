/*
 * Tracks playing with a flag and a start time; no timer ends a play. IsPlaying notices the expiry
 * when asked and clears the flag, and the other methods rely on it.
 */
#include "platform/playback.h"

#include <cmath>

#include "platform/console.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace Engine {

void Playback::Play() {
  if (const std::string why = CannotPlay(); !why.empty()) {
    Console::Warning(why + " plays nothing: " + (IsAttached() ? Owner().Path() : TypeName()));
    return;
  }
  if (!IsActiveAndEnabled()) {
    Console::Warning(std::string("a disabled ") + Kind() + " cannot play: " + (IsAttached() ? Owner().Path() : TypeName()));
    return;
  }
  Stop();
  playing_ = true;
  startedAt_ = Time::RealtimeSinceStartup();
  RecordPlay(true);
}

void Playback::Stop() {
  // Asked before the flag is cleared: a play that already ran out gets no stop record.
  const bool was = IsPlaying();
  playing_ = false;
  if (was) RecordPlay(false);
}

bool Playback::IsPlaying() const {
  if (!playing_) return false;
  if (loop || Time::RealtimeSinceStartup() - startedAt_ < PlayLength()) return true;
  playing_ = false;  // it has ended: a later change of `loop` does not revive it
  return false;
}

double Playback::CycleProgress() const {
  if (!IsPlaying()) return 0.0;
  const double length = PlayLength();
  // Written as a negation so that a NaN length also gives 0.
  if (!(length > 0.0)) return 0.0;
  // Looping with length 2, 5 s after the start: fmod gives 1, so progress is 0.5.
  const double p = std::fmod(Time::RealtimeSinceStartup() - startedAt_, length) / length;
  return p < 0.0 ? 0.0 : p;
}

void Playback::OnDisable() { Stop(); }

}  // namespace Engine
