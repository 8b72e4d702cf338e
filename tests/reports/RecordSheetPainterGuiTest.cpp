#include "reports/RecordSheetPainter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <string>
#include <vector>

#include "../form/FormTestSupport.h"
#include "../platform/PdfWords.h"
#include "RecordSheetTestSupport.h"
#include "app/Records.h"
#include "reports/PrintJob.h"
#include "reports/RecordSheetLayout.h"
#include "tables/StandardTables.h"

namespace {

bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// A dark pixel at (x, y) or next to it: where a one-dot line lands may differ
// by a dot between paint engines.
bool DarkNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (IsDark(image, x + dx, y + dy)) return true;
  return false;
}

// An A4 page on a 96-dpi screen.
QImage PaintedPage(int areas) {
  ResetAllRecords();
  FillRecordMember(0, areas, "KZ-1");
  QImage image(794, 1123, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintRecordSheet(painter, LayOutRecordSheet(0, 1, 1), PageScale(image));
  painter.end();
  ResetAllRecords();
  return image;
}

TEST(RecordSheetPainterTest, PositionsScaleToTheDevice) {
  EXPECT_EQ(ScaledPosition(230, 600 / 96.0f), 1437);
  EXPECT_EQ(ScaledPosition(921, 600 / 96.0f), 5756);
  EXPECT_EQ(ScaledPosition(465, 600 / 96.0f), 2906);
  EXPECT_EQ(ScaledPosition(525, 600 / 96.0f), 3281);
  EXPECT_EQ(ScaledPosition(921, 300 / 96.0f), 2878);
  EXPECT_EQ(ScaledPosition(921, 1.0f), 921);
}

TEST(RecordSheetPainterTest, RuledLinesAreBlackAndTheirSidesWhite) {
  const QImage image = PaintedPage(10);
  image.save(QDir::temp().filePath(QStringLiteral("velmora-record-sheet-96dpi.png")));
  ASSERT_EQ(PageScale(image), 1.0f);
  const int T = RawTableBottom(10);
  const int U = CalculationTableTop(10);

  // The left edge of the raw record table, between its horizontal lines.
  for (int y : {78, 103, 128, 153, 300, T - 5}) {
    EXPECT_TRUE(DarkNear(image, 50, y)) << y;
    EXPECT_FALSE(IsDark(image, 47, y)) << y;
    EXPECT_FALSE(IsDark(image, 53, y)) << y;
  }
  EXPECT_FALSE(DarkNear(image, 50, 60));      // above the table
  EXPECT_FALSE(DarkNear(image, 50, T + 10));  // between the tables

  // The diagonal of the calculation table's corner cell, one down for three across.
  for (int t : {5, 15, 25, 40}) {
    EXPECT_TRUE(DarkNear(image, 50 + 3 * t, U + t)) << t;
    EXPECT_FALSE(IsDark(image, 50 + 3 * t, U + t - 6)) << t;
    EXPECT_FALSE(IsDark(image, 50 + 3 * t, U + t + 6)) << t;
  }
}

TEST(RecordSheetPainterTest, TextsHangFromTheirTopLeftCorner) {
  const QImage image = PaintedPage(10);
  // The 24-point title at (230, 25): nothing above its top, glyphs below it
  // no taller than the font (32 dots at 96 dpi).
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < 65; ++y)
    for (int x = 230; x < 560; ++x)
      if (IsDark(image, x, y)) {
        if (top < 0) top = y;
        bottom = y;
      }
  ASSERT_GE(top, 25);
  EXPECT_LE(top, 35);
  EXPECT_GE(bottom - top, 16);
  EXPECT_LE(bottom - top, 34);
}

TEST(RecordSheetPainterTest, ATextsCellIsBoundedByTheNearestLines) {
  ResetAllRecords();
  FillRecordMember(0, 10, "KZ-1");
  const RecordSheet sheet = LayOutRecordSheet(0, 1, 1);
  ResetAllRecords();
  const int areasEnd = 165 + 25 * 10;
  const int U = CalculationTableTop(10);
  const struct {
    SheetText text;
    int left, top, right, bottom;
  } cases[] = {
      {{55, 195, SheetFont::Text, "KZ-1"}, 50, 165, 125, areasEnd},        // the name beside the areas
      {{173, 170, SheetFont::Small, "35"}, 165, 165, 193, 190},             // the first reading of area 1
      {{615, 170, SheetFont::Small, "35.2"}, 613, 165, 641, 190},           // the mean rebound
      {{651, 170, SheetFont::Text, "2.0"}, 641, 165, 725, 190},             // the carbonation
      {{205 + 52, U + 205, SheetFont::Small, "30.0"}, 252, U + 200, 304, U + 225},  // area 2's strength
      {{230, 25, SheetFont::Title, "回弹法测试原始记录表"}, INT_MIN, INT_MIN, INT_MAX, 65},  // the title above
  };
  for (const auto& c : cases) {
    const SheetCell cell = CellAround(sheet, c.text);
    EXPECT_EQ(cell.left, c.left) << c.text.text;
    EXPECT_EQ(cell.top, c.top) << c.text.text;
    EXPECT_EQ(cell.right, c.right) << c.text.text;
    EXPECT_EQ(cell.bottom, c.bottom) << c.text.text;
  }
}

