// The mouse over the grid: selecting by pressing and dragging, heading
// clicks, resizing rows and columns by their heading borders, starting edits
// and drags, title tips, cursors and the wheel, with the notifications the
// parent receives and their order.
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "grid/GridCtrl.h"
#include "grid/GridDC.h"
#include "grid/GridKeys.h"

// ---- Events of the client area ----

void GridClientArea::mousePressEvent(QMouseEvent* event) {
  // A right press only hides the title tip; the right-click work happens on release.
  const UINT flags = MouseFlags(event->modifiers(), event->buttons());
  if (event->button() == Qt::LeftButton) m_pGrid->OnLButtonDown(flags, event->position().toPoint());
  else if (event->button() == Qt::RightButton) m_pGrid->HideTitleTip();
}

void GridClientArea::mouseReleaseEvent(QMouseEvent* event) {
  const UINT flags = MouseFlags(event->modifiers(), event->buttons());
  if (event->button() == Qt::LeftButton) m_pGrid->OnLButtonUp(flags, event->position().toPoint());
  else if (event->button() == Qt::RightButton) m_pGrid->OnRButtonUp(flags, event->position().toPoint());
}

void GridClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
  const UINT flags = MouseFlags(event->modifiers(), event->buttons());
  if (event->button() == Qt::LeftButton) m_pGrid->OnLButtonDblClk(flags, event->position().toPoint());
}

void GridClientArea::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // The cursor is set before the move is handled, and the move handler may change it again when
  // the mouse mode changes.
  m_pGrid->OnSetCursor(point);
  m_pGrid->OnMouseMove(MouseFlags(event->modifiers(), event->buttons()), point);
}

void GridClientArea::wheelEvent(QWheelEvent* event) {
  m_pGrid->OnMouseWheel(MouseFlags(event->modifiers(), event->buttons()), event->angleDelta().y(),
                        event->position().toPoint());
  event->accept();
}

bool GridClientArea::event(QEvent* event) {
  // Cell tips are computed per hover: the text is empty when the cell already shows all of it, and
  // the tip is tied to the cell's rectangle, so leaving the cell hides it.
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const CCellID cell = m_pGrid->HitTestCell(help->pos(), true);
  const QString text = QString::fromStdString(m_pGrid->GetCellToolTip(cell.row, cell.col));
  setToolTip(text);
  CRect rect;
  // A title tip over the cell shows the text already.
  if (text.isEmpty() || m_pGrid->GetTitleTip().IsTipShown() || !m_pGrid->GetCellRect(cell, rect)) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(help->globalPos(), text, this, rect.ToQRect());
  return true;
}

// ---- Helpers ----

void CGridCtrl::HideTitleTip() { m_TitleTip.HideTip(); }

std::string CGridCtrl::GetCellToolTip(int nRow, int nCol) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  CRect rect;
  // Missing, hidden or editing cells, and cells without a rectangle, give no tip.
  if (!cell || !cell->IsShown() || cell->IsEditing() || !GetCellRect(nRow, nCol, rect)) return {};
  GridDC dc(m_pClientArea);
  // The text is measured with a drawing context on the client area.
  return cell->ShowsWholeText(&dc, nRow, nCol, rect) ? std::string() : cell->GetTipText();
}

void CGridCtrl::PostCommand(UINT notifyCode) {
  if (!m_pfnCommand) return;
  const UINT id = m_nID;
  // The command runs after the current handler returns. The id is taken at post time, and the
  // callback is checked again when it runs.
  QMetaObject::invokeMethod(
      this, [this, notifyCode, id] { if (m_pfnCommand) m_pfnCommand(notifyCode, id); }, Qt::QueuedConnection);
}

QPoint CGridCtrl::ClampToCursorClip(QPoint point) const {
  // An empty clip rectangle means no clipping. Right and bottom are exclusive: for example, with a
  // clip from 101 to 500, x = 600 becomes 499.
  if (m_rectCursorClip.IsRectEmpty()) return point;
  return QPoint(std::clamp(point.x(), m_rectCursorClip.left, m_rectCursorClip.right - 1),
                std::clamp(point.y(), m_rectCursorClip.top, m_rectCursorClip.bottom - 1));
}

