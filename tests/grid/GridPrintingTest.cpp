/*
 * Tests grid printing by driving the print cycle and checking either the page count or the text
 * written to a PDF. PrintAll runs the cycle in its required order: OnBeginPrinting fills
 * m_nMaxPage, OnPrint runs once per page with m_nCurPage set, then OnEndPrinting. PrintToPdf sends
 * that output to a Qt PDF printer, and PageCount runs only the begin and end steps against an
 * image to learn the page count. PdfPageTexts is a small reader for Qt's PDF output that turns
 * each page's glyphs back into text, so tests can check headings, headers, footers and where page
 * breaks fall.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

#include "../platform/PdfWords.h"
#include "GridTestSupport.h"
#include "grid/GridDC.h"

namespace {

// The text of each page of a PDF written by Qt: content streams are
// inflated, and every glyph is read back through its font's ToUnicode map.
// White space is dropped.
std::vector<QString> PdfPageTexts(const QByteArray& pdf) {
  // First pass: splits the file into numbered objects; each object's dictionary text and, if
  // present, its inflated stream are kept by object number.
  std::map<int, QByteArray> dictionaries, streams;
  static const QRegularExpression objectPattern(QStringLiteral("(\\d+) 0 obj"));
  // A Latin-1 copy keeps one character per byte, so match positions index the raw bytes.
  const QString latin = QString::fromLatin1(pdf);
  for (auto it = objectPattern.globalMatch(latin); it.hasNext();) {
    const auto match = it.next();
    const int number = match.captured(1).toInt();
    const qsizetype begin = match.capturedEnd();
    const qsizetype end = pdf.indexOf("endobj", begin);
    const QByteArray body = pdf.mid(begin, end - begin);
    const qsizetype streamAt = body.indexOf("stream");
    if (streamAt < 0) {
      dictionaries[number] = body;
      continue;
    }
    dictionaries[number] = body.left(streamAt);
    // Six is the length of "stream"; an optional CR and LF before the data are skipped.
    qsizetype dataAt = streamAt + 6;
    if (body.at(dataAt) == '\r') ++dataAt;
    if (body.at(dataAt) == '\n') ++dataAt;
    QByteArray data = body.mid(dataAt, body.lastIndexOf("endstream") - dataAt);
    // qUncompress reads a four-byte big-endian length before the zlib data, so such a prefix is
    // prepended to each FlateDecode stream.
    if (dictionaries[number].contains("FlateDecode")) data = qUncompress(QByteArray("\x00\x10\x00\x00", 4) + data);
    streams[number] = data;
  }

  // Font resource name -> glyph -> text.
  std::map<QByteArray, std::map<int, QString>> fonts;
  // Second pass: each font reference in any dictionary leads to that font's ToUnicode stream,
  // whose CMap lines fill a glyph to text map per font resource name.
  static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
  static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
  static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
  for (const auto& [number, dictionary] : dictionaries) {
    for (auto it = fontRef.globalMatch(QString::fromLatin1(dictionary)); it.hasNext();) {
      const auto ref = it.next();
      const auto map = toUnicode.match(QString::fromLatin1(dictionaries[ref.captured(2).toInt()]));
      if (!map.hasMatch()) continue;
      const QString cmap = QString::fromLatin1(streams[map.captured(1).toInt()]);
      std::map<int, QString>& glyphs = fonts[ref.captured(1).toLatin1()];
      for (const QString& line : cmap.split(QLatin1Char('\n'))) {
        QList<uint> values;
        for (auto h = hex.globalMatch(line); h.hasNext();) values.append(h.next().captured(1).toUInt(nullptr, 16));
        // A line with exactly three values and no bracket maps a glyph range to consecutive code
        // points, e.g. <0003> <0005> <0041> maps glyphs 3, 4, 5 to U+0041, U+0042, U+0043. A
        // bracketed line gives one code point per glyph from the first glyph on; other lines are
        // skipped.
        if (values.size() < 3 || !line.contains(QLatin1Char('['))) {
          if (values.size() == 3)
            for (uint g = values[0]; g <= values[1]; ++g) glyphs[g] = QChar(char16_t(values[2] + g - values[0]));
          continue;
        }
        for (qsizetype i = 2; i < values.size(); ++i) glyphs[values[0] + i - 2] = QChar(char16_t(values[i]));
      }
    }
  }

  std::vector<QString> pages;
  // Third pass: in each stream with a text block, Tf tokens select the current font and Tj hex
  // strings are read as 4-digit glyph numbers, e.g. <00030004> gives glyphs 3 and 4.
  static const QRegularExpression token(QStringLiteral("/(F\\d+) [\\d.]+ Tf|<([0-9A-Fa-f]+)> Tj"));
  // Streams are visited by ascending object number, which gives the order of the returned pages.
  for (const auto& [number, data] : streams) {
    if (!data.contains("BT")) continue;
    QString text;
    QByteArray font;
    for (auto it = token.globalMatch(QString::fromLatin1(data)); it.hasNext();) {
      const auto match = it.next();
      if (!match.captured(1).isEmpty()) {
        font = match.captured(1).toLatin1();
        continue;
      }
      const QString glyphs = match.captured(2);
      for (qsizetype i = 0; i + 4 <= glyphs.size(); i += 4) text += fonts[font][glyphs.mid(i, 4).toInt(nullptr, 16)];
    }
    static const QRegularExpression space(QStringLiteral("\\s"));
    // Dropping white space lets tests match joined strings such as "row1row2" or "Page1of3".
    pages.push_back(text.remove(space));
  }
  return pages;
}

// Prints every page of the grid through `painter`.
int PrintAll(CGridCtrl* grid, QPainter* painter, QPrinter* printer = nullptr) {
  GridDC dc(painter, true);
  CPrintInfo info;
  grid->OnBeginPrinting(&dc, &info);
  // Pages run from 1 to m_nMaxPage; a new printer page is started before each page but the first,
  // and image output gets none.
  for (int page = 1; page <= info.m_nMaxPage; ++page) {
    if (page > 1 && printer) printer->newPage();
    info.m_nCurPage = page;
    grid->OnPrint(&dc, &info);
  }
  grid->OnEndPrinting(&dc, &info);
  return info.m_nMaxPage;
}

// Prints every page of the grid to the PDF file `file`; gives the page count.
int PrintToPdf(CGridCtrl* grid, const QString& file) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  QPainter painter(&printer);
  return PrintAll(grid, &painter, &printer);
}

int PageCount(CGridCtrl* grid) {
  // An 800 by 1131 image stands as paper; with no OnPrint calls only the layout's page count is
  // taken.
  QImage paper(800, 1131, QImage::Format_RGB32);
  QPainter painter(&paper);
  GridDC dc(&painter, true);
  CPrintInfo info;
  grid->OnBeginPrinting(&dc, &info);
  grid->OnEndPrinting(&dc, &info);
  return info.m_nMaxPage;
}

TEST(GridPrintingTest, PagesRepeatTheHeadingsAndCarryHeaderAndFooter) {
  ShownGrid shown;
  // The window title is expected at the start of every page as the header.
  shown.Window()->setWindowTitle(QStringLiteral("构件列表"));
  shown.Build(60, 3, 1, 1, 20, 60);
  CGridCtrl* grid = shown.grid;
  grid->SetItemText(0, 1, "编号");
  for (int r = 1; r < 60; ++r) grid->SetItemText(r, 1, "row" + std::to_string(r));

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grid.pdf"));
  const int pages = PrintToPdf(grid, file);
  ASSERT_GE(pages, 3);

  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const std::vector<QString> texts = PdfPageTexts(pdf.readAll());
  ASSERT_EQ(static_cast<int>(texts.size()), pages);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const QString& text = texts[page - 1];
    // Each page's text must begin with the title and hold the heading row and the footer, spaces
    // removed, e.g. "Page2of3".
    EXPECT_TRUE(text.startsWith(QStringLiteral("构件列表")));
    EXPECT_TRUE(text.contains(QStringLiteral("编号")));  // the heading row on every page
    EXPECT_TRUE(text.contains(QStringLiteral("Page%1of%2").arg(page).arg(pages)));
  }
  EXPECT_TRUE(texts[0].contains(QStringLiteral("row1row2")));
  EXPECT_FALSE(texts[1].contains(QStringLiteral("row1row2")));
  // Page 2 starts where page 1 stopped.
  const QString last = texts[0].section(QStringLiteral("row"), -1).section(QStringLiteral("Page"), 0, 0);
  EXPECT_TRUE(texts[1].contains(QStringLiteral("row%1").arg(last.toInt() + 1)));
}

// A text wider than its column is printed smaller, whole and before the next
// column's text, rather than cut at the cell's edge.
TEST(GridPrintingTest, ATextWiderThanItsColumnPrintsSmallerInsideIt) {
  // Each case puts a text too wide for its 40-pixel column in column 0 and "next" in column 1.
  const struct {
    const char* name;
    std::string wide;
    UINT format;
  } cases[] = {
      {"single line", "一层柱KZ-1234567", DT_LEFT | DT_VCENTER | DT_SINGLELINE},
      {"two lines", "换算\n强度12345678", DT_CENTER | DT_VCENTER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownGrid shown;
    shown.Build(2, 3, 1, 0, 40, 40);
    CGridCtrl* grid = shown.grid;
    grid->SetItemText(1, 0, c.wide);
    grid->GetCell(1, 0)->SetFormat(c.format);
    grid->SetItemText(1, 1, "next");

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.pdf"));
    PrintToPdf(grid, file);
    const auto pages = PdfWords(file);
    ASSERT_EQ(pages.size(), 1u);
    const PdfWord* next = nullptr;
    std::vector<const PdfWord*> wide;
    const QString lastLine = QString::fromStdString(c.wide).section(QLatin1Char('\n'), -1);
    for (const PdfWord& w : pages[0]) {
      if (w.text == QStringLiteral("next")) next = &w;
      if (QString::fromStdString(c.wide).split(QLatin1Char('\n')).contains(w.text)) wide.push_back(&w);
    }
    ASSERT_NE(next, nullptr);
    ASSERT_FALSE(wide.empty()) << "the wide text is not found whole";
    // Every word of the wide text must end left of where "next" begins, and its last line must
    // appear as one word.
    for (const PdfWord* w : wide) EXPECT_LT(w->xMax, next->xMin) << w->text.toStdString();
    EXPECT_TRUE(std::any_of(wide.begin(), wide.end(), [&](const PdfWord* w) { return w->text == lastLine; }));
  }
}

TEST(GridPrintingTest, OneRowMoreThanFitsStartsASecondPage) {
  ShownGrid shown;
  shown.Build(2, 3, 1, 1, 20, 60);
  CGridCtrl* grid = shown.grid;
  ASSERT_EQ(PageCount(grid), 1);
  int rows = 2;
  // Rows are added one at a time, each 20 high, until a second page is needed, with 500 as a
  // limit.
  while (PageCount(grid) == 1 && rows < 500) {
    grid->SetRowCount(++rows);
    grid->SetRowHeight(rows - 1, 20);
  }
  ASSERT_EQ(PageCount(grid), 2);
  // Removing that last row must bring the count back to one.
  grid->SetRowCount(rows - 1);
  EXPECT_EQ(PageCount(grid), 1);

  // However wide, the grid is scaled onto the paper's width.
  grid->SetColumnCount(40);
  EXPECT_EQ(PageCount(grid), 1);
}

// At screen scale, 60 columns of 80 pixels spread over several pages; without it they are scaled
// onto one page's width.
TEST(GridPrintingTest, ScreenScaleSplitsWideGridsAcrossPages) {
  ShownGrid shown;
  shown.Build(3, 60, 1, 1, 20, 80);
  shown.grid->SetPrintAtScreenScale(true);
  EXPECT_GT(PageCount(shown.grid), 1);
  shown.grid->SetPrintAtScreenScale(false);
  EXPECT_EQ(PageCount(shown.grid), 1);
}

}  // namespace
