// Sheet copies and pasted blocks kept as text: what is done to each is a
// path in one tree of operations with its values apart, each distinct path
// built once on a scratch sheet and cut at slots where the values go, and a
// copy built on the tree after all when something else is asked of it.
#include <algorithm>

#include "platform/office/WordXml.h"
#include "platform/office/XlsxImpl.h"
#include "platform/office/XlsxXml.h"

namespace office {

// Moves the trail one step down the tree. A child of the current node with the same kind and range
// is reused, or else a new node is added. So two copies that each write A1 then B2 end on the same
// node, with their values kept apart. The search starts at the newest child, where copies filled
// alike find their step.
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
  // values grows by one per step, so its size always equals the trail's depth below root node 0;
  // OpsOf relies on this.
  trail.values.push_back(value);
  opsSeen = std::max(opsSeen, trail.values.size());
}

// Rebuilds the sequence by walking parent links up from the trail's node, filling from the last
// place back. Node 0 with no values gives no operations.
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
    // Only a write uses value; strips and merges take their effect from the range alone.
    case SheetOp::Strip: MoveStripCells(sheet, op.range); break;
    case SheetOp::Merge: ClearMergedCells(sheet, op.range); break;
  }
}

// Builds a pending copy on the tree, as if every operation had gone there.
void XlsxWorkbook::Impl::Build(SheetId sheet) {
  SheetPart& part = sheets[sheet];
  // Taking the pending copy out leaves the sheet no longer pending. The local keeps the source
  // alive while the tree is copied from it.
  const std::unique_ptr<Pending> pending = std::move(part.pending);
  part.doc = std::make_unique<pugi::xml_document>();
  part.doc->reset(pending->source->doc);
  part.Index();
  // Each write's value is its shared string index, written out as decimal text.
  for (const SheetOp& op : OpsOf(pending->trail)) Apply(sheet, op, std::to_string(op.value));
}

// Puts every pasted block on the tree, as if pasted and written there.
void XlsxWorkbook::Impl::BuildBlocks(SheetId sheet) {
  std::map<int, PastedBlock> pasted = std::move(Slot(sheet).pasted);
  // The map is emptied after the move, since a moved-from map is valid but unspecified. Blocks
  // then run from the lowest top row, each write landing at its block's top plus its row offset.
  Slot(sheet).pasted.clear();
  for (auto& [top, block] : pasted) {
    PasteRows(sheet, *block.clip, block.target);
    for (const SheetOp& op : OpsOf(block.trail))
      WriteValue(sheet, top + op.range.row1, op.range.column1, std::to_string(op.value));
  }
}

const XlsxWorkbook::Impl::BlockShape& XlsxWorkbook::Impl::BlockShapeOf(SheetId sheet, const PastedBlock& block) {
  // The key is the clipboard's serial, the target's left column and the trail's node as raw bytes,
  // then the sheet number. The top row is left out because row numbers become slots, so one shape
  // serves the block pasted at any height.
  std::string key(reinterpret_cast<const char*>(&block.clip->serial), sizeof block.clip->serial);
  key.append(reinterpret_cast<const char*>(&block.target.column1), sizeof block.target.column1);
  key.append(reinterpret_cast<const char*>(&block.trail.node), sizeof block.trail.node);
  key += std::to_string(sheet);
  if (const auto found = blockShapes.find(key); found != blockShapes.end()) return found->second;
  const auto scratch = static_cast<SheetId>(sheets.size());
  auto doc = std::make_unique<pugi::xml_document>();
  // The scratch copies this sheet's worksheet with every row removed, so the block is pasted
  // alone.
  doc->reset(*sheets[sheet].doc);
  pugi::xml_node data = doc->child("worksheet").child("sheetData");
  while (data.first_child()) data.remove_child(data.first_child());
  sheets.emplace_back();
  sheets.back().doc = std::move(doc);
  sheets.back().Index();
  const int height = block.target.Rows();
  // A block 3 rows high spans kScratchTop to kScratchTop + 2, far below any own row.
  const CellRange target{kScratchTop, block.target.column1, kScratchTop + height - 1, block.target.column2};
  PasteRows(scratch, *block.clip, target);
  const std::vector<SheetOp> ops = OpsOf(block.trail);
  // Each value becomes the mark, its index and the mark again, so with M for the mark, write 2
  // leaves M2M.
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
    // Row offset r becomes slot -1 - r, keeping row slots negative and apart from value slots:
    // offset 0 gives -1, offset 2 gives -3.
    const std::string mark = kSlotMark + std::to_string(-1 - offset) + kSlotMark;
    row.remove_attribute("spans");
    row.attribute("r").set_value(mark.c_str());
    for (pugi::xml_node cell : row.children("c")) {
      const int column = ColumnOfCell(cell);
      // Only rows holding cells widen the bounds. rowsAbove -1 and left 0 mean none seen yet,
      // since columns start at 1.
      shape.rowsAbove = shape.rowsAbove < 0 ? offset : std::min(shape.rowsAbove, offset);
      shape.rowsBelow = std::max(shape.rowsBelow, offset);
      shape.left = shape.left ? std::min(shape.left, column) : column;
      shape.right = std::max(shape.right, column);
      cell.attribute("r").set_value((ColumnLetters(column) + mark).c_str());
    }
    // Only the rows are printed, raw, giving the block's text without the sheet around it.
    row.print(appender, "", pugi::format_raw, pugi::encoding_utf8);
  }
  sheets.pop_back();
  shape.text = CutAtSlots(text);
  // The reference stays valid as more shapes are added, because unordered_map keeps element
  // references across rehashing; PrepareBlocks keeps such pointers.
  return blockShapes.emplace(key, std::move(shape)).first->second;
}

