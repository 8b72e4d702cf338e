/*
 * Adds a check box to the ordinary text cell. Draw paints the cell as usual, stores the cell
 * rectangle in m_Rect and then draws the box at the top left inside the margin. GetCheckBoxRect,
 * SetCheck's repaint and OnClick all work from m_Rect, so the box has its right position only
 * after the cell has been drawn. GetTextRect and GetCellExtent leave room for the box beside the
 * text and image.
 */
#include "grid/GridCellCheck.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridDC.h"

int CGridCellCheck::GetCheckBoxSize() const {
  if (const CGridCtrl* grid = GetGrid()) return grid->GetScrollBarExtent();
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

CRect CGridCellCheck::GetCheckBoxRect() const {
  const int b = GetCheckBoxSize();
  const int m = GetMargin();
  CRect box(m_Rect.left + m, m_Rect.top + m, m_Rect.left + m + b, m_Rect.top + m + b);
  // In a cell too short for box and margins, the box is centred vertically: height 12 with a box
  // of 16 puts its top 2 pixels above the cell's.
  if (m_Rect.Height() < b + 2 * m) {
    box.top = m_Rect.top + (m_Rect.Height() - b) / 2;
    box.bottom = box.top + b;
  }
  return box;
}

bool CGridCellCheck::SetCheck(bool bChecked) {
  const bool previous = m_bChecked;
  m_bChecked = bChecked;
  if (!m_Rect.IsRectEmpty()) {
    if (CGridCtrl* grid = GetGrid()) grid->ClientArea()->update(m_Rect.ToQRect());
  }
  // The repaint covers only the last drawn area; a cell never drawn just stores the new state.
  return previous;
}

bool CGridCellCheck::Draw(GridDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd) {
  const bool result = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
  m_Rect = rect;
  if (pDC) {
    const CGridCtrl* grid = GetGrid();
    pDC->DrawCheckBox(GetCheckBoxRect(), m_bChecked, grid ? grid->ClientArea() : nullptr);
  }
  return result;
}

bool CGridCellCheck::GetTextRect(CRect& rect) {
  const bool result = CGridCell::GetTextRect(rect);
  if (result) {
    rect.left += GetCheckBoxSize() + 2 * GetMargin();
    // The left edge never passes the right, so a narrow cell gets an empty rather than an inverted
    // text area.
    if (rect.left > rect.right) rect.left = rect.right;
  }
  return result;
}

QSize CGridCellCheck::GetCellExtent(GridDC* pDC) {
  const QSize textSize = GetTextExtent(GetText().c_str(), pDC);
  QSize imageSize(0, 0);
  if (GetImageSize(GetImage(), imageSize)) imageSize += QSize(1, 1);
  const int b = GetCheckBoxSize();
  const int m = GetMargin();
  return QSize(textSize.width() + imageSize.width() + b + 2 * m,
               std::max({textSize.height(), imageSize.height(), b + 2 * m}));
}

void CGridCellCheck::OnClick(QPoint pointCellRelative) {
  CGridCtrl* grid = GetGrid();
  if (!grid) return;
  // The click is turned into client coordinates from the last drawn rectangle; a grid that is not
  // editable or a read-only cell under the point ignores it.
  const QPoint point = pointCellRelative + m_Rect.TopLeft();
  const CCellID cell = grid->HitTestCell(point, true);
  const CGridCellBase* hit = grid->GetCell(cell.row, cell.col);
  if (!grid->IsEditable() || (hit && hit->IsReadOnly())) return;
  if (GetCheckBoxRect().PtInRect(point)) {
    m_bChecked = !m_bChecked;
    grid->ClientArea()->update(m_Rect.ToQRect());
  }
}
