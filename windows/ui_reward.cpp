/*
 * Fills the reward popup on show, empties it on hide and lets a coroutine wait for that hide. A
 * show records the sprite path in mainImagePath and the lines it makes in esRewardItemList; the
 * hide works from these two records alone, so whatever a show loads or creates must be entered
 * there. ShowAndWait opens the window, then suspends on Wait_UIRewardHide until HideWindow
 * notifies it.
 */
#include "windows/ui_reward.h"

#include <stdexcept>

#include "framework/asset_container.h"
#include "framework/object_wait.h"
#include "platform/asset_store.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

// Does nothing for a missing element, and calls SetActive only when the object's own flag differs.
template <class E>
void SetShown(E* element, bool active) {
  if (element != nullptr && element->Owner().ActiveSelf() != active) element->Owner().SetActive(active);
}

AssetContainerComponent* Assets(Entity* self) {
  return EntitySceneHelper::DomainScene(self)->GetComponent<AssetContainerComponent>();
}

}  // namespace

void UIRewardSystem::RegisterUIEvent(UIReward* self) {
  ESCloseBtn2System::RegisterUIEvent(self->View()->ESCloseBtn2());
}

void UIRewardSystem::ShowWindow(UIReward* self, Entity* contextData) {
  UIRewardViewComponent* view = self->View();
  ESCloseBtn2System::ShowWindow(view->ESCloseBtn2(), self->Parent());
  auto* reward = dynamic_cast<Reward*>(contextData);
  if (reward == nullptr) return;
  self->reward = EntityRef<Reward>(reward);
  const DocReward& row = RewardSystem::DocData(reward);

  // The path is recorded before the load and even if the image element is missing, so the hide can
  // release the sprite under the same key.
  self->mainImagePath = row.MainImagePath;
  auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(Assets(self), self->mainImagePath);
  if (Engine::Image* image = view->E_MainImageImage()) image->SetSprite(sprite.get());

  Engine::Label* desc = view->E_DescTextText();
  SetShown(desc, !row.Desc.empty());
  if (desc != nullptr && !row.Desc.empty()) desc->text = row.Desc;

  Engine::RectTransform* group = view->EG_RewardGroupRectTransform();
  SetShown(group, !reward->childList.empty());
  if (reward->childList.empty()) return;
  for (const EntityRef<RewardInfo>& ref : reward->childList) {
    RewardInfo* info = ref.Get();
    if (info == nullptr) continue;
    const DocRewardInfo& infoRow = RewardInfoSystem::DocData(info);
    switch (infoRow.PrefabType) {
      case ERewardInfoPrefabType::One: {
        // The line is listed before it is filled, so HideWindow still disposes it if Set or a
        // later info throws.
        auto* item = self->AddChild<ESRewardItem1>();
        self->esRewardItemList.emplace_back(item);
        ESRewardItem1System::Set(item, group != nullptr ? &group->Owner() : nullptr, info);
        break;
      }
      case ERewardInfoPrefabType::Two:
        break;
      default:
        throw std::out_of_range("reward info " + std::to_string(infoRow.Id) + " of reward " +
                                std::to_string(row.Id) + ": PrefabType " +
                                std::to_string(static_cast<int>(infoRow.PrefabType)) + " is neither One nor Two");
    }
  }
}

void UIRewardSystem::HideWindow(UIReward* self) {
  // The path is empty after a show without a Reward; clearing it keeps a second hide from
  // releasing twice.
  if (!self->mainImagePath.empty()) {
    AssetContainerComponentSystem::Release(Assets(self), self->mainImagePath);
    self->mainImagePath.clear();
  }
  for (EntityRef<ESRewardItem1>& item : self->esRewardItemList)
    if (ESRewardItem1* e = item.Get()) e->Dispose();
  self->esRewardItemList.clear();
  self->reward = EntityRef<Reward>();
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  // Notified last, so a resumed waiter finds the window already emptied.
  if (auto* wait = scene->GetComponent<ObjectWait>())
    ObjectWaitSystem::Notify(wait, Wait_UIRewardHide{WaitTypeError::Success});
}

ET::ETTask UIRewardSystem::ShowAndWait(Entity* self, Reward* reward) {
  EntityScene* scene = self ? EntitySceneHelper::DomainScene(self) : nullptr;
  UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  if (ui == nullptr) co_return;
  // Held as a reference because the component may be disposed while the window is loading; it is
  // looked up again after the await.
  EntityRef<ObjectWait> wait(scene->GetComponent<ObjectWait>());
  co_await UIComponentSystem::ShowWindow<UIReward>(ui, reward);
  if (ObjectWait* w = wait.Get()) co_await ObjectWaitSystem::Wait<Wait_UIRewardHide>(w);
}

}  // namespace Velloran
