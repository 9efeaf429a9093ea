#pragma once
// AdViewServices: what AdViewComponent needs of the layers above it, the
// interstitial gate (AdInterstitialViewComponent) and the "ad not ready"
// window (UIAdNotReady). Each hook is installed by the higher layer at its
// start-up; an empty hook answers as if that layer were absent: no gate is
// added, no window is shown.
#include <functional>

namespace Velloran {

class AdViewComponent;

struct AdViewServices {
  // Adds AdInterstitialViewComponent to the AdViewComponent (from its awake).
  std::function<void(AdViewComponent*)> attachInterstitialGate;
  // Shows UIAdNotReady without waiting for it.
  std::function<void()> showAdNotReady;

  static const AdViewServices& Get();
  static void Install(AdViewServices services);
  // Back to the absent answers (tests).
  static void Reset();

  static void AttachInterstitialGate(AdViewComponent* view);
  static void ShowAdNotReady();
};

}  // namespace Velloran
