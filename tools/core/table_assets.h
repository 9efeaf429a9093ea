#pragma once
// The content tool's commands: export CSV sources to table assets, dump an asset
// back to CSV. The table asset of key K is the file K.bytes.
#include <filesystem>
#include <string>

#include "tools/core/content_tables.h"
#include "tools/core/finding.h"

namespace Velloran::Tools {

// The asset file name of table T: its asset key + ".bytes".
template <ConfigTable T>
std::string AssetFileName() {
  return std::string(T::AssetKey) + ".bytes";
}

// Writes OUT/K.bytes for every table K from SRC/K.csv. Nothing is written when a
// source has a finding; the findings are returned. Throws std::runtime_error when
// an output file cannot be written.
Findings ExportContent(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir);

// The CSV text of the table asset at `asset`, whose file name (K.bytes) names its
// table. Throws std::runtime_error for an unknown name or unreadable file and
// ConfigLoadError for malformed bytes.
std::string DumpAsset(const std::filesystem::path& asset);

}  // namespace Velloran::Tools
