#pragma once
// UIUpgrade: a producer's upgrade window, with the long-press upgrade panel and the chef panel.
// Nothing in the game opens it; every money change redraws it while it is loaded.
#include "framework/entity.h"
#include "model/producer.h"
#include "ui/es_close_widgets.h"
#include "ui/view_binding.h"
#include "ui/window_event_handler.h"
#include "windows/es_producer_upgrade.h"
#include "windows/es_upgrade_chef_unlock.h"

namespace Velloran {

class UIUpgradeViewComponent final : public ViewComponentOf<UIUpgradeViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"ESBlackBGClose", "ES_BlackBGClose", "ESBlackBGClose"},
      {"ESProducerUpgrade", "ES_ProducerUpgrade", "ESProducerUpgrade"},
      {"ESUpgradeChefUnlock", "ES_UpgradeChefUnlock", "ESUpgradeChefUnlock"},
  };
  Velloran::ESBlackBGClose* ESBlackBGClose() { return Widget<Velloran::ESBlackBGClose>(0); }
  Velloran::ESProducerUpgrade* ESProducerUpgrade() { return Widget<Velloran::ESProducerUpgrade>(1); }
  Velloran::ESUpgradeChefUnlock* ESUpgradeChefUnlock() { return Widget<Velloran::ESUpgradeChefUnlock>(2); }
};

class UIUpgrade final : public Entity {
 public:
  using ViewComponentType = UIUpgradeViewComponent;
  EntityRef<Producer> data;  // the producer shown last (not owned)

  UIUpgradeViewComponent* View() const { return GetComponent<UIUpgradeViewComponent>(); }
};

class UIUpgradeSystem {
 public:
  // The background hides the window; both panels bind their buttons.
  static void RegisterUIEvent(UIUpgrade* self);
  // The background takes this window; a Producer becomes `data` and both panels show it.
  // Anything else keeps the previous content.
  static void ShowWindow(UIUpgrade* self, Entity* contextData);
  // Both panels redrawn while `data` is alive.
  static void Refresh(UIUpgrade* self);
};

class UIUpgradeEventHandler final : public SystemWindowEventHandler<UIUpgrade, UIUpgradeSystem> {};

}  // namespace Velloran
