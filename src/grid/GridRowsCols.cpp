// Rows and columns: counts, fixed counts, inserting and deleting rows, the
// cells that go with them, row heights and column widths, sizing to the
// contents, and the scroll ranges that follow from the sizes.
#include <QScrollBar>

#include <algorithm>
#include <new>
#include <numeric>

#include "grid/GridCtrl.h"
#include "grid/GridDC.h"

// ---- Cells ----

CGridCellBase* CGridCtrl::CreateCell(int nRow, int nCol) {
  // With no cell factory, or when the factory throws std::bad_alloc or returns null, the slot is
  // left without a cell and callers store nullptr.
  if (!m_pCellClass) return nullptr;
  CGridCellBase* cell = nullptr;
  try {
    cell = m_pCellClass();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!cell) return nullptr;
  cell->SetGrid(this);
  cell->SetCoords(nRow, nCol);
  // The fixed flags follow from the position alone. With one fixed row and one fixed column, cell
  // (0, 0) gets kCellFixed, kCellFixedCol and kCellFixedRow, and cell (0, 3) gets only kCellFixed
  // and kCellFixedRow.
  if (nCol < m_nFixedCols) cell->SetState(cell->GetState() | kCellFixed | kCellFixedCol);
  if (nRow < m_nFixedRows) cell->SetState(cell->GetState() | kCellFixed | kCellFixedRow);
  // A new cell holds the concrete default format of its kind.
  if (const CGridDefaultCell* defaultCell = cell->GetDefaultCell()) cell->SetFormat(defaultCell->GetFormat());
  return cell;
}

// The state is cleared before the bounds checks. An index outside the stored rows or columns
// deletes nothing, and the slot is nulled so that later lookups find no cell.
void CGridCtrl::DestroyCell(int nRow, int nCol) {
  // Clearing the state also takes the cell out of the selection.
  SetItemState(nRow, nCol, 0);
  if (nRow < 0 || nRow >= static_cast<int>(m_aRows.size())) return;
  GridRow& row = m_aRows[nRow];
  if (nCol < 0 || nCol >= static_cast<int>(row.size())) return;
  delete row[nCol];
  row[nCol] = nullptr;
}

// ---- Counts ----

bool CGridCtrl::SetRowCount(int nRows) {
  // A negative count is refused, and an unchanged count returns true without redrawing. The fixed
  // row count is clamped, and focus is cleared when its row would vanish.
  if (nRows < 0) return false;
  if (nRows == m_nRows) return true;

  EndOpenEdit();
  ResetTopLeftCache();
  if (nRows < m_nFixedRows) m_nFixedRows = nRows;
  if (m_cellFocus.row >= nRows) SetFocusCell(-1, -1);

  // When shrinking, the removed rows' cells are deleted in non-virtual mode and m_nRows drops
  // first, so the growth loop below does nothing.
  if (nRows < m_nRows) {
    if (!m_bVirtualMode) {
      for (int row = nRows; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) DestroyCell(row, col);
      m_aRows.resize(nRows);
    }
    m_nRows = nRows;
  }

  bool bResult = true;
  try {
    // Heights are kept in both modes, but virtual mode stores no cells, only the default height of
    // each new row.
    m_aRowHeight.resize(nRows);
    if (m_bVirtualMode) {
      for (int row = m_nRows; row < nRows; ++row) m_aRowHeight[row] = m_cellDefault.GetHeight();
      m_nRows = nRows;
    } else {
      m_aRows.reserve(nRows);
      // Rows are built one at a time and m_nRows is bumped only after a row is complete, so on
      // bad_alloc it still counts exactly the finished rows.
      while (m_nRows < nRows) {
        const int row = m_nRows;
        m_aRowHeight[row] = m_cellDefault.GetHeight();
        m_aRows.emplace_back(m_nCols, nullptr);
        for (int col = 0; col < m_nCols; ++col) m_aRows[row][col] = CreateCell(row, col);
        ++m_nRows;
      }
    }
  } catch (const std::bad_alloc&) {
    ReportMemoryError();
    // Keep the rows completely built; a half-built row goes.
    if (!m_bVirtualMode && static_cast<int>(m_aRows.size()) > m_nRows) {
      for (CGridCellBase* cell : m_aRows.back()) delete cell;
      m_aRows.resize(m_nRows);
    }
    m_aRowHeight.resize(m_nRows);
    bResult = false;
  }

  // This refresh runs on both success and failure.
  SetModified();
  ResetScrollBars();
  InvalidateAll();
  return bResult;
}

