#pragma once
// CGridCtrl: a table of cells with fixed heading rows and columns that
// scrolls, selects, edits in place and tells its parent what happened through
// one synchronous notification callback.
//
// The widget is a sunken frame holding the client area (where the cells are
// painted and the mouse is handled) and the two scroll bars, laid out by the
// grid itself so that sizes are known at once, shown or not.
//
// The implementation is split by family:
//   GridCtrl.cpp        construction, window, notifications, painting, sizing
//   GridRowsCols.cpp    rows, columns, sizes, auto-sizing, scroll ranges
//   GridItems.cpp       item access, cell types, fonts
//   GridDrawing.cpp     drawing and cell geometry
//   GridSelection.cpp   focus cell and selection
//   GridScrolling.cpp   scroll bar requests
//   GridSorting.cpp     the sort mark and sorting rows
//   GridMerge.cpp       cells spanning several cells
#include <QFrame>
#include <QPixmap>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "grid/GridCell.h"
#include "grid/GridTypes.h"

class CGridCtrl;
class GridDC;
class QPaintEvent;
class QScrollBar;

// Makes a new cell of some class; stands for the run-time class of new cells.
using CellClass = CGridCellBase* (*)();
template <class Cell>
CGridCellBase* NewGridCell() {
  return new Cell;
}

// The images cells may show by index.
using GridImageList = std::vector<QPixmap>;

// The client area of a grid: paints through the grid and passes the mouse on.
class GridClientArea : public QWidget {
 public:
  explicit GridClientArea(CGridCtrl* grid);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CGridCtrl* m_pGrid;
};

class CGridCtrl : public QFrame {
  friend class GridClientArea;

 public:
  explicit CGridCtrl(QWidget* parent = nullptr);
  ~CGridCtrl() override;

  // ---- Window ----
  // Places the grid in `parent` at `rect` (client coordinates of the parent)
  // with the control identifier the notifications carry. WS_VSCROLL and
  // WS_HSCROLL show a scroll bar from the start, WS_TABSTOP lets the Tab key
  // reach the grid, WS_VISIBLE shows it.
  bool Create(const CRect& rect, QWidget* parent, UINT nID, UINT dwStyle = WS_CHILD | WS_TABSTOP | WS_VISIBLE);
  UINT GetDlgCtrlID() const { return m_nID; }
  // The area the cells are drawn in; its coordinates are the grid's client
  // coordinates.
  QWidget* ClientArea() const { return m_pClientArea; }
  CRect GetClientRect() const;
  // Width of a vertical scroll bar and height of a horizontal one.
  int GetScrollBarExtent() const;

  // ---- Notifications ----
  void SetNotifyHandler(GridNotifyHandler handler) { m_pfnNotify = std::move(handler); }
  LRESULT NotifyParent(int nRow, int nCol, int nMessage);
  LRESULT NotifyVisibleRange(const GridCellRange& range);

  // ---- Cells ----
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  CGridDefaultCell* GetDefaultCell(bool bFixedRow, bool bFixedCol) const;
  CGridCellBase* GetCell(int nRow, int nCol) const;
  // Stores `pCell` at the place; the cell there before is neither deleted nor
  // returned.
  bool SetCell(int nRow, int nCol, CGridCellBase* pCell);
  void SetDefaultCellType(CellClass pCellClass) { m_pCellClass = pCellClass; }

  // Virtual mode: cells are not stored but asked for, from the callback when
  // one is installed, else from the parent with GRIDN_GETDISPINFO.
  void SetVirtualMode(bool bVirtual) { m_bVirtualMode = bVirtual; }
  bool GetVirtualMode() const { return m_bVirtualMode; }
  void SetCallbackFunc(GridCallback pfnCallback, LPARAM lParam) {
    m_pfnCellInfo = std::move(pfnCallback);
    m_lCellInfoParam = lParam;
  }

  // ---- Rows, columns and sizes ----
  bool SetRowCount(int nRows);
  bool SetColumnCount(int nCols);
  bool SetFixedRowCount(int nFixedRows);
  bool SetFixedColumnCount(int nFixedCols);
  // The index of the new row, or -1. A negative row appends.
  int InsertRow(const std::string& strHeading, int nRow = -1);
  bool DeleteRow(int nRow);
  bool RemoveAllCells();
  virtual CGridCellBase* CreateCell(int nRow, int nCol);
  virtual void DestroyCell(int nRow, int nCol);

