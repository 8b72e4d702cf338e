#include "platform/office/XlsxWorkbook.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

using namespace xlsx;

// ---- A1-style helpers ----

int ColumnNumber(const std::string& letters) {
  const auto position = ParseCell(letters + "1");
  if (!position) throw OfficeError("无效的列：" + letters);
  return position->column;
}

std::string ColumnLetters(int column) {
  if (column < 1 || column > kMaxColumns) throw OfficeError("无效的列号：" + std::to_string(column));
  std::string letters;
  for (; column > 0; column = (column - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

CellRange ParseRange(const std::string& text) {
  const size_t colon = text.find(':');
  const auto first = ParseCell(text.substr(0, colon));
  const auto last = colon == std::string::npos ? first : ParseCell(text.substr(colon + 1));
  if (!first || !last) throw OfficeError("无效的单元格区域：" + text);
  return CellRange{std::min(first->row, last->row), std::min(first->column, last->column),
                   std::max(first->row, last->row), std::max(first->column, last->column)};
}

std::string RangeText(const CellRange& range) {
  const std::string first = CellName(range.row1, range.column1);
  if (range.row1 == range.row2 && range.column1 == range.column2) return first;
  return first + ":" + CellName(range.row2, range.column2);
}

// ---- the workbook ----

void XlsxWorkbook::Impl::Record(OpTrail& trail, SheetOp::Kind kind, const CellRange& range, int value) {
  std::vector<int>& children = opNodes[trail.node].children;
  int next = -1;
  for (auto child = children.rbegin(); child != children.rend() && next < 0; ++child)
    if (opNodes[*child].kind == kind && opNodes[*child].range == range) next = *child;
  if (next < 0) {
    next = static_cast<int>(opNodes.size());
    children.push_back(next);
    opNodes.push_back(OpNode{kind, range, trail.node, {}});
  }
  trail.node = next;
  // Copies are filled alike: room for as many operations as the fullest so far.
  if (trail.values.empty()) trail.values.reserve(opsSeen);
  trail.values.push_back(value);
  opsSeen = std::max(opsSeen, trail.values.size());
}

std::vector<XlsxWorkbook::Impl::SheetOp> XlsxWorkbook::Impl::OpsOf(const OpTrail& trail) const {
  std::vector<SheetOp> ops(trail.values.size());
  int node = trail.node;
  for (size_t i = ops.size(); i-- > 0; node = opNodes[node].parent)
    ops[i] = SheetOp{opNodes[node].kind, opNodes[node].range, trail.values[i]};
  return ops;
}

// Applies the tree's side of an operation; `value` is what a write's
// <v> holds.
void XlsxWorkbook::Impl::Apply(SheetId sheet, const SheetOp& op, const std::string& value) {
  switch (op.kind) {
    case SheetOp::Write: WriteValue(sheet, op.range.row1, op.range.column1, value); break;
    case SheetOp::Strip: MoveStripCells(sheet, op.range); break;
    case SheetOp::Merge: ClearMergedCells(sheet, op.range); break;
  }
}

// Builds a pending copy on the tree, as if every operation had gone there.
void XlsxWorkbook::Impl::Build(SheetId sheet) {
  SheetPart& part = sheets[sheet];
  const std::unique_ptr<Pending> pending = std::move(part.pending);
  part.doc = std::make_unique<pugi::xml_document>();
  part.doc->reset(pending->source->doc);
  part.Index();
  for (const SheetOp& op : OpsOf(pending->trail)) Apply(sheet, op, std::to_string(op.value));
}

// Puts every pasted block on the tree, as if pasted and written there.
void XlsxWorkbook::Impl::BuildBlocks(SheetId sheet) {
  std::map<int, PastedBlock> pasted = std::move(Slot(sheet).pasted);
  Slot(sheet).pasted.clear();
  for (auto& [top, block] : pasted) {
    PasteRows(sheet, *block.clip, block.target);
    for (const SheetOp& op : OpsOf(block.trail))
      WriteValue(sheet, top + op.range.row1, op.range.column1, std::to_string(op.value));
  }
}

const XlsxWorkbook::Impl::BlockShape& XlsxWorkbook::Impl::BlockShapeOf(SheetId sheet, const PastedBlock& block) {
  std::string key(reinterpret_cast<const char*>(&block.clip->serial), sizeof block.clip->serial);
  key.append(reinterpret_cast<const char*>(&block.target.column1), sizeof block.target.column1);
  key.append(reinterpret_cast<const char*>(&block.trail.node), sizeof block.trail.node);
  key += std::to_string(sheet);
  if (const auto found = blockShapes.find(key); found != blockShapes.end()) return found->second;
  const auto scratch = static_cast<SheetId>(sheets.size());
  auto doc = std::make_unique<pugi::xml_document>();
  doc->reset(*sheets[sheet].doc);
  pugi::xml_node data = doc->child("worksheet").child("sheetData");
  while (data.first_child()) data.remove_child(data.first_child());
  sheets.emplace_back();
  sheets.back().doc = std::move(doc);
  sheets.back().Index();
  const int height = block.target.Rows();
  const CellRange target{kScratchTop, block.target.column1, kScratchTop + height - 1, block.target.column2};
  PasteRows(scratch, *block.clip, target);
  const std::vector<SheetOp> ops = OpsOf(block.trail);
  for (size_t i = 0; i < ops.size(); ++i)
    WriteValue(scratch, kScratchTop + ops[i].range.row1, ops[i].range.column1,
               kSlotMark + std::to_string(i) + kSlotMark);
  BlockShape shape;
  std::string text;
  struct Appender : pugi::xml_writer {
    std::string* out;
    void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), size); }
  } appender;
  appender.out = &text;
  for (pugi::xml_node row : SheetData(scratch).children("row")) {
    const int offset = RowOf(row) - kScratchTop;
    const std::string mark = kSlotMark + std::to_string(-1 - offset) + kSlotMark;
    row.remove_attribute("spans");
    row.attribute("r").set_value(mark.c_str());
    for (pugi::xml_node cell : row.children("c")) {
      const int column = ColumnOfCell(cell);
      shape.rowsAbove = shape.rowsAbove < 0 ? offset : std::min(shape.rowsAbove, offset);
      shape.rowsBelow = std::max(shape.rowsBelow, offset);
      shape.left = shape.left ? std::min(shape.left, column) : column;
      shape.right = std::max(shape.right, column);
      cell.attribute("r").set_value((ColumnLetters(column) + mark).c_str());
    }
    row.print(appender, "", pugi::format_raw, pugi::encoding_utf8);
  }
  sheets.pop_back();
  shape.text = CutAtSlots(text);
  return blockShapes.emplace(key, std::move(shape)).first->second;
}

