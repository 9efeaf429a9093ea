#pragma once
// Filling the gaps of a decoded record tree from the live model's records.
//
// A file written with fewer members (an older form) or holding the null marker
// leaves record members and lists null. Before a restore hands a decoded
// record to its owner, FillSaveGaps puts the owner's own new-game record into
// every such gap, so that the restore only ever sees whole records and the
// owner keeps its new-game state for what the file did not hold.
//
// Matching: a record member against the same member of the fresh record; a
// list element against the fresh element with the same `configId` when the
// element type has one, else the element at the same position. A null list
// takes the fresh list's elements; null elements are dropped (no owner can
// take them). Decoded records without a fresh counterpart keep their gaps.
#include <concepts>
#include <cstddef>
#include <memory>
#include <tuple>
#include <vector>

#include "save/save_member.h"

namespace Velloran {

template <SaveRecord R>
void FillSaveGaps(std::shared_ptr<R>& loaded, const std::shared_ptr<R>& fresh);

namespace detail {

template <class R>
concept HasConfigId = requires(const R& r) {
  { r.configId } -> std::convertible_to<std::int32_t>;
};

template <SaveRecord R>
const std::shared_ptr<R>* FreshCounterpart(const SaveList<R>& fresh, const std::shared_ptr<R>& element,
                                           std::size_t position) {
  if (fresh.IsNull()) return nullptr;
  const std::vector<std::shared_ptr<R>>& items = fresh.Items();
  if constexpr (HasConfigId<R>) {
    for (const auto& candidate : items)
      if (candidate && candidate->configId == element->configId) return &candidate;
    return nullptr;
  } else {
    return position < items.size() ? &items[position] : nullptr;
  }
}

template <SaveRecord R>
void FillListGaps(SaveList<R>& loaded, const SaveList<R>& fresh) {
  if (loaded.IsNull()) {
    if (fresh.IsNull()) return;
    loaded = SaveList<R>();
    for (const auto& element : fresh.Items()) loaded.Add(element);
    return;
  }
  std::vector<std::shared_ptr<R>>& items = loaded.Items();
  std::erase(items, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::shared_ptr<R>* counterpart = FreshCounterpart(fresh, items[i], i);
    if (counterpart && *counterpart && *counterpart != items[i]) FillSaveGaps(items[i], *counterpart);
  }
}

template <SaveRecord R>
void FillMemberGaps(R& loaded, const R& fresh) {
  std::apply(
      [&](const auto&... member) {
        (
            [&] {
              auto& mine = loaded.*(member.pointer);
              const auto& theirs = fresh.*(member.pointer);
              using Value = std::remove_cvref_t<decltype(mine)>;
              if constexpr (IsSaveRecordRef<Value>::value) {
                if (theirs && mine != theirs) FillSaveGaps(mine, theirs);
              } else if constexpr (IsSaveRecordList<Value>::value) {
                FillListGaps(mine, theirs);
              }
            }(),
            ...);
      },
      R::SaveMembers());
}

}  // namespace detail

template <SaveRecord R>
void FillSaveGaps(std::shared_ptr<R>& loaded, const std::shared_ptr<R>& fresh) {
  if (!fresh) return;
  if (!loaded) {
    loaded = fresh;
    return;
  }
  if (loaded != fresh) detail::FillMemberGaps(*loaded, *fresh);
}

}  // namespace Velloran