void CGridCtrl::DrawSizingBand(QPoint point) {
  const CRect client = GetClientRect();
  // The band is 2 pixels wide, vertical for column sizing and horizontal for row sizing, and only
  // its own area is repainted.
  if (m_nMouseMode == MOUSE_SIZING_COL || m_nMouseMode == MOUSE_OVER_COL_DIVIDE)
    m_rectSizingBand = CRect(point.x(), client.top, point.x() + 2, client.bottom);
  else
    m_rectSizingBand = CRect(client.left, point.y(), client.right, point.y() + 2);
  m_pClientArea->update(m_rectSizingBand.ToQRect());
}

void CGridCtrl::EraseSizingBand() {
  if (m_rectSizingBand.IsRectEmpty()) return;
  // The old band area is repainted and the band emptied, so an erase with nothing drawn does
  // nothing.
  m_pClientArea->update(m_rectSizingBand.ToQRect());
  m_rectSizingBand = CRect();
}

// Only a press on the cell's text rectangle, not just anywhere in the cell, can open the editor.
bool CGridCtrl::PointInCellText(const CCellID& cell, QPoint point) {
  CGridCellBase* pCell = GetCell(cell.row, cell.col);
  if (!pCell) return false;
  CRect rect;
  if (!GetCellRect(cell.row, cell.col, rect) || !pCell->GetTextRect(rect)) return false;
  return rect.PtInRect(point);
}

// ---- Borders ----

bool CGridCtrl::IsOverColumnBorder(QPoint point) {
  // Borders are found only in the fixed-row band. For example, with a margin of 3 and a cell
  // spanning x = 100 to 180, x = 101 is its left border (except in column 0) and x = 178 its right
  // border.
  if (point.y() >= GetFixedRowHeight()) return false;
  const CCellID cell = HitTestCell(point, true);
  QPoint start;
  if (!GetCellTopLeft(cell.row, cell.col, start)) return false;
  const int endx = start.x() + GetSpanWidth(cell.row, cell.col);
  return (point.x() - start.x() < m_nSizingMargin && cell.col != 0) || endx - point.x() < m_nSizingMargin;
}

bool CGridCtrl::IsOverRowBorder(QPoint point) {
  // Row borders are found only in the fixed-column band, tested the same way vertically; row 0 has
  // no top border.
  if (point.x() >= GetFixedColumnWidth()) return false;
  const CCellID cell = HitTestCell(point, true);
  QPoint start;
  if (!GetCellTopLeft(cell.row, cell.col, start)) return false;
  const int endy = start.y() + GetSpanHeight(cell.row, cell.col);
  return (point.y() - start.y() < m_nSizingMargin && cell.row != 0) || endy - point.y() < m_nSizingMargin;
}

// ---- Cursor ----

bool CGridCtrl::OnSetCursor(QPoint point) {
  // Over a divider the sizing cursor is kept; during a drag the cursor is left alone. Otherwise
  // the stored cell under the pointer chooses the cursor, and virtual mode shows the arrow.
  switch (m_nMouseMode) {
    case MOUSE_OVER_ROW_DIVIDE:
      m_pClientArea->setCursor(Qt::SizeVerCursor);
      return true;
    case MOUSE_OVER_COL_DIVIDE:
      m_pClientArea->setCursor(Qt::SizeHorCursor);
      return true;
    case MOUSE_DRAGGING:
      return true;
    default:
      break;
  }
  if (!m_bVirtualMode) {
    const CCellID cell = HitTestCell(point, true);
    if (CGridCellBase* pCell = GetCell(cell.row, cell.col)) return pCell->OnSetCursor();
  }
  m_pClientArea->setCursor(Qt::ArrowCursor);
  return true;
}

// ---- Moving ----

