/*
 * Holds ints and draws one at random, leaving it in the list for later draws.
 */
#include "model/wrap_random_choose_list.h"

#include <limits>
#include <stdexcept>

#include "framework/random_generator.h"

namespace Velloran {

void WrapRandomChooseListSystem::OnInitialize(WrapRandomChooseList* self,
                                              const std::vector<std::int32_t>& values) {
  // A repeated value keeps each of its entries, so 1, 1, 2 yields 1 two times in three.
  self->list.insert(self->list.end(), values.begin(), values.end());
}

std::int32_t WrapRandomChooseListSystem::Choose(const WrapRandomChooseList* self) {
  if (self->list.empty()) throw std::out_of_range("WrapRandomChooseList.Choose of an empty list");
  if (self->list.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error("WrapRandomChooseList too long to draw from");
  // The upper bound is exclusive: three entries give index 0, 1 or 2.
  const std::int32_t index = RandomGenerator::RandomNumber(0, static_cast<std::int32_t>(self->list.size()));
  return self->list.at(static_cast<std::size_t>(index));
}

}  // namespace Velloran
