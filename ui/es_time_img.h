#pragma once
// ESTimeImg: the countdown image of the profit boost. Once started, its own timer (id 1330,
// every 1000 ms of the unscaled game clock) refreshes it for the widget's life without counting
// itself down: while the timer runs the widget shows the boost's remaining seconds in its
// format, otherwise it hides.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/wrap_repeated_rest_timer.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/simple_widgets.h"

namespace Velloran {

class ESTimeImgViewComponent final : public ViewComponentOf<ESTimeImgViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESTimeText", "ES_TimeText", "ESTimeText"},
      {"E_BgButton", "E_Bg", "Button"},
      {"E_BgImage", "E_Bg", "Image"},
  };
  Velloran::ESTimeText* ESTimeText() { return Widget<Velloran::ESTimeText>(0); }
  Engine::Button* E_BgButton() { return Element<Engine::Button>(1); }
  Engine::Image* E_BgImage() { return Element<Engine::Image>(2); }
};

class ESTimeImg final : public Entity {
 public:
  using ViewComponentType = ESTimeImgViewComponent;
  EntityRef<WrapRepeatedRestTimer> timer;                  // child, made by RegisterUIEvent
  ETimeFormatType timeFormatType = ETimeFormatType::None;  // the format of the last SetText

  ESTimeImgViewComponent* View() const { return GetComponent<ESTimeImgViewComponent>(); }
};

class ESTimeImgSystem {
 public:
  // Keeps the format and writes the nested text.
  static void SetText(ESTimeImg* self, ETimeFormatType type, double seconds);
  // The widget's root node, written only when it differs.
  static void SetViewActive(ESTimeImg* self, bool active);
  // Makes the timer child.
  static void RegisterUIEvent(ESTimeImg* self);
  // RefreshTime (RegisterUIEvent must have run).
  static void ShowWindow(ESTimeImg* self, Entity* contextData);
  // Starts the timer with id 1330 for `duration` ms.
  static void Start(ESTimeImg* self, std::int64_t duration);
  // Hidden while the timer is not running; otherwise shown with the profit boost's rest time in
  // seconds (0 without a store) in timeFormatType.
  static void RefreshTime(ESTimeImg* self);
};

// TimerInvokeType::ESTimeImg: RefreshTime.
class ESTimeImgTimer final : public ATimer<ESTimeImg> {
 protected:
  void Run(ESTimeImg* self) override;
};

}  // namespace Velloran
