/*
 * Runs the window that presents a newly unlocked producer. Showing it stores the producer and sets
 * its avatar; the close button announces that producer and then asks for the window to be hidden;
 * hiding publishes a further event and wakes whoever waits for the window to go.
 */
#include "windows/ui_new_producer_unlock.h"

#include "framework/asset_container.h"
#include "framework/object_wait.h"
#include "model/game_stats_component.h"
#include "platform/asset_store.h"
#include "ui/ui_component.h"
#include "view/view_events.h"

namespace Velloran {

void UINewProducerUnlockSystem::RegisterUIEvent(UINewProducerUnlock* self) {
  Engine::Button* close = self->View()->ESCloseBtn2()->View()->E_CloseButtonButton();
  if (close == nullptr) return;
  // The listener holds an EntityRef, so a click after the window is disposed does nothing.
  close->onClick.AddListener([window = EntityRef<UINewProducerUnlock>(self)] {
    if (UINewProducerUnlock* w = window.Get()) OnClose(w);
  });
}

// The context must be a Producer. With anything else, null included, just the close button is set
// up, and the avatar, stored producer and first-entry flag stay unchanged.
void UINewProducerUnlockSystem::ShowWindow(UINewProducerUnlock* self, Entity* contextData) {
  ESCloseBtn2System::ShowWindow(self->View()->ESCloseBtn2(), self->Parent());
  auto* producer = dynamic_cast<Producer*>(contextData);
  if (producer == nullptr) return;
  self->data = EntityRef<Producer>(producer);
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(
      scene->GetComponent<AssetContainerComponent>(), std::string(ProducerSystem::DocData(producer).UnlockAvatarPath));
  if (Engine::Image* avatar = self->View()->E_AvatarImage()) {
    avatar->SetSprite(sprite.get());
    // Must follow SetSprite, as the native size is taken from the sprite.
    avatar->SetNativeSize();
  }
  GameStatsComponent* stats = scene->GetComponent<GameStatsComponent>();
  if (stats != nullptr && stats->isFirstTimeEnterGame)
    GameStatsComponentSystem::SetIsFirstTimeEnterGame(stats, false);
}

void UINewProducerUnlockSystem::HideWindow(UINewProducerUnlock* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  EntityEventSystem::Instance()->Publish(scene, EnterGameLoadCuttingBoardEvent{});
  // Waiters are notified after the event above has been published.
  if (auto* wait = scene->GetComponent<ObjectWait>())
    ObjectWaitSystem::Notify(wait, Wait_UIUINewProducerUnlockHide{WaitTypeError::Success});
}

void UINewProducerUnlockSystem::OnClose(UINewProducerUnlock* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  // Published before the hide is requested, with the producer stored by ShowWindow.
  EntityEventSystem::Instance()->Publish(scene, CloseUINewProducerUnlockEvent{self->data});
  UIComponentSystem::HideWindow<UINewProducerUnlock>(scene->GetComponent<UIComponent>());
}

}  // namespace Velloran
