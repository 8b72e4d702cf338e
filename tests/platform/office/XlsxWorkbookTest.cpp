/*
 * Tests of XlsxWorkbook: reading and writing cell references, refusing files that are no workbook,
 * sheet indexing and copy naming, writing text, inserting strips, merging, activating tabs,
 * copying and pasting blocks, copying a sheet's related parts, rejecting damaged sheet XML, and
 * growing rows to fit wrapped text. Most tests start from RecordSheetWorkbook, whose first sheet
 * has the merges A1:F1, F3:F4, B5:C6 and B8:F8, and whose second sheet is the summary. Many tests
 * end with SavedAndReopened, so each edit is also checked after a save and a fresh read. SheetIds
 * stay with their sheets while tabs move, so tests compare ids and indices separately.
 */
#include "platform/office/XlsxWorkbook.h"

#include <gtest/gtest.h>

#include <cstring>

#include "XlsxFixtures.h"

using office::CellRange;
using office::OfficeError;
using office::ParseRange;
using office::RangeText;
using office::SheetId;
using office::XlsxWorkbook;
using office_fixtures::RecordSheetWorkbook;
using office_fixtures::TempDir;

namespace {

// Turns each merged area into its A1 text in the order MergedAreas gives them, so comparing two of
// these lists also checks that order.
std::vector<std::string> MergeTexts(const XlsxWorkbook& workbook, SheetId sheet) {
  std::vector<std::string> texts;
  for (const CellRange& m : workbook.MergedAreas(sheet)) texts.push_back(RangeText(m));
  return texts;
}

// Saves the workbook, reads it back and checks every sheet holds what it held.
XlsxWorkbook SavedAndReopened(const XlsxWorkbook& workbook, const TempDir& dir) {
  // The file name is fixed, so each call overwrites the previous save; a test that reads the raw
  // package afterwards relies on this name.
  const std::string path = dir.File("reopened.xlsx");
  workbook.Save(path);
  XlsxWorkbook reopened = XlsxWorkbook::Open(path);
  // Names are compared in tab order, then each sheet's cell texts and merges are compared at the
  // same index.
  EXPECT_EQ(reopened.SheetNames(), workbook.SheetNames());
  for (int i = 1; i <= workbook.SheetCount(); ++i) {
    EXPECT_EQ(reopened.CellTexts(reopened.Sheet(i)), workbook.CellTexts(workbook.Sheet(i))) << "sheet " << i;
    EXPECT_EQ(MergeTexts(reopened, reopened.Sheet(i)), MergeTexts(workbook, workbook.Sheet(i))) << "sheet " << i;
  }
  // The active sheet is compared by its position, not by SheetId.
  EXPECT_EQ(reopened.SheetIndex(reopened.ActiveSheet()), workbook.SheetIndex(workbook.ActiveSheet()));
  return reopened;
}

}  // namespace

// Each case is parsed and then written back: dollar signs are dropped, lower case is accepted and
// reversed corners are ordered, so L88:A45 becomes rows 45..88 and columns 1..12. The fields read
// as row1, column1, row2, column2, as in A10:T10 giving {10, 1, 10, 20}. XFD1048576 is the largest
// cell accepted.
TEST(XlsxWorkbookTest, CellReferencesReadBothWays) {
  const struct {
    const char* text;
    CellRange range;
    const char* written;
  } cases[] = {
      {"A10:T10", {10, 1, 10, 20}, "A10:T10"},  {"B13:AC13", {13, 2, 13, 29}, "B13:AC13"},
      {"$A$1:$L$43", {1, 1, 43, 12}, "A1:L43"}, {"AA80", {80, 27, 80, 27}, "AA80"},
      {"L88:A45", {45, 1, 88, 12}, "A45:L88"},  {"xfd1048576", {1048576, 16384, 1048576, 16384}, "XFD1048576"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRange(c.text), c.range) << c.text;
    EXPECT_EQ(RangeText(c.range), c.written) << c.text;
  }
  // Column numbers map to letters in bijective base 26: 26 is Z, 27 is AA, and 703 = 26·27 + 1 is
  // AAA.
  EXPECT_EQ(office::ColumnLetters(26), "Z");
  EXPECT_EQ(office::ColumnLetters(27), "AA");
  EXPECT_EQ(office::ColumnLetters(703), "AAA");
  // Refused forms: empty, a column or a row alone, row 0, a column past XFD, a half range, an
  // embedded space and a row past 1048576.
  for (const char* bad : {"", "A", "10", "A0", "XFE1", "A1:", "A1:B", "A 1", "A1048577"})
    EXPECT_THROW(ParseRange(bad), OfficeError) << bad;
}

