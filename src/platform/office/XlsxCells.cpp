// Rows, cells and strips: rows and cells found by position through their
// indexes, text cells written keeping their style, strips inserted with the
// cells, merged areas and print area below them moved down, merges, and the
// private clipboard's block copied and pasted.
#include <algorithm>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

// ---- rows and cells ----
pugi::xml_node XlsxWorkbook::Impl::FindRow(SheetId sheet, int row, bool create) const {
  SheetPart& part = const_cast<Impl*>(this)->Part(sheet);
  if (const auto found = part.rows.find(row); found != part.rows.end()) return found->second;
  if (!create) return {};
  const auto next = part.rows.upper_bound(row);
  pugi::xml_node sheetData = SheetData(sheet);
  pugi::xml_node added =
      next == part.rows.end() ? sheetData.append_child("row") : sheetData.insert_child_before("row", next->second);
  added.append_attribute("r") = row;
  part.rows[row] = added;
  return added;
}

// A row's cells by column, indexed the first time the row is searched:
// a report writes a row's thirty cells one by one.
pugi::xml_node XlsxWorkbook::Impl::FindCellInRow(SheetPart& part, pugi::xml_node row, int column, bool create) {
  if (!row) return {};
  auto [entry, fresh] = part.rowCells.try_emplace(row.internal_object());
  RowCells& cells = entry->second;
  if (fresh)
    for (pugi::xml_node c : row.children("c")) cells.emplace_back(ColumnOfCell(c), c);
  const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const std::pair<int, pugi::xml_node>& c, int col) { return c.first < col; });
  if (at != cells.end() && at->first == column) return at->second;
  if (!create) return {};
  pugi::xml_node added;
  if (at != cells.end()) {
    added = row.insert_child_before("c", at->second);
  } else {
    added = row.insert_child_before("c", row.child("extLst"));
    if (!added) added = row.append_child("c");
  }
  added.append_attribute("r") = CellName(RowOf(row), column).c_str();
  cells.insert(at, {column, added});
  return added;
}

pugi::xml_node XlsxWorkbook::Impl::FindCell(SheetId sheet, int row, int column, bool create) const {
  Impl& self = *const_cast<Impl*>(this);
  pugi::xml_node r = FindRow(sheet, row, create);
  return r ? self.FindCellInRow(self.Part(sheet), r, column, create) : pugi::xml_node();
}

// A cell element placed at (row, column): an existing one there is replaced,
// unless it is one of `pending` (cells still to be moved themselves), which
// only a damaged sheet could bring about.
void XlsxWorkbook::Impl::PlaceCell(SheetId sheet, pugi::xml_node cell, int row, int column,
               const std::unordered_set<pugi::xml_node_struct*>* pending) {
  pugi::xml_node target = FindCell(sheet, row, column, true);
  if (pending && pending->contains(target.internal_object()))
    throw OfficeError("无法插入单元格：单元格 " + CellName(row, column) + " 重复");
  // Both rows' cells change: they are indexed again when next searched.
  Part(sheet).rowCells.erase(cell.parent().internal_object());
  Part(sheet).rowCells.erase(target.parent().internal_object());
  target.parent().insert_move_before(cell, target);
  target.parent().remove_child(target);
  cell.attribute("r").set_value(CellName(row, column).c_str());
}

// The style a new cell takes: its row's when the row is formatted, else its column's.
int XlsxWorkbook::Impl::InheritedStyle(SheetId sheet, int row, int column) const {
  pugi::xml_node r = FindRow(sheet, row, false);
  if (r && r.attribute("customFormat").as_bool()) return r.attribute("s").as_int();
  for (pugi::xml_node col : Worksheet(sheet).child("cols").children("col"))
    if (col.attribute("min").as_int() <= column && column <= col.attribute("max").as_int())
      return col.attribute("style").as_int();
  return 0;
}

void XlsxWorkbook::Impl::ClearValue(pugi::xml_node cell) {
  for (const char* child : {"f", "v", "is"})
    while (pugi::xml_node n = cell.child(child)) cell.remove_child(n);
  for (const char* attribute : {"t", "cm", "vm", "ph"}) cell.remove_attribute(attribute);
}

