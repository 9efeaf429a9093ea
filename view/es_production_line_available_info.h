#pragma once
// ESProductionLineAvailableInfo: the countdown of a line's availability with its skips (a
// rewarded ad, or gems). Made as a child of the line's ProductionLineAvailable3DView: its awake
// hook takes the line of that view as `data` (a checked reference) and makes its rest timer
// child. Every second of the countdown (timer 1339, unscaled clock) shows the rest time before
// that second is taken off; at the end the root hides and the panel redraws.
#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/template_lint.h"
#include "ui/es_kit_buttons.h"
#include "ui/simple_widgets.h"
#include "model/wrap_repeated_rest_timer.h"
#include "ui/view_binding.h"

namespace Velloran {

class ProductionLine;
class WrapRepeatedRestTimer;

class ESProductionLineAvailableInfoViewComponent final
    : public ViewComponentOf<ESProductionLineAvailableInfoViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESAdSkipBtn", "Layout/ES_AdSkipBtn", "ESAdSkipBtn"},
      {"ESGemBtn", "Layout/ES_GemBtn", "ESGemBtn"},
      {"ESGemGrayBtn", "Layout/ES_GemGrayBtn", "ESGemGrayBtn"},
      {"ESTimeText", "ES_TimeText", "ESTimeText"},
      {"E_BlackBGImage", "E_BlackBG", "Image"},
      {"E_DescText", "E_Desc", "Label"},
  };
  ESAdSkipBtn* AdSkipBtn() { return Widget<ESAdSkipBtn>(0); }
  ESGemBtn* GemBtn() { return Widget<ESGemBtn>(1); }
  ESGemGrayBtn* GemGrayBtn() { return Widget<ESGemGrayBtn>(2); }
  ESTimeText* TimeText() { return Widget<ESTimeText>(3); }
};

class ESProductionLineAvailableInfoSystem;

class ESProductionLineAvailableInfo final : public Entity, public IAwake {
 public:
  using ViewComponentType = ESProductionLineAvailableInfoViewComponent;
  using SystemType = ESProductionLineAvailableInfoSystem;
  EntityRef<WrapRepeatedRestTimer> timer;  // child of the panel
  EntityRef<ProductionLine> data;
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
};

class ESProductionLineAvailableInfoSystem {
 public:
  // Ad skip button -> OnAd; gem button -> OnGem.
  static void RegisterUIEvent(ESProductionLineAvailableInfo* self);
  // Whatever the context: Refresh, then StartTimer.
  static void ShowWindow(ESProductionLineAvailableInfo* self, Entity* contextData);
  // Unlocked line: the root hidden; else shown exactly while its countdown runs. The gem price in
  // both gem buttons; the ad skip shown exactly while ads are enabled, and then both gem buttons
  // hidden, else the gem button when the player can pay and its gray twin otherwise.
  static void Refresh(ESProductionLineAvailableInfo* self);
  // While the line's countdown runs: the panel's timer started with its rest time.
  static void StartTimer(ESProductionLineAvailableInfo* self);
  // The rest time in format Five, then one second off; at the end FinishTimer.
  static void OnTick(ESProductionLineAvailableInfo* self);
  static void RefreshTimeText(ESProductionLineAvailableInfo* self);
  static void FinishTimer(ESProductionLineAvailableInfo* self);
  // A rewarded ad (not granted while ads are removed) that makes the line available.
  static void OnAd(ESProductionLineAvailableInfo* self);
  static void OnGem(ESProductionLineAvailableInfo* self);
};

class ESProductionLineAvailableInfoAwakeSystem final : public AwakeSystem<ESProductionLineAvailableInfo> {
 protected:
  void Awake(ESProductionLineAvailableInfo* self) override;
};

// TimerInvokeType::ESProductionLineAvailable: one second of the panel's countdown.
class ESProductionLineAvailableInfoTimer final : public ATimer<ESProductionLineAvailableInfo> {
 protected:
  void Run(ESProductionLineAvailableInfo* self) override;
};

}  // namespace Velloran
