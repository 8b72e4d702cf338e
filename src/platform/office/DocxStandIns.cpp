// Tables pasted again and again, kept as stand-ins: the log of what is done
// to each (a path in its source table's trie, with the texts typed), the
// first copy of each kind carried out on the tree and learnt from, and a
// stand-in made real when anything else is asked of it. The tree code calls
// in through Logs and Learnt (and their forms at the selection) around each
// operation, Settle and RealizeAll before it reads or changes what a
// stand-in may hold, Realize, RealTable, IsStandIn and RowsOf, and at a paste
// TableBookmarkIds, StandInsFit and PasteBlock; LeaveStandIns when the
// selection moves, SelectionLeavesStandIn before a line move and
// ForgetLearning for a table that goes.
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

std::vector<DocxDocument::Impl::TextOp> DocxDocument::Impl::LogOf(const Logged& logged) const {
  const Source& source = *sources[static_cast<size_t>(logged.source)];
  std::vector<TextOp> log;
  for (int node = logged.node; node > 0; node = source.trie[static_cast<size_t>(node)].parent)
    log.push_back(source.trie[static_cast<size_t>(node)].op);
  std::reverse(log.begin(), log.end());
  return log;
}

void DocxDocument::Impl::LeaveStandIns() {
  selectionIn = -1;
  learningSelection = nullptr;
}

// From a stand-in selected whole, or from the end of a cell in its last row,
// the first line is the block beside it, whatever its texts.
bool DocxDocument::Impl::SelectionLeavesStandIn(bool down) {
  return selectionIn >= 0 &&
         (kind == Kind::Table || (kind == Kind::Point && down && selectionRow == RowsOf(selected)));
}

void DocxDocument::Impl::ForgetLearning(xml_node table) { learning.erase(table.internal_object()); }

DocxDocument::Impl::Logged* DocxDocument::Impl::StandInOf(xml_node table) {
  if (!Is(table, "w:tbl") || table.first_child()) return nullptr;
  const pugi::xml_attribute number = table.attribute(kStandIn);
  if (!number) return nullptr;
  return standIns[static_cast<size_t>(number.as_int())].get();
}

bool DocxDocument::Impl::IsStandIn(xml_node node) {
  return Is(node, "w:tbl") && !node.first_child() && node.attribute(kStandIn);
}

// Whether the clipboard may go in with stand-ins: it holds tables, and every
// bookmark with a mark in one of them already has its name in the document,
// so that its paste would carry the text only.
std::set<std::string> DocxDocument::Impl::TableBookmarkIds() {
  std::set<std::string> ids;
  for (xml_node block : Clip().children("w:tbl")) {
    for (xml_node mark : Descendants(block, "w:bookmarkStart")) ids.insert(mark.attribute("w:id").as_string());
    for (xml_node mark : Descendants(block, "w:bookmarkEnd")) ids.insert(mark.attribute("w:id").as_string());
  }
  return ids;
}

bool DocxDocument::Impl::StandInsFit(const std::set<std::string>& ids) {
  if (!textTables || !Clip().child("w:tbl")) return false;
  if (ids.empty()) return true;
  std::set<std::string> names;
  for (xml_node mark : Descendants(body, "w:bookmarkStart")) names.insert(mark.attribute("w:name").as_string());
  for (xml_node mark : Descendants(Clip(), "w:bookmarkStart"))
    if (ids.count(mark.attribute("w:id").as_string()) && !names.count(mark.attribute("w:name").as_string()))
      return false;
  return true;
}

void DocxDocument::Impl::DropMarks(xml_node root, const std::set<std::string>& ids) {
  for (const char* name : {"w:bookmarkStart", "w:bookmarkEnd"}) {
    std::vector<xml_node> marks = Descendants(root, name);
    if (Is(root, name)) marks.push_back(root);
    for (xml_node mark : marks)
      if (ids.count(mark.attribute("w:id").as_string())) mark.parent().remove_child(mark);
  }
}

// The block pasted for a clipboard block.
xml_node DocxDocument::Impl::PasteBlock(xml_node block, xml_node anchor, int& tableIndex, const std::set<std::string>& ids,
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

void DocxDocument::Impl::Keep(SavedSelection& saved) {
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

void DocxDocument::Impl::PutBack(const SavedSelection& saved) {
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
void DocxDocument::Impl::Apply(xml_node table, const TextOp& op, const std::string* value) {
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

void DocxDocument::Impl::ChangeFormat(const TextOp& op) {
  if (op.r1 == kFontSize) ApplyFormat([&](xml_node rPr) { wordxml::SetFontSize(rPr, op.c1 / 2.0); });
  else ApplyFormat([&](xml_node rPr) { SetToggle(rPr, "w:b", op.c1 != 0); });
}

// Turns a stand-in into the real table its log makes; it is then learnt
// from. The selection stays where it was unless it lay in the stand-in.
xml_node DocxDocument::Impl::Realize(xml_node standIn) {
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

void DocxDocument::Impl::RealizeAll() {
  if (liveStandIns == 0) return;
  std::vector<xml_node> found;
  body.find_node([&](xml_node node) {
    if (IsStandIn(node)) found.push_back(node);
    return false;
  });
  for (xml_node node : found) Realize(node);
}

// The selection lies in a stand-in: it becomes real, and the selection with it.
void DocxDocument::Impl::Settle() {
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

xml_node DocxDocument::Impl::RealTable(TableId id) {
  const xml_node node = TableNode(id);
  return IsStandIn(node) ? Realize(node) : node;
}

// Logs `op` on the table when it is a stand-in whose kind of copy has
// passed this way before; true when nothing more is to be done. Otherwise
// the table is real when this returns, and the caller carries `op` out.
bool DocxDocument::Impl::Logs(TableId id, const TextOp& op, const std::string* value) { return LogsOn(TableNode(id), op, value); }

bool DocxDocument::Impl::LogsOn(xml_node node, const TextOp& op, const std::string* value) {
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
bool DocxDocument::Impl::LogsAtSelection(const TextOp& op, const std::string* value) {
  if (selectionIn < 0) return false;
  // Typing replaces a selected table; formats of a whole table are not logged.
  if (kind == Kind::Table) return false;
  return LogsOn(selected, op, value);
}

// The same when the selection lies in a table being learnt.
void DocxDocument::Impl::LearntAtSelection(const TextOp& op, const std::string* value) {
  if (!learningSelection) return;
  auto learnt = learning.find(learningSelection);
  if (learnt == learning.end()) return;
  Extend(learnt->first, learnt->second, op, value);
}

// A table being learnt has carried `op` out: the trie learns it.
void DocxDocument::Impl::Learnt(TableId id, const TextOp& op, const std::string* value) {
  auto learnt = learning.find(TableNode(id).internal_object());
  if (learnt == learning.end()) return;
  Extend(learnt->first, learnt->second, op, value);
  if (op.kind == TextOp::Write || op.kind == TextOp::SelectCell) learnt->second.written.insert(selected.internal_object());
  if (op.kind == TextOp::Select || op.kind == TextOp::Write || op.kind == TextOp::SelectCell)
    learningSelection = learnt->first;
}

void DocxDocument::Impl::Extend(pugi::xml_node_struct* table, Logged& logged, const TextOp& op, const std::string* value) {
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
bool DocxDocument::Impl::Breaks(const Logged& logged, xml_node table, const TextOp& op) {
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
int DocxDocument::Impl::RowsOf(xml_node table) {
  if (Logged* logged = StandInOf(table))
    return sources[static_cast<size_t>(logged->source)]->trie[static_cast<size_t>(logged->node)].rows;
  return RowTotal(table);
}

}  // namespace office