  int GetRowHeight(int nRow) const;
  int GetColumnWidth(int nCol) const;
  bool SetRowHeight(int nRow, int height);
  bool SetColumnWidth(int nCol, int width);
  int GetFixedRowHeight() const;
  int GetFixedColumnWidth() const;
  int GetTotalHeight() const;
  int GetTotalWidth() const;

  void AutoSize();
  bool AutoSizeColumn(int nCol, int nAutoSizeStyle = 0);
  bool AutoSizeRow(int nRow);

  void ResetScrollBars();
  bool SetScrollPosition(int nBar, int nPos);
  int GetScrollPos32(int nBar) const;
  // The largest position the bar can take.
  int GetScrollLimit(int nBar) const;

  // ---- Item access ----
  bool SetItem(const GridItem* pItem);
  bool SetItemText(int nRow, int nCol, const std::string& text);
  std::string GetItemText(int nRow, int nCol) const;
  bool SetItemState(int nRow, int nCol, UINT state);
  UINT GetItemState(int nRow, int nCol) const;
  void SetModified(int nRow = -1, int nCol = -1);
  // Puts a cell of another class at the place, taking the old cell's
  // properties; the old cell is deleted.
  bool SetCellType(int nRow, int nCol, CellClass pCellClass);
  template <class Cell>
  bool SetCellType(int nRow, int nCol) {
    return SetCellType(nRow, nCol, &NewGridCell<Cell>);
  }
  // The font of all default cells (what WM_SETFONT does); a null font changes
  // nothing. Returns 0, the default handling's result.
  LRESULT OnSetFont(const QFont* pFont, bool bRedraw = true);
  // The normal default cell's font.
  QFont OnGetFont() const;

  // ---- Settings ----
  void SetRowSelectMode(bool bRowSelect);
  bool GetRowSelectMode() const { return m_bRowSelectMode; }
  void SetSingleRowOnly(bool bSingle) { m_bSingleRowOnly = bSingle; }
  bool GetSingleRowOnly() const { return m_bSingleRowOnly; }
  void SetBackgroundColor(COLORREF color) { m_crBackground = color; }
  COLORREF GetBackgroundColor() const { return m_crBackground; }
  void SetCellBackColor(COLORREF color);
  void SetFixedBackColor(COLORREF color);
  COLORREF GetFixedBackColor() const { return m_crFixedBack; }
  COLORREF GetTitleTipTextColor() const { return m_crTipText; }
  void SetGridLineColor(COLORREF color) { m_crGridLines = color; }
  COLORREF GetGridLineColor() const { return m_crGridLines; }
  void SetGridLines(int nWhichLines);
  int GetGridLines() const { return m_nGridLines; }
  void SetEditEnabled(bool bEnable) { m_bEditEnabled = bEnable; }
  bool IsEditable() const { return m_bEditEnabled; }
  void EnableDragDrop(bool bEnable) { m_bDragDropEnabled = bEnable; }
  bool GetDragAndDrop() const { return m_bDragDropEnabled; }
  void EnableTitleTips(bool bEnable) { m_bTitleTips = bEnable; }
  bool GetTitleTips() const { return m_bTitleTips; }
  void EnableSelection(bool bEnable);
  bool IsSelectable() const { return m_bSelectionEnabled; }
  bool GetMarkFocusHeadings() const { return m_bMarkFocusHeadings; }
  bool GetFrameFocusCell() const { return m_bFrameFocusCell; }
  void SetPaintThroughMemory(bool bMemory) { m_bPaintThroughMemory = bMemory; }
  bool GetPrintInColour() const { return m_bPrintInColour; }
  void SetPrintInColour(bool bColour) { m_bPrintInColour = bColour; }
  bool GetRedraw() const { return m_bRedraw; }
  int GetWheelLines() const { return m_nWheelLines; }
  void SetImageList(const GridImageList* pImages) { m_pCellImages = pImages; }
  const GridImageList* GetImageList() const { return m_pCellImages; }
  int GetSortColumn() const { return m_nSortColumn; }
  bool GetSortAscending() const { return m_bSortAscending; }
  void SetSortAscending(bool bAscending) { m_bSortAscending = bAscending; }
  void SetSortColumn(int nCol);
  bool IsGridChanged() const { return m_bGridChanged; }

