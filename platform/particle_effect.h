#pragma once
// Particle effects, headless: a behaviour with a main duration that plays and stops; nothing is
// drawn. Every play and stop goes to the process-wide ParticleLog with the effect's object, the
// frame and the host's real-time clock. An effect plays for its duration (playback.h).
#include <cstdint>
#include <string>

#include "platform/playback.h"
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

class ParticleEffect final : public Playback {
 public:
  ParticleEffect() = default;
  ParticleEffect(const ParticleEffect& o) : Playback(o), duration(o.duration) {}

  float duration = 5.0f;  // s, the main duration of one cycle

 protected:
  double PlayLength() const override { return static_cast<double>(duration); }
  const char* Kind() const override { return "particle effect"; }
  void RecordPlay(bool started) override;
};

}  // namespace Engine
