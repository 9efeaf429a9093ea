/*
 * Turns the start and stop calls made by Playback into log records stamped with frame and time.
 */
#include "platform/particle_effect.h"

#include "platform/realtime_queue.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace Engine {

RecordLog<ParticleRecord>& ParticleLog::Records() {
  static RecordLog<ParticleRecord> log;
  return log;
}

void ParticleEffect::RecordPlay(bool started) {
  ParticleRecord& r = ParticleLog::Records().Next();
  r.what = started ? ParticleEvent::Play : ParticleEvent::Stop;
  if (IsAttached()) {
    r.objectName = Owner().Name();
    r.objectId = Owner().InstanceId();
  } else {
    // Cleared explicitly, so a detached effect's record does not depend on what the entry held
    // before.
    r.objectName.clear();
    r.objectId = 0;
  }
  r.frame = Time::FrameCount();
  r.realtimeMs = RealtimeQueue::NowMs();
}

}  // namespace Engine
