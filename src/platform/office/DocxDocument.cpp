#include "platform/office/DocxDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;

constexpr const char* kRelationships = "_rels/.rels";
constexpr const char* kContentTypes = "[Content_Types].xml";

bool Is(xml_node node, const char* name) { return node && std::strcmp(node.name(), name) == 0; }

// A part's name with "." and ".." steps taken and in lower case (part names
// ignore case).
std::string NormalPartName(const std::string& joined) {
  std::vector<std::string> steps;
  for (size_t from = 0; from <= joined.size();) {
    const size_t slash = std::min(joined.find('/', from), joined.size());
    std::string step = joined.substr(from, slash - from);
    if (step == "..") {
      if (!steps.empty()) steps.pop_back();
    } else if (!step.empty() && step != ".") {
      steps.push_back(std::move(step));
    }
    from = slash + 1;
  }
  std::string part;
  for (const std::string& step : steps) part += (part.empty() ? "" : "/") + step;
  for (char& c : part)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return part;
}

// How many relationships anywhere in the package lead to `part`. The main
// document is written anew as one part: a second document or any other part
// pointed at it would show the filled document in its place.
int RelationshipsTo(const Package& package, const std::string& part) {
  const std::string wanted = NormalPartName(part);
  int count = 0;
  for (const std::string& name : package.PartNames()) {
    const size_t rels = name.rfind("_rels/");
    if (rels == std::string::npos || name.size() < 5 || name.compare(name.size() - 5, 5, ".rels") != 0) continue;
    pugi::xml_document relationships;
    if (!LoadPart(relationships, package.Get(name), name)) continue;
    for (xml_node relationship : relationships.first_child().children("Relationship")) {
      if (std::string(relationship.attribute("TargetMode").as_string()) == "External") continue;
      const std::string target = relationship.attribute("Target").as_string();
      const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : name.substr(0, rels) + target;
      if (NormalPartName(joined) == wanted) ++count;
    }
  }
  return count;
}

// The property element of `node` ("w:pPr", "w:rPr", "w:tcPr", …), which always
// comes first among its children.
xml_node Props(xml_node node, const char* name) {
  if (xml_node found = node.child(name)) return found;
  return node.prepend_child(name);
}

xml_node NextElement(xml_node node) {
  for (node = node.next_sibling(); node && node.type() != pugi::node_element;) node = node.next_sibling();
  return node;
}
xml_node PreviousElement(xml_node node) {
  for (node = node.previous_sibling(); node && node.type() != pugi::node_element;)
    node = node.previous_sibling();
  return node;
}

// Moves `node` to the start of the paragraph's content, after its properties.
void MoveToStart(xml_node paragraph, xml_node node) {
  if (xml_node properties = paragraph.child("w:pPr")) paragraph.insert_move_after(node, properties);
  else paragraph.prepend_move(node);
}

int RunLength(xml_node run) {
  int length = 0;
  for (xml_node child : run.children()) {
    if (Is(child, "w:t")) length += CharCount(child.text().get());
    else if (Is(child, "w:tab")) ++length;
  }
  return length;
}

int ParagraphLength(xml_node paragraph) {
  int length = 0;
  for (xml_node run : paragraph.children("w:r")) length += RunLength(run);
  return length;
}

// Keeps the characters [from, to) of the run; elements without characters stay
// in the part where they stand.
void KeepChars(xml_node run, int from, int to) {
  int at = 0;
  for (xml_node child = run.first_child(); child;) {
    xml_node next = child.next_sibling();
    if (Is(child, "w:rPr")) {
      child = next;
      continue;
    }
    const std::string text = Is(child, "w:t") ? child.text().get() : "";
    const int length = Is(child, "w:t") ? CharCount(text) : Is(child, "w:tab") ? 1 : 0;
    const int begin = std::max(at, from), end = std::min(at + length, to);
    if (length == 0 ? !(at >= from && at < to) : begin >= end) {
      run.remove_child(child);
    } else if (Is(child, "w:t") && (begin > at || end < at + length)) {
      const std::string_view all = text;
      const size_t skip = CharPrefix(all, begin - at).size();
      const std::string kept(CharPrefix(all.substr(skip), end - begin));
      child.text().set(kept.c_str());
      if (!child.attribute("xml:space")) child.append_attribute("xml:space") = "preserve";
    }
    at += length;
    child = next;
  }
}

// Makes a node boundary fall `offset` characters into the paragraph and returns
// the first node after it (null: the end of the paragraph).
xml_node Boundary(xml_node paragraph, int offset) {
  int at = 0;
  for (xml_node child : paragraph.children("w:r")) {
    const int length = RunLength(child);
    if (offset <= at) return child;
    if (offset < at + length) {
      xml_node second = paragraph.insert_copy_after(child, child);
      KeepChars(child, 0, offset - at);
      KeepChars(second, offset - at, INT_MAX);
      return second;
    }
    at += length;
  }
  return {};
}

int OffsetOf(xml_node paragraph, xml_node before) {
  int at = 0;
  for (xml_node child = paragraph.first_child(); child && child != before; child = child.next_sibling())
    if (Is(child, "w:r")) at += RunLength(child);
  return at;
}

xml_node MarkFormat(xml_node paragraph) { return paragraph.child("w:pPr").child("w:rPr"); }

// The format of the first character inside `container`, else of its first paragraph mark.
xml_node FirstCharFormat(xml_node container) {
  const xml_node run = container.find_node([](xml_node node) { return Is(node, "w:r") && RunLength(node) > 0; });
  if (run) return run.child("w:rPr");
  const xml_node paragraph = Is(container, "w:p") ? container : container.find_node([](xml_node node) {
    return Is(node, "w:p");
  });
  return MarkFormat(paragraph);
}

// The format of the character before the point, else after it, else of the mark.
xml_node FormatAround(xml_node paragraph, int offset) {
  int at = 0;
  xml_node after;
  for (xml_node run : paragraph.children("w:r")) {
    const int length = RunLength(run);
    if (length > 0 && at < offset && offset <= at + length) return run.child("w:rPr");
    if (length > 0 && !after && offset < at + length) after = run;
    at += length;
  }
  return after ? after.child("w:rPr") : MarkFormat(paragraph);
}

// Copies `from`'s paragraph properties into the empty paragraph `to`, a
// section break excepted; `mark`, when given, becomes the mark's format.
void CopyParagraphProps(xml_node from, xml_node to, xml_node mark, bool replaceMark) {
  if (xml_node properties = from.child("w:pPr")) {
    xml_node copy = to.prepend_copy(properties);
    copy.remove_child("w:sectPr");
  }
  if (!replaceMark) return;
  xml_node properties = Props(to, "w:pPr");
  properties.remove_child("w:rPr");
  if (mark && mark.first_child()) {
    xml_node rPr = Child(properties, "w:rPr");
    for (xml_node child : mark.children()) rPr.append_copy(child);
  }
}

// Splits the paragraph before `before`; the part from `before` on becomes a new
// paragraph after it with the same properties and `mark` as mark format.
xml_node SplitParagraph(xml_node paragraph, xml_node before, xml_node mark) {
  xml_node second = paragraph.parent().insert_child_after("w:p", paragraph);
  CopyParagraphProps(paragraph, second, mark, true);
  while (before) {
    xml_node next = before.next_sibling();
    second.append_move(before);
    before = next;
  }
  return second;
}

// Text as typed: CR LF, CR and LF end a paragraph; tabs stay; other control
// characters go.
std::vector<std::string> TypedLines(const std::string& text) {
  const std::string safe = XmlSafe(text);
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < safe.size(); ++i) {
    const char c = safe[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < safe.size() && safe[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
      if (c != 0x7F) lines.back() += c;
    }
  }
  return lines;
}

// Text as the tree prints it between a text element's tags.
void AppendEscaped(std::string& out, std::string_view text) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = text[i] == '&' ? "&amp;" : text[i] == '<' ? "&lt;" : text[i] == '>' ? "&gt;" : nullptr;
    if (!entity) continue;
    out.append(text, from, i - from);
    out += entity;
    from = i + 1;
  }
  out.append(text, from, text.size() - from);
}

const std::string& TabMarkup() {
  static const std::string tab = [] {
    pugi::xml_document holder;
    holder.append_child("w:tab");
    struct StringWriter : pugi::xml_writer {
      std::string text;
      void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    holder.first_child().print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.text;
  }();
  return tab;
}

// A typed text as markup, where the tree would print it after `runHead` (the
// run's start and format) and `newParagraph` (what starts a further paragraph
// of the cell): the lines TypedLines makes, a run for each line with text,
// its tabs as tab elements. What the tree path makes of the same text through
// InsertText, byte for byte.
void AppendValueMarkup(std::string& out, const std::string& value, const std::string& runHead,
                       const std::string& newParagraph) {
  const std::vector<std::string> lines = TypedLines(value);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += newParagraph;
    const std::string_view line = lines[i];
    if (line.empty()) continue;
    out += runHead;
    size_t start = 0;
    const auto flush = [&](size_t end) {
      if (end == start) return;
      out += R"(<w:t xml:space="preserve">)";
      AppendEscaped(out, line.substr(start, end - start));
      out += "</w:t>";
    };
    for (size_t k = 0; k < line.size(); ++k) {
      if (line[k] != '\t') continue;
      flush(k);
      out += TabMarkup();
      start = k + 1;
    }
    flush(line.size());
    out += "</w:r>";
  }
}

