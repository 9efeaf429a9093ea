/*
 * Runs the chef panel from one stored reference, the producer in `data`. Showing the panel stores
 * that producer, and Refresh then redraws icons and buttons from the chef's present state. A
 * purchase and a finished ad both change the chef first and call Refresh afterwards, so the view
 * follows the model and keeps no copy of it. The chef itself is not stored: it is looked up from
 * the producer each time it is needed.
 */
#include "windows/es_upgrade_chef_unlock.h"

#include "framework/asset_container.h"
#include "framework/game_var_settings.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_component.h"
#include "model/production_line.h"
#include "model/world.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "platform/asset_store.h"
#include "ui/node_active.h"
#include "ui/ui_button_group_helper.h"

namespace Velloran {
namespace {

// The producer's config id is the first of the first line of the first world.
bool IsFirstProducer(const Producer* producer) {
  EntityScene* scene = EntitySceneHelper::DomainScene(producer);
  // Each step down from scene to world to line to child dictionary may be missing, and any gap
  // answers false. Refresh then treats the producer as an ordinary one and does not hold the ad
  // button back on this ground. The match is by config id, not by pointer.
  const WorldComponent* worlds = scene ? scene->GetComponent<WorldComponent>() : nullptr;
  const World* world = worlds ? WorldComponentSystem::GetFirstChild(worlds) : nullptr;
  if (world == nullptr) return false;
  const ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  const ProductionLine* line = lines ? ProductionLineComponentSystem::GetFirstChild(lines) : nullptr;
  const ConfigIdChildDictComponent* dict = line ? ProductionLineSystem::GetChildDict(line) : nullptr;
  return dict != nullptr && dict->firstConfigId == ProducerSystem::ConfigId(producer);
}

// Null stands both for a producer that is gone and for one without a Chef component; callers treat
// the two alike and leave the chef alone.
Chef* ChefOf(ESUpgradeChefUnlock* self) {
  Producer* producer = self->data.Get();
  return producer ? producer->GetComponent<Chef>() : nullptr;
}

}  // namespace

void ESUpgradeChefUnlockSystem::RegisterUIEvent(ESUpgradeChefUnlock* self) {
  // The listeners hold an EntityRef, not `self`, so a click that comes after the panel is gone
  // finds null and does nothing.
  const EntityRef<ESUpgradeChefUnlock> panel(self);
  // One handler serves both price buttons, because UnlockChef passes on only the chef and no
  // currency.
  auto unlock = [panel] {
    if (ESUpgradeChefUnlock* p = panel.Get()) UnlockChef(p);
  };
  ESUpgradeChefUnlockViewComponent* view = self->View();
  ESMoneyBtnSystem::AddListener(view->ESMoneyBtn(), unlock);
  ESGemBtnSystem::AddListener(view->ESGemBtn(), unlock);
  ESAdBtnSystem::AddListener(view->ESAdBtn(), [panel] {
    if (ESUpgradeChefUnlock* p = panel.Get()) OnAd(p);
  });
}

void ESUpgradeChefUnlockSystem::ShowWindow(ESUpgradeChefUnlock* self, Entity* contextData) {
  auto* producer = dynamic_cast<Producer*>(contextData);
  if (producer == nullptr) return;
  if (Engine::SceneObject* root = self->View()->uiTransform.Get()) root->SetActive(true);
  self->data = EntityRef<Producer>(producer);
  Refresh(self);
}

void ESUpgradeChefUnlockSystem::HideWindow(ESUpgradeChefUnlock* self) {
  // `data` is kept, so a Refresh while hidden still updates the icons and buttons, but it does not
  // show the root again.
  if (Engine::SceneObject* root = self->View()->uiTransform.Get()) root->SetActive(false);
}

void ESUpgradeChefUnlockSystem::Refresh(ESUpgradeChefUnlock* self) {
  Chef* chef = ChefOf(self);
  if (chef == nullptr) return;
  ESUpgradeChefUnlockViewComponent* view = self->View();
  const DocChef& doc = ChefSystem::DocData(chef);
  if (ChefSystem::IsUnlock(chef)) {
    EntityScene* scene = EntitySceneHelper::DomainScene(self);
    auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(
        scene->GetComponent<AssetContainerComponent>(), std::string(doc.UnlockIconPath));
    if (Engine::Image* icon = view->E_ChefUnlockIconImage()) icon->SetSprite(sprite.get());
    // By its binding path this image is the parent of the icon set above, so switching it shows or
    // hides the icon as well.
    SetNodeActive(view->E_ChefUnlockImage(), true);
    SetNodeActive(view->E_ChefLockIconImage(), false);
    ESMoneyBtnSystem::SetViewActive(view->ESMoneyBtn(), false);
    ESMoneyGrayBtnSystem::SetViewActive(view->ESMoneyGrayBtn(), false);
    ESAdBtnSystem::SetViewActive(view->ESAdBtn(), false);
    ESGemBtnSystem::SetViewActive(view->ESGemBtn(), false);
    ESGemGrayBtnSystem::SetViewActive(view->ESGemGrayBtn(), false);
    return;
  }
  SetNodeActive(view->E_ChefUnlockImage(), false);
  SetNodeActive(view->E_ChefLockIconImage(), true);
  const bool canUnlock = ChefSystem::CanUnlock(chef);
  const CurrencyInfo cost = ChefSystem::GetCost(chef);
  // Each currency case also turns off both buttons of the other currency. The panel is reused for
  // different producers, so a gem chef shown after a money chef would otherwise keep the old money
  // price beside its own.
  switch (doc.UnlockCostType) {
    case CurrencyType::Gem:
      ESMoneyBtnSystem::SetViewActive(view->ESMoneyBtn(), false);
      ESMoneyGrayBtnSystem::SetViewActive(view->ESMoneyGrayBtn(), false);
      UIButtonGroupHelper::SetGemBtnActive(view->ESGemBtn(), view->ESGemGrayBtn(), canUnlock, cost.gemValue);
      break;
    case CurrencyType::Money:
      UIButtonGroupHelper::SetMoneyBtnActive(view->ESMoneyBtn(), view->ESMoneyGrayBtn(), canUnlock, cost.moneyValue);
      ESGemBtnSystem::SetViewActive(view->ESGemBtn(), false);
      ESGemGrayBtnSystem::SetViewActive(view->ESGemGrayBtn(), false);
      break;
    default:
      break;
  }
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  const AdComponent* ads = scene ? scene->GetComponent<AdComponent>() : nullptr;
  // Without an AdComponent, ads count as not removed, and only the first-producer test can hide
  // the button.
  const bool removedForAPeriod = ads != nullptr && ads->isRemoveAll;
  ESAdBtnSystem::SetViewActive(view->ESAdBtn(), !removedForAPeriod && !IsFirstProducer(self->data.Get()));
}

void ESUpgradeChefUnlockSystem::UnlockChef(ESUpgradeChefUnlock* self) {
  if (Chef* chef = ChefOf(self)) ChefSystem::Unlock(chef);
  Refresh(self);
}

void ESUpgradeChefUnlockSystem::OnAd(ESUpgradeChefUnlock* self) {
  AdViewComponent* ads = AdViewComponentSystem::Get();
  // The chef is checked before the ad starts, so no ad is played when there is nothing to hire.
  if (ads == nullptr || ChefOf(self) == nullptr) return;
  const EntityRef<ESUpgradeChefUnlock> panel(self);
  AdViewComponentSystem::ShowRewarded(
      ads, AdType::ChefUnlockReward(),
      [panel] {
        // The ad finishes later, when the panel or its producer may be gone, so both are resolved
        // again here; if either is missing, nothing is hired.
        ESUpgradeChefUnlock* p = panel.Get();
        Chef* chef = p ? ChefOf(p) : nullptr;
        if (chef == nullptr) return;
        ChefSystem::AdUnlock(chef);
        Refresh(p);
      },
      {}, true, EntityRef<Entity>(self));
}

}  // namespace Velloran