// The package is a valid-looking container whose content types and relationships point at a
// word-processing main part. FromTemplate must throw OfficeError both for it and for a path that
// does not exist.
TEST(XlsxWorkbookTest, WhatIsNoWorkbookIsRefused) {
  TempDir dir("velmora-xlsx-refused");
  office::Package document;
  document.Put("[Content_Types].xml",
               "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
  document.Put("_rels/.rels",
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
               "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
  document.Put("word/document.xml", "<w:document/>");
  document.Write(dir.File("letter.xlsx"));
  for (const std::string& path : {dir.File("missing.xlsx"), dir.File("letter.xlsx")})
    EXPECT_THROW(XlsxWorkbook::FromTemplate(path), OfficeError) << path;
}

// The template on disk must keep its modification time after a workbook opened from it is edited
// and saved elsewhere. Reading it again still shows two sheets and the original 31 in B3.
TEST(XlsxWorkbookTest, TheTemplateIsOnlyRead) {
  TempDir dir("velmora-xlsx-template");
  const std::string path = dir.File("template.xlsx");
  RecordSheetWorkbook().Save(path);
  const auto before = std::filesystem::last_write_time(path);
  XlsxWorkbook workbook = XlsxWorkbook::FromTemplate(path);
  workbook.WriteCell(workbook.Sheet(1), 3, 2, "99");
  workbook.CopySheetAfter(workbook.Sheet(1));
  workbook.Save(dir.File("report.xlsx"));
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
  const XlsxWorkbook reread = XlsxWorkbook::Open(path);
  EXPECT_EQ(reread.SheetCount(), 2);
  EXPECT_EQ(reread.CellText(reread.Sheet(1), 3, 2), "31");
}

// Valid indices run from 1 to SheetCount; 0, negatives and SheetCount + 1 all throw.
TEST(XlsxWorkbookTest, SheetsAreCountedFromOneAndRefusedBeyond) {
  XlsxWorkbook workbook = RecordSheetWorkbook();
  EXPECT_EQ(workbook.SheetCount(), 2);
  EXPECT_EQ(workbook.SheetName(workbook.Sheet(2)), "汇总");
  for (int index : {0, 3, -1}) EXPECT_THROW(workbook.Sheet(index), OfficeError) << index;
}

// A copy takes the copied sheet's name without any " (n)" suffix, plus " (n)" with the lowest n
// from 2 upward that no sheet uses, compared ignoring case. For example, "data (2)" blocks "Data
// (2)", so the copy of Data becomes "Data (3)". Names are cut to fit 31 characters counted as
// characters, not bytes: 27 characters plus " (2)" for both the Latin and the Chinese case. Each
// copy is inserted right after sheet 1, so three copies read (4), (3), (2) in tab order.
TEST(XlsxWorkbookTest, SheetCopiesGetNamesUniqueRegardlessOfCase) {
  const std::string name31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde";
  const std::string chinese31 = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一";
  const struct {
    std::string sheets;  // the template's sheets, the first one copied
    int copies;
    std::vector<std::string> names;  // after the copies, in tab order
  } cases[] = {
      {"sheet | 记录表\n", 3, {"记录表", "记录表 (4)", "记录表 (3)", "记录表 (2)"}},
      {"sheet | Data\nsheet | data (2)\n", 1, {"Data", "Data (3)", "data (2)"}},
      {"sheet | Data (2)\nsheet | Data\n", 1, {"Data (2)", "Data (3)", "Data"}},
      {"sheet | " + name31 + "\n", 1, {name31, "ABCDEFGHIJKLMNOPQRSTUVWXYZa (2)"}},
      {"sheet | " + chinese31 + "\n", 1, {chinese31, "一二三四五六七八九十一二三四五六七八九十一二三四五六七 (2)"}},
  };
  for (const auto& c : cases) {
    // The description starts with a workbook line and lists one sheet line per sheet, in tab
    // order.
    XlsxWorkbook workbook =
        XlsxWorkbook::FromPackage(report_templates::BuildTemplate("workbook\n" + c.sheets, "Names.xlsx"));
    for (int i = 0; i < c.copies; ++i) workbook.CopySheetAfter(workbook.Sheet(1));
    EXPECT_EQ(workbook.SheetNames(), c.names) << c.sheets;
  }
}

// Copying the first sheet must reproduce its cells, merges, styles, row heights, column widths,
// orientation and print area. It must leave the copy independent, move only the sheets after it
// and keep SheetIds valid.
TEST(XlsxWorkbookTest, ASheetCopyKeepsTheSheetAndShiftsTheOnesAfterIt) {
  TempDir dir("velmora-xlsx-copy");
  XlsxWorkbook workbook = RecordSheetWorkbook();
  const SheetId original = workbook.Sheet(1), summary = workbook.Sheet(2);
  workbook.WriteCell(original, 3, 5, "33.3");
  // CopySheetAfter returns the new sheet's id. The summary moves from index 2 to 3 but keeps its
  // SheetId.
  const SheetId copy = workbook.CopySheetAfter(original);

  EXPECT_EQ(workbook.SheetNames(), (std::vector<std::string>{"记录表", "记录表 (2)", "汇总"}));
  EXPECT_EQ(workbook.Sheet(2), copy);
  EXPECT_EQ(workbook.Sheet(3), summary);
  EXPECT_EQ(workbook.CellTexts(copy), workbook.CellTexts(original));
  EXPECT_EQ(MergeTexts(workbook, copy), MergeTexts(workbook, original));
  for (const auto& [row, column] : {std::pair{1, 1}, {3, 2}, {8, 3}})
    EXPECT_EQ(workbook.CellStyle(copy, row, column), workbook.CellStyle(original, row, column));
  EXPECT_EQ(workbook.RowHeight(copy, 1), 24);
  EXPECT_EQ(workbook.ColumnWidth(copy, 3), 9.5);
  EXPECT_EQ(workbook.Orientation(copy), "landscape");
  // Sheet-local names: the copy gets its own print area, the summary keeps its.
  EXPECT_EQ(workbook.PrintArea(copy), "'记录表 (2)'!$A$1:$F$12");
  EXPECT_EQ(workbook.PrintArea(original), "'记录表'!$A$1:$F$12");
  EXPECT_EQ(workbook.PrintArea(summary), "'汇总'!$A$1:$C$3");
  // Two selected tabs would open grouped.
  EXPECT_TRUE(workbook.TabSelected(original));
  EXPECT_FALSE(workbook.TabSelected(copy));
  // Copying does not change which sheet is active.
  EXPECT_EQ(workbook.ActiveSheet(), original);

  // The copy is a sheet of its own.
  workbook.WriteCell(copy, 3, 5, "40.0");
  EXPECT_EQ(workbook.CellText(original, 3, 5), "33.3");
  // Print areas are checked again after the reload at the indices the sheets now hold.
  XlsxWorkbook reopened = SavedAndReopened(workbook, dir);
  EXPECT_EQ(reopened.PrintArea(reopened.Sheet(3)), "'汇总'!$A$1:$C$3");
  EXPECT_EQ(reopened.PrintArea(reopened.Sheet(2)), "'记录表 (2)'!$A$1:$F$12");
}

// Print areas are sheet-local names; after copies, copies of copies and an intermediate ToPackage,
// each must still name its own sheet with that sheet's own range.
TEST(XlsxWorkbookTest, PrintAreasFollowTheirSheetsThroughCopiesOfCopies) {
  TempDir dir("velmora-xlsx-names");
  XlsxWorkbook workbook = RecordSheetWorkbook();
  const SheetId original = workbook.Sheet(1);
  const SheetId first = workbook.CopySheetAfter(original);
  // Inserted directly after the original, this second copy takes tab 2 and the name "(3)".
  workbook.CopySheetAfter(original);  // lands before the first copy
  workbook.ToPackage();               // a save in the middle numbers the names as they stand
  // Copying "记录表 (2)" strips its suffix, finds (2) and (3) taken and yields "(4)", placed right
  // after the first copy.
  workbook.CopySheetAfter(first);     // a copy of a copy, before the summary
  const std::vector<std::string> names{"记录表", "记录表 (3)", "记录表 (2)", "记录表 (4)", "汇总"};
  ASSERT_EQ(workbook.SheetNames(), names);

  XlsxWorkbook reopened = SavedAndReopened(workbook, dir);
  for (int index = 1; index <= 5; ++index) {
    // Only the summary at index 5 has the smaller area. Each expected name is quoted in
    // apostrophes because the sheet names contain spaces or non-ASCII text.
    const std::string area = index == 5 ? "$A$1:$C$3" : "$A$1:$F$12";
    const std::string expected = "'" + names[index - 1] + "'!" + area;
    EXPECT_EQ(workbook.PrintArea(workbook.Sheet(index)), expected);
    EXPECT_EQ(reopened.PrintArea(reopened.Sheet(index)), expected);
  }
}

// WriteCell stores text as given: numbers, dates, fraction-like and formula-like texts stay text.
// Leading and trailing spaces, CR, LF and tab survive, and "_x0041_" stays literal. The control
// characters 0x01 and 0x1F are dropped.
TEST(XlsxWorkbookTest, CellsTakeTextExactlyAsGiven) {
  TempDir dir("velmora-xlsx-text");
  const struct {
    std::string written, read;
  } cases[] = {
      {"2.50", "2.50"},       {"80/80", "80/80"},           {"2025-03-01", "2025-03-01"},
      {"=1+1", "=1+1"},       {" 两端空格 ", " 两端空格 "}, {"a\r\nb\tc", "a\r\nb\tc"},
      {"_x0041_", "_x0041_"}, {"x\x01y\x1Fz", "xyz"},       {"C30", "C30"},
  };
  XlsxWorkbook workbook = RecordSheetWorkbook();
  const SheetId sheet = workbook.Sheet(1);
  // A nonzero style makes the later check that writing keeps the grid format meaningful.
  const int gridStyle = workbook.CellStyle(sheet, 3, 2);
  ASSERT_NE(gridStyle, 0);
  // The cases fill B3 downward, one row each, reusing existing grid cells.
  int row = 3;
  for (const auto& c : cases) {
    workbook.WriteCell(sheet, row, 2, c.written);
    EXPECT_EQ(workbook.CellText(sheet, row, 2), c.read);
    ++row;
  }
  // The grid's format stays on the cells written into it.
  EXPECT_EQ(workbook.CellStyle(sheet, 3, 2), gridStyle);
  EXPECT_EQ(workbook.CellStyle(sheet, 6, 2), gridStyle);

  XlsxWorkbook reopened = SavedAndReopened(workbook, dir);
  row = 3;
  for (const auto& c : cases) EXPECT_EQ(reopened.CellText(reopened.Sheet(1), row++, 2), c.read) << c.written;
  // A text cell, not a number the spreadsheet would show as 2.5.
  const office::Package saved = office::Package::Read(dir.File("reopened.xlsx"));
  const std::string sheetXml = saved.Get("xl/worksheets/sheet1.xml");
  const size_t start = sheetXml.find("<c r=\"B3\"");
  ASSERT_NE(start, std::string::npos);
  // Takes the text from B3's opening tag up to its closing tag, so the type check cannot match
  // another cell.
  const std::string cellXml = sheetXml.substr(start, sheetXml.find("</c>", start) - start);
  EXPECT_NE(cellXml.find(" t=\"s\""), std::string::npos) << cellXml;
  EXPECT_NE(saved.Get("xl/sharedStrings.xml").find(">2.50</t>"), std::string::npos);
}

// Each strip over A4:F4 pushes the cells and merges of columns A–F at row 4 and below down one
// row, while columns outside the strip stay put. Two strips move the old A4 to A6 and B5:C6 to
// B7:C8. F3:F4 starts above the strip and reaches into it, so it grows to F3:F6. Row heights are
// not moved. The print area grows by two rows to F14.
TEST(XlsxWorkbookTest, AStripMovesCellsAndMergesInItsColumnsOnly) {
  TempDir dir("velmora-xlsx-strip");
  XlsxWorkbook workbook = RecordSheetWorkbook();
  const SheetId sheet = workbook.Sheet(1);
  const int gridStyle = workbook.CellStyle(sheet, 4, 1);
  workbook.InsertStrip(sheet, ParseRange("A4:F4"));
  workbook.InsertStrip(sheet, ParseRange("A4:F4"));

  const struct {
    const char* cell;
    const char* text;
  } cells[] = {
      {"A3", "1"}, {"B3", "31"}, {"A4", ""},      {"A5", ""},   {"A6", "2"},
      {"A7", "3"}, {"A8", "4"},  {"A10", "结果"}, {"H5", "外"},  // column H lies outside the strip
  };
  for (const auto& c : cells) {
    const CellRange at = ParseRange(c.cell);
    EXPECT_EQ(workbook.CellText(sheet, at.row1, at.column1), c.text) << c.cell;
  }
  // Above the strip nothing moves, inside it merges move, one reaching into it grows.
  EXPECT_EQ(MergeTexts(workbook, sheet), (std::vector<std::string>{"A1:F1", "F3:F6", "B7:C8", "B10:F10"}));
  // The new cells are formatted like the cells below them; heights stay with the rows.
  EXPECT_EQ(workbook.CellStyle(sheet, 4, 1), gridStyle);
  EXPECT_EQ(workbook.CellStyle(sheet, 5, 4), gridStyle);
  // Row 4 keeps its height while row 7 reads 0, the sheet's default, although cells from shorter
  // rows moved there.
  EXPECT_EQ(workbook.RowHeight(sheet, 4), 18);
  EXPECT_EQ(workbook.RowHeight(sheet, 7), 0);
  EXPECT_EQ(workbook.PrintArea(sheet), "'记录表'!$A$1:$F$14");
  SavedAndReopened(workbook, dir);
}

// A strip is refused when a merge at or below its top row crosses one of its column edges. A
// refused insert must throw OfficeError and leave texts and merges as they were; accepted cases
// are only checked for not throwing.
TEST(XlsxWorkbookTest, AStripAMergedAreaCrossesIsRefusedAndChangesNothing) {
  const struct {
    const char* strip;
    bool refused;
  } cases[] = {
      {"A4:F4", false},  // every merge at or below row 4 lies inside A–F
      {"A2:F2", false},  // A1:F1 crosses no edge below row 2
      {"A4:C4", true},   // B8:F8 crosses C|D
      {"A4:E4", true},   // B8:F8 crosses E|F
      {"C4:F4", true},   // B5:C6 crosses B|C
      {"A9:A9", false},  // below every merge of column A
      {"G1:H5", false},  // beside them
  };
  // A fresh workbook per case keeps one case's strip from affecting the next.
  for (const auto& c : cases) {
    XlsxWorkbook workbook = RecordSheetWorkbook();
    const SheetId sheet = workbook.Sheet(1);
    const auto texts = workbook.CellTexts(sheet);
    const auto merges = MergeTexts(workbook, sheet);
    if (c.refused) {
      EXPECT_THROW(workbook.InsertStrip(sheet, ParseRange(c.strip)), OfficeError) << c.strip;
      EXPECT_EQ(workbook.CellTexts(sheet), texts) << c.strip;
      EXPECT_EQ(MergeTexts(workbook, sheet), merges) << c.strip;
    } else {
      EXPECT_NO_THROW(workbook.InsertStrip(sheet, ParseRange(c.strip))) << c.strip;
    }
  }
}

// Merging keeps only the top-left cell's text and clears every other cell in the range. Existing
// merges that intersect the new one are removed first, while the others keep their order.
TEST(XlsxWorkbookTest, AMergeKeepsTheTopLeftValue) {
  TempDir dir("velmora-xlsx-merge");
  const struct {
    const char* range;
    std::vector<std::string> texts;  // A3..A6 then B3, C3 afterwards
    std::vector<std::string> merges;
  } cases[] = {
      {"A3:A6", {"1", "", "", "", "31", "32"}, {"A1:F1", "A3:A6", "F3:F4", "B5:C6", "B8:F8"}},
      // Intersecting merges are dissolved first.
      {"B3:C5", {"1", "2", "3", "4", "31", ""}, {"A1:F1", "B3:C5", "F3:F4", "B8:F8"}},
      // An empty top-left stays empty and still clears the others.
      {"A2:A3", {"", "2", "3", "4", "31", "32"}, {"A1:F1", "A2:A3", "F3:F4", "B5:C6", "B8:F8"}},
  };
  for (const auto& c : cases) {
    XlsxWorkbook workbook = RecordSheetWorkbook();
    const SheetId sheet = workbook.Sheet(1);
    // Clearing A2 gives the third case an empty top-left cell.
    workbook.WriteCell(sheet, 2, 1, "");
    workbook.Merge(sheet, ParseRange(c.range));
    const std::vector<std::string> texts = {workbook.CellText(sheet, 3, 1), workbook.CellText(sheet, 4, 1),
                                            workbook.CellText(sheet, 5, 1), workbook.CellText(sheet, 6, 1),
                                            workbook.CellText(sheet, 3, 2), workbook.CellText(sheet, 3, 3)};
    EXPECT_EQ(texts, c.texts) << c.range;
    EXPECT_EQ(MergeTexts(workbook, sheet), c.merges) << c.range;
    SavedAndReopened(workbook, dir);
  }
}

// Activate makes one sheet active and leaves its tab the only one selected, both before and after
// a save.
TEST(XlsxWorkbookTest, ActivateShowsOneSheetAloneSelected) {
  TempDir dir("velmora-xlsx-activate");
  XlsxWorkbook workbook = RecordSheetWorkbook();
  workbook.CopySheetAfter(workbook.Sheet(1));
  workbook.Activate(workbook.Sheet(3));
  EXPECT_EQ(workbook.ActiveSheet(), workbook.Sheet(3));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(workbook.TabSelected(workbook.Sheet(i)), i == 3) << i;
  XlsxWorkbook reopened = SavedAndReopened(workbook, dir);
  EXPECT_TRUE(reopened.TabSelected(reopened.Sheet(3)));
  EXPECT_FALSE(reopened.TabSelected(reopened.Sheet(1)));
}

// CopyRange takes a snapshot of cells, styles, merges and row heights. Paste writes it at the
// target's top-left, including empty cells, and removes merges already in the target area, such as
// A14:B14 here.
TEST(XlsxWorkbookTest, APastedBlockKeepsStylesMergesAndHeights) {
  TempDir dir("velmora-xlsx-paste");
  XlsxWorkbook workbook = RecordSheetWorkbook();
  const SheetId sheet = workbook.Sheet(1);
  // Paste before any CopyRange has nothing to paste and throws.
  EXPECT_THROW(workbook.Paste(sheet, ParseRange("A10")), OfficeError);  // nothing copied yet
  workbook.Merge(sheet, ParseRange("A14:B14"));                         // in the way of the first paste
  workbook.WriteCell(sheet, 15, 5, "旧");                               // overwritten by an empty cell of the block
  workbook.CopyRange(sheet, ParseRange("A1:F9"));
  // Written after the copy, so the pasted blocks must still hold the old value 1.
  workbook.WriteCell(sheet, 3, 1, "copied before this");
  workbook.Paste(sheet, ParseRange("A11:F19"));
  // A target given as a single cell is enough: the block takes its own size from there.
  workbook.Paste(sheet, ParseRange("A21"));

  for (int top : {11, 21}) {
    EXPECT_EQ(workbook.CellText(sheet, top, 1), "回弹记录表") << top;
    EXPECT_EQ(workbook.CellText(sheet, top + 2, 1), "1") << top;
    EXPECT_EQ(workbook.CellText(sheet, top + 2, 2), "31") << top;
    EXPECT_EQ(workbook.CellText(sheet, top + 4, 5), "") << top;
    EXPECT_EQ(workbook.CellText(sheet, top + 7, 1), "结果") << top;
    // Offsets within the nine-row block: each pasted cell's style must equal the style of the
    // copied cell at the same offset.
    for (const auto& [row, column] : {std::pair{1, 1}, {2, 3}, {3, 2}, {6, 6}, {8, 4}})
      EXPECT_EQ(workbook.CellStyle(sheet, top + row - 1, column), workbook.CellStyle(sheet, row, column));
    EXPECT_EQ(workbook.RowHeight(sheet, top), 24) << top;
    EXPECT_EQ(workbook.RowHeight(sheet, top + 3), 18) << top;
  }
  EXPECT_EQ(workbook.CellText(sheet, 3, 1), "copied before this");
  // Each pasted block brings the four source merges shifted by 10 and 20 rows, and A14:B14 is
  // gone.
  EXPECT_EQ(MergeTexts(workbook, sheet),
            (std::vector<std::string>{"A1:F1", "F3:F4", "B5:C6", "B8:F8", "A11:F11", "F13:F14", "B15:C16", "B18:F18",
                                      "A21:F21", "F23:F24", "B25:C26", "B28:F28"}));
  SavedAndReopened(workbook, dir);
}

// A copied sheet gets its own duplicate of the printer settings binary, under the next free number
// and referenced by an absolute target. The drawing relationship and drawing element are left out
// of the copy, while the original keeps both.
TEST(XlsxWorkbookTest, ASheetCopyGetsItsOwnPrinterSettingsAndNoSharedDrawing) {
  TempDir dir("velmora-xlsx-related");
  // A template as a spreadsheet saves it: printer settings and a drawing beside sheet 1.
  office::Package package = office_fixtures::RecordSheetPackage();
  std::string sheetXml = package.Get("xl/worksheets/sheet1.xml");
  // The lengths 11 and 12 are those of the replaced texts "<pageSetup " and "</worksheet>".
  sheetXml.replace(sheetXml.find("<pageSetup "), 11, "<pageSetup r:id=\"rId1\" ");
  sheetXml.replace(sheetXml.find("</worksheet>"), 12, "<drawing r:id=\"rId2\"/></worksheet>");
  package.Put("xl/worksheets/sheet1.xml", sheetXml);
  package.Put("xl/worksheets/_rels/sheet1.xml.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "printerSettings\" Target=\"../printerSettings/printerSettings1.bin\"/>"
              "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
              "drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>");
  package.Put("xl/printerSettings/printerSettings1.bin", std::string("DEVMODE\0A4", 10));
  package.Put("xl/drawings/drawing1.xml", "<xdr:wsDr xmlns:xdr=\"x\"/>");

  XlsxWorkbook workbook = XlsxWorkbook::FromPackage(package);
  workbook.CopySheetAfter(workbook.Sheet(1));
  workbook.Save(dir.File("copied.xlsx"));
  const office::Package saved = office::Package::Read(dir.File("copied.xlsx"));
  // The copy is written as sheet3.xml, after the parts of the two existing sheets.
  const std::string copyRels = saved.Get("xl/worksheets/_rels/sheet3.xml.rels");
  EXPECT_NE(copyRels.find("/xl/printerSettings/printerSettings2.bin"), std::string::npos) << copyRels;
  EXPECT_EQ(copyRels.find("drawing"), std::string::npos) << copyRels;
  EXPECT_EQ(saved.Get("xl/printerSettings/printerSettings2.bin"), std::string("DEVMODE\0A4", 10));
  const std::string copyXml = saved.Get("xl/worksheets/sheet3.xml");
  // The copy's pageSetup keeps its r:id="rId1", which now resolves to the duplicated settings.
  EXPECT_NE(copyXml.find("r:id=\"rId1\""), std::string::npos);
  EXPECT_EQ(copyXml.find("<drawing"), std::string::npos);
  // The original keeps both.
  EXPECT_NE(saved.Get("xl/worksheets/sheet1.xml").find("<drawing r:id=\"rId2\"/>"), std::string::npos);
  SavedAndReopened(workbook, dir);
}

namespace {

// The record sheet with its first sheet's rows replaced by `rows`.
office::Package RecordSheetWithRows(const std::string& rows) {
  // Replaces everything from the opening "<sheetData" tag through its closing tag, so the opening
  // tag's attributes go too.
  office::Package package = office_fixtures::RecordSheetPackage();
  const std::string part = "xl/worksheets/sheet1.xml";
  std::string xml = package.Get(part);
  const size_t from = xml.find("<sheetData");
  const size_t end = xml.find("</sheetData>");
  EXPECT_NE(from, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  xml.replace(from, end + std::strlen("</sheetData>") - from, "<sheetData>" + rows + "</sheetData>");
  package.Put(part, xml);
  return package;
}

}  // namespace

// A damaged sheet would have strip insertion move a cell it already moved, or
// address past the sheet's edge: it is refused, with the sheet and the place.
TEST(XlsxWorkbookTest, RowsAndCellsOutOfOrderTwiceOrOffTheSheetAreRefused) {
  const struct {
    const char* rows;
    const char* message;
  } cases[] = {
      {"<row r=\"5\"><c r=\"A5\"/></row><row r=\"5\"><c r=\"B5\"/></row>", "工作表的行重复或顺序错乱：记录表，第5行"},
      {"<row r=\"7\"/><row r=\"5\"/>", "工作表的行重复或顺序错乱：记录表，第5行"},
      {"<row r=\"3\"/><row/><row r=\"4\"/>", "工作表的行重复或顺序错乱：记录表，第4行"},
      {"<row r=\"5\"><c r=\"B5\"/><c r=\"B5\"/></row>", "工作表的单元格重复或顺序错乱：记录表，B5"},
      {"<row r=\"5\"><c r=\"C5\"/><c r=\"A5\"/></row>", "工作表的单元格重复或顺序错乱：记录表，A5"},
      {"<row r=\"5\"><c r=\"B5\"/><c/><c r=\"C5\"/></row>", "工作表的单元格重复或顺序错乱：记录表，C5"},
      {"<row r=\"5\"><c r=\"A6\"/></row>", "工作表的单元格位置无效：记录表，第5行"},
      {"<row r=\"1048577\"/>", "工作表的行号无效：记录表，第0行之后"},
      {"<row r=\"2147483647\"/>", "工作表的行号无效：记录表，第0行之后"},
      {"<row r=\"99999999999999999999\"/>", "工作表的行号无效：记录表，第0行之后"},
      {"<row r=\"2\"/><row r=\"-1\"/>", "工作表的行号无效：记录表，第2行之后"},
      {"<row r=\"5x\"/>", "工作表的行号无效：记录表，第0行之后"},
      {"<row r=\"5\"><c r=\"A2147483647\"/></row>", "工作表的单元格位置无效：记录表，第5行"},
      {"<row r=\"5\"><c r=\"XFE5\"/></row>", "工作表的单元格位置无效：记录表，第5行"},
      {"<row r=\"5\"><c r=\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA5\"/></row>", "工作表的单元格位置无效：记录表，第5行"},
      {"<row r=\"5\"><c r=\"XFD5\"/><c/></row>", "工作表的单元格超出范围：记录表，第5行"},
  };
  // Each damaged package must throw OfficeError with exactly the expected message; acceptance is
  // reported as a failure.
  for (const auto& c : cases) {
    try {
      XlsxWorkbook::FromPackage(RecordSheetWithRows(c.rows), "damaged.xlsx");
      ADD_FAILURE() << "accepted: " << c.rows;
    } catch (const OfficeError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.rows;
    }
  }
}

// A first row without r is row 1 and a cell without r follows its neighbour, so the cell after B3
// is C3. The last cell of the sheet, XFD1048576, is accepted. A strip at XFD1048575 is refused
// because it would push that cell off the sheet. A strip over A2:F2 moves B3 and C3 to row 4 but
// leaves A1 and the far corner alone.
TEST(XlsxWorkbookTest, ImplicitPositionsAndTheSheetsLastCellAreRead) {
  XlsxWorkbook workbook = XlsxWorkbook::FromPackage(
      RecordSheetWithRows("<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>"
                          "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>b</t></is></c>"
                          "<c t=\"inlineStr\"><is><t>c</t></is></c></row>"
                          "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>z</t></is></c></row>"),
      "edges.xlsx");
  const SheetId sheet = workbook.Sheet(1);
  EXPECT_EQ(workbook.CellTexts(sheet), (std::vector<std::string>{"A1=a", "B3=b", "C3=c", "XFD1048576=z"}));
  // The last row is full: nothing can move below it.
  EXPECT_THROW(workbook.InsertStrip(sheet, CellRange{1048575, 16384, 1048575, 16384}), OfficeError);
  workbook.InsertStrip(sheet, CellRange{2, 1, 2, 6});
  EXPECT_EQ(workbook.CellTexts(sheet), (std::vector<std::string>{"A1=a", "B4=b", "C4=c", "XFD1048576=z"}));
}

// Copies and pasted blocks are kept aside and written as text; whatever is
// done to them, read from them or saved, the file must be the tree's, byte
// for byte.
TEST(XlsxWorkbookTest, CopiesAndBlocksKeptAsideSaveAsTheTreeWould) {
  TempDir dir("velmora-xlsx-aside");
  std::vector<office::Package> saved;
  std::vector<std::vector<std::string>> seen;
  for (const bool tree : {false, true}) {
    XlsxWorkbook::BuildCopiesOnTree(tree);
    XlsxWorkbook workbook = RecordSheetWorkbook();
    const SheetId first = workbook.Sheet(1);
    const SheetId a = workbook.CopySheetAfter(first);
    const SheetId b = workbook.CopySheetAfter(first);
    workbook.WriteCell(first, 3, 2, "changed after the copies");
    const SheetId c = workbook.CopySheetAfter(first);
    std::vector<std::string> read;
    for (const SheetId sheet : {a, b, c}) {
      workbook.WriteCell(sheet, 2, 1, "头<&>");
      workbook.InsertStrip(sheet, ParseRange("A4:F4"));
      workbook.WriteCell(sheet, 4, 2, "\t新行\n");
      workbook.WriteCell(sheet, 5, 3, "合并前");
      // The merge also clears C5's text, so this exercises clearing inside a copy kept aside.
      workbook.Merge(sheet, ParseRange("B4:C5"));  // clears the cell written at C5
      workbook.WriteCell(sheet, 40, 9, "远处");
    }
    read.push_back(workbook.CellText(b, 4, 2));  // builds b in the middle of the work
    workbook.InsertStrip(b, ParseRange("A4:F4"));
    workbook.WriteCell(b, 4, 2, "after reading");
    // d copies a, which has edits of its own, and is placed right after a.
    const SheetId d = workbook.CopySheetAfter(a);  // a copy of a copy
    workbook.WriteCell(d, 1, 1, "");

    workbook.CopyRange(first, ParseRange("A1:F9"));
    // The block pasted at A60 spans rows 60–68 and the one at A70 rows 70–78, leaving row 69
    // between them for the write to A69.
    workbook.Paste(c, ParseRange("A60"));  // rows no one has used
    workbook.Paste(c, ParseRange("A70"));
    // This paste lands over rows the sheet already holds, unlike the two before it.
    workbook.Paste(c, ParseRange("A3"));   // over rows the sheet has
    workbook.WriteCell(c, 62, 2, "块内");
    workbook.WriteCell(c, 65, 4, "块内空处");
    workbook.WriteCell(c, 69, 1, "块间");
    workbook.WriteCell(c, 71, 1, "第二块");
    // A second write to the same pasted cell must replace the first.
    workbook.WriteCell(c, 62, 2, "块内第二次");
    read.push_back(workbook.CellText(c, 69, 1));
    workbook.Paste(c, ParseRange("A80"));
    workbook.WriteCell(c, 81, 1, "第三块");
    saved.push_back(workbook.ToPackage());
    seen.push_back(read);
    XlsxWorkbook::BuildCopiesOnTree(false);
  }
  // b's B4 holds the text written after the first strip; the later strip and write come after the
  // read. A69 holds the text written between the two pasted blocks.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"\t新行\n", "块间"}));
  ASSERT_EQ(saved[0].PartNames(), saved[1].PartNames());
  for (const std::string& part : saved[0].PartNames())
    EXPECT_TRUE(saved[0].Get(part) == saved[1].Get(part)) << part;
}

// A summary's member rows: only a row whose wrapping cell needs more lines
// than the row holds grows, to the lines its text needs, also where the row
// was pasted from a formatted one; merged cells count their whole width.
TEST(XlsxWorkbookTest, RowsGrowToTheLinesTheirWrappedTextsNeed) {
  TempDir dir("velmora-xlsx-fit");
  XlsxWorkbook workbook = XlsxWorkbook::FromPackage(report_templates::BuildTemplate(
      "workbook\nfont 宋体 10\nstyle name border wrap\nstyle plain border\nsheet | 汇总\n"
      "width A 26\nwidth B 6\nheight 6 30\nfill A2:A12 name\nfill B2:B12 plain\nmerge A7:B7\nmerge A8:A9\n",
      "Fit.xlsx"));
  const SheetId sheet = workbook.Sheet(1);
  const std::string twoLines = "M004一层框架梁东段北侧梁M004";  // 26 characters of 10-point digits hold 12 of them
  const struct {
    int row, column;
    const char* text;
    double height;  // 0: the sheet's default
  } cases[] = {
      {2, 1, "M001梁M001", 0},
      {3, 1, twoLines.c_str(), 28.5},
      {4, 2, twoLines.c_str(), 0},              // a cell that does not wrap
      {5, 1, "一\n二\n三\n四", 55.5},
      {6, 1, "一\n二", 30},                     // the row's own height holds two lines
      {7, 1, twoLines.c_str(), 0},              // merged over both columns: room for it
      {8, 1, twoLines.c_str(), 0},              // merged over two rows: they share it
      {11, 1, twoLines.c_str(), 0},             // not asked for
  };
  for (const auto& c : cases) workbook.WriteCell(sheet, c.row, c.column, c.text);
  // A row pasted where the sheet had none, as a summary's further members get theirs.
  workbook.CopyRange(sheet, ParseRange("A12:B12"));
  workbook.Paste(sheet, ParseRange("A20"));
  workbook.WriteCell(sheet, 20, 1, twoLines);

  // Only rows 2 to 10 are fitted here, so row 11 is left at the default.
  workbook.GrowRowsToFit(sheet, 2, 10);
  // Row 20 came from a paste of row 12, and fitting it alone must still grow it to two lines.
  workbook.GrowRowsToFit(sheet, 20, 20);
  const XlsxWorkbook reopened = SavedAndReopened(workbook, dir);
  for (const auto& c : cases) {
    EXPECT_EQ(workbook.RowHeight(sheet, c.row), c.height) << "row " << c.row;
    EXPECT_EQ(reopened.RowHeight(reopened.Sheet(1), c.row), c.height) << "row " << c.row;
  }
  EXPECT_EQ(reopened.RowHeight(reopened.Sheet(1), 20), 28.5);
  EXPECT_EQ(reopened.CellText(reopened.Sheet(1), 20, 1), twoLines);
}
