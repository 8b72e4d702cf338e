#include "reports/RecordSheetPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include "reports/RecordSheetLayout.h"

namespace {

// The sheet's sizes are those its fonts have on a 96-dpi screen, whatever the
// printer's resolution.
struct FontSize {
  SheetFont key;
  double points;
};
constexpr FontSize kFontSizes[] = {{SheetFont::Title, 24}, {SheetFont::Text, 12}, {SheetFont::Small, 9}};

}  // namespace

float PageScale(const QPaintDevice& device) { return static_cast<float>(device.logicalDpiX()) / 96.0f; }

int ScaledPosition(int position, float scale) { return static_cast<int>(static_cast<float>(position) * scale); }

void PaintRecordSheet(QPainter& painter, const RecordSheet& sheet, float scale) {
  painter.setPen(QPen(Qt::black, 1));
  for (const SheetLine& line : sheet.lines)
    painter.drawLine(ScaledPosition(line.x1, scale), ScaledPosition(line.y1, scale),
                     ScaledPosition(line.x2, scale), ScaledPosition(line.y2, scale));

  // One pass per font: the painter changes its font three times a page.
  for (const FontSize& size : kFontSizes) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(size.points);
    painter.setFont(font);
    // Qt places a text at its baseline; the sheet gives the top-left corner.
    const int ascent = QFontMetrics(font, painter.device()).ascent();
    for (const SheetText& text : sheet.texts) {
      if (text.font != size.key) continue;
      painter.drawText(ScaledPosition(text.x, scale), ScaledPosition(text.y, scale) + ascent,
                       QString::fromStdString(text.text));
    }
  }
}
