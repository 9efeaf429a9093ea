/*
 * Checks the text that StringUtil builds for lists, arrays, dictionaries and records. Each case
 * computes its text while the table of cases is built, and the loop then compares it with the
 * expected text under the case's name, so one mismatch does not hide the others. A record reads
 * differently by route: inside a list as { Id:1,Symbol:K,}, through ToStr as Id = 1,Symbol = K,.
 */
#include "config/string_util.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "config/config_tables.h"

namespace Velloran {
namespace {

TEST(StringUtil, ListsArraysDictionariesAndRecords) {
  DocNumberUnit unit;
  unit.Id = 1;
  unit.Symbol = "K";
  DocReward reward;
  // InfoIds is a view of this array and owns no elements, so the array must live as long as reward
  // is read.
  static constexpr std::int32_t kInfoIds[] = {1, 300};
  reward.InfoIds = kInfoIds;
  const int array[] = {4, 5};
  // The null entry must print as the word null and not be dereferenced.
  const std::vector<const DocNumberUnit*> pointers = {&unit, nullptr};

  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"list", StringUtil::CollectionToString(std::vector<int>{1, 300}), "[1,300]"},
      {"empty list", StringUtil::CollectionToString(std::vector<int>{}), "[]"},
      {"list of texts", StringUtil::CollectionToString(std::vector<std::string>{"a", "b"}), "[a,b]"},
      {"list of enums", StringUtil::CollectionToString(std::vector<CurrencyType>{CurrencyType::Gem}), "[Gem]"},
      {"list of records", StringUtil::CollectionToString(pointers), "[{ Id:1,Symbol:K,},null]"},
      {"C array", StringUtil::ArrayToString(array), "[4,5]"},
      {"std::array", StringUtil::ArrayToString(std::array<float, 2>{1.5f, 2.0f}), "[1.5,2]"},
      {"dictionary", StringUtil::CollectionToString(std::map<int, std::string>{{1, "K"}, {2, "M"}}),
       "{1:K,2:M}"},
      {"empty dictionary", StringUtil::CollectionToString(std::map<int, bool>{}), "{}"},
      {"dictionary of lists", StringUtil::CollectionToString(std::map<std::string, std::vector<std::int32_t>>{
                                  {"a", {1}}, {"b", {}}}),
       "{a:[1],b:[]}"},
      {"record fields", StringUtil::ToStr(unit), "Id = 1,Symbol = K,"},
      {"record with a list", StringUtil::ToStr(reward), "Id = 0,MainImagePath = ,Desc = ,InfoIds = [1,300],"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, c.expected);
  }
}

}  // namespace
}  // namespace Velloran
