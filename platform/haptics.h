#pragma once
// Haptics: one emphasis pulse with an amplitude and a frequency. FakeHaptics, the headless
// device, records every pulse with the frame and the host's real-time clock.
#include <cstdint>

#include "platform/record_log.h"

namespace Engine {

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  // One short pulse. Amplitude and frequency are fractions from 0 to 1; another value (NaN
  // included) throws std::invalid_argument naming it.
  virtual void PlayEmphasis(float amplitude, float frequency) = 0;
};

struct HapticRecord {
  float amplitude = 0;
  float frequency = 0;
  std::int64_t frame = 0;       // Time::FrameCount()
  std::int64_t realtimeMs = 0;  // RealtimeQueue::NowMs()
};

class FakeHaptics final : public IHaptics {
 public:
  FakeHaptics() = default;
  // Uninstalls itself from Haptics.
  ~FakeHaptics() override;
  FakeHaptics(const FakeHaptics&) = delete;
  FakeHaptics& operator=(const FakeHaptics&) = delete;

  void PlayEmphasis(float amplitude, float frequency) override;
  const RecordLog<HapticRecord>& Pulses() const { return pulses_; }
  void ClearRecords() { pulses_.Clear(); }

 private:
  RecordLog<HapticRecord> pulses_;
};

// Throws std::invalid_argument unless both values are in [0, 1] (for implementations).
void CheckEmphasis(float amplitude, float frequency);

// Process-wide access to the haptics device.
class Haptics {
 public:
  // The installed device; when none is, a FakeHaptics is made on first use.
  static IHaptics& Device();
  // The installed (or default-made) device, or nullptr: never makes one.
  static IHaptics* Installed();
  // Not owned; nullptr uninstalls.
  static void SetDevice(IHaptics* device);
};

}  // namespace Engine
