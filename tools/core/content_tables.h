#pragma once
// The rows of all 37 tables as read from their CSV sources (content/tables/K.csv
// for the asset key K), and the conversions CSV <-> rows <-> table asset bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/table_writer.h"
#include "config/tables.h"
#include "tools/core/cell_format.h"
#include "tools/core/csv.h"
#include "tools/core/finding.h"

namespace Velloran::Tools {

template <class List>
struct RowVectors;
template <class... T>
struct RowVectors<std::tuple<T...>> {
  using type = std::tuple<std::vector<typename T::Record>...>;
};

// Rows of every table, in file order; a one-row table may hold any number here
// (the validator reports a count other than 1). The rows' texts and lists are kept
// in Texts(), which copies of the content share.
class ContentTables {
 public:
  RowStorage& Texts() const noexcept { return *texts_; }

  template <ConfigTable T>
  std::vector<typename T::Record>& Rows() {
    return std::get<std::vector<typename T::Record>>(rows_);
  }
  template <ConfigTable T>
  const std::vector<typename T::Record>& Rows() const {
    return std::get<std::vector<typename T::Record>>(rows_);
  }

 private:
  RowVectors<TableList>::type rows_;
  std::shared_ptr<RowStorage> texts_ = std::make_shared<RowStorage>();
};

// The CSV file name of table T: its asset key + ".csv".
template <ConfigTable T>
std::string SourceFileName() {
  return std::string(T::AssetKey) + ".csv";
}

// Parses the CSV text of table T, keeping the rows' texts and lists in `texts`.
// The header names every field once, in any order; each problem is added to
// `findings` and its row is left out.
template <ConfigTable T>
std::vector<typename T::Record> ParseTableCsv(std::string_view text, Findings& findings, RowStorage& texts) {
  using R = typename T::Record;
  const std::string table(T::Name);
  std::vector<R> rows;
  std::vector<CsvRecord> records;
  try {
    records = ParseCsv(text);
  } catch (const CsvError& e) {
    findings.push_back({table, 0, {}, e.what()});
    return rows;
  }
  if (records.empty()) {
    findings.push_back({table, 0, {}, "no header row"});
    return rows;
  }
  // column[i]: index of field i's cell in a record.
  std::vector<int> column(FieldCount<R>(), -1);
  bool headerOk = true;
  const auto& header = records.front().cells;
  for (std::size_t c = 0; c < header.size(); ++c) {
    int fieldIndex = -1, i = 0;
    ForEachField<R>([&](const auto& field) {
      if (field.name == header[c]) fieldIndex = i;
      ++i;
    });
    if (fieldIndex < 0) {
      findings.push_back({table, 0, header[c], "header names no field of " + std::string(R::Name)});
      headerOk = false;
    } else if (column[fieldIndex] >= 0) {
      findings.push_back({table, 0, header[c], "column appears twice"});
      headerOk = false;
    } else {
      column[fieldIndex] = static_cast<int>(c);
    }
  }
  int i = 0;
  ForEachField<R>([&](const auto& field) {
    if (column[i++] < 0) {
      findings.push_back({table, 0, std::string(field.name), "column missing"});
      headerOk = false;
    }
  });
  if (!headerOk) return rows;

  for (std::size_t r = 1; r < records.size(); ++r) {
    const int row = static_cast<int>(r);
    const auto& cells = records[r].cells;
    if (cells.size() != header.size()) {
      findings.push_back(
          {table,
           row,
           {},
           std::to_string(cells.size()) + " cells, the header has " + std::to_string(header.size())});
      continue;
    }
    R record;
    bool ok = true;
    int f = 0;
    ForEachField<R>([&](const auto& field) {
      if (auto error = ParseField(cells[static_cast<std::size_t>(column[f++])], record.*field.member, texts)) {
        findings.push_back({table, row, std::string(field.name), *error});
        ok = false;
      }
    });
    if (ok) rows.push_back(std::move(record));
  }
  return rows;
}

// The CSV text of `rows`: a header of the field names in file order, then one record per row.
template <ConfigRecord R>
std::string FormatTableCsv(std::span<const R> rows) {
  std::vector<std::vector<std::string>> records(1);
  ForEachField<R>([&](const auto& field) { records[0].emplace_back(field.name); });
  for (const R& row : rows) {
    auto& cells = records.emplace_back();
    ForEachField<R>([&](const auto& field) { cells.push_back(FormatCell(row.*field.member)); });
  }
  return WriteCsv(records);
}

// Reads every table's CSV from `dir`. A missing file, a file that names no table
// and every cell that does not parse become findings.
ContentTables ReadContentDirectory(const std::filesystem::path& dir, Findings& findings);

// The table asset bytes of table T from its rows (row count, then the rows).
template <ConfigTable T>
std::vector<std::uint8_t> EncodeRows(const ContentTables& content) {
  return EncodeTable(content.Rows<T>());
}

// Table asset bytes by asset key.
using AssetBytes = std::map<std::string, std::vector<std::uint8_t>>;

// The asset bytes of every table.
AssetBytes EncodeContent(const ContentTables& content);

// A loader of the game's tables over `assets`, which must outlive it; a key
// without bytes throws std::runtime_error.
TableBytesLoader LoaderOver(const AssetBytes& assets);

}  // namespace Velloran::Tools
