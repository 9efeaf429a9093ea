/*
 * Composes the message of a failed table load from its parts, and keeps the parts as well so that
 * a handler can read them without parsing text.
 */
#include "config/config_load_error.h"

namespace Velloran {

namespace {

std::string Describe(std::string_view tableKey, int row, std::string_view field,
                     std::optional<std::size_t> offset, std::string_view reason) {
  std::string text = "config table \"";
  text += tableKey;
  text += '"';
  // Row count is tested first because it is 0; kNoRow is negative, so it adds no row text.
  if (row == ConfigLoadError::kRowCount) {
    text += ", row count";
  } else if (row > 0) {
    text += ", row " + std::to_string(row);
  }
  if (!field.empty()) {
    text += ", field \"";
    text += field;
    text += '"';
  }
  // Tests presence, not value, so offset 0 is still printed.
  if (offset) text += ", byte offset " + std::to_string(*offset);
  text += ": ";
  text += reason;
  return text;
}

}  // namespace

ConfigLoadError::ConfigLoadError(std::string_view tableKey, int row, std::string_view field,
                                 std::optional<std::size_t> offset, std::string_view reason)
    : std::runtime_error(Describe(tableKey, row, field, offset, reason)),
      tableKey_(tableKey),
      row_(row),
      field_(field),
      offset_(offset),
      reason_(reason) {}

}  // namespace Velloran
