#pragma once
// UIChef: the chef window of a producer, opened by the chef button of its upgrade panel. It holds
// the chef panel; a click on the dark background hides it (`data` stays set).
#include "framework/entity.h"
#include "model/producer.h"
#include "ui/es_close_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"
#include "windows/es_upgrade_chef_unlock.h"

namespace Velloran {

class UIChefViewComponent final : public ViewComponentOf<UIChefViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESBlackBGClose", "ES_BlackBGClose", "ESBlackBGClose"},
      {"ESUpgradeChefUnlock", "ES_UpgradeChefUnlock", "ESUpgradeChefUnlock"},
  };
  Velloran::ESBlackBGClose* ESBlackBGClose() { return Widget<Velloran::ESBlackBGClose>(0); }
  Velloran::ESUpgradeChefUnlock* ESUpgradeChefUnlock() { return Widget<Velloran::ESUpgradeChefUnlock>(1); }
};

class UIChef final : public Entity {
 public:
  using ViewComponentType = UIChefViewComponent;
  EntityRef<Producer> data;  // the producer shown last (not owned)

  UIChefViewComponent* View() const { return GetComponent<UIChefViewComponent>(); }
};

class UIChefSystem {
 public:
  // The background hides the window; the chef panel binds its buttons.
  static void RegisterUIEvent(UIChef* self);
  // The background takes this window; a Producer becomes `data` and the chef panel shows it.
  // Anything else keeps the previous content.
  static void ShowWindow(UIChef* self, Entity* contextData);
  // The chef panel redrawn while `data` is alive.
  static void Refresh(UIChef* self);
};

class UIChefEventHandler final : public SystemWindowEventHandler<UIChef, UIChefSystem> {};

}  // namespace Velloran
