// Keys and typed characters: moving the focus cell with the arrow, Tab,
// page, Home and End keys while extending or restarting the selection, the
// Ctrl commands, F2 and typed characters opening the editor; and the
// auto-scroll timer of a mouse selection.
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimerEvent>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridKeys.h"

// ---- Qt events ----

bool CGridCtrl::event(QEvent* event) {
  // Tab and Backtab are caught here, before Qt's focus chain can move focus away. Ctrl+Tab passes
  // on, so the user can still leave the grid.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The grid keeps Tab for itself unless Ctrl is down.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && m_bTabKeyWanted &&
        !(key->modifiers() & Qt::ControlModifier)) {
      keyPressEvent(key);
      return true;
    }
  }
  // Accepting the override makes Qt deliver the key as a KeyPress instead of firing a window
  // shortcut. Delete is taken with any modifiers.
  if (event->type() == QEvent::ShortcutOverride) {
    // The Edit keys reach the grid before any window shortcut.
    auto* key = static_cast<QKeyEvent*>(event);
    const UINT vk = VirtualKeyFromQtKey(key->key());
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if ((ctrl && (vk == 'A' || vk == 'X' || vk == 'C' || vk == 'V' || vk == VK_INSERT)) || vk == VK_DELETE) {
      event->accept();
      return true;
    }
  }
  return QFrame::event(event);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
  HideTitleTip();
  Qt::KeyboardModifiers modifiers = event->modifiers();
  // Qt reports Shift+Tab as Key_Backtab, which maps to VK_TAB; the Shift bit is added so OnKeyDown
  // sees Shift+Tab.
  if (event->key() == Qt::Key_Backtab) modifiers |= Qt::ShiftModifier;
  // The key first, then what it typed: a key never reads as a character.
  const UINT vk = VirtualKeyFromQtKey(event->key());
  if (vk) OnKeyDown(vk, modifiers);
  const QString text = event->text();
  if (event->key() == Qt::Key_Backtab) return;
  // Each typed code point opens or feeds the editor. For example, "a" first gives OnKeyDown('A'),
  // which returns without Ctrl, then OnChar('a').
  for (char32_t code : text.toUcs4()) OnChar(code, modifiers);
  event->accept();
}

void CGridCtrl::inputMethodEvent(QInputMethodEvent* event) {
  // Composed input method text starts edits like typed characters, but without OnChar's Tab
  // filter.
  for (char32_t code : event->commitString().toUcs4()) OnImeChar(code, Qt::NoModifier);
  event->accept();
}

void CGridCtrl::focusOutEvent(QFocusEvent* event) {
  QFrame::focusOutEvent(event);
  HideTitleTip();
}

void CGridCtrl::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_autoScrollTimer.timerId()) OnTimer(kAutoScrollTimerId);
  else QFrame::timerEvent(event);
}

// The point can lie outside the client area, which is what the auto-scroll timer checks for.
QPoint CGridCtrl::CursorClientPos() const { return m_pClientArea->mapFromGlobal(QCursor::pos()); }

// ---- Keys ----

