// Tables as the word processor addresses them: the body's tables by number
// and by handle, each table's row index, cells counted after merges and
// splits, and the structural edits (merge, split, added rows, new and deleted
// tables) that keep the row index and the handles true.
#include <algorithm>
#include <cstring>

#include "platform/office/DocxImpl.h"
#include "platform/office/DocxTree.h"
#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;
using namespace docx;

}  // namespace

// Lists only the direct w:tbl children of the body, in document order, so tables nested inside
// cells get no number. The list is rebuilt on the next call after tableCacheValid is cleared, as
// AddTable does after inserting a table.
const std::vector<xml_node>& DocxDocument::Impl::BodyTables() const {
  if (!tableCacheValid) {
    tableCache.clear();
    for (xml_node block : body.children("w:tbl")) tableCache.push_back(block);
    tableCacheValid = true;
  }
  return tableCache;
}

int DocxDocument::Impl::NumberOf(xml_node table) const {
  const std::vector<xml_node>& tables = BodyTables();
  // The number is the 1-based position in the body list. A table that is not in that list, such as
  // a nested one, gets one more than the count: with 3 body tables it gets 4.
  return static_cast<int>(std::find(tables.begin(), tables.end(), table) - tables.begin()) + 1;
}

TableId DocxDocument::Impl::IdOf(xml_node table) {
  // Handles are issued from 1 in the order tables are first asked for, and id k is stored at
  // handles[k-1]. emplace adds nothing for a table already seen, so asking again returns the same
  // id. Ids are not reused: a forgotten table's slot is emptied but stays in place, so
  // handles.size() keeps growing.
  const auto [found, added] = handleOf.emplace(table.internal_object(), static_cast<TableId>(handles.size() + 1));
  if (added) handles.push_back(table);
  return found->second;
}

xml_node DocxDocument::Impl::TableNode(TableId id) const {
  // Refuses ids outside the issued range as well as ids whose slot ForgetTablesIn has emptied.
  if (id < 1 || id > static_cast<TableId>(handles.size()) || !handles[static_cast<size_t>(id - 1)])
    throw OfficeError("表格已被删除或不存在");
  return handles[static_cast<size_t>(id - 1)];
}

// A handle names its table until the table goes.
void DocxDocument::Impl::ForgetTablesIn(xml_node removed) {
  // Only tables are touched. Dropping the row index and emptying the handle slot makes any later
  // TableNode call with that id throw instead of reaching a node that no longer exists.
  auto forget = [&](xml_node node) {
    if (!Is(node, "w:tbl")) return;
    rowIndex.erase(node.internal_object());
    if (auto handle = handleOf.find(node.internal_object()); handle != handleOf.end()) {
      handles[static_cast<size_t>(handle->second - 1)] = xml_node();
      handleOf.erase(handle);
    }
    // The node's memory may serve a new table.
    ForgetLearning(node);
  };
  // Walk visits only descendants, never its root, so the removed node itself is checked first;
  // tables nested in its cells are forgotten by the walk.
  forget(removed);
  Walk(removed, forget);
}

// Reads the tree afresh each time, unlike IndexedRows, which is built once and kept.
std::vector<xml_node> DocxDocument::Impl::Rows(xml_node table) {
  std::vector<xml_node> rows;
  for (xml_node row : table.children("w:tr")) rows.push_back(row);
  return rows;
}

std::vector<DocxDocument::Impl::Cell> DocxDocument::Impl::Cells(xml_node row) {
  std::vector<Cell> cells;
  // Columns are 0-based grid positions starting after gridBefore (0 when absent), and each cell
  // moves on by its span. With gridBefore 1 and spans 2 and 1, the cells sit at columns 1 and 3.
  int column = IntAttr(row.child("w:trPr").child("w:gridBefore"), "w:val", 0);
  for (xml_node tc : row.children("w:tc")) {
    Cell cell;
    cell.tc = tc;
    cell.column = column;
    // Read once per cell and compared in place: splitting cells reads every
    // row around the split again and again.
    const xml_node properties = tc.child("w:tcPr");
    cell.span = std::max(1, IntAttr(properties.child("w:gridSpan"), "w:val", 1));
    if (const xml_node merge = properties.child("w:vMerge")) {
      // A w:vMerge with no w:val counts as a continuation; any value other than "restart" or
      // "continue" leaves the cell neither starting nor continuing.
      const char* value = merge.attribute("w:val").as_string("continue");
      cell.continues = std::strcmp(value, "continue") == 0;
      cell.starts = std::strcmp(value, "restart") == 0;
    }
    column += cell.span;
    cells.push_back(cell);
  }
  return cells;
}

