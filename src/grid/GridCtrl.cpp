// The grid window: construction, placing, notifications, painting, the
// background beyond the cells, sizing and system colour changes.
#include "grid/GridCtrl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <new>

#include "grid/GridColors.h"
#include "grid/GridDC.h"
#include "grid/GridKeys.h"
#include "platform/Host.h"

// ---- Client area ----

GridClientArea::GridClientArea(CGridCtrl* grid) : QWidget(grid), m_pGrid(grid) {
  // The grid paints every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  setMouseTracking(true);
}

// The grid draws in client-area coordinates, since OnPaint opens its painter on this widget.
void GridClientArea::paintEvent(QPaintEvent* event) { m_pGrid->OnPaint(event); }

// Drags over the client area go to the grid's drop target. The enter is
// taken whenever text could be dropped at all, so that the moves that follow
// decide cell by cell.
void GridClientArea::dragEnterEvent(QDragEnterEvent* event) {
  // The drop target hears of the enter before the checks below, so it sees every drag, even one
  // refused here; only a grid with dragging enabled and text data accepts it.
  const UINT keys = MouseFlags(event->modifiers(), event->buttons());
  const int effect = m_pGrid->m_DropTarget.OnDragEnter(this, event->mimeData(), keys, event->position().toPoint());
  if (!m_pGrid->GetDragAndDrop() || !event->mimeData()->hasText()) {
    event->ignore();
    return;
  }
  // Whatever effect the target reports, anything but a copy is shown as a move.
  event->setDropAction(effect == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

void GridClientArea::dragMoveEvent(QDragMoveEvent* event) {
  const UINT keys = MouseFlags(event->modifiers(), event->buttons());
  const int effect = m_pGrid->m_DropTarget.OnDragOver(this, event->mimeData(), keys, event->position().toPoint());
  // A refused move tells Qt that nothing may be dropped at this point; the next move asks again.
  if (effect == DROPEFFECT_NONE) {
    event->ignore();
    return;
  }
  event->setDropAction(effect == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
}

void GridClientArea::dragLeaveEvent(QDragLeaveEvent* event) {
  m_pGrid->m_DropTarget.OnDragLeave(this);
  event->accept();
}

void GridClientArea::dropEvent(QDropEvent* event) {
  // Qt's chosen action maps back: a copy stays a copy, and every other action counts as a move.
  const int effect = event->dropAction() == Qt::CopyAction ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  // The event is accepted only when the target reports the drop as done.
  if (m_pGrid->m_DropTarget.OnDrop(this, event->mimeData(), effect, event->position().toPoint())) event->accept();
  else event->ignore();
}

// ---- Construction ----

CGridCtrl::CGridCtrl(QWidget* parent) : QFrame(parent) {
  // The sunken client edge every grid window gets.
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  m_pClientArea = new GridClientArea(this);
  m_pVertBar = new QScrollBar(Qt::Vertical, this);
  m_pHorzBar = new QScrollBar(Qt::Horizontal, this);
  m_pCorner = new QWidget(this);
  m_pCorner->setAutoFillBackground(true);
  // Both bars start hidden with an empty range and never take focus, so keys stay with the grid.
  for (QScrollBar* bar : {m_pVertBar, m_pHorzBar}) {
    bar->setRange(0, 0);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
  }
  m_pCorner->hide();
  // Each bar's actions go through one handler that is told which bar moved.
  connect(m_pVertBar, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollBarAction(SB_VERT, action); });
  connect(m_pHorzBar, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollBarAction(SB_HORZ, action); });

  // The system colours are kept so that OnSysColorChange can tell which colours are still the ones
  // set here.
  m_crSysWindowText = GetSysColor(COLOR_WINDOWTEXT);
  m_crSysWindow = GetSysColor(COLOR_WINDOW);
  m_crSysFace = GetSysColor(COLOR_BTNFACE);
  m_crSysShadow = GetSysColor(COLOR_BTNSHADOW);
  m_nWheelLines = QApplication::wheelScrollLines();

  // Every default cell starts with window text on button face; the normal cell then takes the
  // window colour, and the area beyond the cells takes the button shadow.
  for (CGridDefaultCell* cell : {&m_cellDefault, &m_cellFixedRowDef, &m_cellFixedColDef, &m_cellFixedRowColDef}) {
    cell->SetGrid(this);
    cell->SetTextClr(m_crSysWindowText);
    cell->SetBackClr(m_crSysFace);
  }
  m_cellDefault.SetBackClr(m_crSysWindow);
  m_crBackground = m_crSysShadow;

  m_TitleTip.Create(m_pClientArea);
  // With both bars hidden, the client area fills the whole contents rectangle.
  LayoutChildren();
}

CGridCtrl::~CGridCtrl() {
  // Nothing is painted while the grid goes.
  m_bRedraw = false;
  // An editor still open goes without reporting to a grid being destroyed.
  delete m_pInPlaceEdit.data();
  m_TitleTip.HideTip();
  RemoveAllCells();
}

bool CGridCtrl::Create(const CRect& rect, QWidget* parent, UINT nID, UINT dwStyle) {
  // The parent is set first so that the geometry is taken in its coordinates.
  setParent(parent);
  m_nID = nID;
  setGeometry(rect.ToQRect());
  setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // A scroll bar asked for in the style shows from the start; ResetScrollBars
  // then disables rather than hides the vertical one.
  m_bVertBarVisible = (dwStyle & WS_VSCROLL) != 0;
  m_bHorzBarVisible = (dwStyle & WS_HSCROLL) != 0;
  LayoutChildren();
  // Every row gets the default cell's height and every column its width, for the counts already
  // set; if that allocation fails, Create returns false with the parent and geometry already
  // changed.
  try {
    m_aRowHeight.assign(m_nRows, m_cellDefault.GetHeight());
    m_aColWidth.assign(m_nCols, m_cellDefault.GetWidth());
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (dwStyle & WS_VISIBLE) show();
  return true;
}

void CGridCtrl::ReportMemoryError() {
  platform::CurrentHost().MessageBox("Out of memory.", QApplication::applicationDisplayName().toStdString(),
                                     platform::MB_OK | platform::MB_ICONWARNING);
}

// ---- Layout of the client area and the scroll bars ----

int CGridCtrl::GetScrollBarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

// The bars are carved from the contents rectangle: with contents 300 by 200, a 16-pixel extent and
// both bars shown, the client area is 284 by 184, the vertical bar 16 by 184 at its right, the
// horizontal bar 284 by 16 below it and the corner 16 by 16. A hidden bar gets zero thickness.
void CGridCtrl::LayoutChildren() {
  const QRect contents = contentsRect();
  const int barWidth = m_bVertBarVisible ? GetScrollBarExtent() : 0;
  const int barHeight = m_bHorzBarVisible ? GetScrollBarExtent() : 0;
  const int clientWidth = std::max(0, contents.width() - barWidth);
  const int clientHeight = std::max(0, contents.height() - barHeight);
  m_pClientArea->setGeometry(contents.left(), contents.top(), clientWidth, clientHeight);
  m_pVertBar->setGeometry(contents.left() + clientWidth, contents.top(), barWidth, clientHeight);
  m_pHorzBar->setGeometry(contents.left(), contents.top() + clientHeight, clientWidth, barHeight);
  m_pCorner->setGeometry(contents.left() + clientWidth, contents.top() + clientHeight, barWidth, barHeight);
  m_pVertBar->setVisible(m_bVertBarVisible);
  m_pHorzBar->setVisible(m_bHorzBarVisible);
  m_pCorner->setVisible(m_bVertBarVisible && m_bHorzBarVisible);
}

CRect CGridCtrl::GetClientRect() const {
  const QRect client = m_pClientArea->geometry();
  return CRect(0, 0, client.width(), client.height());
}

void CGridCtrl::ShowScrollBar(int nBar, bool bShow) {
  bool& visible = (nBar == SB_VERT) ? m_bVertBarVisible : m_bHorzBarVisible;
  if (visible == bShow) return;
  visible = bShow;
  LayoutChildren();
}

void CGridCtrl::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  LayoutChildren();
  OnSize();
}

void CGridCtrl::OnSize() {
  // Shared by all grids: showing a scroll bar resizes the window again.
  static bool s_bAlreadyInsideThisProcedure = false;
  // While any grid is inside, a nested call returns at once, such as the one from the resize that
  // showing a bar causes.
  if (s_bAlreadyInsideThisProcedure) return;
  s_bAlreadyInsideThisProcedure = true;
  // Drops are taken from the first size on; a failed attempt is retried.
  if (!m_DropTarget.IsRegistered()) m_DropTarget.Register(this);
  EndEditing();
  ResetScrollBars();
  s_bAlreadyInsideThisProcedure = false;
}

void CGridCtrl::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // A change to the widget's own palette and a change to the application's palette lead to the
  // same refresh.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) OnSysColorChange();
  // Losing the active window loses the mouse as well.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) OnCaptureChanged();
}

