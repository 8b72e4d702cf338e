// The template tool's workbook kind (tools/WorkbookTemplate.cpp).
#include <gtest/gtest.h>

#include <set>

#include "ReportTemplates.h"
#include "XlsxFixtures.h"
#include "platform/ProgramDirectory.h"

using office::XlsxWorkbook;
using report_templates::BuildTemplate;
using report_templates::DescriptionError;

TEST(WorkbookTemplateTest, ADescriptionBecomesItsSheets) {
  const XlsxWorkbook workbook = office_fixtures::RecordSheetWorkbook();
  EXPECT_EQ(workbook.SheetNames(), (std::vector<std::string>{"记录表", "汇总"}));
  const office::SheetId sheet = workbook.Sheet(1);
  EXPECT_EQ(workbook.CellTexts(sheet),
            (std::vector<std::string>{"A1=回弹记录表", "A2=测区", "B2=R1", "C2=R2", "D2=碳化", "E2=强度", "F2=备注",
                                      "A3=1", "B3=31", "C3=32", "D3=0.5", "A4=2", "A5=3", "H5=外", "A6=4", "A8=结果"}));
  EXPECT_EQ(workbook.MergedAreas(sheet).size(), 4u);
  EXPECT_EQ(workbook.ColumnWidth(sheet, 1), 6);
  EXPECT_EQ(workbook.ColumnWidth(sheet, 6), 9.5);
  EXPECT_EQ(workbook.RowHeight(sheet, 5), 18);
  EXPECT_EQ(workbook.Orientation(sheet), "landscape");
  EXPECT_EQ(workbook.PrintArea(sheet), "'记录表'!$A$1:$F$12");
  // Styled cells: the title, the headings, the grid and the result line differ.
  const int title = workbook.CellStyle(sheet, 1, 1), head = workbook.CellStyle(sheet, 2, 1),
            grid = workbook.CellStyle(sheet, 3, 1), result = workbook.CellStyle(sheet, 8, 3);
  EXPECT_EQ((std::set<int>{title, head, grid, result}).size(), 4u);
  EXPECT_EQ(workbook.CellStyle(sheet, 6, 6), grid);
  EXPECT_EQ(workbook.CellStyle(sheet, 7, 1), 0);
  EXPECT_TRUE(workbook.TabSelected(sheet));
  EXPECT_FALSE(workbook.TabSelected(workbook.Sheet(2)));
}

TEST(WorkbookTemplateTest, CellTextsKeepTheirBlanksAndEscapes) {
  const XlsxWorkbook workbook = XlsxWorkbook::FromPackage(BuildTemplate(
      "workbook\nsheet | 表\ncell A1 |  两端空格 \nacross A2 | a\\nb |  | c\\td\\\\\ndown A3 | x | y\n", "T.xlsx"));
  EXPECT_EQ(workbook.CellTexts(workbook.Sheet(1)),
            (std::vector<std::string>{"A1= 两端空格 ", "A2=a\nb", "C2=c\td\\", "A3=x", "A4=y"}));
}

TEST(WorkbookTemplateTest, ABrokenDescriptionIsRefusedNamingItsLine) {
  const struct {
    const char* description;  // after the kind line
    const char* line;         // the line the message names
  } cases[] = {
      {"sheet | a\nshade A1\n", "line 3"},                       // unknown keyword
      {"cell A1 | x\n", "line 2"},                               // no sheet yet
      {"sheet | a\ncell A1 grid | x\n", "line 3"},               // undefined style
      {"sheet | a\ncell 1A | x\n", "line 3"},                    // no cell reference
      {"sheet | a\ncell A1\n", "line 3"},                        // no text
      {"sheet | a\nmerge A1:B2\nmerge B2:C3\n", "line 4"},       // overlapping merges
      {"sheet | a\nmerge A1:A1\n", "line 3"},                    // a one-cell merge
      {"sheet | a\ncell B1 | x\nmerge A1:B1\n", "line 4"},       // text hidden under a merge
      {"sheet | a\nmerge A5:B5\nstrip B3:D3\n", "line 4"},       // a merge crosses the strip's edge
      {"sheet | a/b\n", "line 2"},                               // forbidden character
      {"sheet | ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef\n", "line 2"},  // 32 characters
      {"sheet | Data\nsheet | DATA\n", "line 3"},                // the same name regardless of case
      {"sheet | a\nwidth A:B wide\n", "line 3"},                 // no number
      {"sheet | a\nfont 宋体 11\n", "line 3"},                   // the font after a sheet
      {"style s bold\nstyle s wrap\nsheet | a\n", "line 3"},     // a style twice
      {"style s bold colour=red\nsheet | a\n", "line 2"},        // unknown option
      {"sheet | a\npage sideways\n", "line 3"},                  // unknown page word
      {"sheet | a\ncell A1 | x\\q\n", "line 3"},                 // unknown escape
      {"sheet | a\nbreak 0\n", "line 3"},                        // no row
      {"sheet | a\nbreak 4 count=3\n", "line 3"},                // several breaks at one row
      {"sheet | a\nbreak 4 every=4 count=2.5\n", "line 3"},      // a part of a break
      {"sheet | a\nbreak 4 every=4 count=1027\n", "line 3"},     // more than a spreadsheet keeps
      {"sheet | a\nbreak 4 every=1048576 count=2\n", "line 3"},  // below the last row
      {"sheet | a\nbreak 4 often=2\n", "line 3"},                // unknown option
  };
  for (const auto& c : cases) {
    try {
      BuildTemplate(std::string("workbook\n") + c.description, "Broken.xlsx");
      ADD_FAILURE() << "accepted: " << c.description;
    } catch (const DescriptionError& error) {
      EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << c.description << " → " << error.what();
    }
  }
  EXPECT_THROW(BuildTemplate("workbook\n# nothing but a comment\n", "Empty.xlsx"), DescriptionError);
  EXPECT_THROW(BuildTemplate("workbook\nsheet | a\n", "Wrong.dotx"), DescriptionError);
}

