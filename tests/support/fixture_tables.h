#pragma once
// Every configuration table as rows that a test edits, encoded with the
// config writer into the bytes TaviskConfigComponent loads.
//
//   tables.One<TbCommonConfig>().OriginMoney = 500;
//   tables.Add<TbFeature>([](DocFeature& r) { r.Id = 7; r.ActiveId = 3; r.ActiveValue = 5; });
//   tables.Rows<TbProducer>().clear();
//   tables.Add<TbReward>([&](DocReward& r) { r.Id = 2; r.InfoIds = tables.List({1, 2}); });
//
// Defaults: one default row in every one-row table and no rows in the map
// tables, then CommonConfig {FirstWorldId 1, OriginMoney 100},
// DocProducerConfig {ProducerStarInterval 10, ProducerRareItemFeatureId 1}
// and TbFeature row 1 {ActiveId 1, ActiveValue 1}.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/table_writer.h"
#include "config/tables.h"

namespace testsupport {

namespace detail {

template <class T, class Tuple>
struct TableIndex;
template <class T, class... Ts>
struct TableIndex<T, std::tuple<T, Ts...>> : std::integral_constant<std::size_t, 0> {};
template <class T, class U, class... Ts>
struct TableIndex<T, std::tuple<U, Ts...>>
    : std::integral_constant<std::size_t, 1 + TableIndex<T, std::tuple<Ts...>>::value> {};

template <class Tuple>
struct RowLists;
template <class... Ts>
struct RowLists<std::tuple<Ts...>> {
  using type = std::tuple<std::vector<typename Ts::Record>...>;
};

}  // namespace detail

class FixtureTables {
 public:
  FixtureTables() {
    Velloran::ForEachTableType([&]<class T>(std::type_identity<T>) {
      if constexpr (T::IsOneRow) Rows<T>().resize(1);
    });
    One<Velloran::TbCommonConfig>().FirstWorldId = 1;
    One<Velloran::TbCommonConfig>().OriginMoney = 100;
    One<Velloran::TbProducerConfig>().ProducerStarInterval = 10;
    One<Velloran::TbProducerConfig>().ProducerRareItemFeatureId = 1;
    Add<Velloran::TbFeature>([](Velloran::DocFeature& r) {
      r.Id = 1;
      r.ActiveId = 1;
      r.ActiveValue = 1;
    });
  }

  // The rows of table T, in file order.
  template <Velloran::ConfigTable T>
  std::vector<typename T::Record>& Rows() {
    return std::get<detail::TableIndex<T, Velloran::TableList>::value>(rows_);
  }
  // The row of a one-row table.
  template <Velloran::ConfigTable T>
  typename T::Record& One() {
    static_assert(T::IsOneRow, "One<T> is for one-row tables");
    auto& rows = Rows<T>();
    if (rows.size() != 1) throw std::logic_error("one-row table without exactly one row");
    return rows.front();
  }
  // Appends a row to a map table.
  template <Velloran::ConfigTable T>
  typename T::Record& Add(typename T::Record row) {
    static_assert(!T::IsOneRow, "Add<T> is for map tables");
    return Rows<T>().emplace_back(std::move(row));
  }
  // Appends a default row that `fill` sets up.
  template <Velloran::ConfigTable T, class F>
  requires std::is_invocable_v<F, typename T::Record&>
  typename T::Record& Add(F&& fill) {
    typename T::Record row;
    fill(row);
    return Add<T>(std::move(row));
  }

  // A text or list for a row, kept as long as this object (and its copies).
  std::string_view Text(std::string_view text) { return texts_->Keep(text); }
  Velloran::IntListView List(std::span<const std::int32_t> values) { return texts_->Keep(values); }
  Velloran::IntListView List(std::initializer_list<std::int32_t> values) { return texts_->Keep(values); }

  // Encodes every table and returns a loader over the bytes; the bytes stay
  // valid until the next Loader() call or the end of this object.
  Velloran::TableBytesLoader Loader() {
    encoded_.clear();
    Velloran::ForEachTableType([&]<class T>(std::type_identity<T>) {
      encoded_[std::string(T::AssetKey)] = Velloran::EncodeTable(Rows<T>());
    });
    return [this](const std::string& key) -> std::span<const std::uint8_t> {
      const auto it = encoded_.find(key);
      if (it == encoded_.end()) throw std::runtime_error("no fixture table " + key);
      return it->second;
    };
  }

 private:
  typename detail::RowLists<Velloran::TableList>::type rows_;
  std::map<std::string, std::vector<std::uint8_t>> encoded_;
  std::shared_ptr<Velloran::RowStorage> texts_ = std::make_shared<Velloran::RowStorage>();
};

}  // namespace testsupport
