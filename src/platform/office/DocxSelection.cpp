// The selection: a point, a range, a cell, a table or the whole document,
// with the character format the next typed text takes; what replacing it
// removes (and where the point lands when its content goes), typing through
// it, and formats put on what it covers.
#include "platform/office/DocxImpl.h"
#include "platform/office/DocxTree.h"
#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;
using namespace docx;

}  // namespace

// ---- selection ----
// The format to read; Format() before changing it.
xml_node DocxDocument::Impl::FormatSource() const { return formatLazy ? formatAt : format.child("w:rPr"); }

xml_node DocxDocument::Impl::Format() {
  OwnFormat();
  return format.child("w:rPr");
}

void DocxDocument::Impl::SetFormat(xml_node rPr) {
  formatLazy = false;
  formatAt = xml_node();
  xml_node own = format.child("w:rPr");
  if (!own) own = format.append_child("w:rPr");
  own.remove_children();
  for (xml_node child : rPr.children()) own.append_copy(child);
}

void DocxDocument::Impl::ReferFormat(xml_node rPr) {
  formatLazy = true;
  formatAt = rPr;
}

// The format becomes the selection's own copy: before what it refers to
// changes or goes.
void DocxDocument::Impl::OwnFormat() {
  if (formatLazy) SetFormat(formatAt);
}

void DocxDocument::Impl::PointAt(xml_node at, int characters) {
  LeaveStandIns();
  kind = Kind::Point;
  paragraph = at;
  offset = characters;
  selected = xml_node();
  SetFormat(FormatAround(at, characters));
}

// Removes nodes; a bookmark with one mark inside keeps the other and gets
// its lost mark at the start of `landing`.
void DocxDocument::Impl::RemoveNodes(const std::vector<xml_node>& nodes, xml_node landing) {
  std::set<std::string> starts, ends;
  std::vector<xml_node> marks;
  for (xml_node node : nodes) {
    auto note = [&](xml_node mark) {
      if (Is(mark, "w:bookmarkStart")) starts.insert(mark.attribute("w:id").as_string());
      if (Is(mark, "w:bookmarkEnd")) ends.insert(mark.attribute("w:id").as_string());
      if (Is(mark, "w:bookmarkStart") || Is(mark, "w:bookmarkEnd")) marks.push_back(mark);
    };
    note(node);
    Walk(node, note);
  }
  for (xml_node mark : marks) {
    const std::string id = mark.attribute("w:id").as_string();
    if (starts.count(id) && ends.count(id)) continue;
    if (landing) MoveToStart(landing, mark);
  }
  bool selectionLost = false;
  for (xml_node node : nodes) {
    if (Is(node, "w:tbl") && node.parent() == body) tableCacheValid = false;
    if (Is(node, "w:tr")) rowIndex.erase(node.parent().internal_object());
    ForgetTablesIn(node);
    auto lost = [&](xml_node inside) {
      selectionLost |= inside == paragraph || inside == selected;
      if (formatLazy && inside == formatAt) OwnFormat();
    };
    lost(node);
    Walk(node, lost);
    if (node.parent()) node.parent().remove_child(node);
  }
  // A selection inside what went falls back to a point that still exists.
  if (selectionLost) PointAt(landing ? landing : FirstParagraphOf(body.first_child()), 0);
}

// Replacement: the selection's content goes, leaving a point.
void DocxDocument::Impl::ClearSelection() {
  switch (kind) {
    case Kind::Point:
      return;
    case Kind::Range: {
      const xml_node last = Boundary(paragraph, rangeEnd);
      std::vector<xml_node> runs;
      for (xml_node node = Boundary(paragraph, offset); node && node != last; node = node.next_sibling())
        if (Is(node, "w:r")) runs.push_back(node);
      RemoveNodes(runs, paragraph);
      kind = Kind::Point;
      return;
    }
    case Kind::Cell: {
      xml_node first = ClearCell(selected);
      kind = Kind::Point;
      paragraph = first;
      offset = 0;
      return;
    }
    case Kind::Table:
      DeleteTableNode(selected);
      return;
    case Kind::Document: {
      xml_node last;
      for (xml_node block : body.children("w:p")) last = block;
      std::vector<xml_node> blocks;
      for (xml_node block : body.children())
        if (block.type() == pugi::node_element && !Is(block, "w:sectPr")) blocks.push_back(block);
      xml_node fresh = blocks.empty() ? body.prepend_child("w:p") : body.insert_child_before("w:p", blocks[0]);
      if (last) CopyParagraphProps(last, fresh, xml_node(), false);
      RemoveNodes(blocks, fresh);
      kind = Kind::Point;
      paragraph = fresh;
      offset = 0;
      return;
    }
  }
}

