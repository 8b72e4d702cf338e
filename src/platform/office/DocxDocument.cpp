/*
 * Opens a word-processing package, checks it and parses its main document part, then forwards the
 * public DocxDocument calls to Impl. Load finds the main part through the package's root
 * relationships. It refuses a main part that another relationship also reaches, or whose content
 * type is not a document's; a template's type is rewritten as a document's. It then parses the
 * part in place and puts the point at the body's first paragraph. Several table, typing and format
 * calls first ask Impl::Logs and return at once when it answers true; otherwise they act and then
 * pass the same operation to Learnt. Saving hands Write the main part as a produced part; every
 * other part comes from the package.
 */
#include "platform/office/DocxDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// A part's name with "." and ".." steps taken and in lower case (part names
// ignore case).
std::string NormalPartName(const std::string& joined) {
  // Empty and "." steps are dropped, and ".." takes back the step before it, none at the top:
  // "word/../Word/./document.xml" becomes "word/document.xml".
  std::vector<std::string> steps;
  // Running up to size() inclusive lets the last step, which has no slash after it, be read.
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
    // Relationship parts are those under a "_rels/" folder whose names end in ".rels"; one that
    // does not parse is skipped, not counted.
    const size_t rels = name.rfind("_rels/");
    if (rels == std::string::npos || name.size() < 5 || name.compare(name.size() - 5, 5, ".rels") != 0) continue;
    pugi::xml_document relationships;
    if (!LoadPart(relationships, package.Get(name), name)) continue;
    for (xml_node relationship : relationships.first_child().children("Relationship")) {
      if (std::string(relationship.attribute("TargetMode").as_string()) == "External") continue;
      const std::string target = relationship.attribute("Target").as_string();
      // A leading slash makes a target absolute; otherwise it is relative to the folder holding
      // the _rels folder, so "media/a.png" from "word/_rels/document.xml.rels" becomes
      // "word/media/a.png".
      const std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : name.substr(0, rels) + target;
      if (NormalPartName(joined) == wanted) ++count;
    }
  }
  return count;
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
    // Matched by the ending of the type; with several such relationships the last one wins. The
    // leading slash is dropped so that the name matches the package's own part names.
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
  // The root relationship found above is itself counted, so a count above one means some other
  // relationship reaches the main part too.
  if (RelationshipsTo(package, mainPart) > 1) throw OfficeError("文档部件重复（" + mainPart + "）：" + name);
  xml_node override_;
  // The main part's content type comes from the Override naming it with a leading slash, compared
  // exactly as written.
  for (xml_node entry : types.first_child().children("Override"))
    if (std::string(entry.attribute("PartName").as_string()) == "/" + mainPart) override_ = entry;
  const std::string type = override_.attribute("ContentType").as_string();
  // The template type is replaced by the document type and the content types part is stored again,
  // so the saved package is a document.
  if (type == kTemplateType) {
    override_.attribute("ContentType") = kDocumentType;
    package.Put(kContentTypes, Serialize(types));
  } else if (type != kDocumentType) {
    throw OfficeError("不是文字处理文档：" + name);
  }
  // The package's copy is written anew on saving; parsing it where it lies
  // keeps a large document from being held twice.
  mainXml = package.Take(mainPart);
  // parse_ws_pcdata_single keeps a whitespace-only text node when it is its element's only child,
  // so a run holding just a space keeps that space.
  if (!LoadPartInPlace(xml, mainXml, mainPart, pugi::parse_default | pugi::parse_ws_pcdata_single))
    throw OfficeError("不是有效的文档文件：" + name);
  body = xml.child("w:document").child("w:body");
  if (!body) throw OfficeError("不是有效的文档文件：" + name);
  // Bookmarks are normalized before the point is placed, and a body without a paragraph of its own
  // gets an empty one, so the point always starts in a top-level paragraph.
  NormalizeBookmarks();
  xml_node first = body.child("w:p");
  if (!first) first = body.prepend_child("w:p");
  PointAt(first, 0);
}

// ---- construction ----

DocxDocument::DocxDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DocxDocument::DocxDocument(DocxDocument&&) noexcept = default;
DocxDocument& DocxDocument::operator=(DocxDocument&&) noexcept = default;
DocxDocument::~DocxDocument() = default;

// The package is read before Load, which finds every part through it; Open does exactly this.
DocxDocument DocxDocument::FromTemplate(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  impl->package = Package::Read(path);
  impl->Load(path);
  return DocxDocument(std::move(impl));
}

DocxDocument DocxDocument::Blank() {
  auto impl = std::make_unique<Impl>();
  // A blank document passes through the same Load checks as a file does.
  impl->package = NewPackage(BlankDocumentXml(false), kDocumentType);
  impl->Load("blank");
  return DocxDocument(std::move(impl));
}

