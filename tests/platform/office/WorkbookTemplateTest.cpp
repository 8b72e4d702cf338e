#include "platform/office/WorkbookTemplate.h"

#include <gtest/gtest.h>

#include <set>

#include "XlsxFixtures.h"

using office::BuildWorkbookTemplate;
using office::OfficeError;
using office::XlsxWorkbook;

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

TEST(WorkbookTemplateTest, ABrokenDescriptionIsRefusedNamingItsLine) {
  const struct {
    const char* description;
    const char* line;  // the line the message names
  } cases[] = {
      {"sheet \"a\"\nshade A1\n", "第2行"},                       // unknown command
      {"cell A1 \"x\"\n", "第1行"},                               // no sheet yet
      {"sheet \"a\"\ncell A1 grid \"x\"\n", "第2行"},             // undefined style
      {"sheet \"a\"\ncell 1A \"x\"\n", "第2行"},                  // no cell reference
      {"sheet \"a\"\ncell A1 \"x\n", "第2行"},                    // unclosed quote
      {"sheet \"a\"\nmerge A1:B2\nmerge B2:C3\n", "第3行"},       // overlapping merges
      {"sheet \"a\"\nmerge A1:A1\n", "第2行"},                    // a one-cell merge
      {"sheet \"a\"\ncell B1 \"x\"\nmerge A1:B1\n", "第3行"},     // text hidden under a merge
      {"sheet \"a\"\nmerge A5:B5\nstrip B3:D3\n", "第3行"},       // a merge crosses the strip's edge
      {"sheet \"a/b\"\n", "第1行"},                               // forbidden character
      {"sheet \"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef\"\n", "第1行"},  // 32 characters
      {"sheet \"Data\"\nsheet \"DATA\"\n", "第2行"},              // the same name regardless of case
      {"sheet \"a\"\nwidth A:B wide\n", "第2行"},                 // no number
      {"sheet \"a\"\nfont \"宋体\" 11\n", "第2行"},               // the font after a sheet
      {"style s bold\nstyle s wrap\nsheet \"a\"\n", "第2行"},     // a style twice
  };
  for (const auto& c : cases) {
    try {
      BuildWorkbookTemplate(c.description);
      ADD_FAILURE() << "accepted: " << c.description;
    } catch (const OfficeError& error) {
      EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << c.description << " → " << error.what();
    }
  }
  EXPECT_THROW(BuildWorkbookTemplate("# nothing but a comment\n"), OfficeError);
}
