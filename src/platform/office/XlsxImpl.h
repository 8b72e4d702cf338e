#pragma once
// What one workbook held in memory consists of: the package's parts, the
// sheets by handle in tab order (each a tree, a copy not built yet, or a
// sheet with pasted blocks kept as text), the shared strings, the private
// clipboard and the shapes copies are written from. Private to the office
// layer; each section names the unit that works on it; the public
// members are defined in the unit of their concern too.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/office/Package.h"
#include "platform/office/XlsxWorkbook.h"
#include "platform/office/XlsxXml.h"

namespace office {

// The units of the workbook share its helpers.
using namespace xlsx;

struct XlsxWorkbook::Impl {
  // A sheet as its copies start: tabs unselected, links to parts a copy does
  // not get taken out. Copies of an unchanged sheet share one.
  struct CopySource {
    pugi::xml_document doc;
    std::vector<CellRange> merges;
    int lowestRow = 0;
    bool holdsSlotMark = false;
    unsigned serial = 0;  // names it in the keys of shapes
    size_t textBytes = 0;
  };
  // What has been done to a copy that is not built yet: a report fills a
  // thousand copies of one sheet the same way, so each distinct sequence of
  // operations (values aside) is built once on the tree, printed with slots
  // where the values go, and every copy written as that text with its values.
  struct SheetOp {
    enum Kind : std::uint8_t { Write, Strip, Merge } kind;
    CellRange range;
    int value = 0;  // a write's shared string
  };
  // The operations a copy or a block has had, in order: the sequence
  // (values aside) as a node of the tree every sequence is a path in, so
  // that a thousand copies filled alike hold it once, and the values apart.
  struct OpTrail {
    int node = 0;             // 0: no operation yet
    std::vector<int> values;  // per operation: a write's shared string, else 0
  };
  struct OpNode {
    SheetOp::Kind kind;
    CellRange range;
    int parent;
    std::vector<int> children;
  };
  struct Pending {
    std::shared_ptr<const CopySource> source;
    OpTrail trail;
    int lowestRow = 0;  // no cell lies below it
  };
  // A sheet's text cut at the slots; slot i takes the value of write slots[i].
  struct Shape {
    std::vector<std::string> pieces;  // one more than slots
    std::vector<int> slots;
  };
  struct Clipboard {
    CellRange block;
    pugi::xml_document store;  // the copied cell elements
    // Per block row: the cells with their columns counted from the block's left, in order.
    std::vector<std::vector<std::pair<int, pugi::xml_node>>> rows;
    std::vector<std::optional<double>> heights;  // per block row; nullopt: default height
    std::vector<CellRange> merges;               // relative, from (1, 1)
    unsigned serial = 0;                         // names it in the keys of shapes
    bool holdsSlotMark = false;
  };
  // A block pasted where the sheet had no rows, kept as the clipboard it
  // came from and the writes into its rows, and written as text built once
  // per shape, as copied sheets are.
  struct PastedBlock {
    std::shared_ptr<const Clipboard> clip;
    CellRange target;
    OpTrail trail;  // writes, rows counted from the block's top
  };
  using RowCells = std::vector<std::pair<int, pugi::xml_node>>;
  struct SheetPart {
    std::string partName;
    std::unique_ptr<pugi::xml_document> doc;
    // Large reports reach rows by number thousands of times and merge
    // hundreds of areas: rows are indexed, and the merged areas live here
    // until the part is written.
    std::map<int, pugi::xml_node> rows;
    std::unordered_map<pugi::xml_node_struct*, RowCells> rowCells;  // by row, ordered by column
    std::vector<CellRange> merges;
    // A copy not built yet (no doc then); merges are kept up to date all the same.
    std::unique_ptr<Pending> pending;
    // This sheet as copies take it, until it changes.
    std::shared_ptr<const CopySource> copySource;
    std::map<int, PastedBlock> pasted;  // by top row
    int slotMarkChecked = 0;            // 1: the sheet's text is free of the slot mark, -1: it holds it

