// The focus cell and the selected cells.
#include <QApplication>

#include <algorithm>

#include "grid/GridCtrl.h"

namespace {

// The wait cursor for the length of a scope.
class WaitCursor {
 public:
  // Qt stacks override cursors. Each object pushes one and its destructor pops one, and copying is
  // deleted so that each pop matches exactly one push.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// (-1, -1) and any coordinate past the last row or column are invalid.
bool CGridCtrl::IsValidCell(const CCellID& cell) const {
  return cell.row >= 0 && cell.row < m_nRows && cell.col >= 0 && cell.col < m_nCols;
}

// Returns the previous focus. Asking for the current focus returns it at once and repaints
// nothing.
CCellID CGridCtrl::SetFocusCell(int nRow, int nCol) {
  if (CCellID(nRow, nCol) == m_cellFocus) return m_cellFocus;

  const CCellID cellOld = m_cellFocus;
  // The focus is never a heading cell.
  if (nRow != -1) nRow = std::max(nRow, m_nFixedRows);
  // -1 passes through unclamped, so (-1, -1) clears the focus. With one fixed row and one fixed
  // column, (0, 3) becomes (1, 3).
  if (nCol != -1) nCol = std::max(nCol, m_nFixedCols);
  m_cellFocus = CCellID(nRow, nCol);

  // With m_bMarkFocusHeadings set, the heading cells of the column or row that the focus left are
  // repainted too.
  if (IsValidCell(cellOld)) {
    SetItemState(cellOld.row, cellOld.col, GetItemState(cellOld.row, cellOld.col) & ~UINT(kCellFocused));
    RepaintCell(cellOld.row, cellOld.col);
    if (m_bMarkFocusHeadings) {
      if (cellOld.col != nCol)
        for (int row = 0; row < m_nFixedRows; ++row) RepaintCell(row, cellOld.col);
      if (cellOld.row != nRow)
        for (int col = 0; col < m_nFixedCols; ++col) RepaintCell(cellOld.row, col);
    }
  }
  // The same is done for the headings of the row and column the focus moved into.
  if (IsValidCell(m_cellFocus)) {
    SetItemState(nRow, nCol, GetItemState(nRow, nCol) | kCellFocused);
    RepaintCell(nRow, nCol);
    if (m_bMarkFocusHeadings) {
      if (cellOld.col != nCol)
        for (int row = 0; row < m_nFixedRows; ++row) RepaintCell(row, nCol);
      if (cellOld.row != nRow)
        for (int col = 0; col < m_nFixedCols; ++col) RepaintCell(nRow, col);
    }
  }
  return cellOld;
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, bool bForceRepaint,
                                 bool bSelectCells) {
  if (!m_bSelectionEnabled) return;
  const WaitCursor waitCursor;

  // Only cells in the visible scroll range are repainted. bForceRepaint picks an immediate repaint
  // over a deferred invalidation.
  const GridCellRange visibleCells = GetVisibleScrollRange();
  const auto repaint = [&](int row, int col) {
    if (!visibleCells.IsValid() || !visibleCells.InRange(row, col)) return;
    if (bForceRepaint) RepaintCell(row, col);
    else InvalidateCell(row, col);
  };

  // Non-negative bounds are raised to the first non-fixed row or column. Negative ones stay
  // negative and make newRange invalid, so (-1, -1, -1, -1) only clears the selection.
  if (nMinRow >= 0) nMinRow = std::max(nMinRow, m_nFixedRows);
  if (nMaxRow >= 0) nMaxRow = std::max(nMaxRow, m_nFixedRows);
  if (nMinCol >= 0) nMinCol = std::max(nMinCol, m_nFixedCols);
  if (nMaxCol >= 0) nMaxCol = std::max(nMaxCol, m_nFixedCols);
  const GridCellRange newRange(nMinRow, nMinCol, nMaxRow, nMaxCol);

  if (bSelectCells) {
    // Clearing a cell's selected bit erases it from the map: walk a copy.
    const auto oldSelection = m_mapSelected;
    for (const auto& [key, cell] : oldSelection) {
      // Entries that name a cell outside the grid are dropped without touching any cell state.
      if (!IsValidCell(cell)) {
        m_mapSelected.erase(key);
        continue;
      }
      SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~UINT(kCellSelected));
      // Cells that stay inside the new range are repainted by the loop below, because clearing
      // their bit makes them differ from the requested state.
      if (!newRange.InRange(cell.row, cell.col)) repaint(cell.row, cell.col);
    }

    // Except in single-row row-select mode, the cells saved in m_mapPrevSelected are selected
    // again, so a new range is added to them.
    if (!(m_bRowSelectMode && m_bSingleRowOnly)) {
      // A cleared range (negative first row) ends here, with the old selection removed and nothing
      // restored.
      if (nMinRow < 0) return;
      if (nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0) {
        const auto previous = m_mapPrevSelected;
        for (const auto& [key, cell] : previous) {
          if (!IsValidCell(cell)) continue;
          SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | kCellSelected);
          repaint(cell.row, cell.col);
        }
      }
    }
  }

