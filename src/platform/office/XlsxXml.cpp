/*
 * Shared SpreadsheetML helpers for the workbook's units: parsing a part under the XML memory
 * budget, finding elements by attribute without recursion, resolving relationship targets, turning
 * cell text to and from the stored "_xHHHH_" form, UTF-8 and UTF-16 counting, cell and row
 * references, range geometry, and sheet-name quoting, renaming and copy-name bases. The functions
 * keep no state of their own; the one shared value is treePathOnly, a test switch. Positions come
 * back as rows and columns counted from 1, bounded by kMaxRows and kMaxColumns.
 */
#include "platform/office/XlsxXml.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/office/WordXml.h"

namespace office::xlsx {

// Off by default, so sheet copies take the text path unless a test turns this on.
bool treePathOnly = false;

std::unique_ptr<pugi::xml_document> ParseXml(const std::string& bytes, const std::string& partName) {
  auto doc = std::make_unique<pugi::xml_document>();
  // The budget object lives only for this call, so it bounds just this one part's load.
  const wordxml::XmlMemoryBudget budget(wordxml::kXmlLoadBudget);
  // A cell holding only blanks keeps them.
  if (!wordxml::LoadPart(*doc, bytes, partName, pugi::parse_default | pugi::parse_ws_pcdata_single))
    throw OfficeError("文档部件无法读取：" + partName);
  return doc;
}

// Walks in document order; `root` itself is never tested, only what lies below it.
std::vector<pugi::xml_node> ElementsWithAttribute(pugi::xml_node root, const char* attribute,
                                                  const std::string& value) {
  std::vector<pugi::xml_node> found;
  // A loop, not recursion: a damaged sheet may nest deeper than any stack.
  pugi::xml_node node = root.first_child();
  // A pre-order walk: descend into an element's first child, otherwise climb until a node has a
  // next sibling, stopping on returning to `root`.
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

// Keeps the trailing slash, so the result can be passed straight to ResolveTarget as its base
// folder; a name with no slash gives "".
std::string DirectoryOf(const std::string& partName) {
  const size_t slash = partName.rfind('/');
  return slash == std::string::npos ? "" : partName.substr(0, slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a name with no folder gives
// "_rels/name.rels".
std::string RelsPartOf(const std::string& partName) {
  const size_t slash = partName.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : partName.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? partName : partName.substr(slash + 1);
  return dir + "_rels/" + file + ".rels";
}

std::string ResolveTarget(const std::string& baseDir, const std::string& target) {
  // A leading '/' makes the target package-absolute; otherwise it is relative to `baseDir`.
  // Example: base "xl/worksheets/", target "../drawings/d1.xml" gives "xl/drawings/d1.xml".
  std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : baseDir + target;
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(joined);
  while (std::getline(in, piece, '/')) {
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      // A ".." above the package root is dropped rather than escaping it.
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

std::vector<unsigned> CodePoints(const std::string& text) {
  std::vector<unsigned> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte fixes the sequence length (110xxxxx two, 1110xxxx three, 11110xxx four); a
    // stray continuation byte or an invalid lead gives 0.
    int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
    unsigned cp = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // A bad or truncated sequence becomes one 0xFFFD and the walk resumes at the next byte, so one
    // damaged byte never swallows the characters after it.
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

// Any underscore leaves the fast path, since it could begin something that reads like an escape.
bool IsStoredAsTyped(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '_'; });
}

std::string CellStorageText(const std::string& text) {
  if (IsStoredAsTyped(text)) return text;
  const std::string plain = wordxml::XmlSafe(text);
  std::string stored;
  for (size_t i = 0; i < plain.size(); ++i) {
    // A carriage return is written as its escape so the stored text keeps it as typed.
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
      // Skips the rest of the seven-character escape; the loop's ++i steps past its closing
      // underscore.
      i += 6;
    } else {
      text += stored[i];
    }
  }
  return text;
}

std::string StringItemText(pugi::xml_node item) {
  std::string text = item.child("t").text().get();
  // Rich text: the plain <t> and every run's <t> are joined in order before one decode.
  for (pugi::xml_node run : item.children("r")) text += run.child("t").text().get();
  return DecodeStoredText(text);
}

std::optional<CellPosition> ParseCell(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  int column = 0;
  size_t letters = 0;
  while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
    // Letters read as base 26 with no zero digit. Example: "$AB$12" gives column 1*26+2 = 28 and
    // row 12.
    column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    ++i;
    // The letter and digit caps stop the running value before it can overflow; bounds are checked
    // afterwards.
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
  // Anything left over, or a missing letter or digit part, means the text is no cell reference.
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

std::optional<int> ParseRowNumber(const char* text) {
  int row = 0;
  size_t digits = 0;
  for (; *text; ++text) {
    // Rejects any non-digit, and stops after seven digits before the value can overflow.
    if (!std::isdigit(static_cast<unsigned char>(*text)) || ++digits > 7) return std::nullopt;
    row = row * 10 + (*text - '0');
  }
  if (digits == 0 || row < 1 || row > kMaxRows) return std::nullopt;
  return row;
}

int RowOf(pugi::xml_node row) { return row.attribute("r").as_int(); }

int ColumnOfCell(pugi::xml_node cell) {
  int column = 0;
  int letters = 0;
  // Scans up to the first digit; '$' and other non-letters are skipped, and only the first three
  // letters count.
  for (const char* c = cell.attribute("r").value(); *c && !std::isdigit(static_cast<unsigned char>(*c)); ++c)
    if (std::isalpha(static_cast<unsigned char>(*c)) && ++letters <= 3)
      column = column * 26 + (std::toupper(static_cast<unsigned char>(*c)) - 'A' + 1);
  return column;
}

std::string AsciiLower(std::string text) {
  // Each byte goes through std::tolower on its own.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int Utf16Length(const std::vector<unsigned>& points) {
  int length = 0;
  // Code points at or above 0x10000 take a surrogate pair, so they count as two units.
  for (unsigned cp : points) length += cp >= 0x10000 ? 2 : 1;
  return length;
}

std::string Utf16Prefix(const std::vector<unsigned>& points, int units) {
  std::string prefix;
  int used = 0;
  for (unsigned cp : points) {
    used += cp >= 0x10000 ? 2 : 1;
    // Stops before a character that would cross the limit. Example: "a", an emoji and "b" with
    // units 3 count 1 and then 3, then 4 stops, giving "a" and the emoji.
    if (used > units) break;
    AppendUtf8(prefix, cp);
  }
  return prefix;
}

std::string QuotedSheetName(const std::string& name) {
  std::string quoted = "'";
  // Example: Bob's gives 'Bob''s'.
  for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\'' ||
         (static_cast<unsigned char>(c) >= 0x80);
}

std::string RenameSheetReferences(const std::string& formula, const std::string& from, const std::string& to) {
  const std::string quoted = QuotedSheetName(from) + "!";
  const std::string bare = from + "!";
  const std::string replacement = QuotedSheetName(to) + "!";
  std::string result;
  for (size_t i = 0; i < formula.size();) {
    // The quoted form is replaced wherever it occurs; every replacement is written quoted.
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

std::string BaseOfCopyName(const std::string& name) {
  if (name.size() < 4 || name.back() != ')') return name;
  const size_t open = name.rfind(" (");
  // Requires at least one character between " (" and ")"; "Name ()" stays as it is.
  if (open == std::string::npos || open + 3 > name.size() - 1) return name;
  for (size_t i = open + 2; i + 1 < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
  return name.substr(0, open);
}

}  // namespace office::xlsx
