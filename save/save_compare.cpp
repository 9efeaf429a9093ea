/*
 * Compares two records member by member, walking the member list each type supplies.
 * SaveRecordsEqual sends each pair of members to ValuesEqual, which goes through RefsEqual for
 * nested records and list elements and so back into SaveRecordsEqual until plain values are
 * reached.
 */
#include "save/save_compare.h"

#include <bit>
#include <cstddef>
#include <tuple>
#include <utility>

#include "save/save_records.h"

namespace Velloran {
namespace {

template <SaveRecord R>
bool RefsEqual(const R* a, const R* b) {
  // The same object, or two nulls, needs no walk; past the next line both pointers are set.
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return SaveRecordsEqual(*a, *b);
}

template <class V>
bool ValuesEqual(const V& a, const V& b) {
  if constexpr (std::same_as<V, float>) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  } else if constexpr (std::same_as<V, double>) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  } else if constexpr (IsSaveRecordRef<V>::value) {
    return RefsEqual(a.get(), b.get());
  } else if constexpr (IsSaveRecordList<V>::value) {
    // A null list equals only another null list, so null and empty differ.
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    if (a.Count() != b.Count()) return false;
    for (std::size_t i = 0; i < a.Count(); ++i) {
      if (!RefsEqual(a.Items()[i].get(), b.Items()[i].get())) return false;
    }
    return true;
  } else {
    return a == b;
  }
}

}  // namespace

template <SaveRecord R>
bool SaveRecordsEqual(const R& a, const R& b) {
  return std::apply(
      [&](const auto&... member) { return (ValuesEqual(a.*member.pointer, b.*member.pointer) && ...); },
      R::SaveMembers());
}

#define VELLORAN_INSTANTIATE_SAVE_COMPARE(T) template bool SaveRecordsEqual<T>(const T&, const T&);
VELLORAN_SAVE_RECORD_TYPES(VELLORAN_INSTANTIATE_SAVE_COMPARE)
#undef VELLORAN_INSTANTIATE_SAVE_COMPARE

}  // namespace Velloran
