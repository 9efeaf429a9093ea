/*
 * Writes audio starts and stops to one shared log and counts starts by clip key.
 */
#include "platform/audio.h"

#include "platform/realtime_queue.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace Engine {

RecordLog<AudioRecord>& AudioLog::Records() {
  static RecordLog<AudioRecord> log;
  return log;
}

int AudioLog::StartCount(std::string_view key) {
  const RecordLog<AudioRecord>& log = Records();
  int n = 0;
  for (std::size_t i = 0; i < log.Size(); ++i)
    if (log[i].what == AudioEvent::Start && log[i].ClipKey() == key) ++n;
  return n;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  // Must come before the swap: the record takes the current clip, so the stop is logged under the
  // old one.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::RecordPlay(bool started) {
  AudioRecord& r = AudioLog::Records().Next();
  r.what = started ? AudioEvent::Start : AudioEvent::Stop;
  // Shares ownership, so the key stays readable after the source changes clips.
  r.clip = clip_;
  r.objectId = IsAttached() ? Owner().InstanceId() : 0;
  r.frame = Time::FrameCount();
  r.realtimeMs = RealtimeQueue::NowMs();
}

}  // namespace Engine
