#pragma once
// A text cell with a check box at its left edge; a click inside the box
// ticks or clears it.
#include "grid/GridCell.h"

class CGridCellCheck : public CGridCell {
 public:
  CGridCellCheck() = default;
  using CGridCellBase::operator=;

  // Returns the previous state; repaints the box when the cell was drawn before.
  bool SetCheck(bool bChecked = true);
  bool GetCheck() const { return m_bChecked; }

  bool Draw(GridDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd = true) override;
  bool GetTextRect(CRect& rect) override;
  QSize GetCellExtent(GridDC* pDC) override;
  void OnClick(QPoint pointCellRelative) override;

  // The box in the grid's client coordinates, from the last drawn cell rectangle.
  CRect GetCheckBoxRect() const;

 protected:
  // Side of the box: the width of a scroll-bar arrow.
  int GetCheckBoxSize() const;

  bool m_bChecked = false;
  CRect m_Rect;
};
