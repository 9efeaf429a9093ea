#include "tools/core/table_assets.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Velloran::Tools {

namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

Findings ExportContent(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir) {
  Findings findings;
  const ContentTables content = ReadContentDirectory(sourceDir, findings);
  if (!findings.empty()) return findings;
  std::filesystem::create_directories(outDir);
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    WriteBytes(outDir / AssetFileName<T>(), EncodeRows<T>(content));
  });
  return findings;
}

std::string DumpAsset(const std::filesystem::path& asset) {
  std::ifstream in(asset, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + asset.string());
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string name = asset.filename().string();
  std::string csv;
  bool found = false;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    if (found || name != AssetFileName<T>()) return;
    found = true;
    const T table = ReadTable<T>(bytes);
    if constexpr (T::IsOneRow) {
      csv = FormatTableCsv(std::span<const typename T::Record>(&table.Data(), 1));
    } else {
      csv = FormatTableCsv(std::span<const typename T::Record>(table.DataList()));
    }
  });
  if (!found) throw std::runtime_error(name + " names no table asset (expected K.bytes for a table key K)");
  return csv;
}

}  // namespace Velloran::Tools
