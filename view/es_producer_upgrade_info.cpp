/*
 * Drives the upgrade panel of one producer. ShowWindow stores the producer as a checked reference,
 * and the refresh steps and click handlers read it back from there, so a producer that has gone
 * makes them do nothing. Refresh redraws the panel from the model in separate steps that can also
 * run alone. Clicks change the model first and redraw afterwards, or open a window that receives
 * the same producer.
 */
#include "view/es_producer_upgrade_info.h"

#include <string>

#include "config/tables.h"
#include "framework/asset_container.h"
#include "framework/root.h"
#include "model/chef.h"
#include "model/game_stats_component.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/producer.h"
#include "model/wrap_level_component.h"
#include "model/wrap_star_component.h"
#include "platform/asset_store.h"
#include "ui/rich_text_helper.h"
#include "ui/ui_button_group_helper.h"
#include "ui/ui_component.h"
#include "ui/widget_text.h"
#include "view/es_panel_support.h"
#include "view/producer_view.h"
#include "view/world_view.h"

namespace Velloran {

namespace {

// The producer of a panel whose view still has its root; null otherwise.
Producer* Live(ESProducerUpgradeInfo* self) {
  Producer* producer = self->data.Get();
  return producer != nullptr && ESPanelSupport::Root(self->View()) != nullptr ? producer : nullptr;
}

Engine::SceneObject* NodeOf(Engine::Image* image) { return image != nullptr ? &image->Owner() : nullptr; }

void RefreshProducerView(Producer* producer) {
  if (auto* view = producer->GetComponent<ProducerView>()) ProducerViewSystem::Refresh(view);
}

// The task that shows the window is not awaited, so callers continue without knowing when, or
// whether, the window has appeared.
void OpenWindow(WindowId id, Producer* producer) {
  EntityScene* scene = Root::RootScene();
  UIComponent* ui = scene != nullptr ? scene->GetComponent<UIComponent>() : nullptr;
  if (ui != nullptr) UIComponentSystem::ShowWindow(ui, id, producer).Forget();
}


}  // namespace

void ESProducerUpgradeInfoSystem::RegisterUIEvent(ESProducerUpgradeInfo* self) {
  auto* view = self->View();
  ESPanelSupport::OnClick(self, ESPanelSupport::ButtonOf(view->MoneyBtn()), OnUpgrade);
  ESPanelSupport::OnClick(self, ESPanelSupport::ButtonOf(view->ResetBtn()), OnOpenResetUI);
  ESPanelSupport::OnClick(self, view->E_ChefBtnButton(), OnOpenChefUI);
  // Items are set up once at registration, as many as the configured star interval. The task is
  // not awaited, so a first RefreshStar may run before the items are ready.
  if (ESStarBar* bar = view->StarBar()) {
    Engine::RectTransform* group = bar->View()->EG_StarGroupRectTransform();
    ESStarBarSystem::SetupItems(bar, ESStarBar::kItemKey, group != nullptr ? &group->Owner() : nullptr,
                                ConfigTables().TbProducerConfig()->ProducerStarInterval)
        .Forget();
  }
}

void ESProducerUpgradeInfoSystem::ShowWindow(ESProducerUpgradeInfo* self, Entity* contextData) {
  auto* producer = dynamic_cast<Producer*>(contextData);
  // A null or non-producer context leaves the panel exactly as it was, including its visibility
  // and its previous data.
  if (producer == nullptr) return;
  ESPanelSupport::SetActive(ESPanelSupport::Root(self->View()), true);
  // Must come before Refresh, whose steps find the producer only through this field.
  self->data = EntityRef<Producer>(producer);
  Refresh(self);
  WorldView* worldView = WorldViewSystem::Of(ProducerSystem::GetWorld(producer));
  auto* control = worldView != nullptr ? worldView->GetComponent<ProducerUpgrade3DViewControl>() : nullptr;
  if (control != nullptr) ProducerUpgrade3DViewControlSystem::HideLastUpgrade(control, producer->GetComponent<ProducerView>());
}

void ESProducerUpgradeInfoSystem::HideWindow(ESProducerUpgradeInfo* self) {
  ESPanelSupport::SetActive(ESPanelSupport::Root(self->View()), false);
}

void ESProducerUpgradeInfoSystem::Refresh(ESProducerUpgradeInfo* self) {
  if (Live(self) == nullptr) return;
  RefreshLevelUp(self);
  RefreshStar(self);
  RefreshIncome(self);
  RefreshReset(self);
  RefreshMax(self);
  RefreshChef(self);
}

void ESProducerUpgradeInfoSystem::RefreshLevelUp(ESProducerUpgradeInfo* self) {
  Producer* producer = Live(self);
  if (producer == nullptr) return;
  auto* view = self->View();
  ESLevelTextSystem::SetText(view->LevelText(), producer->GetComponent<WrapLevelComponent>()->level);
  ESProgressBarSystem::SetFillAmount(
      view->ProgressBar(), WrapStarComponentSystem::GetProgressInInterval(producer->GetComponent<WrapStarComponent>()));
  Engine::SceneObject* reward = NodeOf(view->E_ProgressRewardImageImage());
  // At the reset threshold or the top level no level can be bought, so the bar is overwritten as
  // full and the reward image hidden. For example, an interval progress of 0.0 set just above
  // still ends up drawn as 1.0. The early return keeps the price code below from showing the money
  // button again.
  if (ProducerSystem::IsRequiredReset(producer) || ProducerSystem::IsMax(producer)) {
    ESMoneyBtnSystem::SetViewActive(view->MoneyBtn(), false);
    ESProgressBarSystem::SetFillAmount(view->ProgressBar(), 1.0f);
    ESPanelSupport::SetActive(reward, false);
    return;
  }
  // CanLevelUp chooses between the normal and the grey price button, and both branches get the
  // same next-level cost.
  UIButtonGroupHelper::SetMoneyBtnActive(view->MoneyBtn(), view->MoneyGrayBtn(), ProducerSystem::CanLevelUp(producer),
                                         ProducerSystem::GetLevelUpCost(producer).moneyValue);
  ESPanelSupport::SetActive(reward, true);
}

void ESProducerUpgradeInfoSystem::RefreshStar(ESProducerUpgradeInfo* self) {
  Producer* producer = Live(self);
  if (producer == nullptr) return;
  if (ESStarBar* bar = self->View()->StarBar())
    ESStarBarSystem::Refresh(bar, producer->GetComponent<WrapStarComponent>()->star);
}

void ESProducerUpgradeInfoSystem::RefreshIncome(ESProducerUpgradeInfo* self) {
  Producer* producer = Live(self);
  if (producer == nullptr) return;
  auto* view = self->View();
  ESTimeText* time = view->TimeText();
  ESTimeTextSystem::SetText(
      time, ETimeFormatType::One,
      NumericalCalculationComponentProducerManufactureSystem::GetProducerManufactureAProductFinishTime(producer));
  if (Engine::Label* label = SimpleWidgetSystem::Label(time, 0)) {
    // The formatted time goes behind the time sprite; both strings keep their capacity.
    static thread_local std::string plain;
    // The text is copied out first because AssignPattern writes into label->text, which would
    // otherwise be both its source and its target.
    plain.assign(label->text);
    WidgetText::AssignPattern(label->text, RichTextHelper::timeFormat, plain);
  }
  ESMoneyTextSystem::SetText(view->MoneyText(), NumericalCalculationComponentProducerSystem::GetProducerIncome(producer));
}

void ESProducerUpgradeInfoSystem::RefreshReset(ESProducerUpgradeInfo* self) {
  Producer* producer = Live(self);
  if (producer == nullptr) return;
  // The top level wins over the reset threshold. When both tests hold, only the max badge from
  // RefreshMax is shown and the reset button stays hidden.
  ESResetBtnSystem::SetViewActive(self->View()->ResetBtn(),
                                  !ProducerSystem::IsMax(producer) && ProducerSystem::IsRequiredReset(producer));
}

void ESProducerUpgradeInfoSystem::RefreshMax(ESProducerUpgradeInfo* self) {
  Producer* producer = Live(self);
  if (producer == nullptr) return;
  ESMaxBtnSystem::SetViewActive(self->View()->MaxBtn(), ProducerSystem::IsMax(producer));
}

void ESProducerUpgradeInfoSystem::RefreshChef(ESProducerUpgradeInfo* self) {
  Producer* producer = Live(self);
  Chef* chef = producer != nullptr ? producer->GetComponent<Chef>() : nullptr;
  if (chef == nullptr) return;
  auto* view = self->View();
  const bool locked = !ChefSystem::IsUnlock(chef);
  const bool canUnlock = locked && ChefSystem::CanUnlock(chef);
  // An unlocked chef never has the dot. For a locked one, the first producer shows it only when
  // the chef can be unlocked now; other producers also show it whenever isRemoveAll is false. With
  // canUnlock false and isRemoveAll false, the first producer gives false and any other gives
  // true; with isRemoveAll true, both follow canUnlock.
  const bool redDot =
      locked && (ESPanelSupport::IsFirstProducer(producer) ? canUnlock : !ESPanelSupport::IsRemoveAll() || canUnlock);
  ESPanelSupport::SetActive(NodeOf(view->E_ChefIconRedDocImage()), redDot);
  Engine::Image* icon = view->E_ChefUnlockIconImage();
  // The sprite is loaded only for an unlocked chef, since the icon node is hidden while the chef
  // is locked. The node is switched on after the sprite is set, so an old picture is not exposed
  // first.
  if (!locked && icon != nullptr) {
    const std::string_view key = ChefSystem::DocData(chef).UnlockIconPath;
    EntityScene* scene = Root::RootScene();
    auto* assets = scene != nullptr ? scene->GetComponent<AssetContainerComponent>() : nullptr;
    // A sprite already in place is the one the key loads.
    if (assets != nullptr && icon->SpriteKey() != key)
      icon->SetSprite(AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(assets, std::string(key)).get());
  }
  ESPanelSupport::SetActive(NodeOf(icon), !locked);
  ESPanelSupport::SetActive(NodeOf(view->E_ChefLockIconImage()), locked);
}

void ESProducerUpgradeInfoSystem::OnUpgrade(ESProducerUpgradeInfo* self) {
  // Taken before LevelUp, because handlers run inside that call and may destroy the panel. The
  // producer's own view is redrawn even then; only the panel's redraw, coins and sound are
  // dropped.
  const EntityRef<ESProducerUpgradeInfo> ref(self);
  Producer* producer = self->data.Get();
  if (producer == nullptr || !ProducerSystem::LevelUp(producer)) return;
  if (GameStatsComponent* stats = ESPanelSupport::Stats()) GameStatsComponentSystem::SetHasClickProducerUpgrade(stats, true);
  RefreshProducerView(producer);
  // The level-up's handlers run before this; the panel is checked again before it is touched.
  if ((self = ref.Get()) == nullptr) return;
  Refresh(self);
  ESMoneyBtn* money = self->View()->MoneyBtn();
  ESPanelSupport::PlayMoneyParticle1(money != nullptr ? money->View()->uiTransform.Get() : nullptr);
  ESPanelSupport::PlayUpgradeSound();
}

void ESProducerUpgradeInfoSystem::OnOpenResetUI(ESProducerUpgradeInfo* self) {
  ESPanelSupport::PlayUpgradeSound();
  Producer* producer = self->data.Get();
  // The threshold is tested again at click time, since the button's visibility dates from the last
  // refresh. The sound has already played by then, even if no window opens.
  if (producer != nullptr && ProducerSystem::IsRequiredReset(producer)) OpenWindow(UIWindowIds::UIProducerReset, producer);
}

void ESProducerUpgradeInfoSystem::OnOpenChefUI(ESProducerUpgradeInfo* self) {
  ESPanelSupport::PlayUpgradeSound();
  Producer* producer = self->data.Get();
  if (producer == nullptr) return;
  GameStatsComponent* stats = ESPanelSupport::Stats();
  // The flag is set before the redraw so that the producer's view is drawn with the new value.
  // Without a stats component both are skipped, but the chef window still opens.
  if (stats != nullptr && !stats->hasClickChefBtn) {
    GameStatsComponentSystem::SetHasClickChefBtn(stats, true);
    RefreshProducerView(producer);
  }
  OpenWindow(UIWindowIds::UIChef, producer);
}

}  // namespace Velloran
