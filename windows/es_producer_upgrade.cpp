/*
 * Keeps the upgrade panel in step with one producer and turns input on it into level-ups or the
 * reset window. ShowWindow stores the producer in `data`; Refresh and both button handlers read it
 * from there, and without it there is nothing to draw, level up or reset. OnUpgrade changes the
 * model first, then redraws the whole panel through Refresh and adds particles and sound. The
 * parts of Refresh ask the producer for its state anew, so they can run again after each change.
 */
#include "windows/es_producer_upgrade.h"

#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/wrap_level_component.h"
#include "model/wrap_star_component.h"
#include "ui/node_active.h"
#include "ui/time_format.h"
#include "ui/ui_button_group_helper.h"
#include "ui/ui_component.h"
#include "view/audio_view_component.h"
#include "view/producer_view.h"
#include "view/vfx_view_component.h"
#include "view/world_view.h"

namespace Velloran {
namespace {

void PlayUpgradeSound(Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (auto* audio = scene ? scene->GetComponent<AudioViewComponent>() : nullptr)
    AudioViewComponentSystem::PlayUpgradeSound(audio);
}

}  // namespace

void ESProducerUpgradeSystem::RegisterUIEvent(ESProducerUpgrade* self) {
  const EntityRef<ESProducerUpgrade> panel(self);
  ESProducerUpgradeViewComponent* view = self->View();
  if (UIButton* hold = view->ESMoneyBtnUIButton())
    hold->AddLongPressAction([panel] {
      // A hold calls this repeatedly and a level-up can dispose the panel, so the reference is
      // resolved anew on each call.
      if (ESProducerUpgrade* p = panel.Get()) OnUpgrade(p);
    });
  ESResetBtnSystem::AddListener(view->ESResetBtn(), [panel] {
    if (ESProducerUpgrade* p = panel.Get()) OnOpenResetUI(p);
  });
  ESStarBar* stars = view->ESStarBar();
  Engine::RectTransform* group = stars->View()->EG_StarGroupRectTransform();
  // The item count comes from ProducerStarInterval, and a missing group node is passed on as null.
  // The setup is started without waiting, so this method may return before it has finished.
  ESStarBarSystem::SetupItems(stars, ESStarBar::kItemKey, group ? &group->Owner() : nullptr,
                              ConfigTables().TbProducerConfig()->ProducerStarInterval)
      .Forget();
}

void ESProducerUpgradeSystem::ShowWindow(ESProducerUpgrade* self, Entity* contextData) {
  auto* producer = dynamic_cast<Producer*>(contextData);
  if (producer == nullptr) return;
  if (Engine::SceneObject* root = self->View()->uiTransform.Get()) root->SetActive(true);
  // Set before Refresh, which takes the producer from `data` and would otherwise redraw the
  // previous one or nothing.
  self->data = EntityRef<Producer>(producer);
  Refresh(self);
  // The world, its view and the 3D control may each be absent. The panel is then still shown and
  // filled, and just the hiding of the other panel is skipped.
  const World* world = ProducerSystem::GetWorld(producer);
  WorldView* worldView = world ? WorldViewSystem::Of(world) : nullptr;
  auto* control = worldView ? worldView->GetComponent<ProducerUpgrade3DViewControl>() : nullptr;
  if (control != nullptr)
    ProducerUpgrade3DViewControlSystem::HideLastUpgrade(control, producer->GetComponent<ProducerView>());
}

void ESProducerUpgradeSystem::HideWindow(ESProducerUpgrade* self) {
  if (Engine::SceneObject* root = self->View()->uiTransform.Get()) root->SetActive(false);
}

void ESProducerUpgradeSystem::Refresh(ESProducerUpgrade* self) {
  Producer* producer = self->data.Get();
  if (producer == nullptr) return;
  RefreshLevelUp(self, producer);
  RefreshStar(self, producer);
  RefreshIncome(self, producer);
  RefreshReset(self, producer);
  RefreshMax(self, producer);
}

void ESProducerUpgradeSystem::RefreshLevelUp(ESProducerUpgrade* self, Producer* producer) {
  ESProducerUpgradeViewComponent* view = self->View();
  ESLevelTextSystem::SetText(view->ESLevelText(), producer->GetComponent<WrapLevelComponent>()->level);
  ESProgressBarSystem::SetFillAmount(
      view->ESProgressBar(), WrapStarComponentSystem::GetProgressInInterval(producer->GetComponent<WrapStarComponent>()));
  // At the reset threshold or the maximum the panel offers no level-up, so the money button goes
  // and the fill set just above is overwritten: a progress of 0.4 would end up as 1.0.
  if (ProducerSystem::IsRequiredReset(producer) || ProducerSystem::IsMax(producer)) {
    ESMoneyBtnSystem::SetViewActive(view->ESMoneyBtn(), false);
    ESProgressBarSystem::SetFillAmount(view->ESProgressBar(), 1.0f);
  } else {
    // One call drives the normal and the gray button: CanLevelUp picks which of the two applies,
    // and the cost is passed in either case.
    UIButtonGroupHelper::SetMoneyBtnActive(view->ESMoneyBtn(), view->ESMoneyGrayBtn(),
                                           ProducerSystem::CanLevelUp(producer),
                                           ProducerSystem::GetLevelUpCost(producer).moneyValue);
  }
  SetNodeActive(view->E_ProgressRewardImageImage(), false);
}

void ESProducerUpgradeSystem::RefreshStar(ESProducerUpgrade* self, Producer* producer) {
  ESStarBarSystem::Refresh(self->View()->ESStarBar(), producer->GetComponent<WrapStarComponent>()->star);
}

void ESProducerUpgradeSystem::RefreshIncome(ESProducerUpgrade* self, Producer* producer) {
  ESProducerUpgradeViewComponent* view = self->View();
  ESTimeTextSystem::SetText(
      view->ESTimeText(), ETimeFormatType::One,
      NumericalCalculationComponentProducerManufactureSystem::GetProducerManufactureAProductFinishTime(producer));
  ESMoneyTextSystem::SetText(view->ESMoneyText(), NumericalCalculationComponentProducerSystem::GetProducerIncome(producer));
}

void ESProducerUpgradeSystem::RefreshReset(ESProducerUpgrade* self, Producer* producer) {
  // The maximum wins over the reset condition, so a producer that meets both gets the badge from
  // RefreshMax and no reset button.
  ESResetBtnSystem::SetViewActive(self->View()->ESResetBtn(),
                                  !ProducerSystem::IsMax(producer) && ProducerSystem::IsRequiredReset(producer));
}

void ESProducerUpgradeSystem::RefreshMax(ESProducerUpgrade* self, Producer* producer) {
  ESMaxBtnSystem::SetViewActive(self->View()->ESMaxBtn(), ProducerSystem::IsMax(producer));
}

void ESProducerUpgradeSystem::OnUpgrade(ESProducerUpgrade* self) {
  Producer* producer = self->data.Get();
  const EntityRef<ESProducerUpgrade> panel(self);
  // A failed level-up ends here with no redraw, particles or sound, so holding the button without
  // enough money has no visible or audible effect.
  if (producer == nullptr || !ProducerSystem::LevelUp(producer)) return;
  // The level-up's handlers may have disposed the panel's window or the producer.
  if (panel.Get() == nullptr || self->data.Get() == nullptr) return;
  // The check above resolves `panel` before it reads self->data, because `self` may itself be gone
  // after the level-up. Keep that order, and keep uses of `self` below it.
  Refresh(self);
  ESProducerUpgradeViewComponent* view = self->View();
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  // Without a scene or a particle component the level-up still counts, and the steps below go on.
  if (auto* vfx = scene ? scene->GetComponent<VfxViewComponent>() : nullptr)
    VfxViewComponentSystem::PlayMoneyParticle3(vfx, view->ESMoneyBtn()->View()->uiTransform.Get());
  PlayUpgradeSound(self);
  // Asked again because the level-up has changed both the money and the next cost. With 100 money
  // and costs of 60, then 70, the first level leaves 40, so the hold ends here instead of
  // repeating in vain.
  if (!ProducerSystem::CanLevelUp(producer))
    if (UIButton* hold = view->ESMoneyBtnUIButton()) hold->SetIsLongPress(false);
}

void ESProducerUpgradeSystem::OnOpenResetUI(ESProducerUpgrade* self) {
  // Played before the checks, so a tap is heard even when no window opens.
  PlayUpgradeSound(self);
  Producer* producer = self->data.Get();
  // The producer may have changed since the button was last refreshed, so the reset condition is
  // tested again at the tap.
  if (producer == nullptr || !ProducerSystem::IsRequiredReset(producer)) return;
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::ShowWindow(ui, UIWindowIds::UIProducerReset, producer).Forget();
}

}  // namespace Velloran
