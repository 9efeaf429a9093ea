#pragma once
// Audio playback, headless: an audio source behaviour plays a clip (a description with its length,
// asset_store.h) and nothing is heard; every start and stop goes to the process-wide AudioLog with
// the clip's key, the source's object, the frame and the host's real-time clock.
//
// A source plays from Play() until Stop(), until its object or the source is disabled, or, when it
// does not loop, until the clip's length has passed on the real-time clock (Time::RealtimeSinceStartup).
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/asset_store.h"
#include "platform/behaviour.h"
#include "platform/record_log.h"

namespace Engine {

enum class AudioEvent { Start, Stop };

struct AudioRecord {
  AudioEvent what = AudioEvent::Start;
  std::shared_ptr<const AudioClip> clip;
  int objectId = 0;              // instance id of the source's scene object
  std::int64_t frame = 0;        // Time::FrameCount()
  std::int64_t realtimeMs = 0;   // RealtimeQueue::NowMs()
  std::string_view ClipKey() const { return clip != nullptr ? std::string_view(clip->Key()) : std::string_view(); }
};

class AudioLog {
 public:
  // The process's log of starts and stops (main thread only).
  static RecordLog<AudioRecord>& Records();
  // Starts of the clip of `key` among the kept records.
  static int StartCount(std::string_view key);
};

class AudioSource final : public Behaviour {
 public:
  AudioSource() = default;
  // Clones take the clip and the settings, never the playing state.
  AudioSource(const AudioSource& o) : Behaviour(o), loop(o.loop), clip_(o.clip_) {}

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Stops a clip that plays (a new clip starts with the next Play).
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool loop = false;

  // Starts the clip from its beginning (a playing one restarts: a stop, then a start). Without
  // a clip, or on a source that is not active and enabled, it logs a warning and plays nothing.
  void Play();
  // Stops a playing clip; otherwise nothing.
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override;

 private:
  void Record(AudioEvent what);
  mutable bool playing_ = false;
  double startedAt_ = 0;  // s, real-time clock
  std::shared_ptr<const AudioClip> clip_;
};

}  // namespace Engine
