#pragma once
// Audio playback, headless: an audio source behaviour plays a clip (a description with its length,
// asset_store.h) and nothing is heard; every start and stop goes to the process-wide AudioLog with
// the clip's key, the source's object, the frame and the host's real-time clock. A source plays for its clip's length (playback.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/asset_store.h"
#include "platform/playback.h"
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

class AudioSource final : public Playback {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o) : Playback(o), clip_(o.clip_) {}

  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Stops a clip that plays (a new clip starts with the next Play).
  void SetClip(std::shared_ptr<const AudioClip> clip);

 protected:
  double PlayLength() const override { return clip_ != nullptr ? static_cast<double>(clip_->Length()) : 0.0; }
  std::string CannotPlay() const override { return clip_ == nullptr ? "audio source without a clip" : std::string(); }
  const char* Kind() const override { return "audio source"; }
  void RecordPlay(bool started) override;

 private:
  std::shared_ptr<const AudioClip> clip_;
};

}  // namespace Engine
