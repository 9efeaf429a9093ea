/*
 * Reads CSV text into records and writes records back as CSV. The parser walks the text once,
 * character by character, with flags for being inside quotes, just past a closing quote, and
 * having seen anything on the current record. The writer quotes whatever the parser would
 * otherwise split or misread.
 */
#include "tools/core/csv.h"

namespace Velloran::Tools {

std::vector<CsvRecord> ParseCsv(std::string_view text) {
  // Left in place, the mark would become part of the first header name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<CsvRecord> records;
  CsvRecord current;
  std::string cell;
  int line = 1;
  bool inQuotes = false;
  bool afterQuote = false;  // the cell's closing quote was read
  // Tells a blank line from a record of empty cells: "," alone gives two empty cells, and a quoted
  // empty cell gives one.
  bool recordHasContent = false;
  current.line = 1;

  auto endCell = [&] {
    current.cells.push_back(std::move(cell));
    // A moved-from string has an unspecified value, so it is cleared before reuse.
    cell.clear();
    afterQuote = false;
  };
  auto endRecord = [&] {
    endCell();
    if (recordHasContent) records.push_back(std::move(current));
    current = CsvRecord{};
    recordHasContent = false;
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          inQuotes = false;
          afterQuote = true;
        }
      } else {
        // Line breaks inside quotes advance `line` but not current.line, which keeps the record's
        // starting line.
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    // The CR of a CRLF pair is dropped and the LF ends the record; a lone CR ends it by itself.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      endRecord();
      ++line;
      current.line = line;
      continue;
    }
    if (c == ',') {
      endCell();
      recordHasContent = true;
      continue;
    }
    // Separators were handled above, so whatever arrives here is stray text, even a space before
    // the next comma.
    if (afterQuote) throw CsvError(line, "text after the closing quote of a cell");
    // A quote opens a quoted cell only at its start; in 5"x it is an ordinary character.
    if (c == '"' && cell.empty()) {
      inQuotes = true;
      recordHasContent = true;
      continue;
    }
    cell += c;
    recordHasContent = true;
  }
  if (inQuotes) throw CsvError(current.line, "quoted cell is never closed");
  // Closes a last record that has no line end; after a final line end the record is blank and
  // dropped.
  endRecord();
  return records;
}

namespace {

bool NeedsQuotes(std::string_view cell) {
  return cell.find_first_of(",\"\r\n") != std::string_view::npos ||
         (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
}

}  // namespace

std::string WriteCsv(const std::vector<std::vector<std::string>>& records) {
  std::string out;
  for (const auto& record : records) {
    // A lone empty cell would read back as a blank line, which is skipped.
    if (record.size() == 1 && record[0].empty()) {
      out += "\"\"\n";
      continue;
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i != 0) out += ',';
      const std::string& cell = record[i];
      if (!NeedsQuotes(cell)) {
        out += cell;
        continue;
      }
      out += '"';
      for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    }
    out += '\n';
  }
  return out;
}

}  // namespace Velloran::Tools
