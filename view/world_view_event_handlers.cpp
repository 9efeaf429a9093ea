/*
 * Ties game events to the world views: they are built when the worlds load, shown when a world is
 * entered, and rebuilt after a reset, while money and producer events refresh the reset panel.
 * Building has to come before showing, because the handlers look the view up and skip that step
 * when there is none. Handlers that go on after a wait hold the scene by reference and test it
 * before they use it again.
 */
#include "view/world_view_event_handlers.h"

#include <stdexcept>
#include <string>

#include "framework/log.h"
#include "model/producer.h"
#include "model/world.h"
#include "ui/ui_component.h"
#include "view/audio_view_component.h"
#include "view/camera_view_component.h"
#include "view/cutting_board_view.h"
#include "view/world_view.h"

namespace Velloran {

namespace {

// Accepts a null world, because Of returns null for it. The producer handlers can therefore pass
// on GetWorld's result untested.
void RefreshResetInfo(World* world) {
  WorldView* view = WorldViewSystem::Of(world);
  if (auto* reset = view != nullptr ? view->GetComponent<WorldReset3DView>() : nullptr)
    WorldReset3DViewSystem::Refresh(reset);
}

}  // namespace

// Works on the current world only. The board row is handled at once, while the first board follows
// after LoadCuttingBoard's delay.
ET::ETTask EnterGameLoadCuttingBoardEventWorldRefresh::Run(EntityScene*, EnterGameLoadCuttingBoardEvent) {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* world = worlds != nullptr ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
  if (world == nullptr) co_return;
  if (CuttingBoardComponentView* row = CuttingBoardComponentViewSystem::Of(world))
    CuttingBoardComponentViewSystem::ActiveCuttingBoardContent(row);
  if (WorldView* view = WorldViewSystem::Of(world)) WorldViewSystem::LoadCuttingBoard(view);
}

// The music starts once the show has finished, and also when the current world has no view.
ET::ETTask EnterWorldEventStartWorldView::Run(EntityScene* scene, EnterWorldEvent) {
  const EntityRef<EntityScene> root(scene);
  if (WorldView* view = WorldViewSystem::Current()) co_await WorldViewSystem::Show(view);
  if ((scene = root.Get()) == nullptr) co_return;
  if (auto* audio = scene->GetComponent<AudioViewComponent>()) audio->PlayMusic().Forget();
}

ET::ETTask LoadWorldsEventCreateWorldView::Run(EntityScene* scene, LoadWorldsEvent) {
  auto* worlds = scene->GetComponent<WorldComponent>();
  if (worlds == nullptr) co_return;
  co_await WorldComponentViewSystem::Load(worlds->AddComponent<WorldComponentView>());
}

// Money concerns the current world's panel. The producer handlers below refresh the producer's own
// world, which need not be the current one.
ET::ETTask MoneyRefreshEventWorldViewRefresh::Run(EntityScene*, MoneyRefreshEvent) {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  if (World* world = worlds != nullptr ? WorldComponentSystem::GetCurrent(worlds) : nullptr) RefreshResetInfo(world);
  co_return;
}

ET::ETTask ProducerLevelUpEventWorldViewRefresh::Run(EntityScene*, ProducerLevelUpEvent a) {
  if (Producer* producer = a.data.Get()) RefreshResetInfo(ProducerSystem::GetWorld(producer));
  co_return;
}

ET::ETTask ProducerUnlockEventWorldViewRefresh::Run(EntityScene*, ProducerUnlockEvent a) {
  if (Producer* producer = a.data.Get()) RefreshResetInfo(ProducerSystem::GetWorld(producer));
  co_return;
}

// Swaps the view behind the loading window: main window hidden, loading window shown, old view
// removed, new one loaded and shown, main window back, loading window hidden. Each wait can
// outlive the scene or the world, so both are held by reference.
ET::ETTask WorldResetEventWorldViewRefresh::Run(EntityScene* scene, WorldResetEvent a) {
  const EntityRef<EntityScene> root(scene);
  const EntityRef<World> world = a.data;
  // A world whose views were never built (no start-up) has none to rebuild.
  if (world.Get() == nullptr || WorldViewSystem::Of(world.Get()) == nullptr) co_return;
  UIComponent* ui = scene->GetComponent<UIComponent>();
  if (ui == nullptr) throw std::logic_error("a world reset's rebuild without the window manager");
  UIComponentSystem::HideWindow(ui, UIWindowIds::UIMain);
  co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UILoading);
  if ((scene = root.Get()) == nullptr || world.Get() == nullptr) co_return;

  // Disposing the old view releases its template instance, so this comes before the new view is
  // added and loaded.
  world.Get()->RemoveComponent<WorldView>();
  const std::string prefab(WorldSystem::DocData(world.Get()).PrefabPath);  // the world may go during the load
  WorldView* view = world.Get()->AddComponent<WorldView>();
  const EntityRef<WorldView> viewRef(view);
  try {
    co_await WorldViewSystem::Load(view);
  } catch (const std::exception& e) {
    // The HUD still comes back: the player keeps a game to play.
    LogPrinter::Error(prefab + ": " + e.what());
  }
  // Only the scene is tested here. If the world or its view has gone, the show below is skipped,
  // but the main window must still return.
  if ((scene = root.Get()) == nullptr) co_return;

  CameraViewComponent* camera = CameraViewComponentSystem::Get();
  if (TouchMove* move = camera != nullptr ? camera->mainCameraRootTouchMove.Get() : nullptr) move->ResetY();
  // The reset world stays current and its tutorial producer has no unlock panel: it is shown now,
  // so its first line, producer and board unlock and it pans again without a world switch.
  WorldComponent* worlds = scene->GetComponent<WorldComponent>();
  // A world that is no longer current gets its new view but is not shown.
  if (viewRef.Get() != nullptr && world.Get() != nullptr && WorldComponentSystem::GetCurrent(worlds) == world.Get())
    co_await WorldViewSystem::Show(viewRef.Get());
  if ((scene = root.Get()) == nullptr) co_return;

  // Fetched again because the component may have gone during the waits; the earlier pointer must
  // not be reused.
  if ((ui = scene->GetComponent<UIComponent>()) == nullptr) co_return;
  co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UIMain);
  if ((scene = root.Get()) == nullptr) co_return;
  // Hidden last, so the loading window covers the scene until the main window is up.
  if ((ui = scene->GetComponent<UIComponent>()) != nullptr) UIComponentSystem::HideWindow(ui, UIWindowIds::UILoading);
}

}  // namespace Velloran
