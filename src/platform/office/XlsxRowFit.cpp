// Rows grown to the lines their wrapped texts need, as the spreadsheet fits a
// row when text is typed into it: office suites opening a saved workbook keep
// the stored heights, and a text wrapped in too low a row is printed over
// the rows around it.
#include <algorithm>
#include <cmath>

#include "platform/office/TextFit.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

namespace {

constexpr double kDefaultColumnWidth = 8.43;  // characters, when the sheet names none
constexpr double kCellInset = 4;              // points the cell keeps free beside its text
constexpr double kRowInset = 1.5;             // points a fitted row adds below its lines
constexpr double kHighestRow = 409;           // points

// What the fit needs of a cell format: the size its text is set in and whether it wraps.
struct CellLook {
  double points;
  bool wraps;
};

struct Looks {
  double defaultPoints = 11;
  std::vector<CellLook> formats;  // by style index
  CellLook Of(int style) const {
    if (style >= 0 && style < static_cast<int>(formats.size())) return formats[static_cast<size_t>(style)];
    return {defaultPoints, false};
  }
};

Looks ReadLooks(const Package& package, const std::string& part) {
  Looks looks;
  if (part.empty() || !package.Has(part)) return looks;
  const std::unique_ptr<pugi::xml_document> styles = ParseXml(package.Get(part), part);
  const pugi::xml_node sheet = styles->child("styleSheet");
  std::vector<double> fonts;
  for (pugi::xml_node font : sheet.child("fonts").children("font"))
    fonts.push_back(font.child("sz").attribute("val").as_double(0));
  if (!fonts.empty() && fonts[0] > 0) looks.defaultPoints = fonts[0];
  for (pugi::xml_node xf : sheet.child("cellXfs").children("xf")) {
    const auto font = static_cast<size_t>(xf.attribute("fontId").as_int(0));
    const double points = font < fonts.size() && fonts[font] > 0 ? fonts[font] : looks.defaultPoints;
    const pugi::xml_node alignment = xf.child("alignment");
    const bool wraps = alignment.attribute("wrapText").as_bool() && !alignment.attribute("shrinkToFit").as_bool() &&
                       alignment.attribute("textRotation").as_int(0) == 0;
    looks.formats.push_back({points, wraps});
  }
  return looks;
}

}  // namespace

void XlsxWorkbook::GrowRowsToFit(SheetId sheet, int firstRow, int lastRow) {
  Impl& w = *impl_;
  w.Part(sheet);
  const Looks looks = ReadLooks(w.package, w.stylesPart);
  const pugi::xml_node format = w.Worksheet(sheet).child("sheetFormatPr");
  const double defaultHeight =
      format.attribute("defaultRowHeight").as_double(LineHeight(looks.defaultPoints) + kRowInset);
  const double defaultWidth = format.attribute("defaultColWidth").as_double(kDefaultColumnWidth);
  // A column's width in characters of the workbook's digits, each about half an em of its font.
  const double pointsPerCharacter = looks.defaultPoints / 2;
  auto columnPoints = [&](int column) {
    const double width = ColumnWidth(sheet, column);
    return (width > 0 ? width : defaultWidth) * pointsPerCharacter;
  };
  std::vector<CellRange> merges;
  for (const CellRange& m : w.Merges(sheet))
    if (m.row2 >= firstRow && m.row1 <= lastRow) merges.push_back(m);

  for (int row = std::max(firstRow, 1); row <= lastRow; ++row) {
    pugi::xml_node r = w.FindRow(sheet, row, false);
    if (!r) continue;
    const double height = r.attribute("ht") ? r.attribute("ht").as_double() : defaultHeight;
    double needed = 0;
    for (pugi::xml_node c : r.children("c")) {
      const std::string text = w.CellText(c);
      if (text.empty()) continue;
      const int column = ColumnOfCell(c);
      const int style = c.attribute("s") ? c.attribute("s").as_int() : w.InheritedStyle(sheet, row, column);
      const CellLook look = looks.Of(style);
      if (!look.wraps) continue;
      CellRange area{row, column, row, column};
      for (const CellRange& m : merges)
        if (m.row1 <= row && row <= m.row2 && m.column1 <= column && column <= m.column2) area = m;
      // Hidden under a merge, or sharing its lines with other rows.
      if (area.row1 != row || area.column1 != column || area.Rows() > 1) continue;
      double width = -kCellInset;
      for (int k = area.column1; k <= area.column2; ++k) width += columnPoints(k);
      const int lines = WrappedLines(text, std::max(width, 0.0) / look.points);
      const double line = LineHeight(look.points);
      const int held = std::max(1, static_cast<int>(std::floor(height / line + 0.01)));
      if (lines > held) needed = std::max(needed, lines * line + kRowInset);
    }
    if (needed <= height) continue;
    w.Changing(sheet);
    r.remove_attribute("ht");
    r.remove_attribute("customHeight");
    r.append_attribute("ht") = std::min(kHighestRow, std::ceil(needed * 4) / 4);
    r.append_attribute("customHeight") = 1;
  }
}

}  // namespace office
