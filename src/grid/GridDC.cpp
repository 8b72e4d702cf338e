/*
 * Implements a drawing context that keeps Windows drawing rules on top of a QPainter. Text colour,
 * font and pen live together in m_state; SaveDC copies them and RestoreDC brings them back, each
 * time together with the painter's own save stack, and every drawing call reads them. All fills
 * and lines end in PlotSpan, which fills whole-pixel rectangles and does nothing without a
 * painter. Text is first split and wrapped by LayoutLines according to the DT_ flags, then drawn
 * or measured by DrawText, TextFits or the extent calls, using metrics of the current font on the
 * paint device. A context built from a device alone can measure text but draws nothing.
 */
#include "grid/GridDC.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "grid/GridColors.h"

// The device is taken from the painter so text is measured for the same device it is drawn on.
// With a null painter, both the painter and the device stay null, and every drawing call returns
// without effect.
GridDC::GridDC(QPainter* painter, bool printing, int numColors)
    : m_pPainter(painter), m_pDevice(painter ? painter->device() : nullptr), m_bPrinting(printing), m_nNumColors(numColors) {
  // Starts from the application font so that text measured before any SelectFont matches ordinary
  // widget text.
  m_state.font = QGuiApplication::font();
}

// The painter stays null, so drawing calls return at once while text metrics still use `device`.
GridDC::GridDC(QPaintDevice* device) : m_pDevice(device) { m_state.font = QGuiApplication::font(); }

void GridDC::SaveDC() {
  // The whole state is copied, so a later SelectFont or SelectPen changes only the live copy. The
  // painter's stack is pushed too, so clip changes made between SaveDC and RestoreDC are undone
  // with it.
  m_savedStates.push_back(m_state);
  if (m_pPainter) m_pPainter->save();
}

void GridDC::RestoreDC() {
  // An unmatched RestoreDC is ignored and does not restore the painter either, which keeps both
  // stacks at the same depth.
  if (m_savedStates.empty()) return;
  m_state = m_savedStates.back();
  m_savedStates.pop_back();
  if (m_pPainter) m_pPainter->restore();
}

COLORREF GridDC::SetTextColor(COLORREF color) {
  const COLORREF old = m_state.textColor;
  m_state.textColor = color;
  return old;
}

QFont GridDC::SelectFont(const QFont& font) {
  QFont old = m_state.font;
  m_state.font = font;
  // A font on paper keeps its screen size in the page's logical units, as a
  // font given in pixels does; a point size would follow the printer's
  // resolution instead.
  if (m_bPrinting && font.pixelSize() <= 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 dpi is used when no screen exists.
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Example: a 9-point font at 96 dpi gives 9 * 96 / 72 = 12 pixels. The result is kept at least
    // 1, so a very small point size never becomes a zero pixel size.
    m_state.font.setPixelSize(std::max(1, qRound(font.pointSizeF() * dpi / 72.0)));
  }
  return old;
}

GridDC::Pen GridDC::SelectPen(Pen pen) {
  const Pen old = m_state.pen;
  m_state.pen = pen;
  return old;
}

bool GridDC::GetClipBox(CRect& rect) const {
  // A clip box set through SetClipBox wins over the device size. With neither, the caller gets
  // false and an unchanged rect.
  if (m_bHasClipBox) {
    rect = m_clipBox;
    return true;
  }
  if (m_pDevice) {
    rect = CRect(0, 0, m_pDevice->width(), m_pDevice->height());
    return true;
  }
  return false;
}

// Only moves the current position; nothing is drawn until LineTo.
void GridDC::MoveTo(int x, int y) { m_currentPosition = QPoint(x, y); }

void GridDC::PlotSpan(int x, int y, int width, int height, COLORREF color) {
  // Zero or negative sizes are dropped here, so callers may pass spans computed from empty rects
  // without checking them.
  if (m_pPainter && width > 0 && height > 0) m_pPainter->fillRect(QRect(x, y, width, height), GridColorToQColor(color));
}

