// Scroll requests, from the scroll bars or from the grid itself: by line
// (one row or column), by page, to the thumb position, to either end.
#include <QAbstractSlider>
#include <QScrollBar>

#include "grid/GridCtrl.h"

// Turns a Qt slider action into the matching scroll code. Any action with no case here, such as
// SliderNoAction, returns without scrolling. SliderMove becomes SB_THUMBTRACK, so a drag is read
// back from the bar's sliderPosition.
void CGridCtrl::OnScrollBarAction(int nBar, int action) {
  UINT code = SB_ENDSCROLL;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
  }
  ScrollWithBar(nBar, code);
  // The grid chose the position; the bar must not step on its own.
  QScrollBar* bar = (nBar == SB_VERT) ? m_pVertBar : m_pHorzBar;
  // When this runs from the slider's actionTriggered signal, Qt copies sliderPosition into value
  // after the signal returns. Setting sliderPosition to the current value makes that copy a no-op,
  // so the value stays where ScrollWithBar left it.
  bar->setSliderPosition(bar->value());
}

// Any bar other than SB_VERT, including SB_BOTH, goes to the horizontal handler.
void CGridCtrl::ScrollWithBar(int nBar, UINT nSBCode) {
  if (nBar == SB_VERT) OnVScroll(nSBCode);
  else OnHScroll(nSBCode);
}

void CGridCtrl::OnVScroll(UINT nSBCode) {
  // Every code closes the in-place edit and the title tip first, even one that then scrolls
  // nothing.
  EndEditing();
  HideTitleTip();

  // The position and top-left cell are taken before any change, so each case can tell whether the
  // view actually moved.
  const int scrollPos = GetScrollPos32(SB_VERT);
  const CCellID idTopLeft = GetTopLeftScrollCell();
  CRect rect = GetClientRect();
  const int fixedHeight = GetFixedRowHeight();
  // The fixed heading rows do not move vertically, so only the client area below them is
  // invalidated.
  const auto invalidateBelowFixed = [&] {
    CRect below = rect;
    below.top = fixedHeight;
    InvalidateRect(below);
  };

  switch (nSBCode) {
    case SB_LINEDOWN:
      if (scrollPos < GetScrollLimit(SB_VERT)) {
        // Steps past hidden rows (height below 1) so one line moves by the first visible row,
        // stopping at the last row. For example, a top-left row 5 of height 0 followed by a row 6
        // of height 20 moves the position by 20.
        int row = idTopLeft.row;
        while (GetRowHeight(row) < 1 && row < m_nRows - 1) ++row;
        SetScrollPosition(SB_VERT, scrollPos + GetRowHeight(row));
        // If the position did not change, nothing is repainted.
        if (GetScrollPos32(SB_VERT) == scrollPos) break;
        invalidateBelowFixed();
      }
      break;
    case SB_LINEUP:
      // Moves only when there is a scrollable row above the top-left one.
      if (scrollPos > 0 && idTopLeft.row > m_nFixedRows) {
        // Walks back over hidden rows but never into the fixed rows.
        int row = idTopLeft.row - 1;
        while (GetRowHeight(row) < 1 && row > m_nFixedRows) --row;
        SetScrollPosition(SB_VERT, std::max(0, scrollPos - GetRowHeight(row)));
        invalidateBelowFixed();
      }
      break;
    case SB_PAGEDOWN:
      if (scrollPos < GetScrollLimit(SB_VERT)) {
        // A page is the client height less the fixed rows. For example, with a client height of
        // 400, fixed rows of 25, position 100 and limit 300, min(300, 475) gives 300.
        SetScrollPosition(SB_VERT, std::min(GetScrollLimit(SB_VERT), scrollPos + rect.Height() - fixedHeight));
        invalidateBelowFixed();
      }
      break;
    case SB_PAGEUP:
      if (scrollPos > 0) {
        // With the same sizes, position 100 gives max(0, 100 - 375) = 0.
        SetScrollPosition(SB_VERT, std::max(0, scrollPos - (rect.Height() - fixedHeight)));
        invalidateBelowFixed();
      }
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SetScrollPosition(SB_VERT, m_pVertBar->sliderPosition());
      // The cached top-left cell would still describe the old position. The area is repainted only
      // when the top-left cell changed.
      ResetTopLeftCache();
      if (GetTopLeftScrollCell() != idTopLeft) invalidateBelowFixed();
      break;
    }
    case SB_TOP:
      if (scrollPos > 0) {
        SetScrollPosition(SB_VERT, 0);
        // Jumping to an end repaints the whole control, heading rows included.
        InvalidateAll();
      }
      break;
    case SB_BOTTOM:
      if (scrollPos < GetScrollLimit(SB_VERT)) {
        SetScrollPosition(SB_VERT, GetScrollLimit(SB_VERT));
        InvalidateAll();
      }
      break;
    default:
      break;
  }
}

