/*
 * Loads a directory of CSV sources into typed rows, encodes those rows as asset bytes, and offers
 * such bytes to the table reader through a loader. Reading visits every table type and collects
 * problems as findings, so one bad file does not hide problems in the others.
 */
#include "tools/core/content_tables.h"

#include <fstream>
#include <set>
#include <stdexcept>
#include <sstream>

namespace Velloran::Tools {

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  // An empty file sets failbit on `buffer`, not on `in`, so it counts as read and ParseTableCsv
  // reports the absent header.
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

ContentTables ReadContentDirectory(const std::filesystem::path& dir, Findings& findings) {
  ContentTables content;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    findings.push_back({dir.string(), 0, {}, "not a directory"});
    return content;
  }
  std::set<std::string> known;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    const std::string name = SourceFileName<T>();
    // Recorded before reading, so an unreadable file is not reported again below as naming no
    // table.
    known.insert(name);
    std::string text;
    if (!ReadFile(dir / name, text)) {
      findings.push_back({std::string(T::Name), 0, {}, "source file " + name + " is missing or unreadable"});
      return;
    }
    content.Rows<T>() = ParseTableCsv<T>(text, findings, content.Texts());
  });
  // With `ec` given, a directory that cannot be opened yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".csv" && !known.contains(name)) {
      findings.push_back(
          {name, 0, {}, "file names no table (expected the asset key of one of the 37 tables)"});
    }
  }
  return content;
}

AssetBytes EncodeContent(const ContentTables& content) {
  AssetBytes assets;
  ForEachTableType([&]<class T>(std::type_identity<T>) { assets[std::string(T::AssetKey)] = EncodeRows<T>(content); });
  return assets;
}

TableBytesLoader LoaderOver(const AssetBytes& assets) {
  // The returned span views the vector inside `assets`, so that entry must stay unchanged while
  // the span is used.
  return [&assets](const std::string& key) -> std::span<const std::uint8_t> {
    const auto it = assets.find(key);
    if (it == assets.end()) throw std::runtime_error("no table asset " + key);
    return it->second;
  };
}

}  // namespace Velloran::Tools