void GridDC::LineTo(int x, int y) {
  const QPoint from = m_currentPosition;
  // The position is updated before the checks, so it still advances when the pen is null or there
  // is no painter.
  m_currentPosition = QPoint(x, y);
  if (m_state.pen.isNull || !m_pPainter || from == m_currentPosition) return;
  const COLORREF color = m_state.pen.color;
  // The end point itself is left out, as the Windows line drawing does.
  if (from.y() == y) {
    // Example: from (2,5) to (6,5) this fills x 2..5, four pixels. Drawn backwards from (6,5) to
    // (2,5), the else branch fills x 3..6, which again keeps the start point and leaves out the
    // end.
    if (x > from.x()) PlotSpan(from.x(), y, x - from.x(), 1, color);
    else PlotSpan(x + 1, y, from.x() - x, 1, color);
    return;
  }
  if (from.x() == x) {
    // Vertical lines follow the same rule: going up from (4,9) to (4,5) fills y 6..9.
    if (y > from.y()) PlotSpan(x, from.y(), 1, y - from.y(), color);
    else PlotSpan(x, y + 1, 1, from.y() - y, color);
    return;
  }
  // Sloped lines use the integer Bresenham step, which covers every direction with one error term.
  // The loop stops on reaching the end point before plotting it, so the end is left out here as in
  // the straight cases.
  int x0 = from.x(), y0 = from.y();
  const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  while (!(x0 == x && y0 == y)) {
    PlotSpan(x0, y0, 1, 1, color);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void GridDC::FillSolidRect(const CRect& rect, COLORREF color) {
  // The span is Width() by Height() from the top-left corner, so the rect's right and bottom edges
  // themselves are not filled.
  PlotSpan(rect.left, rect.top, rect.Width(), rect.Height(), color);
}

void GridDC::FrameRect(const CRect& rect, COLORREF color) {
  // An empty rect gets no frame. Example: rect (0,0,4,3) fills row y 0 and row y 2 over x 0..3,
  // and columns x 0 and x 3 over y 0..2. The corners are filled twice in the same colour.
  if (rect.IsRectEmpty()) return;
  PlotSpan(rect.left, rect.top, rect.Width(), 1, color);
  PlotSpan(rect.left, rect.bottom - 1, rect.Width(), 1, color);
  PlotSpan(rect.left, rect.top, 1, rect.Height(), color);
  PlotSpan(rect.right - 1, rect.top, 1, rect.Height(), color);
}

void GridDC::Rectangle(const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  // The interior is inset by one pixel on every side so the frame drawn next sits around it. The
  // interior is filled white even when the pen is null.
  FillSolidRect(CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1), RGB(255, 255, 255));
  if (!m_state.pen.isNull) FrameRect(rect, m_state.pen.color);
}

void GridDC::DrawSunkenInnerEdge(const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  // The dark top and left spans stop one pixel short, so the light bottom and right spans own the
  // top-right and bottom-left corner pixels.
  PlotSpan(rect.left, rect.top, rect.Width() - 1, 1, dark);
  PlotSpan(rect.left, rect.top, 1, rect.Height() - 1, dark);
  PlotSpan(rect.left, rect.bottom - 1, rect.Width(), 1, light);
  PlotSpan(rect.right - 1, rect.top, 1, rect.Height(), light);
}

void GridDC::DrawCheckBox(const CRect& box, bool checked, const QWidget* widget) {
  if (!m_pPainter || box.IsRectEmpty()) return;
  QStyleOptionButton option;
  option.rect = box.ToQRect();
  option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
  // The given widget's style is used so the box matches that widget; without a widget the
  // application style draws it.
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, m_pPainter, widget);
}

void GridDC::DrawPixmap(QPoint topLeft, const QPixmap& pixmap) {
  if (m_pPainter) m_pPainter->drawPixmap(topLeft, pixmap);
}

QSize GridDC::GetTextExtent(const std::string& text) const {
  // Width is the advance of the whole string on one line, with no wrapping; height is one line of
  // the current font.
  const QFontMetrics metrics(m_state.font, m_pDevice);
  return QSize(metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height());
}

int GridDC::GetTextHeight() const { return QFontMetrics(m_state.font, m_pDevice).height(); }

