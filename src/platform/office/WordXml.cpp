/*
 * Builds and reads WordprocessingML through pugixml. Text is filtered to what XML 1.0 may carry,
 * and new property children are created in the schema's order from the kOrders table. Runs are
 * built and read with tabs as w:tab, and character, paragraph and table properties are written and
 * read back; GridProblem checks a table's rows against its grid. A thread-local budget, installed
 * into pugixml's allocator during static initialization, caps what parses under an XmlMemoryBudget
 * may allocate, and LoadPart and LoadPartInPlace also refuse parts nested beyond kMaxXmlDepth.
 * Serialize and NewPackage produce the parts of a new package.
 */
#include "platform/office/WordXml.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/office/DocxDocument.h"

namespace office::wordxml {

namespace {

// One schema sequence: the property element `parent` and, in order, every child it may hold; Child
// places a new element by its position in `children`.
struct ChildOrder {
  const char* parent;
  std::initializer_list<const char*> children;
};

// The children of each property element in the order the schema requires.
const ChildOrder kOrders[] = {
    {"w:rPr", {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i",
               "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike", "w:outline", "w:shadow", "w:emboss",
               "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden", "w:color", "w:spacing",
               "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect", "w:bdr",
               "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout",
               "w:specVanish", "w:oMath", "w:rPrChange"}},
    {"w:pPr", {"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl",
               "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens",
               "w:kinsoku", "w:wordWrap", "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE",
               "w:autoSpaceDN", "w:bidi", "w:adjustRightInd", "w:snapToGrid", "w:spacing", "w:ind",
               "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc", "w:textDirection",
               "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
               "w:sectPr", "w:pPrChange"}},
    {"w:tcPr", {"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
                "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark",
                "w:headers", "w:cellIns", "w:cellDel", "w:cellMerge", "w:tcPrChange"}},
    {"w:trPr", {"w:cnfStyle", "w:divId", "w:gridBefore", "w:gridAfter", "w:wBefore", "w:wAfter",
                "w:cantSplit", "w:trHeight", "w:tblHeader", "w:tblCellSpacing", "w:jc", "w:hidden", "w:ins",
                "w:del", "w:trPrChange"}},
    {"w:tblPr", {"w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize",
                 "w:tblStyleColBandSize", "w:tblW", "w:jc", "w:tblCellSpacing", "w:tblInd", "w:tblBorders",
                 "w:shd", "w:tblLayout", "w:tblCellMar", "w:tblLook", "w:tblCaption", "w:tblDescription",
                 "w:tblPrChange"}},
    {"w:tblBorders", {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end", "w:insideH", "w:insideV"}},
    {"w:tcBorders", {"w:top", "w:left", "w:start", "w:bottom", "w:right", "w:end", "w:insideH", "w:insideV",
                     "w:tl2br", "w:tr2bl"}},
    {"w:sectPr", {"w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type",
                  "w:pgSz", "w:pgMar", "w:paperSrc", "w:pgBorders", "w:lnNumType", "w:pgNumType", "w:cols",
                  "w:formProt", "w:vAlign", "w:noEndnote", "w:titlePg", "w:textDirection", "w:bidi",
                  "w:rtlGutter", "w:docGrid", "w:printerSettings", "w:sectPrChange"}},
};

// Position of `name` in `order.children` by linear search, or -1 when the sequence does not list
// it; Child treats -1 as a child that sets no bound.
int OrderIndex(const ChildOrder& order, const char* name) {
  int index = 0;
  for (const char* child : order.children) {
    if (std::strcmp(child, name) == 0) return index;
    ++index;
  }
  return -1;
}

// Length of the UTF-8 sequence starting with `lead`, 0 when it is no lead byte.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 are refused as leads because they could only start overlong two-byte forms, so
  // XmlSafe needs no overlong check for length 2.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  // F4 is the last lead that can start a code point up to U+10FFFF; larger values that F4 can
  // still produce are rejected by XmlSafe after decoding.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// Decodes each sequence and copies it byte for byte when kept. A bad lead, a sequence cut off at
// the end or a missing continuation byte costs one byte only, so the following bytes are examined
// afresh. An overlong or forbidden but well-formed sequence is dropped whole. Example: bytes 41 C3
// A9 keep 'A'; C3 gives length 2 and code (0x03 << 6) | 0x29 = 0xE9, which is kept.
std::string XmlSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 0 || i + length > text.size()) {
      ++i;
      continue;
    }
    // The lead keeps 7 - length payload bits: masks 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4.
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    // A three-byte form below U+0800 or a four-byte form below U+10000 has a shorter encoding and
    // is dropped.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    // Besides C0 controls other than tab, LF and CR, XML 1.0 forbids surrogates, U+FFFE and
    // U+FFFF; values above U+10FFFF are no code points.
    const bool forbidden = (code < 0x20 && code != '\t' && code != '\n' && code != '\r') ||
                           (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF ||
                           code > 0x10FFFF;
    if (!valid) {
      ++i;
      continue;
    }
    if (!overlong && !forbidden) out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

// Counts every byte that is not a continuation byte (10xxxxxx), so "aé" (3 bytes) gives 2; on
// invalid UTF-8 each stray lead byte counts as one.
int CharCount(std::string_view text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Stops at the lead byte of character count + 1, so the prefix never splits a sequence: for "aéb"
// and 2 it ends before 'b', at byte 3. A count of 0 gives an empty view; a count of at least
// CharCount, or a negative one, gives all of `text`.
std::string_view CharPrefix(std::string_view text, int count) {
  size_t i = 0;
  for (int seen = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) break;
      ++seen;
    }
  }
  return text.substr(0, i);
}

// An existing child is returned as is, even when out of order. A new one goes before the first
// existing child whose index in the parent's sequence is higher; children the sequence does not
// list are stepped over. Example: on a w:rPr holding w:b (6) and w:sz (27), w:color (22) lands
// between them. A parent missing from kOrders, or a name missing from its sequence, gets the child
// appended.
pugi::xml_node Child(pugi::xml_node parent, const char* name) {
  if (pugi::xml_node found = parent.child(name)) return found;
  for (const ChildOrder& order : kOrders) {
    if (std::strcmp(order.parent, parent.name()) != 0) continue;
    const int index = OrderIndex(order, name);
    if (index < 0) break;
    for (pugi::xml_node existing : parent.children()) {
      if (OrderIndex(order, existing.name()) > index) return parent.insert_child_before(name, existing);
    }
    break;
  }
  return parent.append_child(name);
}

// w:tblPrEx, when present, must stay the row's first child, so w:trPr goes right after it;
// otherwise w:trPr is made the first child.
pugi::xml_node RowProperties(pugi::xml_node tr) {
  if (pugi::xml_node properties = tr.child("w:trPr")) return properties;
  const pugi::xml_node exceptions = tr.child("w:tblPrEx");
  return exceptions ? tr.insert_child_after("w:trPr", exceptions) : tr.prepend_child("w:trPr");
}

// Drops every attribute of the child before writing w:val, so extra attributes such as a w:u's
// colour are lost; the child is created in schema order when missing.
void SetVal(pugi::xml_node parent, const char* name, const std::string& value) {
  pugi::xml_node node = Child(parent, name);
  node.remove_attributes();
  node.append_attribute("w:val") = value.c_str();
}

// A null node has no attributes, so a missing element yields `fallback` as well; GridProblem
// relies on this for absent w:trPr and w:tcPr.
int IntAttr(pugi::xml_node node, const char* attribute, int fallback) {
  const pugi::xml_attribute found = node.attribute(attribute);
  return found ? found.as_int(fallback) : fallback;
}

// Text is split at each tab: the piece before it becomes a w:t with xml:space="preserve" so edge
// spaces survive, and the tab becomes a w:tab. Empty pieces make no w:t, so "a<tab>b" gives w:t a,
// w:tab, w:t b, and a lone tab gives a lone w:tab. An rPr with no children is not copied, leaving
// the run unformatted.
pugi::xml_node InsertRun(pugi::xml_node paragraph, pugi::xml_node before, std::string_view text,
                         pugi::xml_node rPr) {
  pugi::xml_node run = before ? paragraph.insert_child_before("w:r", before) : paragraph.append_child("w:r");
  if (rPr && rPr.first_child()) run.append_copy(rPr);
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end == start) return;
    pugi::xml_node t = run.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    // The piece is copied into a std::string because text().set needs a NUL-terminated string and
    // a string_view slice has none.
    t.text().set(std::string(text.substr(start, end - start)).c_str());
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\t') continue;
    flush(i);
    run.append_child("w:tab");
    start = i + 1;
  }
  flush(text.size());
  return run;
}

// Other children, such as breaks, add nothing, so RunText of an InsertRun result gives back its
// text.
std::string RunText(pugi::xml_node run) {
  std::string text;
  for (pugi::xml_node child : run.children()) {
    if (std::strcmp(child.name(), "w:t") == 0) text += child.text().get();
    else if (std::strcmp(child.name(), "w:tab") == 0) text += '\t';
  }
  return text;
}

std::string ParagraphText(pugi::xml_node paragraph) {
  std::string text;
  for (pugi::xml_node child : paragraph.children("w:r")) text += RunText(child);
  return text;
}

// All four script slots get the same name and any other attribute, such as a theme font, is
// removed, so the name applies to every script.
void SetFontName(pugi::xml_node rPr, const std::string& name) {
  pugi::xml_node fonts = Child(rPr, "w:rFonts");
  fonts.remove_attributes();
  for (const char* attribute : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
    fonts.append_attribute(attribute) = name.c_str();
}

// Sizes are written in half points, rounded half away from zero: 10.5 pt gives 21, 10.3 pt gives
// 21 (from 20.6). w:szCs is kept equal to w:sz.
void SetFontSize(pugi::xml_node rPr, double points) {
  const std::string halfPoints = std::to_string(static_cast<int>(std::lround(points * 2)));
  SetVal(rPr, "w:sz", halfPoints);
  SetVal(rPr, "w:szCs", halfPoints);
}

// The colour arrives as 0x00BBGGRR and is written as RRGGBB hex: 0x0000FF becomes "FF0000". Six
// digits and the terminating NUL fit the eight-byte buffer.
void SetFontColor(pugi::xml_node rPr, unsigned color) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  SetVal(rPr, "w:color", hex);
}

// Writes both the element and its complex-script twin, "w:b" and "w:bCs". On leaves the element
// bare, which means on; off writes w:val="0".
void SetToggle(pugi::xml_node rPr, const char* name, bool on) {
  const std::string complex = std::string(name) + "Cs";
  for (const std::string& element : {std::string(name), complex}) {
    pugi::xml_node node = Child(rPr, element.c_str());
    node.remove_attributes();
    if (!on) node.append_attribute("w:val") = "0";
  }
}

void SetUnderline(pugi::xml_node rPr, bool on) { SetVal(rPr, "w:u", on ? "single" : "none"); }

namespace {
// Absent means off; present without w:val means on; "0", "false" and "off" mean off, any other
// value on.
bool ToggleOn(pugi::xml_node rPr, const char* name) {
  const pugi::xml_node node = rPr.child(name);
  if (!node) return false;
  const std::string value = node.attribute("w:val").as_string("1");
  return value != "0" && value != "false" && value != "off";
}
}  // namespace

// Reads back what the setters write: the East-Asian font name, else the ASCII one; size as w:sz
// over two (21 gives 10.5, absent gives 0); toggles through ToggleOn on w:b and w:i only.
// Underline needs a w:u whose w:val is present and not "none".
CharFormat ReadFormat(pugi::xml_node rPr) {
  CharFormat format;
  const pugi::xml_node fonts = rPr.child("w:rFonts");
  format.fontName = fonts.attribute("w:eastAsia").as_string(fonts.attribute("w:ascii").as_string());
  format.size = rPr.child("w:sz").attribute("w:val").as_int(0) / 2.0;
  format.bold = ToggleOn(rPr, "w:b");
  format.italic = ToggleOn(rPr, "w:i");
  const std::string underline = rPr.child("w:u").attribute("w:val").as_string("none");
  format.underline = rPr.child("w:u") && underline != "none";
  // Without w:color the default "000000" yields colour 0. A six-character value is parsed as hex
  // and its bytes are swapped back to 0x00BBGGRR: "FF0000" gives 0x0000FF.
  const std::string color = rPr.child("w:color").attribute("w:val").as_string("000000");
  if (color.size() == 6 && color != "auto") {
    const unsigned rgb = static_cast<unsigned>(std::stoul(color, nullptr, 16));
    format.color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  }
  return format;
}

// w:pPr is created as the paragraph's first child, where the schema requires it. The alignment is
// clamped: 7 gives "both", -1 gives "left".
void SetAlignment(pugi::xml_node paragraph, int alignment) {
  static constexpr std::array<const char*, 4> kValues = {"left", "center", "right", "both"};
  pugi::xml_node properties = paragraph.child("w:pPr");
  if (!properties) properties = paragraph.prepend_child("w:pPr");
  SetVal(properties, "w:jc", kValues[static_cast<size_t>(std::clamp(alignment, 0, 3))]);
}

// Inverse of SetAlignment. "end" counts as right and "distribute" as justified; a missing or other
// value, "start" among them, counts as left.
int ReadAlignment(pugi::xml_node paragraph) {
  const std::string value = paragraph.child("w:pPr").child("w:jc").attribute("w:val").as_string("left");
  if (value == "center") return 1;
  if (value == "right" || value == "end") return 2;
  if (value == "both" || value == "distribute") return 3;
  return 0;
}

// Prepends a new w:tblPr without looking for one, so the table must not have one yet. The table
// width is the sum of the columns: {2000, 3000} gives 5000 dxa. Child keeps w:tblW, w:jc,
// w:tblBorders and w:tblLayout in schema order. Each border is single with w:sz 4, half a point,
// since border widths are in eighths of a point. w:tblGrid follows w:tblPr with one w:gridCol per
// width.
void AddTableFrame(pugi::xml_node table, const std::vector<int>& widths, bool centred) {
  int total = 0;
  for (const int width : widths) total += width;
  pugi::xml_node properties = table.prepend_child("w:tblPr");
  pugi::xml_node tableWidth = Child(properties, "w:tblW");
  tableWidth.append_attribute("w:w") = total;
  tableWidth.append_attribute("w:type") = "dxa";
  if (centred) SetVal(properties, "w:jc", "center");
  pugi::xml_node borders = Child(properties, "w:tblBorders");
  for (const char* edge : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    pugi::xml_node border = Child(borders, edge);
    border.append_attribute("w:val") = "single";
    border.append_attribute("w:sz") = 4;
    border.append_attribute("w:space") = 0;
    border.append_attribute("w:color") = "auto";
  }
  Child(properties, "w:tblLayout").append_attribute("w:type") = "fixed";
  pugi::xml_node grid = table.insert_child_after("w:tblGrid", properties);
  for (const int width : widths) grid.append_child("w:gridCol").append_attribute("w:w") = width;
}

// w:tcPr is made the cell's first child when missing. w:tcW is rewritten in dxa. w:gridSpan is
// written only for spans above 1 and removed otherwise, since a missing span means 1.
void SetCellGeometry(pugi::xml_node cell, int span, int width) {
  pugi::xml_node properties = cell.child("w:tcPr");
  if (!properties) properties = cell.prepend_child("w:tcPr");
  pugi::xml_node w = Child(properties, "w:tcW");
  w.remove_attributes();
  w.append_attribute("w:w") = width;
  w.append_attribute("w:type") = "dxa";
  if (span > 1) SetVal(properties, "w:gridSpan", std::to_string(span));
  else properties.remove_child("w:gridSpan");
}

// Walks rows left to right, placing each cell at the current grid column from w:gridBefore onward.
// It fails on the first row whose cells overflow the grid or lack a paragraph, or which, together
// with w:gridBefore and w:gridAfter, does not cover exactly every grid column. Each row's start,
// span and merge marks per column become the next row's "above" arrays. Example: with three grid
// columns, a row with w:gridBefore 1 and one cell spanning 2 ends at column 3 and passes.
std::string GridProblem(pugi::xml_node table) {
  const auto gridColumns = table.child("w:tblGrid").children("w:gridCol");
  const int columns = static_cast<int>(std::distance(gridColumns.begin(), gridColumns.end()));
  // For each grid column: whether the cell covering it in the row above may be continued.
  std::vector<int> aboveStart(static_cast<size_t>(columns), -1);
  std::vector<int> aboveSpan(static_cast<size_t>(columns), 0);
  std::vector<bool> aboveMerged(static_cast<size_t>(columns), false);
  int rowNumber = 0;
  for (pugi::xml_node row : table.children("w:tr")) {
    ++rowNumber;
    const std::string where = "row " + std::to_string(rowNumber);
    int column = IntAttr(row.child("w:trPr").child("w:gridBefore"), "w:val", 0);
    std::vector<int> start(static_cast<size_t>(columns), -1), span(static_cast<size_t>(columns), 0);
    std::vector<bool> merged(static_cast<size_t>(columns), false);
    for (pugi::xml_node cell : row.children("w:tc")) {
      const pugi::xml_node properties = cell.child("w:tcPr");
      // A span below 1, or one reaching past the last grid column, fails; with no w:gridCol at all
      // every cell fails this way.
      const int cellSpan = IntAttr(properties.child("w:gridSpan"), "w:val", 1);
      if (cellSpan < 1 || column + cellSpan > columns) return where + ": cells beyond the grid";
      const pugi::xml_node merge = properties.child("w:vMerge");
      // A w:vMerge without w:val means continue, and "restart" opens a merge. A continuation needs
      // a merged cell above with the same start column and span, so row 1 can never continue, and
      // neither can a cell under a w:gridBefore gap of the row above.
      const bool continues = merge && std::string(merge.attribute("w:val").as_string("continue")) == "continue";
      if (continues && (!aboveMerged[static_cast<size_t>(column)] || aboveStart[static_cast<size_t>(column)] != column ||
                        aboveSpan[static_cast<size_t>(column)] != cellSpan))
        return where + ": a continued cell without its start above";
      if (!cell.child("w:p")) return where + ": a cell without a paragraph";
      for (int k = column; k < column + cellSpan; ++k) {
        start[static_cast<size_t>(k)] = column;
        span[static_cast<size_t>(k)] = cellSpan;
        // Both restarts and continuations mark their columns, so a chain of continuations down
        // several rows stays valid.
        merged[static_cast<size_t>(k)] = static_cast<bool>(merge);
      }
      column += cellSpan;
    }
    column += IntAttr(row.child("w:trPr").child("w:gridAfter"), "w:val", 0);
    if (column != columns) return where + ": cells do not fill the grid";
    aboveStart = start;
    aboveSpan = span;
    aboveMerged = merged;
  }
  // A table with no w:tr at all is a problem even though no row failed.
  return rowNumber == 0 ? "a table without rows" : "";
}

namespace {

// Budget state of this thread: the limit in bytes, and everything allocated under it so far.
thread_local size_t tBudgetLimit = 0;  // 0: no budget
thread_local size_t tBudgetUsed = 0;

// Frees never give bytes back: tBudgetUsed counts all allocations made while a budget is active,
// freed or not. The test compares against what is left instead of adding, so it cannot overflow
// while tBudgetUsed stays at or below the limit. Returning null makes pugixml report out of
// memory.
void* CountedAllocate(size_t size) {
  if (tBudgetLimit != 0) {
    if (size > tBudgetLimit - tBudgetUsed) return nullptr;
    tBudgetUsed += size;
  }
  return std::malloc(size);
}

void CountedDeallocate(void* pointer) { std::free(pointer); }

// The library's own functions are malloc and free too, so memory taken before
// these were installed is freed alike.
const bool kCountingInstalled = [] {
  pugi::set_memory_management_functions(CountedAllocate, CountedDeallocate);
  return true;
}();

}  // namespace

// Saves the enclosing budget and starts a fresh count. Example: inside an outer budget of 100 MB
// with 30 MB used, a request for 640 MB gets 70 MB. The limit is never 0, which would mean no
// budget: an outer budget already used up gives the inner one a single byte. Budgets on one thread
// must end in reverse order of creation.
XmlMemoryBudget::XmlMemoryBudget(size_t bytes) : previousLimit_(tBudgetLimit), previousUsed_(tBudgetUsed) {
  (void)kCountingInstalled;
  // A budget inside another takes no more than the outer one has left.
  const size_t left = previousLimit_ ? previousLimit_ - previousUsed_ : bytes;
  tBudgetLimit = std::max<size_t>(1, std::min(bytes, left));
  tBudgetUsed = 0;
}

// Restores the enclosing limit and charges it with what this budget used, so the outer count
// includes nested parses; with no enclosing budget the count returns to 0.
XmlMemoryBudget::~XmlMemoryBudget() {
  const size_t used = tBudgetUsed;
  tBudgetLimit = previousLimit_;
  tBudgetUsed = previousLimit_ ? previousUsed_ + used : 0;
}

namespace {

// Parse failures for lack of memory become OfficeError, and other failures return false. A
// well-formed result is then walked depth first without recursion, so even a part nested far too
// deep cannot exhaust the stack during the check.
bool CheckedParse(const pugi::xml_parse_result& result, pugi::xml_document& doc, const std::string& partName) {
  if (result.status == pugi::status_out_of_memory) throw OfficeError("文档部件过大，无法读取：" + partName);
  if (!result) return false;
  // Tables in tables reach a few dozen levels; thousands are a damaged or
  // hostile file, refused before anything walks it.
  int depth = 1;
  // depth is the level of `node`, 1 for the document's top-level nodes. Text nodes count as a
  // level too: an element at level 1000 holding text makes level 1001 and is refused.
  for (pugi::xml_node node = doc.first_child(); node;) {
    if (pugi::xml_node child = node.first_child()) {
      if (++depth > kMaxXmlDepth) throw OfficeError("文档部件嵌套过深：" + partName);
      node = child;
      continue;
    }
    // Climbs back up past last children; reaching the document itself ends the walk.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (node == doc) node = pugi::xml_node();
    }
    if (node) node = node.next_sibling();
  }
  return true;
}

}  // namespace