TEST(WorkbookTemplateTest, PageBreaksAndOnePagePrintingReachTheSheet) {
  const office::Package package = BuildTemplate(
      "workbook\nsheet | 块\npage portrait onepage\nbreak 44 every=44 count=3\nbreak 10\n"
      "sheet | 宽\npage landscape fit\n",
      "Pages.xlsx");
  const std::string blocks = package.Get("xl/worksheets/sheet1.xml"), wide = package.Get("xl/worksheets/sheet2.xml");
  EXPECT_NE(blocks.find("fitToWidth=\"1\" fitToHeight=\"1\""), std::string::npos) << blocks;
  EXPECT_NE(blocks.find("<rowBreaks count=\"4\" manualBreakCount=\"4\"><brk id=\"10\" max=\"16383\" man=\"1\"/>"
                        "<brk id=\"44\" max=\"16383\" man=\"1\"/><brk id=\"88\" max=\"16383\" man=\"1\"/>"
                        "<brk id=\"132\" max=\"16383\" man=\"1\"/></rowBreaks>"),
            std::string::npos)
      << blocks;
  // Breaks follow the page setup, as spreadsheets require.
  EXPECT_LT(blocks.find("<pageSetup"), blocks.find("<rowBreaks"));
  EXPECT_NE(wide.find("fitToWidth=\"1\" fitToHeight=\"0\""), std::string::npos) << wide;
  EXPECT_EQ(wide.find("rowBreaks"), std::string::npos);
}

// Rows to repeat on every printed page sit beside the print area, each named
// for its own sheet.
TEST(WorkbookTemplateTest, TitleRowsRepeatOnEveryPageOfTheirSheet) {
  const office::Package package = BuildTemplate(
      "workbook\nsheet | 记录\nprint A1:F40\nsheet | 汇'总\ntitles 8:12\n", "Titles.xlsx");
  const std::string book = package.Get("xl/workbook.xml");
  EXPECT_NE(book.find("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'记录'!$A$1:$F$40</definedName>"),
            std::string::npos)
      << book;
  EXPECT_NE(book.find("<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"1\">'汇''总'!$8:$12</definedName>"),
            std::string::npos)
      << book;
  EXPECT_THROW(BuildTemplate("workbook\nsheet | a\ntitles 12:8\n", "Bad.xlsx"), DescriptionError);
}

namespace {

// A cell a report writes: empty in the template, and shown (no merged area
// hides it).
bool Writable(const XlsxWorkbook& workbook, office::SheetId sheet, int row, int column) {
  for (const office::CellRange& m : workbook.MergedAreas(sheet))
    if (m.row1 <= row && row <= m.row2 && m.column1 <= column && column <= m.column2 &&
        (row != m.row1 || column != m.column1))
      return false;
  return workbook.CellText(sheet, row, column).empty();
}

}  // namespace

TEST(WorkbookTemplateTest, TheShanghaiWorkbookHoldsItsSummaryAndItsMemberBlock) {
  XlsxWorkbook workbook = XlsxWorkbook::FromTemplate(platform::ProgramDirectory() + "Doc/shanghaiBG.xlsx");
  ASSERT_EQ(workbook.SheetCount(), 2);
  const office::SheetId summary = workbook.Sheet(1), block = workbook.Sheet(2);
  for (const char* cell : {"D3", "J3", "D4", "J4", "D5", "D6"}) {
    const office::CellRange at = office::ParseRange(cell);
    EXPECT_TRUE(Writable(workbook, summary, at.row1, at.column1)) << cell;
  }
  for (int column : {1, 2, 5, 6, 7, 8, 9, 10}) EXPECT_TRUE(Writable(workbook, summary, 13, column)) << column;
  for (const char* cell :
       {"C3", "J3", "C4", "J4", "C23", "G23", "K23", "C24", "G24", "K24", "C25", "K25", "C37", "C38"}) {
    const office::CellRange at = office::ParseRange(cell);
    EXPECT_TRUE(Writable(workbook, block, at.row1, at.column1)) << cell;
  }
  for (int column = 3; column <= 12; ++column) {
    for (int row = 6; row <= 22; ++row) EXPECT_TRUE(Writable(workbook, block, row, column)) << row << "," << column;
    for (int row = 30; row <= 36; ++row) EXPECT_TRUE(Writable(workbook, block, row, column)) << row << "," << column;
  }
  // The block is pasted every 44 rows: none of its merged areas may reach outside it.
  const std::vector<office::CellRange> merges = workbook.MergedAreas(block);
  for (const office::CellRange& m : merges) EXPECT_TRUE(m.row2 <= 43 && m.column2 <= 12) << office::RangeText(m);
  workbook.CopyRange(block, office::ParseRange("A1:L43"));
  workbook.Paste(block, office::ParseRange("A45:L88"));
  workbook.Paste(block, office::ParseRange("A89:L132"));
  EXPECT_EQ(workbook.MergedAreas(block).size(), 3 * merges.size());
  EXPECT_TRUE(Writable(workbook, block, 44 + 37, 3));
  EXPECT_EQ(workbook.CellText(block, 88 + 1, 1), workbook.CellText(block, 1, 1));
}
