/*
 * Keeps one process-wide set of hooks that AdViewComponent calls without knowing who fills them.
 * Install replaces the whole set, so a hook left empty in its argument also clears the one
 * installed before.
 */
#include "monetisation/ad_view_services.h"

#include <utility>

namespace Velloran {

namespace {
AdViewServices& Installed() {
  static AdViewServices services;
  return services;
}
}  // namespace

const AdViewServices& AdViewServices::Get() {
  return Installed();
}

void AdViewServices::Install(AdViewServices services) {
  Installed() = std::move(services);
}

void AdViewServices::Reset() {
  Installed() = AdViewServices{};
}

void AdViewServices::AttachInterstitialGate(AdViewComponent* view) {
  if (const auto& hook = Installed().attachInterstitialGate) hook(view);
}

void AdViewServices::ShowAdNotReady() {
  if (const auto& hook = Installed().showAdNotReady) hook();
}

}  // namespace Velloran
