/*
 * Tests DocxDocument end to end: each test starts from a blank document, an inline template body
 * or a template built from a text fixture, drives the editing calls (typing, moves, bookmarks,
 * merges and splits, copy and paste, paging, formats) and checks the live document, its reopened
 * save or the saved document.xml read with pugixml. DocxDocumentTest gives each test its own
 * temporary directory and helpers that write a template, save and reopen, and reduce a document to
 * a text fingerprint compared before and after a save. LayerFixtureTest adds the fixture template.
 * TablesAsTextTest runs each script with copied tables kept as text and without, and requires
 * byte-identical packages.
 */
#include "platform/office/DocxDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ReportTemplates.h"
#include "platform/office/Package.h"
#include "platform/office/TextFit.h"
#include "platform/office/WordXml.h"

namespace fs = std::filesystem;
using office::DocxDocument;
using office::OfficeError;
using office::TableId;

namespace {

// Per-test fixture: every file a test writes goes into dir_, which exists for the test's whole run
// and is removed after it.
class DocxDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name carries the current test's name, so each test keeps its template.dotx,
    // saved.docx and other files apart from the other tests.
    dir_ = fs::temp_directory_path() /
           ("velmora-docx-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing first drops whatever an earlier run of the same test left behind, so checks such as
    // the template's unchanged write time never meet stale files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Removes the directory and everything the test wrote into it.
  void TearDown() override { fs::remove_all(dir_); }

  // Every path a test uses resolves inside its own directory; the same name always gives the same
  // file, so a later write overwrites an earlier one.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A template whose body is `bodyXml`, written as .dotx.
  std::string Template(const std::string& bodyXml) const {
    // The caller's blocks are wrapped in a complete main document: body content first, then the
    // section properties as the body's last child, where the WordprocessingML schema puts them,
    // with an A4 page of 11906 × 16838 twentieths of a point and fixed margins.
    const std::string document =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document xmlns:w=")" +
        std::string(office::wordxml::kMainNamespace) + R"("><w:body>)" + bodyXml +
        R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800"/></w:sectPr></w:body></w:document>)";
    const std::string path = Path("template.dotx");
    // Packaged with the template content type and written to template.dotx, so each call replaces
    // the previous template of the same test.
    office::wordxml::NewPackage(document, office::wordxml::kTemplateType).Write(path);
    return path;
  }

  // Saves and reads back: what a later reader sees.
  DocxDocument Reopened(const DocxDocument& document) const {
    // The save always goes to saved.docx, so two Reopened calls in one test overwrite each other's
    // file; the result is a fresh Open of that file, not the document passed in.
    const std::string path = Path("saved.docx");
    document.Save(path);
    return DocxDocument::Open(path);
  }

  // Every cell's text of every table, and the grids: what must survive a save.
  static std::string Content(const DocxDocument& document) {
    // The fingerprint: each text from Paragraphs() closed by '|', each bookmark as name=text|,
    // then every table row by row, a cell as text/span or '^' when it continues a vertical merge,
    // ';' after each cell and a newline after each row. A row holding a two-column cell "a" and
    // then a continuation cell reads "a/2;^;" plus the newline.
    std::string all;
    for (const auto& paragraph : document.Paragraphs()) all += paragraph.text + "|";
    for (const auto& name : document.BookmarkNames()) all += name + "=" + document.BookmarkText(name) + "|";
    // Tables, rows and cells are all numbered from 1.
    for (int t = 1; t <= document.TableCount(); ++t) {
      const TableId table = document.Table(t);
      // The grid check runs inside the fingerprint, so every ExpectSurvivesSave also asserts a
      // clean grid both in memory and after reopening.
      EXPECT_EQ(document.GridProblem(table), "") << "table " << t;
      for (int r = 1; r <= document.RowCount(table); ++r) {
        for (int c = 1; c <= document.CellCount(table, r); ++c) {
          // A continuation cell adds only '^' and its text is never read, so only the cell that
          // starts a merge carries text into the fingerprint.
          if (document.CellContinuesMerge(table, r, c)) all += "^";
          else all += document.CellText(table, r, c) + "/" + std::to_string(document.CellGridSpan(table, r, c));
          all += ";";
        }
        all += "\n";
      }
    }
    return all;
  }

  // The reopened copy must give exactly the in-memory fingerprint: texts, bookmarks, spans and
  // merge continuations all have to survive the save.
  void ExpectSurvivesSave(const DocxDocument& document) const {
    EXPECT_EQ(Content(Reopened(document)), Content(document));
  }

  fs::path dir_;
};

// The opening of a formatted run, left unclosed after <w:t> so a template body appends its text
// and the closing tags. w:sz counts half-points, so 28 is the 14-point size the bookmark test
// expects to carry over, together with bold and the same font in all three font slots.
constexpr const char* kRun = R"(<w:r><w:rPr><w:rFonts w:ascii="黑体" w:hAnsi="黑体" w:eastAsia="黑体"/><w:b/><w:sz w:val="28"/></w:rPr><w:t>)";

}  // namespace

TEST_F(DocxDocumentTest, ATemplateBecomesADocumentAndTheTemplateIsOnlyRead) {
  const std::string path = Template(R"(<w:p><w:r><w:t>报告</w:t></w:r></w:p>)");
  // The template's write time is taken before opening; if FromTemplate or Save wrote to the
  // template, the comparison after the save would fail.
  const auto before = fs::last_write_time(path);
  DocxDocument document = DocxDocument::FromTemplate(path);
  document.Save(Path("out.docx"));
  EXPECT_EQ(fs::last_write_time(path), before);
  // Read back as a raw package so the content types part can be inspected directly.
  const office::Package saved = office::Package::Read(Path("out.docx"));
  // The saved package must declare the main-document content type and keep no trace of the
  // template type, while the paragraph text still reads back.
  EXPECT_NE(saved.Get("[Content_Types].xml").find(office::wordxml::kDocumentType), std::string::npos);
  EXPECT_EQ(saved.Get("[Content_Types].xml").find("template.main"), std::string::npos);
  EXPECT_EQ(DocxDocument::Open(Path("out.docx")).Paragraphs().at(0).text, "报告");
}

