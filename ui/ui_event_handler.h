#pragma once
// IAUIEventHandler: how the window manager builds and drives one window kind.
// Each window kind has one handler class, a catalogue row marked with
// AUIEventAttribute that names the window class and its template key
// (WindowHandlerRow). The manager makes one instance per row; handlers keep no
// state of their own.
#include <string>
#include <typeindex>

#include "framework/object.h"
#include "framework/type_table.h"
#include "ui/ui_window.h"

namespace Velloran {

class IAUIEventHandler : public Object {
 public:
  // Sets the window's layer (WindowType); after the instance exists, before it is parented.
  virtual void OnInitWindowData(UIWindow* uiBaseWindow) = 0;
  // Adds the window component and its view component; after parenting.
  virtual void OnInitComponent(UIWindow* uiBaseWindow) = 0;
  // Binds the window's click handlers; once per load.
  virtual void OnRegisterUIEvent(UIWindow* uiBaseWindow) = 0;
  // Takes the show argument; on every show of a window that is not visible.
  virtual void OnShowWindow(UIWindow* uiBaseWindow, Entity* contextData) = 0;
  // On every hide.
  virtual void OnHideWindow(UIWindow* uiBaseWindow) = 0;
  // Before the instance is released.
  virtual void BeforeUnload(UIWindow* uiBaseWindow) = 0;
};

// The catalogue row of handler class H for window class W with its template key.
template <class H, class W>
TypeInfo WindowHandlerRow(std::string windowPath) {
  static_assert(std::is_base_of_v<IAUIEventHandler, H>, "window handlers implement IAUIEventHandler");
  Mark mark = MakeMark<AUIEventAttribute>(true);
  mark.text = std::move(windowPath);
  mark.typeValue = std::type_index(typeid(W));
  return TypeRow<H>({std::move(mark)});
}

}  // namespace Velloran
