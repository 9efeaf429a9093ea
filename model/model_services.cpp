/*
 * Keeps one set of hooks for the whole program and routes each model call to its hook, or to a
 * default answer when that hook is empty.
 */
#include "model/model_services.h"

#include <utility>

namespace Velloran {

namespace {

// The instance is built on first use, so it is ready even for a call made during static
// initialisation.
ModelServices& Installed() {
  static ModelServices services;
  return services;
}

// The type of the absent value fixes the return type, so 1.0 makes the factors double.
template <class R, class F, class... A>
R Ask(const F& hook, R absent, A... args) {
  return hook ? hook(args...) : absent;
}

template <class F, class... A>
void Tell(const F& hook, A... args) {
  if (hook) hook(args...);
}

}  // namespace

const ModelServices& ModelServices::Get() { return Installed(); }
// Replaces the whole set: installing one with only startFrying filled also clears an earlier
// stopFrying.
void ModelServices::Install(ModelServices services) { Installed() = std::move(services); }
void ModelServices::Reset() { Installed() = ModelServices{}; }

bool ModelServices::IsTempChefWorking() { return Ask(Get().isTempChefWorking, false); }
double ModelServices::DoubleIncomeFactor() { return Ask(Get().doubleIncomeFactor, 1.0); }
double ModelServices::ProfitBoostFactor() { return Ask(Get().profitBoostFactor, 1.0); }
void ModelServices::ShowProducerUnlockInterstitial(Producer* p) { Tell(Get().showProducerUnlockInterstitial, p); }
void ModelServices::StartFrying(Producer* p) { Tell(Get().startFrying, p); }
void ModelServices::StopFrying(Producer* p) { Tell(Get().stopFrying, p); }
void ModelServices::CheckTakeOut(Producer* p) { Tell(Get().checkTakeOut, p); }
void ModelServices::StartPotAnimation(Producer* p) { Tell(Get().startPotAnimation, p); }
void ModelServices::AutoOnSale(CuttingBoard* b) { Tell(Get().autoOnSale, b); }
bool ModelServices::BoardHasView(CuttingBoard* b) { return Ask(Get().boardHasView, false, b); }
bool ModelServices::BoardIsDragging(CuttingBoard* b) { return Ask(Get().boardIsDragging, false, b); }

}  // namespace Velloran
