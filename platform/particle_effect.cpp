#include "platform/particle_effect.h"

#include "platform/console.h"
#include "platform/realtime_queue.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace Engine {

RecordLog<ParticleRecord>& ParticleLog::Records() {
  static RecordLog<ParticleRecord> log;
  return log;
}

void ParticleEffect::Play() {
  if (!IsActiveAndEnabled()) {
    Console::Warning("a disabled particle effect cannot play: " + (IsAttached() ? Owner().Path() : TypeName()));
    return;
  }
  Stop();
  playing_ = true;
  startedAt_ = Time::RealtimeSinceStartup();
  Record(ParticleEvent::Play);
}

void ParticleEffect::Stop() {
  const bool was = IsPlaying();
  playing_ = false;
  if (was) Record(ParticleEvent::Stop);
}

bool ParticleEffect::IsPlaying() const {
  if (!playing_) return false;
  if (loop || Time::RealtimeSinceStartup() - startedAt_ < static_cast<double>(duration)) return true;
  playing_ = false;  // it has ended: a later change of `loop` does not revive it
  return false;
}

void ParticleEffect::OnDisable() { Stop(); }

void ParticleEffect::Record(ParticleEvent what) {
  ParticleRecord& r = ParticleLog::Records().Next();
  r.what = what;
  if (IsAttached()) {
    r.objectName = Owner().Name();
    r.objectId = Owner().InstanceId();
  } else {
    r.objectName.clear();
    r.objectId = 0;
  }
  r.frame = Time::FrameCount();
  r.realtimeMs = RealtimeQueue::NowMs();
}

}  // namespace Engine