    void Index() {
      pugi::xml_node worksheet = doc->child("worksheet");
      rows.clear();
      rowCells.clear();
      for (pugi::xml_node row : worksheet.child("sheetData").children("row")) rows[RowOf(row)] = row;
      if (pugi::xml_node list = worksheet.child("mergeCells")) {
        merges.clear();
        for (pugi::xml_node m : list.children("mergeCell")) merges.push_back(ParseRange(m.attribute("ref").value()));
        worksheet.remove_child(list);
      }
    }
  };

  Package package;
  std::string name;
  std::string workbookPart;
  std::unique_ptr<pugi::xml_document> workbook, workbookRels, contentTypes;
  std::string stylesPart;  // kept as it came; empty when the workbook names none
  std::vector<SheetPart> sheets;  // by SheetId
  std::vector<SheetId> order;     // tab order, as the <sheet> elements stand
  // The shared string table: texts are written once and cells refer to them,
  // which keeps large sheets small. Items of the template stay as they are.
  std::string sharedStringsPart;
  std::unique_ptr<pugi::xml_document> sharedStringsDoc;
  std::vector<std::string> sharedStrings;
  std::unordered_map<std::string, int> sharedStringIndex;  // plain items by text
  std::shared_ptr<Clipboard> clipboard;
  std::set<std::string> takenNames;           // sheet names in lower case
  std::unordered_map<std::string, Shape> shapes;  // by source and operations
  unsigned copySources = 0;
  unsigned long long copiedBytes = 0;  // the sources' text, once per copy made
  unsigned clipboards = 0;
  size_t opsSeen = 0;
  std::vector<OpNode> opNodes{OpNode{SheetOp::Write, {}, -1, {}}};
  // ---- the tree of operations (XlsxCopiesAsText.cpp) ----
  void Record(OpTrail& trail, SheetOp::Kind kind, const CellRange& range, int value);
  std::vector<SheetOp> OpsOf(const OpTrail& trail) const;
  bool besideBlocks = false;  // a write outside pasted blocks: they stay as they are
  std::map<std::string, int> nextCopyNumber;  // by lower-case base name

  // ---- the package (XlsxLoading.cpp) ----
  // The content types' overrides by part name, the first of each name; a
  // thousand sheet copies each add one.
  mutable std::optional<std::unordered_map<std::string, pugi::xml_node>> overrides;
  pugi::xml_node OverrideOf(const std::string& absolute) const;
  std::string ContentTypeOf(const std::string& partName) const;
  void SetOverride(const std::string& partName, const std::string& type);
  void RemoveOverride(const std::string& partName);
  std::string NewPartName(const std::string& prefix, const std::string& extension, int from) const;
  // The same for the workbook's relationships, which only grow after loading.
  long highestWorkbookRelationship = -1;
  std::string NewWorkbookRelationshipId();
  unsigned highestSheetId = 0;  // 0: not yet looked up
  static std::string NewRelationshipId(pugi::xml_node relationships);
  void Load();
  static void NumberRowsAndCells(pugi::xml_document& doc, const std::string& sheetName);
  int SharedString(const std::string& typed);
  std::string NewSharedStringsPart() const;

  // ---- sheets (XlsxSheets.cpp) ----
  SheetPart& Slot(SheetId sheet);
  const SheetPart& Slot(SheetId sheet) const;
  SheetPart& Part(SheetId sheet);
  const SheetPart& Part(SheetId sheet) const;
  void Changing(SheetId sheet);
  std::shared_ptr<const CopySource> CopySourceOf(SheetId sheet, const std::vector<std::string>& droppedIds);

  // ---- copies and pasted blocks as text (XlsxCopiesAsText.cpp; PasteRows: XlsxCells.cpp) ----
  void Apply(SheetId sheet, const SheetOp& op, const std::string& value);
  void Build(SheetId sheet);
  void PasteRows(SheetId sheet, const Clipboard& clip, const CellRange& target);
  void BuildBlocks(SheetId sheet);
  // The rows of a pasted block as text: its shape built once on a scratch
  // sheet far down, with marks for row numbers and values.
  struct BlockShape {
    Shape text;               // slots: value k as k, row offset r as -1 - r
    int rowsAbove = -1, rowsBelow = -1, left = 0, right = 0;  // cell bounds from the top; -1 none
  };
  std::unordered_map<std::string, BlockShape> blockShapes;
  static constexpr int kScratchTop = 1000000;
  const BlockShape& BlockShapeOf(SheetId sheet, const PastedBlock& block);
  static Shape CutAtSlots(const std::string& text);
  static std::string ShapeKey(const Pending& pending);
  const Shape& PendingShape(SheetId sheet);

