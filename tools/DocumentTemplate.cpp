// Word-processing templates from their descriptions: paragraphs, bookmarks and
// tables, checked against the rules the report generators rely on.
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "ReportTemplates.h"
#include "platform/office/WordXml.h"

namespace report_templates {

namespace {

using pugi::xml_node;
namespace wordxml = office::wordxml;

// Longer names, counted in characters by CharCount, are refused by CheckBookmarkName.
constexpr int kMaxBookmarkName = 40;  // what word processors accept

// The paragraph format a p or cell line asks for; each distinct format becomes one paragraph
// style, so paragraphs carry no direct formatting.
struct Format {
  std::string font;
  // In points; 0, like an empty font, sets nothing in the style and leaves what it is based on.
  double size = 0;
  bool bold = false;
  int alignment = -1;  // -1: the style's
  bool keep = false;   // keeps with the next paragraph or table row (all rows of a kept table but its last)

  // One paragraph style per format.
  bool operator<(const Format& other) const {
    // Compares every field, so formats differing in any one of them get separate styles.
    return std::tie(font, size, bold, alignment, keep) <
           std::tie(other.font, other.size, other.bold, other.alignment, other.keep);
  }
};

// A4 in millimetres, used by TextWidth.
constexpr int kA4WidthMm = 210, kA4HeightMm = 297;
constexpr int kCellPadding = 28;  // twips left and right in a cell: half a millimetre

// A text run, or the start or end of the bookmark that value names.
struct Piece {
  enum Kind { kText, kStart, kEnd } kind;
  std::string value;
};
using Paragraph = std::vector<Piece>;

// Returns format with the line's words and its font and size options applied; options in
// otherOptions are left to the caller, and any other word or option is refused. keep counts on p
// lines only, so on a cell it is an unknown word.
Format Formatted(const Line& line, Format format, const std::set<std::string>& otherOptions) {
  for (const std::string& word : line.words) {
    if (word == "bold") format.bold = true;
    else if (word == "left") format.alignment = 0;
    else if (word == "center") format.alignment = 1;
    else if (word == "right") format.alignment = 2;
    else if (word == "justify") format.alignment = 3;
    else if (word == "keep" && line.keyword == "p") format.keep = true;
    else Refuse(line, "unknown word \"" + word + "\"");
  }
  for (const auto& [key, value] : line.options) {
    if (key == "font") format.font = value;
    else if (key == "size") format.size = Number(line, value);
    else if (!otherOptions.count(key)) Refuse(line, "unknown option \"" + key + "\"");
  }
  return format;
}

// Escapes \n (paragraph), \t (tab), \\, \{ and \}; {name} is an empty
// bookmark, {name=text} a bookmark around a placeholder.
std::vector<Paragraph> Parse(const Line& line, const std::string& text) {
  // Starts with one paragraph so text before any \n has a place; each \n opens the next.
  std::vector<Paragraph> paragraphs(1);
  // Appends to the current paragraph's last text piece, or starts a new one after a bookmark
  // piece, so a run of characters stays one piece.
  auto add = [&](char c) {
    Paragraph& current = paragraphs.back();
    if (current.empty() || current.back().kind != Piece::kText) current.push_back({Piece::kText, ""});
    current.back().value += c;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      // The escaped character is read by advancing i, and a backslash at the very end has none.
      if (++i == text.size()) Refuse(line, "a lone \\ at the end");
      const char escaped = text[i];
      if (escaped == 'n') paragraphs.emplace_back();
      else if (escaped == 't') add('\t');
      else if (escaped == '\\' || escaped == '{' || escaped == '}') add(escaped);
      else Refuse(line, std::string("unknown escape \\") + escaped);
    } else if (c == '{') {
      // The first } after the { closes the bookmark, so name and placeholder cannot hold }, and
      // escapes inside are taken as they stand.
      const size_t close = text.find('}', i);
      if (close == std::string::npos) Refuse(line, "a bookmark without its }");
      const std::string inside = text.substr(i + 1, close - i - 1);
      const size_t equals = inside.find('=');
      // Without = the whole inside is the name, since substr up to npos takes the rest;
      // {total=0.0} gives the name total and the text 0.0.
      const std::string name = inside.substr(0, equals);
      paragraphs.back().push_back({Piece::kStart, name});
      if (equals != std::string::npos) paragraphs.back().push_back({Piece::kText, inside.substr(equals + 1)});
      paragraphs.back().push_back({Piece::kEnd, name});
      // The loop's ++i then steps past the }.
      i = close;
    } else if (c == '}') {
      Refuse(line, "a } without its {");
    } else {
      add(c);
    }
  }
  return paragraphs;
}

// Builds one document body line by line in xml_, tracking the open table and row and the formats
// and bookmarks met so far, then packages it with one paragraph style per format.
class Builder {
 public:
  explicit Builder(const std::string& fileName) : fileName_(fileName) {
    // Removing the blank document's paragraph leaves the section properties as the body's only
    // child; every block is inserted before them, so they stay last.
    xml_.load_string(wordxml::BlankDocumentXml(false).c_str());
    body_ = xml_.child("w:document").child("w:body");
    body_.remove_child("w:p");
  }