// A text cell whose <v> holds `value` (a shared string's number), the
// cell's style kept or, for a new cell, inherited.
void XlsxWorkbook::Impl::WriteValue(SheetId sheet, int row, int column, const std::string& value) {
  pugi::xml_node cell = FindCell(sheet, row, column, false);
  if (!cell) {
    const int inherited = InheritedStyle(sheet, row, column);
    cell = FindCell(sheet, row, column, true);
    if (inherited) cell.append_attribute("s") = inherited;
  }
  ClearValue(cell);
  cell.append_attribute("t") = "s";
  cell.append_child("v").text().set(value.c_str());
}

// The cells a merge hides lose their values (their formats stay).
void XlsxWorkbook::Impl::ClearMergedCells(SheetId sheet, const CellRange& range) {
  for (int row = range.row1; row <= range.row2; ++row)
    for (int column = range.column1; column <= range.column2; ++column)
      if (row != range.row1 || column != range.column1)
        if (pugi::xml_node cell = FindCell(sheet, row, column, false)) ClearValue(cell);
}

// Formulas are not carried to other positions (their references would point
// elsewhere); the cell keeps the value last computed.
void XlsxWorkbook::Impl::DropFormula(pugi::xml_node cell) {
  if (!cell.child("f")) return;
  cell.remove_child("f");
  if (std::string(cell.attribute("t").value()) == "str") {
    const std::string value = cell.child("v").text().get();
    cell.remove_child("v");
    cell.attribute("t").set_value("inlineStr");
    pugi::xml_node t = cell.append_child("is").append_child("t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(value.c_str());
  }
}

std::string XlsxWorkbook::Impl::CellText(pugi::xml_node cell) const {
  if (!cell) return "";
  const std::string type = cell.attribute("t").value();
  if (type == "inlineStr") return StringItemText(cell.child("is"));
  const std::string value = cell.child("v").text().get();
  if (type == "s") {
    const auto index = static_cast<size_t>(std::strtoull(value.c_str(), nullptr, 10));
    return value.empty() || index >= sharedStrings.size() ? "" : sharedStrings[index];
  }
  if (type == "b") return value.empty() ? "" : value == "1" ? "TRUE" : "FALSE";
  if (type == "str") return DecodeStoredText(value);
  return value;
}

// ---- merged areas ----
std::vector<CellRange>& XlsxWorkbook::Impl::Merges(SheetId sheet) { return Slot(sheet).merges; }

const std::vector<CellRange>& XlsxWorkbook::Impl::Merges(SheetId sheet) const { return Slot(sheet).merges; }

void XlsxWorkbook::Impl::DissolveMerges(SheetId sheet, const CellRange& range) {
  std::erase_if(Merges(sheet), [&](const CellRange& m) { return Intersects(m, range); });
}

void XlsxWorkbook::WriteCell(SheetId sheet, int row, int column, const std::string& text) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw OfficeError("单元格不存在：行" + std::to_string(row) + "，列" + std::to_string(column));
  Impl::SheetPart& part = impl_->Slot(sheet);
  impl_->Changing(sheet);
  const int value = impl_->SharedString(text);
  if (part.pending) {
    impl_->Record(part.pending->trail, Impl::SheetOp::Write, {row, column, row, column}, value);
    part.pending->lowestRow = std::max(part.pending->lowestRow, row);
    return;
  }
  if (!part.pasted.empty()) {
    auto block = part.pasted.upper_bound(row);
    if (block != part.pasted.begin() && row <= std::prev(block)->second.target.row2) {
      --block;
      impl_->Record(block->second.trail, Impl::SheetOp::Write,
                    {row - block->first, column, row - block->first, column}, value);
      return;
    }
    struct Beside {
      bool& flag;
      ~Beside() { flag = false; }
    } beside{impl_->besideBlocks = true};
    impl_->WriteValue(sheet, row, column, std::to_string(value));
    return;
  }
  impl_->WriteValue(sheet, row, column, std::to_string(value));
}

