/*
 * Checks the rows of the config tables against a set of rules and records each violation as a
 * finding with its table, row and field. ValidateContent creates a Validator whose checks append
 * to one shared list; the key index has to be filled first, because later checks look ids up in
 * it. The list is then sorted by table and row, and only if it is empty are the tables encoded and
 * run through the balance model. ValidateDirectory reads the sources in front of that and stops if
 * reading already gave findings. Rows are numbered from 1, and row 0 stands for a table as a
 * whole.
 */
#include "tools/core/validator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "tools/core/balance_report.h"

namespace Velloran::Tools {

namespace {

// Index
//   1. Rule data ............ references, divisors, durations
//   2. Row access ........... field values by name
//   3. Validator ............ one method per rule

// =============================================================================
// 1. Rule data
// =============================================================================

constexpr ReferenceRule kReferences[] = {
    {"TbCommonConfig", "FirstWorldId", "TbWorld"},
    {"TbWorld", "ProductionLineId", "TbProductionLine"},
    {"TbWorld", "CuttingBoardId", "TbCuttingBoard"},
    {"TbWorld", "FoodIngredientId", "TbFoodIngredient"},
    {"TbWorld", "ResearchId", "TbResearch"},
    {"TbProductionLine", "WorldId", "TbWorld"},
    {"TbProductionLine", "FirstChildId", "TbProducer"},
    {"TbProductionLine", "AvailableId", "TbAvailable"},
    {"TbProducer", "ChefId", "TbChef"},
    {"TbProducer", "FoodIngredientId", "TbFoodIngredient"},
    {"TbCuttingBoard", "FoodId", "TbFoodIngredient"},
    {"TbResearch", "Page1Id", "TbResearchPage"},
    {"TbResearch", "Page2Id", "TbResearchPage"},
    {"TbResearchPage", "ItemStartId", "TbResearchItem"},
    {"TbResearchPage", "ItemEndId", "TbResearchItem"},
    {"TbReward", "InfoIds", "TbRewardInfo"},
    {"TbProgressReward", "ProgressInfoIdList", "TbProgressRewardInfo"},
    {"TbProgressRewardInfo", "RewardId", "TbReward"},
    {"TbGemAd", "RewardId", "TbReward"},
    {"TbGemPurchase", "RewardId", "TbReward"},
    {"TbProfitBoost", "RewardId", "TbReward"},
    {"TbTimeWrap", "RewardId", "TbReward"},
    {"TbRemoveAd", "RewardId", "TbReward"},
};

// ContainsRef matches both names by exact text, so an entry whose spelling differs from the table
// or field name matches nothing and its rule is not applied.
struct FieldRef {
  std::string_view table;
  std::string_view field;
};

// Values the game divides by.
constexpr FieldRef kDivisors[] = {
    {"TbProducerSpeed", "Speed"},
    {"TbCommonConfig", "HoldHandleSpeedUpMul"},
    {"TbCommonConfig", "AnimatorSpeedMul"},
    {"TbOfflineRevenueConfig", "OfflineRevenueCalDuration"},
    {"TbProducerConfig", "ProducerStarInterval"},
    {"TbResearchItem", "MaxLevel"},
    {"TbWorld", "NextProgress"},
};

// Durations in milliseconds, and durations in seconds that the game multiplies by 1000.
constexpr FieldRef kMilliseconds[] = {
    {"TbAdConfig", "AdInterstitialLoopSpawnDuration"},
    {"TbAdConfig", "AdInterstitialLoopIdleSpeedUpDuration"},
    {"TbAdConfig", "AdInterstitialUITipDuration"},
    {"TbAvailable", "CostTime"},
};
// OfflineRevenueCalDuration is also in kDivisors, so it must satisfy both rules: a 0 passes the
// duration range here but is reported as a divisor.
constexpr FieldRef kSeconds[] = {
    {"TbCommonConfig", "ChefAutoOperateInterval"},
    {"TbCommonConfig", "SideBarMessageDuration"},
    {"TbCommonConfig", "FlyingObjectDisappearDuration"},
    {"TbCommonConfig", "FlyingObjectReappearDuration"},
    {"TbChef", "WorkingInterval"},
    {"TbSideBarAd", "RewardDuration"},
    {"TbFlyingObject", "RewardDuration"},
    {"TbOfflineRevenueConfig", "OfflineRevenueCalDuration"},
    {"TbOfflineRevenueConfig", "OfflineRevenueMaxDuration"},
};

// Tables whose rows read the first info of the reward they name.
constexpr std::string_view kFirstInfoReaders[] = {"TbGemAd",    "TbGemPurchase", "TbProfitBoost",
                                                  "TbTimeWrap", "TbRemoveAd",    "TbProgressRewardInfo"};

// Longest id range or level count the checks walk; beyond it the data is surely wrong.
constexpr std::int64_t kMaxWalk = 100000;
// Converts to double without rounding, so the range tests in CheckField are exact at the limit.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

template <class Range>
bool Contains(const Range& range, std::string_view value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

template <class Range>
bool ContainsRef(const Range& range, std::string_view table, std::string_view field) {
  return std::any_of(std::begin(range), std::end(range),
                     [&](const FieldRef& ref) { return ref.table == table && ref.field == field; });
}

// =============================================================================
// 2. Row access
// =============================================================================

template <ConfigRecord R>
std::optional<std::int32_t> IntField(const R& row, std::string_view name) {
  // Stays empty when the record has no field of this name or the field is not an int32. Callers
  // therefore use it both to read a value and to ask whether a record type has the field at all.
  std::optional<std::int32_t> value;
  ForEachField<R>([&](const auto& field) {
    // The type has to be tested at compile time: for a field that does not convert to an integer,
    // such as text, the assignment below would not compile.
    if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(field)>::Type, std::int32_t>) {
      if (field.name == name) value = row.*field.member;
    }
  });
  return value;
}

template <class T>
std::string Num(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return FormatNumber(value);
  } else {
    return NumberToText(value);
  }
}

// =============================================================================
// 3. Validator
// =============================================================================

class Validator {
 public:
  // Both arguments are kept as references and must outlive the validator.
  Validator(const ContentTables& content, Findings& findings) : content_(content), findings_(findings) {}

