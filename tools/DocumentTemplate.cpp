// Word-processing templates from their descriptions: paragraphs, bookmarks and
// tables, checked against the rules the report generators rely on.
#include <pugixml.hpp>

#include <set>
#include <sstream>

#include "ReportTemplates.h"
#include "platform/office/WordXml.h"

namespace report_templates {

namespace {

using pugi::xml_node;
namespace wordxml = office::wordxml;

constexpr int kMaxBookmarkName = 40;  // what word processors accept

struct Format {
  std::string font;
  double size = 0;
  bool bold = false;
  int alignment = -1;  // -1: the style's
};

struct Piece {
  enum Kind { kText, kStart, kEnd } kind;
  std::string value;
};
using Paragraph = std::vector<Piece>;

Format Formatted(const Line& line, Format format, const std::set<std::string>& otherOptions) {
  for (const std::string& word : line.words) {
    if (word == "bold") format.bold = true;
    else if (word == "left") format.alignment = 0;
    else if (word == "center") format.alignment = 1;
    else if (word == "right") format.alignment = 2;
    else if (word == "justify") format.alignment = 3;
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
  std::vector<Paragraph> paragraphs(1);
  auto add = [&](char c) {
    Paragraph& current = paragraphs.back();
    if (current.empty() || current.back().kind != Piece::kText) current.push_back({Piece::kText, ""});
    current.back().value += c;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      if (++i == text.size()) Refuse(line, "a lone \\ at the end");
      const char escaped = text[i];
      if (escaped == 'n') paragraphs.emplace_back();
      else if (escaped == 't') add('\t');
      else if (escaped == '\\' || escaped == '{' || escaped == '}') add(escaped);
      else Refuse(line, std::string("unknown escape \\") + escaped);
    } else if (c == '{') {
      const size_t close = text.find('}', i);
      if (close == std::string::npos) Refuse(line, "a bookmark without its }");
      const std::string inside = text.substr(i + 1, close - i - 1);
      const size_t equals = inside.find('=');
      const std::string name = inside.substr(0, equals);
      paragraphs.back().push_back({Piece::kStart, name});
      if (equals != std::string::npos) paragraphs.back().push_back({Piece::kText, inside.substr(equals + 1)});
      paragraphs.back().push_back({Piece::kEnd, name});
      i = close;
    } else if (c == '}') {
      Refuse(line, "a } without its {");
    } else {
      add(c);
    }
  }
  return paragraphs;
}

class Builder {
 public:
  explicit Builder(const std::string& fileName) : fileName_(fileName) {
    xml_.load_string(wordxml::BlankDocumentXml(false).c_str());
    body_ = xml_.child("w:document").child("w:body");
    body_.remove_child("w:p");
  }

  office::Package Build(const std::vector<Line>& lines) {
    const char* type = EndsWith(".dotx") ? wordxml::kTemplateType
                       : EndsWith(".docx") ? wordxml::kDocumentType
                                           : nullptr;
    if (!type) throw DescriptionError(fileName_ + ": a document is a .dotx or .docx file");
    for (const Line& line : lines) Take(line);
    if (table_) Refuse(last_, "the table has no end");
    const xml_node lastBlock = body_.child("w:sectPr").previous_sibling();
    if (!lastBlock || std::string(lastBlock.name()) != "w:p")
      throw DescriptionError("the body must end with a paragraph");
    SetPage();
    return wordxml::NewPackage(wordxml::Serialize(xml_), type);
  }

 private:
  bool EndsWith(const std::string& tail) const {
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
    if (line.words.size() != 1 || (line.words[0] != "portrait" && line.words[0] != "landscape") ||
        !line.options.empty() || line.hasText)
      Refuse(line, "page portrait or page landscape");
    landscape_ = line.words[0] == "landscape";
  }

  void Font(const Line& line) {
    if (line.words.size() != 2 || !line.options.empty() || line.hasText) Refuse(line, "font <name> <size>");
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
    const xml_node before = body_.child("w:sectPr").previous_sibling();
    if (!before) Refuse(line, "the body must start with a paragraph");
    if (std::string(before.name()) == "w:tbl") Refuse(line, "two tables touch: put a paragraph between them");
    widths_.clear();
    const auto found = line.options.find("widths");
    if (found == line.options.end()) Refuse(line, "a table needs widths=<mm>,<mm>,…");
    std::istringstream list(found->second);
    for (std::string width; std::getline(list, width, ',');) widths_.push_back(Twips(line, width));
    bool centred = false;
    copied_ = false;
    for (const std::string& word : line.words) {
      if (word == "center") centred = true;
      else if (word == "copied") copied_ = true;
      else Refuse(line, "unknown word \"" + word + "\"");
    }
    if (line.options.size() != 1 || line.hasText) Refuse(line, "a table takes widths, center and copied only");
    table_ = body_.insert_child_before("w:tbl", body_.child("w:sectPr"));
    wordxml::AddTableFrame(table_, widths_, centred);
    tableLine_ = line;
    bookmarksBefore_ = bookmarks_.size();
    row_ = xml_node();
  }

  void AddRow(const Line& line) {
    if (!table_) Refuse(line, "a row outside a table");
    CheckRowFilled();
    if (!line.words.empty() || line.hasText) Refuse(line, "a row takes height=<mm> only");
    row_ = table_.append_child("w:tr");
    column_ = 0;
    rowLine_ = line;
    for (const auto& [key, value] : line.options) {
      if (key != "height") Refuse(line, "unknown option \"" + key + "\"");
      xml_node height = row_.append_child("w:trPr").append_child("w:trHeight");
      height.append_attribute("w:val") = Twips(line, value);
      height.append_attribute("w:hRule") = "atLeast";
    }
  }

