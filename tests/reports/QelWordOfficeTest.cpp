/*
 * Tests CQelWordOffice, which composes a document through a WordApplication. The Composing helper
 * gives each test a writer whose shared application holds one blank document from CreateDocument,
 * plus a recording host that captures the warning boxes. The tests cover the empty paragraphs
 * WriteText types first, and the warnings from font steps without a selection. They also cover a
 * writer with no application, cell text in tables, the font left after bold, and a document that
 * outlives its writer.
 */
#include "reports/QelWordOffice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace {

// The warning expected each time a font step finds no selection.
constexpr char kNoSelection[] = "Select为空，字体设置失败!";

// A writer on a blank document of its own application.
struct Composing {
  // The application is set before CreateDocument, which returns 1 once it has the document
  // handles.
  Composing() {
    writer.m_application = application;
    EXPECT_EQ(writer.CreateDocument(), 1);
  }
  // Each paragraph's text of the application's active document, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& paragraph : application->ActiveDocument()->Paragraphs()) texts.push_back(paragraph.text);
    return texts;
  }
  // Declared before the writer, so the host is installed before the writer exists and is removed
  // only after the writer is destroyed.
  platform::RecordingHost host;
  platform::ScopedHost scoped{host};
  std::shared_ptr<WordApplication> application = std::make_shared<WordApplication>();
  CQelWordOffice writer;
};

}  // namespace

TEST(QelWordOfficeTest, WriteTextTypesItsMarksFirstAndNoneForCountsBelowOne) {
  // A count of 0 or below types only the text. A count of 3 types three empty paragraphs before
  // it.
  const std::pair<int, std::vector<std::string>> cases[] = {
      {0, {"正文"}}, {-1, {"正文"}}, {3, {"", "", "", "正文"}}};
  for (const auto& [count, texts] : cases) {
    Composing run;
    run.writer.WriteText("正文", count);
    EXPECT_EQ(run.Texts(), texts) << count;
    EXPECT_TRUE(run.host.messages().empty()) << count;
  }
}

TEST(QelWordOfficeTest, FontStepsWithoutASelectionWarnOncePerCallAndKeepTheFont) {
  const std::pair<const char*, std::function<void(CQelWordOffice&)>> calls[] = {
      {"SetFont", [](CQelWordOffice& writer) { writer.SetFont("黑体", 0, 22.0f); }},
      {"SetBold", [](CQelWordOffice& writer) { writer.SetBold(1); }},
  };
  for (const auto& [name, call] : calls) {
    // A writer that never created a document, so it has no selection.
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    CQelWordOffice writer;
    // A current font that the failing calls must leave as it was.
    writer.m_font = office::CharFormat{"宋体", 13.0, false, true, true, 0};
    call(writer);
    call(writer);
    // Each of the two calls shows its own warning, with the given caption and a warning icon.
    EXPECT_EQ(host.texts(), (std::vector<std::string>{kNoSelection, kNoSelection})) << name;
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(host.messages()[0].caption, "Tarnwick-V1.1");
    EXPECT_EQ(host.messages()[0].type, platform::MB_OK | platform::MB_ICONWARNING);
    ASSERT_TRUE(writer.m_font) << name;
    EXPECT_EQ(writer.m_font->fontName, "宋体") << name;
    EXPECT_EQ(writer.m_font->size, 13.0) << name;
    EXPECT_TRUE(writer.m_font->italic) << name;
  }
}

TEST(QelWordOfficeTest, CreateDocumentWithoutAnApplicationWarnsAndTouchesNothing) {
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  CQelWordOffice writer;
  // With no application CreateDocument returns 0 after one warning and leaves all three handles
  // null.
  EXPECT_EQ(writer.CreateDocument(), 0);
  EXPECT_EQ(host.texts(), (std::vector<std::string>{"Application为空,Documents创建失败!"}));
  EXPECT_EQ(writer.m_documents, nullptr);
  EXPECT_EQ(writer.m_document, nullptr);
  EXPECT_EQ(writer.m_selection, nullptr);
  // Every other step on the empty handles does nothing and says nothing.
  writer.WriteText("x", 2);
  writer.SetAlignment(1);
  writer.InsertTable(2, 2);
  writer.SetCellText(1, 1, "x");
  writer.MoveDown();
  // No table is kept, and the only message is CreateDocument's warning.
  EXPECT_FALSE(writer.m_table);
  EXPECT_EQ(host.messages().size(), 1u);
}