  // A range that reaches past the last row or column is skipped whole rather than clamped.
  if (newRange.IsValid() && nMaxRow < m_nRows && nMaxCol < m_nCols) {
    for (int row = nMinRow; row <= nMaxRow; ++row) {
      for (int col = nMinCol; col <= nMaxCol; ++col) {
        // Cells already in the requested state are left alone and not repainted.
        if (IsCellSelected(row, col) == bSelectCells) continue;
        const UINT state = GetItemState(row, col);
        SetItemState(row, col, bSelectCells ? (state | kCellSelected) : (state & ~UINT(kCellSelected)));
        repaint(row, col);
      }
    }
  }
}

// Selects every non-fixed cell, with deferred repainting.
void CGridCtrl::SelectAll() {
  if (!m_bSelectionEnabled) return;
  SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1, false, true);
}

// Selects whole non-fixed rows between the anchor m_cellSelStart and the current row. With an
// anchor at row 7 and a current row of 3, rows 3 to 7 are selected.
void CGridCtrl::SelectRowsTo(CCellID currentCell, bool bForceRedraw, bool bSelectCells) {
  if (!m_bSelectionEnabled || currentCell.row < m_nFixedRows || !IsValidCell(currentCell)) return;
  if (m_bRowSelectMode && m_bSingleRowOnly) {
    SetSelectedRange(currentCell.row, m_nFixedCols, currentCell.row, m_nCols - 1, bForceRedraw, bSelectCells);
  } else {
    SetSelectedRange(std::min(m_cellSelStart.row, currentCell.row), m_nFixedCols,
                     std::max(m_cellSelStart.row, currentCell.row), m_nCols - 1, bForceRedraw, bSelectCells);
  }
}

// Selects the rectangle spanned by the anchor and the current cell. An anchor at (2, 5) and a
// current cell at (6, 1) select (2, 1) to (6, 5).
void CGridCtrl::SelectCellsTo(CCellID currentCell, bool bForceRedraw, bool bSelectCells) {
  if (!m_bSelectionEnabled || currentCell.row < m_nFixedRows || currentCell.col < m_nFixedCols ||
      !IsValidCell(currentCell))
    return;
  SetSelectedRange(std::min(m_cellSelStart.row, currentCell.row), std::min(m_cellSelStart.col, currentCell.col),
                   std::max(m_cellSelStart.row, currentCell.row), std::max(m_cellSelStart.col, currentCell.col),
                   bForceRedraw, bSelectCells);
}

void CGridCtrl::ExtendSelection(CCellID currentCell) {
  if (!m_bSelectionEnabled) return;
  // m_nMouseMode decides whether the drag extends all cells, columns, rows or a block.
  switch (m_nMouseMode) {
    case MOUSE_SELECT_ALL:
      SelectAll();
      break;
    case MOUSE_SELECT_COL: {
      if (currentCell.col < m_nFixedCols || !IsValidCell(currentCell)) break;
      int firstCol = std::min(m_cellSelStart.col, currentCell.col);
      int lastCol = std::max(m_cellSelStart.col, currentCell.col);
      // In single-column mode, only the current column is selected, whatever the anchor.
      if (m_bSingleColumnOnly) firstCol = lastCol = currentCell.col;
      SetSelectedRange(m_nFixedRows, firstCol, m_nRows - 1, lastCol, false, true);
      break;
    }
    case MOUSE_SELECT_ROW:
      SelectRowsTo(currentCell, false, true);
      break;
    case MOUSE_SELECT_CELLS:
      SelectCellsTo(currentCell, false, true);
      break;
    default:
      break;
  }
}

// Emptying m_mapPrevSelected first keeps later range calls from restoring the old selection.
void CGridCtrl::ResetSelectedRange() {
  m_mapPrevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);
}

GridCellRange CGridCtrl::GetSelectionBounds() const {
  // Starts inverted, so the first selected cell sets all four bounds. An empty selection returns
  // (m_nRows, m_nCols, -1, -1), which IsValid rejects.
  GridCellRange range(m_nRows, m_nCols, -1, -1);
  for (const auto& [key, cell] : m_mapSelected) {
    range.nMinRow = std::min(range.nMinRow, cell.row);
    range.nMinCol = std::min(range.nMinCol, cell.col);
    range.nMaxRow = std::max(range.nMaxRow, cell.row);
    range.nMaxCol = std::max(range.nMaxCol, cell.col);
  }
  return range;
}

bool CGridCtrl::IsCellSelected(int nRow, int nCol) const {
  if (!m_bSelectionEnabled) return false;
  // Virtual mode has no cell objects, so the selection map is consulted. Otherwise a missing cell
  // counts as unselected.
  if (m_bVirtualMode) return m_mapSelected.count(SelectionKey(nRow, nCol)) != 0;
  const CGridCellBase* cell = GetCell(nRow, nCol);
  return cell && (cell->GetState() & kCellSelected);
}
