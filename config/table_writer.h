/*
 * Both EncodeTable forms end in WriteTable, which appends one table to a buffer the caller owns.
 */
#pragma once
// Encoding of whole table assets: the row count, then the rows (shortest forms).
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "config/byte_buf.h"
#include "config/record_io.h"

namespace Velloran {

template <ConfigRecord R>
void WriteTable(ByteBuf& buf, std::span<const R> rows) {
  // Checked before the first write, so a throw leaves buf untouched and the cast below cannot
  // change the count.
  if (rows.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("too many rows for one table");
  }
  buf.WriteSize(static_cast<std::int32_t>(rows.size()));
  for (const R& row : rows) WriteRecord(buf, row);
}

template <ConfigRecord R>
std::vector<std::uint8_t> EncodeTable(std::span<const R> rows) {
  ByteBuf buf;
  WriteTable(buf, rows);
  return buf.CopyData();
}

// Deduction of R does not look through the vector-to-span conversion, hence this overload.
template <ConfigRecord R>
std::vector<std::uint8_t> EncodeTable(const std::vector<R>& rows) {
  return EncodeTable(std::span<const R>(rows));
}

}  // namespace Velloran
