#pragma once
// Particle effects, headless: a behaviour with a main duration that plays and stops; nothing is
// drawn. Every play and stop goes to the process-wide ParticleLog with the effect's object, the
// frame and the host's real-time clock.
//
// An effect plays from Play() until Stop(), until its object or the effect is disabled, or, when it
// does not loop, until its duration has passed on the real-time clock (Time::RealtimeSinceStartup).
#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/record_log.h"

namespace Engine {

enum class ParticleEvent { Play, Stop };

struct ParticleRecord {
  ParticleEvent what = ParticleEvent::Play;
  std::string objectName;  // the effect's scene object
  int objectId = 0;        // its instance id
  std::int64_t frame = 0;       // Time::FrameCount()
  std::int64_t realtimeMs = 0;  // RealtimeQueue::NowMs()
};

class ParticleLog {
 public:
  // The process's log of plays and stops (main thread only).
  static RecordLog<ParticleRecord>& Records();
};

class ParticleEffect final : public Behaviour {
 public:
  ParticleEffect() = default;
  // Clones take the settings, never the playing state.
  ParticleEffect(const ParticleEffect& o) : Behaviour(o), duration(o.duration), loop(o.loop) {}

  float duration = 5.0f;  // s, the main duration of one cycle
  bool loop = false;

  // Starts from the beginning (a playing effect restarts: a stop, then a play). On an effect
  // that is not active and enabled it logs a warning and plays nothing.
  void Play();
  // Stops a playing effect; otherwise nothing.
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override;

 private:
  void Record(ParticleEvent what);
  mutable bool playing_ = false;
  double startedAt_ = 0;  // s, real-time clock
};

}  // namespace Engine
