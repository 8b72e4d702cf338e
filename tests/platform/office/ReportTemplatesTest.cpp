/*
 * Checks report_templates::BuildTemplate, which turns a line-based description (a kind line, then
 * page, font, p, table, row, cell and end lines) into a word-processing package. It also checks
 * the shipped China.dotx through DocxDocument. Results are read back through DocxDocument, or by
 * parsing document.xml and styles.xml with pugixml. KeptParagraphs resolves a paragraph's style to
 * tell whether it keeps with the next block. Broken descriptions must throw DescriptionError, and
 * the message must name the offending line.
 */
#include "ReportTemplates.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProgramDirectory.h"
#include "platform/office/DocxDocument.h"
#include "platform/office/WordXml.h"

namespace fs = std::filesystem;
using office::DocxDocument;
using report_templates::BuildTemplate;
using report_templates::DescriptionError;

namespace {

std::string Header(const std::string& body) { return "document\n" + body; }

// A built template's body, and whether a paragraph's style keeps it with the next.
class KeptParagraphs {
 public:
  // A package lacking either part makes Package::Get throw OfficeError here.
  explicit KeptParagraphs(const office::Package& package) {
    body_.load_string(package.Get("word/document.xml").c_str());
    styles_.load_string(package.Get("word/styles.xml").c_str());
  }
  pugi::xml_node Body() const { return body_.child("w:document").child("w:body"); }
  // Only the style named in w:pPr/w:pStyle is consulted, not formatting set on the paragraph
  // itself. With no pStyle the id is empty, no style matches, and the result is false.
  bool Keeps(pugi::xml_node paragraph) const {
    const std::string id = paragraph.select_node("w:pPr/w:pStyle").node().attribute("w:val").value();
    return static_cast<bool>(
        styles_.select_node(("//w:style[@w:styleId='" + id + "']/w:pPr/w:keepNext").c_str()).node());
  }

 private:
  pugi::xml_document body_, styles_;
};

}  // namespace

TEST(ReportTemplatesTest, ChinaHoldsItsFifteenBookmarksOutsideThePlaceholderTable) {
  // ProgramDirectory() is joined to "Doc/China.dotx" without a separator.
  const std::string path = platform::ProgramDirectory() + "Doc/China.dotx";
  const office::Package package = office::Package::Read(path);
  // The content-types part must carry the template type.
  EXPECT_NE(package.Get("[Content_Types].xml").find(office::wordxml::kTemplateType), std::string::npos);

  DocxDocument document = DocxDocument::FromTemplate(path);
  std::vector<std::string> names = document.BookmarkNames();
  // Both lists are sorted, so the order of the bookmarks in the document does not matter.
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"回弹仪编号", "回弹仪证号", "委托单位", "工程名称", "报告日期",
                                       "报告编号",   "施工单位",   "施工日期", "检测依据", "检测日期",
                                       "检测单位",   "监理单位",   "监督单位", "设计单位", "输送方式"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // ASSERT stops the test here, because Table(2) is used below.
  ASSERT_EQ(document.TableCount(), 2);
  const std::vector<std::string> kinds = document.BlockKinds();
  // The body starts and ends with a paragraph, the same rule BuildTemplate enforces.
  EXPECT_EQ(kinds.front(), "p");
  EXPECT_EQ(kinds.back(), "p");
  for (int t = 1; t <= 2; ++t) EXPECT_EQ(document.GridProblem(document.Table(t)), "");

  // The report deletes the placeholder and writes every bookmark afterwards.
  document.DeleteTable(document.Table(2));
  // All 15 bookmarks survive deleting the placeholder, because none lies inside it.
  EXPECT_EQ(document.BookmarkNames().size(), 15u);
  const office::TableId members = document.AddTableAtSelection(5, 7);
  EXPECT_EQ(document.BlockKinds(), (std::vector<std::string>{"p", "p", "t", "p", "p", "t", "p", "p", "p", "p"}));
  for (const std::string& name : expected) document.SetBookmarkText(name, name + "值");
  EXPECT_EQ(document.BookmarkText("报告日期"), "报告日期值");
  // The first argument of AddTableAtSelection is the row count.
  EXPECT_EQ(document.RowCount(members), 5);
}