TEST_F(DocxDocumentTest, WhatIsNoWordDocumentIsRefused) {
  // A missing file and a package whose main part has a plain XML content type are both refused
  // with OfficeError.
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
  // The bookmark runs from after '工程：' to before '后', across two differently formatted runs and
  // into the second paragraph; its text joins the paragraphs with '\r' and leaves out what lies
  // outside the start and end markers.
  EXPECT_EQ(document.BookmarkText("工程名称"), "旧名字\r第二段");
  document.SetBookmarkText("工程名称", "  新 项目 ");
  EXPECT_EQ(document.BookmarkText("工程名称"), "  新 项目 ");
  // The replacement removes the paragraph break the bookmark enclosed, so three paragraphs become
  // two, and the spaces at both ends of the new text are kept.
  ASSERT_EQ(document.Paragraphs().size(), 2u);
  EXPECT_EQ(document.Paragraphs()[0].text, "工程：  新 项目 后");
  // Each of '\r\n', '\r' and '\n' starts a new paragraph and reads back as a single '\r'; the tab
  // stays a tab.
  document.SetBookmarkText("工程名称", "一\r\n二\r三\n四\t五");
  EXPECT_EQ(document.BookmarkText("工程名称"), "一\r二\r三\r四\t五");
  // The control characters 0x01 and 0x0b and the lone byte 0xff are dropped, leaving only 'abc'.
  document.SetBookmarkText("空", std::string("a\x01" "b\x0b" "c\xff"));
  EXPECT_EQ(document.BookmarkText("空"), "abc");

  const DocxDocument reopened = Reopened(document);
  EXPECT_EQ(reopened.BookmarkText("工程名称"), "一\r二\r三\r四\t五");
  // Both bookmarks survive the save, including the one that started empty and was filled
  // afterwards.
  EXPECT_EQ(reopened.BookmarkNames(), (std::vector<std::string>{"工程名称", "空"}));
  // The new text takes the first replaced character's format.
  const auto paragraphs = reopened.Paragraphs();
  // After the second replacement the paragraphs read '工程：一', '二', '三', '四\t五后', 'abc', so
  // paragraph 1 is wholly new text and shows the format of kRun: 黑体, bold, and 28 half-points read
  // back as 14.
  EXPECT_EQ(paragraphs[1].text, "二");
  EXPECT_EQ(paragraphs[1].format.fontName, "黑体");
  EXPECT_TRUE(paragraphs[1].format.bold);
  EXPECT_EQ(paragraphs[1].format.size, 14);
  // Try and catch instead of EXPECT_THROW so the message can be checked to name the missing
  // bookmark; FAIL() marks the case where no exception came.
  try {
    document.SetBookmarkText("委托单位", "x");
    FAIL();
  } catch (const OfficeError& error) {
    EXPECT_NE(std::string(error.what()).find("委托单位"), std::string::npos);
  }
}

TEST_F(DocxDocumentTest, NationalHeaderMergesAddressCellsAsTheWordProcessorDoes) {
  DocxDocument document = DocxDocument::Blank();
  // A 5×7 grid; each merge below addresses cells by their position in the row as it stands after
  // the earlier merges, not by grid column.
  const TableId table = document.AddTableAtSelection(5, 7);
  // Row 1 by grid columns: merging cells 1–2 gives [1–2] 3 4 5 6 7; cells 2–3 are then columns 3
  // and 4, giving [1–2] [3–4] 5 6 7; the repeated call joins [3–4] with 5, leaving [1–2] [3–5] 6
  // 7.
  document.MergeCells(table, 1, 1, 1, 2);
  document.MergeCells(table, 1, 2, 1, 3);
  document.MergeCells(table, 1, 2, 1, 3);
  // Cell 3 of row 1 is now grid column 6, and so is cell 6 of row 2, so this merge is vertical
  // over rows 1–2; cell 4 of row 1 and cell 7 of row 2 likewise both stand on column 7.
  document.MergeCells(table, 1, 3, 2, 6);
  document.MergeCells(table, 1, 4, 2, 7);
  // Row 1 has 4 cells, while row 2 still counts 7 because its continuation cells are counted too.
  EXPECT_EQ(document.CellCount(table, 1), 4);
  EXPECT_EQ(document.CellCount(table, 2), 7);
  EXPECT_EQ(document.CellGridSpan(table, 1, 1), 2);
  EXPECT_EQ(document.CellGridSpan(table, 1, 2), 3);
  const char* texts[] = {"           构         件", "         混凝土抗压强度换算值（MPa）",
                         "现龄期混凝土强度推定值（MPa）", "    备       注"};
  for (int c = 1; c <= 4; ++c) document.WriteCell(table, 1, c, texts[c - 1]);
  for (int c = 1; c <= 5; ++c) document.WriteCell(table, 2, c, "h" + std::to_string(c));
  // Cell 6 of row 2 continues a merge and cannot be written; cell 8 and row 6 lie beyond the 7
  // cells and 5 rows.
  EXPECT_THROW(document.WriteCell(table, 2, 6, "x"), OfficeError);
  EXPECT_THROW(document.WriteCell(table, 2, 8, "x"), OfficeError);
  EXPECT_THROW(document.CellText(table, 6, 1), OfficeError);
  EXPECT_EQ(document.GridProblem(table), "");
  const DocxDocument reopened = Reopened(document);
  const TableId again = reopened.Table(1);
  // The leading and inner spaces of the header texts survive the save unchanged.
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
  // From row 1's cell 2 (columns 2–3) to row 2's cell 2 (column 2) the rectangle covers columns
  // 2–3, which would cut row 2's cell over columns 3–4; the second call names row 4 of a 3-row
  // table.
  EXPECT_THROW(document.MergeCells(table, 1, 2, 2, 2), OfficeError);
  EXPECT_THROW(document.MergeCells(table, 1, 1, 4, 1), OfficeError);
  // Both refusals leave the grid consistent, so a refused merge changes nothing that GridProblem
  // looks at.
  EXPECT_EQ(document.GridProblem(table), "");
  // A vertical merge may not stick out of the rectangle.
  DocxDocument other = DocxDocument::Blank();
  const TableId square = other.AddTableAtSelection(3, 2);
  other.MergeCells(square, 1, 1, 2, 1);
  // Rows 2–3 by columns 1–2 would take only part of column 1's merge, which starts in row 1 above
  // the rectangle.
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
  // Merging the whole 2×3 grid keeps 'a', 'b' and 'c' in row-then-column order joined by '\r' and
  // skips the three empty cells; row 2 is left with a single continuation cell.
  document.MergeCells(table, 1, 1, 2, 3);
  EXPECT_EQ(document.CellText(table, 1, 1), "a\rb\rc");
  EXPECT_EQ(document.CellCount(table, 2), 1);
  EXPECT_TRUE(document.CellContinuesMerge(table, 2, 1));
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, OldFormatLowerRowsMergeToEightCellsAndATwoByTwo) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(2, 20);
  // Both rows get the same five merges; by grid columns a row goes from 20 cells to [2–5] (17
  // cells), [8–9] (16), [10–12] (14), [13–17] (10) and [18–20] (8), giving the spans 1 4 1 1 2 3 5
  // 3 that add up to 20.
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
  // Row 1's cell 3 is grid column 6 and row 2's cell 4 is column 7, so the merged rectangle is
  // columns 6–7 by rows 1–2: row 1 drops to 7 cells and row 2's cell 3 becomes a continuation.
  document.MergeCells(table, 1, 3, 2, 4);
  EXPECT_EQ(document.CellGridSpan(table, 1, 3), 2);
  EXPECT_EQ(document.CellCount(table, 1), 7);
  EXPECT_TRUE(document.CellContinuesMerge(table, 2, 3));
  // The text goes into the merged cell only; the next cell of row 1, now columns 8–9, stays empty.
  document.WriteCell(table, 1, 3, "回弹仪");
  EXPECT_EQ(document.CellText(table, 1, 4), "");
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, ACellTakesLineEndsAndTabsAndKeepsTheSecondText) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(1, 2);
  document.WriteCell(table, 1, 1, "first");
  // The second write replaces the first; '\r\n' becomes a single paragraph break read back as
  // '\r', and the tabs stay.
  document.WriteCell(table, 1, 1, "平均值\t33.4\r\n标准差\t2.10\r末");
  EXPECT_EQ(document.CellText(table, 1, 1), "平均值\t33.4\r标准差\t2.10\r末");
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, TablesAreCountedInOrderAndAHandleOutlivesOthers) {
  DocxDocument document = DocxDocument::FromTemplate(Template(
      R"(<w:p/><w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>one</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
      R"(<w:p/><w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>F</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
      R"(<w:p><w:r><w:t>after</w:t></w:r></w:p>)"));
  // The template holds two single-cell tables, each after an empty paragraph, and a last paragraph
  // reading 'after'.
  ASSERT_EQ(document.TableCount(), 2);
  const TableId first = document.Table(1);
  const TableId placeholder = document.Table(2);
  // Table indices are checked: one past the count, zero and a negative index all throw.
  for (int index : {3, 0, -1}) EXPECT_THROW(document.Table(index), OfficeError) << index;
  document.SelectTable(placeholder);
  // Deleting table 2 while it is selected makes its handle unusable, while the handle to table 1
  // keeps working below.
  document.DeleteTable(placeholder);
  EXPECT_THROW(document.RowCount(placeholder), OfficeError);
  // The point stands at the start of the paragraph that followed: the new table goes before it.
  const TableId added = document.AddTableAtSelection(3, 7);
  // The blocks read: empty paragraph, table 1, empty paragraph, the new table, then 'after'; the
  // new table takes index 2, left free by the deleted one.
  EXPECT_EQ(document.BlockKinds(), (std::vector<std::string>{"p", "t", "p", "t", "p"}));
  EXPECT_EQ(document.Table(2), added);
  EXPECT_EQ(document.CellText(first, 1, 1), "one");
  EXPECT_EQ(document.Paragraphs().back().text, "after");
  // Adding a table leaves the point in its first cell, so the typed text lands in cell (1,1).
  document.TypeText("cell");
  EXPECT_EQ(document.CellText(added, 1, 1), "cell");
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, ANewTableInsideAParagraphSplitsIt) {
  DocxDocument document = DocxDocument::Blank();
  document.TypeText("after");
  document.MoveUp(1);  // the start of the paragraph
  // Typing at the start puts 'before' ahead of 'after' in the same paragraph, with the point
  // between the two.
  document.TypeText("before");
  document.SetBold(true);
  // A table added at a point inside a paragraph splits the paragraph at the point and goes between
  // the halves.
  const TableId table = document.AddTableAtSelection(1, 1);
  EXPECT_EQ(document.BlockKinds(), (std::vector<std::string>{"p", "t", "p"}));
  const auto paragraphs = document.Paragraphs();
  EXPECT_EQ(paragraphs[0].text, "before");
  EXPECT_EQ(paragraphs[1].text, "after");
  // Text typed into the cells takes the format set just before.
  document.TypeText("x");
  EXPECT_TRUE(document.SelectionFormat().bold);
  EXPECT_EQ(document.CellText(table, 1, 1), "x");
  ExpectSurvivesSave(document);
}

