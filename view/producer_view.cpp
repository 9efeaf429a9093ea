#include "view/producer_view.h"

#include "view/scene_binding.h"

namespace Velloran {

ET::ETTask ProducerViewSystem::Load(ProducerView* self, Engine::SceneObject* node) {
  SceneBinding::Resolve(node, {}, "ProducerView");
  self->templateObjTransform = node->Ref();
  co_return;
}

void ProducerUpgrade3DViewControlSystem::HideLastUpgrade(ProducerUpgrade3DViewControl*, ProducerView*) {}


}  // namespace Velloran
