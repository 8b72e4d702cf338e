#pragma once
// The pieces of WordprocessingML that the document layer and the template
// tool both write: properties in the schema's child order, text runs with what
// XML forbids taken out, character formats, and the parts of a new package.
#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "platform/office/Package.h"

namespace office {
struct CharFormat;
}

namespace office::wordxml {

inline constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* kDocumentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr const char* kTemplateType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

// A4 in twentieths of a point, and the margins of a new document.
inline constexpr int kA4Width = 11906, kA4Height = 16838;
inline constexpr int kMarginTop = 1440, kMarginSide = 1800;

// `text` as XML 1.0 may carry it: invalid UTF-8 and the characters XML forbids
// are dropped; tabs, CR and LF are kept for the caller to turn into elements.
std::string XmlSafe(std::string_view text);
// Number of characters (code points) of UTF-8 text.
int CharCount(std::string_view text);
// The first `count` characters of UTF-8 text, and the rest.
std::string_view CharPrefix(std::string_view text, int count);

// The child `name` of `parent`; a missing one is created at its place in the
// schema's child order, since strict readers refuse properties out of order.
pugi::xml_node Child(pugi::xml_node parent, const char* name);
// A table row's properties, created where a row must hold them: first, or
// after the row's own table exceptions.
pugi::xml_node RowProperties(pugi::xml_node tr);
// Sets `w:val` of the child `name`.
void SetVal(pugi::xml_node parent, const char* name, const std::string& value);
int IntAttr(pugi::xml_node node, const char* attribute, int fallback);

// Runs: a run with a copy of `rPr` (when it has children) holding `text`,
// tabs as `w:tab`, inserted before `before` (appended when null). `text` must
// hold no line ends.
pugi::xml_node InsertRun(pugi::xml_node paragraph, pugi::xml_node before, std::string_view text,
                         pugi::xml_node rPr);
// Text of a run: `w:t` texts, a tab as '\t'.
std::string RunText(pugi::xml_node run);
// Text of a paragraph's runs (direct children).
std::string ParagraphText(pugi::xml_node paragraph);

// Character formats on a `w:rPr`.
void SetFontName(pugi::xml_node rPr, const std::string& name);
void SetFontSize(pugi::xml_node rPr, double points);
void SetFontColor(pugi::xml_node rPr, unsigned color);  // 0x00BBGGRR
void SetToggle(pugi::xml_node rPr, const char* name, bool on);  // "w:b", "w:i"
void SetUnderline(pugi::xml_node rPr, bool on);
CharFormat ReadFormat(pugi::xml_node rPr);
// Paragraph alignment 0 left, 1 centre, 2 right, 3 justified.
void SetAlignment(pugi::xml_node paragraph, int alignment);
int ReadAlignment(pugi::xml_node paragraph);

// The properties and grid of a new table: single borders on every edge, fixed
// column widths (twentieths of a point).
void AddTableFrame(pugi::xml_node table, const std::vector<int>& widths, bool centred);
// The width and span of a cell's properties.
void SetCellGeometry(pugi::xml_node cell, int span, int width);

// What is wrong with a table's grid, or "" when every row's cells fill the
// grid and every vertical continuation has its start above.
std::string GridProblem(pugi::xml_node table);

// While one is alive, the XML library's allocations in this thread may total
// at most `bytes`; a parse needing more fails as out of memory. Many tiny
// elements cost far more than their bytes: this bounds what reading a damaged
// part may take, where the package's limits bound only the bytes.
class XmlMemoryBudget {
 public:
  explicit XmlMemoryBudget(size_t bytes);
  ~XmlMemoryBudget();
  XmlMemoryBudget(const XmlMemoryBudget&) = delete;
  XmlMemoryBudget& operator=(const XmlMemoryBudget&) = delete;

 private:
  size_t previousLimit_, previousUsed_;
};
// What loading one document or workbook may allocate for its XML: a report of
// 999 members (a document part of some 140 MB, parsed in place) needs about
// 530 MB; with the package's limits a file at the limits stays within 1 GB.
inline constexpr size_t kXmlLoadBudget = size_t{640} << 20;

// Elements nested deeper than this are refused when a part is read.
inline constexpr int kMaxXmlDepth = 1000;
// Parses `bytes` into `doc`: false when the part is no well-formed XML; throws
// OfficeError naming `partName` when it needs more than the budget allows or
// nests deeper than kMaxXmlDepth.
bool LoadPart(pugi::xml_document& doc, const std::string& bytes, const std::string& partName,
              unsigned options = pugi::parse_default);
// The same, parsing in `bytes` itself, which must outlive `doc`: a large part
// is not held twice.
bool LoadPartInPlace(pugi::xml_document& doc, std::string& bytes, const std::string& partName,
                     unsigned options = pugi::parse_default);

// The XML of a part with its declaration.
std::string Serialize(const pugi::xml_document& xml);
// A new word-processing package around `documentXml` with default styles
// (Song for East-Asian text, 10.5 pt), of main-part content type `mainType`.
Package NewPackage(const std::string& documentXml, const char* mainType);
// The document part of a blank document: one empty paragraph, A4.
std::string BlankDocumentXml(bool landscape);

}  // namespace office::wordxml