  // ---- Drawing and cell geometry ----
  virtual void OnDraw(GridDC* pDC);
  void FillBackground(GridDC* pDC);
  // Draws one cell now; a context passed in is ignored, as Qt paints a
  // widget only from its paint event.
  bool RepaintCell(int nRow, int nCol, GridDC* pDC = nullptr);
  bool InvalidateCell(int nRow, int nCol);
  void Refresh();
  CCellID GetTopLeftScrollCell();
  GridCellRange GetVisibleScrollRange(CRect* pRect = nullptr);
  bool GetCellTopLeft(int nRow, int nCol, QPoint& point);
  bool GetCellRect(int nRow, int nCol, CRect& rect);
  bool GetCellRect(const CCellID& cell, CRect& rect) { return GetCellRect(cell.row, cell.col, rect); }
  bool GetRangeRect(const GridCellRange& range, CRect& rect);
  QPoint GetPointInCell(int nRow, int nCol, QPoint point);
  bool IsCellVisible(int nRow, int nCol);
  CCellID HitTestCell(QPoint point, bool bIncludeFixed);
  void ScrollCellIntoView(int nRow, int nCol);

  // ---- Merged cells ----
  CCellID GetMasterCell(int nRow, int nCol) const;
  int GetSpanWidth(int nRow, int nCol) const;
  int GetSpanHeight(int nRow, int nCol) const;