TEST(ReportTemplatesTest, ADescriptionComesThroughWithItsCellsAndFormats) {
  // One blank after "|" is a separator, so "|   标题" keeps two blanks. "{题目=—}" makes a bookmark 题目
  // whose text is "—". "\t", "\n", "\{" and "\}" are escapes.
  const office::Package package = BuildTemplate(Header(R"(page landscape
font 宋体 12
p center bold font=黑体 size=16 |   标题 {题目=—}
table widths=20,20,20
row height=8
cell span=2 |  a\tb\nc
cell merge=start | 合并
row
cell | x
cell | \{y\}
cell merge=continue
end
p
)"),
                                                "Fixture.docx");
  // The package goes to disk and is reopened with DocxDocument::Open, so the file itself is what
  // gets checked.
  const fs::path path = fs::temp_directory_path() / "velmora-template-fixture.docx";
  package.Write(path.string());
  const DocxDocument document = DocxDocument::Open(path.string());
  fs::remove(path);
  const auto paragraphs = document.Paragraphs();
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0].text, "  标题 —");
  // The format lies in the paragraph's style, none on the paragraph or its text.
  EXPECT_EQ(paragraphs[0].format.fontName, "");
  EXPECT_EQ(paragraphs[0].format.size, 0);
  EXPECT_FALSE(paragraphs[0].format.bold);
  pugi::xml_document body, styles;
  body.load_string(package.Get("word/document.xml").c_str());
  styles.load_string(package.Get("word/styles.xml").c_str());
  // No run properties and no paragraph alignment appear in the body itself.
  EXPECT_EQ(body.select_nodes("//w:r/w:rPr").size(), 0u);
  EXPECT_EQ(body.select_nodes("//w:pPr/w:rPr").size(), 0u);
  EXPECT_EQ(body.select_nodes("//w:pPr/w:jc").size(), 0u);
  // Follows the pStyle id of the first paragraph matching the XPath to its w:style node. An empty
  // id fails the check and yields a null node.
  auto style = [&](const char* paragraphPath) {
    const std::string id =
        body.select_node((std::string(paragraphPath) + "/w:pPr/w:pStyle").c_str()).node().attribute("w:val").value();
    EXPECT_FALSE(id.empty()) << paragraphPath;
    return styles.select_node(("//w:style[@w:styleId='" + id + "']").c_str()).node();
  };
  const pugi::xml_node title = style("/w:document/w:body/w:p[1]");
  EXPECT_STREQ(title.select_node("w:pPr/w:jc").node().attribute("w:val").value(), "center");
  EXPECT_STREQ(title.select_node("w:rPr/w:rFonts").node().attribute("w:eastAsia").value(), "黑体");
  // w:sz counts half-points: size=16 gives "32", and the default 12 gives "24" below.
  EXPECT_STREQ(title.select_node("w:rPr/w:sz").node().attribute("w:val").value(), "32");
  EXPECT_TRUE(title.select_node("w:rPr/w:b").node());
  const pugi::xml_node cell = style("//w:tc[1]/w:p[1]");
  // The cell's paragraph takes the defaults from "font 宋体 12".
  EXPECT_STREQ(cell.select_node("w:rPr/w:rFonts").node().attribute("w:eastAsia").value(), "宋体");
  EXPECT_STREQ(cell.select_node("w:rPr/w:sz").node().attribute("w:val").value(), "24");
  EXPECT_FALSE(cell.select_node("w:rPr/w:b").node());
  // Rows never split; the table is not kept together unless asked.
  EXPECT_EQ(body.select_nodes("//w:tr/w:trPr/w:cantSplit").size(), 2u);
  EXPECT_FALSE(cell.select_node("w:pPr/w:keepNext").node());
  EXPECT_EQ(document.BookmarkText("题目"), "—");
  const office::TableId table = document.Table(1);
  // One leading blank goes as the separator, "\t" becomes a tab, and the "\n" break reads back as
  // "\r".
  EXPECT_EQ(document.CellText(table, 1, 1), " a\tb\rc");
  // span=2 makes the first cell cover grid columns 1–2, so the merge=start cell sits in column 3.
  EXPECT_EQ(document.CellGridSpan(table, 1, 1), 2);
  EXPECT_EQ(document.CellText(table, 2, 2), "{y}");
  // Row 2's third cell continues the vertical merge started in row 1, column 3.
  EXPECT_TRUE(document.CellContinuesMerge(table, 2, 3));
  EXPECT_EQ(document.GridProblem(table), "");
  EXPECT_NE(package.Get("word/document.xml").find("w:orient=\"landscape\""), std::string::npos);
}