XlsxWorkbook::Impl::Shape XlsxWorkbook::Impl::CutAtSlots(const std::string& text) {
  Shape shape;
  size_t from = 0;
  for (size_t mark = text.find(kSlotMark); mark != std::string::npos; mark = text.find(kSlotMark, from)) {
    const size_t end = text.find(kSlotMark, mark + 1);
    shape.pieces.push_back(text.substr(from, mark - from));
    shape.slots.push_back(std::stoi(text.substr(mark + 1, end - mark - 1)));
    from = end + 1;
  }
  shape.pieces.push_back(text.substr(from));
  return shape;
}

std::string XlsxWorkbook::Impl::ShapeKey(const Pending& pending) {
  std::string key(reinterpret_cast<const char*>(&pending.source->serial), sizeof pending.source->serial);
  key.append(reinterpret_cast<const char*>(&pending.trail.node), sizeof pending.trail.node);
  return key;
}

// The shape of a pending copy, built once on a scratch sheet with marks
// for values; the copy's text is that shape with its own values in the slots.
const XlsxWorkbook::Impl::Shape& XlsxWorkbook::Impl::PendingShape(SheetId sheet) {
  const Pending& pending = *sheets[sheet].pending;
  const std::string key = ShapeKey(pending);
  auto found = shapes.find(key);
  if (found == shapes.end()) {
    const auto scratch = static_cast<SheetId>(sheets.size());
    std::vector<CellRange> merges = sheets[sheet].merges;
    sheets.emplace_back();
    SheetPart& built = sheets.back();
    built.doc = std::make_unique<pugi::xml_document>();
    built.doc->reset(pending.source->doc);
    built.Index();
    built.merges = std::move(merges);
    const std::vector<SheetOp> ops = OpsOf(pending.trail);
    for (size_t i = 0; i < ops.size(); ++i)
      Apply(scratch, ops[i], kSlotMark + std::to_string(i) + kSlotMark);
    const std::string text = SheetText(sheets.back());
    sheets.pop_back();
    found = shapes.emplace(key, CutAtSlots(text)).first;
  }
  return found->second;
}