bool CGridCtrl::SetColumnCount(int nCols) {
  if (nCols < 0) return false;
  if (nCols == m_nCols) return true;

  EndOpenEdit();
  ResetTopLeftCache();
  if (nCols < m_nFixedCols) m_nFixedCols = nCols;
  if (m_cellFocus.col >= nCols) SetFocusCell(-1, -1);

  const int oldCols = m_nCols;
  // The removed columns' cells are deleted before the rows shrink, so the resize below drops only
  // null pointers.
  if (nCols < oldCols && !m_bVirtualMode) {
    for (int row = 0; row < m_nRows; ++row)
      for (int col = nCols; col < oldCols; ++col) DestroyCell(row, col);
  }

  bool bResult = true;
  try {
    m_aColWidth.resize(nCols);
    if (!m_bVirtualMode)
      for (GridRow& row : m_aRows) row.resize(nCols, nullptr);
    // Every new column, fixed or not, takes the width of m_cellFixedColDef. m_nCols is set only
    // after every new cell exists.
    for (int col = oldCols; col < nCols; ++col) m_aColWidth[col] = m_cellFixedColDef.GetWidth();
    if (!m_bVirtualMode) {
      for (int row = 0; row < m_nRows; ++row)
        for (int col = oldCols; col < nCols; ++col) m_aRows[row][col] = CreateCell(row, col);
    }
    m_nCols = nCols;
  } catch (const std::bad_alloc&) {
    ReportMemoryError();
    // The count never claims columns whose cells do not exist: back to the old
    // columns (the removed ones are gone already).
    const int keptCols = std::min(oldCols, nCols);
    for (GridRow& row : m_aRows) {
      for (int col = keptCols; col < static_cast<int>(row.size()); ++col) delete row[col];
      if (static_cast<int>(row.size()) > keptCols) row.resize(keptCols);
    }
    if (static_cast<int>(m_aColWidth.size()) > keptCols) m_aColWidth.resize(keptCols);
    m_nCols = keptCols;
    bResult = false;
  }

  SetModified();
  ResetScrollBars();
  InvalidateAll();
  return bResult;
}

// In virtual mode there are no stored cells to change. Rows entering the fixed band gain
// kCellFixed and kCellFixedRow, and their colours reset to kColorNotSet. Rows leaving it lose
// kCellFixedRow, and lose kCellFixed with their colours too unless they sit in a fixed column,
// judged by the current m_nFixedCols.
void CGridCtrl::RestampFixedRows(int nOldFixed, int nNewFixed) {
  if (m_bVirtualMode) return;
  if (nNewFixed > nOldFixed) {
    for (int row = nOldFixed; row < nNewFixed; ++row) {
      for (int col = 0; col < m_nCols; ++col) {
        CGridCellBase* cell = GetCell(row, col);
        if (!cell) continue;
        cell->SetState(cell->GetState() | kCellFixed | kCellFixedRow);
        cell->SetBackClr(kColorNotSet);
        cell->SetTextClr(kColorNotSet);
      }
    }
    return;
  }
  for (int row = nNewFixed; row < nOldFixed; ++row) {
    for (int col = 0; col < m_nCols; ++col) {
      CGridCellBase* cell = GetCell(row, col);
      if (!cell) continue;
      if (col < m_nFixedCols) {
        // Still a heading-column cell.
        cell->SetState(cell->GetState() & ~UINT(kCellFixedRow));
      } else {
        cell->SetState(cell->GetState() & ~UINT(kCellFixed | kCellFixedRow));
        cell->SetBackClr(kColorNotSet);
        cell->SetTextClr(kColorNotSet);
      }
    }
  }
}

