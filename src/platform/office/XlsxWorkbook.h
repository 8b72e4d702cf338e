#pragma once
// One spreadsheet workbook held in memory, with the operations the workbook
// reports drive: sheets in tab order, sheet copies, text cells, strip
// insertion, merged areas, the active sheet, and a private clipboard for a
// block of cells. A call the spreadsheet would refuse throws OfficeError
// naming what is missing.
//
// Sheets are reached through SheetId handles: a handle names one sheet
// whatever is copied in before it.
#include <memory>
#include <string>
#include <vector>

#include "platform/office/Package.h"

namespace office {

using SheetId = int;

// A rectangle of cells, rows and columns counted from 1.
struct CellRange {
  int row1 = 1, column1 = 1, row2 = 1, column2 = 1;
  int Rows() const { return row2 - row1 + 1; }
  int Columns() const { return column2 - column1 + 1; }
  bool operator==(const CellRange&) const = default;
};

// "A" = 1, "Z" = 26, "AA" = 27; throws OfficeError on anything else.
int ColumnNumber(const std::string& letters);
std::string ColumnLetters(int column);
// "A10:T10", "B13", "$A$1:$L$43" → the rectangle (corners in any order);
// throws OfficeError when the text is no cell reference.
CellRange ParseRange(const std::string& text);
// "A10:T10"; one cell as "A10".
std::string RangeText(const CellRange& range);

class XlsxWorkbook {
 public:
  XlsxWorkbook(XlsxWorkbook&&) noexcept;
  XlsxWorkbook& operator=(XlsxWorkbook&&) noexcept;
  ~XlsxWorkbook();

  // A new workbook from a template (.xlsx or .xltx): the template is only
  // read, the workbook gets the workbook's content type. Throws when the file
  // is missing or no spreadsheet package.
  static XlsxWorkbook FromTemplate(const std::string& path);
  // The same from a package already in memory (a freshly built template).
  static XlsxWorkbook FromPackage(Package package, const std::string& name = "workbook");
  // Reads a saved workbook back (tests).
  static XlsxWorkbook Open(const std::string& path) { return FromTemplate(path); }

  // Sheet copies are kept as the sheet they copy and what is done to them
  // since, and written as text built once per distinct shape. Tests turn this
  // on to build every copy on the tree instead and compare the two.
  static void BuildCopiesOnTree(bool on);

  // Writes the workbook to `path` (complete or not at all).
  void Save(const std::string& path) const;
  Package ToPackage() const;

  // ---- sheets ----
  int SheetCount() const;
  SheetId Sheet(int index) const;  // in tab order from 1; throws beyond the count
  int SheetIndex(SheetId sheet) const;
  std::string SheetName(SheetId sheet) const;
  std::vector<std::string> SheetNames() const;  // in tab order
  // Worksheet.Copy(After = sheet): the copy, with a new name unique regardless
  // of case, lands right after `sheet`; returns it.
  SheetId CopySheetAfter(SheetId sheet);
  // Makes the sheet the one shown when the workbook opens, the only selected tab.
  void Activate(SheetId sheet);
  SheetId ActiveSheet() const;
  bool TabSelected(SheetId sheet) const;

  // ---- cells ----
  // Puts `text` into the cell as a text cell exactly as given (no number or
  // date conversion), keeping the cell's style. Characters XML cannot hold
  // are dropped.
  void WriteCell(SheetId sheet, int row, int column, const std::string& text);
  // Range.Insert(shift down, format from below) on a strip of cells: in the
  // strip's columns, the cells from its top row down move down by its height,
  // merged areas there move (or grow when they reach into it from above), the
  // new cells take the format of the cells below them, row heights stay with
  // the rows and a print area the moved cells fall in grows with them. A
  // merged area crossing the strip's left or right edge at or below its top
  // row is refused, and nothing changes.
  void InsertStrip(SheetId sheet, const CellRange& strip);
  // Range.Merge: one merged area; areas it intersects are dissolved first,
  // the top-left cell keeps its value, the others are cleared (their formats
  // stay). A one-cell range changes nothing.
  void Merge(SheetId sheet, const CellRange& range);
  // Range.Copy to the workbook's private clipboard, then Worksheet.Paste with
  // the block's top-left at `destination`'s top-left.
  void CopyRange(SheetId sheet, const CellRange& block);
  void Paste(SheetId sheet, const CellRange& destination);
  // Rows.AutoFit on rows firstRow..lastRow, growing only: a row whose
  // wrapping cells need more lines than its height holds gets the height
  // they need; the others keep theirs. Office suites opening a workbook do
  // not fit its rows, so a wrapped text would spill into the rows around it.
  void GrowRowsToFit(SheetId sheet, int firstRow, int lastRow);

  // ---- reading back (tests) ----
  std::string CellText(SheetId sheet, int row, int column) const;  // "" when empty
  int CellStyle(SheetId sheet, int row, int column) const;         // style index, 0 default
  std::vector<CellRange> MergedAreas(SheetId sheet) const;         // sorted by top-left
  double RowHeight(SheetId sheet, int row) const;                  // 0: default height
  double ColumnWidth(SheetId sheet, int column) const;             // 0: default width
  std::string PrintArea(SheetId sheet) const;                      // "" when none
  std::string Orientation(SheetId sheet) const;                    // "" when not set
  // Every non-empty cell of the sheet as "A1=text", row by row (tests compare
  // whole sheets with it).
  std::vector<std::string> CellTexts(SheetId sheet) const;

 private:
  struct Impl;
  explicit XlsxWorkbook(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace office