void CGridCtrl::OnKeyDown(UINT nChar, Qt::KeyboardModifiers modifiers) {
  HideTitleTip();
  if (!IsValidCell(m_cellFocus)) return;

  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  // The Ctrl commands do not return here. Their letters reach the switch below, where the default
  // case ends the call.
  if (ctrl) {
    switch (nChar) {
      case 'A': OnEditSelectAll(); break;
      case 'X': OnEditCut(); break;
      case VK_INSERT:
      case 'C': OnEditCopy(); break;
      case 'V': OnEditPaste(); break;
      default: break;
    }
  }
  if (shift && nChar == VK_INSERT) {
    OnEditPaste();
    return;
  }

  // A focus cell already gone with its row or column moves nowhere.
  if (!IsValidCell(m_cellFocus)) return;
  CCellID next = m_cellFocus;
  bool bChangeLine = false;
  // Hidden rows and columns have a height or width of 0 and are stepped over by every move below.
  const auto rowShown = [this](int row) { return GetRowHeight(row) > 0; };
  const auto colShown = [this](int col) { return GetColumnWidth(col) > 0; };
  const auto firstShownCol = [&](int from) {
    int col = from;
    while (col < m_nCols && !colShown(col)) ++col;
    return col;
  };
  // This stops at the first non-fixed column even when that column is hidden, so callers check
  // colShown on the result.
  const auto lastShownCol = [&]() {
    int col = m_nCols - 1;
    while (col > m_nFixedCols && !colShown(col)) --col;
    return col;
  };
  const bool tab = (nChar == VK_TAB);

  switch (nChar) {
    case VK_DELETE:
      CutSelectedText();
      break;
    // For example, with rows 5 and 6 hidden and the focus on row 4, Down goes to row 7. When no
    // shown row lies below, the focus stays.
    case VK_DOWN: {
      int row = next.row + 1;
      while (row < m_nRows && !rowShown(row)) ++row;
      if (row < m_nRows) next.row = row;
      break;
    }
    case VK_UP:
      // Up never enters the fixed rows.
      if (next.row > m_nFixedRows) {
        int row = next.row - 1;
        while (row >= m_nFixedRows && !rowShown(row)) --row;
        if (row >= m_nFixedRows) next.row = row;
      }
      break;
    case VK_RIGHT:
    case VK_TAB:
      // Shift+Tab falls through to the Left case. Right at the last column stays put, while Tab
      // wraps to the next line.
      if (nChar == VK_RIGHT || !shift) {
        int col = next.col + 1;
        while (col < m_nCols && !colShown(col)) ++col;
        if (col < m_nCols) {
          next.col = col;
        } else if (tab && next.row < m_nRows - 1) {
          // A line change: first shown column of the next shown row; the
          // focus stays when there is neither.
          int row = next.row + 1;
          while (row < m_nRows && !rowShown(row)) ++row;
          const int firstCol = firstShownCol(m_nFixedCols);
          if (row < m_nRows && firstCol < m_nCols) {
            next = CCellID(row, firstCol);
            bChangeLine = true;
          }
        }
        break;
      }
      [[fallthrough]];
    case VK_LEFT: {
      int col = next.col - 1;
      while (col >= m_nFixedCols && !colShown(col)) --col;
      if (col >= m_nFixedCols) {
        next.col = col;
      } else if (tab && next.row > m_nFixedRows) {
        int row = next.row - 1;
        while (row > m_nFixedRows + 1 && !rowShown(row)) --row;
        if (!rowShown(row)) row = m_nFixedRows;
        const int lastCol = lastShownCol();
        if (colShown(lastCol)) {
          next = CCellID(row, lastCol);
          bChangeLine = true;
        }
      }
      break;
    }
    case VK_NEXT: {
      const CCellID before = GetTopLeftScrollCell();
      OnVScroll(SB_PAGEDOWN);
      const CCellID after = GetTopLeftScrollCell();
      // The focus moves as many rows as the view scrolled. For example, if the top row goes from
      // 10 to 30, focus row 15 becomes 35, capped at the last row. If the view did not move, the
      // focus jumps to the last row.
      const int moved = after.row - before.row;
      next.row = moved == 0 ? m_nRows - 1 : std::min(m_nRows - 1, next.row + moved);
      break;
    }
    case VK_PRIOR: {
      const CCellID before = GetTopLeftScrollCell();
      OnVScroll(SB_PAGEUP);
      const CCellID after = GetTopLeftScrollCell();
      const int moved = before.row - after.row;
      // This is the mirror case: with no scroll, the focus jumps to the first non-fixed row.
      next.row = moved == 0 ? m_nFixedRows : std::max(m_nFixedRows, next.row - moved);
      break;
    }
    case VK_HOME: {
      // Ctrl+Home goes to the top-left body cell; plain Home keeps the row and goes to the first
      // shown column.
      if (ctrl) {
        OnVScroll(SB_TOP);
        OnHScroll(SB_LEFT);
        next.row = m_nFixedRows;
      } else {
        OnHScroll(SB_LEFT);
      }
      int col = m_nFixedCols;
      while (col < m_nCols - 1 && !colShown(col)) ++col;
      next.col = col;
      while (next.row < m_nRows - 1 && !rowShown(next.row)) ++next.row;
      break;
    }
    case VK_END: {
      // Ctrl+End goes to the last row and column; plain End keeps the row.
      if (ctrl) {
        OnVScroll(SB_BOTTOM);
        OnHScroll(SB_RIGHT);
        next.row = m_nRows - 1;
      } else {
        OnHScroll(SB_RIGHT);
      }
      int col = m_nCols - 1;
      while (col > m_nFixedCols + 1 && !colShown(col)) --col;
      next.col = col;
      while (next.row > m_nFixedRows + 1 && !rowShown(next.row)) --next.row;
      break;
    }
    case VK_F2:
      // VK_LBUTTON opens the editor the same way a click on the cell does.
      OnEditCell(m_cellFocus.row, m_cellFocus.col, QPoint(-1, -1), VK_LBUTTON);
      break;
    default:
      return;
  }

  // A key that finds no other cell changes neither the focus nor the selection.
  if (next == m_cellFocus || !IsValidCell(next)) return;

  // Outside a mouse gesture, the key borrows a selection mode so ExtendSelection knows whether to
  // select rows or cells. Shift keeps m_cellSelStart as the anchor so the range grows, while Tab
  // always restarts it. During a mouse gesture the selection is left to the caller, as OnTimer
  // does.
  if (m_nMouseMode == MOUSE_NOTHING) {
    m_mapPrevSelected.clear();
    m_nMouseMode = m_bRowSelectMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
    if (!shift || tab) m_cellSelStart = next;
    NotifyParent(next.row, next.col, GRIDN_SELECTING);
    ExtendSelection(next);
    NotifyParent(next.row, next.col, GRIDN_SELECTED);
    m_nMouseMode = MOUSE_NOTHING;
  }

  SetFocusCell(next);

  // A line scroll comes first. A Tab that changed line also jumps horizontally, to the left end
  // going forward or to m_nHorzScrollRange going back, before the cell is scrolled fully into
  // view.
  if (!IsCellVisible(next.row, next.col)) {
    switch (nChar) {
      case VK_RIGHT: OnHScroll(SB_LINERIGHT); break;
      case VK_LEFT: OnHScroll(SB_LINELEFT); break;
      case VK_DOWN: OnVScroll(SB_LINEDOWN); break;
      case VK_UP: OnVScroll(SB_LINEUP); break;
      case VK_TAB:
        if (shift) {
          if (bChangeLine) {
            OnVScroll(SB_LINEUP);
            SetScrollPosition(SB_HORZ, m_nHorzScrollRange);
          } else {
            OnHScroll(SB_LINELEFT);
          }
        } else {
          if (bChangeLine) {
            OnVScroll(SB_LINEDOWN);
            SetScrollPosition(SB_HORZ, 0);
          } else {
            OnHScroll(SB_LINERIGHT);
          }
        }
        break;
      default: break;
    }
    ScrollCellIntoView(next.row, next.col);
    InvalidateAll();
  }
  ScrollCellIntoView(next.row, next.col);
}