// Finds the cell whose span covers the grid column by linear search. It returns null for a column
// in the gridBefore gap or past the last cell.
const DocxDocument::Impl::Cell* DocxDocument::Impl::CellAtColumn(const std::vector<Cell>& cells, int column) {
  for (const Cell& cell : cells)
    if (cell.column <= column && column < cell.column + cell.span) return &cell;
  return nullptr;
}

std::string DocxDocument::Impl::Where(xml_node table) const { return "表格" + Number(NumberOf(table)); }

std::vector<xml_node>& DocxDocument::Impl::IndexedRows(xml_node table) const {
  // Built on the first request for a table and kept under its node. Split and AppendRow add their
  // new rows to the returned vector themselves, which keeps the index matching the tree.
  const auto [found, added] = rowIndex.try_emplace(table.internal_object());
  if (added)
    for (xml_node tr : table.children("w:tr")) found->second.push_back(tr);
  return found->second;
}

int DocxDocument::Impl::RowTotal(xml_node table) const { return static_cast<int>(IndexedRows(table).size()); }

// Rows are numbered from 1.
xml_node DocxDocument::Impl::RowNode(xml_node table, int row) const {
  const std::vector<xml_node>& rows = IndexedRows(table);
  if (row < 1 || row > static_cast<int>(rows.size()))
    throw OfficeError(Where(table) + "中没有第" + Number(row) + "行");
  return rows[static_cast<size_t>(row - 1)];
}

// The cell's node alone, as CellAt finds it: typing into a cell needs no grid
// columns, and working them out for every cell of a long report was costly.
xml_node DocxDocument::Impl::CellNode(xml_node table, int row, int column) const {
  // Here column is the 1-based position of the w:tc in the row, not a grid column: in a row whose
  // first cell spans 3 grid columns, column 2 is the second w:tc.
  const xml_node tr = RowNode(table, row);
  int count = 0;
  xml_node found;
  if (column >= 1)
    for (xml_node tc : tr.children("w:tc"))
      if (++count == column) {
        found = tc;
        break;
      }
  if (!found) throw OfficeError(Where(table) + "第" + Number(row) + "行没有第" + Number(column) + "个单元格");
  const xml_node merge = found.child("w:tcPr").child("w:vMerge");
  if (merge && std::strcmp(merge.attribute("w:val").as_string("continue"), "continue") == 0)
    throw OfficeError(Where(table) + "的单元格(" + Number(row) + ", " + Number(column) +
                      ")是纵向合并的延续，不能单独使用");
  return found;
}

// Scans the row again with Cells to recover the grid column and span of the node CellNode found.
DocxDocument::Impl::Cell DocxDocument::Impl::CellAt(xml_node table, int row, int column) const {
  const xml_node tc = CellNode(table, row, column);
  Cell found;
  for (const Cell& cell : Cells(tc.parent()))
    if (cell.tc == tc) found = cell;
  return found;
}

// The last row (from 1) of the vertical merge a cell of `row` starts.
int DocxDocument::Impl::LastMergedRow(const std::vector<xml_node>& rows, int row, const Cell& cell) {
  if (!cell.starts) return row;
  int last = row;
  // rows[r] with r == row is the row just below, since rows are numbered from 1. The scan stops at
  // the first row whose cell under this grid column is missing, is not a continuation, or starts
  // at a different column. A restart in row 2 with continuations in rows 3 and 4 gives 4.
  for (size_t r = static_cast<size_t>(row); r < rows.size(); ++r) {
    const std::vector<Cell> below = Cells(rows[r]);
    const Cell* under = CellAtColumn(below, cell.column);
    if (!under || !under->continues || under->column != cell.column) break;
    last = static_cast<int>(r) + 1;
  }
  return last;
}

