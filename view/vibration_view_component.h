#pragma once
// The haptics service (root scene): one fixed pulse while the player's vibration switch is on.
#include "framework/entity.h"

namespace Velloran {

class VibrationViewComponent final : public Entity {
 public:
  // One emphasis pulse (amplitude 0.2, frequency 0.3) when PlayerInfoComponent.VibrationOn holds
  // now; otherwise nothing. Throws std::logic_error without a wallet on the root scene.
  void Play();

  static constexpr float kAmplitude = 0.2f;
  static constexpr float kFrequency = 0.3f;
};

}  // namespace Velloran
