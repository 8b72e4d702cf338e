// Painting the cells and grid lines, and the geometry everything else relies
// on: the top-left scrollable cell, the cells in view, where a cell lies,
// which cell lies under a point, and scrolling a cell into view.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridDC.h"

// ---- Painting ----

void CGridCtrl::OnDraw(GridDC* pDC) {
  // With redraw switched off the whole paint is skipped. Without a clip box there is no area to
  // limit the passes to.
  if (!m_bRedraw) return;
  CRect clipRect;
  if (!pDC->GetClipBox(clipRect)) return;

  // The background is filled first so that grid lines and cells draw over it.
  FillBackground(pDC);

  const int nFixedRowHeight = GetFixedRowHeight();
  const int nFixedColWidth = GetFixedColumnWidth();
  // The scrolled cells start at this cell after the fixed rows and columns; the rest of the
  // painting measures from here.
  const CCellID idTopLeft = GetTopLeftScrollCell();
  const int minVisibleRow = idTopLeft.row;
  const int minVisibleCol = idTopLeft.col;
  CRect visRect;
  // visRect ends where the last visible row and column end, clamped to the client area; grid lines
  // are drawn only that far.
  const GridCellRange visCellRange = GetVisibleScrollRange(&visRect);
  const int maxVisibleRow = visCellRange.nMaxRow;
  const int maxVisibleCol = visCellRange.nMaxCol;
  // In virtual mode the visible range is announced before any cell is fetched. After the paint it
  // is reset to all -1.
  if (m_bVirtualMode) NotifyVisibleRange(visCellRange);

  const GridDC::Pen oldPen = pDC->SelectPen(GridDC::SolidPen(m_crGridLines));
  // Per these tests, 2 or 3 gives vertical lines and 1 or 3 gives horizontal lines. Lines start
  // after the fixed area and do not cross the fixed rows or columns.
  if (m_nGridLines == 2 || m_nGridLines == 3) {
    int x = nFixedColWidth;
    for (int col = minVisibleCol; col <= maxVisibleCol; ++col) {
      // A hidden column, with a width of zero or less, gets no line of its own, so two lines never
      // land on the same x.
      if (GetColumnWidth(col) <= 0) continue;
      x += GetColumnWidth(col);
      // Each line sits on the last pixel column of its cell. Example: a fixed width of 30 and a
      // first column of 50 put the line at x 79. LineTo leaves out visRect.bottom itself.
      pDC->MoveTo(x - 1, nFixedRowHeight);
      pDC->LineTo(x - 1, visRect.bottom);
    }
  }
  if (m_nGridLines == 1 || m_nGridLines == 3) {
    int y = nFixedRowHeight;
    for (int row = minVisibleRow; row <= maxVisibleRow; ++row) {
      if (GetRowHeight(row) <= 0) continue;
      y += GetRowHeight(row);
      pDC->MoveTo(nFixedColWidth, y - 1);
      pDC->LineTo(visRect.right, y - 1);
    }
  }
  // Cells are drawn with a null pen, so a Rectangle call inside a cell fills without an outline.
  // The caller's pen is put back after all passes.
  pDC->SelectPen(GridDC::NullPen());

  // One pass over a block of rows and columns; the clip tests are left out
  // for the small fixed corner.
  const auto drawPass = [&](int firstRow, int lastRow, int firstCol, int lastCol, int top, int left, bool bErase,
                            bool bClip) {
    CRect rect;
    // rect uses inclusive right and bottom edges. Starting bottom at top - 1 makes the first row
    // begin at `top`, and each cell then runs from the pixel after the previous one to start +
    // size - 1, leaving no gaps.
    rect.bottom = top - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
      if (GetRowHeight(row) <= 0) continue;
      rect.top = rect.bottom + 1;
      rect.bottom = rect.top + GetRowHeight(row) - 1;
      // Rows only move down, so the first row starting below the clip ends the pass. Rows above
      // the clip are skipped but still advance rect.
      if (bClip && rect.top > clipRect.bottom) break;
      if (bClip && rect.bottom < clipRect.top) continue;
      rect.right = left - 1;
      for (int col = firstCol; col <= lastCol; ++col) {
        if (GetColumnWidth(col) <= 0) continue;
        rect.left = rect.right + 1;
        rect.right = rect.left + GetColumnWidth(col) - 1;
        // Columns follow the same rule: the first one past the clip's right ends the row, and ones
        // left of it are only stepped over.
        if (bClip && rect.left > clipRect.right) break;
        if (bClip && rect.right < clipRect.left) continue;
        CGridCellBase* cell = GetCell(row, col);
        if (!cell) continue;
        // When DrawMergedPlace returns true, that call has handled the cell and it is not drawn
        // alone here.
        if (DrawMergedPlace(pDC, row, col, cell)) continue;
        cell->SetCoords(row, col);
        // Each cell is given its row, column and the inclusive rect computed above.
        cell->Draw(pDC, row, col, rect, bErase);
      }
    }
  };
  // The passes draw the scrolling cells, then the fixed columns beside them, then the fixed rows
  // above them, then the fixed corner. Only the fixed-row pass asks cells to erase.
  drawPass(minVisibleRow, maxVisibleRow, minVisibleCol, maxVisibleCol, nFixedRowHeight, nFixedColWidth, false, true);
  drawPass(minVisibleRow, maxVisibleRow, 0, m_nFixedCols - 1, nFixedRowHeight, 0, false, true);
  drawPass(0, m_nFixedRows - 1, minVisibleCol, maxVisibleCol, 0, nFixedColWidth, true, true);
  // The corner is small and always on screen, so it skips the clip tests.
  drawPass(0, m_nFixedRows - 1, 0, m_nFixedCols - 1, 0, 0, false, false);

  pDC->SelectPen(oldPen);
  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(-1, -1, -1, -1));
}