std::vector<int> DocxDocument::Impl::GridWidths(xml_node table) {
  std::vector<int> widths;
  for (xml_node column : table.child("w:tblGrid").children("w:gridCol"))
    widths.push_back(IntAttr(column, "w:w", 0));
  return widths;
}

// A continuation is written as a bare w:vMerge with no attribute, which Cells reads as "continue"
// by default.
void DocxDocument::Impl::SetMerge(xml_node tc, const char* state) {  // "restart", "continue" or nullptr
  xml_node properties = Props(tc, "w:tcPr");
  if (!state) {
    properties.remove_child("w:vMerge");
  } else {
    xml_node merge = Child(properties, "w:vMerge");
    merge.remove_attributes();
    if (std::strcmp(state, "restart") == 0) merge.append_attribute("w:val") = "restart";
  }
}

// A new empty cell after `after` (or appended to `row`) with a copy of
// `model`'s properties and first paragraph's properties.
xml_node DocxDocument::Impl::EmptyCellLike(xml_node row, xml_node after, xml_node model) {
  // The model's whole tcPr is copied, including any vMerge, so callers set the merge state
  // afterwards. Only paragraph properties are copied, not runs or the paragraph mark.
  xml_node tc = after ? row.insert_child_after("w:tc", after) : row.append_child("w:tc");
  if (xml_node properties = model.child("w:tcPr")) tc.append_copy(properties);
  xml_node paragraph = tc.append_child("w:p");
  if (xml_node first = model.child("w:p")) CopyParagraphProps(first, paragraph, xml_node(), false);
  return tc;
}

bool DocxDocument::Impl::HasContent(xml_node tc) {
  // A nested table, or any run holding at least one character or tab, counts as content; empty
  // paragraphs do not.
  return tc.child("w:tbl") || tc.find_node([](xml_node node) { return Is(node, "w:r") && RunLength(node) > 0; });
}

// The cells a merge takes, row by row; throws as the merge would.
std::vector<std::vector<DocxDocument::Impl::Cell>> DocxDocument::Impl::MergeArea(xml_node table, int row1, int column1, int row2, int column2) const {
  int left = 0, right = 0;
  return MergeArea(table, row1, column1, row2, column2, left, right);
}

std::vector<std::vector<DocxDocument::Impl::Cell>> DocxDocument::Impl::MergeArea(xml_node table, int row1, int column1, int row2, int column2, int& left,
                                         int& right) const {
  const std::vector<xml_node>& rows = IndexedRows(table);
  const Cell a = CellAt(table, row1, column1), b = CellAt(table, row2, column2);
  // left and right are grid columns, with right exclusive. With a at column 1 spanning 2 and b at
  // column 3 spanning 1, left is 1 and right is 4. bottom reaches to the end of any vertical merge
  // that either corner starts.
  left = std::min(a.column, b.column);
  right = std::max(a.column + a.span, b.column + b.span);  // exclusive
  const int top = std::min(row1, row2);
  const int bottom = std::max(LastMergedRow(rows, row1, a), LastMergedRow(rows, row2, b));
  // Built only when refused: naming the table counts the tables before it.
  const auto refused = [&] {
    return Where(table) + "的单元格(" + Number(row1) + ", " + Number(column1) + ")和(" + Number(row2) + ", " +
           Number(column2) + ")不构成矩形，不能合并";
  };
  std::vector<std::vector<Cell>> inside;
  for (int r = top; r <= bottom; ++r) {
    std::vector<Cell> part;
    for (const Cell& cell : Cells(rows[static_cast<size_t>(r - 1)])) {
      const bool in = cell.column >= left && cell.column + cell.span <= right;
      // A cell that is only partly inside the columns would make the area ragged.
      const bool crosses = !in && cell.column < right && cell.column + cell.span > left;
      if (crosses) throw OfficeError(refused());
      if (in) part.push_back(cell);
    }
    int covered = 0;
    for (const Cell& cell : part) covered += cell.span;
    // The cells inside must exactly fill right - left, so a row that is short of cells there is
    // refused.
    if (covered != right - left) throw OfficeError(refused());
    // A continuation in the top row means a merge reaches above the area.
    if (r == top)
      for (const Cell& cell : part)
        if (cell.continues) throw OfficeError(refused());
    inside.push_back(part);
  }
  // A continuation just below the area means a merge reaches out of its bottom.
  if (bottom < static_cast<int>(rows.size()))
    for (const Cell& cell : Cells(rows[static_cast<size_t>(bottom)]))
      if (cell.continues && cell.column >= left && cell.column < right) throw OfficeError(refused());
  return inside;
}

