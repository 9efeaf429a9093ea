/*
 * Binds the loading window's label and forwards the window's register and show events through
 * UILoadingEventHandler to UILoadingSystem.
 */
#pragma once
// UILoading: the loading screen. Its template covers the screen and blocks
// input; it has no behaviour of its own.
#include "framework/entity.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

namespace Velloran {

class UILoadingViewComponent final : public ViewComponentOf<UILoadingViewComponent> {
 public:
  // E_TextText fetches its element by position in this table, so a row added before this one would
  // shift the index 0 it uses.
  static constexpr Engine::BindingRow kRows[] = {{"E_TextText", "E_Text", "Label"}};
  Engine::Label* E_TextText() { return Element<Engine::Label>(0); }
};

class UILoading final : public Entity {
 public:
  using ViewComponentType = UILoadingViewComponent;
  UILoadingViewComponent* View() const { return GetComponent<UILoadingViewComponent>(); }
};

class UILoadingSystem {
 public:
  static void RegisterUIEvent(UILoading* self);
  static void ShowWindow(UILoading* self, Entity* contextData);
};

// Forwards the two events by hand, without the SystemWindowEventHandler base that other windows
// use.
class UILoadingEventHandler final : public WindowEventHandler<UILoading> {
 public:
  void OnRegisterUIEvent(UIWindow* uiBaseWindow) override {
    UILoadingSystem::RegisterUIEvent(Window(uiBaseWindow));
  }
  void OnShowWindow(UIWindow* uiBaseWindow, Entity* contextData) override {
    UILoadingSystem::ShowWindow(Window(uiBaseWindow), contextData);
  }
};

}  // namespace Velloran
