/*
 * Binds production-line entities to template nodes by position and keeps those nodes in step with
 * the model. Loading runs top down: each line gets a view, which stores its nodes, loads its
 * producers, builds its two panels and then refreshes itself. An entity can disappear while a load
 * is suspended, so the loaders hold an EntityRef across their awaits and stop once it yields null.
 * Later refreshes read the unlock and availability state and pass it to nodes and panels;
 * ShowNextToUnlockChild can also change the model by unlocking a line.
 */
#include "view/production_line_view.h"

#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "view/producer_view.h"
#include "view/scene_binding.h"
#include "view/world_space_panel.h"

namespace Velloran {

ET::ETTask ProductionLineComponentViewSystem::Load(ProductionLineComponentView* self, Engine::SceneObject* node) {
  const EntityRef<ProductionLineComponentView> ref(self);
  // Held as a ref because the node may be destroyed during an awaited line load; ChildAt then
  // throws instead of using a stale pointer.
  const Engine::SceneObjectRef parent = node != nullptr ? node->Ref() : Engine::SceneObjectRef();
  auto* lines = self->GetParent<ProductionLineComponent>();
  std::size_t i = 0;
  for (const EntityRef<ProductionLine>& line :
       ConfigIdChildDictComponentSystem::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines))) {
    if (ref.Get() == nullptr) co_return;
    // The index advances before the null check, so a line that has gone still uses up its child:
    // with lines A, gone, C, line C binds to child 2, not child 1.
    Engine::SceneObject& child = SceneBinding::ChildAt(parent.Get(), i++, "ProductionLineComponentView");
    if (line.Get() == nullptr) continue;
    co_await ProductionLineViewSystem::Load(line.Get()->AddComponent<ProductionLineView>(), &child);
  }
}

void ProductionLineComponentViewSystem::ShowNextToUnlockChild(ProductionLineComponentView* self) {
  auto* lines = self->GetParent<ProductionLineComponent>();
  ProductionLine* next = ProductionLineComponentSystem::GetNextToUnlockChild(lines);
  if (next == nullptr) return;
  const EntityRef<ProductionLine> nextRef(next);
  auto* pre = dynamic_cast<ProductionLine*>(ConfigIdChildDictComponentSystem::GetPre(
      ProductionLineComponentSystem::GetChildDict(lines), ProductionLineSystem::ConfigId(next)));
  // A next line with no predecessor, or with an incomplete one, is not unlocked here but still
  // gets its view refreshed below.
  if (pre != nullptr && ConfigIdUnlockChildDictComponentSystem::IsAllUnlock(ProductionLineSystem::GetUnlockChildDict(pre)))
    ProductionLineSystem::Unlock(next, lines);
  // The unlock's own handlers may have replaced what they refresh, never the line itself.
  if (ProductionLine* line = nextRef.Get())
    if (ProductionLineView* view = ProductionLineViewSystem::Of(line)) ProductionLineViewSystem::Refresh(view);
}

ProductionLineView* ProductionLineViewSystem::Of(const ProductionLine* line) {
  return line != nullptr ? line->GetComponent<ProductionLineView>() : nullptr;
}

ET::ETTask ProductionLineViewSystem::Load(ProductionLineView* self, Engine::SceneObject* node) {
  const EntityRef<ProductionLineView> ref(self);
  const auto nodes = SceneBinding::Resolve(node, ProductionLineView::kRows, "ProductionLineView");
  // Both refs must be set before the loaders run: LoadChildren takes its children from
  // childObjTransform, and the panel loaders resolve their rows again from templateObjTransform.
  // The indices into nodes follow the order of kRows (0 producers, 1 unlock panel, 2 availability
  // panel), so reordering the rows means changing these indices too.
  self->templateObjTransform = node->Ref();
  self->childObjTransform = nodes[0]->Ref();
  co_await LoadChildren(self);
  if ((self = ref.Get()) == nullptr) co_return;
  co_await LoadUnlockInfo(self);
  if ((self = ref.Get()) == nullptr) co_return;
  co_await LoadAvailableInfo(self);
  if ((self = ref.Get()) == nullptr) co_return;
  // Comes last because Refresh skips a panel that does not exist yet; run earlier, it would leave
  // the panels without their first refresh.
  Refresh(self);
}

