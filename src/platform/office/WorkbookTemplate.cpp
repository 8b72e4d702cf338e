/*
 * Turns a line-based text description into a spreadsheet template package. BuildWorkbookTemplate
 * tokenizes each line, reads the workbook font, named styles and sheets, and files every later
 * command under the most recent sheet, refusing any bad line through Refuse with its line number.
 * After the last line it checks that no merged area hides a text, lets Assemble write the XML
 * parts, where cells carry only style indexes, loads the result as an XlsxWorkbook and writes the
 * texts through WriteCell. Each declared strip is then tried with InsertStrip on a fresh copy, and
 * the workbook without the strips is returned.
 */
#include "platform/office/WorkbookTemplate.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "platform/office/XlsxWorkbook.h"

namespace office {
namespace {

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationshipsNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Completed with "officeDocument", "worksheet" or "styles" in Assemble.
constexpr const char* kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Completed with "sheet.main+xml", "styles+xml" or "worksheet+xml" in Assemble.
constexpr const char* kContentTypePrefix = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
constexpr const char* kForbiddenInSheetNames = "[]:*?/\\";

// A named style from a style line. Its cell format is written at index xf and its font at the same
// index among the fonts, since StylesPart puts the workbook default first in both lists.
struct Style {
  std::string font;  // empty: the workbook's
  double size = 0;   // 0: the workbook's
  bool bold = false, italic = false, border = false, wrap = false;
  std::string horizontal, vertical;
  int xf = 0;  // index among the cell formats
};

// What one cell gets: style 0 is the default format; a text left unset comes from fill, which
// styles cells without writing them.
struct CellSpec {
  int style = 0;  // xf index
  std::optional<std::string> text;
};

// Everything the lines after one sheet command set. margins holds left, right, top and bottom, in
// inches as SpreadsheetML page margins are; printArea is a normalized range text; widths and
// heights are keyed by column and row number.
struct SheetSpec {
  std::string name;
  std::string orientation;
  bool fit = false;
  double margins[4] = {0.7, 0.7, 0.75, 0.75};
  std::string printArea;
  std::map<int, double> widths, heights;
  std::map<std::pair<int, int>, CellSpec> cells;  // (row, column)
  std::vector<std::pair<CellRange, int>> merges;  // with the line that set them
  // Strip ranges, kept with their lines for the InsertStrip check after assembly.
  std::vector<std::pair<CellRange, int>> strips;
};

// Every refusal is an OfficeError carrying the description's line number.
[[noreturn]] void Refuse(int line, const std::string& why) {
  throw OfficeError("模板描述第" + std::to_string(line) + "行：" + why);
}

// Splits a line into words and quoted texts; a quoted text keeps its quotes'
// meaning through a leading '"' marker.
std::vector<std::string> Tokens(const std::string& line, int number) {
  // Outside quotes, '#' at the start of a token ends the line, while inside a word it is kept, so
  // a#b is one word. A word also ends at a quote: size"x" gives the word size and the text x.
  // Inside quotes a backslash keeps the next character literally, such as a quote or a backslash;
  // a backslash as the last character is kept, and the line then fails as an unclosed quote.
  std::vector<std::string> tokens;
  for (size_t i = 0; i < line.size();) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == '"') {
      std::string text = "\"";
      for (++i;; ++i) {
        if (i >= line.size()) Refuse(number, "引号未闭合");
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        text += line[i];
      }
      ++i;
      tokens.push_back(text);
    } else {
      size_t end = i;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '"') ++end;
      tokens.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return tokens;
}

// A text token starts with the marker quote, so an empty quoted text still counts as text and
// yields "" once the marker is cut.
bool IsText(const std::string& token) { return !token.empty() && token[0] == '"'; }

// The whole token must parse and be at least 0: "12" and "0.5" pass, while "1.5cm" and "-1" are
// refused. Parse exceptions from std::stod are turned into the same refusal.
double Number(const std::string& token, int line) {
  try {
    size_t used = 0;
    const double value = std::stod(token, &used);
    if (used == token.size() && value >= 0) return value;
  } catch (const std::exception&) {
  }
  Refuse(line, "不是数值：" + token);
}

// Parse errors of ParseRange are restated with the line number and the token.
CellRange Range(const std::string& token, int line) {
  try {
    return ParseRange(token);
  } catch (const OfficeError&) {
    Refuse(line, "无效的单元格区域：" + token);
  }
}

// "A" or "A:T" → columns; "3" or "10:19" → rows.
std::pair<int, int> Span(const std::string& token, bool columns, int line) {
  // A token without a colon is both ends of a one-item span. Row numbers go through Number, so
  // "2.7" truncates to 2; a row below 1 or a reversed row span is refused. A refusal raised by
  // Number inside the try is caught as well and reported as an invalid range instead.
  const size_t colon = token.find(':');
  const std::string first = token.substr(0, colon), last = colon == std::string::npos ? first : token.substr(colon + 1);
  try {
    if (columns) return {ColumnNumber(first), ColumnNumber(last)};
    const int a = static_cast<int>(Number(first, line)), b = static_cast<int>(Number(last, line));
    if (a >= 1 && b >= a) return {a, b};
  } catch (const OfficeError&) {
  }
  Refuse(line, "无效的范围：" + token);
}

// Checks in turn: empty, a forbidden character, a quote at either end, more than 31 UTF-16 units,
// and a name already used. A four-byte UTF-8 lead (F0 to F7, c >> 3 == 30) counts two units since
// it needs a surrogate pair, any other lead or ASCII byte one, continuation bytes none: "一月" is
// six bytes but two units. Duplicates are compared after std::tolower on each byte.
std::string SheetNameProblem(const std::string& name, const std::vector<SheetSpec>& sheets) {
  if (name.empty()) return "工作表名称为空";
  if (name.find_first_of(kForbiddenInSheetNames) != std::string::npos) return "工作表名称含有 []:*?/\\ ：" + name;
  if (name.front() == '\'' || name.back() == '\'') return "工作表名称以单引号开始或结束：" + name;
  size_t units = 0;
  for (unsigned char c : name) units += (c & 0xC0) != 0x80 ? ((c >> 3) == 30 ? 2 : 1) : 0;
  if (units > 31) return "工作表名称超过31个字符：" + name;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const SheetSpec& s : sheets)
    if (lower(s.name) == lower(name)) return "工作表名称重复：" + name;
  return "";
}