// How typed runs take their format from a node: a copy of it; only its
// children, as the selection's own format holds them; or, for a node of the
// same document kept aside out of any paragraph, the node itself in the
// first run (its attributes dropped) and its children in the others.
enum class FormatUse { Copy, Children, Adopt };
struct Typed {
  xml_node paragraph, before;
  bool adopted = false;
};
// Inserts typed text before `before` in the paragraph; returns where it ended.
Typed InsertText(xml_node paragraph, xml_node before, const std::string& text, xml_node format,
                 FormatUse use = FormatUse::Copy) {
  const std::vector<std::string> lines = TypedLines(text);
  bool adopted = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      // The node `before` moves into the new paragraph and stays the insertion mark.
      if (before) paragraph = SplitParagraph(paragraph, before, format);
      else paragraph = SplitParagraph(paragraph, xml_node(), format);
    }
    if (lines[i].empty()) continue;
    const bool adopt = use == FormatUse::Adopt && !adopted;
    xml_node run = InsertRun(paragraph, before, lines[i], adopt ? xml_node() : format);
    if (adopt) {
      run.prepend_move(format);
      adopted = true;
    }
    if (use != FormatUse::Copy && Is(run.first_child(), "w:rPr")) run.first_child().remove_attributes();
  }
  return {paragraph, before, adopted};
}

// Elements in document order below `root`. A loop, not recursion: a damaged
// file may nest elements deeper than any stack.
void Walk(xml_node root, const std::function<void(xml_node)>& visit) {
  xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      visit(node);
      if (xml_node child = node.first_child()) {
        node = child;
        continue;
      }
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
}

std::vector<xml_node> Descendants(xml_node root, const char* name) {
  std::vector<xml_node> found;
  Walk(root, [&](xml_node node) {
    if (Is(node, name)) found.push_back(node);
  });
  return found;
}

std::string Number(int value) { return std::to_string(value); }

}  // namespace

struct DocxDocument::Impl {
  Package package;
  std::string mainPart;
  std::string mainXml;  // the main part's bytes, parsed in place: declared before `xml`, which uses them
  pugi::xml_document xml;
  xml_node body;
  std::vector<xml_node> handles;  // by TableId

  enum class Kind { Point, Range, Cell, Table, Document };
  Kind kind = Kind::Point;
  xml_node paragraph;  // of the point or range
  int offset = 0, rangeEnd = 0;
  xml_node selected;   // the selected cell or table
  // The selection's character format: its own copy, or, while `formatLazy`,
  // the children of `formatAt`, a node of the document that nothing has
  // changed or removed since (a cell's format is read there rather than
  // copied, as writing a cell mostly ends in selecting the next one).
  pugi::xml_document format;
  xml_node formatAt;
  bool formatLazy = false;
  std::shared_ptr<pugi::xml_document> clipboard = std::make_shared<pugi::xml_document>();
  xml_node Clip() const { return clipboard->child("clip"); }
  bool copied = false;
  bool clipboardMarks = false;                // the clipboard holds bookmarks
  struct KnownCopy {
    std::shared_ptr<pugi::xml_document> clipboard;
    int sources = -1;
  };
  std::deque<KnownCopy> knownCopies;  // tables copied without bookmarks, kept as text
  KnownCopy* currentCopy = nullptr;

