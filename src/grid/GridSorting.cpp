// The sort mark: the column last sorted by, shown in its heading.
#include "grid/GridCtrl.h"

void CGridCtrl::SetSortColumn(int nCol) {
  if (m_nSortColumn >= 0) InvalidateCell(0, m_nSortColumn);
  m_nSortColumn = nCol;
  if (nCol >= 0) InvalidateCell(0, nCol);
}