  office::Package Build(const std::vector<Line>& lines) {
    // The extension picks the package type, and any other name is refused before a line is read.
    const char* type = EndsWith(".dotx") ? wordxml::kTemplateType
                       : EndsWith(".docx") ? wordxml::kDocumentType
                                           : nullptr;
    if (!type) throw DescriptionError(fileName_ + ": a document is a .dotx or .docx file");
    for (const Line& line : lines) Take(line);
    // last_ is the final line taken, so an unclosed table is reported there.
    if (table_) Refuse(last_, "the table has no end");
    // The block before the section properties is the body's last; an empty body or one ending in a
    // table is refused.
    const xml_node lastBlock = body_.child("w:sectPr").previous_sibling();
    if (!lastBlock || std::string(lastBlock.name()) != "w:p")
      throw DescriptionError("the body must end with a paragraph");
    // The page goes in after every line, and the styles last, once every format used has its id.
    SetPage();
    office::Package package = wordxml::NewPackage(wordxml::Serialize(xml_), type);
    package.Put("word/styles.xml", Styles(package.Get("word/styles.xml")));
    return package;
  }

 private:
  bool EndsWith(const std::string& tail) const {
    // Strictly longer, so a bare ".docx" with no name in front is refused.
    return fileName_.size() > tail.size() && fileName_.compare(fileName_.size() - tail.size(), tail.size(), tail) == 0;
  }

  void Take(const Line& line) {
    last_ = line;
    const std::string& keyword = line.keyword;
    if (keyword == "page") Page(line);
    else if (keyword == "font") Font(line);
    else if (keyword == "p") AddParagraph(line);
    else if (keyword == "table") StartTable(line);
    else if (keyword == "row") AddRow(line);
    else if (keyword == "cell") AddCell(line);
    else if (keyword == "end") EndTable(line);
    else Refuse(line, "unknown keyword \"" + keyword + "\"");
  }

  void Page(const Line& line) {
    if (line.words.size() != 1 || (line.words[0] != "portrait" && line.words[0] != "landscape") || line.hasText)
      Refuse(line, "page portrait or page landscape [margins=<left>,<right>,<top>,<bottom>]");
    // The section properties must still be the body's first child, so no block precedes the page
    // line and table widths are checked against the page as set.
    if (body_.first_child() != body_.child("w:sectPr")) Refuse(line, "the page is set before the body");
    landscape_ = line.words[0] == "landscape";
    for (const auto& [key, value] : line.options) {
      if (key != "margins") Refuse(line, "unknown option \"" + key + "\"");
      std::istringstream list(value);
      // Each margins option replaces the whole list, which must end with four values: left, right,
      // top, bottom.
      margins_.clear();
      for (std::string margin; std::getline(list, margin, ',');) margins_.push_back(Twips(line, margin));
      if (margins_.size() != 4) Refuse(line, "margins=<left>,<right>,<top>,<bottom> in millimetres");
    }
  }

  int TextWidth() const {
    // A4 in twips at 1440 per inch, 25.4 mm: 210 mm gives 11906 and 297 mm 16838, less the left
    // and right margins.
    const int page = static_cast<int>(std::lround((landscape_ ? kA4HeightMm : kA4WidthMm) * 1440 / 25.4));
    return page - margins_[0] - margins_[1];
  }

