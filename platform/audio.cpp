#include "platform/audio.h"

#include "platform/console.h"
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
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (clip_ == nullptr) {
    Console::Warning("audio source without a clip plays nothing: " + (IsAttached() ? Owner().Path() : TypeName()));
    return;
  }
  if (!IsActiveAndEnabled()) {
    Console::Warning("a disabled audio source cannot play " + clip_->Key() + ": " +
                     (IsAttached() ? Owner().Path() : TypeName()));
    return;
  }
  Stop();
  playing_ = true;
  startedAt_ = Time::RealtimeSinceStartup();
  Record(AudioEvent::Start);
}

void AudioSource::Stop() {
  const bool was = IsPlaying();
  playing_ = false;
  if (was) Record(AudioEvent::Stop);
}

bool AudioSource::IsPlaying() const {
  if (!playing_ || clip_ == nullptr) return false;
  if (loop || Time::RealtimeSinceStartup() - startedAt_ < static_cast<double>(clip_->Length())) return true;
  playing_ = false;  // it has ended: a later change of `loop` does not revive it
  return false;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Record(AudioEvent what) {
  AudioRecord& r = AudioLog::Records().Next();
  r.what = what;
  r.clip = clip_;
  r.objectId = IsAttached() ? Owner().InstanceId() : 0;
  r.frame = Time::FrameCount();
  r.realtimeMs = RealtimeQueue::NowMs();
}

}  // namespace Engine
