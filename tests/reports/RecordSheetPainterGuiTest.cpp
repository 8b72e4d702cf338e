#include "reports/RecordSheetPainter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "RecordSheetTestSupport.h"
#include "app/Records.h"
#include "reports/RecordSheetLayout.h"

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

}  // namespace
