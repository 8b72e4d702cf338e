/*
 * Holds the A1-style conversions between column letters, column numbers and range text, and the
 * workbook handle that owns its Impl. A workbook is loaded from a package or a template path, and
 * Load runs before the handle exists. Saving goes through SavedParts in both cases: ToPackage
 * joins each part's pieces into a copy of the package, while Save hands the producers to
 * Package::Write. The readers at the end report what the sheet trees hold, with 0 or an empty
 * string standing for anything absent.
 */
#include "platform/office/XlsxWorkbook.h"

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

using namespace xlsx;

// ---- A1-style helpers ----

int ColumnNumber(const std::string& letters) {
  // Appending row 1 lets the cell parser validate the letters, so "AB" is read as AB1 and gives
  // column 28.
  const auto position = ParseCell(letters + "1");
  if (!position) throw OfficeError("无效的列：" + letters);
  return position->column;
}

std::string ColumnLetters(int column) {
  if (column < 1 || column > kMaxColumns) throw OfficeError("无效的列号：" + std::to_string(column));
  std::string letters;
  // Bijective base 26 with no zero digit: 28 yields 'B' from (27 % 26), then column becomes 27 /
  // 26 = 1, which yields 'A', giving "AB".
  for (; column > 0; column = (column - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

CellRange ParseRange(const std::string& text) {
  const size_t colon = text.find(':');
  const auto first = ParseCell(text.substr(0, colon));
  const auto last = colon == std::string::npos ? first : ParseCell(text.substr(colon + 1));
  if (!first || !last) throw OfficeError("无效的单元格区域：" + text);
  // Corners are normalized, so "C5:A1" becomes A1:C5, and text without a colon gives a one-cell
  // range.
  return CellRange{std::min(first->row, last->row), std::min(first->column, last->column),
                   std::max(first->row, last->row), std::max(first->column, last->column)};
}

std::string RangeText(const CellRange& range) {
  const std::string first = CellName(range.row1, range.column1);
  // A one-cell range prints as a single name, matching what ParseRange accepts back.
  if (range.row1 == range.row2 && range.column1 == range.column2) return first;
  return first + ":" + CellName(range.row2, range.column2);
}

// ---- the workbook ----

XlsxWorkbook::XlsxWorkbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
XlsxWorkbook::XlsxWorkbook(XlsxWorkbook&&) noexcept = default;
XlsxWorkbook& XlsxWorkbook::operator=(XlsxWorkbook&&) noexcept = default;
XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::BuildCopiesOnTree(bool on) { treePathOnly = on; }

XlsxWorkbook XlsxWorkbook::FromTemplate(const std::string& path) { return FromPackage(Package::Read(path), path); }

XlsxWorkbook XlsxWorkbook::FromPackage(Package package, const std::string& name) {
  auto impl = std::make_unique<Impl>();
  impl->package = std::move(package);
  impl->name = name;
  impl->Load();
  return XlsxWorkbook(std::move(impl));
}

Package XlsxWorkbook::ToPackage() const {
  Package package = impl_->package;
  std::string piece;
  for (const ProducedPart& part : impl_->SavedParts()) {
    std::string text;
    const PartPieces pieces = part.producer();
    // The piece buffer is cleared before each call because a producer appends to it and returns
    // whether more remains.
    for (bool more = true; more;) {
      piece.clear();
      more = pieces(piece);
      text += piece;
    }
    package.Put(part.name, std::move(text));
  }
  return package;
}

// The parts are produced while the package is written, not joined in memory first.
void XlsxWorkbook::Save(const std::string& path) const { impl_->package.Write(path, impl_->SavedParts()); }

// ---- reading back ----

std::string XlsxWorkbook::CellText(SheetId sheet, int row, int column) const {
  return impl_->CellText(impl_->FindCell(sheet, row, column, false));
}

int XlsxWorkbook::CellStyle(SheetId sheet, int row, int column) const {
  pugi::xml_node cell = impl_->FindCell(sheet, row, column, false);
  // A cell that exists but has no s attribute gives style 0; only an absent cell falls back to the
  // inherited style.
  return cell ? cell.attribute("s").as_int() : impl_->InheritedStyle(sheet, row, column);
}

std::vector<CellRange> XlsxWorkbook::MergedAreas(SheetId sheet) const { return SortedByTopLeft(impl_->Merges(sheet)); }

double XlsxWorkbook::RowHeight(SheetId sheet, int row) const {
  return impl_->FindRow(sheet, row, false).attribute("ht").as_double();
}

double XlsxWorkbook::ColumnWidth(SheetId sheet, int column) const {
  for (pugi::xml_node col : impl_->Worksheet(sheet).child("cols").children("col"))
    if (col.attribute("min").as_int() <= column && column <= col.attribute("max").as_int())
      return col.attribute("width").as_double();
  // The first col entry covering the column wins, and 0 means no width is set, which GrowRowsToFit
  // replaces with the sheet's default.
  return 0;
}

std::string XlsxWorkbook::PrintArea(SheetId sheet) const { return impl_->PrintAreaName(sheet).text().get(); }

std::string XlsxWorkbook::Orientation(SheetId sheet) const {
  return impl_->Worksheet(sheet).child("pageSetup").attribute("orientation").value();
}

std::vector<std::string> XlsxWorkbook::CellTexts(SheetId sheet) const {
  std::vector<std::string> texts;
  for (pugi::xml_node row : impl_->SheetData(sheet).children("row"))
    for (pugi::xml_node cell : row.children("c")) {
      const std::string text = impl_->CellText(cell);
      // Entries take the form "B3=text" in document order, and empty cells are left out.
      if (!text.empty()) texts.push_back(CellName(RowOf(row), ColumnOfCell(cell)) + "=" + text);
    }
  return texts;
}

}  // namespace office