// The cells of the strip's columns from its top row down move down by its
// height; the new cells take the format of the cells now below them.
void XlsxWorkbook::Impl::MoveStripCells(SheetId sheet, const CellRange& strip) {
  Impl& w = *this;
  const int height = strip.Rows();
  pugi::xml_node sheetData = w.SheetData(sheet);
  std::vector<std::pair<int, pugi::xml_node>> moving;  // (row, cell), the lowest first
  for (pugi::xml_node row : sheetData.children("row")) {
    if (RowOf(row) < strip.row1) continue;
    for (pugi::xml_node cell : row.children("c")) {
      const int column = ColumnOfCell(cell);
      if (strip.column1 <= column && column <= strip.column2) moving.emplace_back(RowOf(row), cell);
    }
  }
  if (!moving.empty() && moving.back().first + height > kMaxRows) throw OfficeError("无法插入单元格：工作表已满");
  std::reverse(moving.begin(), moving.end());
  std::unordered_set<pugi::xml_node_struct*> pending;
  for (const auto& [row, cell] : moving) pending.insert(cell.internal_object());
  for (auto& [row, cell] : moving) {
    pending.erase(cell.internal_object());
    Impl::DropFormula(cell);
    w.PlaceCell(sheet, cell, row + height, ColumnOfCell(cell), &pending);
  }
  // The new cells take the format of the cells now below them.
  for (int column = strip.column1; column <= strip.column2; ++column) {
    pugi::xml_node below = w.FindCell(sheet, strip.row2 + 1, column, false);
    const int style = below.attribute("s").as_int();
    if (!style) continue;
    for (int row = strip.row1; row <= strip.row2; ++row)
      w.FindCell(sheet, row, column, true).append_attribute("s") = style;
  }
}

void XlsxWorkbook::InsertStrip(SheetId sheet, const CellRange& strip) {
  Impl& w = *impl_;
  const int height = strip.Rows();
  for (const CellRange& m : w.Merges(sheet)) {
    const bool crossesEdge = (m.column1 < strip.column1 && strip.column1 <= m.column2) ||
                             (m.column1 <= strip.column2 && strip.column2 < m.column2);
    if (m.row2 >= strip.row1 && crossesEdge)
      throw OfficeError("无法插入单元格：合并区域 " + RangeText(m) + " 跨越 " + RangeText(strip) + " 的边界");
  }
  Impl::SheetPart& part = w.Slot(sheet);
  w.Changing(sheet);
  // A copy not built yet records the move while its cells surely fit; near
  // the sheet's end it is built, and the tree decides.
  if (part.pending && part.pending->lowestRow + height > kMaxRows) w.Build(sheet);
  if (part.pending) {
    w.Record(part.pending->trail, Impl::SheetOp::Strip, strip, 0);
    part.pending->lowestRow += height;
  } else {
    w.MoveStripCells(sheet, strip);
  }
  for (CellRange& m : w.Merges(sheet)) {
    if (m.column1 < strip.column1 || m.column2 > strip.column2 || m.row2 < strip.row1) continue;
    if (m.row1 >= strip.row1) m.row1 += height;
    m.row2 += height;
  }
  // The print area grows with the rows pushed into it, so the moved cells
  // still print.
  if (pugi::xml_node name = w.PrintAreaName(sheet)) {
    const std::string formula = name.text().get();
    const size_t bang = formula.rfind('!');
    if (bang != std::string::npos && formula.find(',') == std::string::npos) {
      try {
        CellRange area = ParseRange(formula.substr(bang + 1));
        const bool overlaps = area.column1 <= strip.column2 && strip.column1 <= area.column2;
        if (overlaps && area.row2 >= strip.row1 && area.row2 + height <= kMaxRows) {
          if (area.row1 > strip.row1 && Contains(CellRange{1, strip.column1, kMaxRows, strip.column2}, area))
            area.row1 += height;
          area.row2 += height;
          const std::string corner1 = "$" + ColumnLetters(area.column1) + "$" + std::to_string(area.row1);
          const std::string corner2 = "$" + ColumnLetters(area.column2) + "$" + std::to_string(area.row2);
          name.text().set((formula.substr(0, bang + 1) + corner1 + ":" + corner2).c_str());
        }
      } catch (const OfficeError&) {
        // a print area of another shape is left as it is
      }
    }
  }
}

void XlsxWorkbook::Merge(SheetId sheet, const CellRange& range) {
  Impl::SheetPart& part = impl_->Slot(sheet);
  if (range.Rows() == 1 && range.Columns() == 1) return;
  impl_->Changing(sheet);
  impl_->DissolveMerges(sheet, range);
  if (part.pending)
    impl_->Record(part.pending->trail, Impl::SheetOp::Merge, range, 0);
  else
    impl_->ClearMergedCells(sheet, range);
  impl_->Merges(sheet).push_back(range);
}

