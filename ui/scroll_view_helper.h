#pragma once
// ScrollViewHelper: shows a LoopVerticalScrollView with a row count, and keeps the list's item
// entities in an index-keyed map (one child entity of the owner per row, keys 0 to count - 1),
// which the owner binds to cells as they are rendered.
#include <map>
#include <memory>

#include "framework/entity.h"
#include "ui/loop_vertical_scroll_view.h"

namespace Velloran {

struct ScrollViewHelper {
  template <class K>
  using Items = std::unique_ptr<std::map<int, K*>>;

  // Activates or deactivates the view's object, sets its row count and refills it (also when
  // hiding: a hidden list still makes its cells).
  static void SetVisible(LoopVerticalScrollView& view, bool isVisible, int count) {
    view.Owner().SetActive(isVisible);
    view.itemCount = count;
    view.RefillCells();
  }

  // Makes the map when absent. A count below 1 leaves the items there as they are; otherwise
  // every item is disposed and `count` new children of `owner` are taken from the entity pool.
  template <class K, class T>
  static void AddUIScrollItems(T& owner, Items<K>& items, int count) {
    if (!items) items = std::make_unique<std::map<int, K*>>();
    if (count < 1) return;
    DisposeAll(*items);
    for (int i = 0; i < count; ++i) items->emplace(i, owner.template AddChildFromPool<K>());
  }

  // Disposes every item and drops the map; nothing when there is none.
  template <class K>
  static void RemoveUIScrollItems(Items<K>& items) {
    if (!items) return;
    DisposeAll(*items);
    items.reset();
  }

 private:
  template <class K>
  static void DisposeAll(std::map<int, K*>& items) {
    // Taken out first: a disposed item's hooks may reach the map.
    std::map<int, K*> gone;
    gone.swap(items);
    for (auto& [index, item] : gone) {
      if (item != nullptr && !item->IsDisposed()) item->Dispose();
    }
  }
};

}  // namespace Velloran