// ---- the fixture from the template tool ----

namespace {

class LayerFixtureTest : public DocxDocumentTest {
 protected:
  // Rebuilds the fixture template from its text description on every call, writes it as Layer.dotx
  // in the test's directory and opens it as a new document, so each call starts from the same
  // state.
  DocxDocument Layer() const {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/platform/office/fixtures/Layer.dotx.txt");
    std::stringstream description;
    description << in.rdbuf();
    const std::string path = Path("Layer.dotx");
    report_templates::BuildTemplate(description.str(), "Layer.dotx").Write(path);
    return DocxDocument::FromTemplate(path);
  }
  // The texts of Paragraphs() in order, for checks on order and position.
  static std::vector<std::string> Texts(const DocxDocument& document) {
    std::vector<std::string> texts;
    for (const auto& paragraph : document.Paragraphs()) texts.push_back(paragraph.text);
    return texts;
  }
};

}  // namespace

TEST_F(LayerFixtureTest, SplitPassesAddRowsOfTheSameLayoutAndMoveTheRestDown) {
  DocxDocument document = Layer();
  const TableId table = document.Table(1);
  // Each pass splits cells 2–11 of row 2 and adds one row right under row 2, pushing the rows
  // below down; three passes take the table to 7 rows, with the fixed row last.
  for (int pass = 0; pass < 3; ++pass)
    for (int c = 2; c <= 11; ++c) document.SplitCell(table, 2, c);
  ASSERT_EQ(document.RowCount(table), 7);
  for (int r = 2; r <= 6; ++r) {
    ASSERT_EQ(document.CellCount(table, r), 11) << r;
    // Rows 2–6 share row 2's 11 cells and widths; column 1 starts in row 2 and continues below it,
    // and no other cell continues a merge.
    EXPECT_EQ(document.CellContinuesMerge(table, r, 1), r > 2) << r;
    for (int c = 2; c <= 11; ++c) {
      EXPECT_FALSE(document.CellContinuesMerge(table, r, c)) << r << "," << c;
      EXPECT_EQ(document.CellWidth(table, r, c), document.CellWidth(table, 2, c));
    }
  }
  // The column-1 cell outside the passes grew over the new rows.
  EXPECT_EQ(document.CellText(table, 2, 1), "构件");
  // Row 2 keeps its text, the three new rows are empty, and the text of the row that was under row
  // 2 ends in row 6.
  EXPECT_EQ(document.CellText(table, 2, 5), "4");
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(document.CellText(table, r, 5), "") << r;
  EXPECT_EQ(document.CellText(table, 6, 5), "甲4");
  EXPECT_EQ(document.CellText(table, 7, 1), "下方固定");
  EXPECT_EQ(document.CellGridSpan(table, 7, 1), 11);
  // A cell over more than two rows is no split of a pass.
  EXPECT_THROW(document.SplitCell(table, 2, 1), OfficeError);
  ExpectSurvivesSave(document);
}

