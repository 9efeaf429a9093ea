#include "config/tables.h"

#include <exception>
#include <optional>
#include <string>

namespace Velloran {

namespace {

template <ConfigTable T>
T LoadOne(const TableBytesLoader& loadBytes) {
  // Made once per table type: a load asks for the same 37 keys every time.
  static const std::string key(T::AssetKey);
  std::span<const std::uint8_t> bytes;
  try {
    if (!loadBytes) throw std::invalid_argument("no table loader");
    bytes = loadBytes(key);
  } catch (const std::exception& e) {
    throw ConfigLoadError(key, ConfigLoadError::kNoRow, {}, std::nullopt,
                          std::string("asset not loaded: ") + e.what());
  }
  return ReadTable<T>(bytes);
}

}  // namespace

Tables Tables::Load(const TableBytesLoader& loadBytes) {
  Tables tables;
  ForEachTableType(
      [&]<class T>(std::type_identity<T>) { std::get<T>(tables.tables_) = LoadOne<T>(loadBytes); });
  return tables;
}

}  // namespace Velloran
