/*
 * Checks the bit layout of ids and the way IdGenerator counts within a second. The layout test
 * needs no generator, while the other two draw ids at a clock the fixture controls, so the
 * expected seconds and counters are exact.
 */
#include "framework/id_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "support/framework_fixture.h"

using namespace Velloran;

namespace {

class IdTest : public testsupport::FrameworkFixture {};

TEST_F(IdTest, IdLayoutRoundTrips) {
  // 2020-01-01 00:00:10 UTC, value 3
  IdStruct id(10, 1, 3);
  // Time starts at bit 34 and process at bit 16 (1 gives 65536), with the value in the low 16
  // bits.
  EXPECT_EQ(id.ToLong(), 10LL * (1LL << 34) + 65536 + 3);
  IdStruct back(id.ToLong());
  EXPECT_EQ(back.Time, 10u);
  EXPECT_EQ(back.Process, 1);
  EXPECT_EQ(back.Value, 3);
  EXPECT_EQ(back.ToString(), "process: 1, time: 10, value: 3");
  InstanceIdStruct inst(7, 1, 9);
  EXPECT_EQ(inst.ToLong(), 7LL * (1LL << 36) + 262144 + 9);
  EXPECT_EQ(InstanceIdStruct(inst.ToLong()).ToString(), "process: 1, value: 9 time: 7");
}

TEST_F(IdTest, CounterOverflowBorrowsTheNextSecondOnce) {
  // Start with the first id of a new second.
  clock.Advance(1000);
  Frame(0);
  IdGenerator* ids = IdGenerator::Instance();
  std::uint32_t second = IdStruct(ids->GenerateId()).Time;
  std::set<std::int64_t> seen;
  for (int v = 1; v <= 65534; ++v) {
    IdStruct id(ids->GenerateId());
    ASSERT_EQ(id.Time, second);
    ASSERT_EQ(id.Value, v);
  }
  log->Clear();
  // After counter 65534 the generator moves on to the next second and starts again at 0, although
  // the clock has not moved.
  IdStruct next(ids->GenerateId());
  EXPECT_EQ(next.Time, second + 1);
  EXPECT_EQ(next.Value, 0);
  EXPECT_EQ(next.Process, 1);
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_EQ(log->errors[0].rfind("id count per sec overflow: ", 0), 0u);
  // Still unique across the borrow while the clock stands.
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(seen.insert(ids->GenerateId()).second);
}

TEST_F(IdTest, InstanceIdsCountFromTheStartOfTheLocalYear) {
  // kDefaultNowMs is 2026-03-15 12:00 UTC; 2026-01-01 00:00 UTC is 1767225600000.
  InstanceIdStruct id(IdGenerator::Instance()->GenerateInstanceId());
  // At the default clock this is 73 days and 12 hours into the year, or 6350400 s.
  EXPECT_EQ(id.Time, static_cast<std::uint32_t>((clock.NowUtcMs() - 1767225600000LL) / 1000));
  // One millisecond before 2026 still counts from the start of 2025, 365 days earlier.
  EXPECT_EQ(EpochOfLocalYear(1767225600000LL - 1), 1735689600000LL);  // 2025-12-31 23:59:59.999 UTC
}

}  // namespace