  // CollectKeys has to run first: HasKey answers from keys_, and with an empty index every
  // reference would be reported as broken. The other checks do not depend on each other. Their
  // order only decides how findings for the same table and row follow one another, because the
  // sort in ValidateContent is stable.
  void Run() {
    CollectKeys();
    CheckOneRowTables();
    CheckFieldValues();
    CheckChains();
    CheckOwners();
    CheckResearch();
    CheckRewards();
    CheckOffers();
    CheckProducers();
    CheckStore();
    CheckNumberUnits();
  }

 private:
  template <ConfigTable T>
  const std::vector<typename T::Record>& Rows() const {
    return content_.Rows<T>();
  }

  // Findings with row 0 sort ahead of the numbered rows of their table, so remarks about the whole
  // table come first.
  template <ConfigTable T>
  void Report(int row, std::string_view field, std::string message) {
    findings_.push_back({std::string(T::Name), row, std::string(field), std::move(message)});
  }

  // A table without an entry counts as not having the key. One-row tables get no entry and tables
  // with text keys keep an empty set, so for both the answer is false.
  bool HasKey(std::string_view table, std::int32_t key) const {
    const auto it = keys_.find(table);
    return it != keys_.end() && it->second.contains(key);
  }

  // Scans the table from the front and returns the first row with the key, or null. The pointer
  // leads into the vector returned by Rows, which is what lets ClaimChain and CheckOwners compute
  // a row number by subtracting data().
  template <ConfigTable T>
  const typename T::Record* Find(std::int32_t key) const {
    for (const auto& row : Rows<T>()) {
      if (row.*T::KeyField == key) return &row;
    }
    return nullptr;
  }

  // --- keys and one-row tables ---------------------------------------------

