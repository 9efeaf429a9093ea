#pragma once
// The window recipe's handler: WindowEventHandler<W, Layer> puts the window on
// its layer and adds the window component W with its view component
// (W::ViewComponentType); its other steps do nothing. A window with behaviour
// derives from it and overrides the steps it has, each calling its system.
#include "ui/ui_event_handler.h"
#include "ui/ui_window.h"

namespace Velloran {

template <class W, UIWindowType Layer = UIWindowType::Normal>
class WindowEventHandler : public IAUIEventHandler {
 public:
  void OnInitWindowData(UIWindow* uiBaseWindow) override { uiBaseWindow->WindowType = Layer; }
  void OnInitComponent(UIWindow* uiBaseWindow) override {
    uiBaseWindow->AddComponent<W>()->template AddComponent<typename W::ViewComponentType>();
  }
  void OnRegisterUIEvent(UIWindow*) override {}
  void OnShowWindow(UIWindow*, Entity*) override {}
  void OnHideWindow(UIWindow*) override {}
  void BeforeUnload(UIWindow*) override {}

 protected:
  static W* Window(UIWindow* uiBaseWindow) { return uiBaseWindow->GetComponent<W>(); }
};

}  // namespace Velloran
