#include "platform/office/DocxDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/office/WordXml.h"

namespace fs = std::filesystem;
using office::DocxDocument;
using office::OfficeError;
using office::TableId;

namespace {

class DocxDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velmora-docx-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A template whose body is `bodyXml`, written as .dotx.
  std::string Template(const std::string& bodyXml) const {
    const std::string document =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w=")" +
        std::string(office::wordxml::kMainNamespace) + R"("><w:body>)" + bodyXml +
        R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800"/></w:sectPr></w:body></w:document>)";
    const std::string path = Path("template.dotx");
    office::wordxml::NewPackage(document, office::wordxml::kTemplateType).Write(path);
    return path;
  }

  // Saves and reads back: what a later reader sees.
  DocxDocument Reopened(const DocxDocument& document) const {
    const std::string path = Path("saved.docx");
    document.Save(path);
    return DocxDocument::Open(path);
  }

  // Every cell's text of every table, and the grids: what must survive a save.
  static std::string Content(const DocxDocument& document) {
    std::string all;
    for (const auto& paragraph : document.Paragraphs()) all += paragraph.text + "|";
    for (const auto& name : document.BookmarkNames()) all += name + "=" + document.BookmarkText(name) + "|";
    for (int t = 1; t <= document.TableCount(); ++t) {
      const TableId table = document.Table(t);
      EXPECT_EQ(document.GridProblem(table), "") << "table " << t;
      for (int r = 1; r <= document.RowCount(table); ++r) {
        for (int c = 1; c <= document.CellCount(table, r); ++c) {
          if (document.CellContinuesMerge(table, r, c)) all += "^";
          else all += document.CellText(table, r, c) + "/" + std::to_string(document.CellGridSpan(table, r, c));
          all += ";";
        }
        all += "\n";
      }
    }
    return all;
  }

  void ExpectSurvivesSave(const DocxDocument& document) const {
    EXPECT_EQ(Content(Reopened(document)), Content(document));
  }

  fs::path dir_;
};

constexpr const char* kRun = R"(<w:r><w:rPr><w:rFonts w:ascii="黑体" w:hAnsi="黑体" w:eastAsia="黑体"/><w:b/><w:sz w:val="28"/></w:rPr><w:t>)";

}  // namespace

TEST_F(DocxDocumentTest, ATemplateBecomesADocumentAndTheTemplateIsOnlyRead) {
  const std::string path = Template(R"(<w:p><w:r><w:t>报告</w:t></w:r></w:p>)");
  const auto before = fs::last_write_time(path);
  DocxDocument document = DocxDocument::FromTemplate(path);
  document.Save(Path("out.docx"));
  EXPECT_EQ(fs::last_write_time(path), before);
  const office::Package saved = office::Package::Read(Path("out.docx"));
  EXPECT_NE(saved.Get("[Content_Types].xml").find(office::wordxml::kDocumentType), std::string::npos);
  EXPECT_EQ(saved.Get("[Content_Types].xml").find("template.main"), std::string::npos);
  EXPECT_EQ(DocxDocument::Open(Path("out.docx")).Paragraphs().at(0).text, "报告");
}

TEST_F(DocxDocumentTest, WhatIsNoWordDocumentIsRefused) {
  EXPECT_THROW(DocxDocument::FromTemplate(Path("missing.dotx")), OfficeError);
  office::Package sheet = office::wordxml::NewPackage("<w:document/>", "application/xml");
  sheet.Write(Path("other.dotx"));
  EXPECT_THROW(DocxDocument::FromTemplate(Path("other.dotx")), OfficeError);
}

