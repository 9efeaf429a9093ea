#pragma once
// The content tool's commands: export CSV sources to table assets, dump an asset
// back to CSV, and where the default sources are. The table asset of key K is
// the file K.bytes.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/core/content_tables.h"
#include "tools/core/finding.h"

namespace Velloran::Tools {

// The asset file name of table T: its asset key + ".bytes".
template <ConfigTable T>
std::string AssetFileName() {
  return std::string(T::AssetKey) + ".bytes";
}

// The asset bytes of every table of `content` when the validator finds nothing
// in it (ValidateContent); otherwise no bytes and the findings.
struct ExportedTables {
  Findings findings;
  AssetBytes assets;
};
ExportedTables ExportTables(const ContentTables& content);

// Writes OUT/K.bytes for every table K from SRC/K.csv, creating OUT when it is
// missing; other files in OUT are left alone. Nothing is written when a
// source does not read or the validator finds anything (ValidateDirectory);
// the findings are returned. Throws std::runtime_error when an output file
// cannot be written.
Findings ExportContent(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir);

// The CSV text of the asset bytes of the table whose asset key is `assetKey`.
// Throws std::runtime_error for an unknown key and ConfigLoadError for
// malformed bytes.
std::string DumpTable(std::string_view assetKey, std::span<const std::uint8_t> bytes);

// The CSV text of the table asset at `asset`, whose file name (K.bytes) names its
// table. Throws std::runtime_error for an unknown name or unreadable file and
// ConfigLoadError for malformed bytes.
std::string DumpAsset(const std::filesystem::path& asset);

// The default table sources: content/tables in the nearest folder above the
// executable `executable` that holds them (the source tree, in which the
// build trees lie); none when no folder above it does.
std::optional<std::filesystem::path> FindDefaultSources(const std::filesystem::path& executable);

// The running executable's path (/proc/self/exe), else `argv0` made absolute.
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace Velloran::Tools