TEST(QelWordOfficeTest, CellTextGoesToTheLastInsertedTableAndNowhereBeforeOne) {
  Composing run;
  // Before any table, cell text changes nothing: the blank document keeps its one empty paragraph.
  run.writer.SetCellText(1, 1, "无表");
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{""}));
  EXPECT_EQ(run.application->ActiveDocument()->TableCount(), 0);

  run.writer.InsertTable(2, 2);
  // Rows and columns count from 1. Cell text goes to the table inserted last, so the second table
  // gets "乙" while the first keeps "甲".
  run.writer.SetCellText(2, 2, "甲");
  run.writer.MoveDown();
  run.writer.InsertTable(1, 3);
  run.writer.SetCellText(1, 3, "乙");
  const office::DocxDocument& document = *run.application->ActiveDocument();
  ASSERT_EQ(document.TableCount(), 2);
  EXPECT_EQ(document.CellText(document.Table(1), 2, 2), "甲");
  EXPECT_EQ(document.CellText(document.Table(1), 1, 1), "");
  EXPECT_EQ(document.CellText(document.Table(2), 1, 3), "乙");
  EXPECT_EQ(document.CellCount(document.Table(2), 1), 3);
  EXPECT_TRUE(run.host.messages().empty());
}

TEST(QelWordOfficeTest, BoldAfterAFontKeepsNameSizeAndColourAndTurnsItalicAndUnderlineOff) {
  Composing run;
  office::DocxDocument& document = *run.application->ActiveDocument();
  // Italic and underline are set on the document first, so the check shows they are switched off
  // by the font and bold steps.
  document.SetItalic(true);
  document.SetUnderline(true);
  run.writer.SetFont("黑体", 0, 22.0f);
  run.writer.SetBold(1);
  ASSERT_TRUE(run.writer.m_font);
  EXPECT_EQ(run.writer.m_font->fontName, "黑体");
  EXPECT_EQ(run.writer.m_font->size, 22.0);
  EXPECT_EQ(run.writer.m_font->color, 0u);
  EXPECT_TRUE(run.writer.m_font->bold);
  EXPECT_FALSE(run.writer.m_font->italic);
  EXPECT_FALSE(run.writer.m_font->underline);

  // The placeholder gives way to the typed text, which takes the format.
  document.TypeText("标题");
  const auto paragraphs = document.Paragraphs();
  ASSERT_EQ(paragraphs.size(), 1u);
  EXPECT_EQ(paragraphs[0].text, "标题");
  EXPECT_EQ(paragraphs[0].format.fontName, "黑体");
  EXPECT_EQ(paragraphs[0].format.size, 22.0);
  EXPECT_TRUE(paragraphs[0].format.bold);
  EXPECT_FALSE(paragraphs[0].format.italic);
}

TEST(QelWordOfficeTest, DestroyingTheWriterLeavesTheDocumentWithTheApplication) {
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  { CQelWordOffice empty; }
  const auto application = std::make_shared<WordApplication>();
  {
    CQelWordOffice writer;
    writer.m_application = application;
    ASSERT_EQ(writer.CreateDocument(), 1);
    writer.WriteText("留下", 0);
  }
  ASSERT_NE(application->ActiveDocument(), nullptr);
  EXPECT_EQ(application->ActiveDocument()->Paragraphs().at(0).text, "留下");
  // The writer held the application through a shared pointer. Once the writer is gone the local
  // pointer is the only owner, and the written paragraph is still there.
  EXPECT_EQ(application.use_count(), 1);
  EXPECT_TRUE(host.messages().empty());
}