constexpr double kPointsPerUnit = 72.0 / 96.0;

// The demo's members printed as the print command prints them, one sheet
// each: every name and value is found whole, and inside the ruled cell it
// was placed in.
TEST(RecordSheetPainterTest, TheDemoMembersPrintWholeInsideTheirCells) {
  ShownForm shown;
  ResetStandardTables();
  LoadShippedTables();
  shown.form->LoadDataFile(std::string(VELMORA_SOURCE_DIR) + "/samples/demo.REC");
  ASSERT_GT(MemberCount(), 0);
  MemberSelectionList selection;
  selection.nCount = MemberCount();
  for (int m = 0; m < MemberCount(); ++m) selection.nIndex[m] = m;

  // Left beside the other pictures of the tests, to be looked at.
  const QString pdf = QDir::temp().filePath(QStringLiteral("velmora-demo-record-sheets.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QPainter painter(&printer);
    for (int page = 1; page <= selection.nCount; ++page) {
      if (page > 1) printer.newPage();
      PrintRecordPage(painter, selection, page);
    }
  }
  const std::vector<std::vector<PdfWord>> pages = PdfWords(pdf);
  ASSERT_EQ(static_cast<int>(pages.size()), selection.nCount);

  for (int page = 1; page <= selection.nCount; ++page) {
    const int member = selection.nIndex[page - 1];
    const std::vector<PdfWord>& words = pages[page - 1];
    const RecordSheet sheet = LayOutRecordSheet(member, page, selection.nCount);
    // The printable area's corner on the page, from a heading that fits its cell.
    double left = -1, top = -1;
    for (const PdfWord& w : words)
      if (w.text == QStringLiteral("构件名称")) {
        left = w.xMin - 55 * kPointsPerUnit;
        top = w.yMin - 145 * kPointsPerUnit;
      }
    ASSERT_GE(left, 0) << "page " << page;
    bool nameSeen = false;
    for (const SheetText& text : sheet.texts) {
      const QString shown = QString::fromStdString(text.text);
      // Texts with blanks read back as several words; the table's fixed headings.
      if (shown.isEmpty() || shown.contains(QLatin1Char(' '))) continue;
      const SheetCell cell = CellAround(sheet, text);
      if (cell.right == INT_MAX) continue;
      const double x = left + text.x * kPointsPerUnit;
      const double y = top + text.y * kPointsPerUnit;
      const PdfWord* found = nullptr;
      for (const PdfWord& w : words)
        if (w.text == shown && std::abs(w.xMin - x) < 3 && w.yMin > y - 3 && w.yMin < y + 12) found = &w;
      ASSERT_NE(found, nullptr) << "page " << page << ": \"" << text.text << "\" at " << text.x << "," << text.y
                                << " not found whole";
      EXPECT_LE(found->xMax, left + cell.right * kPointsPerUnit) << "page " << page << ": " << text.text;
      EXPECT_GE(found->xMin, left + cell.left * kPointsPerUnit) << "page " << page << ": " << text.text;
      if (cell.bottom != INT_MAX) {
        EXPECT_LE(found->yMax, top + cell.bottom * kPointsPerUnit + 1) << "page " << page << ": " << text.text;
      }
      if (text.text == MemberRaw[member].strName) nameSeen = true;
    }
    EXPECT_TRUE(nameSeen) << "page " << page << ": " << MemberRaw[member].strName;
  }
}

// A builder's name too long for its cell even at the smallest size wraps
// inside the cell: every piece stands left of the cell's right line and above
// its bottom line, and the pieces read the whole name.
TEST(RecordSheetPainterTest, ATextTooLongForItsCellWrapsInsideIt) {
  ResetAllRecords();
  FillRecordMember(0, 10, "KZ-1");
  const std::string builder = "浙江省第一建筑工程集团有限公司杭州市滨江区钱江路分公司第三项目经理部";
  ProjectInfo[3] = builder;
  MemberCount() = 1;
  MemberSelectionList selection;
  selection.nCount = 1;
  const QString pdf = QDir::temp().filePath(QStringLiteral("velmora-long-builder.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(600);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QPainter painter(&printer);
    PrintRecordPage(painter, selection, 1);
  }
  ResetAllRecords();
  const auto pages = PdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  double left = -1, top = -1;
  for (const PdfWord& w : pages[0])
    if (w.text == QStringLiteral("施工单位")) {
      left = w.xMin - 55 * kPointsPerUnit;
      top = w.yMin - 70 * kPointsPerUnit;
    }
  ASSERT_GE(left, 0);
  QString read;
  for (const PdfWord& w : pages[0]) {
    if (w.xMin < left + 125 * kPointsPerUnit || w.yMin > top + 90 * kPointsPerUnit) continue;
    if (!QString::fromStdString(builder).contains(w.text)) continue;
    read += w.text;
    EXPECT_LE(w.xMax, left + 400 * kPointsPerUnit) << w.text.toStdString();
    EXPECT_GE(w.yMin, top + 65 * kPointsPerUnit) << w.text.toStdString();
    EXPECT_LE(w.yMax, top + 90 * kPointsPerUnit) << w.text.toStdString();
  }
  EXPECT_EQ(read.toStdString(), builder);
}

}  // namespace