// Rows are found through an index that splits and added rows keep up to date:
// writes between them must land in the rows as they now stand.
TEST_F(LayerFixtureTest, WritesBetweenSplitsAndAddedRowsFindTheRowsWhereTheyMoved) {
  DocxDocument document = Layer();
  const TableId table = document.Table(1), other = document.Table(2);
  ASSERT_EQ(document.CellText(table, 4, 1), "下方固定");
  // One pass: the table now has 5 rows and the fixed row is row 5, which is written below.
  for (int c = 2; c <= 11; ++c) document.SplitCell(table, 2, c);
  document.WriteCell(table, 3, 5, "乙");
  // Another table's rows in between.
  document.AppendRow(other);
  document.WriteCell(other, 3, 2, "28.0");
  document.WriteCell(table, 5, 1, "下方");
  // Appending to table 1 makes row 6, which then takes '末'.
  document.AppendRow(table);
  document.WriteCell(table, 6, 1, "末");
  // The second pass inserts another row under row 2: '乙' moves from row 3 to 4, '下方' from 5 to 6
  // and '末' from 6 to 7, and the new row 3 takes '丙'.
  for (int c = 2; c <= 11; ++c) document.SplitCell(table, 2, c);
  document.WriteCell(table, 3, 5, "丙");
  ASSERT_EQ(document.RowCount(table), 7);
  EXPECT_EQ(document.CellText(table, 2, 5), "4");
  EXPECT_EQ(document.CellText(table, 3, 5), "丙");
  EXPECT_EQ(document.CellText(table, 4, 5), "乙");
  EXPECT_EQ(document.CellText(table, 6, 1), "下方");
  EXPECT_EQ(document.CellText(table, 7, 1), "末");
  EXPECT_EQ(document.CellText(other, 2, 2), "33.4");
  EXPECT_EQ(document.CellText(other, 3, 2), "28.0");
  ExpectSurvivesSave(document);
}

TEST_F(LayerFixtureTest, AnAddedRowHasTheLastRowsWidthsAndFontsButNoText) {
  DocxDocument document = Layer();
  const TableId table = document.Table(2);
  document.SelectTable(table);
  document.AppendRow(table);
  document.AppendRow(table);
  // After two appends table 2 has 4 rows, and row 4 is empty with row 2's cell widths.
  ASSERT_EQ(document.RowCount(table), 4);
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(document.CellText(table, 4, c), "");
    EXPECT_EQ(document.CellWidth(table, 4, c), document.CellWidth(table, 2, c));
  }
  document.WriteCell(table, 4, 2, "28.0");
  // Writing into the new row leaves the template's row 2 unchanged.
  EXPECT_EQ(document.CellText(table, 2, 2), "33.4");
  // The template's look lies in paragraph styles: the added row takes the last
  // row's, and the typed text carries no format of its own.
  document.Save(Path("added.docx"));
  pugi::xml_document xml;
  xml.load_string(office::Package::Read(Path("added.docx")).Get("word/document.xml").c_str());
  // The body's second table element in the saved XML, which is table 2.
  const pugi::xml_node grown = xml.select_node("/w:document/w:body/w:tbl[2]").node();
  // The paragraph style of cell 2 in the given row, or an empty string when the path matches
  // nothing, as pugixml gives empty nodes and attributes then.
  auto styleOf = [&](int row) {
    return std::string(grown.select_node(("w:tr[" + std::to_string(row) + "]/w:tc[2]/w:p/w:pPr/w:pStyle").c_str())
                           .node()
                           .attribute("w:val")
                           .value());
  };
  EXPECT_NE(styleOf(2), "");
  EXPECT_EQ(styleOf(4), styleOf(2));
  // Row 4 carries no run properties at all, neither on runs nor on paragraph marks.
  EXPECT_EQ(grown.select_nodes("w:tr[4]//w:rPr").size(), 0u);
  ExpectSurvivesSave(document);
}

TEST_F(LayerFixtureTest, ATableCopiedDeletedAndPastedThreeTimesGivesThreeSeparateTables) {
  DocxDocument document = Layer();
  const TableId table = document.Table(3);
  // Table 3 is copied and then deleted, so every paste below comes from the clipboard alone.
  document.SelectTable(table);
  document.Copy();
  document.DeleteTable(table);
  for (int copy = 0; copy < 3; ++copy) {
    document.Paste();
    document.TypeParagraph();
    document.TypeParagraph();
  }
  // Tables 1 and 2 remain, and the three pastes add tables 3–5, each with the copied text.
  ASSERT_EQ(document.TableCount(), 5);
  for (int t = 3; t <= 5; ++t) EXPECT_EQ(document.CellText(document.Table(t), 1, 2), "复制乙");
  const std::vector<std::string> kinds = document.BlockKinds();
  // The last ten blocks: each pasted table followed by its two typed paragraphs, then the
  // template's closing paragraph, which still reads '尾'.
  const std::vector<std::string> tail(kinds.end() - 10, kinds.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"t", "p", "p", "t", "p", "p", "t", "p", "p", "p"}));
  EXPECT_EQ(Texts(document).back(), "尾");
  // A copy is taken when made: writing a pasted table changes neither the clipboard nor the others.
  document.WriteCell(document.Table(3), 1, 1, "改");
  // Moving down 100 lines stops at the document's end, where the next paste makes table 6 with the
  // clipboard's original '复制甲'.
  document.MoveDown(100);
  document.Paste();
  EXPECT_EQ(document.CellText(document.Table(6), 1, 1), "复制甲");
  ExpectSurvivesSave(document);
}

TEST_F(LayerFixtureTest, AWholeDocumentPastedTwiceKeepsItsBookmarkInTheFirstCopyOnly) {
  DocxDocument document = Layer();
  document.SelectAll();
  document.Copy();
  // Select, copy and delete everything: what is left is one empty paragraph with no table and no
  // bookmark.
  document.Delete();
  EXPECT_EQ(document.TableCount(), 0);
  EXPECT_EQ(Texts(document), (std::vector<std::string>{""}));
  EXPECT_FALSE(document.HasBookmark("编号"));
  document.Paste();
  document.Paste();
  // Each paste brings the fixture's three tables, so two pastes make six.
  EXPECT_EQ(document.TableCount(), 6);
  // The bookmark name appears once: the second paste adds no second bookmark of that name, and its
  // paragraph keeps the placeholder '—'.
  EXPECT_EQ(document.BookmarkNames(), (std::vector<std::string>{"编号"}));
  document.SetBookmarkText("编号", "A-1");
  const std::vector<std::string> texts = Texts(document);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "编号：A-1"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "编号：—"), 1);
  // The bookmarked copy comes first in reading order.
  EXPECT_LT(std::find(texts.begin(), texts.end(), "编号：A-1"), std::find(texts.begin(), texts.end(), "编号：—"));
  ExpectSurvivesSave(document);
}