  void AddCell(const Line& line) {
    if (!row_) Refuse(line, "a cell outside a row");
    const Format format = Formatted(line, defaults_, {"span", "merge"});
    int span = 1;
    if (const auto found = line.options.find("span"); found != line.options.end())
      span = static_cast<int>(Number(line, found->second));
    if (span < 1 || column_ + span > static_cast<int>(widths_.size()))
      Refuse(line, "the cell goes beyond the table's " + std::to_string(widths_.size()) + " columns");
    int width = 0;
    for (int k = column_; k < column_ + span; ++k) width += widths_[static_cast<size_t>(k)];
    column_ += span;
    xml_node cell = row_.append_child("w:tc");
    wordxml::SetCellGeometry(cell, span, width);
    const xml_node properties = cell.child("w:tcPr");
    if (const auto found = line.options.find("merge"); found != line.options.end()) {
      if (found->second != "start" && found->second != "continue") Refuse(line, "merge=start or merge=continue");
      xml_node merge = wordxml::Child(properties, "w:vMerge");
      if (found->second == "start") merge.append_attribute("w:val") = "restart";
      else if (line.hasText) Refuse(line, "a continued cell holds no text");
    }
    wordxml::SetVal(properties, "w:vAlign", "center");
    WriteParagraphs(line, cell.append_child("w:p"), format);
  }

  void EndTable(const Line& line) {
    if (!table_) Refuse(line, "an end without a table");
    CheckRowFilled();
    if (const std::string problem = wordxml::GridProblem(table_); !problem.empty()) Refuse(tableLine_, problem);
    if (copied_ && bookmarks_.size() != bookmarksBefore_)
      Refuse(tableLine_, "a copied table holds no bookmark (copies would lose it)");
    table_ = row_ = xml_node();
  }

  void CheckRowFilled() {
    if (row_ && column_ != static_cast<int>(widths_.size()))
      Refuse(rowLine_, "the row's cells cover " + std::to_string(column_) + " of " +
                           std::to_string(widths_.size()) + " columns");
  }

  // The line's text as one or more paragraphs, the first being `paragraph`.
  void WriteParagraphs(const Line& line, xml_node paragraph, const Format& format) {
    pugi::xml_document holder;
    xml_node rPr = holder.append_child("w:rPr");
    if (!format.font.empty()) wordxml::SetFontName(rPr, format.font);
    if (format.bold) wordxml::SetToggle(rPr, "w:b", true);
    if (format.size > 0) wordxml::SetFontSize(rPr, format.size);
    bool first = true;
    for (const Paragraph& pieces : Parse(line, line.text)) {
      if (!first) paragraph = paragraph.parent().insert_child_after("w:p", paragraph);
      first = false;
      if (format.alignment >= 0) wordxml::SetAlignment(paragraph, format.alignment);
      if (rPr.first_child()) {
        xml_node mark = wordxml::Child(paragraph.child("w:pPr") ? paragraph.child("w:pPr")
                                                                : paragraph.prepend_child("w:pPr"),
                                       "w:rPr");
        for (xml_node child : rPr.children()) mark.append_copy(child);
      }
      for (const Piece& piece : pieces) {
        if (piece.kind == Piece::kText) {
          wordxml::InsertRun(paragraph, xml_node(), wordxml::XmlSafe(piece.value), rPr);
        } else if (piece.kind == Piece::kStart) {
          CheckBookmarkName(line, piece.value);
          xml_node start = paragraph.append_child("w:bookmarkStart");
          start.append_attribute("w:id") = bookmarks_.size();
          start.append_attribute("w:name") = piece.value.c_str();
          bookmarks_.insert(piece.value);
        } else {
          paragraph.append_child("w:bookmarkEnd").append_attribute("w:id") = bookmarks_.size() - 1;
        }
      }
    }
  }

  void CheckBookmarkName(const Line& line, const std::string& name) {
    if (name.empty() || wordxml::CharCount(name) > kMaxBookmarkName || name.find_first_of(" \t") != std::string::npos ||
        (name[0] >= '0' && name[0] <= '9') || name[0] == '_' || wordxml::XmlSafe(name) != name)
      Refuse(line, "\"" + name + "\" is no bookmark name");
    if (bookmarks_.count(name)) Refuse(line, "the bookmark \"" + name + "\" is there already");
  }

  void SetPage() {
    pugi::xml_document page;
    page.load_string(wordxml::BlankDocumentXml(landscape_).c_str());
    body_.remove_child("w:sectPr");
    body_.append_copy(page.child("w:document").child("w:body").child("w:sectPr"));
  }

  std::string fileName_;
  pugi::xml_document xml_;
  xml_node body_, table_, row_;
  std::vector<int> widths_;
  int column_ = 0;
  bool copied_ = false, landscape_ = false;
  size_t bookmarksBefore_ = 0;
  std::set<std::string> bookmarks_;
  Format defaults_;
  Line last_, tableLine_, rowLine_;
};

}  // namespace

office::Package BuildDocument(const std::vector<Line>& lines, const std::string& fileName) {
  return Builder(fileName).Build(lines);
}

}  // namespace report_templates
