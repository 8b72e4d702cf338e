// Bookmarks: their marks put in order when a document is read, found by
// name, their text replaced and read back, and the next free id.
#include <algorithm>

#include "platform/office/DocxImpl.h"
#include "platform/office/DocxTree.h"
#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;
using namespace docx;

}  // namespace

// Bookmark marks between blocks (office suites write some there) go into the
// neighbouring paragraph, so that every mark stands in a paragraph. A start
// without its end, an end without its start and a second bookmark of a name
// (an office suite's resave leaves such marks at empty bookmarks) are dropped.
void DocxDocument::Impl::NormalizeBookmarks() {
  // Ends are gathered first, so a start is judged by whether any end shares its id; names and
  // startIds hold what kept starts have claimed, so the first start of a name or id wins.
  std::set<std::string> startIds, endIds, names;
  for (xml_node mark : Descendants(body, "w:bookmarkEnd")) endIds.insert(mark.attribute("w:id").as_string());
  for (xml_node mark : Descendants(body, "w:bookmarkStart")) {
    const std::string id = mark.attribute("w:id").as_string();
    if (!endIds.count(id) || !names.insert(mark.attribute("w:name").as_string()).second || startIds.count(id))
      mark.parent().remove_child(mark);
    else startIds.insert(id);
  }
  // Ends are judged after all starts: an end stays only when a kept start has its id, so the ends
  // of dropped starts go too.
  for (xml_node mark : Descendants(body, "w:bookmarkEnd"))
    if (!startIds.count(mark.attribute("w:id").as_string())) mark.parent().remove_child(mark);
  // The walk is listed before anything moves, so moving marks cannot change which nodes are
  // visited or in what order.
  std::vector<xml_node> order;
  Walk(body, [&](xml_node node) { order.push_back(node); });
  for (size_t i = 0; i < order.size(); ++i) {
    xml_node mark = order[i];
    const bool start = Is(mark, "w:bookmarkStart");
    // A mark that is a direct child of a paragraph stays where it is; only marks elsewhere are
    // moved.
    if ((!start && !Is(mark, "w:bookmarkEnd")) || Is(mark.parent(), "w:p")) continue;
    xml_node target;
    if (start) {
      // A start goes to the first paragraph after it in walk order, which may lie inside a
      // following table.
      for (size_t k = i + 1; k < order.size() && !target; ++k)
        if (Is(order[k], "w:p")) target = order[k];
    } else {
      // An end goes to the nearest earlier paragraph; a paragraph holding the mark deeper down
      // also comes earlier in the walk, so it is passed over.
      for (size_t k = i; k-- > 0 && !target;)
        if (Is(order[k], "w:p") && !order[k].find_node([&](xml_node n) { return n == mark; })) target = order[k];
    }
    // With no paragraph in that direction, an empty paragraph is made right after the mark, in the
    // mark's own parent.
    if (!target) {
      target = mark.parent().insert_child_after("w:p", mark);
    }
    // A start goes in at the front of its paragraph and an end after its last child, so each stays
    // on its side of the text.
    if (start) MoveToStart(target, mark);
    else target.append_move(mark);
  }
}

// ---- bookmarks ----
xml_node DocxDocument::Impl::FindStart(const std::string& name) const {
  return body.find_node([&](xml_node node) {
    return Is(node, "w:bookmarkStart") && name == node.attribute("w:name").as_string();
  });
}

xml_node DocxDocument::Impl::FindEnd(xml_node start) const {
  const std::string id = start.attribute("w:id").as_string();
  return body.find_node(
      [&](xml_node node) { return Is(node, "w:bookmarkEnd") && id == node.attribute("w:id").as_string(); });
}

std::pair<xml_node, xml_node> DocxDocument::Impl::Bookmark(const std::string& name) const {
  const xml_node start = FindStart(name);
  const xml_node end = start ? FindEnd(start) : xml_node();
  if (!start || !end) throw OfficeError("文档中没有书签“" + name + "”");
  return {start, end};
}

// One above the largest start id, or 0 with none: ids 0, 3 and 7 give 8.
int DocxDocument::Impl::NextBookmarkId() const {
  int top = -1;
  Walk(body, [&](xml_node node) {
    if (Is(node, "w:bookmarkStart")) top = std::max(top, node.attribute("w:id").as_int());
  });
  return top + 1;
}

void DocxDocument::Impl::SetBookmark(const std::string& name, const std::string& text) {
  const auto [start, end] = Bookmark(name);
  xml_node first = start.parent(), last = end.parent();
  // Both paragraphs must share one parent, the body or one cell, so that the text between them can
  // become one paragraph.
  if (first.parent() != last.parent()) throw OfficeError("书签“" + name + "”跨越表格单元格");
  // The format of the first replaced character, else of the one before, else the mark's.
  xml_node model;
  for (xml_node node = start.next_sibling(); node && node != end && !model; node = node.next_sibling())
    if (Is(node, "w:r") && RunLength(node) > 0) model = node;
  if (!model && first != last)
    for (xml_node p = NextElement(first); p && !model; p = NextElement(p)) {
      for (xml_node node = p.first_child(); node && node != end && !model; node = node.next_sibling())
        if (Is(node, "w:r") && RunLength(node) > 0) model = node;
      if (p == last) break;
    }
  for (xml_node node = start.previous_sibling(); node && !model; node = node.previous_sibling())
    if (Is(node, "w:r") && RunLength(node) > 0) model = node;
  pugi::xml_document rPr;
  // The format is copied into its own document because the model run is removed below.
  if (xml_node source = model ? model.child("w:rPr") : MarkFormat(first)) rPr.append_copy(source);

  // From the two end paragraphs only runs and proofing marks go, so other marks there survive;
  // every element wholly between the two paragraphs goes.
  std::vector<xml_node> doomed;
  for (xml_node node = start.next_sibling(); node && node != end; node = node.next_sibling())
    if (Is(node, "w:r") || Is(node, "w:proofErr")) doomed.push_back(node);
  if (first != last) {
    for (xml_node node = NextElement(first); node && node != last; node = NextElement(node))
      doomed.push_back(node);
    for (xml_node node = last.first_child(); node && node != end; node = node.next_sibling())
      if (Is(node, "w:r") || Is(node, "w:proofErr")) doomed.push_back(node);
  }
  RemoveNodes(doomed, first);
  if (first != last) {
    // The rest of the last paragraph, end mark included, moves into the first without its
    // paragraph properties, so the first paragraph's layout holds for the joined text.
    for (xml_node node = last.first_child(); node;) {
      xml_node next = node.next_sibling();
      if (!Is(node, "w:pPr")) first.append_move(node);
      node = next;
    }
    RemoveNodes({last}, xml_node());
  }
  InsertText(first, start.next_sibling(), text, rPr.child("w:rPr"));
}

// Collects run text from the start mark up to the end mark in walk order; each paragraph entered
// on the way adds a carriage return first, so "ab" ending one paragraph and "c" opening the next
// read back as "ab", a carriage return, then "c".
std::string DocxDocument::Impl::Between(xml_node start, xml_node end) const {
  std::string text;
  bool inside = false;
  Walk(body, [&](xml_node node) {
    if (node == start) inside = true;
    if (node == end) inside = false;
    if (!inside) return;
    if (Is(node, "w:p") && node != start.parent()) text += '\r';
    if (Is(node, "w:r")) text += RunText(node);
  });
  return text;
}

}  // namespace office