  void CollectKeys() {
    ForEachTableType([&]<class T>(std::type_identity<T>) {
      if constexpr (!T::IsOneRow) {
        auto& keys = keys_[T::Name];
        // Text keys are tested for duplicates within their own table and then dropped; the index
        // in keys_ holds integers only.
        std::unordered_set<std::string> textKeys;
        int row = 0;
        for (const auto& record : Rows<T>()) {
          ++row;
          const auto& key = record.*T::KeyField;
          bool fresh;
          if constexpr (std::is_same_v<typename T::Key, std::string_view>) {
            fresh = textKeys.insert(std::string(key)).second;
          } else {
            fresh = keys.insert(key).second;
          }
          // The repeat is reported, not the first use: keys 5, 7, 5 give one finding, at row 3.
          if (!fresh) Report<T>(row, T::KeyFieldName(), "duplicate key " + FormatCell(key));
        }
      }
    });
  }

  void CheckOneRowTables() {
    ForEachTableType([&]<class T>(std::type_identity<T>) {
      if constexpr (T::IsOneRow) {
        // An empty table and a table with several rows are both reported at row 0, since no single
        // row is at fault.
        if (Rows<T>().size() != 1) {
          Report<T>(0, {},
                    "a one-row table needs exactly one row, it has " + std::to_string(Rows<T>().size()));
        }
      }
    });
  }

  // --- per-field rules: references, enums, currencies, divisors, durations ---

  void CheckFieldValues() {
    // One pass visits each field of each record, one-row tables included. CheckField then picks
    // the rules that apply from the field's type and name.
    ForEachTableType([&]<class T>(std::type_identity<T>) {
      using R = typename T::Record;
      int row = 0;
      for (const R& record : Rows<T>()) {
        ++row;
        ForEachField<R>([&](const auto& field) { CheckField<T>(row, field.name, record.*field.member); });
      }
    });
  }

  // The explicit list is searched first; after it, a name ending in FeatureId refers to TbFeature
  // in whichever table it stands. An empty result means the field is not checked as a reference.
  std::optional<std::string_view> ReferenceTarget(std::string_view table, std::string_view field) const {
    for (const ReferenceRule& rule : kReferences) {
      if (rule.table == table && rule.field == field) return rule.target;
    }
    if (field.ends_with("FeatureId")) return "TbFeature";
    return std::nullopt;
  }

