#pragma once
// UIComponent: the window manager on the root scene. It loads a window's
// template on its first show, parents it under the layer root of its type and
// keeps it loaded; later shows and hides only activate and deactivate it.
// ShowWindowEvent, HideWindowEvent and CloseWindowEvent report shows, hides
// and unloads.
//
// Failures: a load that fails at any step (the template missing or failing to
// instantiate, a handler's OnInitWindowData, OnInitComponent or
// OnRegisterUIEvent raising) releases what it made, removes the window and
// faults the ShowWindow task; the next ShowWindow loads again from the start.
// A handler's OnShowWindow that raises leaves the window inactive and not
// visible, and faults the task. ShowWindow of an id with neither a window nor
// a registration logs a warning naming the id and yields null.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/ordered_map.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "ui/ui_event_handler.h"
#include "ui/ui_window.h"
#include "ui/window_id.h"

namespace Engine {
class Button;
}

namespace Velloran {

class UIComponent final : public Entity, public IAwake {
 public:
  OrderedMap<WindowId, EntityRef<UIWindow>, WindowIdHash> allWindows;         // loading, visible or hidden
  OrderedMap<WindowId, EntityRef<UIWindow>, WindowIdHash> visibleWindowsDic;  // shown now
  OrderedMap<WindowId, std::string, WindowIdHash> windowIdPaths;              // template asset keys
  OrderedMap<WindowId, Ref<IAUIEventHandler>, WindowIdHash> uiEventHandlers;

  Engine::Transform* UnderRoot() const { return Root(underRoot); }
  Engine::Transform* NormalRoot() const { return Root(normalRoot); }
  Engine::Transform* FixedRoot() const { return Root(fixedRoot); }
  Engine::Transform* PopUpRoot() const { return Root(popUpRoot); }
  Engine::Transform* OtherRoot() const { return Root(otherRoot); }

  // Unloads every window (each BeforeUnload runs, each instance is released,
  // no window event), then the ordinary disposal.
  void Dispose() override;

  Engine::SceneObjectRef underRoot, normalRoot, fixedRoot, popUpRoot, otherRoot;

 private:
  static Engine::Transform* Root(const Engine::SceneObjectRef& r) {
    Engine::SceneObject* o = r.Get();
    return o ? &o->GetTransform() : nullptr;
  }
};

class UIComponentSystem {
 public:
  // Yields the window (shown, or still loading for a second caller), or null
  // when the id is not registered or the manager went away meanwhile.
  static ET::ETTaskT<EntityRef<UIWindow>> ShowWindow(UIComponent* self, WindowId windowId,
                                                     Entity* contextData = nullptr);
  // Yields the window component T of the window shown (null as above, or
  // when the window has no T).
  template <class T>
  static ET::ETTaskT<EntityRef<T>> ShowWindow(UIComponent* self, Entity* contextData = nullptr) {
    EntityRef<UIWindow> window = co_await ShowWindow(self, WindowIdOf<T>(), contextData);
    UIWindow* w = window.Get();
    co_return EntityRef<T>(w ? w->GetComponent<T>() : nullptr);
  }

  static void HideWindow(UIComponent* self, WindowId windowId);
  template <class T>
  static void HideWindow(UIComponent* self) {
    HideWindow(self, WindowIdOf<T>());
  }

  static UIWindow* GetWindow(const UIComponent* self, WindowId windowId);
  // The component T of T's window; null before its OnInitComponent.
  template <class T>
  static T* GetWindow(const UIComponent* self) {
    UIWindow* w = self ? GetWindow(self, WindowIdOf<T>()) : nullptr;
    return w ? w->GetComponent<T>() : nullptr;
  }

  static bool IsWindowInVisible(const UIComponent* self, WindowId windowId);
  static bool HasWindowInVisible(const UIComponent* self);

  // The unload path, which the game never takes. UnloadWindow also forgets
  // the window as shown.
  static void CloseWindow(UIComponent* self, WindowId windowId);
  static void UnloadWindow(UIComponent* self, WindowId windowId);

  // Inner steps.
  // Throws std::out_of_range for a value outside UIWindowType ("windowType").
  static Engine::Transform* GetTargetRoot(const UIComponent* self, UIWindowType windowType);
  static void SetRoot(UIWindow* window, Engine::Transform* root);
  static ET::ETTask LoadWindowObject(UIComponent* self, UIWindow* window);
  static void RealShowWindow(UIComponent* self, UIWindow* window, Entity* contextData);
  static IAUIEventHandler* GetUIEventHandler(const UIComponent* self, WindowId windowId);
  static void UnloadAsset(UIComponent* self, UIWindow* window);
};

// Registers the window handlers of the catalogue and finds the layer roots.
// Two handlers for one window id fail it with the duplicate-key error.
class UIComponentAwakeSystem final : public AwakeSystem<UIComponent> {
 protected:
  void Awake(UIComponent* self) override;
};

struct UIFindHelper {
  // `childName` as a path relative to `target` ("A" a direct child, "A/B"
  // the named child of the named child), else the same at each child in child
  // order, depth-first; null when nothing matches.
  static Engine::Transform* FindDeepChild(Engine::SceneObject* target, std::string_view childName);
  // The T on the node found, or null.
  template <class T>
  static T* FindDeepChild(Engine::SceneObject* target, std::string_view childName) {
    Engine::Transform* t = FindDeepChild(target, childName);
    return t ? t->Owner().GetBehaviour<T>() : nullptr;
  }
};

struct UIWidgetHelper {
  // Removes every click listener of the button and adds one that starts the
  // action without awaiting it.
  static void AddListenerAsync(Engine::Button* button, std::function<ET::ETTask()> action);
};

}  // namespace Velloran
