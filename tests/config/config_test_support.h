#pragma once
// Table assets built in memory for the configuration tests.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/table_writer.h"
#include "config/tables.h"

namespace Velloran::test {

using Bytes = std::vector<std::uint8_t>;

// A one-row table asset of `record` cut inside the field `fieldName`: the fields
// before it in full and the first `keep` bytes of its own form. `offset` is where
// that field starts.
struct CutRow {
  Bytes bytes;
  std::size_t offset = 0;
};

template <ConfigRecord R>
CutRow CutInsideField(const R& record, std::string_view fieldName, std::size_t keep) {
  ByteBuf buf;
  buf.WriteSize(1);
  bool done = false;
  CutRow cut;
  ForEachField<R>([&](const auto& field) {
    if (done) return;
    if (field.name != fieldName) {
      WriteFieldValue(buf, record.*field.member);
      return;
    }
    cut.offset = buf.WriterIndex();
    ByteBuf value;
    WriteFieldValue(value, record.*field.member);
    const Bytes all = value.CopyData();
    if (keep >= all.size()) throw std::logic_error("cut keeps the whole field");
    buf.WriteBytesWithoutSize(std::span<const std::uint8_t>(all.data(), keep));
    done = true;
  });
  if (!done) throw std::logic_error("no such field");
  cut.bytes = buf.CopyData();
  return cut;
}

// A valid asset for every table: one default row (two rows, keys 1 and 2, for map tables).
inline std::map<std::string, Bytes> ValidAssets() {
  std::map<std::string, Bytes> assets;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    using R = typename T::Record;
    std::vector<R> rows(1);
    if constexpr (!T::IsOneRow) {
      rows.resize(2);
      if constexpr (std::is_same_v<R, DocL10N>) {
        rows[0].Key = "a";
        rows[1].Key = "b";
      } else if constexpr (std::is_same_v<R, DocProgressRewardInfo>) {
        rows[0].Progress = 1;
        rows[1].Progress = 2;
      } else {
        rows[0].Id = 1;
        rows[1].Id = 2;
      }
    }
    assets[std::string(T::AssetKey)] = EncodeTable(rows);
  });
  return assets;
}

// A loader over `assets` that records the keys asked for; a missing key throws.
inline TableBytesLoader LoaderOver(const std::map<std::string, Bytes>& assets,
                                   std::vector<std::string>* asked) {
  return [&assets, asked](const std::string& key) -> std::span<const std::uint8_t> {
    if (asked) asked->push_back(key);
    const auto it = assets.find(key);
    if (it == assets.end()) throw std::runtime_error("no asset " + key);
    return it->second;
  };
}

}  // namespace Velloran::test
