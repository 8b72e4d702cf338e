/*
 * A frameless popup that lays a cell's whole text over the cell when the text is too wide for it.
 * Create gives the window flags that keep it from activating and let the mouse through. ShowTip
 * creates it on demand, records the hover area, measures the padded text and shows the window only
 * when the text overflows. paintEvent draws the stored text in the stored font and colours.
 */
#include "grid/TitleTip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include "grid/GridColors.h"

CTitleTip::CTitleTip() : QWidget(nullptr) {}

bool CTitleTip::Create(QWidget* pParentWnd) {
  if (m_bCreated) return true;
  m_pParentWnd = pParentWnd;
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                 Qt::WindowTransparentForInput);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  m_bCreated = true;
  return m_bCreated;
}

void CTitleTip::ShowTip(const std::string& text, const CRect* pHoverRect, const QFont* pFont, COLORREF crTextClr,
                        COLORREF crBackClr, const CRect& rectTitle) {
  if (!m_bCreated) Create(m_pParentWnd);
  // Nothing is shown for an empty title rect, while a tip is already visible, or when there is no
  // parent.
  if (rectTitle.IsRectEmpty() || isVisible() || !m_pParentWnd) return;

  m_rectHover = pHoverRect ? *pHoverRect : rectTitle;
  // The hover area grows by one pixel to the right and down.
  m_rectHover.right++;
  m_rectHover.bottom++;

  // Only while the program has the keyboard focus.
  if (!QApplication::focusWidget()) return;

  m_strShown = QStringLiteral(" ") + QString::fromStdString(text) + QStringLiteral(" ");
  m_font = pFont ? *pFont : m_pParentWnd->font();
  const int width = QFontMetrics(m_font, this).horizontalAdvance(m_strShown);
  // Text that fits stays unshown: with rectTitle from 10 to 110 and a padded text width of 90, 100
  // does not pass 110 and nothing appears.
  if (rectTitle.left + width <= rectTitle.right) return;

  m_textColor = crTextClr != kColorNotSet ? GridColorToQColor(crTextClr) : palette().color(QPalette::ToolTipText);
  m_backColor = crBackClr != kColorNotSet ? GridColorToQColor(crBackClr) : palette().color(QPalette::ToolTipBase);
  const QPoint topLeft = m_pParentWnd->mapToGlobal(rectTitle.TopLeft());
  setGeometry(topLeft.x(), topLeft.y(), width, rectTitle.Height());
  show();
  raise();
}

void CTitleTip::HideTip() {
  if (m_bCreated && isVisible()) hide();
}

void CTitleTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_backColor);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setFont(m_font);
  painter.setPen(m_textColor);
  painter.drawText(QPoint(1, 1 + QFontMetrics(m_font, this).ascent()), m_strShown);
}
