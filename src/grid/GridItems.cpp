// Reading and writing cells by row and column, replacing a cell by one of
// another class, the grid's font, and the setters of its settings.
#include <algorithm>

#include "grid/GridCtrl.h"

// ---- Cells ----

CGridDefaultCell* CGridCtrl::GetDefaultCell(bool bFixedRow, bool bFixedCol) const {
  // Both flags together pick the corner default, either flag alone picks its fixed-row or
  // fixed-column default, and neither picks the body default; the const_cast lets a const caller
  // get a writable default.
  auto* self = const_cast<CGridCtrl*>(this);
  if (bFixedRow && bFixedCol) return &self->m_cellFixedRowColDef;
  if (bFixedRow) return &self->m_cellFixedRowDef;
  if (bFixedCol) return &self->m_cellFixedColDef;
  return &self->m_cellDefault;
}

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const {
  // Out-of-range coordinates give null in both modes, so callers can pass (-1, -1) or a stale
  // focus cell and simply get nothing.
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return nullptr;
  if (!m_bVirtualMode) {
    // Rows that are shorter than m_nCols also give null instead of reading past the stored vector.
    if (nRow >= static_cast<int>(m_aRows.size()) || nCol >= static_cast<int>(m_aRows[nRow].size())) return nullptr;
    return m_aRows[nRow][nCol];
  }

  // Virtual mode: one record and one cell serve every call, each call
  // overwriting what the previous one returned.
  auto* self = const_cast<CGridCtrl*>(this);
  // The record is filled with the defaults of the cell's kind (fixed row, fixed column, corner or
  // body), given the live state bits, then handed to the callback, which may overwrite any field.
  // A caller must not keep the returned pointer across another GetCell call.
  GridDispInfo& info = self->m_virtualDispInfo;
  const CGridDefaultCell* defaultCell = GetDefaultCell(nRow < m_nFixedRows, nCol < m_nFixedCols);
  GridItem& item = info.item;
  item.row = nRow;
  item.col = nCol;
  item.mask = kItemAll;
  item.nState = 0;
  item.nFormat = defaultCell->GetFormat();
  item.iImage = defaultCell->GetImage();
  item.crBkClr = defaultCell->GetBackClr();
  item.crFgClr = defaultCell->GetTextClr();
  item.lParam = defaultCell->GetData();
  item.lfFont = *defaultCell->GetFont();
  item.nMargin = defaultCell->GetMargin();
  // Text starts empty so a callback that sets no text shows nothing, not the previous cell's text.
  item.strText.clear();

  if (IsCellSelected(nRow, nCol)) item.nState |= kCellSelected;
  if (nRow < m_nFixedRows) item.nState |= kCellFixed | kCellFixedRow;
  if (nCol < m_nFixedCols) item.nState |= kCellFixed | kCellFixedCol;
  if (CCellID(nRow, nCol) == m_cellFocus) item.nState |= kCellFocused;

  // A set m_pfnCellInfo wins, and the notify callback is then not asked; with neither set, the
  // cell shows only the defaults and state.
  if (m_pfnCellInfo) {
    m_pfnCellInfo(&info, m_lCellInfoParam);
  } else {
    info.hwndFrom = self;
    info.idFrom = m_nID;
    info.code = GRIDN_GETDISPINFO;
    if (m_pfnNotify) m_pfnNotify(&info);
  }

  CGridCell& cell = self->m_virtualCell;
  cell.SetState(item.nState);
  cell.SetFormat(item.nFormat);
  cell.SetImage(item.iImage);
  cell.SetBackClr(item.crBkClr);
  cell.SetTextClr(item.crFgClr);
  cell.SetData(item.lParam);
  cell.SetFont(&item.lfFont);
  cell.SetMargin(item.nMargin);
  cell.SetText(item.strText);
  cell.SetGrid(self);
  return &cell;
}

// The replaced pointer is not deleted here. A null pCell leaves the place empty, after which
// GetCell returns null for it.
bool CGridCtrl::SetCell(int nRow, int nCol, CGridCellBase* pCell) {
  if (m_bVirtualMode) return false;
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return false;
  if (nRow >= static_cast<int>(m_aRows.size()) || nCol >= static_cast<int>(m_aRows[nRow].size())) return false;
  if (pCell) pCell->SetCoords(nRow, nCol);
  m_aRows[nRow][nCol] = pCell;
  return true;
}

bool CGridCtrl::SetCellType(int nRow, int nCol, CellClass pCellClass) {
  if (m_bVirtualMode || !pCellClass) return false;
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return false;
  // The editor of the old cell must not outlive it.
  EndOpenEdit();
  // The new cell is assigned from the old one through the base-class assignment; with no old cell
  // it keeps its own defaults.
  CGridCellBase* newCell = pCellClass();
  if (!newCell) return false;
  CGridCellBase* oldCell = GetCell(nRow, nCol);
  if (oldCell) *newCell = *oldCell;
  // The new cell is stored before the old one is deleted, so the grid never holds a deleted
  // pointer.
  SetCell(nRow, nCol, newCell);
  delete oldCell;
  return true;
}

