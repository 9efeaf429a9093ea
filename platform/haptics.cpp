/*
 * Checks haptic pulses, records them in the fake device and holds the process-wide device pointer.
 * Haptics::Device installs a FakeHaptics when nothing is set, and the fake clears the pointer
 * again when destroyed.
 */
#include "platform/haptics.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "platform/realtime_queue.h"
#include "platform/time.h"

namespace Engine {

void CheckEmphasis(float amplitude, float frequency) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(amplitude >= 0.0f && amplitude <= 1.0f)) {
    throw std::invalid_argument("haptic amplitude must be from 0 to 1: " + std::to_string(amplitude));
  }
  if (!(frequency >= 0.0f && frequency <= 1.0f)) {
    throw std::invalid_argument("haptic frequency must be from 0 to 1: " + std::to_string(frequency));
  }
}

FakeHaptics::~FakeHaptics() {
  // Only clears the pointer if it is this device, so another installed one stays.
  if (Haptics::Installed() == this) Haptics::SetDevice(nullptr);
}

void FakeHaptics::PlayEmphasis(float amplitude, float frequency) {
  // Runs before a record is taken, so a refused pulse leaves no trace.
  CheckEmphasis(amplitude, frequency);
  HapticRecord& r = pulses_.Next();
  r.amplitude = amplitude;
  r.frequency = frequency;
  r.frame = Time::FrameCount();
  r.realtimeMs = RealtimeQueue::NowMs();
}

namespace {
std::atomic<IHaptics*> gDevice{nullptr};
}  // namespace

IHaptics& Haptics::Device() {
  if (IHaptics* d = gDevice.load()) return *d;
  static FakeHaptics defaultDevice;
  IHaptics* expected = nullptr;
  gDevice.compare_exchange_strong(expected, &defaultDevice);
  return *gDevice.load();
}

IHaptics* Haptics::Installed() { return gDevice.load(); }

void Haptics::SetDevice(IHaptics* device) { gDevice.store(device); }

}  // namespace Engine