  void Font(const Line& line) {
    if (line.words.size() != 2 || !line.options.empty() || line.hasText) Refuse(line, "font <name> <size>");
    // Later p and cell lines start from these; lines already written keep their styles.
    defaults_.font = line.words[0];
    defaults_.size = Number(line, line.words[1]);
  }

  void AddParagraph(const Line& line) {
    if (table_) Refuse(line, "a paragraph inside a table (cells carry their own text)");
    const Format format = Formatted(line, defaults_, {});
    WriteParagraphs(line, body_.insert_child_before("w:p", body_.child("w:sectPr")), format);
  }

  void StartTable(const Line& line) {
    if (table_) Refuse(line, "a table inside a table");
    // The last block so far: a table must follow a paragraph, never open the body or touch another
    // table.
    const xml_node before = body_.child("w:sectPr").previous_sibling();
    if (!before) Refuse(line, "the body must start with a paragraph");
    if (std::string(before.name()) == "w:tbl") Refuse(line, "two tables touch: put a paragraph between them");
    widths_.clear();
    const auto found = line.options.find("widths");
    if (found == line.options.end()) Refuse(line, "a table needs widths=<mm>,<mm>,…");
    std::istringstream list(found->second);
    for (std::string width; std::getline(list, width, ',');) widths_.push_back(Twips(line, width));
    int total = 0;
    for (const int width : widths_) total += width;
    // Columns wider in sum than the page's text width are refused, with both lengths given in
    // millimetres.
    if (total > TextWidth())
      Refuse(line, "the columns add up to " + Millimetres(total) + " mm, more than the page's text width of " +
                       Millimetres(TextWidth()) + " mm");
    bool centred = false;
    copied_ = kept_ = false;
    for (const std::string& word : line.words) {
      if (word == "center") centred = true;
      else if (word == "copied") copied_ = true;
      else if (word == "keep") kept_ = true;
      else Refuse(line, "unknown word \"" + word + "\"");
    }
    // Narrow cells of a record table hold three digits at nine points only
    // without the word processor's wide default margins.
    int padding = kCellPadding;
    for (const auto& [key, value] : line.options) {
      if (key == "pad") padding = Twips(line, value);
      else if (key != "widths") Refuse(line, "unknown option \"" + key + "\"");
    }
    if (line.hasText) Refuse(line, "a table takes widths, pad, center, copied and keep only");
    table_ = body_.insert_child_before("w:tbl", body_.child("w:sectPr"));
    wordxml::AddTableFrame(table_, widths_, centred);
    {
      xml_node properties = table_.child("w:tblPr");
      // Cell margins go right after the layout element, both sides set to padding twips.
      xml_node margins = properties.insert_child_after("w:tblCellMar", properties.child("w:tblLayout"));
      for (const char* side : {"w:left", "w:right"}) {
        xml_node margin = margins.append_child(side);
        margin.append_attribute("w:w") = padding;
        margin.append_attribute("w:type") = "dxa";
      }
    }
    tableLine_ = line;
    // Counting bookmarks now lets EndTable see whether this table added any.
    bookmarksBefore_ = bookmarks_.size();
    // No row is open until a row line comes, so a cell straight after table is refused.
    row_ = xml_node();
  }

  void AddRow(const Line& line) {
    if (!table_) Refuse(line, "a row outside a table");
    // The row before must cover every column before a new one starts.
    CheckRowFilled();
    if (line.hasText) Refuse(line, "a row takes height=<mm> and header only");
    const bool header = line.words.size() == 1 && line.words[0] == "header";
    if (!line.words.empty() && !header) Refuse(line, "unknown word \"" + line.words[0] + "\"");
    const xml_node previous = table_.last_child();
    // A header row may follow only the table's own properties or another header row.
    if (header && std::string(previous.name()) == "w:tr" && !previous.child("w:trPr").child("w:tblHeader"))
      Refuse(line, "heading rows are the first rows of their table");
    row_ = table_.append_child("w:tr");
    column_ = 0;
    rowLine_ = line;
    // A row is never torn over two pages: its cells would no longer read across.
    xml_node properties = row_.append_child("w:trPr");
    properties.append_child("w:cantSplit");
    for (const auto& [key, value] : line.options) {
      if (key != "height") Refuse(line, "unknown option \"" + key + "\"");
      xml_node height = properties.append_child("w:trHeight");
      height.append_attribute("w:val") = Twips(line, value);
      // atLeast lets the row grow for its text but never fall below height.
      height.append_attribute("w:hRule") = "atLeast";
    }
    // The office suite repeats a row marked as header at the top of each page the table runs onto.
    if (header) properties.append_child("w:tblHeader");
  }