// Appends `name` with its attributes in the order given.
pugi::xml_node Element(pugi::xml_node parent, const char* name,
                       std::initializer_list<std::pair<const char*, std::string>> attributes = {}) {
  pugi::xml_node node = parent.append_child(name);
  for (const auto& [key, value] : attributes) node.append_attribute(key) = value.c_str();
  return node;
}

// Writes its own declaration with standalone="yes" and asks pugixml for the raw body without one.
std::string Xml(const pugi::xml_document& doc) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

// Default stream formatting: six significant digits and no trailing zeros, so 14.25 gives "14.25"
// and 12.0 gives "12".
std::string Decimal(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Font 0 and cell format 0 are the workbook default. Style i in `styles` gets font i + 1 and cell
// format i + 1, matching the xf index BuildWorkbookTemplate assigned, so both counts are
// styles.size() + 1. Border 1 is thin on all four sides, and a style's border flag chooses between
// 0 and 1. Only the two fills none and gray125 exist, and no format uses another.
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
  pugi::xml_node fills = Element(root, "fills", {{"count", "2"}});
  Element(fills.append_child("fill"), "patternFill", {{"patternType", "none"}});
  Element(fills.append_child("fill"), "patternFill", {{"patternType", "gray125"}});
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
    // An alignment element is written only when some alignment is set, so formats without one keep
    // the default alignment.
    if (!s.horizontal.empty() || !s.vertical.empty() || s.wrap) {
      xf.append_attribute("applyAlignment") = "1";
      pugi::xml_node alignment = xf.append_child("alignment");
      if (!s.horizontal.empty()) alignment.append_attribute("horizontal") = s.horizontal.c_str();
      if (!s.vertical.empty()) alignment.append_attribute("vertical") = s.vertical.c_str();
      if (s.wrap) alignment.append_attribute("wrapText") = "1";
    }
  }
  pugi::xml_node named = Element(root, "cellStyles", {{"count", "1"}});
  Element(named, "cellStyle", {{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
  return Xml(doc);
}

// Children are appended in the order the worksheet schema requires: sheetPr, dimension,
// sheetViews, sheetFormatPr, cols, sheetData, mergeCells, pageMargins, pageSetup. Cells get a
// position and a style only; their texts are written later through XlsxWorkbook. Only the first
// sheet is marked as the selected tab, matching activeTab 0.
std::string SheetPart(const SheetSpec& sheet, bool first) {
  pugi::xml_document doc;
  pugi::xml_node root = Element(doc, "worksheet", {{"xmlns", kMainNs}, {"xmlns:r", kRelationshipsNs}});
  if (sheet.fit) Element(root.append_child("sheetPr"), "pageSetUpPr", {{"fitToPage", "1"}});
  Element(root, "dimension", {{"ref", "A1"}});
  pugi::xml_node view = Element(root.append_child("sheetViews"), "sheetView", {});
  if (first) view.append_attribute("tabSelected") = "1";
  view.append_attribute("workbookViewId") = "0";
  Element(root, "sheetFormatPr", {{"defaultRowHeight", "14.25"}});
  if (!sheet.widths.empty()) {
    pugi::xml_node cols = root.append_child("cols");
    // One col element per column, min equal to max, in ascending column order from the map.
    for (const auto& [column, width] : sheet.widths)
      Element(cols, "col",
              {{"min", std::to_string(column)},
               {"max", std::to_string(column)},
               {"width", Decimal(width)},
               {"customWidth", "1"}});
  }
  pugi::xml_node data = root.append_child("sheetData");
  // Rows are those holding a cell or a height, ascending through std::set; a height alone makes an
  // empty row element.
  std::set<int> rows;
  for (const auto& [position, cell] : sheet.cells) rows.insert(position.first);
  for (const auto& [row, height] : sheet.heights) rows.insert(row);
  for (int row : rows) {
    pugi::xml_node r = Element(data, "row", {{"r", std::to_string(row)}});
    if (auto height = sheet.heights.find(row); height != sheet.heights.end()) {
      r.append_attribute("ht") = Decimal(height->second).c_str();
      r.append_attribute("customHeight") = "1";
    }
    // Cells are keyed (row, column), so lower_bound at column 0 finds the row's first cell and the
    // scan yields its columns in ascending order, as sheetData requires.
    for (auto it = sheet.cells.lower_bound({row, 0}); it != sheet.cells.end() && it->first.first == row; ++it) {
      pugi::xml_node c = Element(r, "c", {{"r", ColumnLetters(it->first.second) + std::to_string(row)}});
      // Style 0 is left implicit.
      if (it->second.style) c.append_attribute("s") = it->second.style;
    }
  }
  if (!sheet.merges.empty()) {
    pugi::xml_node merges = Element(root, "mergeCells", {{"count", std::to_string(sheet.merges.size())}});
    for (const auto& [range, line] : sheet.merges) Element(merges, "mergeCell", {{"ref", RangeText(range)}});
  }
  Element(root, "pageMargins",
          {{"left", Decimal(sheet.margins[0])},
           {"right", Decimal(sheet.margins[1])},
           {"top", Decimal(sheet.margins[2])},
           {"bottom", Decimal(sheet.margins[3])},
           {"header", "0.3"},
           {"footer", "0.3"}});
  pugi::xml_node setup = Element(root, "pageSetup", {{"paperSize", "9"}});
  if (!sheet.orientation.empty()) setup.append_attribute("orientation") = sheet.orientation.c_str();
  // Fit means one page wide and any number of pages tall; sheetPr's fitToPage above turns the
  // fitting on.
  if (sheet.fit) {
    setup.append_attribute("fitToWidth") = "1";
    setup.append_attribute("fitToHeight") = "0";
  }
  return Xml(doc);
}

// Sheets take relationship ids and part numbers 1 to n in description order, and the styles part
// takes rId n + 1 after them. A sheet with a print area gets a sheet-scoped _xlnm.Print_Area name,
// with localSheetId counting from 0 and the sheet name quoted with apostrophes doubled: sheet a'b
// with area A1:D10 gives 'a''b'!$A$1:$D$10.
Package Assemble(const std::string& font, double size, const std::vector<Style>& styles,
                 const std::vector<SheetSpec>& sheets) {
  Package package;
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
    if (!sheets[i].printArea.empty()) {
      // definedNames is created on the first print area and appended after sheets, where the
      // workbook schema places it.
      if (!names) names = book.append_child("definedNames");
      // printArea was normalized through RangeText, so it parses again here.
      const CellRange area = ParseRange(sheets[i].printArea);
      std::string quoted = "'";
      for (char c : sheets[i].name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
      const std::string formula = quoted + "'!$" + ColumnLetters(area.column1) + "$" + std::to_string(area.row1) +
                                  ":$" + ColumnLetters(area.column2) + "$" + std::to_string(area.row2);
      Element(names, "definedName", {{"name", "_xlnm.Print_Area"}, {"localSheetId", std::to_string(i)}})
          .text()
          .set(formula.c_str());
    }
    package.Put(part, SheetPart(sheets[i], i == 0));
  }
  Element(rels, "Relationship",
          {{"Id", "rId" + std::to_string(sheets.size() + 1)},
           {"Type", std::string(kRelationshipType) + "styles"},
           {"Target", "styles.xml"}});
  package.Put("[Content_Types].xml", Xml(types));
  package.Put("_rels/.rels", Xml(rootRels));
  package.Put("xl/workbook.xml", Xml(workbook));
  package.Put("xl/_rels/workbook.xml.rels", Xml(workbookRels));
  package.Put("xl/styles.xml", StylesPart(font, size, styles));
  return package;
}

}  // namespace

// Lines are read one at a time with a trailing CR removed, so CRLF text works; numbering starts at
// 1 and counts blank and comment lines. The workbook font defaults to 宋体 at 11 pt.
Package BuildWorkbookTemplate(const std::string& description) {
  std::string font = "宋体";
  double size = 11;
  std::vector<Style> styles;
  std::map<std::string, int> styleByName;  // → xf index
  std::vector<SheetSpec> sheets;

  std::istringstream in(description);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> t = Tokens(line, number);
    if (t.empty()) continue;
    const std::string& command = t[0];
    // text(i) needs a quoted token and returns it without the marker, and word(i) needs an
    // unquoted one. expectCount counts the command itself: "fit" takes 1 token, "margins" 5.
    auto text = [&](size_t i) {
      if (i >= t.size() || !IsText(t[i])) Refuse(number, "缺少带引号的文字");
      return t[i].substr(1);
    };
    auto word = [&](size_t i) {
      if (i >= t.size() || IsText(t[i])) Refuse(number, command + " 缺少参数");
      return t[i];
    };
    auto expectCount = [&](size_t n) {
      if (t.size() != n) Refuse(number, command + " 的参数个数不对");
    };
    // Styles are looked up when used, so a style must be defined on an earlier line but may come
    // after sheet lines.
    auto styleIndex = [&](const std::string& name) {
      const auto found = styleByName.find(name);
      if (found == styleByName.end()) Refuse(number, "未定义的样式：" + name);
      return found->second;
    };
    // The font sets the default for every sheet, so it is refused once a sheet exists.
    if (command == "font") {
      if (!sheets.empty()) Refuse(number, "font 须在第一个工作表之前");
      expectCount(3);
      font = text(1);
      size = Number(word(2), number);
      continue;
    }
    // Options follow the name in any order; font and size consume the next token as their value. A
    // repeated option overwrites the earlier one, and middle is stored as center, the value the
    // styles part writes.
    if (command == "style") {
      Style style;
      const std::string name = word(1);
      if (styleByName.count(name)) Refuse(number, "样式重复：" + name);
      for (size_t i = 2; i < t.size(); ++i) {
        const std::string& option = t[i];
        if (option == "font")
          style.font = text(++i);
        else if (option == "size")
          style.size = Number(word(++i), number);
        else if (option == "bold")
          style.bold = true;
        else if (option == "italic")
          style.italic = true;
        else if (option == "border")
          style.border = true;
        else if (option == "wrap")
          style.wrap = true;
        else if (option == "left" || option == "center" || option == "right")
          style.horizontal = option;
        else if (option == "top" || option == "bottom")
          style.vertical = option;
        else if (option == "middle")
          style.vertical = "center";
        else
          Refuse(number, "未知的样式选项：" + option);
      }
      // Cell format indexes start at 1 because format 0 is the default written first by
      // StylesPart.
      style.xf = static_cast<int>(styles.size()) + 1;
      styleByName[name] = style.xf;
      styles.push_back(style);
      continue;
    }
    // Exactly one quoted name; later commands apply to this sheet until the next sheet line.
    if (command == "sheet") {
      expectCount(2);
      const std::string name = text(1);
      if (const std::string problem = SheetNameProblem(name, sheets); !problem.empty()) Refuse(number, problem);
      sheets.push_back(SheetSpec{});
      sheets.back().name = name;
      continue;
    }
    if (sheets.empty()) Refuse(number, command + " 之前缺少 sheet");
    SheetSpec& sheet = sheets.back();
    // Cells with an optional style name before their texts.
    auto placeTexts = [&](int row, int column, int rowStep, int columnStep) {
      // Reads tokens from index 2: a bare word there is a style name, then each text fills the
      // next cell, with steps of 1 or 0 from the bool comparisons: across moves right, down moves
      // down, cell stays put. Example: across B2 head "x" "y" puts x in B2 and y in C2 with style
      // head. A cell keeps its earlier style when no style is named, while its text is replaced.
      size_t i = 2;
      int style = 0;
      if (i < t.size() && !IsText(t[i])) style = styleIndex(t[i++]);
      if (i >= t.size()) Refuse(number, "缺少带引号的文字");
      for (; i < t.size(); ++i, row += rowStep, column += columnStep) {
        if (!IsText(t[i])) Refuse(number, "缺少带引号的文字");
        CellSpec& cell = sheet.cells[{row, column}];
        if (style) cell.style = style;
        cell.text = t[i].substr(1);
      }
    };
    if (command == "landscape" || command == "portrait") {
      expectCount(1);
      sheet.orientation = command;
    } else if (command == "fit") {
      expectCount(1);
      sheet.fit = true;
    } else if (command == "margins") {
      expectCount(5);
      // Four numbers in the order left, right, top, bottom, matching the pageMargins attributes.
      for (int i = 0; i < 4; ++i) sheet.margins[i] = Number(word(i + 1), number);
    } else if (command == "print") {
      expectCount(2);
      // Stored normalized so Assemble can parse it back.
      sheet.printArea = RangeText(Range(word(1), number));
    } else if (command == "width" || command == "height") {
      expectCount(3);
      const bool columns = command == "width";
      const auto [from, to] = Span(word(1), columns, number);
      const double value = Number(word(2), number);
      // Each column or row of the span gets the value: height 10:19 20 sets rows 10 to 19.
      for (int i = from; i <= to; ++i) (columns ? sheet.widths : sheet.heights)[i] = value;
    } else if (command == "cell" || command == "across" || command == "down") {
      const CellRange start = Range(word(1), number);
      // The position must be one cell; a range such as A1:B2 is refused.
      if (start.Rows() != 1 || start.Columns() != 1) Refuse(number, command + " 须给出一个单元格");
      placeTexts(start.row1, start.column1, command == "down", command == "across");
      if (command == "cell" && t.size() > 4) Refuse(number, "cell 只能有一段文字");
    } else if (command == "fill") {
      expectCount(3);
      const CellRange range = Range(word(1), number);
      const int style = styleIndex(word(2));
      // Styles every cell of the range, creating cells that carry a style but no text, and leaves
      // existing texts alone.
      for (int row = range.row1; row <= range.row2; ++row)
        for (int column = range.column1; column <= range.column2; ++column) sheet.cells[{row, column}].style = style;
    } else if (command == "merge" || command == "strip") {
      expectCount(2);
      const CellRange range = Range(word(1), number);
      // A strip is only recorded here; it is tested after the workbook is built.
      if (command == "strip") {
        sheet.strips.emplace_back(range, number);
        continue;
      }
      if (range.Rows() == 1 && range.Columns() == 1) Refuse(number, "合并区域只有一个单元格：" + word(1));
      // Two ranges overlap when both their rows and their columns intersect: A1:B2 and B2:C3 share
      // B2, so the later line is refused, naming the earlier one. Only merges of the same sheet
      // are compared.
      for (const auto& [other, otherLine] : sheet.merges)
        if (range.row1 <= other.row2 && other.row1 <= range.row2 && range.column1 <= other.column2 &&
            other.column1 <= range.column2)
          Refuse(number, "合并区域 " + RangeText(range) + " 与第" + std::to_string(otherLine) + "行的 " +
                             RangeText(other) + " 重叠");
      sheet.merges.emplace_back(range, number);
    } else {
      Refuse(number, "未知的命令：" + command);
    }
  }
  // A description with only font and style lines is refused as well.
  if (sheets.empty()) throw OfficeError("模板描述没有工作表");

  // A text under a merged area other than its top-left would never show.
  for (const SheetSpec& sheet : sheets)
    for (const auto& [range, line] : sheet.merges)
      for (const auto& [position, cell] : sheet.cells)
        if (cell.text && !cell.text->empty() && range.row1 <= position.first && position.first <= range.row2 &&
            range.column1 <= position.second && position.second <= range.column2 &&
            (position.first != range.row1 || position.second != range.column1))
          Refuse(line, "合并区域 " + RangeText(range) + " 遮住了 " + ColumnLetters(position.second) +
                           std::to_string(position.first) + " 的文字");

  // Assemble's package is loaded back so the texts go through XlsxWorkbook's own cell writing;
  // workbook.Sheet is given the 1-based sheet position.
  XlsxWorkbook workbook = XlsxWorkbook::FromPackage(Assemble(font, size, styles, sheets), "模板");
  for (size_t i = 0; i < sheets.size(); ++i)
    for (const auto& [position, cell] : sheets[i].cells)
      if (cell.text)
        workbook.WriteCell(workbook.Sheet(static_cast<int>(i) + 1), position.first, position.second, *cell.text);
  // The generator inserts the strips into a copy; the template must let it.
  for (size_t i = 0; i < sheets.size(); ++i) {
    // Each strip gets its own copy rebuilt from the current package, so one strip's insertion
    // never affects another's test or the returned workbook; a failure becomes a refusal at the
    // strip's line.
    for (const auto& [strip, line] : sheets[i].strips) {
      XlsxWorkbook probe = XlsxWorkbook::FromPackage(workbook.ToPackage(), "模板");
      try {
        probe.InsertStrip(probe.Sheet(static_cast<int>(i) + 1), strip);
      } catch (const OfficeError& error) {
        Refuse(line, error.what());
      }
    }
  }
  // The returned package holds the texts but none of the strips.
  return workbook.ToPackage();
}

}  // namespace office
