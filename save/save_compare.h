#pragma once
// Deep equality of save records, driven by their member lists.
#include "save/save_member.h"

namespace Velloran {

// True when every member holds the same value: numbers bit for bit (so NaN equals
// the same NaN, and 0.0 differs from -0.0), texts and null texts alike, nested records
// and list elements by content, element order included. Shared and copied subtrees
// compare the same.
template <SaveRecord R>
bool SaveRecordsEqual(const R& a, const R& b);

template <SaveRecord R>
bool operator==(const R& a, const R& b) {
  return SaveRecordsEqual(a, b);
}

}  // namespace Velloran
