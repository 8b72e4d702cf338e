#include "platform/office/DocxDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;

constexpr const char* kRelationships = "_rels/.rels";
constexpr const char* kContentTypes = "[Content_Types].xml";

bool Is(xml_node node, const char* name) { return node && std::strcmp(node.name(), name) == 0; }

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

// Inserts typed text before `before` in the paragraph; returns where it ended.
std::pair<xml_node, xml_node> InsertText(xml_node paragraph, xml_node before, const std::string& text,
                                         xml_node format) {
  const std::vector<std::string> lines = TypedLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      // The node `before` moves into the new paragraph and stays the insertion mark.
      if (before) paragraph = SplitParagraph(paragraph, before, format);
      else paragraph = SplitParagraph(paragraph, xml_node(), format);
    }
    if (!lines[i].empty()) InsertRun(paragraph, before, lines[i], format);
  }
  return {paragraph, before};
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
  pugi::xml_document format;
  pugi::xml_document clipboard;
  bool copied = false;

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
  xml_node Format() { return format.child("w:rPr"); }
  void SetFormat(xml_node rPr) {
    xml_node own = format.child("w:rPr");
    if (!own) own = format.append_child("w:rPr");
    own.remove_children();
    for (xml_node child : rPr.children()) own.append_copy(child);
  }
  void PointAt(xml_node at, int characters) {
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
      ForgetTablesIn(node);
      auto lost = [&](xml_node inside) { selectionLost |= inside == paragraph || inside == selected; };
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
  std::vector<xml_node> BodyTables() const {
    std::vector<xml_node> tables;
    for (xml_node block : body.children("w:tbl")) tables.push_back(block);
    return tables;
  }
  int NumberOf(xml_node table) const {
    const std::vector<xml_node> tables = BodyTables();
    return static_cast<int>(std::find(tables.begin(), tables.end(), table) - tables.begin()) + 1;
  }
  TableId IdOf(xml_node table) {
    for (size_t id = 0; id < handles.size(); ++id)
      if (handles[id] == table) return static_cast<TableId>(id + 1);
    handles.push_back(table);
    return static_cast<TableId>(handles.size());
  }
  xml_node TableNode(TableId id) const {
    if (id < 1 || id > static_cast<TableId>(handles.size()) || !handles[static_cast<size_t>(id - 1)])
      throw OfficeError("表格已被删除或不存在");
    return handles[static_cast<size_t>(id - 1)];
  }
  // A handle names its table until the table goes.
  void ForgetTablesIn(xml_node removed) {
    auto forget = [&](xml_node node) {
      if (Is(node, "w:tbl"))
        for (xml_node& handle : handles)
          if (handle == node) handle = xml_node();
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

  xml_node RowNode(xml_node table, int row) const {
    int count = 0;
    for (xml_node tr : table.children("w:tr"))
      if (++count == row) return tr;
    throw OfficeError(Where(table) + "中没有第" + Number(row) + "行");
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

  void Merge(xml_node table, int row1, int column1, int row2, int column2) {
    const std::vector<xml_node> rows = Rows(table);
    const Cell a = CellAt(table, row1, column1), b = CellAt(table, row2, column2);
    const int left = std::min(a.column, b.column);
    const int right = std::max(a.column + a.span, b.column + b.span);  // exclusive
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
    const std::vector<xml_node> rows = Rows(table);
    const Cell cell = CellAt(table, row, column);
    const int last = LastMergedRow(rows, row, cell);
    if (last == row) {
      xml_node tr = rows[static_cast<size_t>(row - 1)];
      xml_node added = table.insert_child_after("w:tr", tr);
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
    const std::vector<xml_node> rows = Rows(table);
    xml_node last = rows.back();
    xml_node added = table.insert_child_after("w:tr", last);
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
    AddTableFrame(table, std::vector<int>(static_cast<size_t>(columnCount), width), false);
    for (int r = 0; r < rowCount; ++r) {
      xml_node row = table.append_child("w:tr");
      for (int c = 0; c < columnCount; ++c) {
        xml_node tc = row.append_child("w:tc");
        SetCellGeometry(tc, 1, width);
        CopyParagraphProps(anchor, tc.append_child("w:p"), Format(), true);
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
    change(Format());
    if (kind == Kind::Point) return;
    for (xml_node run : SelectedRuns()) change(Props(run, "w:rPr"));
    if (kind != Kind::Range)
      for (xml_node p : SelectedParagraphs()) change(Child(Props(p, "w:pPr"), "w:rPr"));
  }

  // ---- clipboard ----
  void CopySelection() {
    clipboard.reset();
    xml_node holder = clipboard.append_child("clip");
    if (kind == Kind::Table) {
      holder.append_copy(selected);
    } else if (kind == Kind::Document || kind == Kind::Cell) {
      for (xml_node block : (kind == Kind::Document ? body : selected).children())
        if (block.type() == pugi::node_element && !Is(block, "w:sectPr") && !Is(block, "w:tcPr"))
          holder.append_copy(block);
    } else {
      throw OfficeError("没有选中可复制的内容");
    }
    // Only bookmarks wholly inside the copy go with it.
    std::set<std::string> starts, ends;
    for (xml_node mark : Descendants(holder, "w:bookmarkStart")) starts.insert(mark.attribute("w:id").as_string());
    for (xml_node mark : Descendants(holder, "w:bookmarkEnd")) ends.insert(mark.attribute("w:id").as_string());
    for (const char* name : {"w:bookmarkStart", "w:bookmarkEnd"})
      for (xml_node mark : Descendants(holder, name)) {
        const std::string id = mark.attribute("w:id").as_string();
        if (!starts.count(id) || !ends.count(id)) mark.parent().remove_child(mark);
      }
    copied = true;
  }

  void PasteClipboard() {
    if (!copied) throw OfficeError("剪贴板中没有内容");
    ClearSelection();
    xml_node anchor = paragraph;
    if (offset > 0) anchor = SplitParagraph(paragraph, Boundary(paragraph, offset), MarkFormat(paragraph));
    // Only a copy with bookmarks needs the document's names and ids; a walk of
    // the whole body per paste makes a hundred copies slow.
    std::set<std::string> names;
    int nextId = 0;
    if (!Descendants(clipboard.child("clip"), "w:bookmarkStart").empty()) {
      for (xml_node mark : Descendants(body, "w:bookmarkStart")) names.insert(mark.attribute("w:name").as_string());
      nextId = NextBookmarkId();
    }
    std::vector<xml_node> pasted;
    for (xml_node block : clipboard.child("clip").children())
      pasted.push_back(anchor.parent().insert_copy_before(block, anchor));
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
      xml_node inTable = next.find_node([](xml_node node) { return Is(node, "w:p"); });
      RemoveNodes({paragraph}, inTable);
      PointAt(inTable, 0);
    }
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
  static xml_node LineBeside(xml_node block, bool down) {
    // Out of a table's last row, the line beside the table: a loop through
    // the nested tables around the block.
    for (;;) {
      xml_node next = down ? NextElement(block) : PreviousElement(block);
      while (next && !Is(next, "w:p") && !Is(next, "w:tbl")) next = down ? NextElement(next) : PreviousElement(next);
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
    xml_node at = paragraph;
    int moved = 0;
    if (kind == Kind::Table && lines > 0) {
      at = LineBeside(selected, down);
      moved = 1;
    } else if (kind == Kind::Cell || kind == Kind::Document) {
      at = kind == Kind::Cell ? selected.child("w:p") : FirstParagraphOf(body.first_child());
    }
    for (; at && moved < lines; ++moved) at = LineBeside(at, down);
    if (!at) {
      xml_node last;
      for (xml_node p : body.children("w:p")) last = p;
      if (down) PointAt(last, ParagraphLength(last));
      else PointAt(body.child("w:p"), 0);
      return;
    }
    PointAt(at, 0);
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
  Package package = impl_->package;
  package.Put(impl_->mainPart, Serialize(impl_->xml));
  package.Write(path);
}

// ---- bookmarks ----

void DocxDocument::SetBookmarkText(const std::string& name, const std::string& text) {
  impl_->SetBookmark(name, text);
}

std::string DocxDocument::BookmarkText(const std::string& name) const {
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
  // Counted up to the index only: reports reach the first tables of long documents often.
  int count = 0;
  if (index >= 1)
    for (xml_node table : impl_->body.children("w:tbl"))
      if (++count == index) return impl_->IdOf(table);
  throw OfficeError("文档中没有第" + Number(index) + "个表格");
}

int DocxDocument::RowCount(TableId table) const {
  return static_cast<int>(Impl::Rows(impl_->TableNode(table)).size());
}

int DocxDocument::CellCount(TableId table, int row) const {
  return static_cast<int>(Impl::Cells(impl_->RowNode(impl_->TableNode(table), row)).size());
}

std::string DocxDocument::CellText(TableId table, int row, int column) const {
  const xml_node tc = impl_->CellNode(impl_->TableNode(table), row, column);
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
  SelectCell(table, row, column);
  TypeText(text);
}

void DocxDocument::SelectCell(TableId table, int row, int column) {
  const xml_node tc = impl_->CellNode(impl_->TableNode(table), row, column);
  impl_->kind = Impl::Kind::Cell;
  impl_->selected = tc;
  impl_->paragraph = tc.child("w:p");
  impl_->offset = 0;
  impl_->SetFormat(FirstCharFormat(tc));
}

void DocxDocument::MergeCells(TableId table, int row1, int column1, int row2, int column2) {
  impl_->Merge(impl_->TableNode(table), row1, column1, row2, column2);
}

void DocxDocument::SplitCell(TableId table, int row, int column) {
  impl_->Split(impl_->TableNode(table), row, column);
}

void DocxDocument::AppendRow(TableId table) { impl_->AppendRow(impl_->TableNode(table)); }

void DocxDocument::SelectTable(TableId table) {
  const xml_node node = impl_->TableNode(table);
  impl_->kind = Impl::Kind::Table;
  impl_->selected = node;
  impl_->paragraph = Impl::FirstParagraphOf(node);
  impl_->offset = 0;
  impl_->SetFormat(FirstCharFormat(node));
}

void DocxDocument::DeleteTable(TableId table) { impl_->DeleteTableNode(impl_->TableNode(table)); }

TableId DocxDocument::AddTableAtSelection(int rows, int columns) {
  return impl_->IdOf(impl_->AddTable(rows, columns));
}

int DocxDocument::CellGridSpan(TableId table, int row, int column) const {
  return impl_->CellAt(impl_->TableNode(table), row, column).span;
}

int DocxDocument::CellWidth(TableId table, int row, int column) const {
  const xml_node tc = impl_->CellNode(impl_->TableNode(table), row, column);
  return IntAttr(tc.child("w:tcPr").child("w:tcW"), "w:w", 0);
}

bool DocxDocument::CellContinuesMerge(TableId table, int row, int column) const {
  const std::vector<Impl::Cell> cells = Impl::Cells(impl_->RowNode(impl_->TableNode(table), row));
  if (column < 1 || column > static_cast<int>(cells.size()))
    throw OfficeError(impl_->Where(impl_->TableNode(table)) + "第" + Number(row) + "行没有第" + Number(column) +
                      "个单元格");
  return cells[static_cast<size_t>(column - 1)].continues;
}

std::string DocxDocument::GridProblem(TableId table) const { return wordxml::GridProblem(impl_->TableNode(table)); }

// ---- selection and typing ----

void DocxDocument::TypeText(const std::string& text) {
  Impl& d = *impl_;
  d.ClearSelection();
  const auto [paragraph, before] = InsertText(d.paragraph, Boundary(d.paragraph, d.offset), text, d.Format());
  d.paragraph = paragraph;
  d.offset = OffsetOf(paragraph, before);
}

void DocxDocument::TypeParagraph() {
  Impl& d = *impl_;
  d.ClearSelection();
  d.paragraph = SplitParagraph(d.paragraph, Boundary(d.paragraph, d.offset), d.Format());
  d.offset = 0;
}

void DocxDocument::SetSelectionText(const std::string& text) {
  Impl& d = *impl_;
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

CharFormat DocxDocument::SelectionFormat() const { return ReadFormat(impl_->Format()); }

void DocxDocument::SetFontName(const std::string& name) {
  impl_->ApplyFormat([&](xml_node rPr) { wordxml::SetFontName(rPr, XmlSafe(name)); });
}
void DocxDocument::SetFontSize(double points) {
  impl_->ApplyFormat([&](xml_node rPr) { wordxml::SetFontSize(rPr, points); });
}
void DocxDocument::SetFontColor(unsigned color) {
  impl_->ApplyFormat([&](xml_node rPr) { wordxml::SetFontColor(rPr, color); });
}
void DocxDocument::SetBold(bool on) {
  impl_->ApplyFormat([&](xml_node rPr) { SetToggle(rPr, "w:b", on); });
}
void DocxDocument::SetItalic(bool on) {
  impl_->ApplyFormat([&](xml_node rPr) { SetToggle(rPr, "w:i", on); });
}
void DocxDocument::SetUnderline(bool on) {
  impl_->ApplyFormat([&](xml_node rPr) { wordxml::SetUnderline(rPr, on); });
}
void DocxDocument::SetAlignment(int alignment) {
  for (xml_node p : impl_->SelectedParagraphs()) wordxml::SetAlignment(p, alignment);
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