XlsxWorkbook::Impl::Shape XlsxWorkbook::Impl::CutAtSlots(const std::string& text) {
  Shape shape;
  size_t from = 0;
  // Marks come in pairs around a number. aM0MbM-1Mc gives pieces a, b, c and slots 0, -1, so there
  // is always one more piece than slots. A mark in the sheet's own text would pair wrongly, which
  // FreeOfSlotMark records.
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
  // Values are left out, so every copy of one source with the same operations shares one shape.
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
    // Merges are copied before the scratch is added, since emplace_back may move the elements of
    // sheets. They come from the pending sheet, which keeps them current.
    std::vector<CellRange> merges = sheets[sheet].merges;
    sheets.emplace_back();
    SheetPart& built = sheets.back();
    built.doc = std::make_unique<pugi::xml_document>();
    built.doc->reset(pending.source->doc);
    built.Index();
    built.merges = std::move(merges);
    const std::vector<SheetOp> ops = OpsOf(pending.trail);
    // Strips and merges ignore the marked value, so slots come only from writes.
    for (size_t i = 0; i < ops.size(); ++i)
      Apply(scratch, ops[i], kSlotMark + std::to_string(i) + kSlotMark);
    const std::string text = SheetText(sheets.back());
    sheets.pop_back();
    found = shapes.emplace(key, CutAtSlots(text)).first;
  }
  return found->second;
}

XlsxWorkbook::Impl::BlocksText XlsxWorkbook::Impl::PrepareBlocks(SheetId sheet) {
  BlocksText prepared;
  std::optional<CellRange> bounds;
  for (const auto& [top, block] : sheets[sheet].pasted) {
    const BlockShape& shape = BlockShapeOf(sheet, block);
    prepared.shapes.push_back(&shape);
    if (shape.rowsAbove < 0) continue;
    // Example: top 10, rowsAbove 0, rowsBelow 2 and columns 2 to 5 hold rows 10 to 12, columns B
    // to E.
    const CellRange held{top + shape.rowsAbove, shape.left, top + shape.rowsBelow, shape.right};
    bounds = !bounds ? held
                     : CellRange{std::min(bounds->row1, held.row1), std::min(bounds->column1, held.column1),
                                 std::max(bounds->row2, held.row2), std::max(bounds->column2, held.column2)};
  }
  // The part is looked up only after the loop, since BlockShapeOf adds and removes a scratch
  // sheet.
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

bool XlsxWorkbook::Impl::FreeOfSlotMark(SheetId sheet) {
  SheetPart& part = sheets[sheet];
  if (!part.slotMarkChecked)
    part.slotMarkChecked = wordxml::Serialize(*part.doc).find(kSlotMark) == std::string::npos ? 1 : -1;
  return part.slotMarkChecked > 0;
}

}  // namespace office
