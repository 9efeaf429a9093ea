/*
 * Shows the countdown to a production line's availability and the two ways to skip it. The panel
 * finds its line by climbing its parents when it awakes, and each later step looks up the line and
 * its AvailableComponent again through a checked reference. Showing the panel draws the buttons
 * first, then copies the model's rest time into the panel's own timer, whose ticks drive the text
 * and the final redraw. The ad and gem buttons act on the model component, not on the panel's
 * timer.
 */
#include "view/es_production_line_available_info.h"

#include "framework/game_var_settings.h"
#include "framework/timer_invoke_type.h"
#include "model/available_component.h"
#include "model/cost_contexts.h"
#include "model/production_line.h"

#include "monetisation/ad_view_component.h"
#include "view/es_panel_support.h"
#include "view/production_line_view.h"

namespace Velloran {

namespace {

// Null covers both a line that is gone and a line without the component, so a non-null result also
// proves that the line exists.
AvailableComponent* AvailableOf(ESProductionLineAvailableInfo* self) {
  ProductionLine* line = self->data.Get();
  return line != nullptr ? line->GetComponent<AvailableComponent>() : nullptr;
}

template <class F>
void OnClick(ESProductionLineAvailableInfo* self, SimpleWidgetBase* button, F action) {
  ESPanelSupport::OnClick(self, ESPanelSupport::ButtonOf(button), action);
}

}  // namespace

void ESProductionLineAvailableInfoAwakeSystem::Awake(ESProductionLineAvailableInfo* self) {
  self->timer = EntityRef<WrapRepeatedRestTimer>(WrapRepeatedRestTimerFactory::NewChild(self));
  auto* panelView = self->GetParent<ProductionLineAvailable3DView>();
  // The climb is panel, 3D view, line view, line. A missing parent at either of the first two
  // steps leaves `data` empty, and the other methods then do nothing with the line.
  auto* lineView = panelView != nullptr ? panelView->GetParent<ProductionLineView>() : nullptr;
  self->data = EntityRef<ProductionLine>(lineView != nullptr ? lineView->GetParent<ProductionLine>() : nullptr);
}

void ESProductionLineAvailableInfoSystem::RegisterUIEvent(ESProductionLineAvailableInfo* self) {
  OnClick(self, self->View()->AdSkipBtn(), OnAd);
  OnClick(self, self->View()->GemBtn(), OnGem);
}

void ESProductionLineAvailableInfoSystem::ShowWindow(ESProductionLineAvailableInfo* self, Entity*) {
  Refresh(self);
  StartTimer(self);
}

void ESProductionLineAvailableInfoSystem::Refresh(ESProductionLineAvailableInfo* self) {
  ProductionLine* line = self->data.Get();
  AvailableComponent* available = AvailableOf(self);
  auto* view = self->View();
  Engine::SceneObject* root = available != nullptr ? ESPanelSupport::Root(view) : nullptr;
  // This one check also protects `line` and `available` below, because the root is looked up just
  // when AvailableOf found a component.
  if (root == nullptr) return;
  ESPanelSupport::SetActive(root, !ProductionLineSystem::IsUnlock(line) &&
                                      AvailableAfterUnlockComponentSystem::HasTimer(available));
  const double gems = available->currencyInfo.gemValue;
  ESGemBtnSystem::SetText(view->GemBtn(), gems);
  ESGemGrayBtnSystem::SetText(view->GemGrayBtn(), gems);
  const bool adEnable = ESPanelSupport::IsAdEnable();
  ESAdSkipBtnSystem::SetViewActive(view->AdSkipBtn(), adEnable);
  // The ad takes precedence: with ads enabled canPay is false without asking for the balance, and
  // the `!adEnable` below keeps the gray button hidden too.
  const bool canPay = !adEnable && AvailableContext::CanAvailableByCurrency(available);
  ESGemBtnSystem::SetViewActive(view->GemBtn(), canPay);
  ESGemGrayBtnSystem::SetViewActive(view->GemGrayBtn(), !adEnable && !canPay);
}

void ESProductionLineAvailableInfoSystem::StartTimer(ESProductionLineAvailableInfo* self) {
  AvailableComponent* available = AvailableOf(self);
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (available == nullptr || timer == nullptr || !AvailableAfterUnlockComponentSystem::HasTimer(available)) return;
  WrapRepeatedRestTimer* countdown = available->actionTimer.Get();
  if (countdown == nullptr) return;
  // The rest time is copied once. From here the panel's timer counts by itself, so a later change
  // to the model's countdown shows up after another StartTimer.
  WrapRepeatedRestTimerSystem::Start(timer, TimerInvokeType::ESProductionLineAvailable, countdown->restTime);
}

void ESProductionLineAvailableInfoSystem::OnTick(ESProductionLineAvailableInfo* self) {
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (timer == nullptr) return;
  RefreshTimeText(self);
  // The text is written before Run takes its step, so the order decides which value the player
  // sees.
  if (WrapRepeatedRestTimerSystem::Run(timer, 0)) FinishTimer(self);
}

void ESProductionLineAvailableInfoSystem::RefreshTimeText(ESProductionLineAvailableInfo* self) {
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (timer == nullptr || ESPanelSupport::Root(self->View()) == nullptr) return;
  // restTime is in milliseconds, and the float division keeps fractions: 65500 becomes 65.5
  // seconds.
  ESTimeTextSystem::SetText(self->View()->TimeText(), ETimeFormatType::Five,
                            static_cast<double>(static_cast<float>(timer->restTime) / 1000.0f));
}

void ESProductionLineAvailableInfoSystem::FinishTimer(ESProductionLineAvailableInfo* self) {
  ESPanelSupport::SetActive(ESPanelSupport::Root(self->View()), false);
  // Refresh has the last word on visibility: it activates the root again if the line is still
  // locked and its model still reports a timer.
  Refresh(self);
}

void ESProductionLineAvailableInfoSystem::OnAd(ESProductionLineAvailableInfo* self) {
  AdViewComponent* ads = AdViewComponentSystem::Get();
  if (ads == nullptr) return;
  AdViewComponentSystem::ShowRewarded(
      ads, AdType::ProductionLineAvailableAdSkipReward(),
      [ref = EntityRef<ESProductionLineAvailableInfo>(self)] {
        ESProductionLineAvailableInfo* panel = ref.Get();
        if (AvailableComponent* available = panel != nullptr ? AvailableOf(panel) : nullptr)
          AvailableAfterUnlockComponentSystem::Available(available);
      },
      {}, false, EntityRef<Entity>(self));
}

void ESProductionLineAvailableInfoSystem::OnGem(ESProductionLineAvailableInfo* self) {
  if (AvailableComponent* available = AvailableOf(self)) AvailableContext::AvailableByCurrency(available);
}

void ESProductionLineAvailableInfoTimer::Run(ESProductionLineAvailableInfo* self) {
  ESProductionLineAvailableInfoSystem::OnTick(self);
}

}  // namespace Velloran
