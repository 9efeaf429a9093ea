#pragma once
// The error of a failed table load: which table (asset key), which row, which
// field and which byte of the asset.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velloran {

class ConfigLoadError : public std::runtime_error {
 public:
  // Row numbers count from 1; these two stand for the row count and for a
  // failure before any byte was read (the asset could not be loaded).
  static constexpr int kRowCount = 0;
  static constexpr int kNoRow = -1;

  ConfigLoadError(std::string_view tableKey, int row, std::string_view field,
                  std::optional<std::size_t> offset, std::string_view reason);

  const std::string& TableKey() const noexcept { return tableKey_; }
  int Row() const noexcept { return row_; }
  // Name of the field being read, empty for the row count and asset failures.
  const std::string& Field() const noexcept { return field_; }
  // Offset in the asset of the value that failed; none for an asset failure.
  std::optional<std::size_t> Offset() const noexcept { return offset_; }
  const std::string& Reason() const noexcept { return reason_; }

 private:
  std::string tableKey_;
  int row_;
  std::string field_;
  std::optional<std::size_t> offset_;
  std::string reason_;
};

}  // namespace Velloran