void XlsxWorkbook::CopyRange(SheetId sheet, const CellRange& block) {
  Impl& w = *impl_;
  w.Part(sheet);
  w.clipboard = std::make_shared<Impl::Clipboard>();
  Impl::Clipboard& clip = *w.clipboard;
  clip.serial = ++w.clipboards;
  clip.block = block;
  pugi::xml_node store = clip.store.append_child("cells");
  for (int row = block.row1; row <= block.row2; ++row) {
    pugi::xml_node r = w.FindRow(sheet, row, false);
    const bool custom = r && r.attribute("customHeight").as_bool() && r.attribute("ht");
    clip.heights.push_back(custom ? std::optional<double>(r.attribute("ht").as_double()) : std::nullopt);
    clip.rows.emplace_back();
    for (pugi::xml_node c : r.children("c")) {
      const int column = ColumnOfCell(c);
      if (column < block.column1 || column > block.column2) continue;
      pugi::xml_node copy = store.append_copy(c);
      Impl::DropFormula(copy);
      clip.rows.back().emplace_back(column - block.column1, copy);
    }
  }
  for (const CellRange& m : w.Merges(sheet))
    if (Contains(block, m))
      clip.merges.push_back(CellRange{m.row1 - block.row1 + 1, m.column1 - block.column1 + 1, m.row2 - block.row1 + 1,
                                      m.column2 - block.column1 + 1});
  clip.holdsSlotMark = wordxml::Serialize(clip.store).find(kSlotMark) != std::string::npos;
}

void XlsxWorkbook::Impl::PasteRows(SheetId sheet, const Clipboard& clip, const CellRange& target) {
  Impl& w = *this;
  for (int i = 0; i < clip.block.Rows(); ++i) {
    const int row = target.row1 + i;
    const auto& cells = clip.rows[i];
    const std::optional<double>& height = clip.heights[i];
    pugi::xml_node r = w.FindRow(sheet, row, !cells.empty() || height.has_value());
    if (!r) continue;
    // The block replaces every cell in its columns, empty ones included.
    pugi::xml_node after = r.child("extLst");
    for (pugi::xml_node c = r.child("c"); c;) {
      pugi::xml_node next = c.next_sibling("c");
      const int column = ColumnOfCell(c);
      if (target.column1 <= column && column <= target.column2) {
        r.remove_child(c);
      } else if (column > target.column2) {
        after = c;
        break;
      }
      c = next;
    }
    for (const auto& [offset, cell] : cells) {
      pugi::xml_node copy = after ? r.insert_copy_before(cell, after) : r.append_copy(cell);
      copy.attribute("r").set_value(CellName(row, target.column1 + offset).c_str());
    }
    r.remove_attribute("ht");
    r.remove_attribute("customHeight");
    if (height) {
      r.append_attribute("ht") = *height;
      r.append_attribute("customHeight") = 1;
    }
  }
}

void XlsxWorkbook::Paste(SheetId sheet, const CellRange& destination) {
  Impl& w = *impl_;
  if (!w.clipboard) throw OfficeError("剪贴板中没有可粘贴的单元格");
  Impl::SheetPart& part = w.Slot(sheet);
  const std::shared_ptr<const Impl::Clipboard> clip = w.clipboard;
  const CellRange target{destination.row1, destination.column1, destination.row1 + clip->block.Rows() - 1,
                         destination.column1 + clip->block.Columns() - 1};
  if (target.row2 > kMaxRows || target.column2 > kMaxColumns)
    throw OfficeError("无法粘贴：区域超出工作表 " + RangeText(destination));
  w.Changing(sheet);
  // Where the sheet has no rows yet the block is kept aside and written as
  // text; anywhere else it goes onto the tree.
  bool aside = !treePathOnly && !part.pending && !clip->holdsSlotMark;
  if (aside) {
    const auto row = part.rows.lower_bound(target.row1);
    aside = (row == part.rows.end() || row->first > target.row2) && w.FreeOfSlotMark(sheet);
    const auto next = part.pasted.lower_bound(target.row1);
    if (next != part.pasted.end() && next->first <= target.row2) aside = false;
    if (next != part.pasted.begin() && std::prev(next)->second.target.row2 >= target.row1) aside = false;
  }
  w.DissolveMerges(sheet, target);
  if (aside) {
    part.pasted[target.row1] = Impl::PastedBlock{clip, target, {}};
  } else {
    w.Part(sheet).rowCells.clear();
    w.PasteRows(sheet, *clip, target);
  }
  for (const CellRange& m : clip->merges)
    w.Merges(sheet).push_back(CellRange{m.row1 + target.row1 - 1, m.column1 + target.column1 - 1,
                                        m.row2 + target.row1 - 1, m.column2 + target.column1 - 1});
}

}  // namespace office
