#pragma once
// What the workbook's units share of SpreadsheetML: part names and content
// types, the schema's child orders, parsing a part within bounds, cell texts
// as a cell stores them, cell positions, and sheet names as copies and
// references need them.
#include <pugixml.hpp>

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/office/XlsxWorkbook.h"

namespace office::xlsx {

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
constexpr const char* kCalcChainContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml";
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
extern bool treePathOnly;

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

std::unique_ptr<pugi::xml_document> ParseXml(const std::string& bytes, const std::string& partName);

// Every element below `root` whose attribute `attribute` is `value`.
std::vector<pugi::xml_node> ElementsWithAttribute(pugi::xml_node root, const char* attribute,
                                                  const std::string& value);

std::string DirectoryOf(const std::string& partName);
std::string RelsPartOf(const std::string& partName);

// A relationship target resolved against the folder of the part that holds it.
std::string ResolveTarget(const std::string& baseDir, const std::string& target);
bool EndsWith(const std::string& text, const std::string& tail);

// ---- cell texts ----
// Appends code point `cp` as UTF-8.
void AppendUtf8(std::string& out, unsigned cp);

// Decodes the UTF-8 code points of `text`; an invalid byte gives 0xFFFD.
std::vector<unsigned> CodePoints(const std::string& text);
bool IsHex4(const std::string& text, size_t at);

// The text as a cell stores it: characters XML cannot hold dropped, a carriage
// return and anything that reads like the format's "_xHHHH_" escape escaped,
// so the cell reads back exactly as typed.
bool IsStoredAsTyped(const std::string& text);
std::string CellStorageText(const std::string& text);
std::string DecodeStoredText(const std::string& stored);

// The text of a rich or plain string item (<si> or <is>), phonetic runs left out.
std::string StringItemText(pugi::xml_node item);

// ---- positions ----
struct CellPosition {
  int row = 0, column = 0;
};

// "AB12" or "$AB$12" → position; nullopt when the text is no cell reference.
std::optional<CellPosition> ParseCell(const std::string& text);
std::string CellName(int row, int column);
bool Intersects(const CellRange& a, const CellRange& b);
std::vector<CellRange> SortedByTopLeft(std::vector<CellRange> ranges);
bool Contains(const CellRange& outer, const CellRange& inner);

// "12" → 12: digits only, a row the sheet can have (1…1048576).
std::optional<int> ParseRowNumber(const char* text);

// Loading checked every row's and cell's position (NumberRowsAndCells), and
// positions written since come from CellName: these read them without checks.
int RowOf(pugi::xml_node row);

// The column of a cell element, read from the letters of its reference.
int ColumnOfCell(pugi::xml_node cell);

// ---- sheet names ----
std::string AsciiLower(std::string text);
int Utf16Length(const std::vector<unsigned>& points);

// The first `units` UTF-16 units of `points`, whole characters only.
std::string Utf16Prefix(const std::vector<unsigned>& points, int units);

// The name as it stands in a reference: always quoted, which every sheet name
// allows, with its apostrophes doubled.
std::string QuotedSheetName(const std::string& name);
bool IsNameCharacter(char c);

// A defined name's formula with its references to sheet `from` turned to sheet `to`.
std::string RenameSheetReferences(const std::string& formula, const std::string& from, const std::string& to);

// "Name (3)" → "Name": a copy of a copy counts on from the first name.
std::string BaseOfCopyName(const std::string& name);

}  // namespace office::xlsx