  void AddCell(const Line& line) {
    if (!row_) Refuse(line, "a cell outside a row");
    const Format format = Formatted(line, defaults_, {"span", "merge"});
    int span = 1;
    if (const auto found = line.options.find("span"); found != line.options.end())
      span = static_cast<int>(Number(line, found->second));
    // Example: in three columns, a cell at column 2 with span 2 would reach column 4 and is
    // refused, as is a span below 1.
    if (span < 1 || column_ + span > static_cast<int>(widths_.size()))
      Refuse(line, "the cell goes beyond the table's " + std::to_string(widths_.size()) + " columns");
    int width = 0;
    // The cell is as wide as the columns it spans together.
    for (int k = column_; k < column_ + span; ++k) width += widths_[static_cast<size_t>(k)];
    column_ += span;
    xml_node cell = row_.append_child("w:tc");
    wordxml::SetCellGeometry(cell, span, width);
    const xml_node properties = cell.child("w:tcPr");
    if (const auto found = line.options.find("merge"); found != line.options.end()) {
      if (found->second != "start" && found->second != "continue") Refuse(line, "merge=start or merge=continue");
      xml_node merge = wordxml::Child(properties, "w:vMerge");
      // start restarts a vertical merge; continue leaves vMerge without a value, joining the cell
      // to the one above, so it holds no text.
      if (found->second == "start") merge.append_attribute("w:val") = "restart";
      else if (line.hasText) Refuse(line, "a continued cell holds no text");
    }
    wordxml::SetVal(properties, "w:vAlign", "center");
    WriteParagraphs(line, cell.append_child("w:p"), format);
  }

  void EndTable(const Line& line) {
    if (!table_) Refuse(line, "an end without a table");
    CheckRowFilled();
    // Any grid problem is reported at the table line.
    if (const std::string problem = wordxml::GridProblem(table_); !problem.empty()) Refuse(tableLine_, problem);
    // Bookmarks added since StartTable belong to this table.
    if (copied_ && bookmarks_.size() != bookmarksBefore_)
      Refuse(tableLine_, "a copied table holds no bookmark (copies would lose it)");
    // Heading rows never stand alone at the foot of a page.
    for (xml_node row = table_.child("w:tr"); row && row.child("w:trPr").child("w:tblHeader");
         row = row.next_sibling("w:tr"))
      for (xml_node cell : row.children("w:tc"))
        for (xml_node paragraph : cell.children("w:p")) KeepWithNext(paragraph);
    // Every row but the last keeps with the next, so the office suite moves a
    // table that fits on a page to the next page rather than tearing it. Only
    // for tables of a fixed size: a table growing a row per member may be
    // longer than a page, and kept whole it would be pushed off the page of
    // its heading and leave that page empty.
    if (kept_) {
      // The heading above a kept table goes with it.
      if (xml_node above = table_.previous_sibling(); std::string(above.name()) == "w:p") KeepWithNext(above);
      // Stops before the last row, which has no next row, so the final row does not keep with what
      // follows the table.
      for (xml_node row = table_.child("w:tr"); row && row.next_sibling("w:tr"); row = row.next_sibling("w:tr"))
        for (xml_node cell : row.children("w:tc"))
          for (xml_node paragraph : cell.children("w:p")) KeepWithNext(paragraph);
    }
    // Clearing both handles ends the table, so the next line may be a paragraph or another table.
    table_ = row_ = xml_node();
  }