// The worksheet's text as saved: stale span hints gone, the dimension and
// the merged areas as they stand.
std::string XlsxWorkbook::Impl::SheetText(SheetPart& part, const std::optional<CellRange>& alsoHolding) {
  pugi::xml_node worksheet = part.doc->child("worksheet");
  int top = 0, left = 0, bottom = 0, right = 0;
  if (alsoHolding) {
    top = alsoHolding->row1, left = alsoHolding->column1;
    bottom = alsoHolding->row2, right = alsoHolding->column2;
  }
  for (pugi::xml_node row : worksheet.child("sheetData").children("row")) {
    // Span hints name the columns a row used to hold; they go stale as cells move.
    row.remove_attribute("spans");
    for (pugi::xml_node cell : row.children("c")) {
      const int r = RowOf(row), c = ColumnOfCell(cell);
      top = top ? std::min(top, r) : r;
      bottom = std::max(bottom, r);
      left = left ? std::min(left, c) : c;
      right = std::max(right, c);
    }
  }
  if (pugi::xml_node dimension = worksheet.child("dimension")) {
    const std::string ref = top ? RangeText(CellRange{top, left, bottom, right}) : "A1";
    dimension.attribute("ref") ? dimension.attribute("ref").set_value(ref.c_str())
                               : dimension.append_attribute("ref").set_value(ref.c_str());
  }
  pugi::xml_node list;
  std::string areas;  // the merged areas' elements, printed here
  const char* const areasStandIn = "\x7F" "mergeCell";
  if (!part.merges.empty()) {
    const std::vector<CellRange> merges = SortedByTopLeft(part.merges);
    const bool fresh = !worksheet.child("mergeCells");
    list = EnsureChild(worksheet, "mergeCells", kWorksheetOrder);
    list.append_attribute("count") = static_cast<int>(merges.size());
    if (fresh) {
      // A sheet of a thousand pasted blocks merges tens of thousands of
      // areas: printed straight, not made elements first.
      list.append_child(areasStandIn);
      areas.reserve(merges.size() * 28);
      for (const CellRange& m : merges) {
        areas += "<mergeCell ref=\"";
        areas += RangeText(m);
        areas += "\"/>";
      }
    } else {
      for (const CellRange& m : merges)
        list.append_child("mergeCell").append_attribute("ref") = RangeText(m).c_str();
    }
  }
  std::string text = wordxml::Serialize(*part.doc);
  if (!areas.empty()) {
    const std::string standIn = std::string("<") + areasStandIn + "/>";
    const size_t at = text.find(standIn);
    if (at == std::string::npos || text.find(standIn, at + 1) != std::string::npos) {
      // Something else printed alike: the areas become elements after all.
      list.remove_child(areasStandIn);
      for (const CellRange& m : SortedByTopLeft(part.merges))
        list.append_child("mergeCell").append_attribute("ref") = RangeText(m).c_str();
      text = wordxml::Serialize(*part.doc);
    } else {
      text.replace(at, standIn.size(), areas);
    }
  }
  if (list) worksheet.remove_child(list);
  return text;
}

XlsxWorkbook::Impl::BlocksText XlsxWorkbook::Impl::PrepareBlocks(SheetId sheet) {
  BlocksText prepared;
  std::optional<CellRange> bounds;
  for (const auto& [top, block] : sheets[sheet].pasted) {
    const BlockShape& shape = BlockShapeOf(sheet, block);
    prepared.shapes.push_back(&shape);
    if (shape.rowsAbove < 0) continue;
    const CellRange held{top + shape.rowsAbove, shape.left, top + shape.rowsBelow, shape.right};
    bounds = !bounds ? held
                     : CellRange{std::min(bounds->row1, held.row1), std::min(bounds->column1, held.column1),
                                 std::max(bounds->row2, held.row2), std::max(bounds->column2, held.column2)};
  }
  SheetPart& part = sheets[sheet];
  pugi::xml_node data = EnsureChild(part.doc->child("worksheet"), "sheetData", kWorksheetOrder);
  const std::string standIn(1, kSlotMark);
  std::vector<pugi::xml_node> standIns;
  for (const auto& [top, block] : part.pasted) {
    const auto next = part.rows.upper_bound(top);
    standIns.push_back(next == part.rows.end() ? data.append_child(standIn.c_str())
                                               : data.insert_child_before(standIn.c_str(), next->second));
  }
  prepared.own = SheetText(part, bounds);
  for (pugi::xml_node n : standIns) data.remove_child(n);
  size_t from = 0;
  for (size_t k = 0; k < standIns.size(); ++k) {
    const size_t at = prepared.own.find("<" + standIn, from);
    from = prepared.own.find('>', at) + 1;
    prepared.standIns.emplace_back(at, from);
  }
  return prepared;
}