void DocxDocument::Impl::Merge(xml_node table, int row1, int column1, int row2, int column2) {
  OwnFormat();  // a cell's first paragraph may go
  int left = 0, right = 0;
  const std::vector<std::vector<Cell>> inside = MergeArea(table, row1, column1, row2, column2, left, right);

  const std::vector<int> widths = GridWidths(table);
  int width = 0;
  // Sums the grid widths of the covered columns, stopping where the grid ends if it has fewer
  // w:gridCol entries.
  for (int k = left; k < right && k < static_cast<int>(widths.size()); ++k) width += widths[static_cast<size_t>(k)];
  xml_node target = inside[0][0].tc;
  // A detached copy of the top-left cell's first paragraph, kept because that paragraph may be
  // removed below yet is needed as the model for an empty result.
  pugi::xml_document emptyModel;
  if (xml_node first = target.child("w:p")) emptyModel.append_copy(first);
  // The contents of the non-empty cells, row by row, left to right.
  std::vector<xml_node> content;
  for (const auto& part : inside)
    for (const Cell& cell : part)
      if (HasContent(cell.tc))
        for (xml_node child : cell.tc.children())
          if (child.type() == pugi::node_element && !Is(child, "w:tcPr")) content.push_back(child);
  std::vector<xml_node> old;
  for (xml_node child : target.children())
    if (child.type() == pugi::node_element && !Is(child, "w:tcPr")) old.push_back(child);
  // The target's own content is part of content too, so appending moves it to the end in its turn
  // and the order is kept. Old children not in content, such as empty paragraphs, are then
  // removed.
  for (xml_node node : content) target.append_move(node);
  for (xml_node node : old)
    if (std::find(content.begin(), content.end(), node) == content.end()) target.remove_child(node);
  // A cell must keep a paragraph.
  if (content.empty()) {
    xml_node paragraph = target.append_child("w:p");
    CopyParagraphProps(emptyModel.first_child(), paragraph, xml_node(), false);
  }
  // In each row the first cell stays and spans the whole area, and the others are removed. The top
  // cell restarts a vertical merge only when more than one row is involved; the cells below it
  // continue that merge.
  for (size_t r = 0; r < inside.size(); ++r) {
    xml_node keep = inside[r][0].tc;
    for (size_t k = 1; k < inside[r].size(); ++k) RemoveNodes({inside[r][k].tc}, xml_node());
    SetCellGeometry(keep, right - left, width);
    if (r == 0) {
      SetMerge(keep, inside.size() > 1 ? "restart" : nullptr);
    } else {
      SetMerge(keep, "continue");
      ClearCell(keep);
    }
  }
}

void DocxDocument::Impl::Split(xml_node table, int row, int column) {
  const Cell cell = CellAt(table, row, column);
  std::vector<xml_node>& rows = IndexedRows(table);
  const int last = LastMergedRow(rows, row, cell);
  // A cell alone in its row is split by adding a row below it. The split cell's lower half is
  // unmerged, while every other cell continues downward so that it still looks whole. A neighbour
  // that was unmerged becomes a restart, and neighbours already in a merge are simply extended.
  if (last == row) {
    xml_node tr = rows[static_cast<size_t>(row - 1)];
    xml_node added = table.insert_child_after("w:tr", tr);
    // The new row is the next in order (0-based index row), so the row index is kept in step with
    // the tree.
    rows.insert(rows.begin() + row, added);
    if (xml_node properties = tr.child("w:trPr")) added.append_copy(properties);
    for (const Cell& other : Cells(tr)) {
      xml_node below = EmptyCellLike(added, xml_node(), other.tc);
      if (other.tc == cell.tc) {
        SetMerge(below, nullptr);
      } else {
        SetMerge(below, "continue");
        if (!other.starts && !other.continues) SetMerge(other.tc, "restart");
      }
    }
  } else if (last == row + 1) {
    const std::vector<Cell> cells = Cells(rows[static_cast<size_t>(row)]);
    // LastMergedRow has already found a continuation under this column, so below is not null here.
    const Cell* below = CellAtColumn(cells, cell.column);
    SetMerge(cell.tc, nullptr);
    SetMerge(below->tc, nullptr);
    ClearCell(below->tc);
  } else {
    // Merges covering three rows or more are refused.
    throw OfficeError(Where(table) + "的单元格(" + Number(row) + ", " + Number(column) +
                      ")跨越多于两行，不能拆分");
  }
}

