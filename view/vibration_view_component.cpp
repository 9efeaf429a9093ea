/*
 * Reads the vibration switch on every call, so a changed setting takes effect with the next pulse.
 */
#include "view/vibration_view_component.h"

#include "model/player_info_component.h"
#include "platform/haptics.h"

namespace Velloran {

void VibrationViewComponent::Play() {
  if (!PlayerInfoComponentSystem::Wallet()->VibrationOn) return;
  Engine::Haptics::Device().PlayEmphasis(kAmplitude, kFrequency);
}

}  // namespace Velloran