TEST(ReportTemplatesTest, ADescriptionBreakingTheRulesIsRefused) {
  // A valid two-column table; each case puts it somewhere the rules forbid.
  const std::string table = "table widths=20,20\nrow\ncell | a\ncell | b\nend\n";
  const struct {
    const char* what;
    std::string description;
    std::string fileName;
  } cases[] = {
      {"body starting with a table", Header(table + "p\n"), "a.dotx"},
      {"body ending with a table", Header("p\n" + table), "a.dotx"},
      {"tables touching", Header("p\n" + table + table + "p\n"), "a.dotx"},
      {"row not filled", Header("p\ntable widths=20,20\nrow\ncell | a\nend\np\n"), "a.dotx"},
      {"row overfilled", Header("p\ntable widths=20,20\nrow\ncell span=3 | a\nend\np\n"), "a.dotx"},
      {"continuation without start",
       Header("p\ntable widths=20,20\nrow\ncell | a\ncell | b\nrow\ncell merge=continue\ncell\nend\np\n"), "a.dotx"},
      {"text in a continuation",
       Header("p\ntable widths=20\nrow\ncell merge=start | a\nrow\ncell merge=continue | b\nend\np\n"), "a.dotx"},
      {"bookmark twice", Header("p | {a}\np | {a}\n"), "a.dotx"},
      {"bookmark with a blank", Header("p | {a b}\n"), "a.dotx"},
      {"bookmark in a copied table", Header("p\ntable widths=20 copied\nrow\ncell | {a}\nend\np\n"), "a.dotx"},
      {"unclosed bookmark", Header("p | {a\n"), "a.dotx"},
      {"table without end", Header("p\ntable widths=20\nrow\ncell\n"), "a.dotx"},
      {"unknown keyword", Header("para | x\n"), "a.dotx"},
      {"unknown option", Header("p colour=red | x\n"), "a.dotx"},
      {"unknown kind", "presentation\np\n", "a.dotx"},
      {"wrong extension", Header("p\n"), "a.xlsx"},
      {"empty", "# nothing\n", "a.dotx"},
      {"heading row after a body row",
       Header("p\ntable widths=20\nrow\ncell | a\nrow header\ncell | b\nend\np\n"), "a.dotx"},
      {"page after the body", Header("p\npage landscape\n"), "a.dotx"},
      {"three margins", Header("page portrait margins=10,10,10\np\n"), "a.dotx"},
  };
  // c.what names the case that was accepted.
  for (const auto& c : cases) EXPECT_THROW(BuildTemplate(c.description, c.fileName), DescriptionError) << c.what;
  try {
    BuildTemplate(Header("p\n\n# comment\np | {a}\np | {a}\n"), "a.dotx");
    FAIL();
  } catch (const DescriptionError& error) {
    EXPECT_NE(std::string(error.what()).find("line 6"), std::string::npos) << error.what();
  }
}

// A table wider than the page's text would run off the paper in the office suite.
TEST(ReportTemplatesTest, ATableWiderThanThePageTextIsRefusedWithItsLine) {
  // Widths are in millimetres. With default margins of 31.75 mm, portrait A4 leaves 210 − 63.5 =
  // 146.5 mm: 100 + 46.5 fits exactly, while 100 + 47 does not. A sum equal to the text width is
  // accepted.
  const struct {
    const char* page;
    const char* widths;
    bool fits;
  } cases[] = {
      {"page portrait", "100,46.5", true},                         // 210 - 2 × 31.75
      {"page portrait", "100,47", false},
      {"page landscape", "200,33.5", true},                        // 297 - 2 × 31.75
      {"page landscape", "200,34", false},
      {"page landscape margins=15,15,15,15", "200,67", true},     // 297 - 30
      {"page portrait margins=20,10,15,15", "150,30.5", false},    // 210 - 30
  };
  for (const auto& c : cases) {
    const std::string description = Header(std::string(c.page) + "\np\ntable widths=" + c.widths +
                                           "\nrow\ncell | a\ncell | b\nend\np\n");
    if (c.fits) {
      EXPECT_NO_THROW(BuildTemplate(description, "a.dotx")) << c.page << " " << c.widths;
      continue;
    }
    try {
      BuildTemplate(description, "a.dotx");
      ADD_FAILURE() << c.page << " " << c.widths;
    } catch (const DescriptionError& error) {
      // rfind(…, 0) == 0 means the message starts with that prefix.
      EXPECT_EQ(std::string(error.what()).rfind("line 4: the columns add up to", 0), 0u) << error.what();
    }
  }
}

