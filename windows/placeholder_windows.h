#pragma once
// The windows that later work builds: each has its window id (the class), an
// empty view table and a handler that only adds the window and view
// components. Their templates are not shipped yet, so showing one fails with
// the missing template and leaves nothing behind.
#include <span>

#include "framework/entity.h"
#include "platform/template_lint.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"

// The window component W, its view component and its handler.
#define VELLORAN_PLACEHOLDER_WINDOW(W, LAYER)                                                      \
  class W##ViewComponent final : public ViewComponentOf<W##ViewComponent> {                        \
   public:                                                                                         \
    static constexpr std::span<const Engine::BindingRow> kRows{};                                  \
  };                                                                                               \
  class W final : public Entity {                                                                  \
   public:                                                                                         \
    using ViewComponentType = W##ViewComponent;                                                    \
    W##ViewComponent* View() const { return GetComponent<W##ViewComponent>(); }                    \
  };                                                                                               \
  class W##EventHandler final : public WindowEventHandler<W, UIWindowType::LAYER> {};

namespace Velloran {

VELLORAN_PLACEHOLDER_WINDOW(UIInGameStore, Normal)

}  // namespace Velloran

#undef VELLORAN_PLACEHOLDER_WINDOW