// Mirrors OnVScroll, with columns, widths and the fixed columns in place of rows, heights and
// fixed rows.
void CGridCtrl::OnHScroll(UINT nSBCode) {
  EndEditing();
  HideTitleTip();

  const int scrollPos = GetScrollPos32(SB_HORZ);
  const CCellID idTopLeft = GetTopLeftScrollCell();
  CRect rect = GetClientRect();
  const int fixedWidth = GetFixedColumnWidth();
  // The fixed heading columns do not move horizontally, so only the area right of them is
  // invalidated.
  const auto invalidateRightOfFixed = [&] {
    CRect right = rect;
    right.left = fixedWidth;
    InvalidateRect(right);
  };

  switch (nSBCode) {
    case SB_LINERIGHT:
      if (scrollPos < GetScrollLimit(SB_HORZ)) {
        // Skips zero-width columns, so one step moves by the first visible column.
        int col = idTopLeft.col;
        while (GetColumnWidth(col) < 1 && col < m_nCols - 1) ++col;
        SetScrollPosition(SB_HORZ, scrollPos + GetColumnWidth(col));
        if (GetScrollPos32(SB_HORZ) == scrollPos) break;
        invalidateRightOfFixed();
      }
      break;
    case SB_LINELEFT:
      if (scrollPos > 0 && idTopLeft.col > m_nFixedCols) {
        int col = idTopLeft.col - 1;
        while (GetColumnWidth(col) < 1 && col > m_nFixedCols) --col;
        SetScrollPosition(SB_HORZ, std::max(0, scrollPos - GetColumnWidth(col)));
        invalidateRightOfFixed();
      }
      break;
    case SB_PAGERIGHT:
      if (scrollPos < GetScrollLimit(SB_HORZ)) {
        // A page is the client width less the fixed columns, clamped to the scroll limit.
        SetScrollPosition(SB_HORZ, std::min(GetScrollLimit(SB_HORZ), scrollPos + rect.Width() - fixedWidth));
        invalidateRightOfFixed();
      }
      break;
    case SB_PAGELEFT:
      if (scrollPos > 0) {
        SetScrollPosition(SB_HORZ, std::max(0, scrollPos - (rect.Width() - fixedWidth)));
        invalidateRightOfFixed();
      }
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SetScrollPosition(SB_HORZ, m_pHorzBar->sliderPosition());
      ResetTopLeftCache();
      if (GetTopLeftScrollCell() != idTopLeft) invalidateRightOfFixed();
      break;
    }
    case SB_LEFT:
      if (scrollPos > 0) {
        SetScrollPosition(SB_HORZ, 0);
        InvalidateAll();
      }
      break;
    case SB_RIGHT:
      if (scrollPos < GetScrollLimit(SB_HORZ)) {
        SetScrollPosition(SB_HORZ, GetScrollLimit(SB_HORZ));
        InvalidateAll();
      }
      break;
    default:
      break;
  }
}
