#pragma once
// The window recipe's handler: WindowEventHandler<W, Layer> puts the window on
// its layer and adds the window component W with its view component
// (W::ViewComponentType); its other steps do nothing. A window with behaviour
// derives from it and overrides the steps it has, each calling its system;
// SystemWindowEventHandler<W, System, Layer> does that for every step that
// System declares (RegisterUIEvent(W*), ShowWindow(W*, Entity*),
// HideWindow(W*), BeforeUnload(W*)), so such a handler is a declaration.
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

template <class W, class System, UIWindowType Layer = UIWindowType::Normal>
class SystemWindowEventHandler : public WindowEventHandler<W, Layer> {
  using Base = WindowEventHandler<W, Layer>;

 public:
  void OnRegisterUIEvent(UIWindow* uiBaseWindow) override {
    if constexpr (requires(W * w) { System::RegisterUIEvent(w); })
      System::RegisterUIEvent(Base::Window(uiBaseWindow));
  }
  void OnShowWindow(UIWindow* uiBaseWindow, Entity* contextData) override {
    if constexpr (requires(W * w, Entity * e) { System::ShowWindow(w, e); })
      System::ShowWindow(Base::Window(uiBaseWindow), contextData);
  }
  void OnHideWindow(UIWindow* uiBaseWindow) override {
    if constexpr (requires(W * w) { System::HideWindow(w); }) System::HideWindow(Base::Window(uiBaseWindow));
  }
  void BeforeUnload(UIWindow* uiBaseWindow) override {
    if constexpr (requires(W * w) { System::BeforeUnload(w); })
      System::BeforeUnload(Base::Window(uiBaseWindow));
  }
};

}  // namespace Velloran