std::vector<QString> GridDC::LayoutLines(const QString& text, int width, UINT format) const {
  std::vector<QString> lines;
  // Single-line text drops its line breaks rather than splitting on them, so the result is always
  // exactly one line, empty for empty input.
  if (format & DT_SINGLELINE) {
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    lines.push_back(line);
    return lines;
  }
  QString all = text;
  // Removing CR makes CRLF and LF break lines alike. Splitting an empty string still yields one
  // empty paragraph, so empty text gives one blank line.
  all.remove(QLatin1Char('\r'));
  const QStringList paragraphs = all.split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    // Without DT_WORDBREAK each paragraph is one line. An empty paragraph is kept as a blank line
    // and never passed to QTextLayout.
    if (!(format & DT_WORDBREAK) || paragraph.isEmpty()) {
      lines.push_back(paragraph);
      continue;
    }
    QTextLayout layout(paragraph, m_state.font, m_pDevice);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // A negative width is clamped to zero before laying out the line.
      line.setLineWidth(std::max(width, 0));
      // Spaces at a wrap point stay in the line's text range; the loop below cuts them so the
      // width measured and centred in DrawText covers only the words.
      QString piece = paragraph.mid(line.textStart(), line.textLength());
      while (!piece.isEmpty() && piece.back() == QLatin1Char(' ')) piece.chop(1);
      lines.push_back(piece);
    }
    layout.endLayout();
  }
  return lines;
}

QString GridDC::ElideAtEnd(const QString& line, const QFontMetrics& metrics, int width) {
  // A line whose advance equals `width` counts as fitting and is returned unchanged.
  if (metrics.horizontalAdvance(line) <= width) return line;
  static const QString kEllipsis = QStringLiteral("\u2026");
  const int ellipsisWidth = metrics.horizontalAdvance(kEllipsis);
  int n = static_cast<int>(line.size());
  while (n > 0 && metrics.horizontalAdvance(line.left(n)) + ellipsisWidth > width) --n;
  // If the cut left a lone high surrogate at the end, it is removed too, so no half of a character
  // pair is drawn.
  if (n > 0 && line.at(n - 1).isHighSurrogate()) --n;
  return line.left(n) + kEllipsis;
}

bool GridDC::TextFits(const std::string& text, const CRect& rect, UINT format) const {
  const QFontMetrics metrics(m_state.font, m_pDevice);
  // Lines are laid out at the rect's width, so with DT_WORDBREAK only a word that cannot be broken
  // exceeds it; single-line text is measured whole.
  for (const QString& line : LayoutLines(QString::fromStdString(text), rect.Width(), format))
    if (metrics.horizontalAdvance(line) > rect.Width()) return false;
  return true;
}

int GridDC::DrawText(const std::string& text, CRect& rect, UINT format) {
  const QFontMetrics metrics(m_state.font, m_pDevice);
  const int lineHeight = metrics.height();
  const std::vector<QString> lines = LayoutLines(QString::fromStdString(text), rect.Width(), format);
  // Every laid-out line, blank ones included, counts one line height. This height is returned in
  // every branch.
  const int height = lineHeight * static_cast<int>(lines.size());
  if (format & DT_CALCRECT) {
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return height;
  }
  // Without a painter the height is still returned, so a measuring context gives the same answer
  // as a drawing one.
  if (!m_pPainter) return height;

  int y = rect.top;
  // Vertical placement applies only to single-line text; other text always starts at rect.top.
  // Example: a 16-pixel line in a 30-pixel rect with DT_VCENTER starts 7 pixels down.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect.top + (rect.Height() - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = rect.bottom - lineHeight;
  }
  // The painter's font, pen and clip change only between this save and the restore below, so
  // drawing text leaves the painter state that other calls use unchanged.
  m_pPainter->save();
  // Intersecting keeps any clip the caller already set. With DT_NOCLIP the text may spill outside
  // `rect`.
  if (!(format & DT_NOCLIP)) m_pPainter->setClipRect(rect.ToQRect(), Qt::IntersectClip);
  m_pPainter->setFont(m_state.font);
  m_pPainter->setPen(GridColorToQColor(m_state.textColor));
  for (const QString& line : lines) {
    // A shortened line is placed as a whole, so a centred one keeps its start.
    const QString shown = (format & DT_END_ELLIPSIS) ? ElideAtEnd(line, metrics, rect.Width()) : line;
    const int width = metrics.horizontalAdvance(shown);
    int x = rect.left;
    // Example: a 50-pixel line in a 100-pixel rect starts at left + 25 when centred, or at right -
    // 50 with DT_RIGHT. A line wider than the rect gets a start left of rect.left.
    if (format & DT_CENTER) x = rect.left + (rect.Width() - width) / 2;
    else if (format & DT_RIGHT) x = rect.right - width;
    // QPainter::drawText at a point takes the baseline, so the ascent is added to the line's top.
    m_pPainter->drawText(QPoint(x, y + metrics.ascent()), shown);
    y += lineHeight;
  }
  m_pPainter->restore();
  return height;
}
