/*
 * Checks how NumericComponent stores values, derives final values from their parts and announces
 * changes, and how UnitIdStruct packs its fields. Set stores a value and publishes a NumericChange
 * when the final value changes; SetNoEvent does the same work without publishing. A change goes
 * first to the watcher notifier, then to a recorder that fills global lists. The tests compare the
 * stored values with those lists, which Catalogue empties before the watchers are made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/framework_catalogue.h"
#include "framework/numeric_component.h"
#include "framework/numeric_unit_id.h"
#include "framework/numeric_watcher.h"
#include "support/framework_fixture.h"

using namespace Velloran;
using T = NumericTypeExample;

namespace {

struct Notice {
  std::int32_t type;
  std::int64_t oldValue;
  std::int64_t newValue;
  bool operator==(const Notice&) const = default;
};
std::vector<Notice> notices;
std::vector<Entity*> noticeOwners;
std::vector<std::string> watched;
int recordingWatchersMade = 0;

class Unit final : public Entity {};

// Sees every published NumericChange (after the watcher notification).
class NumericChangeRecorder final : public AEvent<NumericChange> {
 protected:
  ET::ETTask Run(EntityScene*, NumericChange a) override {
    notices.push_back({a.numericType, a.oldValue, a.newValue});
    noticeOwners.push_back(a.entity.Get());
    co_return;
  }
};

class RecordingWatcher final : public Object, public INumericWatcher {
 public:
  RecordingWatcher() { ++recordingWatchersMade; }
  void Run(const NumericChange& a) override { watched.push_back("recording " + std::to_string(a.numericType)); }
};
class ThrowingWatcher final : public Object, public INumericWatcher {
 public:
  void Run(const NumericChange&) override { throw std::runtime_error("watcher failed"); }
};
class LateWatcher final : public Object, public INumericWatcher {
 public:
  void Run(const NumericChange& a) override { watched.push_back("late " + std::to_string(a.numericType)); }
};

// Row order matters. The framework's own types come first, so its sample watcher precedes
// RecordingWatcher; the notifier runs before the recorder; and ThrowingWatcher stands ahead of
// LateWatcher on type 4242, so a throw can be seen to cut off the later one.
TypeTable NumericCatalogue() {
  TypeTable t;
  AppendFrameworkTypes(t);
  t.push_back(EventRow<NumericChangeEventNotifyWatcher>());
  t.push_back(EventRow<NumericChangeRecorder>());
  t.push_back(TypeRow<RecordingWatcher>(
      {MakeMark<NumericWatcherAttribute>(true, T::Speed), MakeMark<NumericWatcherAttribute>(true, T::MaxHp)}));
  t.push_back(TypeRow<ThrowingWatcher>({MakeMark<NumericWatcherAttribute>(true, 4242)}));
  t.push_back(TypeRow<LateWatcher>({MakeMark<NumericWatcherAttribute>(true, 4242)}));
  return t;
}

class NumericTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override {
    notices.clear();
    noticeOwners.clear();
    watched.clear();
    // Reset before the watcher component is added, so the count covers only this test's instances.
    recordingWatchersMade = 0;
    return NumericCatalogue();
  }
  void SetUp() override {
    FrameworkFixture::SetUp();
    watchers = Scene()->AddComponent<NumericWatcherComponent>();
    unit = Scene()->AddChild<Unit>();
    numeric = unit->AddComponent<NumericComponent>();
  }
  NumericWatcherComponent* watchers = nullptr;
  Unit* unit = nullptr;
  NumericComponent* numeric = nullptr;
};

// One row depends on float rounding: 16777217 is 2^24 + 1, has no exact float, and gives 16777216
// as the final value.
TEST_F(NumericTest, InsertEdgeCases) {
  struct Value {
    std::int32_t type;
    std::int64_t value;
  };
  struct Case {
    const char* label;
    std::function<void(NumericComponent*)> act;
    std::vector<Value> values;
    std::vector<Notice> notices;
  } cases[] = {
      {"setting the current value again publishes nothing",
       [](NumericComponent* n) {
         n->Set(T::Hp, 5);
         n->Set(T::Hp, 5);
       },
       {{T::Hp, 5}},
       {{T::Hp, 0, 5}}},
      {"SetNoEvent stores without a notice", [](NumericComponent* n) { n->SetNoEvent(T::Hp, 9); }, {{T::Hp, 9}}, {}},
      {"SetNoEvent of a part recomputes the final value without a notice",
       [](NumericComponent* n) { n->SetNoEvent(T::SpeedBase, 20000); },
       {{T::SpeedBase, 20000}, {T::Speed, 20000}},
       {}},
      {"a part publishes one notice, for its final value",
       [](NumericComponent* n) { n->Set(T::SpeedBase, std::int64_t{100} * 10000); },
       {{T::SpeedBase, 1000000}, {T::Speed, 1000000}},
       {{T::Speed, 0, 1000000}}},
      {"base 50, add 50, percent 10 % give 110",
       [](NumericComponent* n) {
         // Final value after each line: 50, then 50 + 50 = 100, then 100 * 1.1 = 110. A percent of
         // 100000 means 10 %, and each step publishes its own notice.
         n->Set(T::MaxHpBase, 50);
         n->Set(T::MaxHpAdd, 50);
         n->Set(T::MaxHpPct, 100000);
       },
       {{T::MaxHp, 110}},
       {{T::MaxHp, 0, 50}, {T::MaxHp, 50, 100}, {T::MaxHp, 100, 110}}},
      {"final add, then final percent 50 %, truncated",
       [](NumericComponent* n) {
         // 100 + 7 = 107 is already the final value when the percent arrives, so the notice starts
         // from 107. Then 107 * 1.5 = 160.5 is truncated to 160.
         n->SetNoEvent(T::AOIBase, 100);
         n->SetNoEvent(T::AOIFinalAdd, 7);
         n->Set(T::AOIFinalPct, 500000);
       },
       {{T::AOI, 160}},
       {{T::AOI, 107, 160}}},
      {"a changed part whose final value stays the same publishes nothing",
       [](NumericComponent* n) {
         n->Set(T::SpeedBase, 1);
         // The percent adds only a millionth, so 1.000001 truncates back to 1 and there is nothing
         // to announce.
         n->Set(T::SpeedPct, 1);
       },
       {{T::SpeedPct, 1}, {T::Speed, 1}},
       {{T::Speed, 0, 1}}},
      {"derived values are computed in single precision",
       [](NumericComponent* n) { n->SetNoEvent(T::SpeedBase, 16777217); },
       {{T::Speed, 16777216}},
       {}},
      {"a float is stored as value * 10000", [](NumericComponent* n) { n->Set(T::Hp, 1.5f); }, {{T::Hp, 15000}},
       {{T::Hp, 0, 15000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The dictionary is emptied directly, so old values vanish without a notice and each case
    // starts from zero.
    numeric->numericDic.clear();
    notices.clear();
    c.act(numeric);
    for (const Value& v : c.values) EXPECT_EQ((*numeric)[v.type], v.value) << "type " << v.type;
    EXPECT_EQ(notices, c.notices);
  }
}

// A missing type reads as 0, so writing 0 is no change: no entry is made and no notice sent.
TEST_F(NumericTest, SettingAMissingTypeToZeroStoresNothing) {
  numeric->Set(T::Hp, 0);
  numeric->SetNoEvent(T::SpeedBase, 0);
  EXPECT_TRUE(numeric->numericDic.empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(NumericTest, NoticeNamesTheComponentsOwner) {
  numeric->Set(T::Hp, 3);
  ASSERT_EQ(noticeOwners.size(), 1u);
  EXPECT_EQ(noticeOwners[0], unit);
}

TEST_F(NumericTest, ReadersConvertTheStoredValue) {
  numeric->SetNoEvent(T::Hp, (std::int64_t{1} << 32) + 5);
  EXPECT_EQ(numeric->GetAsLong(T::Hp), (std::int64_t{1} << 32) + 5);
  // The int reader keeps the low 32 bits, and 2^32 has none set there, leaving 5.
  EXPECT_EQ(numeric->GetAsInt(T::Hp), 5);
  // Stored as 22500 and divided by 10000 on reading, which gives 2.25 back exactly.
  numeric->Set(T::MaxHp, 2.25f);
  EXPECT_EQ(numeric->GetAsFloat(T::MaxHp), 2.25f);
  EXPECT_EQ(numeric->GetByKey(T::AOI), 0);
}

TEST_F(NumericTest, AFloatThatCannotBeStoredIsRefused) {
  // NaN and infinity have no integer value; 1e30 * 10000 is far beyond 64 bits.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(numeric->Set(T::Hp, bad), std::out_of_range);
    EXPECT_EQ(numeric->numericDic.count(T::Hp), 0u);
  }
  // Parts whose sum overflows 64 bits.
  numeric->SetNoEvent(T::SpeedAdd, 1);
  // The largest 64-bit value plus the add of 1 does not fit. The old final value 1 must survive
  // the refusal.
  EXPECT_THROW(numeric->SetNoEvent(T::SpeedBase, std::numeric_limits<std::int64_t>::max()), std::out_of_range);
  EXPECT_EQ((*numeric)[T::Speed], 1);
}

TEST_F(NumericTest, SampleWatcherLogsTheFirstThreeTypes) {
  struct Case {
    std::int32_t type;
    const char* line;  // null: nothing
  } cases[] = {{T::Speed, "速度数值变更"}, {T::Hp, "生命值数值变更"}, {T::MaxHp, "最大生命值数值变更"}, {T::AOI, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    log->Clear();
    numeric->Set(c.type, 1);
    EXPECT_EQ(log->infos, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST_F(NumericTest, RegistryHoldsOneInstancePerMarkInCatalogueOrder) {
  // The awake system carries its system mark twice and still runs once.
  EXPECT_EQ(recordingWatchersMade, 2);
  ASSERT_EQ(watchers->allWatchers[T::Speed].size(), 2u);
  EXPECT_NE(dynamic_cast<NumericWatcherExample*>(watchers->allWatchers[T::Speed][0].watcher), nullptr);
  EXPECT_NE(dynamic_cast<RecordingWatcher*>(watchers->allWatchers[T::Speed][1].watcher), nullptr);
  EXPECT_NE(watchers->allWatchers[T::Speed][1].watcher, watchers->allWatchers[T::MaxHp][1].watcher);
  EXPECT_EQ(watchers->allWatchers[T::AOI].size(), 1u);
  numeric->Set(T::Speed, 2);
  EXPECT_EQ(watched, std::vector<std::string>{"recording 1000"});
  // The load pass rebuilds the registry rather than adding to it.
  Events()->Load();
  // Load makes two new instances, so the count goes from 2 to 4, while the list for Speed still
  // holds two entries.
  EXPECT_EQ(recordingWatchersMade, 4);
  EXPECT_EQ(watchers->allWatchers[T::Speed].size(), 2u);
}

TEST_F(NumericTest, FailingWatcherEndsTheDispatchAndIsLoggedOnce) {
  EXPECT_NO_THROW(numeric->Set(4242, 1));
  // The value is stored before the event goes out, so a failing watcher does not undo it.
  EXPECT_EQ((*numeric)[4242], 1);
  EXPECT_TRUE(watched.empty());  // the later watcher of the type did not run
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("watcher failed"), std::string::npos);
  EXPECT_EQ(notices.size(), 1u);  // the next handler of the event still ran
}

TEST_F(NumericTest, ChangeWithoutALiveWatcherComponentIsLoggedAndGoesNoFurther) {
  watchers->Dispose();
  log->Clear();
  EXPECT_NO_THROW(numeric->Set(T::Speed, 3));
  ASSERT_EQ(log->errors.size(), 1u);
  EXPECT_NE(log->errors[0].find("no awake NumericWatcherComponent"), std::string::npos);
  // The sample watcher would have logged a line for Speed; an empty list means it was not reached.
  EXPECT_TRUE(log->infos.empty());
  EXPECT_EQ(notices.size(), 1u);
}

TEST(UnitIdStruct, PacksAndUnpacksItsFields) {
  // The third row fills zone (10 bits), time (30 bits) and value (16 bits) to their limits.
  struct Case {
    std::int32_t zone, process;
    std::uint32_t time;
    std::uint16_t value;
  } cases[] = {{0, 0, 0, 0}, {1, 2, 3, 4}, {1023, 255, (1u << 30) - 1, 65535}, {7, 300, 123456, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    UnitIdStruct id(c.zone, c.process, c.time, c.value);
    std::int64_t packed = id.ToLong();
    UnitIdStruct back(packed);
    EXPECT_EQ(back.Zone, c.zone);
    // The process keeps only its low 8 bits: 300 comes back as 44.
    EXPECT_EQ(back.ProcessMode, static_cast<std::uint8_t>(c.process));
    EXPECT_EQ(back.Time, c.time);
    EXPECT_EQ(back.Value, c.value);
    EXPECT_EQ(UnitIdStruct::GetUnitZone(packed), c.zone);
  }
  // Time starts at bit 34, zone at bit 24 and process at bit 16, above a 16-bit value. Time
  // reaches the sign bit, so a packed id can be negative.
  EXPECT_EQ(UnitIdStruct(1, 2, 3, 4).ToLong(), (std::int64_t{3} << 34) | (std::int64_t{1} << 24) | (2 << 16) | 4);
  EXPECT_EQ(UnitIdStruct(1, 2, 3, 4).ToString(), "ProcessMode: 2, value: 4 time: 3");
}

// Unlike the process, an oversized zone or time throws: zone 1024 would spill into the time bits.
TEST(UnitIdStruct, ZoneOrTimeBeyondItsBitsIsRefused) {
  EXPECT_THROW(UnitIdStruct(1024, 0, 0, 0).ToLong(), std::out_of_range);
  EXPECT_THROW(UnitIdStruct(0, 0, 1u << 30, 0).ToLong(), std::out_of_range);
}

}  // namespace