  // Whether two subtrees print the same: names, values and attributes in
  // order, walked side by side without recursion.
  static bool SameTree(xml_node a, xml_node b) {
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
  std::set<std::string> clipboardTableIds;    // of bookmarks with a mark in a clipboard table

  // ---- loading ----
  void Load(const std::string& name) {
    const XmlMemoryBudget budget(kXmlLoadBudget);
    pugi::xml_document relationships;
    if (!package.Has(kRelationships) || !LoadPart(relationships, package.Get(kRelationships), kRelationships))
      throw OfficeError("不是有效的文档文件：" + name);
    for (xml_node relationship : relationships.first_child().children("Relationship")) {
      const std::string type = relationship.attribute("Type").as_string();
      if (type.size() >= 15 && type.compare(type.size() - 15, 15, "/officeDocument") == 0) {
        mainPart = relationship.attribute("Target").as_string();
        if (!mainPart.empty() && mainPart[0] == '/') mainPart.erase(0, 1);
      }
    }
    pugi::xml_document types;
    // The main part is parsed where it lies and written anew: it cannot be
    // one of the package's own parts.
    if (mainPart.empty() || mainPart == kContentTypes || mainPart == kRelationships || !package.Has(mainPart) ||
        !LoadPart(types, package.Get(kContentTypes), kContentTypes))
      throw OfficeError("不是有效的文档文件：" + name);
    if (RelationshipsTo(package, mainPart) > 1) throw OfficeError("文档部件重复（" + mainPart + "）：" + name);
    xml_node override_;
    for (xml_node entry : types.first_child().children("Override"))
      if (std::string(entry.attribute("PartName").as_string()) == "/" + mainPart) override_ = entry;
    const std::string type = override_.attribute("ContentType").as_string();
    if (type == kTemplateType) {
      override_.attribute("ContentType") = kDocumentType;
      package.Put(kContentTypes, Serialize(types));
    } else if (type != kDocumentType) {
      throw OfficeError("不是文字处理文档：" + name);
    }
    // The package's copy is written anew on saving; parsing it where it lies
    // keeps a large document from being held twice.
    mainXml = package.Take(mainPart);
    if (!LoadPartInPlace(xml, mainXml, mainPart, pugi::parse_default | pugi::parse_ws_pcdata_single))
      throw OfficeError("不是有效的文档文件：" + name);
    body = xml.child("w:document").child("w:body");
    if (!body) throw OfficeError("不是有效的文档文件：" + name);
    NormalizeBookmarks();
    xml_node first = body.child("w:p");
    if (!first) first = body.prepend_child("w:p");
    PointAt(first, 0);
  }

  // Bookmark marks between blocks (office suites write some there) go into the
  // neighbouring paragraph, so that every mark stands in a paragraph. A start
  // without its end, an end without its start and a second bookmark of a name
  // (an office suite's resave leaves such marks at empty bookmarks) are dropped.
  void NormalizeBookmarks() {
    std::set<std::string> startIds, endIds, names;
    for (xml_node mark : Descendants(body, "w:bookmarkEnd")) endIds.insert(mark.attribute("w:id").as_string());
    for (xml_node mark : Descendants(body, "w:bookmarkStart")) {
      const std::string id = mark.attribute("w:id").as_string();
      if (!endIds.count(id) || !names.insert(mark.attribute("w:name").as_string()).second || startIds.count(id))
        mark.parent().remove_child(mark);
      else startIds.insert(id);
    }
    for (xml_node mark : Descendants(body, "w:bookmarkEnd"))
      if (!startIds.count(mark.attribute("w:id").as_string())) mark.parent().remove_child(mark);
    std::vector<xml_node> order;
    Walk(body, [&](xml_node node) { order.push_back(node); });
    for (size_t i = 0; i < order.size(); ++i) {
      xml_node mark = order[i];
      const bool start = Is(mark, "w:bookmarkStart");
      if ((!start && !Is(mark, "w:bookmarkEnd")) || Is(mark.parent(), "w:p")) continue;
      xml_node target;
      if (start) {
        for (size_t k = i + 1; k < order.size() && !target; ++k)
          if (Is(order[k], "w:p")) target = order[k];
      } else {
        for (size_t k = i; k-- > 0 && !target;)
          if (Is(order[k], "w:p") && !order[k].find_node([&](xml_node n) { return n == mark; })) target = order[k];
      }
      if (!target) {
        target = mark.parent().insert_child_after("w:p", mark);
      }
      if (start) MoveToStart(target, mark);
      else target.append_move(mark);
    }
  }

  // ---- selection ----
  // The format to read; Format() before changing it.
  xml_node FormatSource() const { return formatLazy ? formatAt : format.child("w:rPr"); }
  xml_node Format() {
    OwnFormat();
    return format.child("w:rPr");
  }
  void SetFormat(xml_node rPr) {
    formatLazy = false;
    formatAt = xml_node();
    xml_node own = format.child("w:rPr");
    if (!own) own = format.append_child("w:rPr");
    own.remove_children();
    for (xml_node child : rPr.children()) own.append_copy(child);
  }
  void ReferFormat(xml_node rPr) {
    formatLazy = true;
    formatAt = rPr;
  }
  // The format becomes the selection's own copy: before what it refers to
  // changes or goes.
  void OwnFormat() {
    if (formatLazy) SetFormat(formatAt);
  }
  void PointAt(xml_node at, int characters) {
    selectionIn = -1;
    learningSelection = nullptr;
    kind = Kind::Point;
    paragraph = at;
    offset = characters;
    selected = xml_node();
    SetFormat(FormatAround(at, characters));
  }

  // Removes nodes; a bookmark with one mark inside keeps the other and gets
  // its lost mark at the start of `landing`.
  void RemoveNodes(const std::vector<xml_node>& nodes, xml_node landing) {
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
  void ClearSelection() {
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
  xml_node ClearCell(xml_node cell) {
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

  // ---- tables ----
  // The body's tables in order, counted again only after tables came or went
  // at the body's level: reports ask for tables by number thousands of times.
  mutable std::vector<xml_node> tableCache;
  mutable bool tableCacheValid = false;
  const std::vector<xml_node>& BodyTables() const {
    if (!tableCacheValid) {
      tableCache.clear();
      for (xml_node block : body.children("w:tbl")) tableCache.push_back(block);
      tableCacheValid = true;
    }
    return tableCache;
  }
  int NumberOf(xml_node table) const {
    const std::vector<xml_node>& tables = BodyTables();
    return static_cast<int>(std::find(tables.begin(), tables.end(), table) - tables.begin()) + 1;
  }
  TableId IdOf(xml_node table) {
    const auto [found, added] = handleOf.emplace(table.internal_object(), static_cast<TableId>(handles.size() + 1));
    if (added) handles.push_back(table);
    return found->second;
  }
  std::map<pugi::xml_node_struct*, TableId> handleOf;
  xml_node TableNode(TableId id) const {
    if (id < 1 || id > static_cast<TableId>(handles.size()) || !handles[static_cast<size_t>(id - 1)])
      throw OfficeError("表格已被删除或不存在");
    return handles[static_cast<size_t>(id - 1)];
  }
  // A handle names its table until the table goes.
  void ForgetTablesIn(xml_node removed) {
    auto forget = [&](xml_node node) {
      if (!Is(node, "w:tbl")) return;
      rowIndex.erase(node.internal_object());
      if (auto handle = handleOf.find(node.internal_object()); handle != handleOf.end()) {
        handles[static_cast<size_t>(handle->second - 1)] = xml_node();
        handleOf.erase(handle);
      }
      // The node's memory may serve a new table.
      learning.erase(node.internal_object());
    };
    forget(removed);
    Walk(removed, forget);
  }

  static std::vector<xml_node> Rows(xml_node table) {
    std::vector<xml_node> rows;
    for (xml_node row : table.children("w:tr")) rows.push_back(row);
    return rows;
  }

  struct Cell {
    xml_node tc;
    int column = 0, span = 1;  // grid columns, from 0
    bool continues = false, starts = false;
  };
  static std::vector<Cell> Cells(xml_node row) {
    std::vector<Cell> cells;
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
        const char* value = merge.attribute("w:val").as_string("continue");
        cell.continues = std::strcmp(value, "continue") == 0;
        cell.starts = std::strcmp(value, "restart") == 0;
      }
      column += cell.span;
      cells.push_back(cell);
    }
    return cells;
  }
  static const Cell* CellAtColumn(const std::vector<Cell>& cells, int column) {
    for (const Cell& cell : cells)
      if (cell.column <= column && column < cell.column + cell.span) return &cell;
    return nullptr;
  }

  std::string Where(xml_node table) const { return "表格" + Number(NumberOf(table)); }

  // Each table's rows, indexed once: a long report writes member after
  // member into two tables in turn, and splits cells and adds rows thousands
  // of times between writes. Splits and added rows keep the index up to date;
  // whatever takes rows or tables away drops it.
  mutable std::unordered_map<pugi::xml_node_struct*, std::vector<xml_node>> rowIndex;
  std::vector<xml_node>& IndexedRows(xml_node table) const {
    const auto [found, added] = rowIndex.try_emplace(table.internal_object());
    if (added)
      for (xml_node tr : table.children("w:tr")) found->second.push_back(tr);
    return found->second;
  }
  int RowTotal(xml_node table) const { return static_cast<int>(IndexedRows(table).size()); }
  xml_node RowNode(xml_node table, int row) const {
    const std::vector<xml_node>& rows = IndexedRows(table);
    if (row < 1 || row > static_cast<int>(rows.size()))
      throw OfficeError(Where(table) + "中没有第" + Number(row) + "行");
    return rows[static_cast<size_t>(row - 1)];
  }
  // The cell's node alone, as CellAt finds it: typing into a cell needs no grid
  // columns, and working them out for every cell of a long report was costly.
  xml_node CellNode(xml_node table, int row, int column) const {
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
  Cell CellAt(xml_node table, int row, int column) const {
    const xml_node tc = CellNode(table, row, column);
    Cell found;
    for (const Cell& cell : Cells(tc.parent()))
      if (cell.tc == tc) found = cell;
    return found;
  }
  // The last row (from 1) of the vertical merge a cell of `row` starts.
  static int LastMergedRow(const std::vector<xml_node>& rows, int row, const Cell& cell) {
    if (!cell.starts) return row;
    int last = row;
    for (size_t r = static_cast<size_t>(row); r < rows.size(); ++r) {
      const std::vector<Cell> below = Cells(rows[r]);
      const Cell* under = CellAtColumn(below, cell.column);
      if (!under || !under->continues || under->column != cell.column) break;
      last = static_cast<int>(r) + 1;
    }
    return last;
  }
  static std::vector<int> GridWidths(xml_node table) {
    std::vector<int> widths;
    for (xml_node column : table.child("w:tblGrid").children("w:gridCol"))
      widths.push_back(IntAttr(column, "w:w", 0));
    return widths;
  }
  static void SetMerge(xml_node tc, const char* state) {  // "restart", "continue" or nullptr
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
  static xml_node EmptyCellLike(xml_node row, xml_node after, xml_node model) {
    xml_node tc = after ? row.insert_child_after("w:tc", after) : row.append_child("w:tc");
    if (xml_node properties = model.child("w:tcPr")) tc.append_copy(properties);
    xml_node paragraph = tc.append_child("w:p");
    if (xml_node first = model.child("w:p")) CopyParagraphProps(first, paragraph, xml_node(), false);
    return tc;
  }
  static bool HasContent(xml_node tc) {
    return tc.child("w:tbl") || tc.find_node([](xml_node node) { return Is(node, "w:r") && RunLength(node) > 0; });
  }

  // The cells a merge takes, row by row; throws as the merge would.
  std::vector<std::vector<Cell>> MergeArea(xml_node table, int row1, int column1, int row2, int column2) const {
    int left = 0, right = 0;
    return MergeArea(table, row1, column1, row2, column2, left, right);
  }
  std::vector<std::vector<Cell>> MergeArea(xml_node table, int row1, int column1, int row2, int column2, int& left,
                                           int& right) const {
    const std::vector<xml_node>& rows = IndexedRows(table);
    const Cell a = CellAt(table, row1, column1), b = CellAt(table, row2, column2);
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
        const bool crosses = !in && cell.column < right && cell.column + cell.span > left;
        if (crosses) throw OfficeError(refused());
        if (in) part.push_back(cell);
      }
      int covered = 0;
      for (const Cell& cell : part) covered += cell.span;
      if (covered != right - left) throw OfficeError(refused());
      if (r == top)
        for (const Cell& cell : part)
          if (cell.continues) throw OfficeError(refused());
      inside.push_back(part);
    }
    if (bottom < static_cast<int>(rows.size()))
      for (const Cell& cell : Cells(rows[static_cast<size_t>(bottom)]))
        if (cell.continues && cell.column >= left && cell.column < right) throw OfficeError(refused());
    return inside;
  }

  void Merge(xml_node table, int row1, int column1, int row2, int column2) {
    OwnFormat();  // a cell's first paragraph may go
    int left = 0, right = 0;
    const std::vector<std::vector<Cell>> inside = MergeArea(table, row1, column1, row2, column2, left, right);

    const std::vector<int> widths = GridWidths(table);
    int width = 0;
    for (int k = left; k < right && k < static_cast<int>(widths.size()); ++k) width += widths[static_cast<size_t>(k)];
    xml_node target = inside[0][0].tc;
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
    for (xml_node node : content) target.append_move(node);
    for (xml_node node : old)
      if (std::find(content.begin(), content.end(), node) == content.end()) target.remove_child(node);
    if (content.empty()) {
      xml_node paragraph = target.append_child("w:p");
      CopyParagraphProps(emptyModel.first_child(), paragraph, xml_node(), false);
    }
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

  void Split(xml_node table, int row, int column) {
    const Cell cell = CellAt(table, row, column);
    std::vector<xml_node>& rows = IndexedRows(table);
    const int last = LastMergedRow(rows, row, cell);
    if (last == row) {
      xml_node tr = rows[static_cast<size_t>(row - 1)];
      xml_node added = table.insert_child_after("w:tr", tr);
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
      const Cell* below = CellAtColumn(cells, cell.column);
      SetMerge(cell.tc, nullptr);
      SetMerge(below->tc, nullptr);
      ClearCell(below->tc);
    } else {
      throw OfficeError(Where(table) + "的单元格(" + Number(row) + ", " + Number(column) +
                        ")跨越多于两行，不能拆分");
    }
  }

  void AppendRow(xml_node table) {
    std::vector<xml_node>& rows = IndexedRows(table);
    if (rows.empty()) throw OfficeError(Where(table) + "中没有行");
    xml_node last = rows.back();
    xml_node added = table.insert_child_after("w:tr", last);
    rows.push_back(added);
    if (xml_node properties = last.child("w:trPr")) added.append_copy(properties);
    for (const Cell& cell : Cells(last)) SetMerge(EmptyCellLike(added, xml_node(), cell.tc), nullptr);
  }

  // Removes a table; the point goes to the start of the block after it.
  void DeleteTableNode(xml_node table) {
    xml_node landing = NextElement(table);
    if (!Is(landing, "w:p")) {
      landing = table.parent().insert_child_after("w:p", table);
      if (xml_node before = PreviousElement(table); Is(before, "w:p"))
        CopyParagraphProps(before, landing, xml_node(), false);
    }
    RemoveNodes({table}, landing);
    PointAt(landing, 0);
  }

  int TextWidth() const {
    const xml_node section = body.child("w:sectPr");
    const int page = IntAttr(section.child("w:pgSz"), "w:w", kA4Width);
    const xml_node margins = section.child("w:pgMar");
    return std::max(720, page - IntAttr(margins, "w:left", kMarginSide) - IntAttr(margins, "w:right", kMarginSide));
  }

  xml_node AddTable(int rowCount, int columnCount) {
    if (rowCount < 1 || columnCount < 1) throw OfficeError("表格的行数和列数必须大于0");
    ClearSelection();
    xml_node anchor = paragraph;
    if (offset > 0) anchor = SplitParagraph(paragraph, Boundary(paragraph, offset), MarkFormat(paragraph));
    const int width = TextWidth() / columnCount;
    xml_node table = anchor.parent().insert_child_before("w:tbl", anchor);
    tableCacheValid = false;
    AddTableFrame(table, std::vector<int>(static_cast<size_t>(columnCount), width), false);
    for (int r = 0; r < rowCount; ++r) {
      xml_node row = table.append_child("w:tr");
      for (int c = 0; c < columnCount; ++c) {
        xml_node tc = row.append_child("w:tc");
        SetCellGeometry(tc, 1, width);
        CopyParagraphProps(anchor, tc.append_child("w:p"), FormatSource(), true);
      }
    }
    kind = Kind::Point;
    paragraph = table.child("w:tr").child("w:tc").child("w:p");
    offset = 0;
    return table;
  }

  // ---- bookmarks ----
  xml_node FindStart(const std::string& name) const {
    return body.find_node([&](xml_node node) {
      return Is(node, "w:bookmarkStart") && name == node.attribute("w:name").as_string();
    });
  }
  xml_node FindEnd(xml_node start) const {
    const std::string id = start.attribute("w:id").as_string();
    return body.find_node(
        [&](xml_node node) { return Is(node, "w:bookmarkEnd") && id == node.attribute("w:id").as_string(); });
  }
  std::pair<xml_node, xml_node> Bookmark(const std::string& name) const {
    const xml_node start = FindStart(name);
    const xml_node end = start ? FindEnd(start) : xml_node();
    if (!start || !end) throw OfficeError("文档中没有书签“" + name + "”");
    return {start, end};
  }
  int NextBookmarkId() const {
    int top = -1;
    Walk(body, [&](xml_node node) {
      if (Is(node, "w:bookmarkStart")) top = std::max(top, node.attribute("w:id").as_int());
    });
    return top + 1;
  }

  void SetBookmark(const std::string& name, const std::string& text) {
    const auto [start, end] = Bookmark(name);
    xml_node first = start.parent(), last = end.parent();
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
    if (xml_node source = model ? model.child("w:rPr") : MarkFormat(first)) rPr.append_copy(source);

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
      for (xml_node node = last.first_child(); node;) {
        xml_node next = node.next_sibling();
        if (!Is(node, "w:pPr")) first.append_move(node);
        node = next;
      }
      RemoveNodes({last}, xml_node());
    }
    InsertText(first, start.next_sibling(), text, rPr.child("w:rPr"));
  }

  std::string Between(xml_node start, xml_node end) const {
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

  // ---- selection scope ----
  std::vector<xml_node> SelectedRuns() {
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
  std::vector<xml_node> SelectedParagraphs() {
    if (kind == Kind::Point || kind == Kind::Range) return {paragraph};
    return Descendants(kind == Kind::Document ? body : selected, "w:p");
  }
  void ApplyFormat(const std::function<void(xml_node)>& change) {
    Settle();
    if (kind == Kind::Document) RealizeAll();
    change(Format());
    if (kind == Kind::Point) return;
    for (xml_node run : SelectedRuns()) change(Props(run, "w:rPr"));
    if (kind != Kind::Range)
      for (xml_node p : SelectedParagraphs()) change(Child(Props(p, "w:pPr"), "w:rPr"));
  }

  // ---- clipboard ----
  void CopySelection() {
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
    // Kept when the clipboard is the table as it stands, marks and all.
    if (textTables && kind == Kind::Table && marks.empty()) {
      knownCopies.push_back({clipboard, -1});
      currentCopy = &knownCopies.back();
    }
    copied = true;
  }

  void PasteClipboard() {
    if (!copied) throw OfficeError("剪贴板中没有内容");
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

  void DeleteAtSelection() {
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

  // ---- selecting and typing ----
  void SelectCellNode(xml_node tc) {
    selectionIn = -1;
    learningSelection = nullptr;
    kind = Kind::Cell;
    selected = tc;
    paragraph = tc.child("w:p");
    offset = 0;
    ReferFormat(FirstCharFormat(tc));
  }
  void SelectTableNode(xml_node table) {
    selectionIn = -1;
    learningSelection = nullptr;
    kind = Kind::Table;
    selected = table;
    paragraph = FirstParagraphOf(table);
    offset = 0;
    SetFormat(FirstCharFormat(table));
  }
  void Type(const std::string& text) {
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
  static bool Below(xml_node node, xml_node ancestor) {
    for (xml_node up = node.parent(); up; up = up.parent())
      if (up == ancestor) return true;
    return false;
  }

  // ---- line moves ----
  static xml_node FirstParagraphOf(xml_node block) {
    return Is(block, "w:p") ? block : block.find_node([](xml_node node) { return Is(node, "w:p"); });
  }
  static xml_node LastParagraphOf(xml_node block) {
    if (Is(block, "w:p")) return block;
    const std::vector<xml_node> rows = Rows(block);
    if (rows.empty()) return {};
    xml_node last;
    for (xml_node p : rows.back().child("w:tc").children("w:p")) last = p;
    return last;
  }
  // The cell of the row next to `tc`'s (step +1 or −1) at the same grid column.
  static xml_node NeighbourCell(xml_node tc, bool down) {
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
  xml_node LineBeside(xml_node block, bool down) {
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

  void Move(int lines, bool down) {
    // From a stand-in selected whole, or from the end of a cell in its last
    // row, the first line is the block beside it, whatever its texts.
    const bool besideStandIn =
        selectionIn >= 0 && lines > 0 &&
        (kind == Kind::Table || (kind == Kind::Point && down && selectionRow == RowsOf(selected)));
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

  // ---- tables written as text ----
  // A table pasted again and again is pasted as a stand-in: an empty table
  // element that remembers which clipboard table it copies. The operations
  // the generator then runs on it are not carried out but logged, and the
  // texts it types are kept. Copies that went through the same operations
  // have the same markup but for their texts: the first of each kind is
  // carried out on the tree (so that a refused call is refused as it would
  // be), the markup of the kind is printed once with markers where the texts
  // go, and at saving every stand-in becomes that markup with its own texts.
  // Anything else asked of a stand-in first turns it into a real table by
  // carrying out its log.
  struct TextOp {
    // SelectCell, Format (r1: what, c1: the value) and Type act through the selection.
    enum Kind : std::uint8_t { Split, Merge, Append, Select, Write, SelectCell, Format, Type } kind;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    bool Texted() const { return kind == Write || kind == Type; }
    bool operator==(const TextOp&) const = default;
    bool Structural() const { return kind == Split || kind == Merge || kind == Append; }
  };
  // Where a text goes: the run's start with its format, and what starts a
  // further paragraph of the cell for a line break.
  struct Slot {
    std::string runHead, newParagraph;
  };
  struct Shape {
    std::vector<std::string> literals;  // literals[i] comes before slot i; one more at the end
    std::vector<int> values;            // the write whose text fills slot i
    std::vector<Slot> slots;
  };
  struct ShapeNode {
    TextOp op;
    int parent = -1;
    std::vector<int> children;
    int rows = 0;  // of the table after the operation
  };
  enum FormatWhat { kFontSize, kBold };
  struct Source {
    pugi::xml_document table;  // the clipboard's table without its bookmarks
    std::vector<ShapeNode> trie = std::vector<ShapeNode>(1);
    std::map<int, Shape> shapes;  // by trie node
  };
  // A stand-in, and a real table that was one while its kind is still being
  // learnt (its operations extend the trie once carried out).
  // The log is the trie's path to `node`. Only a table being learnt keeps
  // the cells written so far: a stand-in follows edges a learnt table made,
  // and whether an operation breaks the learning depends on the path alone.
  struct Logged {
    int source = -1;
    int node = 0;  // in the source's trie
    std::vector<std::string> values;  // of the Write and Type operations, in order
    std::set<pugi::xml_node_struct*> written;  // cells typed into or selected, while learnt
    bool wrote = false;
  };
  std::vector<TextOp> LogOf(const Logged& logged) const {
    const Source& source = *sources[static_cast<size_t>(logged.source)];
    std::vector<TextOp> log;
    for (int node = logged.node; node > 0; node = source.trie[static_cast<size_t>(node)].parent)
      log.push_back(source.trie[static_cast<size_t>(node)].op);
    std::reverse(log.begin(), log.end());
    return log;
  }
  size_t valuesReserve = 0;  // the texts of the last stand-in, a good guess for the next

  static constexpr const char* kStandIn = "velmora-stand-in";
  bool textTables = false;
  std::vector<std::unique_ptr<Source>> sources;
  int clipboardSources = -1;  // where the clipboard's tables start in sourceOfClip; -1: not yet looked up
  std::vector<int> sourceOfClip;
  std::map<std::string, int> sourceByText;
  std::vector<std::unique_ptr<Logged>> standIns;  // by the stand-in's number
  std::map<pugi::xml_node_struct*, Logged> learning;
  int selectionIn = -1;  // the stand-in the selection lies in, -1 none
  int selectionRow = 0;  // of the cell it lies in
  pugi::xml_node_struct* learningSelection = nullptr;  // the table being learnt the selection lies in
  int liveStandIns = 0;  // made and not yet real (some may have been deleted since)

  Logged* StandInOf(xml_node table) {
    if (!Is(table, "w:tbl") || table.first_child()) return nullptr;
    const pugi::xml_attribute number = table.attribute(kStandIn);
    if (!number) return nullptr;
    return standIns[static_cast<size_t>(number.as_int())].get();
  }
  static bool IsStandIn(xml_node node) {
    return Is(node, "w:tbl") && !node.first_child() && node.attribute(kStandIn);
  }

  // Whether the clipboard may go in with stand-ins: it holds tables, and every
  // bookmark with a mark in one of them already has its name in the document,
  // so that its paste would carry the text only.
  std::set<std::string> TableBookmarkIds() {
    std::set<std::string> ids;
    for (xml_node block : Clip().children("w:tbl")) {
      for (xml_node mark : Descendants(block, "w:bookmarkStart")) ids.insert(mark.attribute("w:id").as_string());
      for (xml_node mark : Descendants(block, "w:bookmarkEnd")) ids.insert(mark.attribute("w:id").as_string());
    }
    return ids;
  }
  bool StandInsFit(const std::set<std::string>& ids) {
    if (!textTables || !Clip().child("w:tbl")) return false;
    if (ids.empty()) return true;
    std::set<std::string> names;
    for (xml_node mark : Descendants(body, "w:bookmarkStart")) names.insert(mark.attribute("w:name").as_string());
    for (xml_node mark : Descendants(Clip(), "w:bookmarkStart"))
      if (ids.count(mark.attribute("w:id").as_string()) && !names.count(mark.attribute("w:name").as_string()))
        return false;
    return true;
  }
  static void DropMarks(xml_node root, const std::set<std::string>& ids) {
    for (const char* name : {"w:bookmarkStart", "w:bookmarkEnd"}) {
      std::vector<xml_node> marks = Descendants(root, name);
      if (Is(root, name)) marks.push_back(root);
      for (xml_node mark : marks)
        if (ids.count(mark.attribute("w:id").as_string())) mark.parent().remove_child(mark);
    }
  }
  // The block pasted for a clipboard block.
  xml_node PasteBlock(xml_node block, xml_node anchor, int& tableIndex, const std::set<std::string>& ids,
                      bool asStandIns) {
    if (!asStandIns) return anchor.parent().insert_copy_before(block, anchor);
    if (!Is(block, "w:tbl")) {
      xml_node copy = anchor.parent().insert_copy_before(block, anchor);
      if (!ids.empty()) DropMarks(copy, ids);
      return copy;
    }
    if (clipboardSources < 0) {
      // A table copied again unchanged keeps its source, and what was learnt of it.
      clipboardSources = static_cast<int>(sourceOfClip.size());
      for (xml_node table : Clip().children("w:tbl")) {
        auto source = std::make_unique<Source>();
        xml_node copy;
        if (!ids.empty()) {
          copy = source->table.append_copy(table);
          DropMarks(copy, ids);
        }
        const std::string printed = Print(copy ? copy : table);
        auto known = sourceByText.find(printed);
        if (known == sourceByText.end()) {
          if (!copy) copy = source->table.append_copy(table);
          source->trie[0].rows = static_cast<int>(Rows(copy).size());
          known = sourceByText.emplace(printed, static_cast<int>(sources.size())).first;
          sources.push_back(std::move(source));
        }
        sourceOfClip.push_back(known->second);
      }
      if (currentCopy) currentCopy->sources = clipboardSources;
    }
    auto logged = std::make_unique<Logged>();
    logged->source = sourceOfClip[static_cast<size_t>(clipboardSources + tableIndex++)];
    xml_node standIn = anchor.parent().insert_child_before("w:tbl", anchor);
    standIn.append_attribute(kStandIn) = static_cast<int>(standIns.size());
    standIns.push_back(std::move(logged));
    ++liveStandIns;
    return standIn;
  }

  // The selection as it stands, to be put back after a stand-in was carried
  // out for some other reason than the selection.
  struct SavedSelection {
    Kind kind;
    xml_node paragraph, selected;
    int offset, rangeEnd, selectionIn, selectionRow;
    pugi::xml_node_struct* learningSelection;
    pugi::xml_document format;
  };
  void Keep(SavedSelection& saved) {
    saved.kind = kind;
    saved.paragraph = paragraph;
    saved.selected = selected;
    saved.offset = offset;
    saved.rangeEnd = rangeEnd;
    saved.selectionIn = selectionIn;
    saved.selectionRow = selectionRow;
    saved.learningSelection = learningSelection;
    OwnFormat();
    saved.format.reset(format);
  }
  void PutBack(const SavedSelection& saved) {
    kind = saved.kind;
    paragraph = saved.paragraph;
    selected = saved.selected;
    offset = saved.offset;
    rangeEnd = saved.rangeEnd;
    selectionIn = saved.selectionIn;
    selectionRow = saved.selectionRow;
    learningSelection = saved.learningSelection;
    format.reset(saved.format);
    formatLazy = false;
    formatAt = xml_node();
  }

  // Carries out a logged operation on a real table.
  void Apply(xml_node table, const TextOp& op, const std::string* value) {
    switch (op.kind) {
      case TextOp::Split: Split(table, op.r1, op.c1); break;
      case TextOp::Merge: Merge(table, op.r1, op.c1, op.r2, op.c2); break;
      case TextOp::Append: AppendRow(table); break;
      case TextOp::Select: SelectTableNode(table); break;
      case TextOp::Write:
        SelectCellNode(CellNode(table, op.r1, op.c1));
        Type(*value);
        break;
      case TextOp::SelectCell: SelectCellNode(CellNode(table, op.r1, op.c1)); break;
      case TextOp::Format: ChangeFormat(op); break;
      case TextOp::Type: Type(*value); break;
    }
  }
  void ChangeFormat(const TextOp& op) {
    if (op.r1 == kFontSize) ApplyFormat([&](xml_node rPr) { wordxml::SetFontSize(rPr, op.c1 / 2.0); });
    else ApplyFormat([&](xml_node rPr) { SetToggle(rPr, "w:b", op.c1 != 0); });
  }

  // Turns a stand-in into the real table its log makes; it is then learnt
  // from. The selection stays where it was unless it lay in the stand-in.
  xml_node Realize(xml_node standIn) {
    Logged* logged = StandInOf(standIn);
    const int number = standIn.attribute(kStandIn).as_int();
    const bool selectionInside = selectionIn == number;
    SavedSelection saved;
    if (!selectionInside) Keep(saved);
    const xml_node table = standIn.parent().insert_copy_after(sources[static_cast<size_t>(logged->source)]->table.first_child(), standIn);
    if (auto handle = handleOf.find(standIn.internal_object()); handle != handleOf.end()) {
      handles[static_cast<size_t>(handle->second - 1)] = table;
      handleOf.emplace(table.internal_object(), handle->second);
      handleOf.erase(handle);
    }
    rowIndex.erase(standIn.internal_object());
    standIn.parent().remove_child(standIn);
    tableCacheValid = false;
    size_t value = 0;
    std::vector<TextOp> log = LogOf(*logged);
    selectionIn = -1;
    for (const TextOp& op : log) {
      Apply(table, op, op.Texted() ? &logged->values[value++] : nullptr);
      if (op.kind == TextOp::Write || op.kind == TextOp::SelectCell) logged->written.insert(selected.internal_object());
      logged->wrote |= op.Texted();
    }
    if (selectionInside) learningSelection = table.internal_object();
    else PutBack(saved);
    learning[table.internal_object()] = std::move(*logged);
    standIns[static_cast<size_t>(number)].reset();
    --liveStandIns;
    return table;
  }
  void RealizeAll() {
    if (liveStandIns == 0) return;
    std::vector<xml_node> found;
    body.find_node([&](xml_node node) {
      if (IsStandIn(node)) found.push_back(node);
      return false;
    });
    for (xml_node node : found) Realize(node);
  }
  // The selection lies in a stand-in: it becomes real, and the selection with it.
  void Settle() {
    if (selectionIn < 0) return;
    xml_node found = body.find_node([&](xml_node node) {
      return IsStandIn(node) && node.attribute(kStandIn).as_int() == selectionIn;
    });
    selectionIn = -1;
    if (found) {
      selectionIn = found.attribute(kStandIn).as_int();
      Realize(found);
    }
  }
  xml_node RealTable(TableId id) {
    const xml_node node = TableNode(id);
    return IsStandIn(node) ? Realize(node) : node;
  }

  // Logs `op` on the table when it is a stand-in whose kind of copy has
  // passed this way before; true when nothing more is to be done. Otherwise
  // the table is real when this returns, and the caller carries `op` out.
  bool Logs(TableId id, const TextOp& op, const std::string* value) { return LogsOn(TableNode(id), op, value); }
  bool LogsOn(xml_node node, const TextOp& op, const std::string* value) {
    Logged* logged = StandInOf(node);
    if (!logged) {
      // What is being learnt stops being learnt where its texts could change its markup.
      auto learnt = learning.find(node.internal_object());
      if (learnt != learning.end() && Breaks(learnt->second, node, op)) learning.erase(learnt);
      return false;
    }
    Source& source = *sources[static_cast<size_t>(logged->source)];
    int next = -1;
    for (const int child : source.trie[static_cast<size_t>(logged->node)].children)
      if (source.trie[static_cast<size_t>(child)].op == op) next = child;
    if (next < 0) {
      // The first of its kind goes on the tree, and the trie learns from it.
      const xml_node table = Realize(node);
      auto learnt = learning.find(table.internal_object());
      if (learnt != learning.end() && Breaks(learnt->second, table, op)) learning.erase(learnt);
      return false;
    }
    logged->node = next;
    if (op.Texted()) {
      if (logged->values.empty()) logged->values.reserve(valuesReserve);
      logged->values.push_back(*value);
      valuesReserve = std::max(valuesReserve, logged->values.size());
    }
    // The selection in a stand-in: what a line move needs is kept, the rest
    // is made real when asked for.
    if (op.kind == TextOp::Select || op.kind == TextOp::Write || op.kind == TextOp::SelectCell ||
        op.kind == TextOp::Type) {
      selectionIn = node.attribute(kStandIn).as_int();
      learningSelection = nullptr;
      selected = node;
      paragraph = xml_node();
      offset = 0;
      if (op.kind == TextOp::Select) kind = Kind::Table;
      else if (op.kind == TextOp::SelectCell) kind = Kind::Cell;
      else kind = Kind::Point;
      if (op.kind == TextOp::Write || op.kind == TextOp::SelectCell) selectionRow = op.r1;
    }
    return true;
  }
  // An operation through the selection, when the selection lies in a stand-in.
  bool LogsAtSelection(const TextOp& op, const std::string* value) {
    if (selectionIn < 0) return false;
    // Typing replaces a selected table; formats of a whole table are not logged.
    if (kind == Kind::Table) return false;
    return LogsOn(selected, op, value);
  }
  // The same when the selection lies in a table being learnt.
  void LearntAtSelection(const TextOp& op, const std::string* value) {
    if (!learningSelection) return;
    auto learnt = learning.find(learningSelection);
    if (learnt == learning.end()) return;
    Extend(learnt->first, learnt->second, op, value);
  }

  // A table being learnt has carried `op` out: the trie learns it.
  void Learnt(TableId id, const TextOp& op, const std::string* value) {
    auto learnt = learning.find(TableNode(id).internal_object());
    if (learnt == learning.end()) return;
    Extend(learnt->first, learnt->second, op, value);
    if (op.kind == TextOp::Write || op.kind == TextOp::SelectCell) learnt->second.written.insert(selected.internal_object());
    if (op.kind == TextOp::Select || op.kind == TextOp::Write || op.kind == TextOp::SelectCell)
      learningSelection = learnt->first;
  }
  void Extend(pugi::xml_node_struct* table, Logged& logged, const TextOp& op, const std::string* value) {
    Source& source = *sources[static_cast<size_t>(logged.source)];
    int next = -1;
    for (const int child : source.trie[static_cast<size_t>(logged.node)].children)
      if (source.trie[static_cast<size_t>(child)].op == op) next = child;
    if (next < 0) {
      next = static_cast<int>(source.trie.size());
      int rows = source.trie[static_cast<size_t>(logged.node)].rows;
      if (op.Structural()) rows = RowTotal(xml_node(table));
      source.trie.push_back({op, logged.node, {}, rows});
      source.trie[static_cast<size_t>(logged.node)].children.push_back(next);
    }
    logged.node = next;
    if (op.Texted()) {
      logged.values.push_back(*value);
      logged.wrote = true;
    }
  }
  // Texts may change what a later operation makes of a cell: a cell typed
  // into starts from its text when selected again, merges carry texts along,
  // and splits may empty a cell.
  bool Breaks(const Logged& logged, xml_node table, const TextOp& op) {
    switch (op.kind) {
      case TextOp::Write:
      case TextOp::SelectCell:
        return logged.written.count(CellNode(table, op.r1, op.c1).internal_object()) > 0;
      case TextOp::Merge: {
        if (!logged.wrote) return false;
        for (const auto& part : MergeArea(table, op.r1, op.c1, op.r2, op.c2))
          for (const Cell& cell : part)
            if (logged.written.count(cell.tc.internal_object())) return true;
        return false;
      }
      case TextOp::Split: return logged.wrote;
      default: return false;
    }
  }
  // The number of rows, from what the trie knows of a stand-in.
  int RowsOf(xml_node table) {
    if (Logged* logged = StandInOf(table))
      return sources[static_cast<size_t>(logged->source)]->trie[static_cast<size_t>(logged->node)].rows;
    return RowTotal(table);
  }

  // ---- printing stand-ins ----
  static std::string Marker(int write, bool second) {
    // Private-use characters that no text of ours carries; the write's number between them.
    return std::string(second ? "\xEE\x80\x82" : "\xEE\x80\x80") + std::to_string(write) +
           (second ? "\xEE\x80\x83" : "\xEE\x80\x81");
  }
  static std::string Print(xml_node node) {
    struct StringWriter : pugi::xml_writer {
      std::string text;
      void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    writer.text.reserve(size_t{1} << 16);
    node.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
  }

  // The markup of a kind of copy, with a slot for each text: the log carried
  // out on a private copy of the table with markers for texts (a two-line
  // marker, so that the slot also knows how a line break continues).
  Shape MakeShape(const Logged& logged) const {
    const Source& source = *sources[static_cast<size_t>(logged.source)];
    Impl scratch;
    scratch.body = scratch.xml.append_child("w:document").append_child("w:body");
    const xml_node table = scratch.body.append_copy(source.table.first_child());
    scratch.body.append_child("w:p");
    scratch.PointAt(scratch.body.last_child(), 0);
    int writes = 0;
    for (const TextOp& op : LogOf(logged)) {
      const std::string marker = Marker(writes, false) + "\n" + Marker(writes, true);
      scratch.Apply(table, op, op.Texted() ? &marker : nullptr);
      if (op.Texted()) ++writes;
    }
    const std::string text = Print(table);
    static const std::string kTextOpen = R"(<w:t xml:space="preserve">)";
    static const std::string kRunClose = "</w:t></w:r>";
    Shape shape;
    size_t from = 0;
    const auto refuse = [] { throw OfficeError("无法生成文档：表格副本的标记不完整"); };
    // Markers stand in document order, not in the order of the writes.
    std::vector<bool> seen(static_cast<size_t>(writes), false);
    for (size_t at = text.find("\xEE\x80\x80", from); at != std::string::npos; at = text.find("\xEE\x80\x80", from)) {
      const size_t digits = at + 3;
      const size_t close = text.find("\xEE\x80\x81", digits);
      if (close == std::string::npos || close == digits || close - digits > 9) refuse();
      const int write = std::stoi(text.substr(digits, close - digits));
      if (write < 0 || write >= writes || seen[static_cast<size_t>(write)]) refuse();
      seen[static_cast<size_t>(write)] = true;
      const std::string first = Marker(write, false), second = Marker(write, true);
      const size_t runStart = text.rfind("<w:r>", at);
      if (runStart == std::string::npos || runStart < from) refuse();
      const std::string runOpen = text.substr(runStart, at - runStart);
      if (runOpen.size() < kTextOpen.size() ||
          runOpen.compare(runOpen.size() - kTextOpen.size(), kTextOpen.size(), kTextOpen) != 0)
        refuse();
      size_t after = at + first.size();
      if (text.compare(after, kRunClose.size(), kRunClose) != 0) refuse();
      after += kRunClose.size();
      const size_t at2 = text.find(second, after);
      if (at2 == std::string::npos) refuse();
      const size_t runStart2 = text.rfind("<w:r>", at2);
      if (runStart2 == std::string::npos || runStart2 < after ||
          text.compare(runStart2, at2 - runStart2, runOpen) != 0 ||
          text.compare(at2 + second.size(), kRunClose.size(), kRunClose) != 0)
        refuse();
      shape.literals.push_back(text.substr(from, runStart - from));
      shape.values.push_back(write);
      shape.slots.push_back({runOpen.substr(0, runOpen.size() - kTextOpen.size()), text.substr(after, runStart2 - after)});
      from = at2 + second.size() + kRunClose.size();
    }
    shape.literals.push_back(text.substr(from));
    // A text written over by a later one leaves no marker; its slot is not needed.
    return shape;
  }

  // The document part: the body as the tree prints it, with every stand-in's
  // markup put in its place while the part is written.
  PartPieces MainPartPieces() {
    std::vector<xml_node> found;
    body.find_node([&](xml_node node) {
      if (IsStandIn(node)) found.push_back(node);
      return false;
    });
    auto text = std::make_shared<std::string>(Serialize(xml));
    if (found.empty()) {
      // Handed on in blocks: the zip library copies what it is given.
      auto at = std::make_shared<size_t>(0);
      return [text, at](std::string& piece) {
        const size_t take = std::min<size_t>(text->size() - *at, size_t{1} << 20);
        piece.assign(*text, *at, take);
        *at += take;
        return *at < text->size();
      };
    }
    // Cuts of the printed body around each stand-in, found in document order.
    auto cuts = std::make_shared<std::vector<std::pair<size_t, size_t>>>();
    auto logs = std::make_shared<std::vector<const Logged*>>();
    size_t from = 0;
    for (xml_node node : found) {
      const std::string printed = Print(node);
      const size_t at = text->find(printed, from);
      if (at == std::string::npos) throw OfficeError("无法生成文档");
      cuts->push_back({at, at + printed.size()});
      logs->push_back(StandInOf(node));
      from = at + printed.size();
    }
    for (const Logged* logged : *logs) {
      Source& source = *sources[static_cast<size_t>(logged->source)];
      if (!source.shapes.count(logged->node)) source.shapes.emplace(logged->node, MakeShape(*logged));
    }
    auto next = std::make_shared<size_t>(0);  // 2k: the text before stand-in k; 2k + 1: stand-in k
    return [this, text, cuts, logs, next](std::string& piece) {
      const size_t k = *next / 2;
      if (*next % 2 == 0) {
        const size_t begin = k == 0 ? 0 : (*cuts)[k - 1].second;
        const size_t end = k < cuts->size() ? (*cuts)[k].first : text->size();
        piece.assign(*text, begin, end - begin);
      } else {
        const Logged& logged = *(*logs)[k];
        const Shape& shape = sources[static_cast<size_t>(logged.source)]->shapes.at(logged.node);
        for (size_t i = 0; i < shape.slots.size(); ++i) {
          piece += shape.literals[i];
          const Slot& slot = shape.slots[i];
          AppendValueMarkup(piece, logged.values[static_cast<size_t>(shape.values[i])], slot.runHead, slot.newParagraph);
        }
        piece += shape.literals.back();
      }
      ++*next;
      return *next <= 2 * cuts->size();
    };
  }
};

// ---- construction ----

DocxDocument::DocxDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DocxDocument::DocxDocument(DocxDocument&&) noexcept = default;
DocxDocument& DocxDocument::operator=(DocxDocument&&) noexcept = default;
DocxDocument::~DocxDocument() = default;

DocxDocument DocxDocument::FromTemplate(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->package = Package::Read(path);
  impl->Load(path);
  return DocxDocument(std::move(impl));
}

DocxDocument DocxDocument::Blank() {
  auto impl = std::make_unique<Impl>();
  impl->package = NewPackage(BlankDocumentXml(false), kDocumentType);
  impl->Load("blank");
  return DocxDocument(std::move(impl));
}

DocxDocument DocxDocument::Open(const std::string& path) { return FromTemplate(path); }

void DocxDocument::Save(const std::string& path) const {
  Impl& d = *impl_;
  const ProducedPart main{d.mainPart, [&d] { return d.MainPartPieces(); }};
  d.package.Write(path, std::span<const ProducedPart>(&main, 1));
}

namespace {
std::atomic<bool> tablesAsTextAllowed{true};
}

void DocxDocument::KeepCopiedTablesAsText() { impl_->textTables = tablesAsTextAllowed; }

void DocxDocument::AllowTablesAsText(bool allowed) { tablesAsTextAllowed = allowed; }

// ---- bookmarks ----

void DocxDocument::SetBookmarkText(const std::string& name, const std::string& text) {
  impl_->Settle();
  impl_->SetBookmark(name, text);
}

std::string DocxDocument::BookmarkText(const std::string& name) const {
  impl_->RealizeAll();
  const auto [start, end] = impl_->Bookmark(name);
  return impl_->Between(start, end);
}

bool DocxDocument::HasBookmark(const std::string& name) const { return static_cast<bool>(impl_->FindStart(name)); }

std::vector<std::string> DocxDocument::BookmarkNames() const {
  std::vector<std::string> names;
  for (xml_node mark : Descendants(impl_->body, "w:bookmarkStart")) names.emplace_back(mark.attribute("w:name").as_string());
  return names;
}

// ---- tables ----

int DocxDocument::TableCount() const { return static_cast<int>(impl_->BodyTables().size()); }

TableId DocxDocument::Table(int index) const {
  const std::vector<xml_node>& tables = impl_->BodyTables();
  if (index >= 1 && index <= static_cast<int>(tables.size())) return impl_->IdOf(tables[static_cast<size_t>(index - 1)]);
  throw OfficeError("文档中没有第" + Number(index) + "个表格");
}

int DocxDocument::RowCount(TableId table) const {
  return impl_->RowsOf(impl_->TableNode(table));
}

int DocxDocument::CellCount(TableId table, int row) const {
  return static_cast<int>(Impl::Cells(impl_->RowNode(impl_->RealTable(table), row)).size());
}

std::string DocxDocument::CellText(TableId table, int row, int column) const {
  const xml_node tc = impl_->CellNode(impl_->RealTable(table), row, column);
  std::string text;
  bool first = true;
  for (xml_node p : tc.children("w:p")) {
    if (!first) text += '\r';
    text += ParagraphText(p);
    first = false;
  }
  return text;
}

void DocxDocument::WriteCell(TableId table, int row, int column, const std::string& text) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Write, row, column};
  if (d.Logs(table, op, &text)) return;
  d.SelectCellNode(d.CellNode(d.TableNode(table), row, column));
  d.Type(text);
  d.Learnt(table, op, &text);
}

void DocxDocument::SelectCell(TableId table, int row, int column) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::SelectCell, row, column};
  if (d.Logs(table, op, nullptr)) return;
  d.SelectCellNode(d.CellNode(d.TableNode(table), row, column));
  d.Learnt(table, op, nullptr);
}

void DocxDocument::MergeCells(TableId table, int row1, int column1, int row2, int column2) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Merge, row1, column1, row2, column2};
  if (d.Logs(table, op, nullptr)) return;
  d.Merge(d.TableNode(table), row1, column1, row2, column2);
  d.Learnt(table, op, nullptr);
}

void DocxDocument::SplitCell(TableId table, int row, int column) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Split, row, column};
  if (d.Logs(table, op, nullptr)) return;
  d.Split(d.TableNode(table), row, column);
  d.Learnt(table, op, nullptr);
}

void DocxDocument::AppendRow(TableId table) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Append};
  if (d.Logs(table, op, nullptr)) return;
  d.AppendRow(d.TableNode(table));
  d.Learnt(table, op, nullptr);
}

void DocxDocument::SetRowPaging(TableId table, int headingRows) {
  int row = 0;
  for (xml_node tr : impl_->RealTable(table).children("w:tr")) {
    xml_node properties = tr.child("w:trPr");
    if (!properties) properties = tr.child("w:tblPrEx") ? tr.insert_child_after("w:trPr", tr.child("w:tblPrEx"))
                                                        : tr.prepend_child("w:trPr");
    Child(properties, "w:cantSplit");
    if (++row <= headingRows) Child(properties, "w:tblHeader");
    else properties.remove_child("w:tblHeader");
  }
}

void DocxDocument::SelectTable(TableId table) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Select};
  if (d.Logs(table, op, nullptr)) return;
  d.SelectTableNode(d.TableNode(table));
  d.Learnt(table, op, nullptr);
}

