#pragma once
// Restore of a loaded record tree into the live model: values read back are
// held to the range the model can use, and live objects that the loaded tree
// has no record for get their own record added to it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/entity.h"
#include "framework/log.h"
#include "model/config_id_child_dict_component.h"
#include "save/save_member.h"

namespace Velloran {

class ConfigIdUnlockChildDictComponent;

// Names a loaded record in log lines: its type, after the class and
// configuration id of the entity it belongs to when one is given
// ("Producer 1003 WrapLevelComponentSaveInfo", "PlayerSaveInfo").
struct RestoredRecord {
  const Entity* owner = nullptr;
  std::string_view type;

  // The record of a generic component (level, reset, feature ...): it belongs
  // to the component's parent.
  template <class R>
  static RestoredRecord OfComponent(const Entity* component) {
    return RestoredRecord{component ? component->Parent() : nullptr, R::kSaveName};
  }
  std::string Name() const;
};

namespace detail {
void LogHeldValue(const RestoredRecord& record, std::string_view member, const std::string& read,
                  const std::string& used);
}  // namespace detail

// A value read from a loaded record, held to [lo, hi] (NaN to lo; lo when hi
// is below it). A value that had to change is logged once, naming the record,
// the member, the value read and the value used. Returns the value to use,
// which the caller writes to the live object and back to the record.
template <class T>
T HoldRestored(const RestoredRecord& record, std::string_view member, T read, T lo, T hi) {
  static_assert(std::is_arithmetic_v<T>);
  T used = read;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(read)) used = lo;
  }
  used = std::max(lo, std::min(used, hi));
  if (!(used == read)) detail::LogHeldValue(record, member, detail::ToText(read), detail::ToText(used));
  return used;
}

// A configuration id copied from a loaded record: `read` when `known` (it
// names a row of its table), else `own`, the live object's id, logged as
// HoldRestored logs.
std::int32_t HoldRestoredId(const RestoredRecord& record, std::string_view member, std::int32_t read, bool known,
                            std::int32_t own);

// Ends a restore by configuration id: appends to `list` (made empty when
// null) the record of every live T of `dict`, in collection order, that the
// list does not hold. Such an object had no record in the loaded tree and
// keeps its new-game state; from now on its record is part of the tree and
// its progress is saved.
template <class T, class R>
void AddUnlistedRecords(const ConfigIdChildDictComponent* dict, SaveList<R>& list, std::shared_ptr<R> T::*record) {
  if (list.IsNull()) list = SaveList<R>();
  for (const EntityRef<T>& ref : ConfigIdChildDictComponentSystem::Children<T>(dict)) {
    T* child = ref.Get();
    if (child == nullptr || !(child->*record)) continue;
    const auto& items = list.Items();
    if (std::find(items.begin(), items.end(), child->*record) == items.end()) list.Add(child->*record);
  }
}

// The latest unlock of a collection whose list of records was just restored:
// the loaded record's value when the loaded list named at least one child.
// With an empty list the map keeps what the awake gave it and the record
// takes that value, so that the records added for the children restore the
// same state on the next start.
void KeepLatestUnlock(ConfigIdUnlockChildDictComponent& map, std::int32_t& loaded, bool listed);

}  // namespace Velloran
