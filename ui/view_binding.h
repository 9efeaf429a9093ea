#pragma once
// View binding by table. Every view component (of a window or of a sub-view
// widget) declares one table of rows (getter, node path, element kind or
// widget family), the same table that the template lint checks, and reaches
// its template's elements through getters that all follow one rule:
//   1. without uiTransform: the error "uiTransform is null." and nothing;
//   2. the cached reference, when present (an element: its node not destroyed);
//   3. else UIFindHelper::FindDeepChild(uiTransform, path) and the element of
//      the row's kind, cached only when found (a miss searches again).
// A widget row ("ES_" or "EV_" node) caches the widget entity instead: on
// first use it is made as a child of this view component and gets its view
// component bound to the node found (unbound when the node is missing).
//
//   class ESCloseBtn2ViewComponent final : public ViewComponentOf<ESCloseBtn2ViewComponent> {
//    public:
//     static constexpr Engine::BindingRow kRows[] = {{"E_CloseButtonButton", "E_CloseButton", "Button"}};
//     Engine::Button* E_CloseButtonButton() { return Element<Engine::Button>(0); }
//   };
//
// DestroyWidget (run by the view's destroy system) disposes every cached
// widget and forgets every reference and uiTransform.
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/scene_object.h"
#include "platform/template_lint.h"
#include "platform/transform.h"
#include "ui/ui_window.h"

namespace Velloran {

class ViewComponent : public Entity, public IDestroy {
 public:
  Engine::SceneObjectRef uiTransform;  // the root node of the view's instance

  std::span<const Engine::BindingRow> Rows() const { return rows_; }
  void DestroyWidget();

 protected:
  explicit ViewComponent(std::span<const Engine::BindingRow> rows) : rows_(rows), cache_(rows.size()) {}

  bool HasRoot() const;  // logs "uiTransform is null." when false

  template <class T>
  T* Element(std::size_t row) {
    Slot& slot = cache_[row];
    if (!HasRoot()) return nullptr;
    if (slot.element != nullptr && slot.node.IsAlive()) return static_cast<T*>(slot.element);
    Engine::SceneObject* node = FindNode(row);
    if (node == nullptr) return nullptr;
    T* element = nullptr;
    if constexpr (std::is_same_v<T, Engine::Transform>) {
      element = &node->GetTransform();
    } else {
      element = node->GetBehaviour<T>();
    }
    if (element != nullptr) {
      slot.node = node->Ref();
      slot.element = element;
    }
    return element;
  }

  // W is a widget entity with `using ViewComponentType = <its view component>`.
  template <class W>
  W* Widget(std::size_t row) {
    Slot& slot = cache_[row];
    if (!HasRoot()) return nullptr;
    if (Entity* cached = slot.widget.Get()) return static_cast<W*>(cached);
    Engine::SceneObject* node = FindNode(row);
    W* widget = AddChild<W>();
    slot.widget = EntityRef<Entity>(widget);
    widget->template AddComponent<typename W::ViewComponentType, Engine::SceneObjectRef>(
        node ? node->Ref() : Engine::SceneObjectRef());
    return widget;
  }

 private:
  struct Slot {
    Engine::SceneObjectRef node;
    void* element = nullptr;  // the element of the row's kind on `node`
    EntityRef<Entity> widget;
  };
  Engine::SceneObject* FindNode(std::size_t row) const;

  std::span<const Engine::BindingRow> rows_;
  std::vector<Slot> cache_;
};

// Two binding tables as one, `a`'s rows first (a view that extends another view's rows).
template <std::size_t A, std::size_t B>
constexpr std::array<Engine::BindingRow, A + B> JoinRows(const Engine::BindingRow (&a)[A],
                                                         const Engine::BindingRow (&b)[B]) {
  std::array<Engine::BindingRow, A + B> rows{};
  for (std::size_t i = 0; i < A; ++i) rows[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) rows[A + i] = b[i];
  return rows;
}

// The base of a concrete view: its table is V::kRows.
template <class V>
class ViewComponentOf : public ViewComponent {
 public:
  ViewComponentOf() : ViewComponent(std::span<const Engine::BindingRow>(V::kRows)) {}
};

// A widget's view component: uiTransform is the node it was made with.
template <class V>
class WidgetViewAwakeSystem final : public AwakeSystem<V, Engine::SceneObjectRef> {
 protected:
  void Awake(V* self, Engine::SceneObjectRef node) override { self->uiTransform = node; }
};

// A window's view component (on the window component, on the UIWindow):
// uiTransform is the window's instance two levels up.
template <class V>
class WindowViewAwakeSystem final : public AwakeSystem<V> {
 protected:
  void Awake(V* self) override {
    Entity* windowComponent = self->Parent();
    auto* window = windowComponent ? dynamic_cast<UIWindow*>(windowComponent->Parent()) : nullptr;
    self->uiTransform = window ? window->UISceneObject : Engine::SceneObjectRef();
  }
};

template <class V>
class ViewDestroySystem final : public DestroySystem<V> {
 protected:
  void Destroy(V* self) override { self->DestroyWidget(); }
};

// The catalogue rows of a view's systems.
template <class V>
void AppendWidgetViewTypes(TypeTable& types) {
  types.push_back(SystemRow<WidgetViewAwakeSystem<V>>());
  types.push_back(SystemRow<ViewDestroySystem<V>>());
}
template <class V>
void AppendWindowViewTypes(TypeTable& types) {
  types.push_back(SystemRow<WindowViewAwakeSystem<V>>());
  types.push_back(SystemRow<ViewDestroySystem<V>>());
}

// The lint's entry for view V.
template <class V>
constexpr Engine::ViewBindings BindingsOf(std::string_view name) {
  return Engine::ViewBindings{name, std::span<const Engine::BindingRow>(V::kRows)};
}

}  // namespace Velloran