void DocxDocument::DeleteTable(TableId table) { impl_->DeleteTableNode(impl_->TableNode(table)); }

TableId DocxDocument::AddTableAtSelection(int rows, int columns) {
  impl_->Settle();
  return impl_->IdOf(impl_->AddTable(rows, columns));
}

int DocxDocument::CellGridSpan(TableId table, int row, int column) const {
  return impl_->CellAt(impl_->RealTable(table), row, column).span;
}

int DocxDocument::CellWidth(TableId table, int row, int column) const {
  const xml_node tc = impl_->CellNode(impl_->RealTable(table), row, column);
  return IntAttr(tc.child("w:tcPr").child("w:tcW"), "w:w", 0);
}

bool DocxDocument::CellContinuesMerge(TableId table, int row, int column) const {
  const std::vector<Impl::Cell> cells = Impl::Cells(impl_->RowNode(impl_->RealTable(table), row));
  if (column < 1 || column > static_cast<int>(cells.size()))
    throw OfficeError(impl_->Where(impl_->TableNode(table)) + "第" + Number(row) + "行没有第" + Number(column) +
                      "个单元格");
  return cells[static_cast<size_t>(column - 1)].continues;
}

std::string DocxDocument::GridProblem(TableId table) const { return wordxml::GridProblem(impl_->RealTable(table)); }