// Mirrors RestampFixedRows for columns, testing membership of the fixed rows against the current
// m_nFixedRows.
void CGridCtrl::RestampFixedColumns(int nOldFixed, int nNewFixed) {
  if (m_bVirtualMode) return;
  if (nNewFixed > nOldFixed) {
    for (int row = 0; row < m_nRows; ++row) {
      for (int col = nOldFixed; col < nNewFixed; ++col) {
        CGridCellBase* cell = GetCell(row, col);
        if (!cell) continue;
        cell->SetState(cell->GetState() | kCellFixed | kCellFixedCol);
        cell->SetBackClr(kColorNotSet);
        cell->SetTextClr(kColorNotSet);
      }
    }
    return;
  }
  for (int row = 0; row < m_nRows; ++row) {
    for (int col = nNewFixed; col < nOldFixed; ++col) {
      CGridCellBase* cell = GetCell(row, col);
      if (!cell) continue;
      if (row < m_nFixedRows) {
        cell->SetState(cell->GetState() & ~UINT(kCellFixedCol));
      } else {
        cell->SetState(cell->GetState() & ~UINT(kCellFixed | kCellFixedCol));
        cell->SetBackClr(kColorNotSet);
        cell->SetTextClr(kColorNotSet);
      }
    }
  }
}

// Ends any edit and clears the selection and focus first. If the rows must grow and that fails, it
// returns false with the fixed count and flags unchanged. The old count is passed to the restamp
// before m_nFixedRows is overwritten.
bool CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return false;
  if (m_nFixedRows == nFixedRows) return true;

  EndOpenEdit();
  m_mapPrevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);
  ResetTopLeftCache();

  if (nFixedRows > m_nRows && !SetRowCount(nFixedRows)) return false;
  if (m_cellFocus.row < nFixedRows) SetFocusCell(-1, -1);

  RestampFixedRows(m_nFixedRows, nFixedRows);
  m_nFixedRows = nFixedRows;
  InvalidateAll();
  return true;
}

// The column count grows, if needed, before the selection and focus are cleared; a failure returns
// false with nothing restamped.
bool CGridCtrl::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0) return false;
  if (m_nFixedCols == nFixedCols) return true;

  EndOpenEdit();
  if (nFixedCols > m_nCols && !SetColumnCount(nFixedCols)) return false;
  if (m_cellFocus.col < nFixedCols) SetFocusCell(-1, -1);

  m_mapPrevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);
  ResetTopLeftCache();

  RestampFixedColumns(m_nFixedCols, nFixedCols);
  m_nFixedCols = nFixedCols;
  InvalidateAll();
  return true;
}

// ---- Inserting and deleting rows ----

int CGridCtrl::InsertRow(const std::string& strHeading, int nRow) {
  // Never among the headings, never past the end; a negative row appends.
  if (nRow >= 0 && (nRow < m_nFixedRows || nRow >= m_nRows)) return -1;
  // With one fixed row and 5 rows, nRow 0 or 5 returns -1, nRow 3 inserts before the current row
  // 3, and -1 appends at index 5.
  const bool bAppend = nRow < 0;

  EndOpenEdit();
  ResetTopLeftCache();
  ResetSelectedRange();
  // A grid without columns gets one, so the heading has a column-0 cell to go in.
  if (m_nCols < 1) SetColumnCount(1);

  const int index = bAppend ? m_nRows : nRow;
  GridRow newRow;
  // The cells are built in a local row first, so a failure leaves the grid's rows unchanged. If
  // the row insert fails after the height slot went in, the slot is erased so later heights stay
  // with their rows. The rethrow reaches the outer handler, which deletes the new cells.
  try {
    if (!m_bVirtualMode) {
      newRow.assign(m_nCols, nullptr);
      for (int col = 0; col < m_nCols; ++col) newRow[col] = CreateCell(index, col);
    }
    m_aRowHeight.insert(m_aRowHeight.begin() + index, 0);
    try {
      if (!m_bVirtualMode) m_aRows.insert(m_aRows.begin() + index, std::move(newRow));
    } catch (const std::bad_alloc&) {
      // Keep the later rows' heights with their rows.
      m_aRowHeight.erase(m_aRowHeight.begin() + index);
      throw;
    }
  } catch (const std::bad_alloc&) {
    for (CGridCellBase* cell : newRow) delete cell;
    ReportMemoryError();
    return -1;
  }
  ++m_nRows;

  // The height is the fixed-row default unless the heading is non-empty. Then it is the text
  // height measured by the column-0 cell, or 0 when there is no such cell.
  int height = m_cellFixedRowDef.GetHeight();
  if (!m_bVirtualMode) {
    if (CGridCellBase* cell = GetCell(index, 0)) cell->SetText(strHeading);
    SetModified(index, 0);
  }
  if (!strHeading.empty()) {
    CGridCellBase* cell = GetCell(index, 0);
    height = cell ? cell->GetTextExtent(strHeading.c_str()).height() : 0;
  }
  m_aRowHeight[index] = height;

  // Focus at or below the insertion point moves down with its row: focus on row 4 with an insert
  // at 2 becomes row 5. Appending never shifts it.
  if (m_cellFocus.row != -1 && index < m_cellFocus.row) m_cellFocus.row++;

  ResetScrollBars();
  SetModified();
  return index;
}

