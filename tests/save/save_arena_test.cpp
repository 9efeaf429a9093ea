// The records of a decoded tree share one arena: they live as long as anyone holds
// them, in any order of release, and a failed decode gives everything back (the
// sanitizer build checks that nothing leaks or is reached after release).
#include "save/save_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "save/save_codec.h"
#include "save/save_compare.h"
#include "save/save_error.h"
#include "save/save_records.h"
#include "save_test_support.h"

namespace Velloran {
namespace {

using SaveTest::Bytes;

TEST(SaveRecordArena, RecordsOutliveTheirTreeAndEachOtherInAnyOrder) {
  const auto original = SaveTest::MakeFullSaveTree();
  const Bytes bytes = EncodeSaveRecord(original);
  auto decoded = DecodeSaveRecord<SaveInfo>(bytes);
  ASSERT_NE(decoded, nullptr);
  ASSERT_GT(decoded->WorldComponentSaveInfo->WorldSaveInfos.Count(), 0u);
  std::shared_ptr<WorldSaveInfo> world = decoded->WorldComponentSaveInfo->WorldSaveInfos.At(0);
  std::shared_ptr<PlayerSaveInfo> player = decoded->PlayerSaveInfo;
  std::weak_ptr<SaveInfo> watch = decoded;
  const auto worldCopy = DecodeSaveRecord<WorldSaveInfo>(EncodeSaveRecord(world));

  // Replaced members and the root go first; what is still held stays whole and usable.
  decoded->PlayerSaveInfo = std::make_shared<PlayerSaveInfo>();
  decoded.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(*world == *worldCopy);
  world->configId += 1;
  player->money = 12.5;
  EXPECT_EQ(player->money, 12.5);
  world.reset();
  // The last holder lets go on another thread.
  std::thread([held = std::move(player)]() mutable { held.reset(); }).join();
}

TEST(SaveRecordArena, AFailedDecodeGivesBackEveryRecord) {
  const Bytes bytes = EncodeSaveRecord(SaveTest::MakeFullSaveTree());
  for (const std::size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
    const Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW((void)DecodeSaveRecord<SaveInfo>(truncated), SaveDecodeError) << cut;
  }
}

TEST(SaveRecordArena, GrowsPastItsBlocksAndKeepsAlignment) {
  SaveArenaHold hold;
  std::vector<std::shared_ptr<WrapLevelComponentSaveInfo>> records;
  std::vector<std::shared_ptr<std::vector<double>>> large;
  for (int i = 0; i < 20000; ++i) {
    records.push_back(std::allocate_shared<WrapLevelComponentSaveInfo>(
        SaveArenaAllocator<WrapLevelComponentSaveInfo>(hold.Get())));
    records.back()->level = i;
  }
  // Bigger than any block.
  large.push_back(std::allocate_shared<std::vector<double>>(SaveArenaAllocator<std::vector<double>>(hold.Get()),
                                                            std::size_t{4}, 1.5));
  auto* big = hold.Get()->Allocate(8 * 1024 * 1024, 16);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big) % 16, 0u);
  hold.Get()->Deallocate();
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(records[static_cast<std::size_t>(i)]->level, i);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(records[static_cast<std::size_t>(i)].get()) %
                  alignof(WrapLevelComponentSaveInfo),
              0u);
  }
  EXPECT_GT(hold.Get()->ReservedBytes(), std::size_t{8 * 1024 * 1024});
}

}  // namespace
}  // namespace Velloran
