/*
 * Gives the world template tests their tables from two sources. DefaultTables reads the asset
 * files that the content build left in the build folder, so that build has to run first;
 * GeneratedTables makes rows in memory and encodes them. Both end in LoadAssets, so the tests get
 * their tables through the same loader either way. BuiltContentTemplates opens the same build
 * folder for the templates that a world includes.
 */
#pragma once
// The tables of the world template tests: the built default content's, and the small content's
// with one world of a chosen size.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "config/tables.h"
#include "platform/content_asset_store.h"
#include "tests/tools/small_content.h"
#include "tools/core/content_tables.h"

namespace Velloran::Tools {

inline const std::filesystem::path kContent = std::filesystem::path(VELLORAN_BINARY_DIR) / "content";

// The built default content's templates, which the world templates include.
class BuiltContentTemplates {
 public:
  // The options carry the address of `readers`, not a copy, so the caller keeps the readers alive
  // as long as this object.
  explicit BuiltContentTemplates(const Engine::TemplateReaders& readers)
      : store_([&readers] {
          Engine::ContentAssetStore::Options o;
          o.contentDir = kContent;
          o.readers = &readers;
          return o;
        }()),
        library(store_.TemplateFiles()) {}

 private:
  // Has to stay declared above library: members are initialised in the order of their declaration,
  // and library is filled from this store.
  const Engine::ContentAssetStore store_;

 public:
  const Engine::TemplateSources library;
};

// The loader asks for each table by key and gets a view of the bytes in `assets`; at() throws for
// a key that is not there.
inline Tables LoadAssets(const AssetBytes& assets) {
  return Tables::Load([&](const std::string& key) -> std::span<const std::uint8_t> { return assets.at(key); });
}

inline Tables DefaultTables() {
  AssetBytes assets;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "tables")) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The file name without its extension is the key: tbworldconfig.bytes is stored as
    // tbworldconfig.
    assets[entry.path().stem().string()] =
        std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return LoadAssets(assets);
}

// The small content with one world of `lines` lines of `perLine` producers and `boards` boards.
inline Tables GeneratedTables(int lines, int perLine, int boards) {
  ContentTables content = test::SmallContent();
  // The first row of each table is copied as a pattern for all fields but the ids and links. It
  // must be a copy, as the clear() calls below destroy the rows.
  const DocProductionLine lineRow = content.Rows<TbProductionLine>().front();
  const DocProducer producerRow = content.Rows<TbProducer>().front();
  const DocCuttingBoard boardRow = content.Rows<TbCuttingBoard>().front();
  auto& lineRows = content.Rows<TbProductionLine>();
  auto& producerRows = content.Rows<TbProducer>();
  auto& boardRows = content.Rows<TbCuttingBoard>();
  lineRows.clear(), producerRows.clear(), boardRows.clear();
  for (int l = 0; l < lines; ++l) {
    DocProductionLine line = lineRow;
    line.Id = 1 + l;
    line.PreId = l == 0 ? 0 : line.Id - 1;
    line.NextId = l + 1 < lines ? line.Id + 1 : 0;
    // Producer ids run on from line to line while each line's chain ends with 0. With 15 per line
    // the tenth line (l = 9) starts at 1 + 9 * 15 = 136 and ends at 150.
    line.FirstChildId = 1 + l * perLine;
    lineRows.push_back(line);
    for (int p = 0; p < perLine; ++p) {
      DocProducer cook = producerRow;
      cook.Id = line.FirstChildId + p;
      cook.PreId = p == 0 ? 0 : cook.Id - 1;
      cook.NextId = p + 1 < perLine ? cook.Id + 1 : 0;
      producerRows.push_back(cook);
    }
  }
  for (int b = 0; b < boards; ++b) {
    DocCuttingBoard board = boardRow;
    board.Id = 1 + b;
    board.PreId = b == 0 ? 0 : board.Id - 1;
    board.NextId = b + 1 < boards ? board.Id + 1 : 0;
    boardRows.push_back(board);
  }
  return LoadAssets(EncodeContent(content));
}

}  // namespace Velloran::Tools