// Fixed rows may be deleted too, in which case the fixed count drops by one. Virtual mode removes
// only the height.
bool CGridCtrl::DeleteRow(int nRow) {
  if (nRow < 0 || nRow >= m_nRows) return false;

  EndOpenEdit();
  m_mapPrevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);

  if (!m_bVirtualMode) {
    for (int col = 0; col < m_nCols; ++col) DestroyCell(nRow, col);
    m_aRows.erase(m_aRows.begin() + nRow);
  }
  m_aRowHeight.erase(m_aRowHeight.begin() + nRow);
  --m_nRows;
  if (nRow < m_nFixedRows) --m_nFixedRows;
  if (nRow == m_cellFocus.row) m_cellFocus = CCellID();
  else if (nRow < m_cellFocus.row) --m_cellFocus.row;

  ResetScrollBars();
  SetSortColumn(-1);
  m_bGridChanged = true;
  return true;
}

// Deletes every cell and resets all counts, sizes and focus to an empty grid, and always returns
// true.
bool CGridCtrl::RemoveAllCells() {
  EndOpenEdit();
  m_mapPrevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);

  if (!m_bVirtualMode) {
    for (int row = 0; row < m_nRows; ++row)
      for (int col = 0; col < m_nCols; ++col) DestroyCell(row, col);
    m_aRows.clear();
  }
  m_aColWidth.clear();
  m_aRowHeight.clear();
  m_cellFocus = CCellID();
  m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
  ResetScrollBars();
  SetSortColumn(-1);
  m_bGridChanged = true;
  return true;
}

// ---- Sizes ----

int CGridCtrl::GetRowHeight(int nRow) const {
  // -1 marks an index out of range, distinct from 0, which marks a hidden row.
  if (nRow < 0 || nRow >= m_nRows) return -1;
  return m_aRowHeight[nRow];
}

int CGridCtrl::GetColumnWidth(int nCol) const {
  if (nCol < 0 || nCol >= m_nCols) return -1;
  return m_aColWidth[nCol];
}

// Zero is allowed, and such a row is skipped by printing and by AutoSize; negative heights are
// refused.
bool CGridCtrl::SetRowHeight(int nRow, int height) {
  if (nRow < 0 || nRow >= m_nRows || height < 0) return false;
  m_aRowHeight[nRow] = height;
  ResetScrollBars();
  return true;
}

bool CGridCtrl::SetColumnWidth(int nCol, int width) {
  if (nCol < 0 || nCol >= m_nCols || width < 0) return false;
  m_aColWidth[nCol] = width;
  ResetScrollBars();
  return true;
}

int CGridCtrl::GetFixedRowHeight() const {
  // Sums the first m_nFixedRows heights, clamped to the vector's size.
  return std::accumulate(m_aRowHeight.begin(), m_aRowHeight.begin() + std::min<int>(m_nFixedRows, m_aRowHeight.size()), 0);
}

int CGridCtrl::GetFixedColumnWidth() const {
  return std::accumulate(m_aColWidth.begin(), m_aColWidth.begin() + std::min<int>(m_nFixedCols, m_aColWidth.size()), 0);
}

int CGridCtrl::GetTotalHeight() const { return std::accumulate(m_aRowHeight.begin(), m_aRowHeight.end(), 0); }