  // The value's type decides at compile time which blocks exist, and the table and field names
  // decide at run time which rules apply. One value can give several findings: a NaN in a divisor
  // field is reported as not finite and again as not above 0.
  template <ConfigTable T, class V>
  void CheckField(int row, std::string_view name, const V& value) {
    const std::string_view table = T::Name;
    if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, IntListView>) {
      // Zero is not exempt: a reference of 0 is reported unless the target table has a row 0.
      // Lists are checked element by element, so an empty list passes and each bad element gets
      // its own finding.
      if (auto target = ReferenceTarget(table, name)) {
        if constexpr (std::is_same_v<V, std::int32_t>) {
          if (!HasKey(*target, value)) {
            Report<T>(row, name,
                      "names no row of " + std::string(*target) + " (" + std::to_string(value) + ")");
          }
        } else {
          for (std::int32_t id : value) {
            if (!HasKey(*target, id)) {
              Report<T>(row, name,
                        "element " + std::to_string(id) + " names no row of " + std::string(*target));
            }
          }
        }
      }
    }
    if constexpr (ConfigEnum<V>) {
      if (!IsEnumMember(value)) {
        Report<T>(row, name,
                  std::to_string(EnumNumber(value)) + " is no member of " + std::string(EnumInfo<V>::Name));
      } else if constexpr (std::is_same_v<V, CurrencyType>) {
        // Reached only for numbers that are members of the enum, so an undefined currency number
        // gives one finding and not two.
        if (value != CurrencyType::Money && value != CurrencyType::Gem) {
          Report<T>(row, name, "a price is in Money or Gem, not " + EnumToString(value));
        }
      }
    }
    if constexpr (std::is_floating_point_v<V>) {
      if (!std::isfinite(value)) Report<T>(row, name, "is not a finite number (" + Num(value) + ")");
    }
    // bool counts as an arithmetic type in C++ and has to be excluded by hand.
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
      const double number = static_cast<double>(value);
      // This test and the range tests below negate the wanted condition instead of testing for the
      // bad one. Each comparison with NaN is false, so the negated form reports NaN as well.
      if (ContainsRef(kDivisors, table, name) && !(number > 0)) {
        Report<T>(row, name, "the game divides by this value, so it must be above 0 (" + Num(value) + ")");
      }
      if (ContainsRef(kMilliseconds, table, name) &&
          !(number >= 0 && number <= static_cast<double>(kInt32Max))) {
        Report<T>(row, name, "a duration in ms must lie within 0 to 2147483647 (" + Num(value) + ")");
      }
      // The game truncates seconds to whole ones and multiplies by 1000 in 32 bits.
      if (ContainsRef(kSeconds, table, name) &&
          !(number >= 0 && std::trunc(number) * 1000.0 <= static_cast<double>(kInt32Max))) {
        // Truncation comes before the multiplication: 2147483.9 becomes 2147483, times 1000 is
        // 2147483000, and passes. 2147484 would give 2147484000, above 2147483647, and is
        // reported.
        Report<T>(row, name, "a duration in seconds must lie within 0 to 2147483 (" + Num(value) + ")");
      }
    }
  }

  // --- chains -------------------------------------------------------------

  void CheckChains() {
    ForEachTableType([&]<class T>(std::type_identity<T>) {
      if constexpr (!T::IsOneRow) {
        // CheckChain indexes rows by an int32 key, so tables with other key types are left out
        // here.
        if constexpr (std::is_same_v<typename T::Key, std::int32_t>) CheckChain<T>();
      }
    });
  }

  template <ConfigTable T>
  void CheckChain() {
    using R = typename T::Record;
    // Whether NextId exists depends on the record type and not on the row, so a
    // default-constructed record answers the question. Past this line, reading NextId through
    // IntField cannot come back empty, which the dereferences below rely on.
    if (!IntField(R{}, "NextId")) return;
    // Chains end in two ways. In research rows a NextId of 0 or less ends the line and a positive
    // one must name a row. In other tables a NextId that names no row simply ends the chain, so it
    // is not reported.
    const bool research = std::is_same_v<R, DocResearchItem>;
    const auto& rows = Rows<T>();
    std::unordered_map<std::int32_t, std::size_t> index;
    // emplace keeps the first row of a repeated key, the same row that Find returns.
    for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].*T::KeyField, i);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      const std::int32_t id = rows[i].*T::KeyField;
      const std::int32_t next = *IntField(rows[i], "NextId");
      const auto nextIt = index.find(next);
      if (research) {
        if (next > 0 && nextIt == index.end()) {
          Report<T>(row, "NextId",
                    "names no row of " + std::string(T::Name) + " (" + std::to_string(next) + ")");
        }
        // The run-time flag is not enough here: the block reads Type, which other record types
        // need not have, so it must be compiled for research items only.
        if constexpr (std::is_same_v<R, DocResearchItem>) {
          if (next > 0 && nextIt != index.end() && rows[nextIt->second].Type != rows[i].Type) {
            Report<T>(row, "NextId", "the next step of a research line has another Type");
          }
        }
      } else {
        // The link is tested from both ends, first whether the next row's PreId points back, then
        // whether the row named by PreId points here. If row 1 has NextId 2 and row 2 has PreId 9,
        // with no row 9, only the first test reports, and it does so at row 2. Record types
        // without PreId pass through both tests.
        if (nextIt != index.end()) {
          const auto pre = IntField(rows[nextIt->second], "PreId");
          if (pre && *pre != id) {
            Report<T>(static_cast<int>(nextIt->second) + 1, "PreId",
                      "is " + std::to_string(*pre) + " but row " + std::to_string(id) +
                          " names this row as NextId");
          }
        }
        if (const auto pre = IntField(rows[i], "PreId")) {
          const auto preIt = index.find(*pre);
          if (preIt != index.end() && *IntField(rows[preIt->second], "NextId") != id) {
            Report<T>(row, "PreId", "names row " + std::to_string(*pre) + ", whose NextId is not this row");
          }
        }
      }
      // A cycle is reported once, at its row that comes first in the file.
      std::size_t at = i;
      // The step limit ends walks that run into a loop not containing row i. Stopping at a row
      // before i leaves a cycle to that row's own walk: for 1 to 2 to 3 to 1 in file order, the
      // walk from row 1 reports it, while the walk from row 2 stops on reaching row 1.
      for (std::size_t steps = 0; steps <= rows.size(); ++steps) {
        const std::int32_t step = *IntField(rows[at], "NextId");
        if (research && step <= 0) break;
        const auto it = index.find(step);
        if (it == index.end() || it->second < i) break;
        at = it->second;
        if (at == i) {
          Report<T>(row, "NextId", "the NextId chain from this row comes back to it (a cycle)");
          break;
        }
      }
    }
  }

  // Walks a chain from `first` along NextId; every row met is claimed by `owner`.
  template <ConfigTable T>
  void ClaimChain(std::int32_t first, const std::string& owner, std::map<std::int32_t, std::string>& owners,
                  std::vector<std::int32_t>* members = nullptr) {
    // A row met a second time ends the walk, so a cyclic chain terminates here; reporting the
    // cycle is left to CheckChain. A `first` that names no row claims nothing.
    std::set<std::int32_t> seen;
    for (const auto* row = Find<T>(first); row != nullptr && seen.insert(row->Id).second;
         row = Find<T>(row->NextId)) {
      const auto [it, fresh] = owners.emplace(row->Id, owner);
      // The first owner keeps the row. The walk goes on after a clash, so the rows behind a shared
      // one are reported too, and shared rows still go into `members`.
      if (!fresh && it->second != owner) {
        const auto& rows = Rows<T>();
        const int index = static_cast<int>(row - rows.data()) + 1;
        Report<T>(index, "Id",
                  "row is in the chain of " + it->second + " and again in the chain of " + owner);
      }
      if (members) members->push_back(row->Id);
    }
  }

  template <ConfigTable T>
  void ReportUnclaimed(const std::map<std::int32_t, std::string>& owners, std::string_view ownerTable) {
    // Call this only after all owners have claimed their chains, otherwise rows of later owners
    // would be reported as unclaimed.
    int row = 0;
    for (const auto& record : Rows<T>()) {
      ++row;
      if (!owners.contains(record.Id)) {
        Report<T>(row, "Id",
                  "row is in no chain of a " + std::string(ownerTable) + " row, so the game never builds it");
      }
    }
  }

  void CheckOwners() {
    // One map per claimed table, because the same id may occur in different tables.
    std::map<std::int32_t, std::string> lineOwner, producerOwner, boardOwner, foodOwner;
    for (const DocWorld& world : Rows<TbWorld>()) {
      const std::string owner = "TbWorld " + std::to_string(world.Id);
      std::vector<std::int32_t> lines;
      ClaimChain<TbProductionLine>(world.ProductionLineId, owner, lineOwner, &lines);
      ClaimChain<TbCuttingBoard>(world.CuttingBoardId, owner, boardOwner);
      ClaimChain<TbFoodIngredient>(world.FoodIngredientId, owner, foodOwner);
      for (std::int32_t lineId : lines) {
        // Cannot be null: the id was collected by ClaimChain from a row of this same table.
        const DocProductionLine* line = Find<TbProductionLine>(lineId);
        if (line->WorldId != world.Id) {
          const int index = static_cast<int>(line - Rows<TbProductionLine>().data()) + 1;
          Report<TbProductionLine>(
              index, "WorldId",
              "is " + std::to_string(line->WorldId) + " but the line is in the chain of " + owner);
        }
      }
    }
    // Producers are claimed by every line, reached or not, so that one broken
    // line chain is reported once, at the line.
    for (const DocProductionLine& line : Rows<TbProductionLine>()) {
      ClaimChain<TbProducer>(line.FirstChildId, "TbProductionLine " + std::to_string(line.Id), producerOwner);
    }
    ReportUnclaimed<TbProductionLine>(lineOwner, "TbWorld");
    ReportUnclaimed<TbProducer>(producerOwner, "TbProductionLine");
    ReportUnclaimed<TbCuttingBoard>(boardOwner, "TbWorld");
    ReportUnclaimed<TbFoodIngredient>(foodOwner, "TbWorld");
  }

  // --- research -------------------------------------------------------------

  void CheckResearch() {
    int row = 0;
    for (const DocResearchPage& page : Rows<TbResearchPage>()) {
      ++row;
      // Held in 64 bits so that the difference of two extreme int32 ids cannot overflow.
      const std::int64_t start = page.ItemStartId, end = page.ItemEndId;
      if (end < start) {
        Report<TbResearchPage>(row, "ItemEndId", "is below ItemStartId: the page has no items");
        continue;
      }
      // A range of exactly 100000 ids, such as 1 to 100000, is still walked; 1 to 100001 has a
      // difference of 100000 and is refused.
      if (end - start >= kMaxWalk) {
        Report<TbResearchPage>(row, "ItemEndId",
                               "range of " + std::to_string(end - start + 1) + " items is too long");
        continue;
      }
      int missing = 0;
      std::int64_t firstMissing = 0;
      for (std::int64_t id = start; id <= end; ++id) {
        // The counter moves only when an id is absent, and its old value is 0 just once. For the
        // range 1 to 5 with 3 and 5 absent, missing ends at 2 and firstMissing at 3. A page gets
        // one finding however many ids it lacks.
        if (!HasKey("TbResearchItem", static_cast<std::int32_t>(id)) && missing++ == 0) firstMissing = id;
      }
      if (missing > 0) {
        Report<TbResearchPage>(row, "ItemStartId",
                               std::to_string(missing) + " ids of the range " + std::to_string(start) +
                                   " to " + std::to_string(end) + " name no TbResearchItem row, the first " +
                                   std::to_string(firstMissing));
      }
    }
    row = 0;
    for (const DocResearch& research : Rows<TbResearch>()) {
      ++row;
      // A page that does not exist is null here. The reference rules report it, so the steps below
      // just pass over it.
      const DocResearchPage* one = Find<TbResearchPage>(research.Page1Id);
      const DocResearchPage* two = Find<TbResearchPage>(research.Page2Id);
      if (one && two && one->Type == two->Type) {
        Report<TbResearch>(row, "Page2Id", "both pages are of kind " + EnumToString(one->Type));
      }
      // Cooking time is (1 / speed) x (1 - sum): the sum must stay below 1.
      float speedSum = 0;
      for (const DocResearchPage* page : {one, two}) {
        // Ranges that are too long were reported above and are left out of the sum. A reversed
        // range needs no test, as its loop does not run.
        if (!page || page->ItemEndId - static_cast<std::int64_t>(page->ItemStartId) >= kMaxWalk) continue;
        for (std::int64_t id = page->ItemStartId; id <= page->ItemEndId; ++id) {
          const DocResearchItem* item = Find<TbResearchItem>(static_cast<std::int32_t>(id));
          if (item && item->Type == ResearchItemType::IncreaseTheCookingSpeedOfAllPots &&
              item->Condition == 0) {
            speedSum += item->AddValue;
          }
        }
      }
      // Values of 0.5 and 0.25 add up to 0.75 and leave a factor of 0.25, which passes; 0.5 and
      // 0.5 give 1 and are reported. The negated form also catches a NaN sum.
      if (!(speedSum < 1.0f)) {
        Report<TbResearch>(row, "Page1Id",
                           "its IncreaseTheCookingSpeedOfAllPots items add up to " + Num(speedSum) +
                               ": cooking times would not stay above 0");
      }
    }
  }

  // --- rewards ---------------------------------------------------------------

  void CheckRewards() {
    ForEachTableType([&]<class T>(std::type_identity<T>) {
      if constexpr (!T::IsOneRow) {
        // The return leaves the lambda for this table type only; the walk continues with the next
        // one.
        if (!Contains(kFirstInfoReaders, T::Name)) return;
        int row = 0;
        for (const auto& record : Rows<T>()) {
          ++row;
          const auto rewardId = IntField(record, "RewardId");
          // A RewardId without a row gives null and is skipped, because the reference rules
          // already report it.
          const DocReward* reward = rewardId ? Find<TbReward>(*rewardId) : nullptr;
          if (reward && reward->InfoIds.empty()) {
            Report<T>(row, "RewardId",
                      "reward " + std::to_string(*rewardId) + " has no infos, but its first is read");
          }
        }
      }
    });
    int row = 0;
    for (const DocRewardInfo& info : Rows<TbRewardInfo>()) {
      ++row;
      if (info.PrefabType != ERewardInfoPrefabType::One && info.PrefabType != ERewardInfoPrefabType::Two) {
        Report<TbRewardInfo>(row, "PrefabType",
                             "the reward window shows One or Two only, not " + EnumToString(info.PrefabType));
      }
    }
  }

  // --- offers keyed by type ----------------------------------------------------

  template <ConfigTable T>
  void CheckIdIsType() {
    // Compares with the enum's number: a row whose Type has the number 2 needs Id 2. The order of
    // the rows does not matter.
    int row = 0;
    for (const auto& record : Rows<T>()) {
      ++row;
      if (record.Id != EnumNumber(record.Type)) {
        Report<T>(row, "Id",
                  "is " + std::to_string(record.Id) + " but must equal the number of Type (" +
                      std::to_string(EnumNumber(record.Type)) + ")");
      }
    }
  }

  void CheckOffers() {
    CheckIdIsType<TbFlyingObject>();
    CheckIdIsType<TbSideBarAd>();
    CheckIdIsType<TbSideBarMessage>();
  }

  // --- producers -----------------------------------------------------------

  void CheckProducers() {
    // Starting from 0 means that a table without producers, or with negative limits only, makes
    // RequireRows ask for nothing.
    std::int32_t maxLevel = 0, maxReset = 0;
    int row = 0;
    for (const DocProducer& producer : Rows<TbProducer>()) {
      ++row;
      if (producer.Floor < 1)
        Report<TbProducer>(row, "Floor", "must be at least 1 (" + Num(producer.Floor) + ")");
      if (producer.Random < 0 || producer.Random > 100) {
        Report<TbProducer>(row, "Random",
                           "a chance in percent lies within 0 to 100 (" + Num(producer.Random) + ")");
      }
      if (producer.MaxLevel < 1) Report<TbProducer>(row, "MaxLevel", "must be at least 1");
      if (producer.MaxReset < 1) {
        Report<TbProducer>(row, "MaxReset",
                           "must be at least 1: 0 would allow unlimited resets without cost rows");
      }
      maxLevel = std::max(maxLevel, producer.MaxLevel);
      maxReset = std::max(maxReset, producer.MaxReset);
    }
    // The highest limit of all producers counts: with MaxLevel 10 and 25, TbProducerSpeed needs a
    // row for each level from 1 to 25.
    RequireRows<TbProducerSpeed>(maxLevel, "level", "the highest DocProducer.MaxLevel");
    RequireRows<TbProducerReset>(maxReset, "reset", "the highest DocProducer.MaxReset");
  }

  template <ConfigTable T>
  void RequireRows(std::int32_t last, const char* what, const char* bound) {
    // Turns a mistyped, huge limit into one finding instead of one for each absent row. A limit of
    // 99999 is still walked, 100000 is not.
    if (last >= kMaxWalk) {
      Report<T>(0, "Id", std::string(bound) + " is " + std::to_string(last) + ", too many rows to require");
      return;
    }
    for (std::int32_t id = 1; id <= last; ++id) {
      if (!HasKey(T::Name, id)) {
        Report<T>(0, "Id",
                  std::string("no row for ") + what + " " + std::to_string(id) + " (rows 1 to " +
                      std::to_string(last) + " are needed for " + bound + ")");
      }
    }
  }

  // --- store --------------------------------------------------------------------

  void CheckStore() {
    // Shared by both tables, so a product id used in TbGemPurchase and again in TbRemoveAd is
    // found too. The value remembers the first place of use for the message.
    std::map<std::string, std::string> productIds;
    auto checkProduct = [&]<class T>(std::type_identity<T>) {
      int row = 0;
      for (const auto& record : Rows<T>()) {
        ++row;
        if (record.ProductId.empty()) {
          Report<T>(row, "ProductId", "is empty");
          continue;
        }
        const std::string where = std::string(T::Name) + " row " + std::to_string(row);
        const auto [it, fresh] = productIds.emplace(record.ProductId, where);
        if (!fresh)
          Report<T>(row, "ProductId", "\"" + std::string(record.ProductId) + "\" is also the product id of " + it->second);
      }
    };
    checkProduct(std::type_identity<TbGemPurchase>{});
    checkProduct(std::type_identity<TbRemoveAd>{});
    for (std::int32_t id : {1, 2}) {
      if (!HasKey("TbRemoveAd", id)) Report<TbRemoveAd>(0, "Id", "row " + std::to_string(id) + " is needed");
    }
    if (!HasKey("TbGemAd", 1)) Report<TbGemAd>(0, "Id", "row 1 is needed (the store's gem-for-ad item)");
  }

  void CheckNumberUnits() {
    const auto& rows = Rows<TbNumberUnit>();
    // With n rows the ids must be 0 to n - 1. Since CollectKeys reports duplicates, finding each
    // of these ids leaves no room for others. Ids 0, 1, 3 make three rows, so 2 is found missing
    // and the check stops there. An empty table passes.
    for (std::size_t id = 0; id < rows.size(); ++id) {
      if (!HasKey("TbNumberUnit", static_cast<std::int32_t>(id))) {
        Report<TbNumberUnit>(0, "Id",
                             "ids must run from 0 without a gap; " + std::to_string(id) + " is missing");
        return;
      }
    }
  }

  const ContentTables& content_;
  Findings& findings_;
  // Integer keys by table name, filled once by CollectKeys and only read after that.
  std::map<std::string_view, std::unordered_set<std::int32_t>> keys_;
};

