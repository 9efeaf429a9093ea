#include "config/row_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Velloran {
namespace {

TEST(RowStorage, KeptBytesStayPutThroughOverflowAndMovesAndTheMovedFromStorageStartsAfresh) {
  RowStorage storage;
  storage.Reserve(8);
  const std::string_view first = storage.Keep("12345");
  // Past the first block: a block of its own, the first block's bytes untouched.
  const std::string big(5000, 'x');
  const std::string_view second = storage.Keep(big);
  const std::span<const std::int32_t> list = storage.Keep({1, 2, 3});
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(list.data()) % alignof(std::int32_t), 0u);

  RowStorage moved(std::move(storage));
  // The moved-from storage hands out fresh blocks, never the moved storage's room.
  const std::string_view again = storage.Keep("again");
  const std::string_view third = moved.Keep("third");
  RowStorage assigned;
  assigned = std::move(moved);
  const std::string_view fourth = assigned.Keep("fourth");

  EXPECT_EQ(first, "12345");
  EXPECT_EQ(second, big);
  EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.end()), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(again, "again");
  EXPECT_EQ(third, "third");
  EXPECT_EQ(fourth, "fourth");
  EXPECT_TRUE(storage.Keep("").empty());
}

}  // namespace
}  // namespace Velloran
