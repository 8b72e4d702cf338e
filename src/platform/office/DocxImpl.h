#pragma once
// What one document held in memory consists of: the package and its parsed
// main part, the table handles, the selection with its format, the private
// clipboard, and the state of the tables kept as text. Private to the
// office layer; each section names the unit that works on it. The tree code
// reaches the tables kept as text only through the members listed at the
// top of DocxStandIns.cpp.
#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/office/DocxDocument.h"
#include "platform/office/Package.h"

namespace office {

struct DocxDocument::Impl {
  using xml_node = pugi::xml_node;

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
  // ---- the clipboard's state (DocxClipboard.cpp; tables as text: DocxStandIns.cpp) ----
  std::shared_ptr<pugi::xml_document> clipboard = std::make_shared<pugi::xml_document>();
  xml_node Clip() const;
  bool copied = false;
  bool clipboardMarks = false;                // the clipboard holds bookmarks
  struct KnownCopy {
    std::shared_ptr<pugi::xml_document> clipboard;
    int sources = -1;
    size_t weight = 0;
  };
  // What a paste of the clipboard adds to the document, and what pastes have
  // added so far: counted against the written document's budget before the
  // copies take memory.
  size_t clipboardWeight = 0;
  unsigned long long pastedWeight = 0;
  std::deque<KnownCopy> knownCopies;  // tables copied without bookmarks, kept as text
  KnownCopy* currentCopy = nullptr;

  static bool SameTree(xml_node a, xml_node b);
  std::set<std::string> clipboardTableIds;    // of bookmarks with a mark in a clipboard table

  // ---- loading (DocxDocument.cpp; the bookmarks put in order: DocxBookmarks.cpp) ----
  void Load(const std::string& name);
  void NormalizeBookmarks();

  // ---- selection (DocxSelection.cpp) ----
  xml_node FormatSource() const;
  xml_node Format();
  void SetFormat(xml_node rPr);
  void ReferFormat(xml_node rPr);
  void OwnFormat();
  void PointAt(xml_node at, int characters);
  void RemoveNodes(const std::vector<xml_node>& nodes, xml_node landing);
  void ClearSelection();
  xml_node ClearCell(xml_node cell);

  // ---- tables (DocxTables.cpp) ----
  // The body's tables in order, counted again only after tables came or went
  // at the body's level: reports ask for tables by number thousands of times.
  mutable std::vector<xml_node> tableCache;
  mutable bool tableCacheValid = false;
  const std::vector<xml_node>& BodyTables() const;
  int NumberOf(xml_node table) const;
  TableId IdOf(xml_node table);
  std::map<pugi::xml_node_struct*, TableId> handleOf;
  xml_node TableNode(TableId id) const;
  void ForgetTablesIn(xml_node removed);
  static std::vector<xml_node> Rows(xml_node table);

  struct Cell {
    xml_node tc;
    int column = 0, span = 1;  // grid columns, from 0
    bool continues = false, starts = false;
  };
  static std::vector<Cell> Cells(xml_node row);
  static const Cell* CellAtColumn(const std::vector<Cell>& cells, int column);
  std::string Where(xml_node table) const;

  // Each table's rows, indexed once: a long report writes member after
  // member into two tables in turn, and splits cells and adds rows thousands
  // of times between writes. Splits and added rows keep the index up to date;
  // whatever takes rows or tables away drops it.
  mutable std::unordered_map<pugi::xml_node_struct*, std::vector<xml_node>> rowIndex;
  std::vector<xml_node>& IndexedRows(xml_node table) const;
  int RowTotal(xml_node table) const;
  xml_node RowNode(xml_node table, int row) const;
  xml_node CellNode(xml_node table, int row, int column) const;
  Cell CellAt(xml_node table, int row, int column) const;
  static int LastMergedRow(const std::vector<xml_node>& rows, int row, const Cell& cell);
  static std::vector<int> GridWidths(xml_node table);
  static void SetMerge(xml_node tc, const char* state);
  static xml_node EmptyCellLike(xml_node row, xml_node after, xml_node model);
  static bool HasContent(xml_node tc);
  std::vector<std::vector<Cell>> MergeArea(xml_node table, int row1, int column1, int row2, int column2) const;
  std::vector<std::vector<Cell>> MergeArea(xml_node table, int row1, int column1, int row2, int column2, int& left,
                                           int& right) const;
  void Merge(xml_node table, int row1, int column1, int row2, int column2);
  void Split(xml_node table, int row, int column);
  void AppendRow(xml_node table);
  void DeleteTableNode(xml_node table);
  int TextWidth() const;
  xml_node AddTable(int rowCount, int columnCount);