void DocxDocument::Impl::AppendRow(xml_node table) {
  std::vector<xml_node>& rows = IndexedRows(table);
  // A table with no rows has no shape to copy.
  if (rows.empty()) throw OfficeError(Where(table) + "中没有行");
  xml_node last = rows.back();
  xml_node added = table.insert_child_after("w:tr", last);
  rows.push_back(added);
  if (xml_node properties = last.child("w:trPr")) added.append_copy(properties);
  // Each new cell copies the shape of the cell above it but starts unmerged.
  for (const Cell& cell : Cells(last)) SetMerge(EmptyCellLike(added, xml_node(), cell.tc), nullptr);
}

// Removes a table; the point goes to the start of the block after it.
void DocxDocument::Impl::DeleteTableNode(xml_node table) {
  xml_node landing = NextElement(table);
  // When the next block is not a paragraph (another table, or nothing), an empty paragraph is
  // added to land on, formatted like the paragraph before the table when there is one.
  if (!Is(landing, "w:p")) {
    landing = table.parent().insert_child_after("w:p", table);
    if (xml_node before = PreviousElement(table); Is(before, "w:p"))
      CopyParagraphProps(before, landing, xml_node(), false);
  }
  RemoveNodes({table}, landing);
  PointAt(landing, 0);
}

int DocxDocument::Impl::TextWidth() const {
  const xml_node section = body.child("w:sectPr");
  const int page = IntAttr(section.child("w:pgSz"), "w:w", kA4Width);
  const xml_node margins = section.child("w:pgMar");
  // Page width minus both side margins, using defaults when the section gives none, and never less
  // than 720. A 12000 page with 1500 margins gives 9000.
  return std::max(720, page - IntAttr(margins, "w:left", kMarginSide) - IntAttr(margins, "w:right", kMarginSide));
}

xml_node DocxDocument::Impl::AddTable(int rowCount, int columnCount) {
  if (rowCount < 1 || columnCount < 1) throw OfficeError("表格的行数和列数必须大于0");
  ClearSelection();
  xml_node anchor = paragraph;
  // When the point is inside a paragraph, the paragraph is split there and the table goes between
  // the two halves; at offset 0 it goes before the paragraph.
  if (offset > 0) anchor = SplitParagraph(paragraph, Boundary(paragraph, offset), MarkFormat(paragraph));
  // Integer division drops the remainder: 9000 over 7 columns gives 1285 each, 8995 in all.
  const int width = TextWidth() / columnCount;
  xml_node table = anchor.parent().insert_child_before("w:tbl", anchor);
  tableCacheValid = false;
  AddTableFrame(table, std::vector<int>(static_cast<size_t>(columnCount), width), false);
  for (int r = 0; r < rowCount; ++r) {
    xml_node row = table.append_child("w:tr");
    for (int c = 0; c < columnCount; ++c) {
      xml_node tc = row.append_child("w:tc");
      SetCellGeometry(tc, 1, width);
      // Every cell paragraph copies the anchor's paragraph properties, with its mark taken from
      // FormatSource.
      CopyParagraphProps(anchor, tc.append_child("w:p"), FormatSource(), true);
    }
  }
  // The point moves to the start of the first cell.
  kind = Kind::Point;
  paragraph = table.child("w:tr").child("w:tc").child("w:p");
  offset = 0;
  return table;
}

}  // namespace office