void CGridCtrl::OnMouseMove(UINT nFlags, QPoint point) {
  // The tip goes as soon as the pointer leaves its cell.
  if (m_TitleTip.IsTipShown() && !m_TitleTip.GetHoverRect().PtInRect(point)) HideTitleTip();

  const CRect client = GetClientRect();
  // Outside the client area the move is dropped unless a drag is under way.
  if (m_nMouseMode != MOUSE_DRAGGING && !client.PtInRect(point)) return;
  point = ClampToCursorClip(point);

  if ((nFlags & MK_LBUTTON) && m_nMouseMode != MOUSE_NOTHING) {
    // A press that landed on no cell only tracks the pointer.
    if (!IsValidCell(m_cellLeftDown)) {
      m_ptLastMouse = point;
      return;
    }
    switch (m_nMouseMode) {
      case MOUSE_SELECT_ALL:
        break;
      case MOUSE_SELECT_COL:
      case MOUSE_SELECT_ROW:
      case MOUSE_SELECT_CELLS: {
        const CCellID cell = HitTestCell(point, true);
        if (!IsValidCell(cell)) return;
        if (cell != m_cellFocus) {
          ExtendSelection(cell);
          // The focus follows only into body cells, except in row and column selection, where it
          // also follows into headings.
          if ((cell.row >= m_nFixedRows && cell.col >= m_nFixedCols) || m_nMouseMode == MOUSE_SELECT_COL ||
              m_nMouseMode == MOUSE_SELECT_ROW)
            SetFocusCell(cell);
        }
        break;
      }
      case MOUSE_SIZING_ROW:
      case MOUSE_SIZING_COL:
        // The band follows the pointer.
        EraseSizingBand();
        DrawSizingBand(point);
        break;
      case MOUSE_PREPARE_EDIT:
      case MOUSE_PREPARE_DRAG:
        // A drag starts only once the pointer has really moved: a jitter
        // on a selected cell is a click.
        if ((point - m_ptLeftDown).manhattanLength() >= QApplication::startDragDistance()) {
          m_nMouseMode = MOUSE_PREPARE_DRAG;
          OnBeginDrag();
        }
        break;
      default:
        break;
    }
  } else {
    // When hovering, column borders are tested before row borders, and the cursor and mode change
    // only on a change of state.
    if (m_bColumnSizing && IsOverColumnBorder(point)) {
      if (m_nMouseMode != MOUSE_OVER_COL_DIVIDE) {
        m_pClientArea->setCursor(Qt::SizeHorCursor);
        m_nMouseMode = MOUSE_OVER_COL_DIVIDE;
      }
    } else if (m_bRowSizing && IsOverRowBorder(point)) {
      if (m_nMouseMode != MOUSE_OVER_ROW_DIVIDE) {
        m_pClientArea->setCursor(Qt::SizeVerCursor);
        m_nMouseMode = MOUSE_OVER_ROW_DIVIDE;
      }
    } else {
      if (m_nMouseMode != MOUSE_NOTHING) {
        m_pClientArea->setCursor(Qt::ArrowCursor);
        m_nMouseMode = MOUSE_NOTHING;
      }
      if (!m_bVirtualMode || m_bTitleTips) {
        const CCellID cellID = HitTestCell(point, true);
        CGridCellBase* cell = GetCell(cellID.row, cellID.col);
        if (cell) cell->OnMouseOver();
        m_pClientArea->setToolTip(QString::fromStdString(GetCellToolTip(cellID.row, cellID.col)));
        // The title tip is shown only when the right button is up and the cell has tip text and is
        // not editing. It is placed by the text rectangle and the whole cell rectangle.
        if (m_bTitleTips && cell && !m_bRightButtonDown && !cell->GetTipText().empty() && !cell->IsEditing()) {
          CRect textRect, cellRect;
          if (GetCellRect(cellID.row, cellID.col, textRect) && cell->GetTipTextRect(textRect) &&
              GetCellRect(cellID.row, cellID.col, cellRect)) {
            m_TitleTip.ShowTip(cell->GetTipText(), &cellRect, cell->GetFont(), m_crTipText, m_crFixedBack, textRect);
          }
        }
      }
    }
  }
  m_ptLastMouse = point;
}

// ---- Pressing ----

