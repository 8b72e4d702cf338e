#pragma once
// Lets text be dropped onto a grid's cells: the cell under the pointer is
// marked while something is dragged over it, and the text is pasted from
// there on the drop. Drops are taken only when the grid's drag and drop is
// on and the grid is editable.
#include <QPoint>

#include "grid/GridTypes.h"

class QMimeData;
class QWidget;

class CGridDropTarget {
 public:
  // Lets the grid's client area take drops; done at the grid's first size.
  bool Register(CGridCtrl* pGridCtrl);
  void Revoke();
  bool IsRegistered() const { return m_bRegistered; }

  // `pWnd` is the window the drag is over; only the grid's own counts.
  // `dwKeyState` holds MK_CONTROL when Ctrl is down.
  int OnDragEnter(QWidget* pWnd, const QMimeData* pDataObject, UINT dwKeyState, QPoint point);
  int OnDragOver(QWidget* pWnd, const QMimeData* pDataObject, UINT dwKeyState, QPoint point);
  void OnDragLeave(QWidget* pWnd);
  // The grid never scrolls itself during a drag.
  int OnDragScroll(QWidget* pWnd, UINT dwKeyState, QPoint point);
  bool OnDrop(QWidget* pWnd, const QMimeData* pDataObject, int dropEffect, QPoint point);

 private:
  bool IsGridWindow(const QWidget* pWnd) const;

  CGridCtrl* m_pGridCtrl = nullptr;
  bool m_bRegistered = false;
};
