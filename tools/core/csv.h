#pragma once
// CSV as a spreadsheet writes it: comma-separated cells, cells with commas,
// quotes or line breaks in double quotes (a quote inside doubled), LF or CRLF
// line ends, an optional UTF-8 byte order mark. Blank lines are skipped.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velloran::Tools {

struct CsvRecord {
  int line = 0;  // 1-based line of the file where the record starts
  std::vector<std::string> cells;
};

class CsvError : public std::runtime_error {
 public:
  CsvError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int Line() const noexcept { return line_; }

 private:
  int line_;
};

// Throws CsvError for a quoted cell that is never closed or text after a closing quote.
std::vector<CsvRecord> ParseCsv(std::string_view text);

// One record per line, cells quoted only where needed, LF line ends.
std::string WriteCsv(const std::vector<std::vector<std::string>>& records);

}  // namespace Velloran::Tools