bool CGridCtrl::RepaintCell(int nRow, int nCol, GridDC* /*pDC*/) {
  // A cell that is not in view is not painted, and false is returned.
  if (!m_bRedraw || !IsCellVisible(nRow, nCol)) return false;
  CRect rect;
  if (!GetCellRect(nRow, nCol, rect)) return false;
  // The last pixel row and column carry the cell's grid lines.
  rect.right++;
  rect.bottom++;
  // repaint paints at once; InvalidateCell below only marks the area through InvalidateRect.
  m_pClientArea->repaint(rect.ToQRect());
  return true;
}

bool CGridCtrl::InvalidateCell(int nRow, int nCol) {
  // Unlike RepaintCell, this also checks that the cell exists in the grid before testing whether
  // it is in view.
  if (!m_bRedraw || !IsValidCell(nRow, nCol) || !IsCellVisible(nRow, nCol)) return false;
  CRect rect;
  if (!GetCellRect(nRow, nCol, rect)) return false;
  // Widened as in RepaintCell so the cell's grid-line pixels are redrawn too.
  rect.right++;
  rect.bottom++;
  InvalidateRect(rect);
  return true;
}

// ---- Geometry ----

CCellID CGridCtrl::GetTopLeftScrollCell() {
  // The result is cached; a row or column of -1 marks the cache stale. Anything that scrolls or
  // resizes must reset it, or this returns the old cell.
  if (m_cellTopLeftCache.row >= 0 && m_cellTopLeftCache.col >= 0) return m_cellTopLeftCache;
  const int nVertScroll = GetScrollPos32(SB_VERT);
  const int nHorzScroll = GetScrollPos32(SB_HORZ);

  m_cellTopLeftCache.col = m_nFixedCols;
  int nRight = 0;
  // Columns are counted from the first scrolling one until their widths reach the scroll position.
  // Example: widths 40, 40, 40 and position 50 step past two columns (sum 80), giving the fixed
  // count + 2. The loop never goes past the last column.
  while (nHorzScroll > 0 && nRight < nHorzScroll && m_cellTopLeftCache.col < m_nCols - 1)
    nRight += GetColumnWidth(m_cellTopLeftCache.col++);

  m_cellTopLeftCache.row = m_nFixedRows;
  int nTop = 0;
  // Rows are found the same way from the vertical scroll position, never going past the last row.
  while (nVertScroll > 0 && nTop < nVertScroll && m_cellTopLeftCache.row < m_nRows - 1)
    nTop += GetRowHeight(m_cellTopLeftCache.row++);

  return m_cellTopLeftCache;
}

