#pragma once
// The single-line editor a cell opens over itself. It shows the cell's text,
// grows to the right while the user types, and when it loses the focus
// reports the text and the key that ended the edit to the grid, then deletes
// itself.
#include <QLineEdit>
#include <QPointer>

#include <string>

#include "grid/GridTypes.h"

class CInPlaceEdit : public QLineEdit {
 public:
  // Opens over `rect` (the grid's client coordinates) with the caret placed,
  // or the first character typed, as `nFirstChar` asks.
  CInPlaceEdit(CGridCtrl* pParent, const CRect& rect, UINT dwStyle, UINT nID, int nRow, int nColumn,
               const std::string& sInitText, UINT nFirstChar);

  // Reports the text to the grid and closes the editor.
  void EndEdit();
  // One more character, as if typed; keys are not characters and are ignored.
  void SendChar(UINT nChar);

  int GetRow() const { return m_nRow; }
  int GetColumn() const { return m_nColumn; }
  UINT GetLastKey() const { return m_nLastChar; }
  // Shift and Ctrl as they were with the key that ended the edit.
  Qt::KeyboardModifiers GetLastModifiers() const { return m_lastModifiers; }
  CRect GetEditRect() const { return m_Rect; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Gives the focus back to the grid, which ends the edit.
  void LeaveTo(UINT nLastKey);
  void GrowToFit();

  QPointer<CGridCtrl> m_pGrid;
  UINT m_nID;
  int m_nRow;
  int m_nColumn;
  std::string m_sInitText;
  UINT m_nLastChar = 0;
  Qt::KeyboardModifiers m_lastModifiers;
  bool m_bExitOnArrows;
  CRect m_Rect;
  bool m_bEnded = false;
};