// On a depth refusal `doc` still holds the parsed tree, since the walk runs after parsing.
bool LoadPart(pugi::xml_document& doc, const std::string& bytes, const std::string& partName, unsigned options) {
  return CheckedParse(doc.load_buffer(bytes.data(), bytes.size(), options), doc, partName);
}

// pugixml parses inside `bytes`, modifying them, and its nodes point into that buffer.
bool LoadPartInPlace(pugi::xml_document& doc, std::string& bytes, const std::string& partName, unsigned options) {
  return CheckedParse(doc.load_buffer_inplace(bytes.data(), bytes.size(), options), doc, partName);
}

std::string Serialize(const pugi::xml_document& xml) {
  // Straight into the string: a stream's copy of its buffer doubled the cost
  // of writing a document of a thousand record tables.
  // A counting pass first: growing the string while writing moved a large
  // document's text again at every doubling.
  constexpr unsigned kFlags = pugi::format_raw | pugi::format_no_declaration;
  // First pass: counts the bytes pugixml would write, using the same flags and encoding as the
  // real pass, so the count is exact.
  struct CountingWriter : pugi::xml_writer {
    size_t size = 0;
    void write(const void*, size_t bytes) override { size += bytes; }
  } counter;
  xml.save(counter, "", kFlags, pugi::encoding_utf8);
  struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  // The declaration is written by hand with standalone="yes"; format_no_declaration keeps pugixml
  // from adding its own, and format_raw adds no indentation.
  const std::string declaration = std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + '\n';
  writer.text.reserve(declaration.size() + counter.size);
  writer.text.append(declaration);
  xml.save(writer, "", kFlags, pugi::encoding_utf8);
  return std::move(writer.text);
}