// The world multiplier and the reset price grow by powers of ten with every
// world reset: evaluated through the game's model, every price and income must
// stay below kEconomyCeiling for kRequiredEconomyResets resets.
void CheckEconomy(const ContentTables& content, Findings& findings) {
  const AssetBytes assets = EncodeContent(content);
  BalanceReport report;
  // An exception from the model becomes a finding, so the caller still gets a list. Encoding
  // happens before the try block, and what it throws goes on to the caller.
  try {
    report = ComputeBalanceReport(LoaderOver(assets), kRequiredEconomyResets);
  } catch (const std::exception& e) {
    findings.push_back({"Tables", 0, {}, std::string("the game's model does not build over these tables: ") + e.what()});
    return;
  }
  for (const WorldFigures& world : report.worlds) {
    if (!world.limit.reset) continue;
    // Reported at row 1 of TbWorldConfig whichever world is affected, because the two multipliers
    // stand there; the world's id appears only in the text. resetCost decides which of the two
    // fields is named.
    findings.push_back({std::string(TbWorldConfig::Name), 1,
                        world.limit.resetCost ? "WorldResetTimesMul" : "WorldResetMul",
                        "world " + std::to_string(world.id) + " reaches the largest double / 1e6 at reset " +
                            std::to_string(*world.limit.reset) + " (" + world.limit.figure +
                            "); every price and income must stay below it for " +
                            std::to_string(kRequiredEconomyResets) + " resets"});
  }
}

}  // namespace

