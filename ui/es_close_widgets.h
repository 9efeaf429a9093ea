#pragma once
// The close and decline widgets of windows: each keeps the window last given to its ShowWindow
// (windowId) and hides it on a click. The decline buttons (ESNoThanksBtn, ESMessageNoThanksBtn)
// also fade in on every show: invisible and inert for 2000 ms, visible over the next 500 ms,
// clickable from then on.
#include "framework/entity.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/window_id.h"

namespace Velloran {

// A widget that closes a window.
class WindowCloseWidget : public Entity {
 public:
  WindowId windowId;  // the window a click hides; empty until ShowWindow is given one
};

class CloseWidgetSystem {
 public:
  // A UIWindow as contextData becomes the widget's window; anything else leaves it.
  static void TakeWindow(WindowCloseWidget* self, Entity* contextData);
  // Adds a listener to `button` that hides the widget's window (nothing while it has none), then
  // runs `after` (when given) with the widget still alive.
  static void HideOnClick(WindowCloseWidget* self, Engine::Button* button,
                          void (*after)(WindowCloseWidget*) = nullptr);
};

// A close family's entity over its view component V.
template <class V>
class CloseWidgetOf : public WindowCloseWidget {
 public:
  using ViewComponentType = V;
  V* View() const { return this->template GetComponent<V>(); }
};

// The view of the close families without a label: the button "E_CloseButton" and its image.
template <class Self>
class CloseButtonView : public ViewComponentOf<Self> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_CloseButtonButton", "E_CloseButton", "Button"},
      {"E_CloseButtonImage", "E_CloseButton", "Image"},
  };
  Engine::Button* E_CloseButtonButton() { return this->template Element<Engine::Button>(0); }
  Engine::Image* E_CloseButtonImage() { return this->template Element<Engine::Image>(1); }
};

// The full-screen dark background of a window, which closes it.
class ESBlackBGCloseViewComponent final : public CloseButtonView<ESBlackBGCloseViewComponent> {};
class ESBlackBGClose final : public CloseWidgetOf<ESBlackBGCloseViewComponent> {};

// The cross of a window.
class ESCloseBtn1ViewComponent final : public CloseButtonView<ESCloseBtn1ViewComponent> {};
class ESCloseBtn1 final : public CloseWidgetOf<ESCloseBtn1ViewComponent> {};

// ShowWindow and RegisterUIEvent of the close families W (ESBlackBGClose, ESCloseBtn1,
// ESCloseBtn2): the window is taken from contextData; a click on "E_CloseButton" hides it.
template <class W>
class CloseFamilySystem {
 public:
  static void ShowWindow(W* self, Entity* contextData) { CloseWidgetSystem::TakeWindow(self, contextData); }
  static void RegisterUIEvent(W* self) {
    CloseWidgetSystem::HideOnClick(self, self->View()->E_CloseButtonButton());
  }
};
using ESBlackBGCloseSystem = CloseFamilySystem<ESBlackBGClose>;
using ESCloseBtn1System = CloseFamilySystem<ESCloseBtn1>;

// "No thanks" of an ad offer: a button with its label on the same node. A click hides the window,
// then counts one declined offer towards the next interstitial (when the counter exists).
class ESNoThanksBtnViewComponent final : public ViewComponentOf<ESNoThanksBtnViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_ButtonButton", "E_Button", "Button"},
      {"E_ButtonText", "E_Button", "Label"},
  };
  Engine::Button* E_ButtonButton() { return Element<Engine::Button>(0); }
  Engine::Label* E_ButtonText() { return Element<Engine::Label>(1); }
};

class ESNoThanksBtn final : public CloseWidgetOf<ESNoThanksBtnViewComponent> {};

class ESNoThanksBtnSystem {
 public:
  // Takes the window, then fades the button in (UITweenHelper::FadeNoInteractiveButton, 2000 ms).
  static void ShowWindow(ESNoThanksBtn* self, Entity* contextData);
  static void RegisterUIEvent(ESNoThanksBtn* self);
};

// The decline button of a side-bar message; its owner binds the click.
class ESMessageNoThanksBtnViewComponent final : public ViewComponentOf<ESMessageNoThanksBtnViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"E_ButtonButton", "E_Button", "Button"},
      {"E_TextText", "E_Button/E_Text", "Label"},
  };
  Engine::Button* E_ButtonButton() { return Element<Engine::Button>(0); }
  Engine::Label* E_TextText() { return Element<Engine::Label>(1); }
};

class ESMessageNoThanksBtn final : public CloseWidgetOf<ESMessageNoThanksBtnViewComponent> {};

class ESMessageNoThanksBtnSystem {
 public:
  // As ESNoThanksBtnSystem::ShowWindow.
  static void ShowWindow(ESMessageNoThanksBtn* self, Entity* contextData);
  static void SetText(ESMessageNoThanksBtn* self, std::string_view text);
};

// ms that the decline buttons stay invisible and inert after each show of their window.
inline constexpr std::int64_t kDeclineFadeWaitMs = 2000;

}  // namespace Velloran