DocxDocument DocxDocument::Open(const std::string& path) { return FromTemplate(path); }

void DocxDocument::Save(const std::string& path) const {
  Impl& d = *impl_;
  // Only the main part is given as a produced part, its pieces taken from MainPartPieces on the
  // current Impl.
  const ProducedPart main{d.mainPart, [&d] { return d.MainPartPieces(); }};
  d.package.Write(path, std::span<const ProducedPart>(&main, 1));
}

namespace {
// One switch for the whole process; each document reads it when KeepCopiedTablesAsText is called,
// so a later change leaves that document's setting as it was.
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

// True for a start of that name alone; Bookmark, which also needs the end, may still throw.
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
  // Tables are counted from 1: index 0, a negative index or one past the count throws.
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
    // The cell's paragraphs are joined by carriage returns, so a cell of one empty paragraph reads
    // as an empty string.
    if (!first) text += '\r';
    text += ParagraphText(p);
    first = false;
  }
  return text;
}

void DocxDocument::WriteCell(TableId table, int row, int column, const std::string& text) {
  Impl& d = *impl_;
  // When Logs returns true the write is not carried out here; otherwise it is done and the same
  // operation goes to Learnt.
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
  // Every row is kept from breaking across pages; the first headingRows rows repeat as headings
  // and the rest lose that mark, so 2 marks rows 1 and 2, and 0 clears it on all.
  for (xml_node tr : impl_->RealTable(table).children("w:tr")) {
    xml_node properties = RowProperties(tr);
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

// Unlike the other table edits, this one goes straight to Impl without Logs or Learnt.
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
  // The point moves to the start of the paragraph SplitParagraph returns.
  d.paragraph = SplitParagraph(d.paragraph, Boundary(d.paragraph, d.offset), d.FormatSource());
  d.offset = 0;
}

void DocxDocument::SetSelectionText(const std::string& text) {
  Impl& d = *impl_;
  d.Settle();
  d.ClearSelection();
  const xml_node startParagraph = d.paragraph;
  const int start = d.offset;
  // The text just typed becomes the selection. It starts at the old offset when typing stayed in
  // one paragraph, else at the start of the paragraph typing ended in: "ab" typed at offset 3
  // selects 3 to 5.
  TypeText(text);
  d.rangeEnd = d.offset;
  d.offset = d.paragraph == startParagraph ? start : 0;
  // Typing nothing leaves a point, not an empty range.
  if (d.rangeEnd > d.offset) d.kind = Impl::Kind::Range;
}

void DocxDocument::SelectAll() {
  Impl& d = *impl_;
  d.RealizeAll();  // the selection's format is the first character's, wherever it stands
  d.LeaveStandIns();
  d.kind = Impl::Kind::Document;
  d.selected = d.body;
  // The point goes to the paragraph FirstParagraphOf finds from the body's first block.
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
  // Sizes are kept in half points, rounded half away from zero: 10.5 gives 21, and 10.25 gives 21
  // as well.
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
  // A whole-document selection is realized first so that all of its paragraphs are there to align.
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
  // Nothing changes when the package has no settings part or that part does not parse.
  if (!impl_->package.Has(part)) return;
  pugi::xml_document settings;
  const XmlMemoryBudget budget(kXmlLoadBudget);
  if (!LoadPart(settings, impl_->package.Get(part), part)) return;
  xml_node root = settings.first_child();
  xml_node zoom = root.child("w:zoom");
  if (!zoom) {
    // A new zoom element goes after view, else after writeProtection, else first, as the order of
    // settings elements requires.
    xml_node after = root.child("w:view") ? root.child("w:view") : root.child("w:writeProtection");
    zoom = after ? root.insert_child_after("w:zoom", after) : root.prepend_child("w:zoom");
  }
  // A preset value in w:val is removed so that the percent alone sets the zoom.
  zoom.remove_attribute("w:val");
  if (pugi::xml_attribute value = zoom.attribute("w:percent")) value = percent;
  else zoom.append_attribute("w:percent") = percent;
  impl_->package.Put(part, Serialize(settings));
}

// ---- reading back ----

std::vector<ParagraphView> DocxDocument::Paragraphs() const {
  std::vector<ParagraphView> views;
  // Only the body's own paragraphs are read; paragraphs inside tables are not.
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
  // "p" stands for a paragraph and "t" for a table; other body children, such as section
  // properties, are skipped.
  for (xml_node block : impl_->body.children()) {
    if (Is(block, "w:p")) kinds.emplace_back("p");
    else if (Is(block, "w:tbl")) kinds.emplace_back("t");
  }
  return kinds;
}

}  // namespace office