TEST_F(LayerFixtureTest, MoveUpAndDeleteRemoveTheEmptyParagraphAboveATable) {
  DocxDocument document = Layer();
  const std::vector<std::string> before = document.BlockKinds();
  // Selecting table 3 and moving up one line puts the point in the empty paragraph just above it,
  // which Delete then removes.
  document.SelectTable(document.Table(3));
  document.MoveUp(1);
  document.Delete();
  std::vector<std::string> expected = before;
  expected.erase(expected.end() - 3);  // the empty paragraph right before table 3
  EXPECT_EQ(document.BlockKinds(), expected);
  // At the end of a cell's last paragraph nothing is deleted.
  document.WriteCell(document.Table(2), 2, 1, "末");
  document.Delete();
  EXPECT_EQ(document.CellText(document.Table(2), 2, 1), "末");
  EXPECT_EQ(document.CellText(document.Table(2), 2, 2), "33.4");
  ExpectSurvivesSave(document);
}

TEST_F(LayerFixtureTest, LineMovesGoByParagraphsAndRows) {
  DocxDocument document = Layer();
  document.SelectTable(document.Table(2));
  // From a selected table one line down is the paragraph after it and one line up the paragraph
  // before it; the typed texts end up as entries 2 and 3 of Paragraphs().
  document.MoveDown(1);
  document.TypeText("下");
  document.SelectTable(document.Table(2));
  document.MoveUp(1);
  document.TypeText("上");
  // A move far past the end stops in the last paragraph, and the text is typed after '尾'.
  document.MoveDown(100);
  document.TypeText("！");
  const std::vector<std::string> texts = Texts(document);
  EXPECT_EQ(texts[2], "上");
  EXPECT_EQ(texts[3], "下");
  EXPECT_EQ(texts.back(), "尾！");
  // Inside a table a line is a cell's paragraph, then the same column one row down.
  document.SelectCell(document.Table(2), 1, 2);
  // From cell (1,2) one line down is cell (2,2) at the start of its text, so '*' goes before
  // '33.4'; moving back up types at the start of cell (1,2).
  document.MoveDown(1);
  document.TypeText("*");
  EXPECT_EQ(document.CellText(document.Table(2), 2, 2), "*33.4");
  document.MoveUp(1);
  document.TypeText("^");
  EXPECT_EQ(document.CellText(document.Table(2), 1, 2), "^值");
}

TEST_F(DocxDocumentTest, LineMovesLeaveATableInsideACell) {
  DocxDocument document = DocxDocument::Blank();
  const TableId outer = document.AddTableAtSelection(1, 1);
  // The second table is created inside the outer table's single cell, and the point moves into the
  // inner table's cell.
  document.AddTableAtSelection(1, 1);  // at the point, inside the outer cell
  document.TypeText("inner");
  // Down from the inner table's only row lands in the outer cell after the inner table; the outer
  // cell's text then reads only 'outer', so the inner table's text is not part of it.
  document.MoveDown(1);
  document.TypeText("outer");
  EXPECT_EQ(document.CellText(outer, 1, 1), "outer");
  // One more line down leaves the outer table for the body paragraph after it.
  document.MoveDown(1);
  document.TypeText("body");
  EXPECT_EQ(document.Paragraphs().back().text, "body");
}

TEST_F(DocxDocumentTest, ABlankDocumentIsOneEmptyParagraphOnA4) {
  DocxDocument document = DocxDocument::Blank();
  EXPECT_EQ(document.BlockKinds(), (std::vector<std::string>{"p"}));
  document.Save(Path("blank.docx"));
  const std::string xml = office::Package::Read(Path("blank.docx")).Get("word/document.xml");
  // A blank document carries the same A4 page size as the test templates.
  EXPECT_NE(xml.find("w:w=\"11906\" w:h=\"16838\""), std::string::npos);
}

// A table longer than a page: its heading rows repeat, no row is torn, and a
// row added later keeps whole without becoming a heading; a paragraph may
// start a page, and the one split from it need not.
TEST_F(DocxDocumentTest, RowsAndParagraphsCarryTheirPaging) {
  DocxDocument document = DocxDocument::Blank();
  document.TypeText("第二页");
  document.SetPageBreakBefore(true);
  document.TypeParagraph();
  // Cleared on the new paragraph only; the first paragraph keeps its break.
  document.SetPageBreakBefore(false);
  const TableId table = document.AddTableAtSelection(3, 2);
  // The first two rows become heading rows, and the table's rows are kept from splitting across
  // pages.
  document.SetRowPaging(table, 2);
  document.AppendRow(table);
  document.Save(Path("paging.docx"));
  pugi::xml_document xml;
  xml.load_string(office::Package::Read(Path("paging.docx")).Get("word/document.xml").c_str());
  const pugi::xml_node body = xml.child("w:document").child("w:body");
  int row = 0;
  for (pugi::xml_node tr : body.child("w:tbl").children("w:tr")) {
    ++row;
    EXPECT_TRUE(tr.child("w:trPr").child("w:cantSplit")) << row;
    // All four rows carry cantSplit, and only rows 1 and 2 carry tblHeader, so the appended row 4
    // keeps whole without repeating as a heading.
    EXPECT_EQ(static_cast<bool>(tr.child("w:trPr").child("w:tblHeader")), row <= 2) << row;
  }
  EXPECT_EQ(row, 4);
  std::vector<bool> breaks;
  // The body holds exactly two paragraphs: the first with a page break before it, the second
  // without.
  for (pugi::xml_node p : body.children("w:p")) breaks.push_back(p.child("w:pPr").child("w:pageBreakBefore"));
  EXPECT_EQ(breaks, (std::vector<bool>{true, false}));
}

// The national heading's last-but-one cell spans both heading rows and wraps
// to four lines of its narrow column (the blank document's 10.5 points): the
// two rows get at least the height of those lines between them; a member's
// row that holds one line keeps the row's own height.
TEST_F(DocxDocumentTest, RowsGrowToTheLinesTheirTextsNeed) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(3, 7);
  // The same merges as the national header: cell (1,3) ends as grid column 6 spanning rows 1 and
  // 2, and takes the long text.
  for (const auto& [row1, column1, row2, column2] :
       {std::array{1, 1, 1, 2}, {1, 2, 1, 3}, {1, 2, 1, 3}, {1, 3, 2, 6}, {1, 4, 2, 7}})
    document.MergeCells(table, row1, column1, row2, column2);
  document.WriteCell(table, 1, 3, "现龄期混凝土强度推定值（MPa）");
  document.WriteCell(table, 2, 1, "名称");
  document.WriteCell(table, 3, 1, "梁");
  // After fitting, each row's trHeight is read from the saved XML in twentieths of a point.
  document.GrowRowsToFit(table, 1, 3);
  document.Save(Path("fit.docx"));
  pugi::xml_document xml;
  xml.load_string(office::Package::Read(Path("fit.docx")).Get("word/document.xml").c_str());
  std::vector<int> heights;
  for (pugi::xml_node tr : xml.child("w:document").child("w:body").child("w:tbl").children("w:tr")) {
    const pugi::xml_node height = tr.child("w:trPr").child("w:trHeight");
    // A row without trHeight reads as 0, since pugixml's as_int returns 0 for a missing attribute.
    heights.push_back(height.attribute("w:val").as_int());
    if (height) EXPECT_STREQ(height.attribute("w:hRule").value(), "atLeast");
  }
  ASSERT_EQ(heights.size(), 3u);
  // Four lines at 10.5 points in twentieths of a point; rows 1 and 2 together must reach it and
  // exceed it by less than 40, that is two points.
  const double fourLines = 4 * office::LineHeight(10.5) * 20;
  EXPECT_GE(heights[0] + heights[1], fourLines);
  EXPECT_LT(heights[0] + heights[1], fourLines + 40);
  // Row 3 holds the single line '梁' and gets no height of its own.
  EXPECT_EQ(heights[2], 0);
}

