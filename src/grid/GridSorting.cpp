// The sort mark: the column last sorted by, shown in its heading.
#include <utility>

#include "grid/GridCtrl.h"

void CGridCtrl::SetSortColumn(int nCol) {
  // The mark lives in the heading cell of row 0. Both the old and the new column are invalidated,
  // and a negative column removes the mark.
  if (m_nSortColumn >= 0) InvalidateCell(0, m_nSortColumn);
  m_nSortColumn = nCol;
  if (nCol >= 0) InvalidateCell(0, nCol);
}

int CGridCtrl::CompareCellText(const CGridCellBase* cell1, const CGridCellBase* cell2, LPARAM /*lParam*/) {
  // A missing cell compares equal to anything.
  if (!cell1 || !cell2) return 0;
  // Byte by byte, as the text is stored: "10" before "9", "B" before "a".
  return cell1->GetText().compare(cell2->GetText());
}

bool CGridCtrl::SortByColumn(int nCol, bool bAscending) {
  SetSortColumn(nCol);
  m_bSortAscending = bAscending;
  m_mapPrevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);
  // Without a comparator set in m_pfnCompare, rows are ordered by plain cell text.
  return SortByColumnWith(m_pfnCompare ? m_pfnCompare : &CGridCtrl::CompareCellText, nCol, bAscending);
}

bool CGridCtrl::SortByColumnWith(GridCompareFunc pfnCompare, int nCol, bool bAscending) {
  SetSortColumn(nCol);
  m_bSortAscending = bAscending;
  m_mapPrevSelected.clear();
  SetSelectedRange(-1, -1, -1, -1, false, true);
  SetFocusCell(-1, -1);
  // A high bound of -1 means the last row. Starting at m_nFixedRows keeps the heading rows in
  // place.
  return QuickSortRows(pfnCompare, nCol, bAscending, m_nFixedRows, -1);
}

bool CGridCtrl::QuickSortRows(GridCompareFunc pfnCompare, int nCol, bool bAscending, int nLow, int nHigh) {
  // Fails in virtual mode, without a comparator, for a column past the end, or for a span of fewer
  // than two rows.
  if (nCol >= m_nCols || !pfnCompare || m_bVirtualMode) return false;
  if (nHigh == -1) nHigh = m_nRows - 1;
  if (nHigh <= nLow) return false;

  const auto compare = [&](int row, const CGridCellBase* other) {
    return pfnCompare(GetCell(row, nCol), other, 0);
  };
  // The pivot stays the same cell object while the rows move.
  const CGridCellBase* pivot = GetCell((nLow + nHigh) / 2, nCol);
  int lo = nLow;
  int hi = nHigh;
  while (lo <= hi) {
    if (bAscending) {
      while (lo < nHigh && compare(lo, pivot) < 0) ++lo;
      while (hi > nLow && compare(hi, pivot) > 0) --hi;
    } else {
      while (lo < nHigh && compare(lo, pivot) > 0) ++lo;
      while (hi > nLow && compare(hi, pivot) < 0) --hi;
    }
    if (lo <= hi) {
      // Rows that compare equal are not swapped, but both indices still advance.
      if (pfnCompare(GetCell(lo, nCol), GetCell(hi, nCol), 0) != 0) {
        // Whole rows change places, heading columns and heights with them.
        for (int col = 0; col < m_nCols; ++col) {
          CGridCellBase* cellLo = GetCell(lo, col);
          CGridCellBase* cellHi = GetCell(hi, col);
          SetCell(lo, col, cellHi);
          SetCell(hi, col, cellLo);
        }
        // Row heights move with their rows.
        std::swap(m_aRowHeight[lo], m_aRowHeight[hi]);
      }
      ++lo;
      --hi;
    }
  }
  // Recurses on each side of the split, and each call stops once its span has fewer than two rows.
  if (nLow < hi) QuickSortRows(pfnCompare, nCol, bAscending, nLow, hi);
  if (lo < nHigh) QuickSortRows(pfnCompare, nCol, bAscending, lo, nHigh);
  return true;
}