void CGridCtrl::OnSysColorChange() {
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  struct DefaultCellColors {
    CGridDefaultCell* cell;
    COLORREF givenBack;
    COLORREF currentBack;
  };
  // Only colours still equal to the system values recorded last are replaced: a default cell whose
  // back colour a caller set to red keeps red, while one still on the old window colour takes the
  // new one. The background follows the same rule.
  const DefaultCellColors cells[] = {
      {&m_cellDefault, m_crSysWindow, window},
      {&m_cellFixedRowDef, m_crSysFace, face},
      {&m_cellFixedColDef, m_crSysFace, face},
      {&m_cellFixedRowColDef, m_crSysFace, face},
  };
  for (const DefaultCellColors& entry : cells) {
    if (entry.cell->GetTextClr() == m_crSysWindowText) entry.cell->SetTextClr(windowText);
    if (entry.cell->GetBackClr() == entry.givenBack) entry.cell->SetBackClr(entry.currentBack);
  }
  if (m_crBackground == m_crSysShadow) m_crBackground = shadow;
  // The new values are stored only after the comparisons above, which need the old ones.
  m_crSysWindowText = windowText;
  m_crSysWindow = window;
  m_crSysFace = face;
  m_crSysShadow = shadow;
}

// ---- Notifications ----

LRESULT CGridCtrl::NotifyParent(int nRow, int nCol, int nMessage) {
  GridNotify notify;
  notify.hwndFrom = this;
  notify.idFrom = m_nID;
  notify.code = nMessage;
  notify.iRow = nRow;
  notify.iColumn = nCol;
  return m_pfnNotify ? m_pfnNotify(&notify) : 0;
}