TEST_F(DocxDocumentTest, ThePlaceholderFIsReplacedByTypedTextAndByATable) {
  DocxDocument document = DocxDocument::Blank();
  document.TypeText("前");
  // 'F' becomes the selection, and the size, bold and alignment set next apply to it and carry to
  // the text typed over it.
  document.SetSelectionText("F");
  document.SetFontSize(15);
  document.SetBold(true);
  document.SetAlignment(1);
  // Typing replaces the selected 'F'; '\r\n' ends the centred paragraph, so the paragraph it
  // starts is centred too.
  document.TypeText("标题\r\n");
  document.SetSelectionText("F");
  document.SetBold(false);
  document.SetFontSize(10.5);
  // The second 'F' is replaced by the table, and text typed into the first cell takes the format
  // set just before: 10.5 points, not bold.
  const TableId table = document.AddTableAtSelection(2, 2);
  document.TypeText("格");
  EXPECT_EQ(document.SelectionFormat().size, 10.5);
  EXPECT_FALSE(document.SelectionFormat().bold);
  const DocxDocument reopened = Reopened(document);
  // The table sits between the title paragraph and the empty paragraph that held the second 'F'.
  EXPECT_EQ(reopened.BlockKinds(), (std::vector<std::string>{"p", "t", "p"}));
  const auto paragraphs = reopened.Paragraphs();
  EXPECT_EQ(paragraphs[0].text, "前标题");
  EXPECT_EQ(paragraphs[0].alignment, 1);
  EXPECT_EQ(paragraphs[1].text, "");
  EXPECT_EQ(paragraphs[1].alignment, 1);  // split from the centred paragraph
  EXPECT_EQ(reopened.CellText(reopened.Table(1), 1, 1), "格");
  EXPECT_EQ(document.CellText(table, 1, 1), "格");
}

TEST_F(DocxDocumentTest, FontsPutOnASelectionFormatItsText) {
  DocxDocument document = DocxDocument::Blank();
  document.SetSelectionText("标题");
  document.SetFontName("黑体");
  document.SetBold(true);
  document.SetFontColor(0x0000FF);  // red, as blue-green-red
  document.SetItalic(true);
  document.SetUnderline(true);
  const auto format = Reopened(document).Paragraphs()[0].format;
  EXPECT_EQ(format.fontName, "黑体");
  EXPECT_TRUE(format.bold);
  EXPECT_TRUE(format.italic);
  EXPECT_TRUE(format.underline);
  // The colour reads back as set, 0x0000FF; in the XML it is written as RRGGBB, so the low byte FF
  // becomes the leading red pair of 'FF0000'.
  EXPECT_EQ(format.color, 0x0000FFu);
  document.Save(Path("fonts.docx"));
  EXPECT_NE(office::Package::Read(Path("fonts.docx")).Get("word/document.xml").find("w:color w:val=\"FF0000\""),
            std::string::npos);
}

TEST_F(DocxDocumentTest, DeleteAtAPointTakesACharacterOrJoinsParagraphs) {
  DocxDocument document = DocxDocument::Blank();
  // Two paragraphs, 'ab' and 'cd'; one line up puts the point at the start of 'ab'.
  document.TypeText("ab\r\ncd");
  document.MoveUp(1);
  document.Delete();  // "a" goes
  EXPECT_EQ(document.Paragraphs()[0].text, "b");
  // The second Delete takes 'b' and leaves the first paragraph empty; the third, at its end, joins
  // 'cd' into it.
  document.Delete();
  document.Delete();  // at the end: the next paragraph joins
  EXPECT_EQ(document.Paragraphs().size(), 1u);
  EXPECT_EQ(document.Paragraphs()[0].text, "cd");
}

TEST_F(DocxDocumentTest, ASelectionInsideWhatGoesFallsBackToAPointThatExists) {
  DocxDocument document = DocxDocument::Blank();
  const TableId table = document.AddTableAtSelection(1, 3);
  // Writing an empty text selects cell 3, which the merge removes; typing must then land in the
  // merged cell (1,1), which reads 'x' alone since all three cells were empty.
  document.WriteCell(table, 1, 3, "");
  document.MergeCells(table, 1, 1, 1, 3);  // the selected empty cell goes
  document.TypeText("x");
  EXPECT_EQ(document.CellText(table, 1, 1), "x");
  ExpectSurvivesSave(document);
}

TEST_F(DocxDocumentTest, PropertiesAreWrittenInTheSchemasOrder) {
  DocxDocument document = DocxDocument::Blank();
  document.TypeText("一\r\n二");
  document.SelectAll();
  // Put in the reverse of the schema's order on purpose.
  document.SetUnderline(true);
  document.SetFontSize(12);
  document.SetFontColor(0x00FF00);
  document.SetItalic(true);
  document.SetBold(true);
  document.SetFontName("黑体");
  document.SetAlignment(2);
  // The table, its vertical merge and its split add tcPr, tblPr and tblBorders elements to the
  // check as well.
  const TableId table = document.AddTableAtSelection(2, 2);
  document.MergeCells(table, 1, 1, 2, 1);
  document.SplitCell(table, 1, 2);
  document.Save(Path("order.docx"));
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(office::Package::Read(Path("order.docx")).Get("word/document.xml").c_str()));
  // For each property element, the children it may hold in the order the schema gives them; other
  // children are skipped.
  const std::vector<std::pair<std::string, std::vector<std::string>>> orders = {
      {"w:rPr", {"w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:color", "w:sz", "w:szCs", "w:u"}},
      {"w:pPr", {"w:pStyle", "w:jc", "w:rPr", "w:sectPr"}},
      {"w:tcPr", {"w:tcW", "w:gridSpan", "w:vMerge", "w:tcBorders", "w:vAlign"}},
      {"w:tblPr", {"w:tblW", "w:jc", "w:tblBorders", "w:tblLayout"}},
      {"w:tblBorders", {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}},
  };
  int checked = 0;
  for (const auto& [parent, order] : orders) {
    for (const pugi::xpath_node& found : xml.select_nodes(("//" + parent).c_str())) {
      // Within one parent every listed child must stand later in the list than the one before it.
      int last = -1;
      for (const pugi::xml_node child : found.node().children()) {
        const auto at = std::find(order.begin(), order.end(), child.name());
        if (at == order.end()) continue;
        const int index = static_cast<int>(at - order.begin());
        EXPECT_GT(index, last) << parent << " has " << child.name() << " out of order";
        last = index;
        ++checked;
      }
    }
  }
  // Guards against a pass with nothing checked: more than 20 children must have been found and
  // compared.
  EXPECT_GT(checked, 20);
}

