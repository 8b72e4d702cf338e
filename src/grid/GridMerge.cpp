// Cells spanning a block of cells: the master cell heads the block and the
// others name it. The grid treats the block as one cell.
#include "grid/GridCtrl.h"

// A cell marked as merged gives the master it names. Any other cell, and a place with no cell, is
// its own master.
CCellID CGridCtrl::GetMasterCell(int nRow, int nCol) const {
  const CGridCellBase* cell = GetCell(nRow, nCol);
  if (cell && cell->IsMerged()) return cell->GetMergedMasterCell();
  return CCellID(nRow, nCol);
}

// Any cell of a block gives the whole block's width. For example, a master range over columns 2 to
// 4 with widths 50, 60 and 70 gives 180. A single cell gives its column's width.
int CGridCtrl::GetSpanWidth(int nRow, int nCol) const {
  const CCellID master = GetMasterCell(nRow, nCol);
  const CGridCellBase* cell = GetCell(master.row, master.col);
  const GridCellRange range = cell ? cell->GetMergeRange() : GridCellRange();
  if (range.Count() <= 1) return GetColumnWidth(nCol);
  int width = 0;
  for (int col = range.nMinCol; col <= range.nMaxCol; ++col) width += GetColumnWidth(col);
  return width;
}

int CGridCtrl::GetSpanHeight(int nRow, int nCol) const {
  const CCellID master = GetMasterCell(nRow, nCol);
  const CGridCellBase* cell = GetCell(master.row, master.col);
  const GridCellRange range = cell ? cell->GetMergeRange() : GridCellRange();
  if (range.Count() <= 1) return GetRowHeight(nRow);
  int height = 0;
  for (int row = range.nMinRow; row <= range.nMaxRow; ++row) height += GetRowHeight(row);
  return height;
}

// True means the place is dealt with, either drawn as the whole block or skipped because its
// master is gone. False leaves an ordinary cell for the caller to draw.
bool CGridCtrl::DrawMergedPlace(GridDC* pDC, int nRow, int nCol, CGridCellBase* cell) {
  CGridCellBase* master = nullptr;
  CCellID masterID;
  if (cell->GetMergeRange().Count() > 1) {
    master = cell;
    masterID = CCellID(nRow, nCol);
  } else if (cell->IsMerged()) {
    masterID = cell->GetMergedMasterCell();
    master = GetCell(masterID.row, masterID.col);
    if (!master) return true;
  } else {
    return false;
  }
  CRect rect;
  if (!GetRangeRect(master->GetMergeRange(), rect)) return true;
  // The block rectangle loses one pixel right and bottom before drawing.
  rect.right--;
  rect.bottom--;
  // The master's coordinates are set before it draws itself as the cell at masterID.
  master->SetCoords(masterID.row, masterID.col);
  master->Draw(pDC, masterID.row, masterID.col, rect, true);
  return true;
}