TEST_F(DocxDocumentTest, BookmarkTextReplacesEverythingItEncloses) {
  // A bookmark over two runs of different formats and a second paragraph.
  DocxDocument document = DocxDocument::FromTemplate(Template(
      std::string(R"(<w:p><w:r><w:t>工程：</w:t></w:r><w:bookmarkStart w:id="3" w:name="工程名称"/>)") + kRun +
      R"(旧</w:t></w:r><w:r><w:t>名字</w:t></w:r></w:p><w:p><w:r><w:t>第二段</w:t></w:r><w:bookmarkEnd w:id="3"/><w:r><w:t>后</w:t></w:r></w:p>)"
      R"(<w:p><w:bookmarkStart w:id="4" w:name="空"/><w:bookmarkEnd w:id="4"/></w:p>)"));
  EXPECT_EQ(document.BookmarkText("工程名称"), "旧名字\r第二段");
  document.SetBookmarkText("工程名称", "  新 项目 ");
  EXPECT_EQ(document.BookmarkText("工程名称"), "  新 项目 ");
  ASSERT_EQ(document.Paragraphs().size(), 2u);
  EXPECT_EQ(document.Paragraphs()[0].text, "工程：  新 项目 后");
  document.SetBookmarkText("工程名称", "一\r\n二\r三\n四\t五");
  EXPECT_EQ(document.BookmarkText("工程名称"), "一\r二\r三\r四\t五");
  document.SetBookmarkText("空", std::string("a\x01" "b\x0b" "c\xff"));
  EXPECT_EQ(document.BookmarkText("空"), "abc");

  const DocxDocument reopened = Reopened(document);
  EXPECT_EQ(reopened.BookmarkText("工程名称"), "一\r二\r三\r四\t五");
  EXPECT_EQ(reopened.BookmarkNames(), (std::vector<std::string>{"工程名称", "空"}));
  // The new text takes the first replaced character's format.
  const auto paragraphs = reopened.Paragraphs();
  EXPECT_EQ(paragraphs[1].text, "二");
  EXPECT_EQ(paragraphs[1].format.fontName, "黑体");
  EXPECT_TRUE(paragraphs[1].format.bold);
  EXPECT_EQ(paragraphs[1].format.size, 14);
  try {
    document.SetBookmarkText("委托单位", "x");
    FAIL();
  } catch (const OfficeError& error) {
    EXPECT_NE(std::string(error.what()).find("委托单位"), std::string::npos);
  }
}

TEST_F(DocxDocumentTest, NationalHeaderMergesAddressCellsAsTheWordProcessorDoes) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(5, 7);
  document.MergeCells(table, 1, 1, 1, 2);
  document.MergeCells(table, 1, 2, 1, 3);
  document.MergeCells(table, 1, 2, 1, 3);
  document.MergeCells(table, 1, 3, 2, 6);
  document.MergeCells(table, 1, 4, 2, 7);
  EXPECT_EQ(document.CellCount(table, 1), 4);
  EXPECT_EQ(document.CellCount(table, 2), 7);
  EXPECT_EQ(document.CellGridSpan(table, 1, 1), 2);
  EXPECT_EQ(document.CellGridSpan(table, 1, 2), 3);
  const char* texts[] = {"           构         件", "         混凝土抗压强度换算值（MPa）",
                         "现龄期混凝土强度推定值（MPa）", "    备       注"};
  for (int c = 1; c <= 4; ++c) document.WriteCell(table, 1, c, texts[c - 1]);
  for (int c = 1; c <= 5; ++c) document.WriteCell(table, 2, c, "h" + std::to_string(c));
  EXPECT_THROW(document.WriteCell(table, 2, 6, "x"), OfficeError);
  EXPECT_THROW(document.WriteCell(table, 2, 8, "x"), OfficeError);
  EXPECT_THROW(document.CellText(table, 6, 1), OfficeError);
  EXPECT_EQ(document.GridProblem(table), "");
  const DocxDocument reopened = Reopened(document);
  const TableId again = reopened.Table(1);
  EXPECT_EQ(reopened.CellText(again, 1, 1), texts[0]);
  EXPECT_EQ(reopened.CellText(again, 1, 4), texts[3]);
  EXPECT_TRUE(reopened.CellContinuesMerge(again, 2, 6));
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, MergesThatAreNoRectangleAreRefused) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(3, 4);
  document.MergeCells(table, 1, 2, 1, 3);  // row 1: 1 | 2–3 | 4
  // Row 2's cell 2 ends inside the merged cell above: the rectangle's edge cuts it.
  document.MergeCells(table, 2, 3, 2, 4);  // row 2: 1 | 2 | 3–4
  EXPECT_THROW(document.MergeCells(table, 1, 2, 2, 2), OfficeError);
  EXPECT_THROW(document.MergeCells(table, 1, 1, 4, 1), OfficeError);
  EXPECT_EQ(document.GridProblem(table), "");
  // A vertical merge may not stick out of the rectangle.
  DocxDocument other = DocxDocument::Blank();
  const TableId square = other.AddTableAtSelection(3, 2);
  other.MergeCells(square, 1, 1, 2, 1);
  EXPECT_THROW(other.MergeCells(square, 2, 2, 3, 1), OfficeError);
  other.MergeCells(square, 1, 1, 3, 1);  // the merge of column 1 comes along whole
  EXPECT_TRUE(other.CellContinuesMerge(square, 3, 1));
  EXPECT_EQ(other.GridProblem(square), "");
}

