// Starting an in-place edit, storing what it returns, and taking it back
// when the parent refuses.
#include "grid/GridCtrl.h"

bool CGridCtrl::IsCellEditable(const CCellID& cell) const {
  return m_bEditEnabled && !(GetItemState(cell.row, cell.col) & kCellReadOnly);
}

void CGridCtrl::OnEditCell(int nRow, int nCol, QPoint point, UINT nChar) {
  HideTitleTip();
  if (!IsValidCell(nRow, nCol) || !IsCellEditable(nRow, nCol)) return;

  ScrollCellIntoView(nRow, nCol);
  CRect rect;
  if (!IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, rect)) return;

  // The parent may refuse the edit.
  if (NotifyParent(nRow, nCol, GRIDN_BEGINEDIT) < 0) return;

  CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell) return;
  cell->Edit(nRow, nCol, rect, point, kInPlaceEditId, nChar);
  if (CInPlaceEdit* editor = cell->GetEditWnd()) m_pInPlaceEdit = editor;
}

bool CGridCtrl::ValidateEdit(int nRow, int nCol, const std::string& text) {
  CGridCellBase* cell = GetCell(nRow, nCol);
  return cell ? cell->ValidateEdit(text) : true;
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, const std::string& text) {
  const std::string oldText = GetItemText(nRow, nCol);
  if (text != oldText) {
    if (!m_bVirtualMode) {
      if (CGridCellBase* cell = GetCell(nRow, nCol)) {
        cell->SetText(text);
        SetModified(nRow, nCol);
      }
    }
    if (ValidateEdit(nRow, nCol, text) && NotifyParent(nRow, nCol, GRIDN_ENDEDIT) >= 0) {
      SetModified(nRow, nCol);
      RepaintCell(nRow, nCol);
    } else if (!m_bVirtualMode) {
      // The parent may have rebuilt the grid while it was told: the cell is
      // looked up again.
      if (CGridCellBase* cell = GetCell(nRow, nCol)) {
        cell->SetText(oldText);
        SetModified(nRow, nCol);
      }
    }
  }
  if (CGridCellBase* cell = GetCell(nRow, nCol)) cell->OnEndEdit();
}

void CGridCtrl::EndEditing() {
  if (!IsValidCell(m_cellFocus)) return;
  if (CGridCellBase* cell = GetCell(m_cellFocus.row, m_cellFocus.col)) cell->EndEdit();
}

void CGridCtrl::EndOpenEdit() {
  if (m_pInPlaceEdit) m_pInPlaceEdit->EndEdit();
}

LRESULT CGridCtrl::OnEndInPlaceEdit(GridDispInfo* pDispInfo) {
  if (!pDispInfo || pDispInfo->idFrom != kInPlaceEditId || pDispInfo->code != GRIDN_ENDEDIT) return 0;
  auto* editor = dynamic_cast<CInPlaceEdit*>(pDispInfo->hwndFrom);
  if (m_pInPlaceEdit == editor) m_pInPlaceEdit = nullptr;

  // A cell that is gone, or replaced by another since the edit began, takes
  // nothing from the editor.
  const int nRow = pDispInfo->item.row;
  const int nCol = pDispInfo->item.col;
  const CGridCellBase* cell = GetCell(nRow, nCol);
  if (!cell || (editor && cell->GetEditWnd() != editor)) return 0;

  const Qt::KeyboardModifiers modifiers = editor ? editor->GetLastModifiers() : Qt::NoModifier;
  OnEndEditCell(nRow, nCol, pDispInfo->item.strText);

  // A navigation key carries the edit on to the next cell.
  const UINT key = static_cast<UINT>(pDispInfo->item.lParam);
  switch (key) {
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      OnKeyDown(key, modifiers);
      OnEditCell(m_cellFocus.row, m_cellFocus.col, QPoint(-1, -1), key | kEditByKey);
      break;
    default:
      break;
  }
  return 0;
}