// ---- tables kept as text ----

namespace {

// Texts whose markup is more than their characters: escapes, no run at all,
// tabs, paragraphs, characters XML refuses.
const std::vector<std::string> kAwkwardTexts = {
    "", "<甲&乙>", "a\tb\t", "一\r\n二\n三\r四", "\r\n", "\x01控\x7F制\xFF", "  空格 ", "\"引'号\"", "\t"};

// Nine pasted copies of the split table, grown by 0, 1 or 2 passes (three
// of each kind) and filled with awkward texts: the record sheets' road in small.
constexpr int kCopies = 9;
// Copies table 1, deletes it and pastes it nine times, each paste followed by a new paragraph.
// Copy n then gets n % 3 split passes at row 3, kAwkwardTexts[n] in (1,1), kAwkwardTexts[(row + c
// + n) % 9] in rows 3 to 3 + n % 3, and '第n份' in column 1 of the row after those. Copy 5: two
// passes, rows 3–5 filled, cell (3,2) takes index 10 % 9 = 1, '<甲&乙>', and row 6 takes '第5份'.
void FillCopies(DocxDocument& document) {
  const TableId original = document.Table(1);
  document.SelectTable(original);
  document.Copy();
  document.DeleteTable(original);
  for (int copy = 0; copy < kCopies; ++copy) {
    document.Paste();
    document.TypeParagraph();
  }
  for (int copy = 0; copy < kCopies; ++copy) {
    const TableId table = document.Table(copy + 1);
    document.SelectTable(table);
    for (int pass = 0; pass < copy % 3; ++pass)
      for (int c = 2; c <= 11; ++c) document.SplitCell(table, 3, c);
    document.WriteCell(table, 1, 1, kAwkwardTexts[static_cast<size_t>(copy) % kAwkwardTexts.size()]);
    for (int row = 3; row <= 3 + copy % 3; ++row)
      for (int c = 2; c <= 11; ++c)
        document.WriteCell(table, row, c, kAwkwardTexts[static_cast<size_t>(row + c + copy) % kAwkwardTexts.size()]);
    document.WriteCell(table, 4 + copy % 3, 1, "第" + std::to_string(copy) + "份");
  }
}

class TablesAsTextTest : public LayerFixtureTest {
 protected:
  // Every part of the saved package, the script run with copies kept as text or on the tree.
  std::vector<std::pair<std::string, std::string>> Saved(const std::function<void(DocxDocument&)>& script,
                                                         bool asText) const {
    // Each call starts from a fresh fixture, and kept-as-text mode is switched on before the
    // script runs, so every copy the script makes is taken in that mode.
    DocxDocument document = Layer();
    if (asText) document.KeepCopiedTablesAsText();
    script(document);
    // The two modes save to different files, so neither run overwrites the other's package.
    const std::string path = Path(asText ? "text.docx" : "tree.docx");
    document.Save(path);
    const office::Package package = office::Package::Read(path);
    std::vector<std::pair<std::string, std::string>> parts;
    // Parts in the order PartNames gives them, each paired with its bytes.
    for (const std::string& name : package.PartNames()) parts.emplace_back(name, package.Get(name));
    return parts;
  }
};

}  // namespace

TEST_F(TablesAsTextTest, CopiesKeptAsTextSaveTheTreesBytes) {
  struct Script {
    const char* what;
    std::function<void(DocxDocument&)> run;
  };
  // Each script runs twice from the same start, once per mode, and must do the same steps both
  // times for the byte comparison to mean anything.
  const Script scripts[] = {
      {"copies filled", FillCopies},
      {"read back, written twice, merged after a text, typed on from a copy", [](DocxDocument& document) {
         FillCopies(document);
         // Copy 1's cell (1,1) took kAwkwardTexts[1]; reading it back mid-script checks that its
         // escapes read back in either mode.
         EXPECT_EQ(document.CellText(document.Table(2), 1, 1), "<甲&乙>");
         document.WriteCell(document.Table(3), 1, 1, "再写");
         document.MergeCells(document.Table(4), 3, 2, 3, 3);
         document.SelectTable(document.Table(5));
         document.SetBold(true);
         document.WriteCell(document.Table(6), 3, 5, "续");
         document.TypeParagraph();
         document.TypeText("接着");
         document.MoveDown(3);
         document.TypeText("移");
       }},
      {"copies taken into a copy of everything", [](DocxDocument& document) {
         // After the nine copies, table 2 goes and a copy of everything, pasted copies included,
         // is pasted at the end.
         FillCopies(document);
         document.DeleteTable(document.Table(2));
         document.SelectAll();
         document.Copy();
         document.MoveDown(100);
         document.Paste();
       }},
      {"a cell written twice, first with nothing", [](DocxDocument& document) {
         // A bold text before a plain paragraph mark: an emptied cell types in the mark's format.
         document.WriteCell(document.Table(1), 2, 2, "");
         document.SetBold(true);
         document.TypeText("粗");
         FillCopies(document);
         // Each of the nine copies has cell (2,2) emptied and rewritten; its format came from the
         // bold text typed before copying.
         for (int copy = 1; copy <= kCopies; ++copy) {
           document.WriteCell(document.Table(copy), 2, 2, "");
           document.WriteCell(document.Table(copy), 2, 2, "二");
         }
       }},
      {"the whole document pasted three times", [](DocxDocument& document) {
         document.SelectAll();
         document.Copy();
         document.Delete();
         for (int copy = 0; copy < 3; ++copy) {
           document.Paste();
           document.TypeParagraph();
         }
         for (int copy = 0; copy < 3; ++copy) {
           // Each whole-document paste brings three tables, so copy k's first table is 3k + 1 and
           // its third 3k + 3.
           const TableId table = document.Table(3 * copy + 1);
           for (int c = 2; c <= 11; ++c) document.SplitCell(table, 3, c);
           document.WriteCell(table, 4, 2, kAwkwardTexts[static_cast<size_t>(copy) + 1]);
           document.WriteCell(document.Table(3 * copy + 3), 1, 1, "复制" + std::to_string(copy));
         }
         // The bookmark is kept in the first copy only, so only that copy's text changes.
         document.SetBookmarkText("编号", "A-1");
       }},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.what);
    const auto tree = Saved(script.run, false);
    const auto text = Saved(script.run, true);
    // Both packages must have the same parts in the same order with identical bytes.
    ASSERT_EQ(text.size(), tree.size());
    for (size_t i = 0; i < tree.size(); ++i) {
      EXPECT_EQ(text[i].first, tree[i].first);
      // EXPECT_TRUE on the comparison names only the differing part instead of printing both parts
      // in full.
      EXPECT_TRUE(text[i].second == tree[i].second) << tree[i].first;
    }
  }
}

