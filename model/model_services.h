#pragma once
// ModelServices: the calls the production model makes into the layers above it
// (views, the HUD, monetisation). The model never includes their headers; each
// hook is a std::function that the higher layer installs. An empty hook answers
// as if that layer were absent: inactive, a factor of 1, nothing shown.
//
//   ModelServices::Install(services);   // the view / monetisation start-up
//   ModelServices::Reset();             // back to the absent answers (tests)
//
// Hooks receive live entities; they run synchronously inside the model call
// and must not keep the raw pointers.
#include <functional>

namespace Velloran {

class CuttingBoard;
class Producer;

struct ModelServices {
  // --- HUD and monetisation: running bonuses --------------------------------
  // The main HUD is loaded and its temporary-chef side-bar offer runs.
  std::function<bool()> isTempChefWorking;
  // The double-income side-bar ad's value while it runs (else 1).
  std::function<double()> doubleIncomeFactor;
  // The profit boost's value while it runs (else 1).
  std::function<double()> profitBoostFactor;
  // An interstitial for a producer unlock whose line asks for one.
  std::function<void(Producer*)> showProducerUnlockInterstitial;

  // --- producer, pot and board views -----------------------------------------
  // The producer view hides its warning sign and plays the frying sound.
  std::function<void(Producer*)> startFrying;
  // The producer view stops the frying sound.
  std::function<void(Producer*)> stopFrying;
  // When the producer view waits for a take-out, it takes the dish out as the chef.
  std::function<void(Producer*)> checkTakeOut;
  // The pot view restarts its idle animation.
  std::function<void(Producer*)> startPotAnimation;
  // The board view sells its dish on its own.
  std::function<void(CuttingBoard*)> autoOnSale;
  // The board has a view on screen.
  std::function<bool(CuttingBoard*)> boardHasView;
  // The player is dragging the board's view.
  std::function<bool(CuttingBoard*)> boardIsDragging;

  // --- installed instance ----------------------------------------------------
  static const ModelServices& Get();
  static void Install(ModelServices services);
  static void Reset();

  // Answers of the installed hooks, or the absent answers.
  static bool IsTempChefWorking();
  static double DoubleIncomeFactor();
  static double ProfitBoostFactor();
  static void ShowProducerUnlockInterstitial(Producer* producer);
  static void StartFrying(Producer* producer);
  static void StopFrying(Producer* producer);
  static void CheckTakeOut(Producer* producer);
  static void StartPotAnimation(Producer* producer);
  static void AutoOnSale(CuttingBoard* board);
  static bool BoardHasView(CuttingBoard* board);
  static bool BoardIsDragging(CuttingBoard* board);
};

}  // namespace Velloran
