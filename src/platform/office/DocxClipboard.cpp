// The private clipboard and deleting: a copy of the selected table or of
// the whole content with the bookmarks wholly inside, its paste at the point
// (names stay unique, touching tables are kept apart), and Delete at a point
// or over a selection.
#include <cstring>

#include "platform/office/DocxImpl.h"
#include "platform/office/DocxTree.h"
#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;
using namespace docx;

// What a copy of the tree under `root` takes in memory: its elements and
// attributes with their texts. Many small paragraphs cost several times the
// bytes they print to.
size_t TreeWeight(xml_node root) {
  constexpr size_t kNodeCost = 64, kAttributeCost = 48;
  size_t weight = 0;
  for (xml_node node = root.first_child(); node;) {
    weight += kNodeCost + std::strlen(node.name()) + std::strlen(node.value());
    for (pugi::xml_attribute a : node.attributes())
      weight += kAttributeCost + std::strlen(a.name()) + std::strlen(a.value());
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    node = node == root ? xml_node() : node.next_sibling();
  }
  return weight;
}

}  // namespace

xml_node DocxDocument::Impl::Clip() const { return clipboard->child("clip"); }

// Whether two subtrees print the same: names, values and attributes in
// order, walked side by side without recursion.
bool DocxDocument::Impl::SameTree(xml_node a, xml_node b) {
  if (!a || !b) return false;
  xml_node x = a, y = b;
  while (true) {
    if (x.type() != y.type() || std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0)
      return false;
    pugi::xml_attribute p = x.first_attribute(), q = y.first_attribute();
    for (; p && q; p = p.next_attribute(), q = q.next_attribute())
      if (std::strcmp(p.name(), q.name()) != 0 || std::strcmp(p.value(), q.value()) != 0) return false;
    if (p || q) return false;
    if (x.first_child() || y.first_child()) {
      if (!x.first_child() || !y.first_child()) return false;
      x = x.first_child();
      y = y.first_child();
      continue;
    }
    while (x != a && !x.next_sibling()) {
      if (y.next_sibling()) return false;
      x = x.parent();
      y = y.parent();
    }
    if (x == a) return true;
    if (!y.next_sibling()) return false;
    x = x.next_sibling();
    y = y.next_sibling();
  }
}

// ---- clipboard ----
void DocxDocument::Impl::CopySelection() {
  Settle();
  if (kind == Kind::Document) RealizeAll();
  // A table copied again as it was gives the same clipboard: kept as text,
  // the old format copies the same two tables for every member.
  currentCopy = nullptr;
  if (textTables && kind == Kind::Table)
    for (KnownCopy& known : knownCopies)
      if (SameTree(selected, known.clipboard->child("clip").first_child())) {
        clipboard = known.clipboard;
        clipboardMarks = false;
        clipboardTableIds.clear();
        clipboardSources = known.sources;
        clipboardWeight = known.weight;
        currentCopy = &known;
        copied = true;
        return;
      }
  clipboard = std::make_shared<pugi::xml_document>();
  clipboardSources = -1;
  xml_node holder = clipboard->append_child("clip");
  if (kind == Kind::Table) {
    holder.append_copy(selected);
  } else if (kind == Kind::Document || kind == Kind::Cell) {
    for (xml_node block : (kind == Kind::Document ? body : selected).children())
      if (block.type() == pugi::node_element && !Is(block, "w:sectPr") && !Is(block, "w:tcPr"))
        holder.append_copy(block);
  } else {
    throw OfficeError("没有选中可复制的内容");
  }
  // Only bookmarks wholly inside the copy go with it. One walk finds the
  // marks: a table copied for every member is walked once per copy.
  std::vector<xml_node> marks;
  Walk(holder, [&](xml_node node) {
    if (Is(node, "w:bookmarkStart") || Is(node, "w:bookmarkEnd")) marks.push_back(node);
  });
  std::set<std::string> starts, ends;
  for (xml_node mark : marks)
    (Is(mark, "w:bookmarkStart") ? starts : ends).insert(mark.attribute("w:id").as_string());
  clipboardMarks = false;
  for (xml_node mark : marks) {
    const std::string id = mark.attribute("w:id").as_string();
    if (!starts.count(id) || !ends.count(id)) mark.parent().remove_child(mark);
    else clipboardMarks = true;
  }
  clipboardTableIds.clear();
  if (clipboardMarks) clipboardTableIds = TableBookmarkIds();
  clipboardWeight = TreeWeight(holder);
  // Kept when the clipboard is the table as it stands, marks and all.
  if (textTables && kind == Kind::Table && marks.empty()) {
    knownCopies.push_back({clipboard, -1, clipboardWeight});
    currentCopy = &knownCopies.back();
  }
  copied = true;
}

