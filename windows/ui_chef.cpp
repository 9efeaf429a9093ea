#include "windows/ui_chef.h"

namespace Velloran {

void UIChefSystem::RegisterUIEvent(UIChef* self) {
  ESBlackBGCloseSystem::RegisterUIEvent(self->View()->ESBlackBGClose());
  ESUpgradeChefUnlockSystem::RegisterUIEvent(self->View()->ESUpgradeChefUnlock());
}

void UIChefSystem::ShowWindow(UIChef* self, Entity* contextData) {
  // Taken before the context check, so that a window shown without a producer still closes.
  ESBlackBGCloseSystem::ShowWindow(self->View()->ESBlackBGClose(), self->Parent());
  auto* producer = dynamic_cast<Producer*>(contextData);
  if (producer == nullptr) return;
  self->data = EntityRef<Producer>(producer);
  ESUpgradeChefUnlockSystem::ShowWindow(self->View()->ESUpgradeChefUnlock(), producer);
  Refresh(self);
}

void UIChefSystem::Refresh(UIChef* self) {
  if (self->data.Get() != nullptr) ESUpgradeChefUnlockSystem::Refresh(self->View()->ESUpgradeChefUnlock());
}

}  // namespace Velloran
