/*
 * Covers the path from a spreadsheet's text to table rows and back, from the bottom up. ParseCsv
 * and WriteCsv handle records and quoting, ParseCell and FormatCell turn one cell into a typed
 * value and back, and ParseTableCsv and FormatTableCsv combine them for whole tables. Two promises
 * are tested throughout: a value that is written reads back the same, and a problem is reported
 * with its place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tools/core/cell_format.h"
#include "tools/core/content_tables.h"
#include "tools/core/csv.h"

namespace Velloran::Tools {
namespace {

TEST(Csv, ReadsWhatASpreadsheetWrites) {
  const std::string text =
      "\xEF\xBB\xBFKey,Text\r\n"
      "a,\"with, comma\"\r\n"
      "\r\n"
      "b,\"say \"\"hi\"\"\"\n"
      "c,\"two\nlines\"\n"
      "d,\n";
  const auto records = ParseCsv(text);
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].cells, (std::vector<std::string>{"Key", "Text"}));
  EXPECT_EQ(records[1].cells[1], "with, comma");
  EXPECT_EQ(records[2].cells[1], "say \"hi\"");
  // Skipped lines still count, so the reported number is the one an editor shows.
  EXPECT_EQ(records[2].line, 4);
  EXPECT_EQ(records[3].cells[1], "two\nlines");
  // A comma at the end of a line means one more cell, which is empty.
  EXPECT_EQ(records[4].cells, (std::vector<std::string>{"d", ""}));
  EXPECT_EQ(records[4].line, 7);
}

TEST(Csv, MalformedQuotesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
  };
  // The first quote is never closed, and the error names the line where it opened, not the end of
  // the text. In the second case a character follows the closing quote.
  const Case cases[] = {{"a,b\n1,\"open\n", 2}, {"a,b\n1,\"x\"y\n", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseCsv(c.text);
      FAIL();
    } catch (const CsvError& e) {
      EXPECT_EQ(e.Line(), c.line);
    }
  }
}

TEST(Csv, WritingThenReadingGivesTheSameCells) {
  // The second record is a single empty cell. Written plainly it would be a blank line, which the
  // reader skips, so the writer has to make it distinct.
  const std::vector<std::vector<std::string>> records = {
      {"plain", "with,comma", "quote\"d", " padded ", "multi\nline", ""}, {""}};
  const auto back = ParseCsv(WriteCsv(records));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].cells, records[0]);
  EXPECT_EQ(back[1].cells, records[1]);
}

TEST(CellFormat, ParsesEachKindAndRejectsBadText) {
  std::int32_t i = 0;
  // ParseCell returns an error text or nothing, so EXPECT_FALSE means that the cell was accepted.
  // Blanks around a number are allowed.
  EXPECT_FALSE(ParseCell(" -12 ", i));
  EXPECT_EQ(i, -12);
  // One above the largest 32-bit integer: it must be refused and not wrap around.
  EXPECT_TRUE(ParseCell("2147483648", i));
  EXPECT_TRUE(ParseCell("12x", i));
  EXPECT_TRUE(ParseCell("", i));
  std::int64_t l = 0;
  EXPECT_FALSE(ParseCell("34359738368", l));
  EXPECT_EQ(l, 34359738368);
  bool b = false;
  EXPECT_FALSE(ParseCell("TRUE", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(ParseCell("yes", b));
  std::vector<std::int32_t> list;
  EXPECT_FALSE(ParseCell("1; 300;-1", list));
  EXPECT_EQ(list, (std::vector<std::int32_t>{1, 300, -1}));
  // An empty cell is an empty list and also clears the old items, whereas an empty number is an
  // error, as is an empty item between two separators.
  EXPECT_FALSE(ParseCell("", list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(ParseCell("1;;2", list));
  CurrencyType currency{};
  EXPECT_FALSE(ParseCell("Gem", currency));
  EXPECT_EQ(currency, CurrencyType::Gem);
  // An enum cell may hold a number without a name. Names are case-sensitive, so "gem" fails, and
  // the message lists the valid ones.
  EXPECT_FALSE(ParseCell("7", currency));
  EXPECT_EQ(EnumNumber(currency), 7);
  const auto error = ParseCell("gem", currency);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("None, Money, Gem"), std::string::npos) << *error;
  std::string text;
  EXPECT_FALSE(ParseCell("Caf\xC3\xA9 \xE5\x85\xB3", text));
  EXPECT_EQ(text, "Caf\xC3\xA9 \xE5\x85\xB3");
  // The game's reader would turn these into U+FFFD, so the asset would not dump back to its source.
  for (const char* bad : {"Reset\xB2Star", "\xC3", "\xED\xA0\x80"}) {
    // The three samples are a continuation byte without a lead, a lead byte without its
    // continuation, and an encoded surrogate.
    const auto textError = ParseCell(bad, text);
    ASSERT_TRUE(textError) << bad;
    EXPECT_NE(textError->find("is not UTF-8 text"), std::string::npos) << *textError;
  }
}

TEST(CellFormat, NumbersRoundTripExactly) {
  for (float f : {0.1f, 1.5f, 2.3f, 1e-7f, 3.4028235e38f, -0.0f, 16777217.0f}) {
    float back = 0;
    ASSERT_FALSE(ParseCell(FormatCell(f), back)) << FormatCell(f);
    // The bits are compared because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << FormatCell(f);
  }
  for (double d : {0.1, 2e9, 1e308, 5e-324}) {
    double back = 0;
    ASSERT_FALSE(ParseCell(FormatCell(d), back));
    EXPECT_EQ(back, d);
  }
  struct Text {
    double value;
    const char* text;
  };
  // Written out in full in the range a table holds, in exponent form only far outside it.
  for (const Text& t : {Text{500000, "500000"}, Text{2e9, "2000000000"}, Text{1e20, "100000000000000000000"},
                        Text{0.25, "0.25"}, Text{1e-6, "0.000001"}, Text{0, "0"}, Text{-1.5, "-1.5"},
                        Text{1e21, "1e+21"}, Text{1e308, "1e+308"}, Text{5e-324, "5e-324"}}) {
    EXPECT_EQ(FormatCell(t.value), t.text);
  }
  // Floats are formatted as floats. Widened to double first, 2.3f would print as 2.299999952 and
  // more digits.
  EXPECT_EQ(FormatCell(1e6f), "1000000");
  EXPECT_EQ(FormatCell(2.3f), "2.3");
  EXPECT_EQ(FormatCell(16777216.0f), "16777216");
  EXPECT_EQ(FormatCell(std::vector<std::int32_t>{25, 50}), "25;50");
  EXPECT_EQ(FormatCell(static_cast<ERewardInfoType>(9)), "9");
  EXPECT_EQ(FormatCell(true), "true");
}

TEST(TableSource, HeaderInAnyOrderAndEveryProblemLocated) {
  Findings findings;
  RowStorage texts;
  // Columns are matched by name: the cells 0, 7, 6 go to NextId, Id and PreId.
  const auto rows = ParseTableCsv<TbUnit>("NextId,Id,PreId\n0,7,6\n", findings, texts);
  ASSERT_TRUE(findings.empty());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Id, 7);
  EXPECT_EQ(rows[0].PreId, 6);

  struct Case {
    const char* name;
    const char* csv;
    int row;
    const char* field;
  };
  // Row 0 stands for a problem of the header or of the file as a whole, such as a quote that is
  // never closed. The row "2,one,0" is reported as row 2 with its field, while a row with too few
  // cells has no single field to name.
  const Case cases[] = {
      {"unknown column", "Id,PreId,NextId,Extra\n1,0,0,x\n", 0, "Extra"},
      {"missing column", "Id,PreId\n1,0\n", 0, "NextId"},
      {"column twice", "Id,PreId,NextId,Id\n1,0,0,1\n", 0, "Id"},
      {"bad number", "Id,PreId,NextId\n1,0,0\n2,one,0\n", 2, "PreId"},
      {"too few cells", "Id,PreId,NextId\n1,0\n", 1, ""},
      {"unclosed quote", "Id,PreId,NextId\n1,0,\"0\n", 0, ""},
      {"empty file", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Findings found;
    ParseTableCsv<TbUnit>(c.csv, found, texts);
    // The list is new for each case, so one fault must give exactly one finding.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].table, "TbUnit");
    EXPECT_EQ(found[0].row, c.row);
    EXPECT_EQ(found[0].field, c.field);
  }
  Findings enumFindings;
  ParseTableCsv<TbRewardInfo>("Id,Type,PrefabType,Img1Path,IntValue1\n1,Gold,One,Icon,5\n", enumFindings, texts);
  ASSERT_EQ(enumFindings.size(), 1u);
  // The first 35 characters end inside the quoted cell value: they cover table, row and field, and
  // show that the message repeats the bad text without fixing the rest of its wording.
  EXPECT_EQ(enumFindings[0].ToString().substr(0, 35), "TbRewardInfo row 1, field Type: \"Go");
}

TEST(TableSource, CsvOfRowsReadsBackToTheSameRows) {
  // The texts contain a comma, quotes and a line break, the characters that need quoting in CSV.
  std::vector<DocResearchItem> items(2);
  items[0].Id = 1;
  items[0].Title = "Fresh, \"new\" food";
  items[0].Desc = "line one\nline two";
  items[0].Cost = 2e9;
  items[0].AddValue = 0.1f;
  items[1].Id = 2;
  // A type number without a name must survive as a number.
  items[1].Type = static_cast<ResearchItemType>(42);
  const std::string csv = FormatTableCsv(std::span<const DocResearchItem>(items));
  Findings findings;
  RowStorage texts;
  const auto back = ParseTableCsv<TbResearchItem>(csv, findings, texts);
  ASSERT_TRUE(findings.empty()) << findings.front().ToString();
  // Comparing the encoded bytes covers the encoded fields at once, including those left at their
  // defaults.
  EXPECT_EQ(EncodeTable(back), EncodeTable(items));
}

}  // namespace
}  // namespace Velloran::Tools