void CGridCtrl::OnChar(UINT nChar, Qt::KeyboardModifiers modifiers) {
  // Ctrl combinations, keys during a mouse gesture and Escape never start an edit.
  if ((modifiers & Qt::ControlModifier) || m_nMouseMode != MOUSE_NOTHING || nChar == VK_ESCAPE) return;
  // A Tab the grid keeps was already handled as a move by OnKeyDown, so it is not typed into the
  // editor.
  if (nChar == VK_TAB && m_bTabKeyWanted) return;
  OnEditCell(m_cellFocus.row, m_cellFocus.col, QPoint(-1, -1), nChar);
}

void CGridCtrl::OnImeChar(UINT nChar, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & Qt::ControlModifier) || m_nMouseMode != MOUSE_NOTHING || nChar == VK_ESCAPE) return;
  OnEditCell(m_cellFocus.row, m_cellFocus.col, QPoint(-1, -1), nChar);
}

// ---- Auto-scroll ----

void CGridCtrl::OnTimer(UINT nIDEvent) {
  // Each tick moves the focus one step toward the pointer and extends the selection to the cell at
  // the clamped edge. "Above" means above the fixed-row band, not above the client area. For
  // example, with a fixed row height of 20, a pointer at y = 5 moves up and hits the cell at y =
  // 21. Both axes are handled, so a corner scrolls diagonally.
  if (nIDEvent != kAutoScrollTimerId) return;
  const QPoint pt = CursorClientPos();
  const CRect rect = GetClientRect();
  const int nFixedRowHeight = GetFixedRowHeight();
  const int nFixedColWidth = GetFixedColumnWidth();
  const int clampedX = std::clamp(pt.x(), rect.left, rect.right);
  const int clampedY = std::clamp(pt.y(), rect.top, rect.bottom);

  if (pt.y() > rect.bottom) {
    OnKeyDown(VK_DOWN);
    ExtendSelection(HitTestCell(QPoint(clampedX, rect.bottom), true));
  } else if (pt.y() < nFixedRowHeight) {
    OnKeyDown(VK_UP);
    ExtendSelection(HitTestCell(QPoint(clampedX, nFixedRowHeight + 1), true));
  }
  if (pt.x() > rect.right) {
    OnKeyDown(VK_RIGHT);
    ExtendSelection(HitTestCell(QPoint(rect.right, clampedY), true));
  } else if (pt.x() < nFixedColWidth) {
    OnKeyDown(VK_LEFT);
    ExtendSelection(HitTestCell(QPoint(nFixedColWidth + 1, clampedY), true));
  }
}

// Losing the mouse ends the auto-scroll and any drag mode.
void CGridCtrl::OnCaptureChanged() {
  if (m_nAutoScrollTimer) {
    m_autoScrollTimer.stop();
    m_nAutoScrollTimer = 0;
  }
  if (m_nMouseMode == MOUSE_DRAGGING) m_nMouseMode = MOUSE_NOTHING;
}