TEST_F(DocxDocumentTest, TextTypedIntoStyledCellsKeepsTheStyles) {
  // Cells formatted by styles alone, as a restyled template holds them.
  DocxDocument document = DocxDocument::FromTemplate(Template(
      R"(<w:p/><w:tbl><w:tblPr><w:tblW w:w="4000" w:type="dxa"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid><w:tr>)"
      R"(<w:tc><w:p><w:pPr><w:pStyle w:val="Cell"/></w:pPr><w:r><w:rPr><w:rStyle w:val="Num"/></w:rPr><w:t>旧</w:t></w:r></w:p></w:tc>)"
      R"(<w:tc><w:p><w:pPr><w:pStyle w:val="Cell"/><w:rPr><w:rStyle w:val="Mark"/></w:rPr></w:pPr></w:p></w:tc>)"
      R"(</w:tr></w:tbl><w:p/>)"));
  const TableId table = document.Table(1);
  // The run keeps its Num run style and the paragraph its Cell style; the tab becomes a w:tab
  // between two text elements, each with xml:space preserve.
  document.WriteCell(table, 1, 1, "新\t值");
  // The second cell has no run, only a mark with the Mark run style, and the written run takes
  // that style.
  document.WriteCell(table, 1, 2, "空");
  document.SelectCell(table, 1, 2);
  // 10.5 points is written as w:sz 21 half-points, placed after rStyle both on the run and on the
  // paragraph mark.
  document.SetFontSize(10.5);
  const std::string path = Path("styled.docx");
  document.Save(path);
  const std::string xml = office::Package::Read(path).Get("word/document.xml");
  EXPECT_NE(xml.find(R"(<w:p><w:pPr><w:pStyle w:val="Cell"/></w:pPr><w:r><w:rPr><w:rStyle w:val="Num"/></w:rPr>)"
                     R"(<w:t xml:space="preserve">新</w:t><w:tab/><w:t xml:space="preserve">值</w:t></w:r></w:p>)"),
            std::string::npos)
      << xml;
  // The size follows the style in the schema's order, on the run and on the mark.
  EXPECT_NE(xml.find(R"(<w:r><w:rPr><w:rStyle w:val="Mark"/><w:sz w:val="21"/><w:szCs w:val="21"/></w:rPr><w:t xml:space="preserve">空</w:t></w:r>)"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<w:pStyle w:val="Cell"/><w:rPr><w:rStyle w:val="Mark"/><w:sz w:val="21"/>)"), std::string::npos) << xml;
}

TEST_F(DocxDocumentTest, ACellsFormatOutlivesWhatItWasReadFrom) {
  // Cell 1: a bold run whose format element carries an attribute no written
  // run repeats; cell 2: an italic paragraph mark; cell 3: plain.
  const std::string body =
      R"(<w:tbl><w:tblPr><w:tblW w:w="6000" w:type="dxa"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid><w:tr>)"
      R"(<w:tc><w:p><w:r><w:rPr w:rsidR="00A1"><w:b/></w:rPr><w:t>旧</w:t></w:r></w:p></w:tc>)"
      R"(<w:tc><w:p><w:pPr><w:rPr><w:i/></w:rPr></w:pPr></w:p></w:tc>)"
      R"(<w:tc><w:p/></w:tc>)"
      R"(</w:tr></w:tbl><w:p/>)";
  // The run every bold case expects: a plain rPr holding only b, so the w:rsidR attribute read
  // from the template is not repeated.
  const std::string bold = R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">)";
  struct Case {
    const char* what;
    std::function<void(DocxDocument&, TableId)> steps;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a size set after writing goes to the point only",
       [](DocxDocument& d, TableId t) {
         // The new text takes the cell's bold; the 20-point size, written as 40 half-points, goes
         // only to the text typed after it.
         d.WriteCell(t, 1, 1, "新");
         d.SetFontSize(20);
         d.TypeText("加");
       },
       {bold + "新</w:t></w:r>",
        R"(<w:r><w:rPr><w:b/><w:sz w:val="40"/><w:szCs w:val="40"/></w:rPr><w:t xml:space="preserve">加</w:t></w:r>)"}},
      {"an emptied cell keeps its format for what is typed next",
       [](DocxDocument& d, TableId t) {
         d.WriteCell(t, 1, 1, "");
         d.TypeText("再");
       },
       {bold + "再</w:t></w:r>"}},
      {"a line end before the text: the new paragraph's mark and run",
       [](DocxDocument& d, TableId t) { d.WriteCell(t, 1, 1, "\r\n下"); },
       {R"(<w:tc><w:p/><w:p><w:pPr><w:rPr><w:b/></w:rPr></w:pPr>)" + bold + "下</w:t></w:r></w:p></w:tc>"}},
      {"a selected cell whose paragraph a merge replaces",
       [](DocxDocument& d, TableId t) {
         // Cell 2's italic comes only from its paragraph mark; the merge replaces that paragraph,
         // and the typed text must still be italic.
         d.SelectCell(t, 1, 2);
         d.MergeCells(t, 1, 2, 1, 3);
         d.TypeText("斜");
       },
       {R"(<w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">斜</w:t></w:r>)"}},
      {"a typed range replaced by typing again",
       [](DocxDocument& d, TableId t) {
         // The whole cell is selected and replaced by '一', which stays selected, so typing '二'
         // replaces it in turn and keeps the bold.
         d.SelectCell(t, 1, 1);
         d.SetSelectionText("一");
         d.TypeText("二");
       },
       {bold + "二</w:t></w:r>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh template document and saves to the same path, overwriting the
    // previous case's file.
    DocxDocument document = DocxDocument::FromTemplate(Template(body));
    c.steps(document, document.Table(1));
    const std::string path = Path("formats.docx");
    document.Save(path);
    const std::string xml = office::Package::Read(path).Get("word/document.xml");
    // Each expected fragment must appear somewhere in document.xml; the whole XML is printed when
    // one is missing.
    for (const std::string& part : c.expected) EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    // Nothing kept aside while typing is left beside the document's root.
    EXPECT_TRUE(xml.ends_with("</w:document>")) << xml;
  }
}
