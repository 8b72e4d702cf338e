/*
 * Connects the grid to drag and drop. Register turns on drops for the grid's client area and
 * Revoke turns them off; each drag call first checks that the event is for that same widget.
 * Entering and moving over the grid find the cell under the point, remember it with
 * SetDragOverCell and mark it with kCellDropHighlighted, moving the mark off the previously
 * remembered cell. Leaving clears the mark. OnDrop pastes the dropped text into the remembered
 * cell. Every accepted answer is copy when Control is held and move otherwise.
 */
#include "grid/GridDropTarget.h"

#include <QMimeData>

#include "grid/GridCtrl.h"

namespace {

// Holding Control means copy; without it the answer is move.
int CopyOrMove(UINT dwKeyState) { return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }

bool OffersText(const QMimeData* data) { return data && data->hasText(); }

}  // namespace

bool CGridDropTarget::Register(CGridCtrl* pGridCtrl) {
  m_pGridCtrl = pGridCtrl;
  // The flag is cleared first, so a failed call leaves it false even after an earlier success.
  m_bRegistered = false;
  if (!pGridCtrl || !pGridCtrl->ClientArea()) return false;
  pGridCtrl->ClientArea()->setAcceptDrops(true);
  m_bRegistered = true;
  return true;
}

void CGridDropTarget::Revoke() {
  m_bRegistered = false;
  if (m_pGridCtrl && m_pGridCtrl->ClientArea()) m_pGridCtrl->ClientArea()->setAcceptDrops(false);
}

bool CGridDropTarget::IsGridWindow(const QWidget* pWnd) const {
  return m_pGridCtrl && pWnd && pWnd == m_pGridCtrl->ClientArea();
}

int CGridDropTarget::OnDragEnter(QWidget* pWnd, const QMimeData* pDataObject, UINT dwKeyState, QPoint point) {
  if (!IsGridWindow(pWnd)) return DROPEFFECT_NONE;
  // Entering needs text and drag and drop turned on. It does not test IsEditable; OnDragOver does.
  if (!m_pGridCtrl->GetDragAndDrop() || !OffersText(pDataObject)) return DROPEFFECT_NONE;

  const CCellID cell = m_pGridCtrl->HitTestCell(point, false);
  // The cell is remembered even when it refuses the drop, so OnDragOver compares against it.
  m_pGridCtrl->SetDragOverCell(cell);
  if (!m_pGridCtrl->IsValidCell(cell) || !m_pGridCtrl->IsCellEditable(cell)) return DROPEFFECT_NONE;

  m_pGridCtrl->SetItemState(cell.row, cell.col, m_pGridCtrl->GetItemState(cell.row, cell.col) | kCellDropHighlighted);
  m_pGridCtrl->RepaintCell(cell.row, cell.col);
  return CopyOrMove(dwKeyState);
}

int CGridDropTarget::OnDragOver(QWidget* pWnd, const QMimeData* pDataObject, UINT dwKeyState, QPoint point) {
  if (!IsGridWindow(pWnd)) return DROPEFFECT_NONE;
  if (!m_pGridCtrl->GetDragAndDrop() || !m_pGridCtrl->IsEditable() || !OffersText(pDataObject))
    return DROPEFFECT_NONE;

  const CCellID cell = m_pGridCtrl->HitTestCell(point, false);
  if (!m_pGridCtrl->IsValidCell(cell)) {
    // Off the cells the mark is cleared and the remembered cell becomes -1,-1, so the next valid
    // cell counts as new.
    m_pGridCtrl->ClearDropHighlight();
    m_pGridCtrl->SetDragOverCell(CCellID(-1, -1));
    return DROPEFFECT_NONE;
  }
  // A read-only cell refuses the drop and leaves the mark where it was.
  if (!m_pGridCtrl->IsCellEditable(cell)) return DROPEFFECT_NONE;

  const CCellID previous = m_pGridCtrl->GetDragOverCell();
  // States change and cells repaint only when the cell under the point changes, so moving within
  // one cell does no work.
  if (cell != previous) {
    if (m_pGridCtrl->IsValidCell(previous)) {
      m_pGridCtrl->SetItemState(previous.row, previous.col,
                                m_pGridCtrl->GetItemState(previous.row, previous.col) & ~UINT(kCellDropHighlighted));
      m_pGridCtrl->RepaintCell(previous.row, previous.col);
    }
    m_pGridCtrl->SetDragOverCell(cell);
    m_pGridCtrl->SetItemState(cell.row, cell.col, m_pGridCtrl->GetItemState(cell.row, cell.col) | kCellDropHighlighted);
    m_pGridCtrl->RepaintCell(cell.row, cell.col);
  }
  return CopyOrMove(dwKeyState);
}

void CGridDropTarget::OnDragLeave(QWidget* pWnd) {
  if (IsGridWindow(pWnd)) m_pGridCtrl->ClearDropHighlight();
}

int CGridDropTarget::OnDragScroll(QWidget* pWnd, UINT dwKeyState, QPoint) {
  return IsGridWindow(pWnd) ? CopyOrMove(dwKeyState) : DROPEFFECT_NONE;
}

bool CGridDropTarget::OnDrop(QWidget* pWnd, const QMimeData* pDataObject, int, QPoint) {
  if (!IsGridWindow(pWnd)) return false;
  // Ends a drag the grid itself started.
  m_pGridCtrl->SetMouseMode(CGridCtrl::MOUSE_NOTHING);
  // The mouse mode is reset before these checks, so the drag ends even when the drop is refused.
  if (!m_pGridCtrl->GetDragAndDrop() || !m_pGridCtrl->IsEditable()) return false;
  // The drop goes to the cell remembered during the drag, not to the cell under the drop point.
  const CCellID cell = m_pGridCtrl->GetDragOverCell();
  const CGridCellBase* target = m_pGridCtrl->GetCell(cell.row, cell.col);
  // A read-only target refuses the drop; a missing cell is passed on to PasteTextToGrid.
  if (target && target->IsReadOnly()) return false;
  m_pGridCtrl->ClearDropHighlight();
  return m_pGridCtrl->PasteTextToGrid(cell, pDataObject, false);
}