// ---- selection and typing ----

void DocxDocument::TypeText(const std::string& text) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Type};
  if (d.LogsAtSelection(op, &text)) return;
  d.Settle();
  d.Type(text);
  d.LearntAtSelection(op, &text);
}

void DocxDocument::TypeParagraph() {
  Impl& d = *impl_;
  d.Settle();
  d.ClearSelection();
  d.paragraph = SplitParagraph(d.paragraph, Boundary(d.paragraph, d.offset), d.FormatSource());
  d.offset = 0;
}

void DocxDocument::SetSelectionText(const std::string& text) {
  Impl& d = *impl_;
  d.Settle();
  d.ClearSelection();
  const xml_node startParagraph = d.paragraph;
  const int start = d.offset;
  TypeText(text);
  d.rangeEnd = d.offset;
  d.offset = d.paragraph == startParagraph ? start : 0;
  if (d.rangeEnd > d.offset) d.kind = Impl::Kind::Range;
}

void DocxDocument::SelectAll() {
  Impl& d = *impl_;
  d.RealizeAll();  // the selection's format is the first character's, wherever it stands
  d.selectionIn = -1;
  d.learningSelection = nullptr;
  d.kind = Impl::Kind::Document;
  d.selected = d.body;
  d.paragraph = Impl::FirstParagraphOf(d.body.first_child());
  d.offset = 0;
  d.SetFormat(FirstCharFormat(d.body));
}

