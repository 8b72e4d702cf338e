#include "ReportTemplates.h"

#include <gtest/gtest.h>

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

}  // namespace

TEST(ReportTemplatesTest, ChinaHoldsItsFifteenBookmarksOutsideThePlaceholderTable) {
  const std::string path = platform::ProgramDirectory() + "Doc/China.dotx";
  const office::Package package = office::Package::Read(path);
  EXPECT_NE(package.Get("[Content_Types].xml").find(office::wordxml::kTemplateType), std::string::npos);

  DocxDocument document = DocxDocument::FromTemplate(path);
  std::vector<std::string> names = document.BookmarkNames();
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"回弹仪编号", "回弹仪证号", "委托单位", "工程名称", "报告日期",
                                       "报告编号",   "施工单位",   "施工日期", "检测依据", "检测日期",
                                       "检测单位",   "监理单位",   "监督单位", "设计单位", "输送方式"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  ASSERT_EQ(document.TableCount(), 2);
  const std::vector<std::string> kinds = document.BlockKinds();
  EXPECT_EQ(kinds.front(), "p");
  EXPECT_EQ(kinds.back(), "p");
  for (int t = 1; t <= 2; ++t) EXPECT_EQ(document.GridProblem(document.Table(t)), "");

  // The report deletes the placeholder and writes every bookmark afterwards.
  document.DeleteTable(document.Table(2));
  EXPECT_EQ(document.BookmarkNames().size(), 15u);
  const office::TableId members = document.AddTableAtSelection(5, 7);
  EXPECT_EQ(document.BlockKinds(), (std::vector<std::string>{"p", "p", "t", "p", "p", "t", "p", "p", "p", "p"}));
  for (const std::string& name : expected) document.SetBookmarkText(name, name + "值");
  EXPECT_EQ(document.BookmarkText("报告日期"), "报告日期值");
  EXPECT_EQ(document.RowCount(members), 5);
}

TEST(ReportTemplatesTest, ADescriptionComesThroughWithItsCellsAndFormats) {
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
  const fs::path path = fs::temp_directory_path() / "velmora-template-fixture.docx";
  package.Write(path.string());
  const DocxDocument document = DocxDocument::Open(path.string());
  fs::remove(path);
  const auto paragraphs = document.Paragraphs();
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0].text, "  标题 —");
  EXPECT_EQ(paragraphs[0].alignment, 1);
  EXPECT_EQ(paragraphs[0].format.fontName, "黑体");
  EXPECT_EQ(paragraphs[0].format.size, 16);
  EXPECT_TRUE(paragraphs[0].format.bold);
  EXPECT_EQ(document.BookmarkText("题目"), "—");
  const office::TableId table = document.Table(1);
  EXPECT_EQ(document.CellText(table, 1, 1), " a\tb\rc");
  EXPECT_EQ(document.CellGridSpan(table, 1, 1), 2);
  EXPECT_EQ(document.CellText(table, 2, 2), "{y}");
  EXPECT_TRUE(document.CellContinuesMerge(table, 2, 3));
  EXPECT_EQ(document.GridProblem(table), "");
  EXPECT_NE(package.Get("word/document.xml").find("w:orient=\"landscape\""), std::string::npos);
}

TEST(ReportTemplatesTest, ADescriptionBreakingTheRulesIsRefused) {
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
  };
  for (const auto& c : cases) EXPECT_THROW(BuildTemplate(c.description, c.fileName), DescriptionError) << c.what;
  try {
    BuildTemplate(Header("p\n\n# comment\np | {a}\np | {a}\n"), "a.dotx");
    FAIL();
  } catch (const DescriptionError& error) {
    EXPECT_NE(std::string(error.what()).find("line 6"), std::string::npos) << error.what();
  }
}
