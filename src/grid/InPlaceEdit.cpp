/*
 * A single-line editor laid over one grid cell, which reports its text and the key that ended it
 * back to the grid. The constructor places and styles it, then acts on the key that opened it: the
 * caret goes to the end, a backspace is replayed, the text is selected, or the first character
 * replaces the selected text. event routes Tab and Backtab to keyPressEvent before the base class
 * can use them to move focus. keyPressEvent turns navigation keys, Tab, Enter and Escape into
 * LeaveTo, which records the key, hands focus to the grid and calls EndEdit. Losing focus also
 * calls EndEdit, which reports once, hides the editor and schedules its deletion.
 */
#include "grid/InPlaceEdit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>

#include "grid/GridCtrl.h"
#include "grid/GridKeys.h"

// An editor opened by a mouse click (nFirstChar VK_LBUTTON) lets the arrow keys move the caret
// inside the text; opened any other way, the arrows end the edit.
CInPlaceEdit::CInPlaceEdit(CGridCtrl* pParent, const CRect& rect, UINT dwStyle, UINT nID, int nRow, int nColumn,
                           const std::string& sInitText, UINT nFirstChar)
    : QLineEdit(pParent->ClientArea()),
      m_pGrid(pParent),
      m_nID(nID),
      m_nRow(nRow),
      m_nColumn(nColumn),
      m_sInitText(sInitText),
      m_bExitOnArrows(nFirstChar != VK_LBUTTON),
      m_Rect(rect) {
  // A one-pixel border and no padding, as a bordered edit control has.
  setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; padding: 0px; margin: 0px; }"));
  Qt::Alignment alignment = Qt::AlignLeft;
  // Only a dwStyle exactly equal to ES_CENTER or ES_RIGHT changes the alignment; any other value
  // stays left aligned.
  if (dwStyle == ES_CENTER) alignment = Qt::AlignHCenter;
  else if (dwStyle == ES_RIGHT) alignment = Qt::AlignRight;
  setAlignment(alignment | Qt::AlignVCenter);
  setGeometry(m_Rect.ToQRect());
  setFont(pParent->OnGetFont());
  setText(QString::fromStdString(sInitText));
  show();
  setFocus(Qt::OtherFocusReason);

  if (nFirstChar == VK_LBUTTON || nFirstChar == VK_RETURN) {
    deselect();
    end(false);
  } else if (nFirstChar == VK_BACK) {
    deselect();
    end(false);
    SendChar(VK_BACK);
  } else if (nFirstChar == VK_TAB || nFirstChar == VK_SPACE || (nFirstChar & kEditByKey)) {
    selectAll();
  } else {
    // A typed character replaces the whole text.
    selectAll();
    SendChar(nFirstChar);
  }
}

void CInPlaceEdit::SendChar(UINT nChar) {
  if (nChar & kEditByKey) return;
  if (nChar == VK_BACK) {
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    keyPressEvent(&backspace);
    return;
  }
  // The code becomes one UCS-4 character. A character that fits one UTF-16 unit gets its
  // upper-case form as the key, matching Qt's letter keys ('a', 0x61, gives Qt::Key_A, 0x41); a
  // character needing two units gets Key_unknown.
  const char32_t code = nChar;
  const QString text = QString::fromUcs4(&code, 1);
  const int key = text.size() == 1 ? text.at(0).toUpper().unicode() : int(Qt::Key_unknown);
  QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, text);
  keyPressEvent(&typed);
}

bool CInPlaceEdit::event(QEvent* event) {
  // The editor wants every key, Tab included.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
  // Modifiers are kept for every key so that GetLastModifiers describes the ending key; Backtab
  // arrives as its own key, so Shift is added to keep Shift+Tab recognisable.
  m_lastModifiers = event->modifiers();
  if (event->key() == Qt::Key_Backtab) m_lastModifiers |= Qt::ShiftModifier;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Alt combinations type nothing.
  if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier)) return;

  const UINT vk = VirtualKeyFromQtKey(event->key());
  switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Ctrl with an arrow or page key ends the edit even in an editor opened by the mouse.
      if (m_bExitOnArrows || (modifiers & Qt::ControlModifier)) {
        LeaveTo(vk);
        return;
      }
      QLineEdit::keyPressEvent(event);
      return;
    default:
      break;
  }

  const QString text = event->text();
  if (vk == VK_TAB || text == QStringLiteral("\t")) {
    LeaveTo(VK_TAB);
    return;
  }
  if (vk == VK_RETURN || text == QStringLiteral("\r")) {
    LeaveTo(VK_RETURN);
    return;
  }
  if (vk == VK_ESCAPE || text == QStringLiteral("\x1b")) {
    // Escape restores the opening text first, so EndEdit reports the text the cell already had.
    setText(QString::fromStdString(m_sInitText));
    LeaveTo(VK_ESCAPE);
    return;
  }
  QLineEdit::keyPressEvent(event);
  // The editor only grows, and only after keys that carry text.
  if (!text.isEmpty()) GrowToFit();
}

void CInPlaceEdit::LeaveTo(UINT nLastKey) {
  m_nLastChar = nLastKey;
  if (m_pGrid) m_pGrid->setFocus(Qt::OtherFocusReason);
  // Without an active window no focus event comes: end here.
  EndEdit();
}

void CInPlaceEdit::GrowToFit() {
  if (!m_pGrid) return;
  // The text plus two spaces of slack is measured, and the right edge stops at the grid's client
  // area. With left 100, a needed width of 250 and a client right edge of 300, right becomes 300,
  // not 350.
  const int width = QFontMetrics(font()).horizontalAdvance(text() + QStringLiteral("  "));
  if (width <= m_Rect.Width()) return;
  m_Rect.right = std::min(m_Rect.left + width, m_pGrid->GetClientRect().right);
  setGeometry(m_Rect.ToQRect());
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The editor's own context menu does not end the edit.
  if (event->reason() != Qt::PopupFocusReason) EndEdit();
}

void CInPlaceEdit::EndEdit() {
  // One flag for all editors: a second loss of focus while the text is
  // being reported sends nothing.
  static bool s_bAlreadyEnding = false;
  // m_bEnded stops a second report from the same editor, for example when the focus change in
  // LeaveTo has already caused focusOutEvent before LeaveTo calls EndEdit itself.
  if (s_bAlreadyEnding || m_bEnded) return;
  s_bAlreadyEnding = true;
  m_bEnded = true;

  GridDispInfo dispinfo;
  dispinfo.hwndFrom = this;
  dispinfo.idFrom = m_nID;
  dispinfo.code = GRIDN_ENDEDIT;
  dispinfo.item.mask = kItemText | kItemData;
  dispinfo.item.row = m_nRow;
  dispinfo.item.col = m_nColumn;
  dispinfo.item.strText = text().toStdString();
  dispinfo.item.lParam = m_nLastChar;

  // The grid's handler may delete this editor; the guarded pointer shows whether it still exists
  // before it is touched again.
  const QPointer<CInPlaceEdit> self(this);
  if (m_pGrid) m_pGrid->OnEndInPlaceEdit(&dispinfo);
  if (self) {
    // Focus still held here goes back to the grid before hiding. Deletion is deferred because this
    // call may still be inside the editor's own event handling.
    if (hasFocus() && m_pGrid) m_pGrid->setFocus(Qt::OtherFocusReason);
    hide();
    deleteLater();
  }
  s_bAlreadyEnding = false;
}
