#include "view/producer_view.h"

#include "model/producer.h"
#include "view/scene_binding.h"
#include "view/world_space_panel.h"

namespace Velloran {

ET::ETTask ProducerViewSystem::Load(ProducerView* self, Engine::SceneObject* node) {
  SceneBinding::Resolve(node, {}, "ProducerView");
  self->templateObjTransform = node->Ref();
  Producer* producer = self->GetParent<Producer>();
  static constexpr Engine::BindingRow kPanels[] = {{"unlockInfo", "生产者解锁界面3D", "Transform"},
                                                   {"upgradeInfo", "生产者升级界面3D", "Transform"}};
  const auto panels = SceneBinding::Resolve(node, kPanels, "ProducerView");
  Engine::SceneObject* unlockNode = panels[0];
  auto* unlock = self->AddComponent<ProducerUnlock3DView>();
  unlock->esProducerUnlockInfo = EntityRef<ESProducerUnlockInfo>(WorldSpacePanel::Load<ESProducerUnlockInfo>(
      unlock, unlock->templateObjTransform, unlockNode, ProducerUnlock3DView::kRows, "ProducerUnlock3DView", producer));
  Engine::SceneObject* upgradeNode = panels[1];
  auto* upgrade = self->AddComponent<ProducerUpgrade3DView>();
  upgrade->esProducerUpgradeInfo = EntityRef<ESProducerUpgradeInfo>(WorldSpacePanel::Load<ESProducerUpgradeInfo>(
      upgrade, upgrade->templateObjTransform, upgradeNode, ProducerUpgrade3DView::kRows, "ProducerUpgrade3DView",
      producer));
  co_return;
}

void ProducerViewSystem::Refresh(ProducerView* self) {
  ++self->refreshCount;
  if (auto* unlock = self->GetComponent<ProducerUnlock3DView>())
    if (ESProducerUnlockInfo* widget = unlock->esProducerUnlockInfo.Get()) ESPanelSystem::Refresh(widget);
  if (auto* upgrade = self->GetComponent<ProducerUpgrade3DView>()) {
    Engine::SceneObject* node = upgrade->templateObjTransform.Get();
    if (ESProducerUpgradeInfo* widget = upgrade->esProducerUpgradeInfo.Get(); widget != nullptr && node != nullptr &&
                                                                             node->ActiveSelf())
      ESPanelSystem::Refresh(widget);
  }
}

void ProducerUpgrade3DViewControlSystem::HideLastUpgrade(ProducerUpgrade3DViewControl*, ProducerView*) {}


}  // namespace Velloran
