/*
 * Keeps the production-line views in step with game events. Money, gem and ad events refresh the
 * lines of the current world view, and do nothing when there is none. Unlock events move a chain
 * forward: unlocking the last producer of a line unlocks the next line, and the handler for an
 * unlocked line refreshes its view, tries the line after it and updates the camera range.
 */
#include "view/production_line_view_event_handlers.h"

#include "framework/game_var_settings.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "monetisation/ad_sdk_wrapper.h"
#include "view/hud_services.h"
#include "view/production_line_view.h"
#include "view/world_view.h"

namespace Velloran {

namespace {

void RefreshCurrentLines() {
  if (WorldView* view = WorldViewSystem::Current()) WorldViewSystem::RefreshProductionLine(view);
}

}  // namespace

ET::ETTask EnableAdEventProductionLineViewRefresh::Run(EntityScene*, EnableAdEvent) {
  RefreshCurrentLines();
  co_return;
}

ET::ETTask GemRefreshEventProductionLineViewRefresh::Run(EntityScene*, GemRefreshEvent) {
  RefreshCurrentLines();
  co_return;
}

ET::ETTask MoneyRefreshEventProductionLineViewRefresh::Run(EntityScene*, MoneyRefreshEvent) {
  RefreshCurrentLines();
  co_return;
}

ET::ETTask RemoveAdEventProductionLineViewRefresh::Run(EntityScene*, RemoveAdEvent) {
  RefreshCurrentLines();
  co_return;
}

ET::ETTask ProducerUnlockEventProductionLineViewRefresh::Run(EntityScene*, ProducerUnlockEvent a) {
  Producer* producer = a.data.Get();
  ProductionLine* line = producer != nullptr ? ProducerSystem::GetLine(producer) : nullptr;
  // One producer still locked in the line is enough to hold the next line back.
  if (line != nullptr && ProductionLineSystem::AllUnlock(line)) {
    ProductionLineComponent* lines = ProductionLineSystem::GetLineComponent(line);
    if (ProductionLine* next = ProductionLineComponentSystem::GetNextToUnlockChild(lines))
      ProductionLineSystem::Unlock(next, lines);
  }
  // Placed after the possible line unlock so the button is refreshed against the new state; it
  // runs even when the producer is gone.
  HudServices::RefreshNextProducerBtn();
  co_return;
}

ET::ETTask ProductionLineAvailableEventProductionLineViewRefresh::Run(EntityScene*, ProductionLineAvailableEvent a) {
  if (ProductionLineView* view = ProductionLineViewSystem::Of(a.data.Get())) ProductionLineViewSystem::Refresh(view);
  co_return;
}

ET::ETTask ProductionLineUnlockEventProductionLineViewRefresh::Run(EntityScene*, ProductionLineUnlockEvent a) {
  ProductionLine* line = a.data.Get();
  if (line == nullptr) co_return;
  const EntityRef<ProductionLine> ref(line);
  // Copied now because the chained unlock below runs other handlers, after which the line may be
  // gone; the tracking call at the end then still has its id.
  const std::int32_t id = ProductionLineSystem::DocData(line).Id;
  if (ProductionLineView* view = ProductionLineViewSystem::Of(line)) ProductionLineViewSystem::Refresh(view);
  ProductionLineComponent* lines = ProductionLineSystem::GetLineComponent(line);
  if (auto* linesView = lines != nullptr ? lines->GetComponent<ProductionLineComponentView>() : nullptr)
    ProductionLineComponentViewSystem::ShowNextToUnlockChild(linesView);
  // The chained unlock above ran this handler for the next line already; this line still stands.
  if ((line = ref.Get()) != nullptr)
    if (WorldView* world = WorldViewSystem::Of(ProductionLineSystem::GetWorld(line)))
      WorldViewSystem::RefreshCameraMoveRange(world);
  ADSdkWrapper::TrackCustomEvent(DesignEventType::ProductionLineUnlock(), {id});
}

}  // namespace Velloran
