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

namespace office {
namespace {

constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kOfficeDocumentType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kWorksheetType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr const char* kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr const char* kTemplateContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
constexpr const char* kSharedStringsType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
constexpr const char* kSharedStringsContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kWorksheetContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr const char* kPrintArea = "_xlnm.Print_Area";
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxSheetNameLength = 31;  // in UTF-16 units, as the spreadsheet counts
// Far more texts than a report of 999 members writes; each costs a string and
// an index entry besides its XML.
constexpr size_t kMaxSharedStrings = 1000000;
// The sheets copies start from, their text added up: ten times all a
// workbook report of 999 members writes (about 24 MB), and reached long
// before a copy per member of a template sheet of a million rows fills
// memory or the written package's budget.
constexpr unsigned long long kMaxCopiedSheetBytes = 256ull << 20;
// Stands in a sheet's text where a copy's value goes; a template holding it
// anywhere has its copies built on the tree.
constexpr char kSlotMark = '\x7F';

// Tests set it to build every sheet copy on the tree, the reference the text
// of copies is compared with.
bool treePathOnly = false;

// The worksheet's children in the order the schema fixes; strict readers
// refuse a file that has them otherwise.
constexpr const char* kWorksheetOrder[] = {"sheetPr",
                                           "dimension",
                                           "sheetViews",
                                           "sheetFormatPr",
                                           "cols",
                                           "sheetData",
                                           "sheetCalcPr",
                                           "sheetProtection",
                                           "protectedRanges",
                                           "scenarios",
                                           "autoFilter",
                                           "sortState",
                                           "dataConsolidate",
                                           "customSheetViews",
                                           "mergeCells",
                                           "phoneticPr",
                                           "conditionalFormatting",
                                           "dataValidations",
                                           "hyperlinks",
                                           "printOptions",
                                           "pageMargins",
                                           "pageSetup",
                                           "headerFooter",
                                           "rowBreaks",
                                           "colBreaks",
                                           "customProperties",
                                           "cellWatches",
                                           "ignoredErrors",
                                           "smartTags",
                                           "drawing",
                                           "legacyDrawing",
                                           "legacyDrawingHF",
                                           "drawingHF",
                                           "picture",
                                           "oleObjects",
                                           "controls",
                                           "webPublishItems",
                                           "tableParts",
                                           "extLst"};
constexpr const char* kWorkbookOrder[] = {"fileVersion",    "fileSharing",
                                          "workbookPr",     "workbookProtection",
                                          "bookViews",      "sheets",
                                          "functionGroups", "externalReferences",
                                          "definedNames",   "calcPr",
                                          "oleSize",        "customWorkbookViews",
                                          "pivotCaches",    "smartTagPr",
                                          "smartTagTypes",  "webPublishing",
                                          "fileRecoveryPr", "webPublishObjects",
                                          "extLst"};

template <size_t N>
int OrderOf(const char* const (&order)[N], const char* name) {
  for (size_t i = 0; i < N; ++i)
    if (std::strcmp(order[i], name) == 0) return static_cast<int>(i);
  return static_cast<int>(N);
}

// The child `name` of `parent`, created at its place in `order` when missing.
template <size_t N>
pugi::xml_node EnsureChild(pugi::xml_node parent, const char* name, const char* const (&order)[N]) {
  if (pugi::xml_node existing = parent.child(name)) return existing;
  const int rank = OrderOf(order, name);
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && OrderOf(order, child.name()) > rank)
      return parent.insert_child_before(name, child);
  }
  return parent.append_child(name);
}

std::unique_ptr<pugi::xml_document> ParseXml(const std::string& bytes, const std::string& partName) {
  auto doc = std::make_unique<pugi::xml_document>();
  const wordxml::XmlMemoryBudget budget(wordxml::kXmlLoadBudget);
  // A cell holding only blanks keeps them.
  if (!wordxml::LoadPart(*doc, bytes, partName, pugi::parse_default | pugi::parse_ws_pcdata_single))
    throw OfficeError("文档部件无法读取：" + partName);
  return doc;
}

// Every element below `root` whose attribute `attribute` is `value`.
std::vector<pugi::xml_node> ElementsWithAttribute(pugi::xml_node root, const char* attribute,
                                                  const std::string& value) {
  std::vector<pugi::xml_node> found;
  // A loop, not recursion: a damaged sheet may nest deeper than any stack.
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      if (value == node.attribute(attribute).value()) found.push_back(node);
      if (pugi::xml_node child = node.first_child()) {
        node = child;
        continue;
      }
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
  return found;
}

std::string DirectoryOf(const std::string& partName) {
  const size_t slash = partName.rfind('/');
  return slash == std::string::npos ? "" : partName.substr(0, slash + 1);
}

std::string RelsPartOf(const std::string& partName) {
  const size_t slash = partName.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : partName.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? partName : partName.substr(slash + 1);
  return dir + "_rels/" + file + ".rels";
}

// A relationship target resolved against the folder of the part that holds it.
std::string ResolveTarget(const std::string& baseDir, const std::string& target) {
  std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : baseDir + target;
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(joined);
  while (std::getline(in, piece, '/')) {
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      if (!pieces.empty()) pieces.pop_back();
    } else {
      pieces.push_back(piece);
    }
  }
  std::string result;
  for (const std::string& p : pieces) result += (result.empty() ? "" : "/") + p;
  return result;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- cell texts ----

// Appends code point `cp` as UTF-8.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the UTF-8 code points of `text`; an invalid byte gives 0xFFFD.
std::vector<unsigned> CodePoints(const std::string& text) {
  std::vector<unsigned> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    unsigned cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!valid) {
      points.push_back(0xFFFD);
      ++i;
    } else {
      points.push_back(cp);
      i += length;
    }
  }
  return points;
}

bool IsHex4(const std::string& text, size_t at) {
  if (at + 4 > text.size()) return false;
  for (size_t k = at; k < at + 4; ++k)
    if (!std::isxdigit(static_cast<unsigned char>(text[k]))) return false;
  return true;
}

// The text as a cell stores it: characters XML cannot hold dropped, a carriage
// return and anything that reads like the format's "_xHHHH_" escape escaped,
// so the cell reads back exactly as typed.
bool IsStoredAsTyped(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '_'; });
}
std::string CellStorageText(const std::string& text) {
  if (IsStoredAsTyped(text)) return text;
  const std::string plain = wordxml::XmlSafe(text);
  std::string stored;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == '\r') {
      stored += "_x000D_";
    } else if (plain[i] == '_' && i + 1 < plain.size() && plain[i + 1] == 'x' && IsHex4(plain, i + 2) &&
               i + 6 < plain.size() && plain[i + 6] == '_') {
      stored += "_x005F_";
    } else {
      stored += plain[i];
    }
  }
  return stored;
}

std::string DecodeStoredText(const std::string& stored) {
  std::string text;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == '_' && i + 6 < stored.size() && stored[i + 1] == 'x' && IsHex4(stored, i + 2) &&
        stored[i + 6] == '_') {
      AppendUtf8(text, static_cast<unsigned>(std::strtoul(stored.substr(i + 2, 4).c_str(), nullptr, 16)));
      i += 6;
    } else {
      text += stored[i];
    }
  }
  return text;
}

