#pragma once
// The playing state shared by audio sources and particle effects: a behaviour plays from Play()
// until Stop(), until it or its object is disabled, or, when it does not loop, until its length
// has passed on the host's real-time clock (Time::RealtimeSinceStartup).
#include <string>

#include "platform/behaviour.h"

namespace Engine {

class Playback : public Behaviour {
 public:
  bool loop = false;

  // Starts from the beginning (one that plays is stopped first). A behaviour that cannot play
  // (CannotPlay) or is not active and enabled logs a warning naming its object and plays nothing.
  void Play();
  // Stops one that plays; otherwise nothing.
  void Stop();
  bool IsPlaying() const;
  // The share of the current cycle that has passed, in [0, 1); 0 when it does not play.
  double CycleProgress() const;

 protected:
  Playback() = default;
  // Clones take the settings, never the playing state.
  Playback(const Playback& o) : Behaviour(o), loop(o.loop) {}

  // Seconds of one play.
  virtual double PlayLength() const = 0;
  // Why it cannot play now ("audio source without a clip"), or empty.
  virtual std::string CannotPlay() const { return {}; }
  // What to log for a warning ("audio source", "particle effect").
  virtual const char* Kind() const = 0;
  // Records a start (true) or a stop (false).
  virtual void RecordPlay(bool started) = 0;
  void OnDisable() override;

 private:
  mutable bool playing_ = false;
  double startedAt_ = 0;  // s, real-time clock
};

}  // namespace Engine