// The span views a constant array, so it stays valid for the whole run.
std::span<const ReferenceRule> ReferenceRules() {
  return kReferences;
}

bool IsNotAReference(std::string_view field) {
  return field == "PreId" || field == "NextId" || field == "AchievementId" || field == "OriginItemId" ||
         field == "ProductId" || field == "ActiveId";
}

Findings ValidateContent(const ContentTables& content) {
  Findings findings;
  Validator(content, findings).Run();
  std::map<std::string, int> order;
  int index = 0;
  ForEachTableType([&]<class T>(std::type_identity<T>) { order[std::string(T::Name)] = index++; });
  std::stable_sort(findings.begin(), findings.end(), [&](const Finding& a, const Finding& b) {
    // A table name that is not among the table types, such as the "Tables" used by CheckEconomy,
    // would get the number after the last table and sort to the end. Testing with contains first
    // keeps operator[] from inserting names during the sort.
    const int ta = order.contains(a.table) ? order[a.table] : index;
    const int tb = order.contains(b.table) ? order[b.table] : index;
    return ta != tb ? ta < tb : a.row < b.row;
  });
  // The model is built only over tables without other findings.
  if (findings.empty()) CheckEconomy(content, findings);
  return findings;
}

Findings ValidateDirectory(const std::filesystem::path& sourceDir) {
  Findings findings;
  const ContentTables content = ReadContentDirectory(sourceDir, findings);
  if (!findings.empty()) return findings;
  return ValidateContent(content);
}

}  // namespace Velloran::Tools
