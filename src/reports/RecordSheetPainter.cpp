#include "reports/RecordSheetPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>

#include "reports/RecordSheetLayout.h"

namespace {

// The sheet's sizes are those its fonts have on a 96-dpi screen, whatever the
// printer's resolution.
struct FontSize {
  SheetFont key;
  double points;
};
constexpr FontSize kFontSizes[] = {{SheetFont::Title, 24}, {SheetFont::Text, 12}, {SheetFont::Small, 9}};

// A text keeps this much of the sheet unit clear of the line that ends its cell.
constexpr double kCellGap = 1.0;
// Below this share of its size a text is wrapped rather than shrunk further.
constexpr double kSmallestShare = 0.6;
constexpr double kSizeStep = 0.25;

// A text's height in sheet units at a size in points: 96 units an inch.
constexpr int SheetHeight(double points) { return static_cast<int>(points * 96.0 / 72.0); }

bool Overlaps(int a1, int a2, int b1, int b2) { return std::max(a1, b1) < std::min(a2, b2); }

QFont SheetFontOf(double points) {
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(points);
  return font;
}

}  // namespace

float PageScale(const QPaintDevice& device) { return static_cast<float>(device.logicalDpiX()) / 96.0f; }

int ScaledPosition(int position, float scale) { return static_cast<int>(static_cast<float>(position) * scale); }

SheetCell CellAround(const RecordSheet& sheet, const SheetText& text) {
  double points = 12;
  for (const FontSize& size : kFontSizes)
    if (size.key == text.font) points = size.points;
  const int textBottom = text.y + SheetHeight(points);
  SheetCell cell;
  for (const SheetLine& line : sheet.lines) {
    if (line.x1 == line.x2) {
      const int top = std::min(line.y1, line.y2), bottom = std::max(line.y1, line.y2);
      if (!Overlaps(top, bottom, text.y, textBottom)) continue;
      if (line.x1 > text.x) cell.right = std::min(cell.right, line.x1);
      else cell.left = std::max(cell.left, line.x1);
    } else if (line.y1 == line.y2) {
      const int left = std::min(line.x1, line.x2), right = std::max(line.x1, line.x2);
      if (text.x < left || text.x >= right) continue;
      if (line.y1 > text.y) cell.bottom = std::min(cell.bottom, line.y1);
      else cell.top = std::max(cell.top, line.y1);
    }
  }
  return cell;
}

void PaintRecordSheet(QPainter& painter, const RecordSheet& sheet, float scale) {
  painter.setPen(QPen(Qt::black, 1));
  for (const SheetLine& line : sheet.lines)
    painter.drawLine(ScaledPosition(line.x1, scale), ScaledPosition(line.y1, scale),
                     ScaledPosition(line.x2, scale), ScaledPosition(line.y2, scale));

  // One pass per font: the painter changes its font three times a page.
  for (const FontSize& size : kFontSizes) {
    const QFont font = SheetFontOf(size.points);
    painter.setFont(font);
    // Qt places a text at its baseline; the sheet gives the top-left corner.
    const qreal ascent = QFontMetricsF(font, painter.device()).ascent();
    for (const SheetText& text : sheet.texts) {
      if (text.font != size.key) continue;
      const QString shown = QString::fromStdString(text.text);
      const int x = ScaledPosition(text.x, scale);
      const int y = ScaledPosition(text.y, scale);
      const SheetCell cell = CellAround(sheet, text);
      const double room = cell.right == INT_MAX ? 0 : (cell.right - text.x - kCellGap) * scale;
      if (cell.right == INT_MAX || QFontMetricsF(font, painter.device()).horizontalAdvance(shown) <= room) {
        painter.drawText(QPointF(x, y + ascent), shown);
        continue;
      }
      // Too wide for its cell: the largest smaller size that fits on one line.
      double points = size.points - kSizeStep;
      const double smallest = size.points * kSmallestShare;
      for (; points > smallest; points -= kSizeStep)
        if (QFontMetricsF(SheetFontOf(points), painter.device()).horizontalAdvance(shown) <= room) break;
      const QFont smaller = SheetFontOf(std::max(points, smallest));
      painter.setFont(smaller);
      const QFontMetricsF metrics(smaller, painter.device());
      if (metrics.horizontalAdvance(shown) <= room) {
        painter.drawText(QPointF(x, y + metrics.ascent()), shown);
      } else {
        // Wrapped, the lines centred between the cell's lines, and cut at them
        // if they must be.
        const bool ruled = cell.top != INT_MIN && cell.bottom != INT_MAX;
        const double top = ruled ? (cell.top + kCellGap) * scale : y;
        const double bottom = ruled ? (cell.bottom - kCellGap) * scale : 1e6;
        const QRectF box(x, top, room, std::max(0.0, bottom - top));
        painter.save();
        painter.setClipRect(box);
        painter.drawText(box, Qt::AlignLeft | (ruled ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextWrapAnywhere, shown);
        painter.restore();
      }
      painter.setFont(font);
    }
  }
}