  // ---- Focus and selection ----
  bool IsValidCell(const CCellID& cell) const;
  bool IsValidCell(int nRow, int nCol) const { return IsValidCell(CCellID(nRow, nCol)); }
  CCellID GetFocusCell() const { return m_cellFocus; }
  CCellID SetFocusCell(int nRow, int nCol);
  CCellID SetFocusCell(CCellID cell) { return SetFocusCell(cell.row, cell.col); }
  void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, bool bForceRepaint = false,
                        bool bSelectCells = true);
  void SetSelectedRange(const GridCellRange& range, bool bForceRepaint = false, bool bSelectCells = true) {
    SetSelectedRange(range.nMinRow, range.nMinCol, range.nMaxRow, range.nMaxCol, bForceRepaint, bSelectCells);
  }
  void SelectAll();
  void SelectRowsTo(CCellID currentCell, bool bForceRedraw = true, bool bSelectCells = true);
  void SelectCellsTo(CCellID currentCell, bool bForceRedraw = true, bool bSelectCells = true);
  void ExtendSelection(CCellID currentCell);
  void ResetSelectedRange();
  GridCellRange GetSelectionBounds() const;
  bool IsCellSelected(int nRow, int nCol) const;
  int GetSelectedCount() const { return static_cast<int>(m_mapSelected.size()); }
  // The selected-cell key: column in the high 16 bits, low 16 bits of the row.
  static std::uint32_t SelectionKey(int nRow, int nCol) {
    return (static_cast<std::uint32_t>(nCol) << 16) + (static_cast<std::uint32_t>(nRow) & 0xFFFF);
  }
  // The mouse mode decides how ExtendSelection extends.
  enum MouseMode : int {
    MOUSE_NOTHING = 0,
    MOUSE_SELECT_ALL = 1,
    MOUSE_SELECT_COL = 2,
    MOUSE_SELECT_ROW = 3,
    MOUSE_SELECT_CELLS = 4,
    MOUSE_OVER_ROW_DIVIDE = 6,
    MOUSE_SIZING_ROW = 7,
    MOUSE_OVER_COL_DIVIDE = 8,
    MOUSE_SIZING_COL = 9,
    MOUSE_PREPARE_EDIT = 10,
    MOUSE_PREPARE_DRAG = 11,
    MOUSE_DRAGGING = 12,
  };
  int GetMouseMode() const { return m_nMouseMode; }
  void SetMouseMode(int nMode) { m_nMouseMode = nMode; }

  // ---- Scrolling ----
  void OnVScroll(UINT nSBCode);
  void OnHScroll(UINT nSBCode);

  // ---- Editing ----
  // Makes an open in-place editor on the focus cell finish.
  virtual void EndEditing();

  // ---- System colours ----
  void OnSysColorChange();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

  // The client area's paint event.
  void OnPaint(QPaintEvent* event);
  void OnSize();

  // Draws a place that heads or belongs to a merged block; false for a
  // plain cell.
  bool DrawMergedPlace(GridDC* pDC, int nRow, int nCol, CGridCellBase* cell);

  // Hides the title tip before the view moves (no tip in this half).
  void HideTitleTip() {}

  void InvalidateAll();
  void InvalidateRect(const CRect& rect);
  void ResetTopLeftCache() { m_cellTopLeftCache = CCellID(-1, -1); }
  void ReportMemoryError();

 private:
  void LayoutChildren();
  void ShowScrollBar(int nBar, bool bShow);
  void OnScrollBarAction(int nBar, int action);
  void ScrollWithBar(int nBar, UINT nSBCode);
  // Clears the state bits of the cells in rows [first, last) for the fixed
  // rows or columns that stop or start being fixed.
  void RestampFixedRows(int nOldFixed, int nNewFixed);
  void RestampFixedColumns(int nOldFixed, int nNewFixed);

  // Window.
  UINT m_nID = 0;
  GridClientArea* m_pClientArea = nullptr;
  QScrollBar* m_pVertBar = nullptr;
  QScrollBar* m_pHorzBar = nullptr;
  QWidget* m_pCorner = nullptr;
  bool m_bVertBarVisible = false;
  bool m_bHorzBarVisible = false;
  GridNotifyHandler m_pfnNotify;

  // Default cells: normal, fixed row, fixed column, fixed row and column.
  CGridDefaultCell m_cellDefault;
  CGridDefaultCell m_cellFixedRowDef;
  CGridDefaultCell m_cellFixedColDef;
  CGridDefaultCell m_cellFixedRowColDef;

  // Cells, counts and sizes. The cells belong to the grid.
  using GridRow = std::vector<CGridCellBase*>;
  std::vector<GridRow> m_aRows;
  std::vector<int> m_aRowHeight;
  std::vector<int> m_aColWidth;
  int m_nRows = 0;
  int m_nCols = 0;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  CellClass m_pCellClass = &NewGridCell<CGridCell>;
  const GridImageList* m_pCellImages = nullptr;

  // Virtual mode.
  bool m_bVirtualMode = false;
  GridCallback m_pfnCellInfo;
  LPARAM m_lCellInfoParam = 0;
  GridDispInfo m_virtualDispInfo;
  CGridCell m_virtualCell;

  // Colours.
  COLORREF m_crGridLines = RGB(192, 192, 192);
  COLORREF m_crBackground = 0;
  COLORREF m_crFixedBack = kColorNotSet;
  COLORREF m_crTipText = kColorNotSet;
  COLORREF m_crSysWindowText = 0;
  COLORREF m_crSysWindow = 0;
  COLORREF m_crSysFace = 0;
  COLORREF m_crSysShadow = 0;

  // Settings.
  int m_nGridLines = 3;
  bool m_bEditEnabled = true;
  bool m_bDragDropEnabled = false;
  bool m_bRowSelectMode = false;
  bool m_bSingleRowOnly = false;
  bool m_bSingleColumnOnly = false;
  bool m_bRedraw = true;
  bool m_bSelectionEnabled = true;
  bool m_bRowHeadingSelects = true;
  bool m_bColumnHeadingSelects = true;
  bool m_bSortOnHeadingClick = false;
  bool m_bTabKeyWanted = true;
  bool m_bPaintThroughMemory = true;
  bool m_bTitleTips = true;
  bool m_bUnhideColumnsBySizing = true;
  bool m_bUnhideRowsBySizing = true;
  bool m_bHideColumnsBySizing = true;
  bool m_bHideRowsBySizing = true;
  bool m_bMarkFocusHeadings = true;
  bool m_bFrameFocusCell = true;
  int m_nAutoSizeStyle = 3;
  bool m_bRowSizing = true;
  bool m_bColumnSizing = true;
  int m_nSizingMargin = 3;
  int m_nAutoScrollInterval = 25;
  int m_nWheelLines = 3;
  bool m_bPrintInColour = true;
  bool m_bPrintAtScreenScale = false;
  bool m_bGridChanged = false;

  // Sorting.
  bool m_bSortAscending = true;
  int m_nSortColumn = -1;

  // Scrolling.
  int m_nVertScrollRange = 0;
  int m_nHorzScrollRange = 0;
  int m_nScrollBars = 0;  // 1 horizontal shown, 2 vertical shown
  CCellID m_cellTopLeftCache;

  // Focus, selection and the mouse.
  CCellID m_cellFocus;
  CCellID m_cellSelStart;
  CCellID m_cellLeftDown;
  CCellID m_cellDragOver;
  std::map<std::uint32_t, CCellID> m_mapSelected;
  std::map<std::uint32_t, CCellID> m_mapPrevSelected;
  int m_nMouseMode = MOUSE_NOTHING;
  bool m_bLeftButtonDown = false;
  bool m_bRightButtonDown = false;
  QPoint m_ptLeftDown;
  QPoint m_ptLastMouse;
  int m_nAutoScrollTimer = 0;
};