int CGridCtrl::GetTotalWidth() const { return std::accumulate(m_aColWidth.begin(), m_aColWidth.end(), 0); }

// ---- Sizing to the contents ----

bool CGridCtrl::AutoSizeColumn(int nCol, int nAutoSizeStyle) {
  // A hidden (zero-width) column is left alone. Style bit 1 takes the fixed rows and bit 2 the
  // non-fixed rows, while 0 uses m_nAutoSizeStyle. With 2 fixed rows, style 1 measures rows 0–1,
  // style 2 measures row 2 to the last, and style 3 measures all rows. With no cells the width
  // becomes 0.
  if (nCol < 0 || nCol >= m_nCols || m_aColWidth[nCol] == 0) return false;
  GridDC dc(m_pClientArea);
  const int style = nAutoSizeStyle ? nAutoSizeStyle : m_nAutoSizeStyle;
  const int nStartRow = (style & 1) ? 0 : m_nFixedRows;
  const int nEndRow = (style & 2) ? m_nRows - 1 : m_nFixedRows - 1;

  // Virtual mode is told which cells are about to be read, and the range is cleared afterwards.
  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(nStartRow, nCol, nEndRow, nCol));
  int width = 0;
  for (int row = nStartRow; row <= nEndRow; ++row) {
    if (CGridCellBase* cell = GetCell(row, nCol)) width = std::max(width, cell->GetCellExtent(&dc).width());
  }
  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(-1, -1, -1, -1));

  m_aColWidth[nCol] = width;
  ResetScrollBars();
  return true;
}

bool CGridCtrl::AutoSizeRow(int nRow) {
  if (nRow < 0 || nRow >= m_nRows || m_aRowHeight[nRow] == 0) return false;
  GridDC dc(m_pClientArea);
  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(nRow, 0, nRow, m_nCols - 1));
  int height = 0;
  for (int col = 0; col < m_nCols; ++col) {
    if (CGridCellBase* cell = GetCell(nRow, col)) height = std::max(height, cell->GetCellExtent(&dc).height());
  }
  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(-1, -1, -1, -1));
  m_aRowHeight[nRow] = height;
  ResetScrollBars();
  return true;
}

// Visible rows in the style's range restart at height 1 and grow to their tallest cell, and
// visible columns restart at 0 and grow to their widest. Rows outside the range keep their
// heights.
void CGridCtrl::AutoSize() {
  GridDC dc(m_pClientArea);
  const int nStartRow = (m_nAutoSizeStyle & 1) ? 0 : m_nFixedRows;
  const int nEndRow = (m_nAutoSizeStyle & 2) ? m_nRows - 1 : m_nFixedRows - 1;
  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(nStartRow, 0, nEndRow, m_nCols));

  // Hidden rows and columns stay hidden.
  for (int row = nStartRow; row <= nEndRow; ++row)
    if (m_aRowHeight[row] > 0) m_aRowHeight[row] = 1;
  for (int col = 0; col < m_nCols; ++col) {
    if (m_aColWidth[col] <= 0) continue;
    m_aColWidth[col] = 0;
    for (int row = nStartRow; row <= nEndRow; ++row) {
      if (m_aRowHeight[row] <= 0) continue;
      CGridCellBase* cell = GetCell(row, col);
      if (!cell) continue;
      const QSize size = cell->GetCellExtent(&dc);
      m_aColWidth[col] = std::max(m_aColWidth[col], size.width());
      m_aRowHeight[row] = std::max(m_aRowHeight[row], size.height());
    }
  }

  if (m_bVirtualMode) NotifyVisibleRange(GridCellRange(-1, -1, -1, -1));
  ResetScrollBars();
  InvalidateAll();
}

// ---- Scroll ranges ----