GridCellRange CGridCtrl::GetVisibleScrollRange(CRect* pRect) {
  const CRect rect = GetClientRect();
  const CCellID idTopLeft = GetTopLeftScrollCell();

  int bottom = GetFixedRowHeight();
  int row = idTopLeft.row;
  // Rows are added from the top-left cell until one reaches the client bottom. That row is the
  // last visible one, even if only partly shown, and bottom is clamped to the client edge. If
  // every row fits, row ends at m_nRows and is pulled back to the last row.
  for (; row < m_nRows; ++row) {
    bottom += GetRowHeight(row);
    if (bottom >= rect.bottom) {
      bottom = rect.bottom;
      break;
    }
  }
  const int maxVisibleRow = std::min(row, m_nRows - 1);

  int right = GetFixedColumnWidth();
  int col = idTopLeft.col;
  for (; col < m_nCols; ++col) {
    right += GetColumnWidth(col);
    if (right >= rect.right) {
      right = rect.right;
      break;
    }
  }
  const int maxVisibleCol = std::min(col, m_nCols - 1);

  // The rect starts at the client origin, so it covers the fixed rows and columns as well.
  if (pRect) *pRect = CRect(rect.left, rect.top, right, bottom);
  return GridCellRange(idTopLeft.row, idTopLeft.col, maxVisibleRow, maxVisibleCol);
}

bool CGridCtrl::GetCellTopLeft(int nRow, int nCol, QPoint& point) {
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return false;
  const CCellID idTopLeft = GetTopLeftScrollCell();

  int x = 0;
  // Fixed columns are placed from x 0. Scrolling columns are placed from the fixed width, counting
  // forward from the top-left column, or backward to a negative x for a column scrolled off to the
  // left.
  if (nCol < m_nFixedCols) {
    for (int col = 0; col < nCol; ++col) x += GetColumnWidth(col);
  } else {
    x = GetFixedColumnWidth();
    if (nCol >= idTopLeft.col) {
      for (int col = idTopLeft.col; col < nCol; ++col) x += GetColumnWidth(col);
    } else {
      for (int col = nCol; col < idTopLeft.col; ++col) x -= GetColumnWidth(col);
    }
  }

  int y = 0;
  // Rows are placed the same way, with a negative y for a row scrolled off above.
  if (nRow < m_nFixedRows) {
    for (int row = 0; row < nRow; ++row) y += GetRowHeight(row);
  } else {
    y = GetFixedRowHeight();
    if (nRow >= idTopLeft.row) {
      for (int row = idTopLeft.row; row < nRow; ++row) y += GetRowHeight(row);
    } else {
      for (int row = nRow; row < idTopLeft.row; ++row) y -= GetRowHeight(row);
    }
  }
  point = QPoint(x, y);
  return true;
}

bool CGridCtrl::GetCellRect(int nRow, int nCol, CRect& rect) {
  QPoint topLeft;
  if (!GetCellTopLeft(nRow, nCol, topLeft)) return false;
  if (const CGridCellBase* cell = GetCell(nRow, nCol)) {
    const GridCellRange range = cell->GetMergeRange();
    // A merged cell reports the rect of its whole merge range instead of its own.
    if (range.Count() > 1) return GetRangeRect(range, rect);
  }
  // Right and bottom are inclusive: a 50-wide column starting at x 30 gives right 79.
  rect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + GetColumnWidth(nCol) - 1, topLeft.y() + GetRowHeight(nRow) - 1);
  return true;
}

