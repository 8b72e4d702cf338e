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

#include "platform/office/DocxImpl.h"
#include "platform/office/DocxTree.h"
#include "platform/office/WordXml.h"

namespace office {

namespace {

using pugi::xml_node;
using namespace wordxml;
using namespace docx;

constexpr const char* kRelationships = "_rels/.rels";
constexpr const char* kContentTypes = "[Content_Types].xml";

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

}  // namespace

// ---- loading ----
void DocxDocument::Impl::Load(const std::string& name) {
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

// ---- printing stand-ins ----
std::string DocxDocument::Impl::Marker(int write, bool second) {
  // Private-use characters that no text of ours carries; the write's number between them.
  return std::string(second ? "\xEE\x80\x82" : "\xEE\x80\x80") + std::to_string(write) +
         (second ? "\xEE\x80\x83" : "\xEE\x80\x81");
}

std::string DocxDocument::Impl::Print(xml_node node) {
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
DocxDocument::Impl::Shape DocxDocument::Impl::MakeShape(const Logged& logged) const {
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
PartPieces DocxDocument::Impl::MainPartPieces() {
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