void CGridCtrl::ResetScrollBars() {
  // The top-left cache is dropped even while redraw is off, when nothing else is recalculated.
  m_cellTopLeftCache.row = -1;
  if (!m_bRedraw) return;
  CRect rect = GetClientRect();
  if (rect.IsRectEmpty()) return;

  // The ranges are worked out as if neither bar took any room.
  const int extent = GetScrollBarExtent();
  if (m_bVertBarVisible) rect.right += extent;
  if (m_bHorzBarVisible) rect.bottom += extent;

  const int fixedWidth = GetFixedColumnWidth();
  const int fixedHeight = GetFixedRowHeight();
  const CRect scrollable(rect.left + fixedWidth, rect.top + fixedHeight, rect.right, rect.bottom);
  // When the fixed cells fill the whole client area, both bars are hidden and nothing is
  // scrollable.
  if (scrollable.IsRectEmpty()) {
    ShowScrollBar(SB_VERT, false);
    ShowScrollBar(SB_HORZ, false);
    m_nScrollBars = 0;
    return;
  }

  const int totalHeight = GetTotalHeight() - fixedHeight;
  const int totalWidth = GetTotalWidth() - fixedWidth;
  // The vertical bar is needed when rows overflow, which narrows the width, and that may in turn
  // force the horizontal bar, which shortens the height. For client 500 x 300, extent 16, fixed 50
  // x 20, content 460 wide and 400 high: 280 < 400 makes visibleWidth 450 - 16 = 434, then 434 <
  // 460 makes visibleHeight 284 - 20 = 264.
  int visibleWidth = rect.right - fixedWidth;
  if (rect.bottom - fixedHeight < totalHeight) visibleWidth -= extent;
  if (visibleWidth < totalWidth) rect.bottom -= extent;
  const int visibleHeight = rect.bottom - fixedHeight;

  if (visibleHeight < totalHeight) {
    // Bit 2 of m_nScrollBars tracks the vertical bar and bit 1 the horizontal one; ShowScrollBar
    // is called only when a bar's state changes.
    if (!(m_nScrollBars & 2)) {
      ShowScrollBar(SB_VERT, true);
      m_nScrollBars |= 2;
    }
    m_nVertScrollRange = totalHeight - 1;
  } else {
    if (m_nScrollBars & 2) {
      ShowScrollBar(SB_VERT, false);
      m_nScrollBars &= ~2;
    }
    m_nVertScrollRange = 0;
  }
  if (visibleWidth < totalWidth) {
    if (!(m_nScrollBars & 1)) {
      ShowScrollBar(SB_HORZ, true);
      m_nScrollBars |= 1;
    }
    m_nHorzScrollRange = totalWidth - 1;
  } else {
    if (m_nScrollBars & 1) {
      ShowScrollBar(SB_HORZ, false);
      m_nScrollBars &= ~1;
    }
    m_nHorzScrollRange = 0;
  }

  // Positions run over [0, range - page + 1], as the Windows bars allow.
  const auto setRange = [](QScrollBar* bar, int range, int page) {
    // The maximum is range - page + 1. With a 400-unit total (range 399) and a 264-unit page the
    // maximum is 136, where the last 264 units show. The page step is at least 1.
    bar->setPageStep(std::max(page, 1));
    bar->setRange(0, range > 0 ? std::max(0, range - page + 1) : 0);
    bar->setEnabled(range > 0);
  };
  setRange(m_pHorzBar, m_nHorzScrollRange, m_nHorzScrollRange ? visibleWidth : 0);
  // An empty horizontal range removes its bar; the vertical one stays,
  // disabled, when it was there.
  if (m_nHorzScrollRange == 0) ShowScrollBar(SB_HORZ, false);
  setRange(m_pVertBar, m_nVertScrollRange, m_nVertScrollRange ? visibleHeight : 0);
}

bool CGridCtrl::SetScrollPosition(int nBar, int nPos) {
  // Clears the top-left cache, and QScrollBar clamps nPos into the range set by ResetScrollBars;
  // the return is always true.
  m_cellTopLeftCache.row = -1;
  QScrollBar* bar = (nBar == SB_VERT) ? m_pVertBar : m_pHorzBar;
  bar->setValue(nPos);
  return true;
}

int CGridCtrl::GetScrollPos32(int nBar) const { return (nBar == SB_VERT ? m_pVertBar : m_pHorzBar)->value(); }

// Returns the maximum that ResetScrollBars set, range - page + 1, or 0 when there is nothing to
// scroll.
int CGridCtrl::GetScrollLimit(int nBar) const { return (nBar == SB_VERT ? m_pVertBar : m_pHorzBar)->maximum(); }
