/*
 * Passes a producer on to the upgrade panel and the chef panel, and redraws both on request while
 * that producer lives.
 */
#include "windows/ui_upgrade.h"

namespace Velloran {

void UIUpgradeSystem::RegisterUIEvent(UIUpgrade* self) {
  UIUpgradeViewComponent* view = self->View();
  ESBlackBGCloseSystem::RegisterUIEvent(view->ESBlackBGClose());
  ESProducerUpgradeSystem::RegisterUIEvent(view->ESProducerUpgrade());
  ESUpgradeChefUnlockSystem::RegisterUIEvent(view->ESUpgradeChefUnlock());
}

void UIUpgradeSystem::ShowWindow(UIUpgrade* self, Entity* contextData) {
  UIUpgradeViewComponent* view = self->View();
  // Taken before the context check, so that a window shown without a producer still closes.
  ESBlackBGCloseSystem::ShowWindow(view->ESBlackBGClose(), self->Parent());
  auto* producer = dynamic_cast<Producer*>(contextData);
  if (producer == nullptr) return;
  // Refresh tests this reference and hands the panels no producer, so it is set together with
  // showing them: a live data means both have been given one.
  self->data = EntityRef<Producer>(producer);
  ESProducerUpgradeSystem::ShowWindow(view->ESProducerUpgrade(), producer);
  ESUpgradeChefUnlockSystem::ShowWindow(view->ESUpgradeChefUnlock(), producer);
}

void UIUpgradeSystem::Refresh(UIUpgrade* self) {
  // Once the producer is gone, the panels keep what they drew last.
  if (self->data.Get() == nullptr) return;
  ESProducerUpgradeSystem::Refresh(self->View()->ESProducerUpgrade());
  ESUpgradeChefUnlockSystem::Refresh(self->View()->ESUpgradeChefUnlock());
}

}  // namespace Velloran
