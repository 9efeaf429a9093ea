/*
 * Places reward markers along a progress bar and shows those already claimed. An owner spawns
 * markers, registers each with AddItemInfo, then calls SetupItems to position them and Refresh
 * whenever progress or claims change. itemInfoList links these steps, and ClearItems empties it
 * when the markers go back to their pool.
 */
#include "ui/es_progress_bar_with_item.h"

#include "framework/scene_object_pool.h"

namespace Velloran {

void ESProgressBarWithItemSystem::ShowWindow(ESProgressBarWithItem* self, Entity* contextData) {
  if (auto* progress = dynamic_cast<WrapProgressComponent*>(contextData))
    self->data = EntityRef<WrapProgressComponent>(progress);
}

Engine::SceneObject* ESProgressBarWithItemSystem::SpawnObj(ESProgressBarWithItem* self,
                                                           const std::string& key) {
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  pools->AddNewPool(key);
  Engine::SceneObject* object = pools->Fetch(key, self->View()->uiTransform.Get());
  // Refresh may have switched a marker off before it was recycled, so an instance is activated
  // before it is handed out.
  if (object != nullptr) object->SetActive(true);
  return object;
}

// Spawning alone does not register a marker: only those added here are positioned, refreshed and
// later recycled by ClearItems.
void ESProgressBarWithItemSystem::AddItemInfo(ESProgressBarWithItem* self, Engine::RectTransform* rectTrans,
                                              WrapProgressRewardInfo* info) {
  self->itemInfoList.push_back(
      {Engine::BehaviourRef<Engine::RectTransform>(rectTrans), EntityRef<WrapProgressRewardInfo>(info)});
}

void ESProgressBarWithItemSystem::SetupItems(ESProgressBarWithItem* self) {
  Engine::RectTransform* start = self->View()->EG_ItemStartPointRectTransform();
  Engine::Image* background = self->View()->ESProgressBar()->View()->ImageAt(1);
  Engine::RectTransform* backgroundRect =
      background != nullptr ? background->Owner().GetBehaviour<Engine::RectTransform>() : nullptr;
  // Without a background rect the width is 0, which puts every marker at x 0.
  const float width = backgroundRect != nullptr ? backgroundRect->LocalRect().width : 0.0f;
  for (ESProgressBarItemInfo& item : self->itemInfoList) {
    Engine::RectTransform* rect = item.rectTrans.Get();
    const WrapProgressRewardInfo* info = item.progressRewardInfo.Get();
    if (rect == nullptr || info == nullptr) continue;
    // Reparenting comes before the position is read: keeping the world position changes the
    // anchored one, and y must be the value relative to the new parent.
    if (start != nullptr) rect->Owner().SetParent(&start->Owner(), true);
    const Engine::Vector2 at = rect->AnchoredPosition();
    // x is assigned, not added, so a repeated call does not shift the markers. A fraction of 0.25
    // on a bar 400 wide gives x = 100.
    rect->SetAnchoredPosition({WrapProgressRewardInfoSystem::GetProgressPercentage(info) * width, at.y});
  }
}

void ESProgressBarWithItemSystem::Refresh(ESProgressBarWithItem* self) {
  // With no live data the fill stays as it was, while the markers below are still updated.
  if (const WrapProgressComponent* progress = self->data.Get())
    ESProgressBarSystem::SetFillAmount(self->View()->ESProgressBar(),
                                       WrapProgressComponentSystem::GetProgressPercentage(progress));
  for (const ESProgressBarItemInfo& item : self->itemInfoList) {
    Engine::RectTransform* rect = item.rectTrans.Get();
    const WrapProgressRewardInfo* info = item.progressRewardInfo.Get();
    if (rect == nullptr) continue;
    // A marker whose reward info is gone counts as unclaimed and is hidden.
    const bool claimed = info != nullptr && info->hasClaimed;
    if (rect->Owner().ActiveSelf() != claimed) rect->Owner().SetActive(claimed);
  }
}

void ESProgressBarWithItemSystem::ClearItems(ESProgressBarWithItem* self) {
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  // Markers destroyed in the meantime resolve to null and are skipped; their entries are dropped
  // with the rest.
  for (const ESProgressBarItemInfo& item : self->itemInfoList)
    if (Engine::RectTransform* rect = item.rectTrans.Get(); rect != nullptr && pools != nullptr)
      pools->Recycle(&rect->Owner());
  self->itemInfoList.clear();
}

}  // namespace Velloran