void DocxDocument::Copy() { impl_->CopySelection(); }
void DocxDocument::Paste() { impl_->PasteClipboard(); }
void DocxDocument::Delete() { impl_->DeleteAtSelection(); }
void DocxDocument::MoveDown(int lines) { impl_->Move(lines, true); }
void DocxDocument::MoveUp(int lines) { impl_->Move(lines, false); }

// ---- fonts and alignment ----

CharFormat DocxDocument::SelectionFormat() const {
  impl_->Settle();
  return ReadFormat(impl_->FormatSource());
}

void DocxDocument::SetFontName(const std::string& name) {
  impl_->ApplyFormat([&](xml_node rPr) { wordxml::SetFontName(rPr, XmlSafe(name)); });
}
void DocxDocument::SetFontSize(double points) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Format, Impl::kFontSize, static_cast<int>(std::lround(points * 2))};
  if (d.LogsAtSelection(op, nullptr)) return;
  d.ChangeFormat(op);
  d.LearntAtSelection(op, nullptr);
}
void DocxDocument::SetFontColor(unsigned color) {
  impl_->ApplyFormat([&](xml_node rPr) { wordxml::SetFontColor(rPr, color); });
}
void DocxDocument::SetBold(bool on) {
  Impl& d = *impl_;
  const Impl::TextOp op{Impl::TextOp::Format, Impl::kBold, on ? 1 : 0};
  if (d.LogsAtSelection(op, nullptr)) return;
  d.ChangeFormat(op);
  d.LearntAtSelection(op, nullptr);
}
void DocxDocument::SetItalic(bool on) {
  impl_->ApplyFormat([&](xml_node rPr) { SetToggle(rPr, "w:i", on); });
}
void DocxDocument::SetUnderline(bool on) {
  impl_->ApplyFormat([&](xml_node rPr) { wordxml::SetUnderline(rPr, on); });
}
void DocxDocument::SetAlignment(int alignment) {
  impl_->Settle();
  if (impl_->kind == Impl::Kind::Document) impl_->RealizeAll();
  for (xml_node p : impl_->SelectedParagraphs()) wordxml::SetAlignment(p, alignment);
}
void DocxDocument::SetPageBreakBefore(bool on) {
  impl_->Settle();
  if (impl_->kind == Impl::Kind::Document) impl_->RealizeAll();
  for (xml_node p : impl_->SelectedParagraphs()) {
    if (on) Child(Props(p, "w:pPr"), "w:pageBreakBefore");
    else p.child("w:pPr").remove_child("w:pageBreakBefore");
  }
}