  void KeepWithNext(xml_node paragraph) {
    xml_node style = paragraph.child("w:pPr").child("w:pStyle");
    // The style id leads back to its format; every paragraph written here got its id from StyleId,
    // so at() finds it.
    Format key = keyOf_.at(style.attribute("w:val").as_string());
    key.keep = true;
    // The keep variant may be a new style with the next id.
    style.attribute("w:val") = StyleId(key).c_str();
  }

  void CheckRowFilled() {
    // Reported at the row's own line, as the shortfall shows only when the next row or the end
    // arrives.
    if (row_ && column_ != static_cast<int>(widths_.size()))
      Refuse(rowLine_, "the row's cells cover " + std::to_string(column_) + " of " +
                           std::to_string(widths_.size()) + " columns");
  }

  // The line's text as one or more paragraphs, the first being `paragraph`.
  // The format lies in the paragraph's style only: text typed into the
  // paragraph later, or into a row copied from it, then carries none of its own.
  void WriteParagraphs(const Line& line, xml_node paragraph, const Format& format) {
    const std::string style = StyleId(format);
    bool first = true;
    for (const Paragraph& pieces : Parse(line, line.text)) {
      // Each later paragraph goes right after the previous one in the same parent, body or cell.
      if (!first) paragraph = paragraph.parent().insert_child_after("w:p", paragraph);
      first = false;
      // Prepending keeps the properties the paragraph's first child, ahead of runs and bookmarks.
      wordxml::SetVal(paragraph.prepend_child("w:pPr"), "w:pStyle", style);
      for (const Piece& piece : pieces) {
        if (piece.kind == Piece::kText) {
          wordxml::InsertRun(paragraph, xml_node(), wordxml::XmlSafe(piece.value), xml_node());
        } else if (piece.kind == Piece::kStart) {
          CheckBookmarkName(line, piece.value);
          xml_node start = paragraph.append_child("w:bookmarkStart");
          // The id is the count of bookmarks before this one: 0 for the first, 1 for the second.
          start.append_attribute("w:id") = bookmarks_.size();
          start.append_attribute("w:name") = piece.value.c_str();
          bookmarks_.insert(piece.value);
        } else {
          // Parse puts each end right after its start and text in the same paragraph, and each
          // start adds one name, so size() - 1 is the id of the start just written.
          paragraph.append_child("w:bookmarkEnd").append_attribute("w:id") = bookmarks_.size() - 1;
        }
      }
    }
  }

  void CheckBookmarkName(const Line& line, const std::string& name) {
    // Refused when empty, over 40 characters, holding a blank or tab, starting with a digit or
    // underscore, or changed by XmlSafe; a name used earlier in the document is refused too.
    if (name.empty() || wordxml::CharCount(name) > kMaxBookmarkName || name.find_first_of(" \t") != std::string::npos ||
        (name[0] >= '0' && name[0] <= '9') || name[0] == '_' || wordxml::XmlSafe(name) != name)
      Refuse(line, "\"" + name + "\" is no bookmark name");
    if (bookmarks_.count(name)) Refuse(line, "the bookmark \"" + name + "\" is there already");
  }

  void SetPage() {
    pugi::xml_document page;
    // A blank document in the chosen orientation supplies the section properties that replace the
    // body's, still as its last child.
    page.load_string(wordxml::BlankDocumentXml(landscape_).c_str());
    body_.remove_child("w:sectPr");
    xml_node section = body_.append_copy(page.child("w:document").child("w:body").child("w:sectPr"));
    xml_node margins = section.child("w:pgMar");
    margins.attribute("w:left") = margins_[0];
    margins.attribute("w:right") = margins_[1];
    margins.attribute("w:top") = margins_[2];
    margins.attribute("w:bottom") = margins_[3];
  }

  static std::string Millimetres(int twips) {
    std::ostringstream text;
    // Twips to tenths of a millimetre, rounded, shown with one decimal: 11906 twips give 2100
    // tenths, printed 210.
    text << std::lround(twips * 25.4 / 144) / 10.0;
    return text.str();
  }

  // The id of the paragraph style for `key`, made when first asked for.
  std::string StyleId(const Format& key) {
    // try_emplace adds only a new key; V plus the count after adding numbers styles V1, V2 and so
    // on by first use, and keyOf_ maps each id back.
    auto [found, added] = styles_.try_emplace(key, "");
    if (added) {
      found->second = "V" + std::to_string(styles_.size());
      keyOf_[found->second] = key;
    }
    return found->second;
  }