void CGridCtrl::StartColumnSizing(QPoint point) {
  CRect visible;
  GetVisibleScrollRange(&visible);
  const int lastCol = m_nCols - 1;
  const bool lastIsNarrow = GetColumnWidth(lastCol) < m_nSizingMargin;
  // A last column narrower than the margin is picked when the pointer is near the visible right
  // edge, so it can be widened again.
  if (lastIsNarrow && std::abs(point.x() - visible.right) < m_nSizingMargin) m_cellLeftDown.col = lastCol;

  QPoint start;
  if (!GetCellTopLeft(0, m_cellLeftDown.col, start)) return;
  // Unless sizing may unhide columns, zero-width columns left of the border are skipped, with
  // m_cellLeftDown.col stepping back with them. With none left, sizing does not start and the mode
  // stays over the divider.
  if (!m_bUnhideColumnsBySizing && !(m_cellLeftDown.col == lastCol && point.x() - start.x() >= m_nSizingMargin)) {
    int col = (point.x() - start.x() < m_nSizingMargin) ? m_cellLeftDown.col - 1 : m_cellLeftDown.col;
    while (col >= 0 && GetColumnWidth(col) == 0) {
      --col;
      --m_cellLeftDown.col;
    }
    if (col < 0) return;
  }
  m_nMouseMode = MOUSE_SIZING_COL;
  DrawSizingBand(point);
  // Near a cell's left edge the column being sized is the previous one. For example, pointer at
  // the left edge of column 5 with column 4 hidden: the skip makes col 4, and this step makes it
  // 3.
  if (point.x() - start.x() < m_nSizingMargin && !(m_cellLeftDown.col == lastCol && lastIsNarrow)) {
    --m_cellLeftDown.col;
    if (!GetCellTopLeft(0, m_cellLeftDown.col, start)) return;
  }
  const CRect client = GetClientRect();
  // The clip keeps the pointer right of the column's left edge, so the width stays at least 1.
  m_rectCursorClip = CRect(start.x() + 1, client.top, start.x() + 1 + client.Width() - GetFixedColumnWidth(),
                           client.bottom);
}

void CGridCtrl::StartRowSizing(QPoint point) {
  CRect visible;
  GetVisibleScrollRange(&visible);
  const int lastRow = m_nRows - 1;
  const bool lastIsLow = GetRowHeight(lastRow) < m_nSizingMargin;
  // The same rules as column sizing apply here vertically, with the last row and the visible
  // bottom edge.
  if (lastIsLow && std::abs(point.y() - visible.bottom) < m_nSizingMargin) m_cellLeftDown.row = lastRow;

  QPoint start;
  if (!GetCellTopLeft(m_cellLeftDown.row, m_cellLeftDown.col, start)) return;
  if (!m_bUnhideRowsBySizing && !(m_cellLeftDown.row == lastRow && point.y() - start.y() >= m_nSizingMargin)) {
    int row = (point.y() - start.y() < m_nSizingMargin) ? m_cellLeftDown.row - 1 : m_cellLeftDown.row;
    while (row >= 0 && GetRowHeight(row) == 0) {
      --row;
      --m_cellLeftDown.row;
    }
    if (row < 0) return;
  }
  m_nMouseMode = MOUSE_SIZING_ROW;
  DrawSizingBand(point);
  if (point.y() - start.y() < m_nSizingMargin && !(m_cellLeftDown.row == lastRow && lastIsLow)) {
    --m_cellLeftDown.row;
    if (!GetCellTopLeft(m_cellLeftDown.row, 0, start)) return;
  }
  const CRect client = GetClientRect();
  m_rectCursorClip = CRect(client.left, start.y() + 1, client.right,
                           start.y() + 1 + client.Height() - GetFixedRowHeight());
}

