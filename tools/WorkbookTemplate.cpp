// Workbook templates from their descriptions: sheets with cells, styles,
// merged areas, widths, heights and page setup, checked against the rules the
// workbook reports rely on.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "ReportTemplates.h"
#include "platform/office/WordXml.h"
#include "platform/office/XlsxWorkbook.h"

namespace report_templates {

namespace {

using office::CellRange;

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kContentTypePrefix = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
// A sheet name holding any of these characters is refused by SheetNameProblem.
constexpr const char* kForbiddenInSheetNames = "[]:*?/\\";
constexpr int kMaxSheetName = 31;  // UTF-16 units, as spreadsheets count
constexpr size_t kMaxRowBreaks = 1026;  // spreadsheets ignore a sheet's breaks beyond
// Break rows equal to or beyond this are refused, and BuildWorkbook checks `every` against it
// before any cast to int.
constexpr int kMaxRow = 1048576;

// One named style from a `style` line; the n-th one pushed gets font n and cell format n in
// StylesPart, with slot 0 of each left to the workbook default.
struct Style {
  std::string font;  // empty: the workbook's
  double size = 0;   // 0: the workbook's
  bool bold = false, italic = false, border = false, wrap = false;
  std::string horizontal, vertical;
};

// A cell that only `fill` touched has no text and gets no WriteCell; a cell, across or down line
// always sets text, even to an empty string.
struct CellSpec {
  int style = 0;  // index among the cell formats; 0 the default
  std::optional<std::string> text;
};

// What one `sheet` line and the lines after it say, up to the next sheet line; merges and strips
// keep their Line so later checks can name it.
struct SheetSpec {
  std::string name;
  std::string orientation;
  bool fit = false;      // one page wide
  bool onePage = false;  // and one page tall
  double margins[4] = {0.7, 0.7, 0.75, 0.75};  // inches: left, right, top, bottom
  std::string printArea;
  int titleRow1 = 0, titleRow2 = 0;  // rows repeated at the top of every printed page; 0 none
  std::map<int, double> widths, heights;
  std::set<int> rowBreaks;  // a page ends below each of these rows
  std::map<std::pair<int, int>, CellSpec> cells;  // (row, column)
  std::vector<std::pair<CellRange, Line>> merges, strips;
};

// Turns the library's OfficeError into a refusal that names this line.
CellRange Range(const Line& line, const std::string& text) {
  try {
    return office::ParseRange(text);
  } catch (const office::OfficeError&) {
    Refuse(line, "\"" + text + "\" is no cell or range");
  }
}

// Accepts only a range one row tall and one column wide, such as B3.
CellRange OneCell(const Line& line, const std::string& text) {
  const CellRange cell = Range(line, text);
  if (cell.Rows() != 1 || cell.Columns() != 1) Refuse(line, "\"" + text + "\" is no single cell");
  return cell;
}

// "A" or "A:T" as columns; "3" or "10:19" as rows.
std::pair<int, int> Span(const Line& line, const std::string& text, bool columns) {
  // Without a colon both ends are the whole text, so "3" gives {3, 3}.
  const size_t colon = text.find(':');
  const std::string first = text.substr(0, colon), last = colon == std::string::npos ? first : text.substr(colon + 1);
  if (columns) {
    try {
      // Both ends go through office::ColumnNumber; a reversed span such as "T:A" falls through to
      // the refusal.
      const int a = office::ColumnNumber(first), b = office::ColumnNumber(last);
      if (a <= b) return {a, b};
    } catch (const office::OfficeError&) {
    }
  } else if (!first.empty() && !last.empty() && first.find_first_not_of("0123456789") == std::string::npos &&
             last.find_first_not_of("0123456789") == std::string::npos && first.size() < 8 && last.size() < 8) {
    // Fewer than eight digits keep std::stoi from overflowing; rows start at 1 and the span must
    // not run backwards, so "19:10" is refused.
    const int a = std::stoi(first), b = std::stoi(last);
    if (a >= 1 && a <= b) return {a, b};
  }
  Refuse(line, "\"" + text + "\" is no " + (columns ? "column span" : "row span"));
}

// A cell text with its escapes: \n a line break in the cell, \t a tab, \\ itself.
std::string CellText(const Line& line, const std::string& text) {
  std::string result;
  // A backslash always takes the next character: the written text a\nb becomes a, a line break and
  // b; any other escaped character, or a backslash at the very end, is refused.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    if (++i == text.size()) Refuse(line, "a lone \\ at the end");
    if (text[i] == 'n')
      result += '\n';
    else if (text[i] == 't')
      result += '\t';
    else if (text[i] == '\\')
      result += '\\';
    else
      Refuse(line, std::string("unknown escape \\") + text[i]);
  }
  return result;
}

// The texts of `across` and `down`, one per " | ".
std::vector<std::string> CellTexts(const Line& line) {
  std::vector<std::string> texts;
  size_t start = 0;
  // Splits on space, bar, space, so "x | y" gives x and y while "x|y" stays one text; each piece
  // then has its escapes read. ReadLines has already removed the first bar.
  for (size_t bar; (bar = line.text.find(" | ", start)) != std::string::npos; start = bar + 3)
    texts.push_back(CellText(line, line.text.substr(start, bar - start)));
  texts.push_back(CellText(line, line.text.substr(start)));
  return texts;
}

std::string SheetNameProblem(const std::string& name, const std::vector<SheetSpec>& sheets) {
  if (name.empty()) return "a sheet needs a name";
  if (name.find_first_of(kForbiddenInSheetNames) != std::string::npos) return "a sheet name holds none of []:*?/\\";
  if (name.front() == '\'' || name.back() == '\'') return "a sheet name neither starts nor ends with '";
  int units = 0;
  // Counts UTF-16 units from UTF-8: continuation bytes (10xxxxxx) add nothing, a four-byte lead
  // (11110xxx) adds two for its surrogate pair, any other byte one, so a three-byte CJK character
  // counts once.
  for (unsigned char c : name) units += (c & 0xC0) == 0x80 ? 0 : (c >> 3) == 30 ? 2 : 1;
  if (units > kMaxSheetName) return "a sheet name has at most 31 characters";
  // Names are compared after std::tolower on each byte, so "Data" and "DATA" clash.
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (const SheetSpec& sheet : sheets)
    if (lower(sheet.name) == lower(name)) return "a second sheet \"" + name + "\" (names differ regardless of case)";
  return "";
}

// Appends a child and its attributes in the order given, so the order of calls decides the order
// of elements in the part.
pugi::xml_node Element(pugi::xml_node parent, const char* name,
                       std::initializer_list<std::pair<const char*, std::string>> attributes = {}) {
  pugi::xml_node node = parent.append_child(name);
  for (const auto& [key, value] : attributes) node.append_attribute(key) = value.c_str();
  return node;
}

// Default stream formatting gives six significant digits: 14.25 stays "14.25", 10 / 25.4 becomes
// "0.393701".
std::string Decimal(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Font 0 and cell format 0 describe the workbook default; style i of `styles` becomes font i+1 and
// cell format i+1, which is why styleByName stores the index after push_back and both counts are
// styles.size() + 1.
std::string StylesPart(const std::string& defaultFont, double defaultSize, const std::vector<Style>& styles) {
  pugi::xml_document doc;
  pugi::xml_node root = Element(doc, "styleSheet", {{"xmlns", kMainNs}});
  auto addFont = [&](pugi::xml_node fonts, const std::string& name, double size, bool bold, bool italic) {
    pugi::xml_node font = fonts.append_child("font");
    if (bold) font.append_child("b");
    if (italic) font.append_child("i");
    Element(font, "sz", {{"val", Decimal(size)}});
    Element(font, "name", {{"val", name}});
    Element(font, "charset", {{"val", "134"}});  // GB2312: the East-Asian glyphs
  };
  pugi::xml_node fonts = Element(root, "fonts", {{"count", std::to_string(styles.size() + 1)}});
  addFont(fonts, defaultFont, defaultSize, false, false);
  for (const Style& s : styles)
    addFont(fonts, s.font.empty() ? defaultFont : s.font, s.size ? s.size : defaultSize, s.bold, s.italic);
  // Every cell format written here uses fill 0.
  pugi::xml_node fills = Element(root, "fills", {{"count", "2"}});
  Element(fills.append_child("fill"), "patternFill", {{"patternType", "none"}});
  Element(fills.append_child("fill"), "patternFill", {{"patternType", "gray125"}});
  // Border 0 has no lines and border 1 has thin lines on all four sides; a style with `border`
  // picks 1.
  pugi::xml_node borders = Element(root, "borders", {{"count", "2"}});
  for (bool thin : {false, true}) {
    pugi::xml_node border = borders.append_child("border");
    for (const char* side : {"left", "right", "top", "bottom"}) {
      pugi::xml_node edge = border.append_child(side);
      if (thin) {
        edge.append_attribute("style") = "thin";
        Element(edge, "color", {{"indexed", "64"}});
      }
    }
    border.append_child("diagonal");
  }
  pugi::xml_node base = Element(root, "cellStyleXfs", {{"count", "1"}});
  Element(base, "xf", {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
  pugi::xml_node xfs = Element(root, "cellXfs", {{"count", std::to_string(styles.size() + 1)}});
  Element(xfs, "xf", {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}, {"xfId", "0"}});
  for (size_t i = 0; i < styles.size(); ++i) {
    const Style& s = styles[i];
    // Number format 49 is "@": a typed "2.50" stays text in the user's hands too.
    pugi::xml_node xf = Element(xfs, "xf",
                                {{"numFmtId", "49"},
                                 {"fontId", std::to_string(i + 1)},
                                 {"fillId", "0"},
                                 {"borderId", s.border ? "1" : "0"},
                                 {"xfId", "0"},
                                 {"applyNumberFormat", "1"},
                                 {"applyFont", "1"},
                                 {"applyBorder", s.border ? "1" : "0"}});
    // An alignment element appears only when the style sets a horizontal or vertical alignment or
    // wraps.
    if (!s.horizontal.empty() || !s.vertical.empty() || s.wrap) {
      xf.append_attribute("applyAlignment") = "1";
      pugi::xml_node alignment = xf.append_child("alignment");
      if (!s.horizontal.empty()) alignment.append_attribute("horizontal") = s.horizontal.c_str();
      if (!s.vertical.empty()) alignment.append_attribute("vertical") = s.vertical.c_str();
      if (s.wrap) alignment.append_attribute("wrapText") = "1";
    }
  }
  // The one named style, Normal, points at the single base format in cellStyleXfs.
  pugi::xml_node named = Element(root, "cellStyles", {{"count", "1"}});
  Element(named, "cellStyle", {{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
  return office::wordxml::Serialize(doc);
}

// Writes the cell grid with styles only; the texts go in later through XlsxWorkbook::WriteCell.
// `first` marks the sheet that opens selected, matching activeTab 0 in the workbook.
std::string SheetPart(const SheetSpec& sheet, bool first) {
  pugi::xml_document doc;
  pugi::xml_node root = Element(doc, "worksheet", {{"xmlns", kMainNs}, {"xmlns:r", kRelationshipsNs}});
  // Children follow the element order of the worksheet schema, so a new block belongs in its
  // schema place, not at the end.
  if (sheet.fit) Element(root.append_child("sheetPr"), "pageSetUpPr", {{"fitToPage", "1"}});
  Element(root, "dimension", {{"ref", "A1"}});
  pugi::xml_node view = Element(root.append_child("sheetViews"), "sheetView", {});
  if (first) view.append_attribute("tabSelected") = "1";
  view.append_attribute("workbookViewId") = "0";
  Element(root, "sheetFormatPr", {{"defaultRowHeight", "14.25"}});
  // One col element per column, even for a run of equal widths.
  if (!sheet.widths.empty()) {
    pugi::xml_node cols = root.append_child("cols");
    for (const auto& [column, width] : sheet.widths)
      Element(cols, "col",
              {{"min", std::to_string(column)},
               {"max", std::to_string(column)},
               {"width", Decimal(width)},
               {"customWidth", "1"}});
  }
  pugi::xml_node data = root.append_child("sheetData");
  // Rows to write are those with a cell or a set height, in ascending order as std::set keeps
  // them.
  std::set<int> rows;
  for (const auto& [position, cell] : sheet.cells) rows.insert(position.first);
  for (const auto& [row, height] : sheet.heights) rows.insert(row);
  for (int row : rows) {
    pugi::xml_node r = Element(data, "row", {{"r", std::to_string(row)}});
    if (auto height = sheet.heights.find(row); height != sheet.heights.end()) {
      r.append_attribute("ht") = Decimal(height->second).c_str();
      r.append_attribute("customHeight") = "1";
    }
    // The map orders keys by (row, column), so lower_bound({row, 0}) lands on the row's first cell
    // and the loop walks it left to right.
    for (auto it = sheet.cells.lower_bound({row, 0}); it != sheet.cells.end() && it->first.first == row; ++it) {
      pugi::xml_node c = Element(r, "c", {{"r", office::ColumnLetters(it->first.second) + std::to_string(row)}});
      // Style 0 is the default and is left unwritten.
      if (it->second.style) c.append_attribute("s") = it->second.style;
    }
  }
  if (!sheet.merges.empty()) {
    pugi::xml_node merges = Element(root, "mergeCells", {{"count", std::to_string(sheet.merges.size())}});
    for (const auto& [range, line] : sheet.merges) Element(merges, "mergeCell", {{"ref", office::RangeText(range)}});
  }
  // The margins are already in inches, converted from millimetres on the `page` line.
  Element(root, "pageMargins",
          {{"left", Decimal(sheet.margins[0])},
           {"right", Decimal(sheet.margins[1])},
           {"top", Decimal(sheet.margins[2])},
           {"bottom", Decimal(sheet.margins[3])},
           {"header", "0.3"},
           {"footer", "0.3"}});
  pugi::xml_node setup = Element(root, "pageSetup", {{"paperSize", "9"}});
  if (!sheet.orientation.empty()) setup.append_attribute("orientation") = sheet.orientation.c_str();
  // fitToHeight 0 leaves the number of pages down the sheet free, so `fit` means one page wide
  // only; `onepage` limits it to one page both ways.
  if (sheet.fit) {
    setup.append_attribute("fitToWidth") = "1";
    setup.append_attribute("fitToHeight") = sheet.onePage ? "1" : "0";
  }
  // Every break here is manual, so both counts are the size of the set.
  if (!sheet.rowBreaks.empty()) {
    const std::string count = std::to_string(sheet.rowBreaks.size());
    pugi::xml_node breaks = Element(root, "rowBreaks", {{"count", count}, {"manualBreakCount", count}});
    for (int row : sheet.rowBreaks)
      Element(breaks, "brk", {{"id", std::to_string(row)}, {"max", "16383"}, {"man", "1"}});
  }
  return office::wordxml::Serialize(doc);
}

// Builds the content types, the root relationship to xl/workbook.xml, the workbook with its sheet
// list and defined names, its relationships and the styles. Sheet n, counted from 1, lives in
// xl/worksheets/sheetN.xml with relationship rIdN and sheetId N.
office::Package Assemble(const std::string& font, double size, const std::vector<Style>& styles,
                         const std::vector<SheetSpec>& sheets) {
  office::Package package;
  pugi::xml_document types;
  pugi::xml_node typesRoot =
      Element(types, "Types", {{"xmlns", "http://schemas.openxmlformats.org/package/2006/content-types"}});
  Element(typesRoot, "Default",
          {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
  Element(typesRoot, "Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
  Element(typesRoot, "Override",
          {{"PartName", "/xl/workbook.xml"}, {"ContentType", std::string(kContentTypePrefix) + "sheet.main+xml"}});
  Element(typesRoot, "Override",
          {{"PartName", "/xl/styles.xml"}, {"ContentType", std::string(kContentTypePrefix) + "styles+xml"}});

  pugi::xml_document rootRels;
  Element(Element(rootRels, "Relationships", {{"xmlns", kPackageRelationshipsNs}}), "Relationship",
          {{"Id", "rId1"}, {"Type", std::string(kRelationshipType) + "officeDocument"}, {"Target", "xl/workbook.xml"}});

  pugi::xml_document workbook, workbookRels;
  pugi::xml_node book = Element(workbook, "workbook", {{"xmlns", kMainNs}, {"xmlns:r", kRelationshipsNs}});
  Element(book.append_child("bookViews"), "workbookView", {{"activeTab", "0"}});
  pugi::xml_node sheetList = book.append_child("sheets");
  pugi::xml_node rels = Element(workbookRels, "Relationships", {{"xmlns", kPackageRelationshipsNs}});
  pugi::xml_node names;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string part = "xl/worksheets/sheet" + n + ".xml";
    Element(typesRoot, "Override",
            {{"PartName", "/" + part}, {"ContentType", std::string(kContentTypePrefix) + "worksheet+xml"}});
    Element(rels, "Relationship",
            {{"Id", "rId" + n},
             {"Type", std::string(kRelationshipType) + "worksheet"},
             {"Target", "worksheets/sheet" + n + ".xml"}});
    Element(sheetList, "sheet", {{"name", sheets[i].name}, {"sheetId", n}, {"r:id", "rId" + n}});
    // A quoted sheet reference doubles each single quote: Q'1 gives 'Q''1'!.
    std::string quoted = "'";
    for (char c : sheets[i].name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    quoted += "'!";
    // definedNames is created on first use, after the sheets element exists; a workbook with no
    // print area or titles gets none. localSheetId is the sheet index counted from 0.
    const auto name = [&](const char* kind, const std::string& formula) {
      if (!names) names = book.append_child("definedNames");
      Element(names, "definedName", {{"name", kind}, {"localSheetId", std::to_string(i)}})
          .text()
          .set((quoted + formula).c_str());
    };
    if (!sheets[i].printArea.empty()) {
      // A print area A1:T40 becomes $A$1:$T$40 after the quoted name.
      const office::CellRange area = office::ParseRange(sheets[i].printArea);
      name("_xlnm.Print_Area", "$" + office::ColumnLetters(area.column1) + "$" + std::to_string(area.row1) + ":$" +
                                   office::ColumnLetters(area.column2) + "$" + std::to_string(area.row2));
    }
    // Titles name whole rows: rows 1 to 3 give $1:$3.
    if (sheets[i].titleRow1)
      name("_xlnm.Print_Titles", "$" + std::to_string(sheets[i].titleRow1) + ":$" + std::to_string(sheets[i].titleRow2));
    package.Put(part, SheetPart(sheets[i], i == 0));
  }
  // The styles relationship takes the next free id: with two sheets it is rId3.
  Element(rels, "Relationship",
          {{"Id", "rId" + std::to_string(sheets.size() + 1)},
           {"Type", std::string(kRelationshipType) + "styles"},
           {"Target", "styles.xml"}});
  package.Put("[Content_Types].xml", office::wordxml::Serialize(types));
  package.Put("_rels/.rels", office::wordxml::Serialize(rootRels));
  package.Put("xl/workbook.xml", office::wordxml::Serialize(workbook));
  package.Put("xl/_rels/workbook.xml.rels", office::wordxml::Serialize(workbookRels));
  package.Put("xl/styles.xml", StylesPart(font, size, styles));
  return package;
}

}  // namespace

office::Package BuildWorkbook(const std::vector<Line>& lines, const std::string& fileName) {
  // At least six characters, so some name comes before .xlsx.
  if (fileName.size() < 6 || fileName.compare(fileName.size() - 5, 5, ".xlsx") != 0)
    throw DescriptionError(fileName + ": a workbook is a .xlsx file");
  // Defaults for the base font and size, which a `font` line before the first sheet replaces.
  std::string font = "宋体";
  double size = 11;
  std::vector<Style> styles;
  std::map<std::string, int> styleByName;  // → cell format index
  std::vector<SheetSpec> sheets;

  for (const Line& line : lines) {
    const std::string& keyword = line.keyword;
    // Checks the exact number of bare words, whether "| text" is present as required, and that
    // options appear only on style, page and break.
    auto expect = [&](size_t words, bool text) {
      if (line.words.size() != words) Refuse(line, keyword + " takes " + std::to_string(words) + " words");
      if (line.hasText != text) Refuse(line, keyword + (text ? " needs" : " takes no") + " \"| text\"");
      if (!line.options.empty() && keyword != "style" && keyword != "page" && keyword != "break")
        Refuse(line, keyword + " takes no options");
    };
    // Looks a style up by name; a style must be declared on an earlier line than the cells that
    // use it.
    auto styleIndex = [&](const std::string& name) {
      const auto found = styleByName.find(name);
      if (found == styleByName.end()) Refuse(line, "no style \"" + name + "\"");
      return found->second;
    };
    if (keyword == "font") {
      if (!sheets.empty()) Refuse(line, "font comes before the first sheet");
      expect(2, false);
      font = line.words[0];
      size = Number(line, line.words[1]);
    } else if (keyword == "style") {
      // The first word names the style; format words follow and font= or size= may be given.
      if (line.words.empty() || line.hasText) Refuse(line, "style takes a name and format words");
      const std::string& name = line.words[0];
      if (styleByName.count(name)) Refuse(line, "a second style \"" + name + "\"");
      Style style;
      // On each axis a later alignment word replaces an earlier one; middle becomes the format's
      // vertical value center.
      for (size_t i = 1; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        if (word == "bold")
          style.bold = true;
        else if (word == "italic")
          style.italic = true;
        else if (word == "border")
          style.border = true;
        else if (word == "wrap")
          style.wrap = true;
        else if (word == "left" || word == "center" || word == "right")
          style.horizontal = word;
        else if (word == "top" || word == "bottom")
          style.vertical = word;
        else if (word == "middle")
          style.vertical = "center";
        else
          Refuse(line, "unknown word \"" + word + "\"");
      }
      for (const auto& [key, value] : line.options) {
        if (key == "font")
          style.font = value;
        else if (key == "size")
          style.size = Number(line, value);
        else
          Refuse(line, "unknown option \"" + key + "\"");
      }
      styles.push_back(style);
      // The index is the count after push_back, so the first style is 1, matching its cell format
      // in StylesPart, and 0 stays the default.
      styleByName[name] = static_cast<int>(styles.size());
    } else if (keyword == "sheet") {
      expect(0, true);
      // The name is the text after the bar, checked against the sheets declared so far.
      if (const std::string problem = SheetNameProblem(line.text, sheets); !problem.empty()) Refuse(line, problem);
      sheets.emplace_back();
      sheets.back().name = line.text;
    } else if (sheets.empty()) {
      // Sheet keywords seen before any sheet get a message saying so; any other word is reported
      // as unknown.
      if (keyword == "page" || keyword == "print" || keyword == "width" || keyword == "height" || keyword == "cell" ||
          keyword == "across" || keyword == "down" || keyword == "fill" || keyword == "merge" || keyword == "strip" ||
          keyword == "break" || keyword == "titles")
        Refuse(line, keyword + " comes after a sheet");
      Refuse(line, "unknown keyword \"" + keyword + "\"");
    } else {
      // Every line from here on applies to the most recent sheet.
      SheetSpec& sheet = sheets.back();
      if (keyword == "page") {
        if (line.hasText || line.words.empty()) Refuse(line, "page takes portrait or landscape");
        // Page words may repeat; the last orientation wins and onepage turns on fit as well.
        for (const std::string& word : line.words) {
          if (word == "portrait" || word == "landscape")
            sheet.orientation = word;
          else if (word == "fit")
            sheet.fit = true;
          else if (word == "onepage")
            sheet.fit = sheet.onePage = true;
          else
            Refuse(line, "unknown word \"" + word + "\"");
        }
        for (const auto& [key, value] : line.options) {
          if (key != "margins") Refuse(line, "unknown option \"" + key + "\"");
          std::istringstream in(value);
          std::string part;
          int i = 0;
          // Each of the four comma-separated millimetre values becomes inches: margins=10,10,20,20
          // gives 0.393701 left and right and 0.787402 top and bottom. Fewer than four, or a
          // fifth, is refused.
          for (; std::getline(in, part, ',') && i < 4; ++i) sheet.margins[i] = Number(line, part) / 25.4;
          if (i != 4 || std::getline(in, part, ',')) Refuse(line, "margins=left,right,top,bottom in millimetres");
        }
      } else if (keyword == "print") {
        expect(1, false);
        // Stored as the library's own range text, which Assemble parses back for the print area
        // name.
        sheet.printArea = office::RangeText(Range(line, line.words[0]));
      } else if (keyword == "titles") {
        expect(1, false);
        // A single row such as 1 repeats that row; 1:3 repeats three rows.
        std::tie(sheet.titleRow1, sheet.titleRow2) = Span(line, line.words[0], false);
      } else if (keyword == "width" || keyword == "height") {
        expect(2, false);
        const bool columns = keyword == "width";
        const auto [from, to] = Span(line, line.words[0], columns);
        const double value = Number(line, line.words[1]);
        // width A:C 12 sets columns A, B and C to 12; height 10:19 20 sets rows 10 to 19 to 20.
        for (int i = from; i <= to; ++i) (columns ? sheet.widths : sheet.heights)[i] = value;
      } else if (keyword == "cell" || keyword == "across" || keyword == "down") {
        // cell takes one text as written; across and down take several, split by CellTexts.
        if (line.words.empty() || line.words.size() > 2 || !line.hasText || !line.options.empty())
          Refuse(line, keyword + " takes a cell, a style if any, and \"| text\"");
        const CellRange start = OneCell(line, line.words[0]);
        const int style = line.words.size() == 2 ? styleIndex(line.words[1]) : 0;
        const std::vector<std::string> texts =
            keyword == "cell" ? std::vector<std::string>{CellText(line, line.text)} : CellTexts(line);
        for (size_t i = 0; i < texts.size(); ++i) {
          // across B3 | a | b | c fills B3, C3 and D3; down would fill B3, B4 and B5.
          const int row = start.row1 + (keyword == "down" ? static_cast<int>(i) : 0);
          const int column = start.column1 + (keyword == "across" ? static_cast<int>(i) : 0);
          CellSpec& cell = sheet.cells[{row, column}];
          // A style is set only when given, so a cell styled by an earlier fill keeps its style;
          // the text always replaces any earlier one.
          if (style) cell.style = style;
          cell.text = texts[i];
        }
      } else if (keyword == "fill") {
        expect(2, false);
        const CellRange range = Range(line, line.words[0]);
        const int style = styleIndex(line.words[1]);
        // Every cell of the range gets the style and an entry in the map; its text is left as it
        // was.
        for (int row = range.row1; row <= range.row2; ++row)
          for (int column = range.column1; column <= range.column2; ++column) sheet.cells[{row, column}].style = style;
      } else if (keyword == "merge") {
        expect(1, false);
        const CellRange range = Range(line, line.words[0]);
        if (range.Rows() == 1 && range.Columns() == 1) Refuse(line, "a merged area of one cell");
        // Two ranges overlap when they share rows and columns at once: A1:B2 and B2:C3 share B2
        // and are refused, naming the earlier line.
        for (const auto& [other, otherLine] : sheet.merges)
          if (range.row1 <= other.row2 && other.row1 <= range.row2 && range.column1 <= other.column2 &&
              other.column1 <= range.column2)
            Refuse(line, office::RangeText(range) + " overlaps " + office::RangeText(other) + " of line " +
                             std::to_string(otherLine.number));
        sheet.merges.emplace_back(range, line);
      } else if (keyword == "break") {
        expect(1, false);
        // Only the first row of a span is used, so 40:50 breaks below row 40.
        const int first = Span(line, line.words[0], false).first;
        // Both options arrive from Number as non-negative doubles; without count there is one
        // break.
        double every = 0, count = 1;
        for (const auto& [key, value] : line.options) {
          if (key == "every")
            every = Number(line, value);
          else if (key == "count")
            count = Number(line, value);
          else
            Refuse(line, "unknown option \"" + key + "\"");
        }
        // The upper bounds are checked before any cast to int so huge values cannot overflow; then
        // both must be whole, and more than one break needs every of at least 1.
        if (count > kMaxRowBreaks) Refuse(line, "a sheet holds at most " + std::to_string(kMaxRowBreaks) + " page breaks");
        if (every >= kMaxRow) Refuse(line, "a break below the sheet's last row");
        if (count < 1 || count != static_cast<int>(count) || every != static_cast<int>(every) ||
            (count > 1 && every < 1))
          Refuse(line, "break takes a row, and every=<rows> count=<breaks> for more than one");
        for (int i = 0; i < static_cast<int>(count); ++i) {
          // break 40 every=40 count=3 gives rows 40, 80 and 120; the product is taken in long
          // long. A row already in the set adds nothing, and the limit counts every break of the
          // sheet so far.
          const long long row = first + static_cast<long long>(every) * i;
          if (row >= kMaxRow) Refuse(line, "a break below the sheet's last row");
          sheet.rowBreaks.insert(static_cast<int>(row));
          if (sheet.rowBreaks.size() > kMaxRowBreaks)
            Refuse(line, "a sheet holds at most " + std::to_string(kMaxRowBreaks) + " page breaks");
        }
      } else if (keyword == "strip") {
        expect(1, false);
        // Strips are only recorded here and tried once the workbook is complete.
        sheet.strips.emplace_back(Range(line, line.words[0]), line);
      } else {
        Refuse(line, "unknown keyword \"" + keyword + "\"");
      }
    }
  }
  // A description holding only font and style lines yields no workbook.
  if (sheets.empty()) throw DescriptionError("a workbook needs a sheet");

  // A text under a merged area other than its top-left would never show.
  for (const SheetSpec& sheet : sheets)
    for (const auto& [range, line] : sheet.merges)
      for (const auto& [position, cell] : sheet.cells)
        if (cell.text && !cell.text->empty() && range.row1 <= position.first && position.first <= range.row2 &&
            range.column1 <= position.second && position.second <= range.column2 &&
            (position.first != range.row1 || position.second != range.column1))
          Refuse(line,
                 office::RangeText(range) + " hides the text of " +
                     office::RangeText(CellRange{position.first, position.second, position.first, position.second}));

  // Texts go in after the package is assembled; XlsxWorkbook numbers sheets from 1, so index i is
  // sheet i + 1. Cells with an empty text are written too.
  office::XlsxWorkbook workbook = office::XlsxWorkbook::FromPackage(Assemble(font, size, styles, sheets), fileName);
  for (size_t i = 0; i < sheets.size(); ++i)
    for (const auto& [position, cell] : sheets[i].cells)
      if (cell.text)
        workbook.WriteCell(workbook.Sheet(static_cast<int>(i) + 1), position.first, position.second, *cell.text);
  // The generator inserts the strips into the filled sheet; the template must let it.
  for (size_t i = 0; i < sheets.size(); ++i) {
    for (const auto& [strip, line] : sheets[i].strips) {
      // Each strip is tried on a fresh copy of the filled workbook, so strips never see one
      // another and the returned package has none inserted; an OfficeError from the insertion
      // becomes a refusal naming the strip's line.
      office::XlsxWorkbook probe = office::XlsxWorkbook::FromPackage(workbook.ToPackage(), fileName);
      try {
        probe.InsertStrip(probe.Sheet(static_cast<int>(i) + 1), strip);
      } catch (const office::OfficeError&) {
        Refuse(line,
               "a merged area crosses the edge of the strip " + office::RangeText(strip) + " at or below its row");
      }
    }
  }
  return workbook.ToPackage();
}

}  // namespace report_templates