void DocxDocument::SetZoom(int percent) {
  const std::string part = "word/settings.xml";
  if (!impl_->package.Has(part)) return;
  pugi::xml_document settings;
  const XmlMemoryBudget budget(kXmlLoadBudget);
  if (!LoadPart(settings, impl_->package.Get(part), part)) return;
  xml_node root = settings.first_child();
  xml_node zoom = root.child("w:zoom");
  if (!zoom) {
    xml_node after = root.child("w:view") ? root.child("w:view") : root.child("w:writeProtection");
    zoom = after ? root.insert_child_after("w:zoom", after) : root.prepend_child("w:zoom");
  }
  zoom.remove_attribute("w:val");
  if (pugi::xml_attribute value = zoom.attribute("w:percent")) value = percent;
  else zoom.append_attribute("w:percent") = percent;
  impl_->package.Put(part, Serialize(settings));
}

// ---- reading back ----

std::vector<ParagraphView> DocxDocument::Paragraphs() const {
  std::vector<ParagraphView> views;
  for (xml_node p : impl_->body.children("w:p")) {
    ParagraphView view;
    view.text = ParagraphText(p);
    view.alignment = ReadAlignment(p);
    view.format = ReadFormat(FirstCharFormat(p));
    views.push_back(view);
  }
  return views;
}

std::vector<std::string> DocxDocument::BlockKinds() const {
  std::vector<std::string> kinds;
  for (xml_node block : impl_->body.children()) {
    if (Is(block, "w:p")) kinds.emplace_back("p");
    else if (Is(block, "w:tbl")) kinds.emplace_back("t");
  }
  return kinds;
}

}  // namespace office
