/*
 * Shows one reward on an instance borrowed from a pool. Awake registers the pool, Set swaps the
 * current instance for a fresh one and fills in icon and amount, and Destroy gives the last one
 * back. itemObj records what is on loan, so ReturnItem can run at any point.
 */
#include "ui/es_reward_item1.h"

#include "framework/asset_container.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "ui/number_unit_conversion.h"

namespace Velloran {

namespace {

void ReturnItem(ESRewardItem1* self) {
  Engine::SceneObject* object = self->itemObj.Get();
  // Cleared before the recycle, so a second call finds nothing and the same object is not returned
  // twice.
  self->itemObj.Reset();
  if (object == nullptr) return;
  if (SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance()) pools->Recycle(object);
}

}  // namespace

void ESRewardItem1System::Set(ESRewardItem1* self, Engine::SceneObject* parent, RewardInfo* info) {
  self->data = EntityRef<RewardInfo>(info);
  // The old instance goes back before the fetch, so the pool can hand it out again instead of
  // needing a second one.
  ReturnItem(self);
  Engine::SceneObject* object = SceneObjectPoolContainer::Instance()->Fetch(self->itemPrefabPath, parent);
  if (object == nullptr) return;
  self->itemObj = object->Ref();
  ESRewardItem1ViewComponent* view = self->View();
  if (view == nullptr) {
    view = self->AddComponent<ESRewardItem1ViewComponent, Engine::SceneObjectRef>(object->Ref());
  } else {
    view->DestroyWidget();
    view->uiTransform = object->Ref();
  }
  // A null info still leaves an instance fetched and bound, with its icon and label untouched.
  if (info == nullptr) return;
  const DocRewardInfo& row = RewardInfoSystem::DocData(info);
  AssetContainerComponent* assets = Root::RootScene()->GetComponent<AssetContainerComponent>();
  if (Engine::Image* icon = view->E_IconImage())
    icon->SetSprite(
        AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(assets, std::string(row.Img1Path)).get());
  if (Engine::Label* label = view->E_RewardTextText())
    label->text = NumberUnitConversion::ToUnit(row.IntValue1, 1000, 3);
}

// The pool is registered under the itemPrefabPath held at this moment; a path changed later gets
// no pool from here.
void ESRewardItem1AwakeSystem::Awake(ESRewardItem1* self) {
  if (SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance())
    pools->AddNewPool(self->itemPrefabPath);
}

void ESRewardItem1DestroySystem::Destroy(ESRewardItem1* self) {
  ReturnItem(self);
}

}  // namespace Velloran
