#include "view/cutting_board_view.h"

#include "config/tables.h"
#include "framework/root.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/model_support.h"
#include "model/world.h"
#include "platform/rect_transform.h"
#include "view/scene_binding.h"
#include "view/world_space_panel.h"

namespace Velloran {

ET::ETTask CuttingBoardComponentViewSystem::Load(CuttingBoardComponentView* self, Engine::SceneObject* tablecloth) {
  const EntityRef<CuttingBoardComponentView> ref(self);
  const auto nodes = SceneBinding::Resolve(tablecloth, CuttingBoardComponentView::kRows, "CuttingBoardComponentView");
  self->contentTransform = nodes[0]->Ref();
  self->clickUITipTransform = nodes[1]->Ref();
  auto* boards = self->GetParent<CuttingBoardComponent>();
  std::size_t i = 0;
  for (const EntityRef<CuttingBoard>& board :
       ConfigIdChildDictComponentSystem::Children<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(boards))) {
    if ((self = ref.Get()) == nullptr) co_return;
    Engine::SceneObject& node = SceneBinding::ChildAt(self->contentTransform.Get(), i++, "CuttingBoardComponentView");
    if (board.Get() == nullptr) continue;
    co_await CuttingBoardViewSystem::Load(board.Get()->AddComponent<CuttingBoardView>(), &node);
  }
  if ((self = ref.Get()) == nullptr) co_return;
  RefreshContentSizeDelta(self);
  RefreshClickUITip(self, true);
  EntityScene* scene = Root::RootScene();
  auto* stats = scene != nullptr ? scene->GetComponent<GameStatsComponent>() : nullptr;
  if (Engine::SceneObject* content = self->contentTransform.Get())
    content->SetActive(stats != nullptr && !stats->isFirstTimeEnterGame);
}

void CuttingBoardComponentViewSystem::ActiveCuttingBoardContent(CuttingBoardComponentView* self) {
  if (Engine::SceneObject* content = self->contentTransform.Get()) content->SetActive(true);
}

void CuttingBoardComponentViewSystem::ShowNextToUnlockChild(CuttingBoardComponentView* self) {
  CuttingBoard* next = CuttingBoardComponentSystem::GetNextToUnlockChild(self->GetParent<CuttingBoardComponent>());
  if (next == nullptr) return;
  if (auto* view = next->GetComponent<CuttingBoardView>()) CuttingBoardViewSystem::Refresh(view);
  RefreshContentSizeDelta(self);
}

void CuttingBoardComponentViewSystem::RefreshContentSizeDelta(CuttingBoardComponentView* self) {
  auto* boards = self->GetParent<CuttingBoardComponent>();
  auto* unlocked = boards != nullptr ? CuttingBoardComponentSystem::GetUnlockChildDict(boards) : nullptr;
  Entity* last = unlocked != nullptr ? ConfigIdUnlockChildDictComponentSystem::GetLastUnlockChild(unlocked) : nullptr;
  auto* view = last != nullptr ? last->GetComponent<CuttingBoardView>() : nullptr;
  Engine::SceneObject* lastNode = view != nullptr ? view->templateObjTransform.Get() : nullptr;
  Engine::SceneObject* content = self->contentTransform.Get();
  auto* rect = content != nullptr ? content->GetBehaviour<Engine::RectTransform>() : nullptr;
  if (lastNode == nullptr || rect == nullptr) return;
  auto* boardRect = lastNode->GetBehaviour<Engine::RectTransform>();
  const float x = boardRect != nullptr ? boardRect->AnchoredPosition().x : lastNode->GetTransform().LocalPosition().x;
  rect->SetSizeDelta({x + 160.0f, rect->SizeDelta().y});
}

void CuttingBoardComponentViewSystem::RefreshClickUITip(CuttingBoardComponentView* self, bool active) {
  self->currentRefreshTime = static_cast<float>(ConfigTables().TbCommonConfig()->ClickUITipDuration);
  if (Engine::SceneObject* tip = self->clickUITipTransform.Get()) tip->SetActive(active);
}

CuttingBoardComponentView* CuttingBoardComponentViewSystem::Of(const World* world) {
  auto* boards = world != nullptr ? WorldSystem::GetCuttingBoardComponent(world) : nullptr;
  return boards != nullptr ? boards->GetComponent<CuttingBoardComponentView>() : nullptr;
}

ET::ETTask CuttingBoardViewSystem::Load(CuttingBoardView* self, Engine::SceneObject* node) {
  SceneBinding::Resolve(node, {}, "CuttingBoardView");
  self->templateObjTransform = node->Ref();
  static constexpr Engine::BindingRow kPanel[] = {{"unlockInfo", "砧板解锁界面3D", "Transform"}};
  Engine::SceneObject* panelNode = SceneBinding::Resolve(node, kPanel, "CuttingBoardView")[0];
  auto* panel = self->AddComponent<CuttingBoardUnlock3DView>();
  panel->esCuttingBoardUnlockInfo = EntityRef<ESCuttingBoardUnlockInfo>(WorldSpacePanel::Load<ESCuttingBoardUnlockInfo>(
      panel, panel->templateObjTransform, panelNode, CuttingBoardUnlock3DView::kRows, "CuttingBoardUnlock3DView",
      self->GetParent<CuttingBoard>()));
  co_return;
}

void CuttingBoardViewSystem::Refresh(CuttingBoardView* self) {
  ++self->refreshCount;
  if (auto* panel = self->GetComponent<CuttingBoardUnlock3DView>())
    if (ESCuttingBoardUnlockInfo* widget = panel->esCuttingBoardUnlockInfo.Get()) ESPanelSystem::Refresh(widget);
}

void CuttingBoardViewSystem::StartProducing(CuttingBoardView* self) {
  if (auto* board = self->GetParent<CuttingBoard>()) board->isWorking = true;
}

void CuttingBoardViewSystem::SetMoneyValue(CuttingBoardView*, bool, bool) {}

void CuttingBoardViewSystem::AutoOnSale(CuttingBoardView*) {}

}  // namespace Velloran