ET::ETTask ProductionLineViewSystem::LoadChildren(ProductionLineView* self) {
  const EntityRef<ProductionLineView> ref(self);
  auto* line = self->GetParent<ProductionLine>();
  std::size_t i = 0;
  for (const EntityRef<Producer>& producer :
       ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line))) {
    // Fetched again on each pass, since the previous producer's load may have outlived this view.
    if ((self = ref.Get()) == nullptr) co_return;
    Engine::SceneObject& child = SceneBinding::ChildAt(self->childObjTransform.Get(), i++, "ProductionLineView");
    if (producer.Get() == nullptr) continue;
    co_await ProducerViewSystem::Load(producer.Get()->AddComponent<ProducerView>(), &child);
  }
  if ((self = ref.Get()) == nullptr) co_return;
  // Needs the producer views made by the loop, because a producer without a view is passed over.
  NextToUnlockChildShowAsCanUnlock(self);
}

ET::ETTask ProductionLineViewSystem::LoadUnlockInfo(ProductionLineView* self) {
  // Resolving again from the stored ref avoids carrying raw node pointers across the awaits in
  // Load.
  const auto nodes = SceneBinding::Resolve(self->templateObjTransform.Get(), ProductionLineView::kRows, "ProductionLineView");
  auto* panel = self->AddComponent<ProductionLineUnlock3DView>();
  panel->esProductionLineUnlockInfo = EntityRef<ESProductionLineUnlockInfo>(WorldSpacePanel::Load<ESProductionLineUnlockInfo>(
      panel, panel->templateObjTransform, nodes[1], ProductionLineUnlock3DView::kRows, "ProductionLineUnlock3DView",
      self->GetParent<ProductionLine>()));
  co_return;
}

ET::ETTask ProductionLineViewSystem::LoadAvailableInfo(ProductionLineView* self) {
  const auto nodes = SceneBinding::Resolve(self->templateObjTransform.Get(), ProductionLineView::kRows, "ProductionLineView");
  auto* panel = self->AddComponent<ProductionLineAvailable3DView>();
  panel->esProductionLineAvailableInfo =
      EntityRef<ESProductionLineAvailableInfo>(WorldSpacePanel::Load<ESProductionLineAvailableInfo>(
          panel, panel->templateObjTransform, nodes[2], ProductionLineAvailable3DView::kRows,
          "ProductionLineAvailable3DView", self->GetParent<ProductionLine>()));
  co_return;
}

// Each piece is looked up and skipped when absent, so this also works on a view that is only
// partly loaded. A missing line hides the producers node.
void ProductionLineViewSystem::Refresh(ProductionLineView* self) {
  if (Engine::SceneObject* node = self->templateObjTransform.Get()) node->SetActive(true);
  if (auto* panel = self->GetComponent<ProductionLineUnlock3DView>())
    if (ESProductionLineUnlockInfo* widget = panel->esProductionLineUnlockInfo.Get()) ESPanelSystem::Refresh(widget);
  auto* line = self->GetParent<ProductionLine>();
  if (Engine::SceneObject* producers = self->childObjTransform.Get())
    producers->SetActive(line != nullptr && ProductionLineSystem::IsAvailable(line));
  if (auto* panel = self->GetComponent<ProductionLineAvailable3DView>())
    if (ESProductionLineAvailableInfo* widget = panel->esProductionLineAvailableInfo.Get()) ESPanelSystem::Refresh(widget);
}

void ProductionLineViewSystem::NextToUnlockChildShowAsCanUnlock(ProductionLineView* self) {
  auto* line = self->GetParent<ProductionLine>();
  if (line == nullptr || !ProductionLineSystem::IsUnlock(line)) return;
  ConfigIdUnlockChildDictComponent* unlocked = ProductionLineSystem::GetUnlockChildDict(line);
  // With no unlock record, or a latest id of 0, the candidate is the line's configured first
  // child: if FirstChildId is 101, producer 101 is refreshed. Once 101 is the latest unlock, the
  // dictionary supplies the one to follow it.
  Entity* next = unlocked != nullptr && unlocked->latestUnlockConfigId != 0
                     ? ConfigIdUnlockChildDictComponentSystem::GetNextToUnlockChild(unlocked)
                     : ProductionLineSystem::GetChild(line, ProductionLineSystem::DocData(line).FirstChildId);
  if (next == nullptr) return;
  if (auto* view = next->GetComponent<ProducerView>()) ProducerViewSystem::Refresh(view);
}

}  // namespace Velloran