// Writes the five parts of a minimal package: content types (Defaults for .rels and .xml,
// Overrides for the document with `mainType` and for styles), the package relationship rId1 to
// word/document.xml, the document's relationship rId1 to styles.xml, and the styles. The styles
// set Times New Roman for Latin and complex scripts, widow control off, justified paragraphs, a
// Normal paragraph style and a Normal Table style with 108-twip left and right cell margins.
// Passing kTemplateType instead of kDocumentType gives a template.
Package NewPackage(const std::string& documentXml, const char* mainType) {
  Package package;
  package.Put("[Content_Types].xml",
              std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                          R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                          R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                          R"(<Default Extension="xml" ContentType="application/xml"/>)"
                          R"(<Override PartName="/word/document.xml" ContentType=")") +
                  mainType +
                  R"("/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/></Types>)");
  package.Put("_rels/.rels",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)");
  package.Put("word/document.xml", documentXml);
  package.Put("word/_rels/document.xml.rels",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
              R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
              R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)");
  package.Put("word/styles.xml",
              R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
              R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
              R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="宋体" w:cs="Times New Roman"/>)"
              R"(<w:sz w:val="21"/><w:szCs w:val="21"/><w:lang w:val="en-US" w:eastAsia="zh-CN"/></w:rPr></w:rPrDefault>)"
              R"(<w:pPrDefault><w:pPr><w:widowControl w:val="0"/><w:jc w:val="both"/></w:pPr></w:pPrDefault></w:docDefaults>)"
              R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
              R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
              R"(<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>)"
              R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style></w:styles>)");
  return package;
}

// Landscape swaps the A4 sides and adds w:orient: width 16838, height 11906. Top and bottom
// margins are both kMarginTop (1440), left and right kMarginSide (1800), in twentieths of a point.
// The body holds one empty paragraph before the w:sectPr that ends it.
std::string BlankDocumentXml(bool landscape) {
  const int width = landscape ? kA4Height : kA4Width;
  const int height = landscape ? kA4Width : kA4Height;
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") +
         R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body><w:p/>)" +
         "<w:sectPr><w:pgSz w:w=\"" + std::to_string(width) + "\" w:h=\"" + std::to_string(height) + "\"" +
         (landscape ? " w:orient=\"landscape\"" : "") + "/><w:pgMar w:top=\"" + std::to_string(kMarginTop) +
         "\" w:right=\"" + std::to_string(kMarginSide) + "\" w:bottom=\"" + std::to_string(kMarginTop) +
         "\" w:left=\"" + std::to_string(kMarginSide) +
         "\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
}

}  // namespace office::wordxml
