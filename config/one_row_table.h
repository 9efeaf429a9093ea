#pragma once
// OneRowTable: a configuration table of exactly one row (the global constants).
// Its fields are read through operator->: `tables.TbCommonConfig()->FirstWorldId`;
// its texts and lists are valid for the table's life, moves included.
#include <cstdint>
#include <string_view>

#include "config/bean_base.h"
#include "config/byte_buf.h"
#include "config/config_load_error.h"
#include "config/record_io.h"
#include "config/row_storage.h"

namespace Velloran {

template <ConfigRecord R>
class OneRowTable {
 public:
  using Record = R;
  static constexpr bool IsOneRow = true;
  static constexpr std::string_view kSizeError = "table mode=one, but size != 1";

  OneRowTable() = default;
  // Reads the table from `buf`; a row count other than 1 throws ConfigLoadError
  // with the reason "table mode=one, but size != 1".
  OneRowTable(ByteBuf& buf, std::string_view tableKey) {
    const std::size_t countAt = buf.ReaderIndex();
    std::string_view field;
    try {
      if (buf.ReadSize() != 1)
        throw ConfigLoadError(tableKey, ConfigLoadError::kRowCount, {}, countAt, kSizeError);
    } catch (const SerializationException& e) {
      throw ConfigLoadError(tableKey, ConfigLoadError::kRowCount, {}, e.Offset(), e.what());
    }
    storage_.Reserve(RowStorageBound<R>(buf.Remaining()));
    try {
      ReadRecord(buf, data_, storage_, &field);
    } catch (const SerializationException& e) {
      throw ConfigLoadError(tableKey, 1, field, e.Offset(), e.what());
    }
  }

  const R& Data() const noexcept { return data_; }
  const R* operator->() const noexcept { return &data_; }

 private:
  RowStorage storage_;
  R data_;
};

}  // namespace Velloran