// A kept table moves whole to the next page rather than tearing: every row but
// the last keeps with the next, and so does the heading above it; heading rows
// repeat where a table must run on.
TEST(ReportTemplatesTest, AKeptTableKeepsItsRowsAndItsHeadingTogether) {
  // "keep" on the table asks for it to stay whole; "keep" on "下方" asks that paragraph to keep with
  // the next.
  const office::Package package = BuildTemplate(Header(R"(p center | 标题
table widths=20,20 keep
row header
cell | 甲
cell | 乙
row
cell | 1
cell | 2
row
cell | 3
cell | 4
end
p keep | 下方
p
)"),
                                                "a.dotx");
  const KeptParagraphs built(package);
  auto keeps = [&](pugi::xml_node paragraph) { return built.Keeps(paragraph); };
  const pugi::xml_node root = built.Body();
  const std::vector<pugi::xml_node> paragraphs = [&] {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node p : root.children("w:p")) found.push_back(p);
    return found;
  }();
  // Three body paragraphs: the title, "下方" and the closing empty p.
  ASSERT_EQ(paragraphs.size(), 3u);
  // The heading above a kept table keeps with it without its own "keep"; "下方" keeps because it
  // asks to; the last paragraph does not.
  EXPECT_TRUE(keeps(paragraphs[0]));
  EXPECT_TRUE(keeps(paragraphs[1]));
  EXPECT_FALSE(keeps(paragraphs[2]));
  const pugi::xml_node table = root.child("w:tbl");
  int row = 0;
  for (pugi::xml_node tr : table.children("w:tr")) {
    ++row;
    EXPECT_TRUE(tr.child("w:trPr").child("w:cantSplit")) << row;
    EXPECT_EQ(static_cast<bool>(tr.child("w:trPr").child("w:tblHeader")), row == 1) << row;
    // Rows 1 and 2 keep with the next row; row 3, the last, keeps nothing.
    for (pugi::xml_node tc : tr.children("w:tc")) EXPECT_EQ(keeps(tc.child("w:p")), row < 3) << row;
  }
}

// A table growing a row per member may outgrow a page: it is not kept, so
// only its heading rows hold to the first row below them, and the rows added
// later in the format of a member row keep nothing.
TEST(ReportTemplatesTest, AnUnkeptTableHoldsOnlyItsHeadingRowsToTheRowBelow) {
  // The title needs its own "keep" here, because the table is not kept.
  const office::Package package = BuildTemplate(Header(R"(p center keep | 标题
table widths=20,20
row header
cell | 甲
cell | 乙
row header
cell | 丙
cell | 丁
row
cell | 1
cell | 2
row
cell | 3
cell | 4
end
p
)"),
                                                "a.dotx");
  const KeptParagraphs built(package);
  auto keeps = [&](pugi::xml_node paragraph) { return built.Keeps(paragraph); };
  const pugi::xml_node root = built.Body();
  EXPECT_TRUE(keeps(root.child("w:p")));
  int row = 0;
  for (pugi::xml_node tr : root.child("w:tbl").children("w:tr")) {
    ++row;
    EXPECT_TRUE(tr.child("w:trPr").child("w:cantSplit")) << row;
    // Both heading rows repeat, and their cells keep with the next row, so the headings stay with
    // row 3. Rows 3 and 4 keep nothing.
    EXPECT_EQ(static_cast<bool>(tr.child("w:trPr").child("w:tblHeader")), row <= 2) << row;
    for (pugi::xml_node tc : tr.children("w:tc")) EXPECT_EQ(keeps(tc.child("w:p")), row <= 2) << row;
  }
}