// Empties a cell down to its first paragraph's properties; returns that paragraph.
xml_node DocxDocument::Impl::ClearCell(xml_node cell) {
  xml_node first = cell.child("w:p");
  if (!first) first = cell.append_child("w:p");
  std::vector<xml_node> content;
  for (xml_node child : cell.children())
    if (child.type() == pugi::node_element && !Is(child, "w:tcPr") && child != first) content.push_back(child);
  for (xml_node child : first.children())
    if (!Is(child, "w:pPr")) content.push_back(child);
  RemoveNodes(content, first);
  return first;
}

// ---- selection scope ----
std::vector<xml_node> DocxDocument::Impl::SelectedRuns() {
  std::vector<xml_node> runs;
  if (kind == Kind::Range) {
    const xml_node last = Boundary(paragraph, rangeEnd);
    for (xml_node node = Boundary(paragraph, offset); node && node != last; node = node.next_sibling())
      if (Is(node, "w:r")) runs.push_back(node);
  } else if (kind != Kind::Point) {
    runs = Descendants(kind == Kind::Document ? body : selected, "w:r");
  }
  return runs;
}

std::vector<xml_node> DocxDocument::Impl::SelectedParagraphs() {
  if (kind == Kind::Point || kind == Kind::Range) return {paragraph};
  return Descendants(kind == Kind::Document ? body : selected, "w:p");
}

void DocxDocument::Impl::ApplyFormat(const std::function<void(xml_node)>& change) {
  Settle();
  if (kind == Kind::Document) RealizeAll();
  change(Format());
  if (kind == Kind::Point) return;
  for (xml_node run : SelectedRuns()) change(Props(run, "w:rPr"));
  if (kind != Kind::Range)
    for (xml_node p : SelectedParagraphs()) change(Child(Props(p, "w:pPr"), "w:rPr"));
}

// ---- selecting and typing ----
void DocxDocument::Impl::SelectCellNode(xml_node tc) {
  LeaveStandIns();
  kind = Kind::Cell;
  selected = tc;
  paragraph = tc.child("w:p");
  offset = 0;
  ReferFormat(FirstCharFormat(tc));
}

void DocxDocument::Impl::SelectTableNode(xml_node table) {
  LeaveStandIns();
  kind = Kind::Table;
  selected = table;
  paragraph = FirstParagraphOf(table);
  offset = 0;
  SetFormat(FirstCharFormat(table));
}

void DocxDocument::Impl::Type(const std::string& text) {
  // A selected cell's format read from a run that replacing the cell's
  // content removes: the node itself is kept aside (in the document, out of
  // its body) and becomes the first typed run's format, one copy fewer.
  xml_node held;
  if (formatLazy && kind == Kind::Cell && Is(formatAt.parent(), "w:r") && Below(formatAt, selected)) {
    if (formatAt.first_child()) held = xml.append_move(formatAt);
    else SetFormat(xml_node());
  }
  ClearSelection();
  const Typed typed = InsertText(paragraph, Boundary(paragraph, offset), text, held ? held : FormatSource(),
                                 held ? FormatUse::Adopt : FormatUse::Children);
  if (held && !typed.adopted) {
    SetFormat(held);
    xml.remove_child(held);
  }
  paragraph = typed.paragraph;
  offset = OffsetOf(typed.paragraph, typed.before);
}

bool DocxDocument::Impl::Below(xml_node node, xml_node ancestor) {
  for (xml_node up = node.parent(); up; up = up.parent())
    if (up == ancestor) return true;
  return false;
}

}  // namespace office