void XlsxWorkbook::Impl::AppendNumber(std::string& out, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// A part made whole when its writing starts (the workbook's own parts,
// each one sheet of the template's), handed over in pieces.
PartProducer XlsxWorkbook::Impl::WholeText(std::function<std::string()> make) {
  return [make = std::move(make)]() -> PartPieces {
    auto text = std::make_shared<const std::string>(make());
    return [text, at = size_t(0)](std::string& piece) mutable {
      const size_t take = std::min(kPieceBytes, text->size() - at);
      piece.append(*text, at, take);
      at += take;
      return at < text->size();
    };
  };
}

// A copy not built yet, written as its shape with its values.
PartProducer XlsxWorkbook::Impl::PendingProducer(SheetId sheet) {
  const Shape* shape = &PendingShape(sheet);
  return [this, sheet, shape]() -> PartPieces {
    return [this, sheet, shape, i = size_t(0)](std::string& piece) mutable {
      const std::vector<int>& values = sheets[sheet].pending->trail.values;
      while (i < shape->slots.size()) {
        piece += shape->pieces[i];
        AppendNumber(piece, values[shape->slots[i]]);
        if (++i % 64 == 0 && piece.size() >= kPieceBytes) return true;
      }
      piece += shape->pieces.back();
      return false;
    };
  };
}

// A sheet's own text with its pasted blocks written in place of their stand-ins.
PartProducer XlsxWorkbook::Impl::BlocksProducer(SheetId sheet) {
  auto prepared = std::make_shared<const BlocksText>(PrepareBlocks(sheet));
  return [this, sheet, prepared]() -> PartPieces {
    auto block = sheets[sheet].pasted.cbegin();
    return [this, sheet, prepared, block, k = size_t(0), from = size_t(0)](std::string& piece) mutable {
      const BlocksText& text = *prepared;
      for (; block != sheets[sheet].pasted.cend(); ++block, ++k) {
        if (piece.size() >= kPieceBytes) return true;
        const auto& [top, pasted] = *block;
        piece.append(text.own, from, text.standIns[k].first - from);
        from = text.standIns[k].second;
        const Shape& shape = text.shapes[k]->text;
        for (size_t i = 0; i < shape.slots.size(); ++i) {
          piece += shape.pieces[i];
          const int slot = shape.slots[i];
          AppendNumber(piece, slot >= 0 ? pasted.trail.values[slot] : top - 1 - slot);
        }
        piece += shape.pieces.back();
      }
      piece.append(text.own, from);
      return false;
    };
  };
}

// The parts a save writes besides the stored ones, each produced while the
// package is written so that no sheet's text stands whole beside another's.
// New shapes are built here, before writing starts: a shape's scratch sheet
// would move the sheets under a part being produced.
std::vector<ProducedPart> XlsxWorkbook::Impl::SavedParts() {
  NumberLocalNames();
  std::vector<ProducedPart> parts;
  parts.push_back({"[Content_Types].xml", WholeText([this] { return wordxml::Serialize(*contentTypes); })});
  parts.push_back({workbookPart, WholeText([this] { return wordxml::Serialize(*workbook); })});
  parts.push_back({RelsPartOf(workbookPart), WholeText([this] { return wordxml::Serialize(*workbookRels); })});
  if (sharedStringsDoc) {
    // The count of references is optional and would go stale; the count of items is kept true.
    pugi::xml_node sst = sharedStringsDoc->child("sst");
    sst.remove_attribute("count");
    (sst.attribute("uniqueCount") ? sst.attribute("uniqueCount") : sst.append_attribute("uniqueCount"))
        .set_value(sharedStrings.size());
    parts.push_back({sharedStringsPart, WholeText([this] { return wordxml::Serialize(*sharedStringsDoc); })});
  }
  const size_t count = sheets.size();
  sheets.reserve(count + 1);  // the scratch sheet of a new shape moves nothing
  for (size_t sheet = 0; sheet < count; ++sheet) {
    const auto id = static_cast<SheetId>(sheet);
    PartProducer producer = sheets[sheet].pending          ? PendingProducer(id)
                            : !sheets[sheet].pasted.empty() ? BlocksProducer(id)
                                                            : WholeText([this, id] { return SheetText(sheets[id]); });
    parts.push_back({sheets[sheet].partName, std::move(producer)});
  }
  return parts;
}

bool XlsxWorkbook::Impl::FreeOfSlotMark(SheetId sheet) {
  SheetPart& part = sheets[sheet];
  if (!part.slotMarkChecked)
    part.slotMarkChecked = wordxml::Serialize(*part.doc).find(kSlotMark) == std::string::npos ? 1 : -1;
  return part.slotMarkChecked > 0;
}

XlsxWorkbook::XlsxWorkbook(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
XlsxWorkbook::XlsxWorkbook(XlsxWorkbook&&) noexcept = default;
XlsxWorkbook& XlsxWorkbook::operator=(XlsxWorkbook&&) noexcept = default;
XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::BuildCopiesOnTree(bool on) { treePathOnly = on; }

XlsxWorkbook XlsxWorkbook::FromTemplate(const std::string& path) { return FromPackage(Package::Read(path), path); }

XlsxWorkbook XlsxWorkbook::FromPackage(Package package, const std::string& name) {
  auto impl = std::make_unique<Impl>();
  impl->package = std::move(package);
  impl->name = name;
  impl->Load();
  return XlsxWorkbook(std::move(impl));
}

Package XlsxWorkbook::ToPackage() const {
  Package package = impl_->package;
  std::string piece;
  for (const ProducedPart& part : impl_->SavedParts()) {
    std::string text;
    const PartPieces pieces = part.producer();
    for (bool more = true; more;) {
      piece.clear();
      more = pieces(piece);
      text += piece;
    }
    package.Put(part.name, std::move(text));
  }
  return package;
}

void XlsxWorkbook::Save(const std::string& path) const { impl_->package.Write(path, impl_->SavedParts()); }

// ---- reading back ----

std::string XlsxWorkbook::CellText(SheetId sheet, int row, int column) const {
  return impl_->CellText(impl_->FindCell(sheet, row, column, false));
}

int XlsxWorkbook::CellStyle(SheetId sheet, int row, int column) const {
  pugi::xml_node cell = impl_->FindCell(sheet, row, column, false);
  return cell ? cell.attribute("s").as_int() : impl_->InheritedStyle(sheet, row, column);
}

std::vector<CellRange> XlsxWorkbook::MergedAreas(SheetId sheet) const { return SortedByTopLeft(impl_->Merges(sheet)); }

double XlsxWorkbook::RowHeight(SheetId sheet, int row) const {
  return impl_->FindRow(sheet, row, false).attribute("ht").as_double();
}

double XlsxWorkbook::ColumnWidth(SheetId sheet, int column) const {
  for (pugi::xml_node col : impl_->Worksheet(sheet).child("cols").children("col"))
    if (col.attribute("min").as_int() <= column && column <= col.attribute("max").as_int())
      return col.attribute("width").as_double();
  return 0;
}

std::string XlsxWorkbook::PrintArea(SheetId sheet) const { return impl_->PrintAreaName(sheet).text().get(); }

std::string XlsxWorkbook::Orientation(SheetId sheet) const {
  return impl_->Worksheet(sheet).child("pageSetup").attribute("orientation").value();
}

std::vector<std::string> XlsxWorkbook::CellTexts(SheetId sheet) const {
  std::vector<std::string> texts;
  for (pugi::xml_node row : impl_->SheetData(sheet).children("row"))
    for (pugi::xml_node cell : row.children("c")) {
      const std::string text = impl_->CellText(cell);
      if (!text.empty()) texts.push_back(CellName(RowOf(row), ColumnOfCell(cell)) + "=" + text);
    }
  return texts;
}

}  // namespace office