  // A sheet's text as saved (XlsxStreaming.cpp).
  static std::string SheetText(SheetPart& part, const std::optional<CellRange>& alsoHolding = std::nullopt);

  // A sheet holding pasted blocks: its own rows printed with a stand-in
  // where each block goes; the stand-ins are replaced by the blocks' text as
  // the sheet is written.
  struct BlocksText {
    std::string own;                           // the sheet's own text
    std::vector<std::pair<size_t, size_t>> standIns;  // where each stand-in starts and ends
    std::vector<const BlockShape*> shapes;     // by block, as the blocks lie
  };
  BlocksText PrepareBlocks(SheetId sheet);

  // ---- saving (XlsxStreaming.cpp) ----
  // Parts are handed to the package in pieces of about this size, small
  // enough to stay in the cache between being written and being deflated.
  static constexpr size_t kPieceBytes = 64 << 10;
  static void AppendNumber(std::string& out, int value);
  static PartProducer WholeText(std::function<std::string()> make);
  PartProducer PendingProducer(SheetId sheet);
  PartProducer BlocksProducer(SheetId sheet);
  std::vector<ProducedPart> SavedParts();

  // Whether a sheet's own text is free of the slot mark (XlsxCopiesAsText.cpp).
  bool FreeOfSlotMark(SheetId sheet);

  // A sheet's place in the tab order and its elements (XlsxSheets.cpp).
  int IndexOf(SheetId sheet) const;
  pugi::xml_node SheetElement(SheetId sheet) const;
  pugi::xml_node Worksheet(SheetId sheet) const;
  pugi::xml_node SheetData(SheetId sheet) const;

  // ---- rows and cells (XlsxCells.cpp) ----
  pugi::xml_node FindRow(SheetId sheet, int row, bool create) const;
  pugi::xml_node FindCellInRow(SheetPart& part, pugi::xml_node row, int column, bool create);
  pugi::xml_node FindCell(SheetId sheet, int row, int column, bool create) const;
  void PlaceCell(SheetId sheet, pugi::xml_node cell, int row, int column,
                 const std::unordered_set<pugi::xml_node_struct*>* pending = nullptr);
  int InheritedStyle(SheetId sheet, int row, int column) const;
  static void ClearValue(pugi::xml_node cell);
  void WriteValue(SheetId sheet, int row, int column, const std::string& value);
  void ClearMergedCells(SheetId sheet, const CellRange& range);
  void MoveStripCells(SheetId sheet, const CellRange& strip);
  static void DropFormula(pugi::xml_node cell);
  std::string CellText(pugi::xml_node cell) const;

  // ---- merged areas (XlsxCells.cpp) ----
  std::vector<CellRange>& Merges(SheetId sheet);
  const std::vector<CellRange>& Merges(SheetId sheet) const;
  void DissolveMerges(SheetId sheet, const CellRange& range);

  // ---- defined names (XlsxNames.cpp) ----
  pugi::xml_node DefinedNames() const;
  // Sheet-local names belong to their sheets, and their numbers are the
  // sheets' places in the tab order. A copy moves every later sheet, so the
  // numbers are written when the workbook is saved, not at every copy.
  struct LocalNames {
    std::unordered_map<SheetId, std::vector<pugi::xml_node>> bySheet;  // in document order
    std::vector<std::pair<pugi::xml_node, int>> beyondEnd;  // numbered past the last sheet, by how far
  };
  mutable std::optional<LocalNames> localNames;  // found before the first copy
  LocalNames& NamesOfSheets() const;
  void NumberLocalNames();
  pugi::xml_node PrintAreaName(SheetId sheet) const;

  // ---- views and sheet names (XlsxSheets.cpp) ----
  pugi::xml_node WorkbookView();
  std::string UniqueSheetName(const std::string& source);
};

}  // namespace office