// The text of a rich or plain string item (<si> or <is>), phonetic runs left out.
std::string StringItemText(pugi::xml_node item) {
  std::string text = item.child("t").text().get();
  for (pugi::xml_node run : item.children("r")) text += run.child("t").text().get();
  return DecodeStoredText(text);
}

// ---- positions ----

struct CellPosition {
  int row = 0, column = 0;
};

// "AB12" or "$AB$12" → position; nullopt when the text is no cell reference.
std::optional<CellPosition> ParseCell(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  int column = 0;
  size_t letters = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ++i;
    if (++letters > 3) return std::nullopt;
  }
  if (i < text.size() && text[i] == '$') ++i;
  int row = 0;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    row = row * 10 + (text[i] - '0');
    ++i;
    if (++digits > 7) return std::nullopt;
  }
  if (i != text.size() || letters == 0 || digits == 0) return std::nullopt;
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) return std::nullopt;
  return CellPosition{row, column};
}

std::string CellName(int row, int column) { return ColumnLetters(column) + std::to_string(row); }

bool Intersects(const CellRange& a, const CellRange& b) {
  return a.row1 <= b.row2 && b.row1 <= a.row2 && a.column1 <= b.column2 && b.column1 <= a.column2;
}

std::vector<CellRange> SortedByTopLeft(std::vector<CellRange> ranges) {
  std::sort(ranges.begin(), ranges.end(), [](const CellRange& a, const CellRange& b) {
    return std::tie(a.row1, a.column1) < std::tie(b.row1, b.column1);
  });
  return ranges;
}

bool Contains(const CellRange& outer, const CellRange& inner) {
  return outer.row1 <= inner.row1 && inner.row2 <= outer.row2 && outer.column1 <= inner.column1 &&
         inner.column2 <= outer.column2;
}

// "12" → 12: digits only, a row the sheet can have (1…1048576).
std::optional<int> ParseRowNumber(const char* text) {
  int row = 0;
  size_t digits = 0;
  for (; *text; ++text) {
    if (!std::isdigit(static_cast<unsigned char>(*text)) || ++digits > 7) return std::nullopt;
    row = row * 10 + (*text - '0');
  }
  if (digits == 0 || row < 1 || row > kMaxRows) return std::nullopt;
  return row;
}

// Loading checked every row's and cell's position (NumberRowsAndCells), and
// positions written since come from CellName: these read them without checks.
int RowOf(pugi::xml_node row) { return row.attribute("r").as_int(); }
// The column of a cell element, read from the letters of its reference.
int ColumnOfCell(pugi::xml_node cell) {
  int column = 0;
  int letters = 0;
  for (const char* c = cell.attribute("r").value(); *c && !std::isdigit(static_cast<unsigned char>(*c)); ++c)
    if (std::isalpha(static_cast<unsigned char>(*c)) && ++letters <= 3)
      column = column * 26 + (std::toupper(static_cast<unsigned char>(*c)) - 'A' + 1);
  return column;
}

// ---- sheet names ----

std::string AsciiLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int Utf16Length(const std::vector<unsigned>& points) {
  int length = 0;
  for (unsigned cp : points) length += cp >= 0x10000 ? 2 : 1;
  return length;
}

// The first `units` UTF-16 units of `points`, whole characters only.
std::string Utf16Prefix(const std::vector<unsigned>& points, int units) {
  std::string prefix;
  int used = 0;
  for (unsigned cp : points) {
    used += cp >= 0x10000 ? 2 : 1;
    if (used > units) break;
    AppendUtf8(prefix, cp);
  }
  return prefix;
}

// The name as it stands in a reference: always quoted, which every sheet name
// allows, with its apostrophes doubled.
std::string QuotedSheetName(const std::string& name) {
  std::string quoted = "'";
  for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\'' ||
         (static_cast<unsigned char>(c) >= 0x80);
}

// A defined name's formula with its references to sheet `from` turned to sheet `to`.
std::string RenameSheetReferences(const std::string& formula, const std::string& from, const std::string& to) {
  const std::string quoted = QuotedSheetName(from) + "!";
  const std::string bare = from + "!";
  const std::string replacement = QuotedSheetName(to) + "!";
  std::string result;
  for (size_t i = 0; i < formula.size();) {
    if (formula.compare(i, quoted.size(), quoted) == 0) {
      result += replacement;
      i += quoted.size();
    } else if (formula.compare(i, bare.size(), bare) == 0 && (i == 0 || !IsNameCharacter(formula[i - 1]))) {
      result += replacement;
      i += bare.size();
    } else {
      result += formula[i++];
    }
  }
  return result;
}