// The selection is cleared both under the old setting and under the new one.
void CGridCtrl::EnableSelection(bool bEnable) {
  ResetSelectedRange();
  m_bSelectionEnabled = bEnable;
  ResetSelectedRange();
}

// ---- Items ----

bool CGridCtrl::SetItem(const GridItem* pItem) {
  if (!pItem || m_bVirtualMode) return false;
  CGridCellBase* cell = GetCell(pItem->row, pItem->col);
  if (!cell) return false;

  // The state bits go through SetItemState so that kCellSelected also updates the selection map.
  SetModified(pItem->row, pItem->col);
  const UINT mask = pItem->mask;
  if (mask & kItemText) cell->SetText(pItem->strText);
  if (mask & kItemData) cell->SetData(pItem->lParam);
  if (mask & kItemImage) cell->SetImage(pItem->iImage);
  if (mask & kItemState) SetItemState(pItem->row, pItem->col, pItem->nState);
  if (mask & kItemFormat) cell->SetFormat(pItem->nFormat);
  if (mask & kItemBackColor) cell->SetBackClr(pItem->crBkClr);
  if (mask & kItemTextColor) cell->SetTextClr(pItem->crFgClr);
  if (mask & kItemFont) cell->SetFont(&pItem->lfFont);
  if (mask & kItemMargin) cell->SetMargin(pItem->nMargin);
  return true;
}

bool CGridCtrl::SetItemText(int nRow, int nCol, const std::string& text) {
  // In virtual mode GetCell returns a shared scratch cell, so writing to it would be lost; the
  // call fails instead.
  if (m_bVirtualMode) return false;
  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return false;
  cell->SetText(text);
  SetModified(nRow, nCol);
  return true;
}

std::string CGridCtrl::GetItemText(int nRow, int nCol) const {
  const CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetText() : std::string();
}

bool CGridCtrl::SetItemState(int nRow, int nCol, UINT state) {
  // The place is checked before the selection map is touched, so that no key
  // of a cell that does not exist ever enters it.
  if (nRow < 0 || nRow >= m_nRows || nCol < 0 || nCol >= m_nCols) return false;
  CGridCellBase* cell = m_bVirtualMode ? nullptr : GetCell(nRow, nCol);
  if (!m_bVirtualMode && !cell) return false;

  const bool bSelected = IsCellSelected(nRow, nCol);
  const std::uint32_t key = SelectionKey(nRow, nCol);
  // The map is touched only when the selected bit changes: a cell already selected and asked to
  // stay selected keeps its entry.
  if (bSelected && !(state & kCellSelected)) m_mapSelected.erase(key);
  else if (!bSelected && (state & kCellSelected)) m_mapSelected[key] = CCellID(nRow, nCol);

  // In virtual mode only the selection map changes and false is returned, since the scratch cell
  // holds no state of its own.
  if (m_bVirtualMode) return false;
  cell->SetState(state);
  return true;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
  const CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->GetState() : 0;
}

// A negative column stands for the whole grid. For example, with sort column 2, a change at (5, 2)
// removes the sort mark, while one at (5, 3) keeps it. SetModified(-1, -1) only clears the sort
// and raises m_bGridChanged.
void CGridCtrl::SetModified(int nRow, int nCol) {
  // Any change in the sorted column, and any change of the whole grid, takes
  // the sort mark away.
  if (nCol < 0 || nCol == m_nSortColumn) SetSortColumn(-1);
  if (nRow >= 0 && nCol >= 0) SetItemState(nRow, nCol, GetItemState(nRow, nCol) | kCellModified);
  m_bGridChanged = true;
}

// ---- Font ----

LRESULT CGridCtrl::OnSetFont(const QFont* pFont, bool /*bRedraw*/) {
  const LRESULT result = 0;
  // A null font is ignored. The redraw flag is not read: all four defaults take the font and the
  // grid always repaints.
  if (!pFont) return result;
  for (CGridDefaultCell* cell : {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef})
    cell->SetFont(pFont);
  InvalidateAll();
  return result;
}

// The grid's font is the body default cell's font, returned as a copy.
QFont CGridCtrl::OnGetFont() const { return *m_cellDefault.GetFontObject(); }

// ---- Settings ----

void CGridCtrl::SetRowSelectMode(bool bRowSelect) {
  // The selection and sort mark are dropped because row and cell selection do not mix; row
  // headings also stop selecting.
  ResetSelectedRange();
  SetSortColumn(-1);
  m_bRowSelectMode = bRowSelect;
  m_bRowHeadingSelects = false;
  InvalidateAll();
}

void CGridCtrl::SetCellBackColor(COLORREF color) { m_cellDefault.SetBackClr(color); }

void CGridCtrl::SetFixedBackColor(COLORREF color) {
  // m_crFixedBack is also the background of the title tip shown on hover.
  m_crFixedBack = color;
  m_cellFixedRowDef.SetBackClr(color);
  m_cellFixedColDef.SetBackClr(color);
  m_cellFixedRowColDef.SetBackClr(color);
}

void CGridCtrl::SetGridLines(int nWhichLines) {
  m_nGridLines = nWhichLines;
  InvalidateAll();
}
