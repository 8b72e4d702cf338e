// Line moves: with no page layout a line is a paragraph, in a table a
// paragraph of a cell and then the same column's cell in the next row;
// beside a table the block before or after it.
#include "platform/office/DocxImpl.h"
#include "platform/office/DocxTree.h"
#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;
using namespace docx;

}  // namespace

// ---- line moves ----
xml_node DocxDocument::Impl::FirstParagraphOf(xml_node block) {
  return Is(block, "w:p") ? block : block.find_node([](xml_node node) { return Is(node, "w:p"); });
}

xml_node DocxDocument::Impl::LastParagraphOf(xml_node block) {
  if (Is(block, "w:p")) return block;
  const std::vector<xml_node> rows = Rows(block);
  if (rows.empty()) return {};
  xml_node last;
  for (xml_node p : rows.back().child("w:tc").children("w:p")) last = p;
  return last;
}

// The cell of the row next to `tc`'s (step +1 or −1) at the same grid column.
xml_node DocxDocument::Impl::NeighbourCell(xml_node tc, bool down) {
  xml_node row = tc.parent();
  int column = 0;
  for (const Cell& cell : Cells(row))
    if (cell.tc == tc) column = cell.column;
  for (xml_node other = down ? NextElement(row) : PreviousElement(row); other;
       other = down ? NextElement(other) : PreviousElement(other)) {
    if (!Is(other, "w:tr")) continue;
    const std::vector<Cell> cells = Cells(other);
    const Cell* found = CellAtColumn(cells, column);
    return found ? found->tc : xml_node();
  }
  return {};
}

// The line after (down) or before a paragraph or table standing in the body
// or in a cell: the neighbouring block's first (last) paragraph, else the
// same column's cell in the next (previous) row, else beside the table.
xml_node DocxDocument::Impl::LineBeside(xml_node block, bool down) {
  // Out of a table's last row, the line beside the table: a loop through
  // the nested tables around the block.
  for (;;) {
    xml_node next = down ? NextElement(block) : PreviousElement(block);
    while (next && !Is(next, "w:p") && !Is(next, "w:tbl")) next = down ? NextElement(next) : PreviousElement(next);
    if (IsStandIn(next)) next = Realize(next);
    if (next) return down ? FirstParagraphOf(next) : LastParagraphOf(next);
    const xml_node container = block.parent();
    if (!Is(container, "w:tc")) return {};
    if (xml_node cell = NeighbourCell(container, down)) {
      if (down) return cell.child("w:p");
      xml_node last;
      for (xml_node p : cell.children("w:p")) last = p;
      return last;
    }
    block = container.parent().parent();
  }
}

void DocxDocument::Impl::Move(int lines, bool down) {
  const bool besideStandIn = lines > 0 && SelectionLeavesStandIn(down);
  if (!besideStandIn) Settle();
  xml_node at = paragraph;
  int moved = 0;
  if (besideStandIn || (kind == Kind::Table && lines > 0)) {
    at = LineBeside(selected, down);
    moved = 1;
  } else if (kind == Kind::Cell || kind == Kind::Document) {
    at = kind == Kind::Cell ? selected.child("w:p") : FirstParagraphOf(body.first_child());
  }
  for (; at && moved < lines; ++moved) at = LineBeside(at, down);
  if (!at) {
    xml_node last;
    for (last = body.last_child(); last && !Is(last, "w:p");) last = last.previous_sibling();
    if (down) PointAt(last, ParagraphLength(last));
    else PointAt(body.child("w:p"), 0);
    return;
  }
  PointAt(at, 0);
}

}  // namespace office