// "Name (3)" → "Name": a copy of a copy counts on from the first name.
std::string BaseOfCopyName(const std::string& name) {
  if (name.size() < 4 || name.back() != ')') return name;
  const size_t open = name.rfind(" (");
  if (open == std::string::npos || open + 3 > name.size() - 1) return name;
  for (size_t i = open + 2; i + 1 < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
  return name.substr(0, open);
}

}  // namespace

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
  void Record(OpTrail& trail, SheetOp::Kind kind, const CellRange& range, int value) {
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
  std::vector<SheetOp> OpsOf(const OpTrail& trail) const {
    std::vector<SheetOp> ops(trail.values.size());
    int node = trail.node;
    for (size_t i = ops.size(); i-- > 0; node = opNodes[node].parent)
      ops[i] = SheetOp{opNodes[node].kind, opNodes[node].range, trail.values[i]};
    return ops;
  }
  bool besideBlocks = false;  // a write outside pasted blocks: they stay as they are
  std::map<std::string, int> nextCopyNumber;  // by lower-case base name

  // ---- the package ----
  // The content types' overrides by part name, the first of each name; a
  // thousand sheet copies each add one.
  mutable std::optional<std::unordered_map<std::string, pugi::xml_node>> overrides;
  pugi::xml_node OverrideOf(const std::string& absolute) const {
    if (!overrides) {
      overrides.emplace();
      for (pugi::xml_node o : contentTypes->child("Types").children("Override"))
        overrides->try_emplace(o.attribute("PartName").value(), o);
    }
    const auto found = overrides->find(absolute);
    return found == overrides->end() ? pugi::xml_node() : found->second;
  }
  std::string ContentTypeOf(const std::string& partName) const {
    const std::string absolute = "/" + partName;
    if (pugi::xml_node o = OverrideOf(absolute)) return o.attribute("ContentType").value();
    const size_t dot = partName.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : AsciiLower(partName.substr(dot + 1));
    for (pugi::xml_node d : contentTypes->child("Types").children("Default"))
      if (AsciiLower(d.attribute("Extension").value()) == extension) return d.attribute("ContentType").value();
    return "";
  }
  void SetOverride(const std::string& partName, const std::string& type) {
    const std::string absolute = "/" + partName;
    if (pugi::xml_node o = OverrideOf(absolute)) {
      o.attribute("ContentType").set_value(type.c_str());
      return;
    }
    pugi::xml_node o = contentTypes->child("Types").append_child("Override");
    o.append_attribute("PartName") = absolute.c_str();
    o.append_attribute("ContentType") = type.c_str();
    overrides->emplace(absolute, o);
  }
  void RemoveOverride(const std::string& partName) {
    const std::string absolute = "/" + partName;
    pugi::xml_node types = contentTypes->child("Types");
    for (pugi::xml_node o : types.children("Override")) {
      if (o.attribute("PartName").value() == absolute) {
        types.remove_child(o);
        overrides.reset();
        return;
      }
    }
  }
  // A part name not yet used, counting from `from` (a hint that is usually free).
  std::string NewPartName(const std::string& prefix, const std::string& extension, int from) const {
    for (int n = from;; ++n) {
      const std::string candidate = prefix + std::to_string(n) + extension;
      bool used = package.Has(candidate);
      for (const SheetPart& s : sheets) used = used || s.partName == candidate;
      if (!used) return candidate;
    }
  }
  // The same for the workbook's relationships, which only grow after loading.
  long highestWorkbookRelationship = -1;
  std::string NewWorkbookRelationshipId() {
    if (highestWorkbookRelationship < 0)
      highestWorkbookRelationship = std::stol(NewRelationshipId(workbookRels->child("Relationships")).substr(3)) - 1;
    return "rId" + std::to_string(++highestWorkbookRelationship);
  }
  unsigned highestSheetId = 0;  // 0: not yet looked up
  // "rId" and a number above every number in use.
  static std::string NewRelationshipId(pugi::xml_node relationships) {
    long highest = 0;
    for (pugi::xml_node r : relationships.children("Relationship")) {
      const char* id = r.attribute("Id").value();
      if (std::strncmp(id, "rId", 3) == 0) highest = std::max(highest, std::strtol(id + 3, nullptr, 10));
    }
    return "rId" + std::to_string(highest + 1);
  }

  void Load() {
    const wordxml::XmlMemoryBudget budget(wordxml::kXmlLoadBudget);
    contentTypes = ParseXml(package.Get("[Content_Types].xml"), "[Content_Types].xml");
    if (!package.Has("_rels/.rels")) throw OfficeError("不是工作簿文件：" + name);
    const auto rootRels = ParseXml(package.Get("_rels/.rels"), "_rels/.rels");
    for (pugi::xml_node r : rootRels->child("Relationships").children("Relationship"))
      if (std::string(r.attribute("Type").value()) == kOfficeDocumentType)
        workbookPart = ResolveTarget("", r.attribute("Target").value());
    const std::string type = workbookPart.empty() ? "" : ContentTypeOf(workbookPart);
    if ((type != kWorkbookContentType && type != kTemplateContentType) || !package.Has(workbookPart))
      throw OfficeError("不是工作簿文件：" + name);
    // A template saved as a workbook is a workbook.
    SetOverride(workbookPart, kWorkbookContentType);
    workbook = ParseXml(package.Get(workbookPart), workbookPart);
    const std::string relsPart = RelsPartOf(workbookPart);
    workbookRels = ParseXml(package.Get(relsPart), relsPart);

    std::map<std::string, std::string> targets;  // relationship id → part
    const std::string baseDir = DirectoryOf(workbookPart);
    pugi::xml_node relationships = workbookRels->child("Relationships");
    for (pugi::xml_node r = relationships.first_child(); r;) {
      pugi::xml_node next = r.next_sibling();
      const std::string relType = r.attribute("Type").value();
      const std::string target = ResolveTarget(baseDir, r.attribute("Target").value());
      if (EndsWith(relType, "/calcChain")) {
        // The calculation chain lists formula cells by position; cells move
        // here, and the spreadsheet rebuilds the chain when it is absent.
        package.Remove(target);
        RemoveOverride(target);
        relationships.remove_child(r);
      } else if (EndsWith(relType, "/sharedStrings") && package.Has(target)) {
        sharedStringsPart = target;
        sharedStringsDoc = ParseXml(package.Get(target), target);
        for (pugi::xml_node si : sharedStringsDoc->child("sst").children("si")) {
          const std::string text = StringItemText(si);
          if (!si.child("r") && !si.child("rPh"))
            sharedStringIndex.emplace(text, static_cast<int>(sharedStrings.size()));
          sharedStrings.push_back(text);
          if (sharedStrings.size() > kMaxSharedStrings) throw OfficeError("工作簿的共享字符串过多：" + name);
        }
      }
      targets[r.attribute("Id").value()] = target;
      r = next;
    }
    pugi::xml_node sheetList = workbook->child("workbook").child("sheets");
    std::set<std::string> sheetParts;
    for (pugi::xml_node s : sheetList.children("sheet")) {
      const std::string target = targets[s.attribute("r:id").value()];
      if (target.empty() || !package.Has(target))
        throw OfficeError("工作簿缺少工作表：" + std::string(s.attribute("name").value()));
      // Each sheet is written back into its part: two sheets of one part
      // would leave only the last one written.
      if (!sheetParts.insert(AsciiLower(target)).second) throw OfficeError("文档部件重复（" + target + "）：" + name);
      SheetPart part;
      part.partName = target;
      part.doc = ParseXml(package.Get(target), target);
      if (!part.doc->child("worksheet")) throw OfficeError("不是工作表：" + std::string(s.attribute("name").value()));
      NumberRowsAndCells(*part.doc, s.attribute("name").value());
      part.Index();
      order.push_back(static_cast<SheetId>(sheets.size()));
      sheets.push_back(std::move(part));
    }
    if (sheets.empty()) throw OfficeError("工作簿没有工作表：" + name);
  }

  // Rows and cells may leave their positions implicit; every operation here
  // finds them by position, so each gets it written out. Positions must rise
  // strictly and stay within the sheet: a damaged sheet holding a row or a
  // cell twice, or out of order, is refused rather than guessed at, since
  // moving cells down would otherwise meet the same cell twice.
  static void NumberRowsAndCells(pugi::xml_document& doc, const std::string& sheetName) {
    int previousRow = 0;
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
      int number = previousRow + 1;
      if (pugi::xml_attribute r = row.attribute("r")) {
        const auto parsed = ParseRowNumber(r.value());
        if (!parsed) throw OfficeError("工作表的行号无效：" + sheetName + "，第" + std::to_string(previousRow) + "行之后");
        number = *parsed;
      } else if (number > kMaxRows) {
        throw OfficeError("工作表的行超出范围：" + sheetName);
      } else {
        row.append_attribute("r") = number;
      }
      if (number <= previousRow)
        throw OfficeError("工作表的行重复或顺序错乱：" + sheetName + "，第" + std::to_string(number) + "行");
      previousRow = number;
      int previousColumn = 0;
      for (pugi::xml_node cell : row.children("c")) {
        int column = previousColumn + 1;
        if (pugi::xml_attribute r = cell.attribute("r")) {
          const auto parsed = ParseCell(r.value());
          if (!parsed || parsed->row != number)
            throw OfficeError("工作表的单元格位置无效：" + sheetName + "，第" + std::to_string(number) + "行");
          column = parsed->column;
        } else if (column > kMaxColumns) {
          throw OfficeError("工作表的单元格超出范围：" + sheetName + "，第" + std::to_string(number) + "行");
        } else {
          cell.append_attribute("r") = CellName(number, column).c_str();
        }
        if (column <= previousColumn)
          throw OfficeError("工作表的单元格重复或顺序错乱：" + sheetName + "，" + CellName(number, column));
        previousColumn = column;
      }
    }
  }

  // The index of `text` in the shared string table, added when new.
  int SharedString(const std::string& typed) {
    // Most texts are numbers a report writes again and again: found as typed.
    if (IsStoredAsTyped(typed))
      if (const auto found = sharedStringIndex.find(typed); found != sharedStringIndex.end()) return found->second;
    // What the cell will read back: the typed text less what XML cannot hold.
    const std::string stored = CellStorageText(typed);
    const std::string text = stored == typed ? typed : DecodeStoredText(stored);
    if (const auto found = sharedStringIndex.find(text); found != sharedStringIndex.end()) return found->second;
    if (!sharedStringsDoc) {
      sharedStringsPart = ResolveTarget(DirectoryOf(workbookPart), "sharedStrings.xml");
      sharedStringsDoc = std::make_unique<pugi::xml_document>();
      sharedStringsDoc->append_child("sst").append_attribute("xmlns") = kMainNs;
      SetOverride(sharedStringsPart, kSharedStringsContentType);
      pugi::xml_node relationships = workbookRels->child("Relationships");
      const std::string id = NewWorkbookRelationshipId();
      pugi::xml_node relationship = relationships.append_child("Relationship");
      relationship.append_attribute("Id") = id.c_str();
      relationship.append_attribute("Type") = kSharedStringsType;
      relationship.append_attribute("Target") = ("/" + sharedStringsPart).c_str();
    }
    pugi::xml_node t = sharedStringsDoc->child("sst").append_child("si").append_child("t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(stored.c_str());
    const int index = static_cast<int>(sharedStrings.size());
    sharedStrings.push_back(text);
    sharedStringIndex.emplace(text, index);
    return index;
  }

  // ---- sheets ----
  // The sheet's entry, built or not.
  SheetPart& Slot(SheetId sheet) {
    if (sheet < 0 || sheet >= static_cast<SheetId>(sheets.size())) throw OfficeError("工作表不存在");
    return sheets[sheet];
  }
  const SheetPart& Slot(SheetId sheet) const { return const_cast<Impl*>(this)->Slot(sheet); }
  // The sheet with its tree, a pending copy built first.
  SheetPart& Part(SheetId sheet) {
    SheetPart& part = Slot(sheet);
    if (part.pending) Build(sheet);
    if (!part.pasted.empty() && !besideBlocks) BuildBlocks(sheet);
    return part;
  }
  const SheetPart& Part(SheetId sheet) const { return const_cast<Impl*>(this)->Part(sheet); }
  // Called before a sheet changes: copies made later start from the change.
  void Changing(SheetId sheet) { Slot(sheet).copySource.reset(); }

  std::shared_ptr<const CopySource> CopySourceOf(SheetId sheet, const std::vector<std::string>& droppedIds) {
    SheetPart& part = Part(sheet);
    if (part.copySource) return part.copySource;
    auto form = std::make_shared<CopySource>();
    form->doc.reset(*part.doc);
    // Two selected tabs would open grouped, and an edit would change both.
    for (pugi::xml_node view : form->doc.child("worksheet").child("sheetViews").children("sheetView"))
      view.remove_attribute("tabSelected");
    for (const std::string& id : droppedIds)
      for (pugi::xml_node user : ElementsWithAttribute(form->doc, "r:id", id)) user.parent().remove_child(user);
    form->merges = part.merges;
    form->lowestRow = part.rows.empty() ? 0 : part.rows.rbegin()->first;
    const std::string text = wordxml::Serialize(form->doc);
    form->holdsSlotMark = text.find(kSlotMark) != std::string::npos;
    form->textBytes = text.size();
    form->serial = ++copySources;
    part.copySource = form;
    return form;
  }

  // Applies the tree's side of an operation; `value` is what a write's
  // <v> holds.
  void Apply(SheetId sheet, const SheetOp& op, const std::string& value) {
    switch (op.kind) {
      case SheetOp::Write: WriteValue(sheet, op.range.row1, op.range.column1, value); break;
      case SheetOp::Strip: MoveStripCells(sheet, op.range); break;
      case SheetOp::Merge: ClearMergedCells(sheet, op.range); break;
    }
  }
  // Builds a pending copy on the tree, as if every operation had gone there.
  void Build(SheetId sheet) {
    SheetPart& part = sheets[sheet];
    const std::unique_ptr<Pending> pending = std::move(part.pending);
    part.doc = std::make_unique<pugi::xml_document>();
    part.doc->reset(pending->source->doc);
    part.Index();
    for (const SheetOp& op : OpsOf(pending->trail)) Apply(sheet, op, std::to_string(op.value));
  }
  void PasteRows(SheetId sheet, const Clipboard& clip, const CellRange& target);
  // Puts every pasted block on the tree, as if pasted and written there.
  void BuildBlocks(SheetId sheet) {
    std::map<int, PastedBlock> pasted = std::move(Slot(sheet).pasted);
    Slot(sheet).pasted.clear();
    for (auto& [top, block] : pasted) {
      PasteRows(sheet, *block.clip, block.target);
      for (const SheetOp& op : OpsOf(block.trail))
        WriteValue(sheet, top + op.range.row1, op.range.column1, std::to_string(op.value));
    }
  }
  // The rows of a pasted block as text: its shape built once on a scratch
  // sheet far down, with marks for row numbers and values.
  struct BlockShape {
    Shape text;               // slots: value k as k, row offset r as -1 - r
    int rowsAbove = -1, rowsBelow = -1, left = 0, right = 0;  // cell bounds from the top; -1 none
  };
  std::unordered_map<std::string, BlockShape> blockShapes;
  static constexpr int kScratchTop = 1000000;
  const BlockShape& BlockShapeOf(SheetId sheet, const PastedBlock& block) {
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
  static Shape CutAtSlots(const std::string& text) {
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

  static std::string ShapeKey(const Pending& pending) {
    std::string key(reinterpret_cast<const char*>(&pending.source->serial), sizeof pending.source->serial);
    key.append(reinterpret_cast<const char*>(&pending.trail.node), sizeof pending.trail.node);
    return key;
  }
  // The shape of a pending copy, built once on a scratch sheet with marks
  // for values; the copy's text is that shape with its own values in the slots.
  const Shape& PendingShape(SheetId sheet) {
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
  static std::string SheetText(SheetPart& part, const std::optional<CellRange>& alsoHolding = std::nullopt) {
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

  // A sheet holding pasted blocks: its own rows printed with a stand-in
  // where each block goes; the stand-ins are replaced by the blocks' text as
  // the sheet is written.
  struct BlocksText {
    std::string own;                           // the sheet's own text
    std::vector<std::pair<size_t, size_t>> standIns;  // where each stand-in starts and ends
    std::vector<const BlockShape*> shapes;     // by block, as the blocks lie
  };
  BlocksText PrepareBlocks(SheetId sheet) {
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

  // ---- saving ----
  // Parts are handed to the package in pieces of about this size, small
  // enough to stay in the cache between being written and being deflated.
  static constexpr size_t kPieceBytes = 64 << 10;
  static void AppendNumber(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
  }
  // A part made whole when its writing starts (the workbook's own parts,
  // each one sheet of the template's), handed over in pieces.
  static PartProducer WholeText(std::function<std::string()> make) {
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
  PartProducer PendingProducer(SheetId sheet) {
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
  PartProducer BlocksProducer(SheetId sheet) {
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
  std::vector<ProducedPart> SavedParts() {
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

  bool FreeOfSlotMark(SheetId sheet) {
    SheetPart& part = sheets[sheet];
    if (!part.slotMarkChecked)
      part.slotMarkChecked = wordxml::Serialize(*part.doc).find(kSlotMark) == std::string::npos ? 1 : -1;
    return part.slotMarkChecked > 0;
  }

  int IndexOf(SheetId sheet) const {  // from 0
    Slot(sheet);
    return static_cast<int>(std::find(order.begin(), order.end(), sheet) - order.begin());
  }
  pugi::xml_node SheetElement(SheetId sheet) const {
    int index = IndexOf(sheet);
    for (pugi::xml_node s : workbook->child("workbook").child("sheets").children("sheet"))
      if (index-- == 0) return s;
    throw OfficeError("工作表不存在");
  }
  pugi::xml_node Worksheet(SheetId sheet) const { return Part(sheet).doc->child("worksheet"); }
  pugi::xml_node SheetData(SheetId sheet) const { return EnsureChild(Worksheet(sheet), "sheetData", kWorksheetOrder); }

  // ---- rows and cells ----
  pugi::xml_node FindRow(SheetId sheet, int row, bool create) const {
    SheetPart& part = const_cast<Impl*>(this)->Part(sheet);
    if (const auto found = part.rows.find(row); found != part.rows.end()) return found->second;
    if (!create) return {};
    const auto next = part.rows.upper_bound(row);
    pugi::xml_node sheetData = SheetData(sheet);
    pugi::xml_node added =
        next == part.rows.end() ? sheetData.append_child("row") : sheetData.insert_child_before("row", next->second);
    added.append_attribute("r") = row;
    part.rows[row] = added;
    return added;
  }
  // A row's cells by column, indexed the first time the row is searched:
  // a report writes a row's thirty cells one by one.
  pugi::xml_node FindCellInRow(SheetPart& part, pugi::xml_node row, int column, bool create) {
    if (!row) return {};
    auto [entry, fresh] = part.rowCells.try_emplace(row.internal_object());
    RowCells& cells = entry->second;
    if (fresh)
      for (pugi::xml_node c : row.children("c")) cells.emplace_back(ColumnOfCell(c), c);
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const std::pair<int, pugi::xml_node>& c, int col) { return c.first < col; });
    if (at != cells.end() && at->first == column) return at->second;
    if (!create) return {};
    pugi::xml_node added;
    if (at != cells.end()) {
      added = row.insert_child_before("c", at->second);
    } else {
      added = row.insert_child_before("c", row.child("extLst"));
      if (!added) added = row.append_child("c");
    }
    added.append_attribute("r") = CellName(RowOf(row), column).c_str();
    cells.insert(at, {column, added});
    return added;
  }
  pugi::xml_node FindCell(SheetId sheet, int row, int column, bool create) const {
    Impl& self = *const_cast<Impl*>(this);
    pugi::xml_node r = FindRow(sheet, row, create);
    return r ? self.FindCellInRow(self.Part(sheet), r, column, create) : pugi::xml_node();
  }
  // A cell element placed at (row, column): an existing one there is replaced,
  // unless it is one of `pending` (cells still to be moved themselves), which
  // only a damaged sheet could bring about.
  void PlaceCell(SheetId sheet, pugi::xml_node cell, int row, int column,
                 const std::unordered_set<pugi::xml_node_struct*>* pending = nullptr) {
    pugi::xml_node target = FindCell(sheet, row, column, true);
    if (pending && pending->contains(target.internal_object()))
      throw OfficeError("无法插入单元格：单元格 " + CellName(row, column) + " 重复");
    // Both rows' cells change: they are indexed again when next searched.
    Part(sheet).rowCells.erase(cell.parent().internal_object());
    Part(sheet).rowCells.erase(target.parent().internal_object());
    target.parent().insert_move_before(cell, target);
    target.parent().remove_child(target);
    cell.attribute("r").set_value(CellName(row, column).c_str());
  }
  // The style a new cell takes: its row's when the row is formatted, else its column's.
  int InheritedStyle(SheetId sheet, int row, int column) const {
    pugi::xml_node r = FindRow(sheet, row, false);
    if (r && r.attribute("customFormat").as_bool()) return r.attribute("s").as_int();
    for (pugi::xml_node col : Worksheet(sheet).child("cols").children("col"))
      if (col.attribute("min").as_int() <= column && column <= col.attribute("max").as_int())
        return col.attribute("style").as_int();
    return 0;
  }
  static void ClearValue(pugi::xml_node cell) {
    for (const char* child : {"f", "v", "is"})
      while (pugi::xml_node n = cell.child(child)) cell.remove_child(n);
    for (const char* attribute : {"t", "cm", "vm", "ph"}) cell.remove_attribute(attribute);
  }
  // A text cell whose <v> holds `value` (a shared string's number), the
  // cell's style kept or, for a new cell, inherited.
  void WriteValue(SheetId sheet, int row, int column, const std::string& value) {
    pugi::xml_node cell = FindCell(sheet, row, column, false);
    if (!cell) {
      const int inherited = InheritedStyle(sheet, row, column);
      cell = FindCell(sheet, row, column, true);
      if (inherited) cell.append_attribute("s") = inherited;
    }
    ClearValue(cell);
    cell.append_attribute("t") = "s";
    cell.append_child("v").text().set(value.c_str());
  }
  // The cells a merge hides lose their values (their formats stay).
  void ClearMergedCells(SheetId sheet, const CellRange& range) {
    for (int row = range.row1; row <= range.row2; ++row)
      for (int column = range.column1; column <= range.column2; ++column)
        if (row != range.row1 || column != range.column1)
          if (pugi::xml_node cell = FindCell(sheet, row, column, false)) ClearValue(cell);
  }
  void MoveStripCells(SheetId sheet, const CellRange& strip);

  // Formulas are not carried to other positions (their references would point
  // elsewhere); the cell keeps the value last computed.
  static void DropFormula(pugi::xml_node cell) {
    if (!cell.child("f")) return;
    cell.remove_child("f");
    if (std::string(cell.attribute("t").value()) == "str") {
      const std::string value = cell.child("v").text().get();
      cell.remove_child("v");
      cell.attribute("t").set_value("inlineStr");
      pugi::xml_node t = cell.append_child("is").append_child("t");
      t.append_attribute("xml:space") = "preserve";
      t.text().set(value.c_str());
    }
  }
  std::string CellText(pugi::xml_node cell) const {
    if (!cell) return "";
    const std::string type = cell.attribute("t").value();
    if (type == "inlineStr") return StringItemText(cell.child("is"));
    const std::string value = cell.child("v").text().get();
    if (type == "s") {
      const auto index = static_cast<size_t>(std::strtoull(value.c_str(), nullptr, 10));
      return value.empty() || index >= sharedStrings.size() ? "" : sharedStrings[index];
    }
    if (type == "b") return value.empty() ? "" : value == "1" ? "TRUE" : "FALSE";
    if (type == "str") return DecodeStoredText(value);
    return value;
  }

  // ---- merged areas ----
  std::vector<CellRange>& Merges(SheetId sheet) { return Slot(sheet).merges; }
  const std::vector<CellRange>& Merges(SheetId sheet) const { return Slot(sheet).merges; }
  void DissolveMerges(SheetId sheet, const CellRange& range) {
    std::erase_if(Merges(sheet), [&](const CellRange& m) { return Intersects(m, range); });
  }

  // ---- defined names ----
  pugi::xml_node DefinedNames() const { return workbook->child("workbook").child("definedNames"); }
  // Sheet-local names belong to their sheets, and their numbers are the
  // sheets' places in the tab order. A copy moves every later sheet, so the
  // numbers are written when the workbook is saved, not at every copy.
  struct LocalNames {
    std::unordered_map<SheetId, std::vector<pugi::xml_node>> bySheet;  // in document order
    std::vector<std::pair<pugi::xml_node, int>> beyondEnd;  // numbered past the last sheet, by how far
  };
  mutable std::optional<LocalNames> localNames;  // found before the first copy
  LocalNames& NamesOfSheets() const {
    if (!localNames) {
      localNames.emplace();
      const int count = static_cast<int>(order.size());
      for (pugi::xml_node n : DefinedNames().children("definedName")) {
        pugi::xml_attribute local = n.attribute("localSheetId");
        if (!local) continue;
        const int number = local.as_int();
        if (number >= count)
          localNames->beyondEnd.emplace_back(n, number - count);
        else if (number >= 0)
          localNames->bySheet[order[number]].push_back(n);
      }
    }
    return *localNames;
  }
  void NumberLocalNames() {
    if (!localNames) return;  // no sheet has moved
    std::vector<int> place(sheets.size());
    for (size_t i = 0; i < order.size(); ++i) place[order[i]] = static_cast<int>(i);
    const auto number = [](pugi::xml_node n, int value) {
      pugi::xml_attribute local = n.attribute("localSheetId");
      if (local.as_int() != value) local.set_value(value);
    };
    for (const auto& [sheet, names] : localNames->bySheet)
      for (pugi::xml_node n : names) number(n, place[sheet]);
    for (const auto& [n, past] : localNames->beyondEnd) number(n, static_cast<int>(order.size()) + past);
  }
  // Every strip of a thousand sheets looks for its sheet's print area.
  pugi::xml_node PrintAreaName(SheetId sheet) const {
    Slot(sheet);
    const LocalNames& names = NamesOfSheets();
    if (const auto found = names.bySheet.find(sheet); found != names.bySheet.end())
      for (pugi::xml_node n : found->second)
        if (std::strcmp(n.attribute("name").value(), kPrintArea) == 0) return n;
    return {};
  }

  // ---- views ----
  pugi::xml_node WorkbookView() {
    pugi::xml_node views = EnsureChild(workbook->child("workbook"), "bookViews", kWorkbookOrder);
    pugi::xml_node view = views.child("workbookView");
    return view ? view : views.append_child("workbookView");
  }

  // A name for a copy of sheet `source`, unique regardless of case; the
  // names taken are kept as copies are made, and the numbering of each base
  // name goes on where it stopped (a report makes a thousand copies).
  std::string UniqueSheetName(const std::string& source) {
    if (takenNames.empty())
      for (pugi::xml_node s : workbook->child("workbook").child("sheets").children("sheet"))
        takenNames.insert(AsciiLower(s.attribute("name").value()));
    const std::string baseName = BaseOfCopyName(source);
    const std::vector<unsigned> base = CodePoints(baseName);
    for (int& n = nextCopyNumber.try_emplace(AsciiLower(baseName), 2).first->second;; ++n) {
      const std::string suffix = " (" + std::to_string(n) + ")";
      const int room = kMaxSheetNameLength - static_cast<int>(suffix.size());
      const std::string candidate = Utf16Prefix(base, std::min(room, Utf16Length(base))) + suffix;
      if (takenNames.insert(AsciiLower(candidate)).second) return candidate;
    }
  }
};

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

int XlsxWorkbook::SheetCount() const { return static_cast<int>(impl_->order.size()); }

SheetId XlsxWorkbook::Sheet(int index) const {
  if (index < 1 || index > SheetCount())
    throw OfficeError("工作表不存在：第" + std::to_string(index) + "个（共" + std::to_string(SheetCount()) + "个）");
  return impl_->order[index - 1];
}

int XlsxWorkbook::SheetIndex(SheetId sheet) const { return impl_->IndexOf(sheet) + 1; }

std::string XlsxWorkbook::SheetName(SheetId sheet) const {
  return impl_->SheetElement(sheet).attribute("name").value();
}

std::vector<std::string> XlsxWorkbook::SheetNames() const {
  std::vector<std::string> names;
  for (SheetId sheet : impl_->order) names.push_back(SheetName(sheet));
  return names;
}

SheetId XlsxWorkbook::CopySheetAfter(SheetId sheet) {
  Impl& w = *impl_;
  const Impl::SheetPart& source = w.Part(sheet);
  const int sourceIndex = w.IndexOf(sheet);
  const int copyIndex = sourceIndex + 1;
  const std::string sourceName = SheetName(sheet);
  const std::string copyName = w.UniqueSheetName(sourceName);

  Impl::SheetPart copy;
  copy.partName = w.NewPartName("xl/worksheets/sheet", ".xml", static_cast<int>(w.sheets.size()) + 1);
  std::vector<std::string> droppedIds;  // relationships the copy does not keep

  // The sheet's own related parts: printer settings are duplicated; drawings,
  // comments and tables would need their own copies and are left out.
  const std::string sourceRels = RelsPartOf(source.partName);
  if (w.package.Has(sourceRels)) {
    auto rels = ParseXml(w.package.Get(sourceRels), sourceRels);
    pugi::xml_node relationships = rels->child("Relationships");
    for (pugi::xml_node r = relationships.first_child(); r;) {
      pugi::xml_node next = r.next_sibling();
      const std::string type = r.attribute("Type").value();
      const std::string target = ResolveTarget(DirectoryOf(source.partName), r.attribute("Target").value());
      if (std::string(r.attribute("TargetMode").value()) == "External") {
        // a hyperlink: shared as it is
      } else if (EndsWith(type, "/printerSettings") && w.package.Has(target)) {
        const size_t dot = target.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : target.substr(dot);
        const std::string duplicate = w.NewPartName("xl/printerSettings/printerSettings", extension, 1);
        w.package.Put(duplicate, w.package.Get(target));
        const std::string type = w.ContentTypeOf(target);
        if (!type.empty()) w.SetOverride(duplicate, type);
        r.attribute("Target").set_value(("/" + duplicate).c_str());
      } else {
        droppedIds.emplace_back(r.attribute("Id").value());
        relationships.remove_child(r);
      }
      r = next;
    }
    if (relationships.child("Relationship")) w.package.Put(RelsPartOf(copy.partName), wordxml::Serialize(*rels));
  }
  w.SetOverride(copy.partName, kWorksheetContentType);
  const std::shared_ptr<const Impl::CopySource> start = w.CopySourceOf(sheet, droppedIds);
  // Each copy is written whole and its shape held while writing: a report
  // multiplying a huge sheet ends here, before memory or the disk fills.
  w.copiedBytes += start->textBytes;
  if (w.copiedBytes > kMaxCopiedSheetBytes)
    throw OfficeError("工作簿超出写入上限（" + std::to_string(kMaxCopiedSheetBytes >> 20) + " MB），已停止复制工作表：" +
                      sourceName);
  copy.merges = start->merges;
  if (treePathOnly || start->holdsSlotMark) {
    copy.doc = std::make_unique<pugi::xml_document>();
    copy.doc->reset(start->doc);
    copy.Index();
  } else {
    copy.pending = std::make_unique<Impl::Pending>(Impl::Pending{start, {}, start->lowestRow});
  }

  pugi::xml_node relationships = w.workbookRels->child("Relationships");
  const std::string relationshipId = w.NewWorkbookRelationshipId();
  pugi::xml_node relationship = relationships.append_child("Relationship");
  relationship.append_attribute("Id") = relationshipId.c_str();
  relationship.append_attribute("Type") = kWorksheetType;
  relationship.append_attribute("Target") = ("/" + copy.partName).c_str();

  pugi::xml_node sheets = w.workbook->child("workbook").child("sheets");
  if (!w.highestSheetId)
    for (pugi::xml_node s : sheets.children("sheet"))
      w.highestSheetId = std::max(w.highestSheetId, s.attribute("sheetId").as_uint());
  const unsigned maxSheetId = w.highestSheetId++;
  pugi::xml_node element = sheets.insert_child_after("sheet", w.SheetElement(sheet));
  element.append_attribute("name") = copyName.c_str();
  element.append_attribute("sheetId") = maxSheetId + 1;
  element.append_attribute("r:id") = relationshipId.c_str();
  if (!w.workbook->child("workbook").attribute("xmlns:r"))
    w.workbook->child("workbook").append_attribute("xmlns:r") = kRelationshipsNs;

  // Sheet-local names follow their sheets; the source's own names (its print
  // area) get copies that refer to the copy.
  Impl::LocalNames& localNames = w.NamesOfSheets();
  std::vector<pugi::xml_node> copyNames;
  if (const auto found = localNames.bySheet.find(sheet); found != localNames.bySheet.end()) {
    for (pugi::xml_node n : found->second) {
      pugi::xml_node duplicate = w.DefinedNames().insert_copy_after(n, n);
      duplicate.attribute("localSheetId").set_value(copyIndex);
      duplicate.text().set(RenameSheetReferences(n.text().get(), sourceName, copyName).c_str());
      copyNames.push_back(duplicate);
    }
  }
  if (pugi::xml_node view = w.workbook->child("workbook").child("bookViews").child("workbookView")) {
    for (const char* attribute : {"activeTab", "firstSheet"}) {
      pugi::xml_attribute tab = view.attribute(attribute);
      if (tab && tab.as_int() >= copyIndex) tab.set_value(tab.as_int() + 1);
    }
  }

  const auto id = static_cast<SheetId>(w.sheets.size());
  w.sheets.push_back(std::move(copy));
  w.order.insert(w.order.begin() + copyIndex, id);
  if (!copyNames.empty()) localNames.bySheet.emplace(id, std::move(copyNames));
  return id;
}

void XlsxWorkbook::Activate(SheetId sheet) {
  const int index = impl_->IndexOf(sheet);
  pugi::xml_node view = impl_->WorkbookView();
  (view.attribute("activeTab") ? view.attribute("activeTab") : view.append_attribute("activeTab")).set_value(index);
  if (view.attribute("firstSheet").as_int() > index) view.attribute("firstSheet").set_value(index);
  for (SheetId other : impl_->order) {
    // A copy not built yet has no selected tab.
    if (other != sheet && impl_->Slot(other).pending) continue;
    impl_->Changing(other);
    pugi::xml_node worksheet = impl_->Worksheet(other);
    pugi::xml_node sheetView = worksheet.child("sheetViews").child("sheetView");
    if (other != sheet) {
      if (sheetView) sheetView.remove_attribute("tabSelected");
      continue;
    }
    if (!sheetView) {
      sheetView = EnsureChild(worksheet, "sheetViews", kWorksheetOrder).append_child("sheetView");
      sheetView.append_attribute("workbookViewId") = 0;
    }
    // The schema lists tabSelected before the other view attributes; its place
    // among attributes does not matter to readers.
    (sheetView.attribute("tabSelected") ? sheetView.attribute("tabSelected")
                                        : sheetView.prepend_attribute("tabSelected"))
        .set_value(1);
  }
}

SheetId XlsxWorkbook::ActiveSheet() const {
  const int tab =
      impl_->workbook->child("workbook").child("bookViews").child("workbookView").attribute("activeTab").as_int();
  return impl_->order[std::clamp(tab, 0, SheetCount() - 1)];
}

bool XlsxWorkbook::TabSelected(SheetId sheet) const {
  return impl_->Worksheet(sheet).child("sheetViews").child("sheetView").attribute("tabSelected").as_bool();
}

void XlsxWorkbook::WriteCell(SheetId sheet, int row, int column, const std::string& text) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw OfficeError("单元格不存在：行" + std::to_string(row) + "，列" + std::to_string(column));
  Impl::SheetPart& part = impl_->Slot(sheet);
  impl_->Changing(sheet);
  const int value = impl_->SharedString(text);
  if (part.pending) {
    impl_->Record(part.pending->trail, Impl::SheetOp::Write, {row, column, row, column}, value);
    part.pending->lowestRow = std::max(part.pending->lowestRow, row);
    return;
  }
  if (!part.pasted.empty()) {
    auto block = part.pasted.upper_bound(row);
    if (block != part.pasted.begin() && row <= std::prev(block)->second.target.row2) {
      --block;
      impl_->Record(block->second.trail, Impl::SheetOp::Write,
                    {row - block->first, column, row - block->first, column}, value);
      return;
    }
    struct Beside {
      bool& flag;
      ~Beside() { flag = false; }
    } beside{impl_->besideBlocks = true};
    impl_->WriteValue(sheet, row, column, std::to_string(value));
    return;
  }
  impl_->WriteValue(sheet, row, column, std::to_string(value));
}

// The cells of the strip's columns from its top row down move down by its
// height; the new cells take the format of the cells now below them.
void XlsxWorkbook::Impl::MoveStripCells(SheetId sheet, const CellRange& strip) {
  Impl& w = *this;
  const int height = strip.Rows();
  pugi::xml_node sheetData = w.SheetData(sheet);
  std::vector<std::pair<int, pugi::xml_node>> moving;  // (row, cell), the lowest first
  for (pugi::xml_node row : sheetData.children("row")) {
    if (RowOf(row) < strip.row1) continue;
    for (pugi::xml_node cell : row.children("c")) {
      const int column = ColumnOfCell(cell);
      if (strip.column1 <= column && column <= strip.column2) moving.emplace_back(RowOf(row), cell);
    }
  }
  if (!moving.empty() && moving.back().first + height > kMaxRows) throw OfficeError("无法插入单元格：工作表已满");
  std::reverse(moving.begin(), moving.end());
  std::unordered_set<pugi::xml_node_struct*> pending;
  for (const auto& [row, cell] : moving) pending.insert(cell.internal_object());
  for (auto& [row, cell] : moving) {
    pending.erase(cell.internal_object());
    Impl::DropFormula(cell);
    w.PlaceCell(sheet, cell, row + height, ColumnOfCell(cell), &pending);
  }
  // The new cells take the format of the cells now below them.
  for (int column = strip.column1; column <= strip.column2; ++column) {
    pugi::xml_node below = w.FindCell(sheet, strip.row2 + 1, column, false);
    const int style = below.attribute("s").as_int();
    if (!style) continue;
    for (int row = strip.row1; row <= strip.row2; ++row)
      w.FindCell(sheet, row, column, true).append_attribute("s") = style;
  }
}

void XlsxWorkbook::InsertStrip(SheetId sheet, const CellRange& strip) {
  Impl& w = *impl_;
  const int height = strip.Rows();
  for (const CellRange& m : w.Merges(sheet)) {
    const bool crossesEdge = (m.column1 < strip.column1 && strip.column1 <= m.column2) ||
                             (m.column1 <= strip.column2 && strip.column2 < m.column2);
    if (m.row2 >= strip.row1 && crossesEdge)
      throw OfficeError("无法插入单元格：合并区域 " + RangeText(m) + " 跨越 " + RangeText(strip) + " 的边界");
  }
  Impl::SheetPart& part = w.Slot(sheet);
  w.Changing(sheet);
  // A copy not built yet records the move while its cells surely fit; near
  // the sheet's end it is built, and the tree decides.
  if (part.pending && part.pending->lowestRow + height > kMaxRows) w.Build(sheet);
  if (part.pending) {
    w.Record(part.pending->trail, Impl::SheetOp::Strip, strip, 0);
    part.pending->lowestRow += height;
  } else {
    w.MoveStripCells(sheet, strip);
  }
  for (CellRange& m : w.Merges(sheet)) {
    if (m.column1 < strip.column1 || m.column2 > strip.column2 || m.row2 < strip.row1) continue;
    if (m.row1 >= strip.row1) m.row1 += height;
    m.row2 += height;
  }
  // The print area grows with the rows pushed into it, so the moved cells
  // still print.
  if (pugi::xml_node name = w.PrintAreaName(sheet)) {
    const std::string formula = name.text().get();
    const size_t bang = formula.rfind('!');
    if (bang != std::string::npos && formula.find(',') == std::string::npos) {
      try {
        CellRange area = ParseRange(formula.substr(bang + 1));
        const bool overlaps = area.column1 <= strip.column2 && strip.column1 <= area.column2;
        if (overlaps && area.row2 >= strip.row1 && area.row2 + height <= kMaxRows) {
          if (area.row1 > strip.row1 && Contains(CellRange{1, strip.column1, kMaxRows, strip.column2}, area))
            area.row1 += height;
          area.row2 += height;
          const std::string corner1 = "$" + ColumnLetters(area.column1) + "$" + std::to_string(area.row1);
          const std::string corner2 = "$" + ColumnLetters(area.column2) + "$" + std::to_string(area.row2);
          name.text().set((formula.substr(0, bang + 1) + corner1 + ":" + corner2).c_str());
        }
      } catch (const OfficeError&) {
        // a print area of another shape is left as it is
      }
    }
  }
}

void XlsxWorkbook::Merge(SheetId sheet, const CellRange& range) {
  Impl::SheetPart& part = impl_->Slot(sheet);
  if (range.Rows() == 1 && range.Columns() == 1) return;
  impl_->Changing(sheet);
  impl_->DissolveMerges(sheet, range);
  if (part.pending)
    impl_->Record(part.pending->trail, Impl::SheetOp::Merge, range, 0);
  else
    impl_->ClearMergedCells(sheet, range);
  impl_->Merges(sheet).push_back(range);
}

void XlsxWorkbook::CopyRange(SheetId sheet, const CellRange& block) {
  Impl& w = *impl_;
  w.Part(sheet);
  w.clipboard = std::make_shared<Impl::Clipboard>();
  Impl::Clipboard& clip = *w.clipboard;
  clip.serial = ++w.clipboards;
  clip.block = block;
  pugi::xml_node store = clip.store.append_child("cells");
  for (int row = block.row1; row <= block.row2; ++row) {
    pugi::xml_node r = w.FindRow(sheet, row, false);
    const bool custom = r && r.attribute("customHeight").as_bool() && r.attribute("ht");
    clip.heights.push_back(custom ? std::optional<double>(r.attribute("ht").as_double()) : std::nullopt);
    clip.rows.emplace_back();
    for (pugi::xml_node c : r.children("c")) {
      const int column = ColumnOfCell(c);
      if (column < block.column1 || column > block.column2) continue;
      pugi::xml_node copy = store.append_copy(c);
      Impl::DropFormula(copy);
      clip.rows.back().emplace_back(column - block.column1, copy);
    }
  }
  for (const CellRange& m : w.Merges(sheet))
    if (Contains(block, m))
      clip.merges.push_back(CellRange{m.row1 - block.row1 + 1, m.column1 - block.column1 + 1, m.row2 - block.row1 + 1,
                                      m.column2 - block.column1 + 1});
  clip.holdsSlotMark = wordxml::Serialize(clip.store).find(kSlotMark) != std::string::npos;
}

void XlsxWorkbook::Impl::PasteRows(SheetId sheet, const Clipboard& clip, const CellRange& target) {
  Impl& w = *this;
  for (int i = 0; i < clip.block.Rows(); ++i) {
    const int row = target.row1 + i;
    const auto& cells = clip.rows[i];
    const std::optional<double>& height = clip.heights[i];
    pugi::xml_node r = w.FindRow(sheet, row, !cells.empty() || height.has_value());
    if (!r) continue;
    // The block replaces every cell in its columns, empty ones included.
    pugi::xml_node after = r.child("extLst");
    for (pugi::xml_node c = r.child("c"); c;) {
      pugi::xml_node next = c.next_sibling("c");
      const int column = ColumnOfCell(c);
      if (target.column1 <= column && column <= target.column2) {
        r.remove_child(c);
      } else if (column > target.column2) {
        after = c;
        break;
      }
      c = next;
    }
    for (const auto& [offset, cell] : cells) {
      pugi::xml_node copy = after ? r.insert_copy_before(cell, after) : r.append_copy(cell);
      copy.attribute("r").set_value(CellName(row, target.column1 + offset).c_str());
    }
    r.remove_attribute("ht");
    r.remove_attribute("customHeight");
    if (height) {
      r.append_attribute("ht") = *height;
      r.append_attribute("customHeight") = 1;
    }
  }
}

void XlsxWorkbook::Paste(SheetId sheet, const CellRange& destination) {
  Impl& w = *impl_;
  if (!w.clipboard) throw OfficeError("剪贴板中没有可粘贴的单元格");
  Impl::SheetPart& part = w.Slot(sheet);
  const std::shared_ptr<const Impl::Clipboard> clip = w.clipboard;
  const CellRange target{destination.row1, destination.column1, destination.row1 + clip->block.Rows() - 1,
                         destination.column1 + clip->block.Columns() - 1};
  if (target.row2 > kMaxRows || target.column2 > kMaxColumns)
    throw OfficeError("无法粘贴：区域超出工作表 " + RangeText(destination));
  w.Changing(sheet);
  // Where the sheet has no rows yet the block is kept aside and written as
  // text; anywhere else it goes onto the tree.
  bool aside = !treePathOnly && !part.pending && !clip->holdsSlotMark;
  if (aside) {
    const auto row = part.rows.lower_bound(target.row1);
    aside = (row == part.rows.end() || row->first > target.row2) && w.FreeOfSlotMark(sheet);
    const auto next = part.pasted.lower_bound(target.row1);
    if (next != part.pasted.end() && next->first <= target.row2) aside = false;
    if (next != part.pasted.begin() && std::prev(next)->second.target.row2 >= target.row1) aside = false;
  }
  w.DissolveMerges(sheet, target);
  if (aside) {
    part.pasted[target.row1] = Impl::PastedBlock{clip, target, {}};
  } else {
    w.Part(sheet).rowCells.clear();
    w.PasteRows(sheet, *clip, target);
  }
  for (const CellRange& m : clip->merges)
    w.Merges(sheet).push_back(CellRange{m.row1 + target.row1 - 1, m.column1 + target.column1 - 1,
                                        m.row2 + target.row1 - 1, m.column2 + target.column1 - 1});
}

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