bool CGridCtrl::GetRangeRect(const GridCellRange& range, CRect& rect) {
  QPoint minOrigin, maxOrigin;
  if (!GetCellTopLeft(range.nMinRow, range.nMinCol, minOrigin)) return false;
  if (!GetCellTopLeft(range.nMaxRow, range.nMaxCol, maxOrigin)) return false;
  // The rect runs from the first cell's top-left to the last cell's inclusive bottom-right. It
  // fails if either corner cell is out of range.
  rect = CRect(minOrigin.x(), minOrigin.y(), maxOrigin.x() + GetColumnWidth(range.nMaxCol) - 1,
               maxOrigin.y() + GetRowHeight(range.nMaxRow) - 1);
  return true;
}

QPoint CGridCtrl::GetPointInCell(int nRow, int nCol, QPoint point) {
  QPoint topLeft;
  // An out-of-range cell gives (0,0) instead of failing.
  if (!GetCellTopLeft(nRow, nCol, topLeft)) return QPoint(0, 0);
  return point - topLeft;
}

bool CGridCtrl::IsCellVisible(int nRow, int nCol) {
  const CRect rect = GetClientRect();
  const CCellID idTopLeft = GetTopLeftScrollCell();
  // A scrolling row or column before the top-left cell is off screen. Fixed rows and columns never
  // fail this test.
  if ((nCol >= m_nFixedCols && nCol < idTopLeft.col) || (nRow >= m_nFixedRows && nRow < idTopLeft.row)) return false;

  int x = 0;
  if (nCol < m_nFixedCols) {
    for (int col = 0; col < nCol; ++col) x += GetColumnWidth(col);
  } else {
    x = GetFixedColumnWidth();
    for (int col = idTopLeft.col; col < nCol; ++col) x += GetColumnWidth(col);
  }
  // A cell counts as visible when its start lies left of the client edge, even if only its first
  // pixel column shows.
  if (x >= rect.right) return false;

  int y = 0;
  if (nRow < m_nFixedRows) {
    for (int row = 0; row < nRow; ++row) y += GetRowHeight(row);
  } else {
    y = GetFixedRowHeight();
    for (int row = idTopLeft.row; row < nRow; ++row) y += GetRowHeight(row);
  }
  // The same rule applies to height: a row whose top is above the client bottom is visible.
  return y < rect.bottom;
}

CCellID CGridCtrl::HitTestCell(QPoint point, bool bIncludeFixed) {
  CCellID cellID;
  const CCellID idTopLeft = GetTopLeftScrollCell();
  // When fixed cells are not counted and the top-left cell is invalid, cellID is returned as
  // constructed.
  if (!bIncludeFixed && !IsValidCell(idTopLeft)) return cellID;

  const int fixedColWidth = GetFixedColumnWidth();
  // A negative x, or an x over the fixed columns when they are excluded, gives column -1.
  if (point.x() < 0 || (!bIncludeFixed && point.x() < fixedColWidth)) {
    cellID.col = -1;
  } else if (point.x() < fixedColWidth) {
    int xpos = 0;
    int col = 0;
    while (col < m_nFixedCols) {
      xpos += GetColumnWidth(col);
      // The hit is the first column whose right edge passes x; because the test is strictly
      // greater, a boundary pixel belongs to the next column. Example: widths 40 and 60 from x 0
      // put x 39 in column 0 and x 40 in column 1.
      if (xpos > point.x()) break;
      ++col;
    }
    cellID.col = col;
  } else {
    int xpos = fixedColWidth;
    int col = idTopLeft.col;
    while (col < m_nCols) {
      xpos += GetColumnWidth(col);
      if (xpos > point.x()) break;
      ++col;
    }
    // A point past the last column's right edge hits no column.
    cellID.col = (col >= m_nCols) ? -1 : col;
  }

  const int fixedRowHeight = GetFixedRowHeight();
  if (point.y() < 0 || (!bIncludeFixed && point.y() < fixedRowHeight)) {
    cellID.row = -1;
  } else if (point.y() < fixedRowHeight) {
    int ypos = 0;
    int row = 0;
    while (row < m_nFixedRows) {
      ypos += GetRowHeight(row);
      if (ypos > point.y()) break;
      ++row;
    }
    cellID.row = row;
  } else {
    int ypos = fixedRowHeight;
    int row = idTopLeft.row;
    while (row < m_nRows) {
      ypos += GetRowHeight(row);
      if (ypos > point.y()) break;
      ++row;
    }
    // Rows use the same rules as columns: past the last row gives -1.
    cellID.row = (row >= m_nRows) ? -1 : row;
  }

  if (const CGridCellBase* cell = GetCell(cellID.row, cellID.col)) {
    // A hit anywhere inside a merge reports the merge's master cell.
    if (cell->IsMerged()) cellID = cell->GetMergedMasterCell();
  }
  return cellID;
}