TEST_F(DocxDocumentTest, AMergedCellHoldsTheNonEmptyContentsInReadingOrder) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(2, 3);
  document.WriteCell(table, 1, 1, "a");
  document.WriteCell(table, 1, 3, "b");
  document.WriteCell(table, 2, 2, "c");
  document.MergeCells(table, 1, 1, 2, 3);
  EXPECT_EQ(document.CellText(table, 1, 1), "a\rb\rc");
  EXPECT_EQ(document.CellCount(table, 2), 1);
  EXPECT_TRUE(document.CellContinuesMerge(table, 2, 1));
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, OldFormatLowerRowsMergeToEightCellsAndATwoByTwo) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(2, 20);
  for (int r = 1; r <= 2; ++r) {
    document.MergeCells(table, r, 2, r, 5);
    document.MergeCells(table, r, 5, r, 6);
    document.MergeCells(table, r, 6, r, 8);
    document.MergeCells(table, r, 7, r, 11);
    document.MergeCells(table, r, 8, r, 10);
  }
  const std::vector<int> spans = {1, 4, 1, 1, 2, 3, 5, 3};
  for (int r = 1; r <= 2; ++r) {
    ASSERT_EQ(document.CellCount(table, r), 8);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(document.CellGridSpan(table, r, c), spans[c - 1]) << r << "," << c;
  }
  document.MergeCells(table, 1, 3, 2, 4);
  EXPECT_EQ(document.CellGridSpan(table, 1, 3), 2);
  EXPECT_EQ(document.CellCount(table, 1), 7);
  EXPECT_TRUE(document.CellContinuesMerge(table, 2, 3));
  document.WriteCell(table, 1, 3, "回弹仪");
  EXPECT_EQ(document.CellText(table, 1, 4), "");
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, ACellTakesLineEndsAndTabsAndKeepsTheSecondText) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(1, 2);
  document.WriteCell(table, 1, 1, "first");
  document.WriteCell(table, 1, 1, "平均值\t33.4\r\n标准差\t2.10\r末");
  EXPECT_EQ(document.CellText(table, 1, 1), "平均值\t33.4\r标准差\t2.10\r末");
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, TablesAreCountedInOrderAndAHandleOutlivesOthers) {
  DocxDocument document = DocxDocument::FromTemplate(Template(
      R"(<w:p/><w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>one</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
      R"(<w:p/><w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>F</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
      R"(<w:p><w:r><w:t>after</w:t></w:r></w:p>)"));
  ASSERT_EQ(document.TableCount(), 2);
  const TableId first = document.Table(1);
  const TableId placeholder = document.Table(2);
  EXPECT_THROW(document.Table(3), OfficeError);
  document.SelectTable(placeholder);
  document.DeleteTable(placeholder);
  EXPECT_THROW(document.RowCount(placeholder), OfficeError);
  // The point stands at the start of the paragraph that followed: the new table goes before it.
  const TableId added = document.AddTableAtSelection(3, 7);
  EXPECT_EQ(document.BlockKinds(), (std::vector<std::string>{"p", "t", "p", "t", "p"}));
  EXPECT_EQ(document.Table(2), added);
  EXPECT_EQ(document.CellText(first, 1, 1), "one");
  EXPECT_EQ(document.Paragraphs().back().text, "after");
  document.TypeText("cell");
  EXPECT_EQ(document.CellText(added, 1, 1), "cell");
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, ANewTableInsideAParagraphSplitsIt) {
  DocxDocument document = DocxDocument::Blank();
  document.TypeText("beforeafter");
  document.MoveDown(1);  // end of the body
  DocxDocument other = DocxDocument::Blank();
  other.TypeText("before");
  other.SetBold(true);
  const TableId table = other.AddTableAtSelection(1, 1);
  other.TypeText("x");
  EXPECT_EQ(other.BlockKinds(), (std::vector<std::string>{"p", "t", "p"}));
  // Text typed into the cells takes the format set just before.
  EXPECT_TRUE(other.SelectionFormat().bold);
  EXPECT_EQ(other.CellText(table, 1, 1), "x");
  ExpectSurvivesSave(other);
}