void CGridCtrl::OnLButtonDown(UINT nFlags, QPoint point) {
  HideTitleTip();
  setFocus(Qt::MouseFocusReason);
  m_ptLeftDown = point;
  m_bLeftButtonDown = true;
  m_cellLeftDown = HitTestCell(point, true);
  if (!IsValidCell(m_cellLeftDown)) return;

  // Shift keeps the selection anchor; when there is none, the focus cell becomes the anchor.
  if (!(nFlags & MK_SHIFT)) m_cellSelStart = m_cellLeftDown;
  else if (!IsValidCell(m_cellSelStart)) m_cellSelStart = m_cellFocus;

  // Any open editor is closed before the press is handled.
  EndEditing();
  if (CGridCellBase* cell = GetCell(m_cellLeftDown.row, m_cellLeftDown.col))
    cell->OnClickDown(GetPointInCell(m_cellLeftDown.row, m_cellLeftDown.col, point));

  const bool bInTextArea = PointInCellText(m_cellLeftDown, point);
  // A press on the focused cell's text only prepares an edit: release opens the editor, and motion
  // turns it into a drag.
  if (m_cellLeftDown == m_cellFocus && !(nFlags & MK_CONTROL) && bInTextArea && IsCellEditable(m_cellLeftDown)) {
    m_nMouseMode = MOUSE_PREPARE_EDIT;
    return;
  }

  if (IsCellSelected(m_cellLeftDown.row, m_cellLeftDown.col)) {
    // Ctrl on a selected cell moves the focus there and returns, with no capture and no timer.
    if (nFlags & MK_CONTROL) {
      SetFocusCell(m_cellLeftDown);
      if (m_bRowSelectMode) SelectRowsTo(m_cellLeftDown, true, false);
      else SelectCellsTo(m_cellLeftDown, true, false);
      return;
    }
    // Without Ctrl, a selected cell prepares a drag; a release without motion then narrows the
    // selection to the focus.
    if (m_bDragDropEnabled) m_nMouseMode = MOUSE_PREPARE_DRAG;
  } else if (m_nMouseMode != MOUSE_OVER_COL_DIVIDE && m_nMouseMode != MOUSE_OVER_ROW_DIVIDE) {
    // A heading press clears the focus instead of moving it into the headings.
    if (m_cellLeftDown.row >= m_nFixedRows && m_cellLeftDown.col >= m_nFixedCols) SetFocusCell(m_cellLeftDown);
    else SetFocusCell(-1, -1);
  }

  m_bMouseCaptured = true;

  // The border test is repeated because a press may come with no hover move having set the divider
  // mode.
  if (m_nMouseMode == MOUSE_NOTHING) {
    if (m_bColumnSizing && IsOverColumnBorder(point)) {
      m_pClientArea->setCursor(Qt::SizeHorCursor);
      m_nMouseMode = MOUSE_OVER_COL_DIVIDE;
    } else if (m_bRowSizing && IsOverRowBorder(point)) {
      m_pClientArea->setCursor(Qt::SizeVerCursor);
      m_nMouseMode = MOUSE_OVER_ROW_DIVIDE;
    }
  }

  if (m_nMouseMode == MOUSE_OVER_COL_DIVIDE) {
    StartColumnSizing(point);
  } else if (m_nMouseMode == MOUSE_OVER_ROW_DIVIDE) {
    StartRowSizing(point);
  } else if (m_nMouseMode != MOUSE_PREPARE_DRAG) {
    NotifyParent(m_cellLeftDown.row, m_cellLeftDown.col, GRIDN_SELECTING);
    m_mapPrevSelected.clear();
    // With Ctrl the old selection is kept in m_mapPrevSelected, so the new range adds to it.
    if (nFlags & MK_CONTROL) m_mapPrevSelected = m_mapSelected;

    if (m_cellLeftDown.row < m_nFixedRows) {
      OnFixedRowClick(m_cellLeftDown);
    } else if (m_cellLeftDown.col < m_nFixedCols) {
      OnFixedColumnClick(m_cellLeftDown);
    } else {
      // Body presses start a cell or row selection and the auto-scroll timer; GRIDN_SELECTED
      // follows on release.
      m_nMouseMode = m_bRowSelectMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
      ExtendSelection(m_cellLeftDown);
      m_nAutoScrollTimer = kAutoScrollTimerId;
      m_autoScrollTimer.start(m_nAutoScrollInterval, this);
    }
  }
  m_ptLastMouse = point;
}

void CGridCtrl::OnFixedRowClick(CCellID cell) {
  if (!IsValidCell(cell)) return;
  if (m_bSortOnHeadingClick) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A new column, or the current one while it is descending, sorts ascending; the current
    // ascending column sorts descending. For example, clicking column 3 three times gives
    // ascending, descending, then ascending.
    if (cell.col != m_nSortColumn || !m_bSortAscending) SortByColumn(cell.col, true);
    else SortByColumn(cell.col, false);
    InvalidateAll();
    QApplication::restoreOverrideCursor();
  }
  if (m_bColumnHeadingSelects) {
    // The corner heading selects everything; another column heading selects its column.
    m_nMouseMode = (cell.col < m_nFixedCols) ? MOUSE_SELECT_ALL : MOUSE_SELECT_COL;
    ExtendSelection(cell);
  }
}