  // ---- bookmarks (DocxBookmarks.cpp) ----
  xml_node FindStart(const std::string& name) const;
  xml_node FindEnd(xml_node start) const;
  std::pair<xml_node, xml_node> Bookmark(const std::string& name) const;
  int NextBookmarkId() const;
  void SetBookmark(const std::string& name, const std::string& text);
  std::string Between(xml_node start, xml_node end) const;

  // ---- selection scope (DocxSelection.cpp) ----
  std::vector<xml_node> SelectedRuns();
  std::vector<xml_node> SelectedParagraphs();
  void ApplyFormat(const std::function<void(xml_node)>& change);

  // ---- clipboard (DocxClipboard.cpp) ----
  void CopySelection();
  void PasteClipboard();
  void DeleteAtSelection();

  // ---- selecting and typing (DocxSelection.cpp) ----
  void SelectCellNode(xml_node tc);
  void SelectTableNode(xml_node table);
  void Type(const std::string& text);
  static bool Below(xml_node node, xml_node ancestor);

  // ---- line moves (DocxLineMoves.cpp) ----
  static xml_node FirstParagraphOf(xml_node block);
  static xml_node LastParagraphOf(xml_node block);
  static xml_node NeighbourCell(xml_node tc, bool down);
  xml_node LineBeside(xml_node block, bool down);
  void Move(int lines, bool down);

  // ---- tables written as text (DocxStandIns.cpp) ----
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
  std::vector<TextOp> LogOf(const Logged& logged) const;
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

  // The selection has moved off any stand-in or table being learnt.
  void LeaveStandIns();
  // Whether a move of a line from the selection goes straight to the block
  // beside the stand-in it lies in.
  bool SelectionLeavesStandIn(bool down);
  // `table` is gone: its node's memory may serve a new table.
  void ForgetLearning(xml_node table);
  Logged* StandInOf(xml_node table);
  static bool IsStandIn(xml_node node);
  std::set<std::string> TableBookmarkIds();
  bool StandInsFit(const std::set<std::string>& ids);
  static void DropMarks(xml_node root, const std::set<std::string>& ids);
  xml_node PasteBlock(xml_node block, xml_node anchor, int& tableIndex, const std::set<std::string>& ids,
                      bool asStandIns);

  // The selection as it stands, to be put back after a stand-in was carried
  // out for some other reason than the selection.
  struct SavedSelection {
    Kind kind;
    xml_node paragraph, selected;
    int offset, rangeEnd, selectionIn, selectionRow;
    pugi::xml_node_struct* learningSelection;
    pugi::xml_document format;
  };
  void Keep(SavedSelection& saved);
  void PutBack(const SavedSelection& saved);
  void Apply(xml_node table, const TextOp& op, const std::string* value);
  void ChangeFormat(const TextOp& op);
  xml_node Realize(xml_node standIn);
  void RealizeAll();
  void Settle();
  xml_node RealTable(TableId id);
  bool Logs(TableId id, const TextOp& op, const std::string* value);
  bool LogsOn(xml_node node, const TextOp& op, const std::string* value);
  bool LogsAtSelection(const TextOp& op, const std::string* value);
  void LearntAtSelection(const TextOp& op, const std::string* value);
  void Learnt(TableId id, const TextOp& op, const std::string* value);
  void Extend(pugi::xml_node_struct* table, Logged& logged, const TextOp& op, const std::string* value);
  bool Breaks(const Logged& logged, xml_node table, const TextOp& op);
  int RowsOf(xml_node table);

  // ---- printing stand-ins (DocxSlotMarkup.cpp) ----
  static std::string Marker(int write, bool second);
  static std::string Print(xml_node node);
  Shape MakeShape(const Logged& logged) const;
  void AppendStandIn(std::string& out, const Logged& logged) const;
  void AppendBlock(std::string& out, xml_node block, const std::vector<xml_node>& standIns);
  PartPieces MainPartPieces();
};

}  // namespace office
