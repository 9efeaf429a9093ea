/*
 * Loads, shows, hides and unloads windows by WindowId. Awake fills the handler and path maps;
 * ShowWindow creates a window entity, awaits LoadWindowObject, then hands over to RealShowWindow,
 * while a window already loaded goes straight to that last step. allWindows holds a window from
 * before its load until it is unloaded, visibleWindowsDic only while it is shown. Loading
 * suspends, so the code after a co_await goes back to the entities through EntityRef, as either
 * may have been disposed meanwhile.
 */
#include "ui/ui_component.h"

#include "platform/ui_root.h"

#include <stdexcept>

#include "framework/asset_container.h"
#include "framework/log.h"
#include "framework/root.h"
#include "platform/asset_store.h"
#include "platform/scene.h"
#include "platform/template_format.h"
#include "platform/ui_controls.h"
#include "platform/ui_root.h"
#include "ui/ui_events.h"

namespace Velloran {
namespace {

// The root scene's container, through which window instances are made and
// released; null once it is disposed (the quit disposes it before the manager).
void ReleaseWindowInstance(Engine::SceneObject* instance) {
  if (instance == nullptr || instance->IsDestroyed()) return;
  // With a container the release is left to it; without one the installed asset store is asked,
  // and only if there is none or it declines is the object destroyed directly.
  if (AssetContainerComponent* assets = AssetContainerComponentSystem::OfRootScene()) {
    AssetContainerComponentSystem::ReleaseInstance(assets, instance);
  } else if (Engine::IAssetStore* store = Engine::Assets::Installed();
             !store || !store->ReleaseInstance(*instance)) {
    instance->Destroy();
  }
}

template <class E>
void PublishOnRoot(UIWindow* window) {
  EntityEventSystem* events = EntityEventSystem::Instance();
  EntityScene* scene = Root::RootScene();
  // Without an event system or a root scene the event is dropped silently and the caller carries
  // on.
  if (events && scene) events->Publish(scene, E{EntityRef<UIWindow>(window)});
}

// What a failed load made goes: the instance, the window entity with its
// components, and the manager's record of it.
void DropFailedLoad(UIComponent* self, UIWindow* window) {
  if (window == nullptr) return;
  ReleaseWindowInstance(window->UISceneObject.Get());
  window->UISceneObject.Reset();
  if (self != nullptr) {
    // Removed only if the id still maps to this window, so a record made for another one survives.
    if (EntityRef<UIWindow>* entry = self->allWindows.Find(window->windowId); entry && entry->Get() == window)
      self->allWindows.Remove(window->windowId);
  }
  window->Dispose();
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and disposal
// ---------------------------------------------------------------------------

void UIComponentAwakeSystem::Awake(UIComponent* self) {
  self->AddComponent<AssetContainerComponent>();
  for (const TypeInfo* info : EntityEventSystem::Instance()->GetTypes(typeid(AUIEventAttribute))) {
    // A class with several marks is registered once per mark, each time with the result of its own
    // factory call.
    for (const Mark& mark : info->marks) {
      if (mark.kind != std::type_index(typeid(AUIEventAttribute)) || !mark.typeValue) continue;
      const WindowId id = WindowId::OfClass(*mark.typeValue);
      Ref<Object> made = info->factory ? info->factory() : Ref<Object>();
      Ref<IAUIEventHandler> handler(dynamic_cast<IAUIEventHandler*>(made.Get()));
      if (!handler) throw std::runtime_error("window handler is not an IAUIEventHandler: " + info->fullName);
      // Add returns false for a key already present. For a second handler with the same id the
      // first Add fails, so the throw comes before its path is stored.
      if (!self->uiEventHandlers.Add(id, handler) || !self->windowIdPaths.Add(id, mark.text))
        throw std::invalid_argument(
            Format("An item with the same key has already been added. Key: {0}", id.Name()));
    }
  }
  Engine::SceneGraph& graph = Engine::SceneGraph::Instance();
  const auto find = [&graph](std::string_view path) {
    return Engine::SceneObjectRef(graph.Find(path, true));
  };
  // A path that is not found leaves its ref empty; GetTargetRoot then returns null and SetRoot
  // leaves the instance where it is.
  self->underRoot = find("Launcher/UIRoot/UnderRoot");
  self->normalRoot = find("Launcher/UIRoot/NormalRoot");
  self->fixedRoot = find("Launcher/UIRoot/FixedRoot");
  self->popUpRoot = find("Launcher/UIRoot/PopupRoot");
  self->otherRoot = find("Launcher/UIRoot/OtherRoot");
}

void UIComponent::Dispose() {
  if (IsDisposed()) return;
  // The handler map and the windows must still be intact here, as UnloadAsset looks up the handler
  // and passes it the window; hence Entity::Dispose comes last.
  for (const EntityRef<UIWindow>& ref : allWindows.Values())
    if (UIWindow* window = ref.Get()) UIComponentSystem::UnloadAsset(this, window);
  allWindows.Clear();
  visibleWindowsDic.Clear();
  Entity::Dispose();
}

// ---------------------------------------------------------------------------
// Show and hide
// ---------------------------------------------------------------------------

ET::ETTaskT<EntityRef<UIWindow>> UIComponentSystem::ShowWindow(UIComponent* self, WindowId windowId,
                                                               Entity* contextData) {
  // Taken before any suspension, because the raw self and contextData pointers may dangle after
  // one.
  const EntityRef<UIComponent> owner(self);
  const EntityRef<Entity> context(contextData);
  UIWindow* window = GetWindow(self, windowId);
  // A window already shown is returned as it is: no OnShowWindow, no event, and contextData is not
  // used.
  if (IsWindowInVisible(self, windowId)) co_return EntityRef<UIWindow>(window);
  if (window == nullptr) {
    if (!self->windowIdPaths.Contains(windowId)) {
      LogPrinter::Warning(Format("ShowWindow: no window is registered as {0}", windowId.Name()));
      co_return EntityRef<UIWindow>();
    }
    window = self->AddChild<UIWindow>();
    window->windowId = windowId;
    // Recorded before the load starts, so a second ShowWindow during it finds this window instead
    // of creating another.
    self->allWindows.Set(windowId, EntityRef<UIWindow>(window));
    const EntityRef<UIWindow> loading(window);
    std::exception_ptr failure;
    try {
      co_await LoadWindowObject(self, window);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      // The manager or the window may be gone by now, so both are read through their refs;
      // DropFailedLoad accepts null for either.
      DropFailedLoad(owner.Get(), loading.Get());
      std::rethrow_exception(failure);
    }
    self = owner.Get();
    window = loading.Get();
    if (self == nullptr || window == nullptr) co_return EntityRef<UIWindow>();
  }
  // Still true for a second caller that arrives during the load: it gets the window back unshown
  // and its contextData is ignored, while the first caller shows the window once the load ends.
  if (!window->IsLoading) RealShowWindow(self, window, context.Get());
  co_return EntityRef<UIWindow>(window);
}

ET::ETTask UIComponentSystem::LoadWindowObject(UIComponent* self, UIWindow* window) {
  const std::string* path = self->windowIdPaths.Find(window->windowId);
  if (path == nullptr) {
    LogPrinter::Error(Format("{0} is not Exist!", window->windowId.Name()));
    co_return;
  }
  // Copied into the coroutine, so the key does not depend on the map entry across the wait.
  const std::string key = *path;
  // Cleared only on the last line; a failure in between leaves it set, and ShowWindow then
  // disposes the window.
  window->IsLoading = true;
  AssetContainerComponent* assets = AssetContainerComponentSystem::OfRootScene();
  if (assets == nullptr) throw std::runtime_error("no asset container on the root scene to load " + key);
  const EntityRef<UIComponent> owner(self);
  const EntityRef<UIWindow> loading(window);
  Engine::SceneObjectRef instance =
      co_await AssetContainerComponentSystem::InstantiateAsync(assets, key, nullptr, false);
  self = owner.Get();
  window = loading.Get();
  if (self == nullptr || window == nullptr) {
    // No window is left to own the instance, so it has to be released here.
    ReleaseWindowInstance(instance.Get());
    co_return;
  }
  window->UISceneObject = instance;
  if (Engine::SceneObject* object = instance.Get()) object->SetLayerRecursively(Engine::kUiLayer);
  IAUIEventHandler* handler = GetUIEventHandler(self, window->windowId);
  if (handler == nullptr)
    throw std::logic_error(Format("no handler for window {0}", window->windowId.Name()));
  // Runs before GetTargetRoot reads WindowType, so a type set by the handler decides the layer.
  handler->OnInitWindowData(window);
  // Parenting appends the instance as the last child: drawn over every window
  // loaded earlier on its layer. Later shows keep that order.
  SetRoot(window, GetTargetRoot(self, window->WindowType));
  handler->OnInitComponent(window);
  handler->OnRegisterUIEvent(window);
  window->IsLoading = false;
}

void UIComponentSystem::RealShowWindow(UIComponent* self, UIWindow* window, Entity* contextData) {
  Engine::SceneObject* instance = window->UISceneObject.Get();
  if (instance) instance->SetActive(true);
  if (IAUIEventHandler* handler = GetUIEventHandler(self, window->windowId)) {
    try {
      // The instance is already active while this runs, but IsWindowInVisible still answers false.
      handler->OnShowWindow(window, contextData);
    } catch (...) {
      // Not shown: an active window that HideWindow ignores could never be closed.
      if (Engine::SceneObject* o = window->UISceneObject.Get()) o->SetActive(false);
      throw;
    }
  }
  // Recorded before the event goes out, so its subscribers already find the window visible.
  self->visibleWindowsDic.Set(window->windowId, EntityRef<UIWindow>(window));
  PublishOnRoot<ShowWindowEvent>(window);
}

void UIComponentSystem::HideWindow(UIComponent* self, WindowId windowId) {
  if (self == nullptr) return;
  EntityRef<UIWindow>* entry = self->visibleWindowsDic.Find(windowId);
  // A window that is hidden or still loading has no record here, so the call does nothing and
  // sends no event.
  if (entry == nullptr) return;
  UIWindow* window = entry->Get();
  if (window == nullptr || window->IsDisposed()) return;
  if (Engine::SceneObject* instance = window->UISceneObject.Get()) instance->SetActive(false);
  // OnHideWindow sees an inactive instance and a window still counted as visible; subscribers of
  // HideWindowEvent see it as hidden.
  if (IAUIEventHandler* handler = GetUIEventHandler(self, windowId)) handler->OnHideWindow(window);
  self->visibleWindowsDic.Remove(windowId);
  PublishOnRoot<HideWindowEvent>(window);
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

UIWindow* UIComponentSystem::GetWindow(const UIComponent* self, WindowId windowId) {
  const EntityRef<UIWindow>* entry = self ? self->allWindows.Find(windowId) : nullptr;
  return entry ? entry->Get() : nullptr;
}

bool UIComponentSystem::IsWindowInVisible(const UIComponent* self, WindowId windowId) {
  // Looks only for the key, not whether the ref still resolves, so code that disposes a shown
  // window must remove its record too.
  return self && self->visibleWindowsDic.Contains(windowId);
}

bool UIComponentSystem::HasWindowInVisible(const UIComponent* self) {
  return self && !self->visibleWindowsDic.Empty();
}

IAUIEventHandler* UIComponentSystem::GetUIEventHandler(const UIComponent* self, WindowId windowId) {
  const Ref<IAUIEventHandler>* handler = self ? self->uiEventHandlers.Find(windowId) : nullptr;
  return handler ? handler->Get() : nullptr;
}

// ---------------------------------------------------------------------------
// Layers
// ---------------------------------------------------------------------------

Engine::Transform* UIComponentSystem::GetTargetRoot(const UIComponent* self, UIWindowType windowType) {
  switch (windowType) {
    case UIWindowType::Under:
      return self->UnderRoot();
    case UIWindowType::Normal:
      return self->NormalRoot();
    case UIWindowType::Fixed:
      return self->FixedRoot();
    case UIWindowType::PopUp:
      return self->PopUpRoot();
    case UIWindowType::Other:
      return self->OtherRoot();
  }
  // All five cases return, so only a value outside them gets here.
  throw std::out_of_range(Format("windowType: {0} is not a UIWindowType", static_cast<int>(windowType)));
}

void UIComponentSystem::SetRoot(UIWindow* window, Engine::Transform* root) {
  Engine::Transform* transform = window->UITransform();
  if (transform == nullptr || root == nullptr) return;
  transform->Owner().SetParent(&root->Owner(), false);
  // Set after parenting, so the local scale ends at 1 whatever the template had.
  transform->SetLocalScale(Engine::Vector3{1, 1, 1});
}

// ---------------------------------------------------------------------------
// Unload path
// ---------------------------------------------------------------------------

void UIComponentSystem::CloseWindow(UIComponent* self, WindowId windowId) {
  // Hiding first lets OnHideWindow and HideWindowEvent run while the window still has its
  // instance; for a window not shown this step does nothing.
  HideWindow(self, windowId);
  UnloadWindow(self, windowId);
  LogPrinter::Info("<color=magenta>## close window without PopNavigationWindow() ##</color>");
}

void UIComponentSystem::UnloadWindow(UIComponent* self, WindowId windowId) {
  UIWindow* window = GetWindow(self, windowId);
  if (window == nullptr) return;
  UnloadAsset(self, window);
  self->allWindows.Remove(windowId);
  // A window unloaded while shown is no longer shown: a stale record would
  // answer every later ShowWindow with the disposed window.
  self->visibleWindowsDic.Remove(windowId);
  // Sent after the instance and both records are gone but before Dispose, so that the ref in the
  // event still leads to a live entity.
  PublishOnRoot<CloseWindowEvent>(window);
  window->Dispose();
}

void UIComponentSystem::UnloadAsset(UIComponent* self, UIWindow* window) {
  // BeforeUnload comes first, while the handler can still reach the scene object.
  if (IAUIEventHandler* handler = GetUIEventHandler(self, window->windowId)) handler->BeforeUnload(window);
  if (window->IsLoad()) ReleaseWindowInstance(window->UISceneObject.Get());
  window->UISceneObject.Reset();
}

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

Engine::Transform* UIFindHelper::FindDeepChild(Engine::SceneObject* target, std::string_view childName) {
  if (target == nullptr || target->IsDestroyed()) return nullptr;
  Engine::SceneObject* found = Engine::FindDeepChild(*target, childName);
  return found ? &found->GetTransform() : nullptr;
}

void UIWidgetHelper::AddListenerAsync(Engine::Button* button, std::function<ET::ETTask()> action) {
  if (button == nullptr) return;
  // Clearing first keeps repeated calls from stacking, so one click starts one task. It also
  // happens for an empty action, which leaves clicks doing nothing.
  button->onClick.RemoveAllListeners();
  // Nothing waits for the previous task, so a second click starts the action again even if the
  // first is still running.
  button->onClick.AddListener([action = std::move(action)] {
    if (action) action().Forget();
  });
}

}  // namespace Velloran