void CGridCtrl::ScrollCellIntoView(int nRow, int nCol) {
  if (!m_bRedraw) return;
  // The focused widget is given focus again at the end. QPointer becomes null if that widget is
  // destroyed during scrolling, and the call is then skipped.
  const QPointer<QWidget> focusWindow = QApplication::focusWidget();

  const GridCellRange range = GetVisibleScrollRange();
  // Each count is how many columns or rows the cell lies beyond the visible range on that side;
  // zero or less means no scrolling that way. Example: visible columns 3..8 and target 11 give
  // right = 3.
  int right = nCol - range.nMaxCol;
  int left = range.nMinCol - nCol;
  int down = nRow - range.nMaxRow;
  int up = range.nMinRow - nRow;

  // A hidden row or column counts without scrolling.
  for (int col = range.nMaxCol + 1; right > 0; --right, ++col)
    if (GetColumnWidth(col) > 0) OnHScroll(SB_LINERIGHT);
  for (int col = range.nMinCol - 1; left > 0; --left, --col)
    if (GetColumnWidth(col) > 0) OnHScroll(SB_LINELEFT);
  for (int row = range.nMaxRow + 1; down > 0; --down, ++row)
    if (GetRowHeight(row) > 0) OnVScroll(SB_LINEDOWN);
  for (int row = range.nMinRow - 1; up > 0; --up, --row)
    if (GetRowHeight(row) > 0) OnVScroll(SB_LINEUP);

  // A cell still partly out of view: line by line, until it is in view or
  // the view stops moving.
  const CRect window = GetClientRect();
  CRect cellRect;
  if (GetCellRect(nRow, nCol, cellRect)) {
    // The loop also stops once the cell starts at the fixed edge, because scrolling further would
    // move its start behind the fixed columns.
    while (cellRect.right > window.right && cellRect.left > GetFixedColumnWidth()) {
      const int before = GetScrollPos32(SB_HORZ);
      OnHScroll(SB_LINERIGHT);
      // A scroll that leaves the position unchanged ends the loop, so a cell wider than the view
      // cannot loop forever.
      if (GetScrollPos32(SB_HORZ) == before || !GetCellRect(nRow, nCol, cellRect)) break;
    }
    // Rows follow the same rule, stopping when the cell's top reaches the fixed rows or the
    // position stops changing.
    while (cellRect.bottom > window.bottom && cellRect.top > GetFixedRowHeight()) {
      const int before = GetScrollPos32(SB_VERT);
      OnVScroll(SB_LINEDOWN);
      if (GetScrollPos32(SB_VERT) == before || !GetCellRect(nRow, nCol, cellRect)) break;
    }
  }

  if (focusWindow) focusWindow->setFocus();
}
