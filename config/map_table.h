#pragma once
// MapTable: a configuration table of any number of rows, keyed by one field.
//
// The asset is a compact row count followed by the rows; a count of 0 or less is
// an empty table. Rows are kept in file order (DataList) and by key (DataMap);
// both hand out the table's own records, which never change after loading. The
// records' texts and lists view the table's storage: they are valid for the
// table's life, moves of the table included.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/bean_base.h"
#include "config/byte_buf.h"
#include "config/config_load_error.h"
#include "config/record_io.h"
#include "config/row_index.h"
#include "config/row_storage.h"

namespace Velloran {

template <ConfigRecord R, auto KeyMember>
class MapTable {
 public:
  using Record = R;
  using Key = std::remove_cvref_t<decltype(std::declval<const R&>().*KeyMember)>;
  static constexpr bool IsOneRow = false;
  static constexpr auto KeyField = KeyMember;

  MapTable() = default;
  // Reads the table from `buf`; throws ConfigLoadError naming `tableKey`, the row,
  // the field and the byte offset of the first value that fails, or of the row
  // whose key is already taken.
  MapTable(ByteBuf& buf, std::string_view tableKey);

  MapTable(const MapTable&) = delete;
  MapTable& operator=(const MapTable&) = delete;
  MapTable(MapTable&&) noexcept = default;
  MapTable& operator=(MapTable&&) noexcept = default;

  // The rows by key: size(), empty(), at(key) (throws std::out_of_range), find(key) (nullptr when absent).
  class KeyMap {
   public:
    std::size_t size() const noexcept { return index_.size(); }
    bool empty() const noexcept { return index_.empty(); }
    const R* find(const Key& key) const { return index_.template Find<KeyMember>(key); }
    const R* at(const Key& key) const {
      if (const R* row = find(key)) return row;
      throw std::out_of_range("no row with key " + KeyText(key));
    }

   private:
    friend class MapTable;
    RowIndex<Key, R> index_;
  };

  const KeyMap& DataMap() const noexcept { return dataMap_; }
  const std::vector<R>& DataList() const noexcept { return dataList_; }

  // The row with that key, or nullptr.
  const R* GetOrDefault(const Key& key) const {
    return dataMap_.find(key);
  }
  // The row with that key; throws std::out_of_range naming the table and key.
  const R& Get(const Key& key) const {
    if (const R* row = GetOrDefault(key)) return *row;
    throw std::out_of_range("config table \"" + tableKey_ + "\" has no row with key " + KeyText(key));
  }
  const R& operator[](const Key& key) const { return Get(key); }

  static constexpr std::string_view KeyFieldName() {
    std::string_view name;
    ForEachField<R>([&](const auto& field) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field.member)>, decltype(KeyMember)>) {
        if (field.member == KeyMember) name = field.name;
      }
    });
    return name;
  }

 private:
  static std::string KeyText(const Key& key) {
    if constexpr (std::is_same_v<Key, std::string_view>) {
      return "\"" + std::string(key) + "\"";
    } else {
      return std::to_string(key);
    }
  }

  std::string tableKey_;
  RowStorage storage_;
  std::vector<R> dataList_;
  KeyMap dataMap_;
};

template <ConfigRecord R, auto KeyMember>
MapTable<R, KeyMember>::MapTable(ByteBuf& buf, std::string_view tableKey) : tableKey_(tableKey) {
  std::int32_t count = 0;
  try {
    count = buf.ReadSize();
  } catch (const SerializationException& e) {
    throw ConfigLoadError(tableKey, ConfigLoadError::kRowCount, {}, e.Offset(), e.what());
  }
  if (count <= 0) return;
  // Every field takes at least one byte, so no more rows than this can be read:
  // the reservation bounds memory by the asset's size, and pushing the rows read
  // never reallocates (DataMap points into dataList_).
  const std::size_t maxRows = buf.Remaining() / FieldCount<R>();
  dataList_.reserve(std::min(static_cast<std::size_t>(count), maxRows));
  dataMap_.index_.Reserve(dataList_.capacity());
  storage_.Reserve(RowStorageBound<R>(buf.Remaining()));
  for (std::int32_t row = 1; row <= count; ++row) {
    const std::size_t rowStart = buf.ReaderIndex();
    std::string_view field;
    // Rows are read in place, so that their texts and lists are made once, in their final
    // home. Past the reservation too few bytes are left for a row: reading one aside fails
    // with the fault's load error.
    const bool full = dataList_.size() == dataList_.capacity();
    std::optional<R> aside;
    R& stored = full ? aside.emplace() : dataList_.emplace_back();
    try {
      ReadRecord(buf, stored, storage_, &field);
    } catch (const SerializationException& e) {
      throw ConfigLoadError(tableKey, row, field, e.Offset(), e.what());
    }
    if (full) throw std::logic_error("MapTable: row reservation exceeded");
    if (!dataMap_.index_.template Insert<KeyMember>(&stored)) {
      throw ConfigLoadError(tableKey, row, KeyFieldName(), rowStart,
                            "duplicate key " + KeyText(stored.*KeyMember));
    }
  }
}

}  // namespace Velloran