LRESULT CGridCtrl::NotifyVisibleRange(const GridCellRange& range) {
  GridRangeNotify notify;
  notify.hwndFrom = this;
  notify.idFrom = m_nID;
  notify.code = GRIDN_CACHEHINT;
  notify.range = range;
  return m_pfnNotify ? m_pfnNotify(&notify) : 0;
}

// ---- Painting ----

void CGridCtrl::InvalidateAll() {
  // Unlike InvalidateRect, this call respects m_bRedraw, so a grid with redraw off queues no
  // repaint.
  if (m_bRedraw) m_pClientArea->update();
}

void CGridCtrl::InvalidateRect(const CRect& rect) { m_pClientArea->update(rect.ToQRect()); }

void CGridCtrl::Refresh() { InvalidateAll(); }

void CGridCtrl::OnPaint(QPaintEvent* event) {
  QPainter painter(m_pClientArea);
  const CRect clip(event->rect());
  if (clip.IsRectEmpty()) return;
  if (m_bPaintThroughMemory) {
    // Nothing reaches the screen until the whole picture is ready.
    const qreal ratio = m_pClientArea->devicePixelRatioF();
    // The buffer is sized in device pixels: a 100 by 50 clip at ratio 2 gives 200 by 100, which is
    // drawn back over 100 by 50 logical pixels.
    QPixmap buffer(clip.ToQRect().size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(Qt::white);
    {
      QPainter memory(&buffer);
      // The shift lets OnDraw use client coordinates: the clip's top-left corner lands on the
      // buffer's origin.
      memory.translate(-clip.left, -clip.top);
      GridDC dc(&memory);
      dc.SetClipBox(clip);
      OnDraw(&dc);
    }
    // The memory painter ended with its block, so the buffer is finished before it is drawn.
    painter.drawPixmap(clip.TopLeft(), buffer);
  } else {
    painter.save();
    // Without a buffer, drawing is limited to the exact region the event asks for; save and
    // restore keep that clip off the band drawn below.
    painter.setClipRegion(event->region());
    GridDC dc(&painter);
    dc.SetClipBox(clip);
    OnDraw(&dc);
    painter.restore();
  }
  // The band that follows a dragged border inverts what lies below it.
  if (!m_rectSizingBand.IsRectEmpty()) {
    // XOR with white inverts each pixel under the band, drawn after the cells so that it lies on
    // top of them.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(m_rectSizingBand.ToQRect(), Qt::white);
  }
}

// Paints the parts of the clip that the cells do not cover in full. The heading strips take the
// fixed default cells' colours and the scrolling cell area takes the normal default cell's colour.
// Whatever lies right of or below the cells in view takes the background colour.
void CGridCtrl::FillBackground(GridDC* pDC) {
  CRect clip;
  if (!pDC->GetClipBox(clip)) return;
  CRect visible;
  GetVisibleScrollRange(&visible);
  const int fixedWidth = GetFixedColumnWidth();
  const int fixedHeight = GetFixedRowHeight();

  if (clip.left < fixedWidth) {
    if (clip.top < fixedHeight)
      pDC->FillSolidRect(CRect(clip.left, clip.top, fixedWidth, fixedHeight), m_cellFixedRowColDef.GetBackClr());
    if (clip.top < visible.bottom)
      pDC->FillSolidRect(CRect(clip.left, clip.top, fixedWidth, visible.bottom), m_cellFixedColDef.GetBackClr());
  }
  if (clip.top < fixedHeight && clip.right > fixedWidth && clip.left < visible.right)
    pDC->FillSolidRect(CRect(fixedWidth - 1, clip.top, visible.right, fixedHeight), m_cellFixedRowDef.GetBackClr());
  CRect cells;
  if (cells.IntersectRect(visible, clip)) {
    // The cell fill starts past the headings so that it never paints over them.
    cells.left = std::max(cells.left, fixedWidth);
    cells.top = std::max(cells.top, fixedHeight);
    pDC->FillSolidRect(cells, m_cellDefault.GetBackClr());
  }
  if (visible.right < clip.right) pDC->FillSolidRect(CRect(visible.right, clip.top, clip.right, clip.bottom), m_crBackground);
  // The strip below stops at the cells' right edge, because anything further right was filled by
  // the strip above.
  if (visible.bottom < clip.bottom && clip.left < visible.right)
    pDC->FillSolidRect(CRect(clip.left, visible.bottom, visible.right, clip.bottom), m_crBackground);
}