  // The layer's styles with one paragraph style per format the description uses.
  std::string Styles(const std::string& layerStyles) const {
    pugi::xml_document xml;
    xml.load_string(layerStyles.c_str());
    xml_node root = xml.child("w:styles");
    // Text without an alignment of its own starts at the left: justified, a
    // heading wrapped in a narrow cell would be spread over its line.
    root.child("w:docDefaults").child("w:pPrDefault").child("w:pPr").remove_child("w:jc");
    // Tables a report adds take the narrow cell margins of the template's own.
    for (xml_node style : root.children("w:style"))
      if (std::string(style.attribute("w:type").value()) == "table")
        for (const char* side : {"w:left", "w:right"})
          if (xml_node margin = style.child("w:tblPr").child("w:tblCellMar").child(side))
            margin.attribute("w:w") = kCellPadding;
    // styles_ is ordered by Format, so styles are written in that order, not in order of first
    // use.
    for (const auto& [key, id] : styles_) {
      xml_node style = root.append_child("w:style");
      style.append_attribute("w:type") = "paragraph";
      style.append_attribute("w:customStyle") = "1";
      style.append_attribute("w:styleId") = id.c_str();
      wordxml::SetVal(style, "w:name", DescribedName(key));
      wordxml::SetVal(style, "w:basedOn", "Normal");
      // Each style is its own next, so a paragraph typed after one keeps its format.
      wordxml::SetVal(style, "w:next", id);
      wordxml::Child(style, "w:qFormat");
      xml_node pPr = style.append_child("w:pPr");
      if (key.keep) pPr.append_child("w:keepNext");
      if (key.alignment >= 0) {
        // Indexed by alignment as Formatted sets it, 0 to 3; justified is "both" in the XML.
        static const char* const kValues[] = {"left", "center", "right", "both"};
        wordxml::SetVal(pPr, "w:jc", kValues[key.alignment]);
      }
      xml_node rPr = style.append_child("w:rPr");
      if (!key.font.empty()) wordxml::SetFontName(rPr, key.font);
      if (key.bold) wordxml::SetToggle(rPr, "w:b", true);
      if (key.size > 0) wordxml::SetFontSize(rPr, key.size);
    }
    return wordxml::Serialize(xml);
  }

  // A style's name as a laboratory sees it in its office suite: "宋体 9 居中".
  static std::string DescribedName(const Format& key) {
    // Same index order as the alignment values in Styles.
    static const char* const kAlignments[] = {"左", "居中", "右", "两端"};
    std::ostringstream name;
    name << (key.font.empty() ? "正文" : key.font);
    if (key.size > 0) name << " " << key.size;
    if (key.bold) name << " 加粗";
    if (key.alignment >= 0) name << " " << kAlignments[key.alignment];
    if (key.keep) name << " 与下段同页";
    return name.str();
  }

  std::string fileName_;
  pugi::xml_document xml_;
  // table_ and row_ are null while no table or row is open, which AddRow, AddCell and EndTable
  // test.
  xml_node body_, table_, row_;
  std::vector<int> widths_;
  int column_ = 0;
  bool copied_ = false, kept_ = false, landscape_ = false;
  // Left, right, top, bottom in twips until a page line sets them.
  std::vector<int> margins_{wordxml::kMarginSide, wordxml::kMarginSide, wordxml::kMarginTop, wordxml::kMarginTop};
  std::map<Format, std::string> styles_;
  std::map<std::string, Format> keyOf_;
  size_t bookmarksBefore_ = 0;
  // Every bookmark name so far in the document, used to refuse repeats and to number ids.
  std::set<std::string> bookmarks_;
  Format defaults_;
  // The lines that errors found later are reported at.
  Line last_, tableLine_, rowLine_;
};

}  // namespace

office::Package BuildDocument(const std::vector<Line>& lines, const std::string& fileName) {
  // A fresh Builder per document, so styles, bookmarks and page settings never carry over from one
  // to the next.
  return Builder(fileName).Build(lines);
}

}  // namespace report_templates