void CGridCtrl::OnFixedColumnClick(CCellID cell) {
  if (!IsValidCell(cell) || !m_bRowHeadingSelects) return;
  // The corner selects everything; another row heading selects its row.
  m_nMouseMode = (cell.row < m_nFixedRows) ? MOUSE_SELECT_ALL : MOUSE_SELECT_ROW;
  ExtendSelection(cell);
}

// ---- Releasing ----

void CGridCtrl::OnLButtonUp(UINT /*nFlags*/, QPoint point) {
  // The release point is clamped before the clip is cleared, so a sizing release lands inside the
  // allowed band.
  point = ClampToCursorClip(point);
  m_bLeftButtonDown = false;
  m_rectCursorClip = CRect();
  if (m_bMouseCaptured) {
    m_bMouseCaptured = false;
    m_autoScrollTimer.stop();
    m_nAutoScrollTimer = 0;
  }

  // The point is taken relative to the focus cell, which the press may have just set.
  const QPoint pointClickedRel = GetPointInCell(m_cellFocus.row, m_cellFocus.col, point);

  switch (m_nMouseMode) {
    case MOUSE_PREPARE_EDIT:
      OnEditCell(m_cellFocus.row, m_cellFocus.col, pointClickedRel, VK_LBUTTON);
      break;
    case MOUSE_PREPARE_DRAG: {
      // Pressed on a selected cell and released without dragging.
      if (CGridCellBase* cell = GetCell(m_cellFocus.row, m_cellFocus.col)) cell->OnClick(pointClickedRel);
      // NM_CLICK goes out before the selection is reset and GRIDN_SELECTED is sent.
      NotifyParent(m_cellLeftDown.row, m_cellLeftDown.col, NM_CLICK);
      NotifyParent(m_cellLeftDown.row, m_cellLeftDown.col, GRIDN_SELECTING);
      ResetSelectedRange();
      NotifyParent(m_cellFocus.row, m_cellFocus.col, GRIDN_SELECTED);
      break;
    }
    case MOUSE_SIZING_COL: {
      EraseSizingBand();
      // A release exactly at the press point, or at the origin, changes no size.
      if (point == m_ptLeftDown || point == QPoint(0, 0)) break;
      const CCellID master = GetMasterCell(m_cellLeftDown.row, m_cellLeftDown.col);
      QPoint start;
      if (!GetCellTopLeft(master.row, master.col, start)) return;
      // The block's right edge is put at the pointer. For example, master left x = 100, span 180
      // of which the master column is 50, release at x = 260: 160 minus 130 gives 30, so the block
      // becomes 160 wide. The minimum is 1, or 0 when hiding by sizing is allowed.
      int width = point.x() - start.x();
      width = std::max(width, m_bHideColumnsBySizing ? 0 : 1);
      width -= GetSpanWidth(master.row, master.col) - GetColumnWidth(master.col);
      SetColumnWidth(master.col, std::max(width, 0));
      ResetScrollBars();
      InvalidateAll();
      break;
    }
    case MOUSE_SIZING_ROW: {
      EraseSizingBand();
      if (point == m_ptLeftDown || point == QPoint(0, 0)) break;
      const CCellID master = GetMasterCell(m_cellLeftDown.row, m_cellLeftDown.col);
      QPoint start;
      if (!GetCellTopLeft(master.row, master.col, start)) return;
      // Rows follow the same rule vertically.
      int height = point.y() - start.y();
      height = std::max(height, m_bHideRowsBySizing ? 0 : 1);
      height -= GetSpanHeight(master.row, master.col) - GetRowHeight(master.row);
      SetRowHeight(master.row, std::max(height, 0));
      ResetScrollBars();
      InvalidateAll();
      break;
    }
    default: {
      // After a selection, GRIDN_SELECTED comes first, then the cell's click, then NM_CLICK.
      NotifyParent(m_cellFocus.row, m_cellFocus.col, GRIDN_SELECTED);
      if (CGridCellBase* cell = GetCell(m_cellFocus.row, m_cellFocus.col)) cell->OnClick(pointClickedRel);
      NotifyParent(m_cellLeftDown.row, m_cellLeftDown.col, NM_CLICK);
      break;
    }
  }

  // Every release ends the gesture. BN_CLICKED is queued only when the press was on a cell.
  m_nMouseMode = MOUSE_NOTHING;
  m_pClientArea->setCursor(Qt::ArrowCursor);
  if (IsValidCell(m_cellLeftDown)) PostCommand(BN_CLICKED);
}

