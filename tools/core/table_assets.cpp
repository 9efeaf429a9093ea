/*
 * Exports CSV sources to binary table assets and dumps assets back to CSV. Export runs in strict
 * order: read, validate, encode every table in memory, and only then touch the output directory.
 * Dumping picks the table type whose key matches and decodes the bytes as that type. The remaining
 * functions locate the default sources by climbing from the running executable.
 */
#include "tools/core/table_assets.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/core/validator.h"

namespace Velloran::Tools {

namespace {

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // The bytes go to a neighbouring temporary file that is then renamed over the target, so a throw
  // while writing leaves the previous asset in place. The inner scope closes the stream, flushing
  // its buffer, before the rename.
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

ExportedTables ExportTables(const ContentTables& content) {
  ExportedTables exported;
  exported.findings = ValidateContent(content);
  if (exported.findings.empty()) exported.assets = EncodeContent(content);
  return exported;
}

Findings ExportContent(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir) {
  Findings findings;
  const ContentTables content = ReadContentDirectory(sourceDir, findings);
  // Rows with unreadable cells were left out, so validating now would judge incomplete tables.
  if (!findings.empty()) return findings;
  ExportedTables exported = ExportTables(content);
  // A member is not moved implicitly on return, hence the std::move.
  if (!exported.findings.empty()) return std::move(exported.findings);
  std::filesystem::create_directories(outDir);
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    WriteBytes(outDir / AssetFileName<T>(), exported.assets.at(std::string(T::AssetKey)));
  });
  return {};
}

std::string DumpTable(std::string_view assetKey, std::span<const std::uint8_t> bytes) {
  std::string csv;
  bool found = false;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    // ForEachTableType visits every type, so after a match the remaining visits return at once.
    if (found || assetKey != T::AssetKey) return;
    found = true;
    const T table = ReadTable<T>(bytes);
    // A one-row table exposes its record through Data(); a span of length 1 lets the same
    // formatter serve both kinds.
    if constexpr (T::IsOneRow) {
      csv = FormatTableCsv(std::span<const typename T::Record>(&table.Data(), 1));
    } else {
      csv = FormatTableCsv(std::span<const typename T::Record>(table.DataList()));
    }
  });
  if (!found) throw std::runtime_error(std::string(assetKey) + " is the key of no table");
  return csv;
}

std::string DumpAsset(const std::filesystem::path& asset) {
  std::ifstream in(asset, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + asset.string());
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string name = asset.filename().string();
  constexpr std::string_view kExtension = ".bytes";
  const std::string key = name.ends_with(kExtension) ? name.substr(0, name.size() - kExtension.size()) : "";
  bool known = false;
  // Checked before DumpTable so that the error can name the file, not just a key.
  ForEachTableType([&]<class T>(std::type_identity<T>) { known = known || key == T::AssetKey; });
  if (!known) throw std::runtime_error(name + " names no table asset (expected K.bytes for a table key K)");
  return DumpTable(key, bytes);
}

std::optional<std::filesystem::path> FindDefaultSources(const std::filesystem::path& executable) {
  std::error_code ec;
  // For /a/build/tool this tries /a/build, /a and then /. The root is its own parent, so the break
  // below ends the climb there; a relative path ends when the parent becomes empty.
  for (std::filesystem::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    const std::filesystem::path sources = dir / "content" / "tables";
    // Looks for one known source file, so an unrelated content/tables folder does not match.
    if (std::filesystem::is_regular_file(sources / SourceFileName<TbCommonConfig>(), ec)) return sources;
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  // Where /proc is absent, `ec` is set and argv0 is used instead, unresolved if even making it
  // absolute fails.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  self = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", ec);
  return ec ? std::filesystem::path(argv0 != nullptr ? argv0 : "") : self;
}

}  // namespace Velloran::Tools