void DocxDocument::Impl::PasteClipboard() {
  if (!copied) throw OfficeError("剪贴板中没有内容");
  // A report pasting a template's whole content per member stops here, before
  // the copies take the memory, once they would pass what a document may be.
  pastedWeight += clipboardWeight;
  if (mainXml.size() + pastedWeight > Package::kMaxWrittenBytes)
    throw OfficeError(Package::WrittenTooMuch(mainPart));
  Settle();
  ClearSelection();
  xml_node anchor = paragraph;
  if (offset > 0) anchor = SplitParagraph(paragraph, Boundary(paragraph, offset), MarkFormat(paragraph));
  // Only a copy with bookmarks needs the document's names and ids; a walk of
  // the whole body per paste makes a hundred copies slow.
  std::set<std::string> names;
  int nextId = 0;
  if (clipboardMarks) {
    for (xml_node mark : Descendants(body, "w:bookmarkStart")) names.insert(mark.attribute("w:name").as_string());
    nextId = NextBookmarkId();
  }
  const bool standIns = StandInsFit(clipboardTableIds);
  // Pasted after the body's last table, the tables follow the list of them.
  bool tablesAfter = false;
  for (xml_node node = anchor; node && !tablesAfter; node = node.next_sibling()) tablesAfter = Is(node, "w:tbl");
  int tableIndex = 0;
  std::vector<xml_node> pasted;
  for (xml_node block : Clip().children())
    pasted.push_back(PasteBlock(block, anchor, tableIndex, clipboardTableIds, standIns));
  if (anchor.parent() == body) {
    if (tableCacheValid && !tablesAfter) {
      for (xml_node block : pasted)
        if (Is(block, "w:tbl")) tableCache.push_back(block);
    } else {
      tableCacheValid = false;
    }
  }
  for (xml_node block : pasted) {
    std::vector<xml_node> starts = Descendants(block, "w:bookmarkStart");
    if (Is(block, "w:bookmarkStart")) starts.push_back(block);
    for (xml_node start : starts) {
      const std::string id = start.attribute("w:id").as_string();
      xml_node end;
      for (xml_node candidate : pasted) {
        if (Is(candidate, "w:bookmarkEnd") && id == candidate.attribute("w:id").as_string()) end = candidate;
        for (xml_node mark : Descendants(candidate, "w:bookmarkEnd"))
          if (id == mark.attribute("w:id").as_string()) end = mark;
      }
      if (names.count(start.attribute("w:name").as_string())) {
        // Names are unique: a second copy carries the text only.
        start.parent().remove_child(start);
        if (end) end.parent().remove_child(end);
      } else {
        start.attribute("w:id") = nextId;
        if (end) end.attribute("w:id") = nextId;
        ++nextId;
      }
    }
  }
  // Touching tables would join into one in a word processor.
  if (!pasted.empty() && Is(pasted.front(), "w:tbl") && Is(PreviousElement(pasted.front()), "w:tbl"))
    anchor.parent().insert_child_before("w:p", pasted.front());
  if (!pasted.empty() && Is(pasted.back(), "w:tbl") && Is(anchor, "w:tbl"))
    anchor.parent().insert_child_after("w:p", pasted.back());
  PointAt(anchor, 0);
}

void DocxDocument::Impl::DeleteAtSelection() {
  Settle();
  OwnFormat();  // joining paragraphs drops a mark
  if (kind != Kind::Point) {
    ClearSelection();
    SetFormat(FormatAround(paragraph, offset));
    return;
  }
  const int length = ParagraphLength(paragraph);
  if (offset < length) {
    const xml_node stop = Boundary(paragraph, offset + 1);
    std::vector<xml_node> runs;
    for (xml_node node = Boundary(paragraph, offset); node && node != stop; node = node.next_sibling())
      if (Is(node, "w:r")) runs.push_back(node);
    RemoveNodes(runs, paragraph);
    return;
  }
  const xml_node next = NextElement(paragraph);
  if (Is(next, "w:p")) {
    for (xml_node node = next.first_child(); node;) {
      xml_node following = node.next_sibling();
      if (!Is(node, "w:pPr")) paragraph.append_move(node);
      node = following;
    }
    next.parent().remove_child(next);
  } else if (Is(next, "w:tbl") && length == 0) {
    if (IsStandIn(next)) Realize(next);
    xml_node inTable = next.find_node([](xml_node node) { return Is(node, "w:p"); });
    RemoveNodes({paragraph}, inTable);
    PointAt(inTable, 0);
  }
}

}  // namespace office