void CGridCtrl::OnLButtonDblClk(UINT /*nFlags*/, QPoint point) {
  const CCellID cell = HitTestCell(point, true);
  if (!IsValidCell(cell)) return;

  // A double click on a column border auto-sizes the shown column left of it, or the one under the
  // pointer.
  if (m_nMouseMode == MOUSE_OVER_COL_DIVIDE) {
    QPoint start;
    if (!GetCellTopLeft(0, cell.col, start)) return;
    int col = cell.col;
    if (point.x() - start.x() < m_nSizingMargin) --col;
    while (col >= 0 && GetColumnWidth(col) == 0) --col;
    if (col < 0) return;
    AutoSizeColumn(col, m_nAutoSizeStyle);
    InvalidateAll();
  } else if (m_nMouseMode == MOUSE_OVER_ROW_DIVIDE) {
    QPoint start;
    if (!GetCellTopLeft(cell.row, 0, start)) return;
    int row = cell.row;
    if (point.y() - start.y() < m_nSizingMargin) --row;
    while (row >= 0 && GetRowHeight(row) == 0) --row;
    if (row < 0) return;
    AutoSizeRow(row);
    InvalidateAll();
  } else if (m_nMouseMode == MOUSE_NOTHING) {
    const QPoint pointClickedRel = GetPointInCell(cell.row, cell.col, point);
    const bool bInTextArea = PointInCellText(cell, point);
    // A plain double click on a body cell's text opens the editor, then the cell and the parent
    // are told in that order.
    if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols && bInTextArea &&
        (IsValidCell(m_cellLeftDown) || m_bRowSelectMode))
      OnEditCell(cell.row, cell.col, pointClickedRel, VK_LBUTTON);
    if (CGridCellBase* pCell = GetCell(cell.row, cell.col)) pCell->OnDblClick(pointClickedRel);
    NotifyParent(cell.row, cell.col, NM_DBLCLK);
  }
}

void CGridCtrl::OnRButtonUp(UINT /*nFlags*/, QPoint point) {
  HideTitleTip();
  m_bRightButtonDown = false;
  const CCellID cell = HitTestCell(point, true);
  EndEditing();
  if (IsValidCell(cell)) {
    // The focus is cleared and then set, so the clicked cell always gets a fresh focus; a heading
    // click focuses the first body row or column instead.
    SetFocusCell(-1, -1);
    SetFocusCell(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
    if (CGridCellBase* pCell = GetCell(cell.row, cell.col)) pCell->OnRClick(GetPointInCell(cell.row, cell.col, point));
    NotifyParent(cell.row, cell.col, NM_RCLICK);
  } else {
    // A click outside every cell still notifies, with (-1, -1).
    NotifyParent(-1, -1, NM_RCLICK);
  }
}

void CGridCtrl::OnMouseWheel(UINT /*nFlags*/, int zDelta, QPoint /*point*/) {
  // One wheel notch is 120 units; m_nWheelLines of -1 scrolls by pages. For example, a 120 delta
  // with 3 lines queues three SB_LINEUP. Integer division drops partial notches: 60 gives one line
  // at 3 lines per notch, but no page.
  const short delta = static_cast<short>(zDelta);
  // Posted, as the scroll requests of a wheel notch are.
  const auto post = [this](UINT code, int times) {
    for (int i = 0; i < times; ++i)
      QMetaObject::invokeMethod(this, [this, code] { OnVScroll(code); }, Qt::QueuedConnection);
  };
  if (m_nWheelLines == -1) {
    const int pages = delta / 120;
    if (pages > 0) post(SB_PAGEUP, pages);
    else if (pages < 0) post(SB_PAGEDOWN, -pages);
  } else {
    const int lines = delta * m_nWheelLines / 120;
    if (lines > 0) post(SB_LINEUP, lines);
    else if (lines < 0) post(SB_LINEDOWN, -lines);
  }
}
