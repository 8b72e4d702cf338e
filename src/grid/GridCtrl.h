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
//   GridEditing.cpp     starting, ending and taking back in-place edits
//   GridKeyboard.cpp    keys, typed characters and the auto-scroll timer
//   GridMouse.cpp       clicks, selection by mouse, border sizing, wheel
//   GridClipboard.cpp   copy, cut, paste, dragging and the Edit commands
//   GridPrinting.cpp    printing the grid page by page
#include <QBasicTimer>
#include <QFrame>
#include <QPixmap>
#include <QPointer>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "grid/GridCell.h"
#include "grid/GridDropTarget.h"
#include "grid/GridTypes.h"
#include "grid/InPlaceEdit.h"
#include "grid/TitleTip.h"

class CGridCtrl;
class GridDC;
class QAction;
class QMimeData;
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

// Orders two cells for sorting: negative, 0 or positive.
using GridCompareFunc = int (*)(const CGridCellBase* cell1, const CGridCellBase* cell2, LPARAM lParam);

// What the framework's print protocol hands the grid: pages and the
// rectangle to draw a header or footer into.
struct CPrintInfo {
  int m_nCurPage = 1;
  int m_nMaxPage = 1;
  CRect m_rectDraw;
};

// The auto-scroll timer's identifier.
constexpr UINT kAutoScrollTimerId = 513;

// The client area of a grid: paints through the grid and passes the mouse on.
class GridClientArea : public QWidget {
 public:
  explicit GridClientArea(CGridCtrl* grid);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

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
  bool IsCellEditable(const CCellID& cell) const;
  bool IsCellEditable(int nRow, int nCol) const { return IsCellEditable(CCellID(nRow, nCol)); }
  // Opens the in-place editor on the cell; `nChar` is the typed character,
  // VK_LBUTTON (mouse, F2) or a navigation key marked with kEditByKey.
  virtual void OnEditCell(int nRow, int nCol, QPoint point, UINT nChar);
  virtual void OnEndEditCell(int nRow, int nCol, const std::string& text);
  virtual bool ValidateEdit(int nRow, int nCol, const std::string& text);
  // Makes an open in-place editor on the focus cell finish.
  virtual void EndEditing();
  // The editor's report at the end of an edit (WM_NOTIFY from control 8).
  LRESULT OnEndInPlaceEdit(GridDispInfo* pDispInfo);
  // The editor open on some cell of this grid, or null.
  CInPlaceEdit* GetInPlaceEdit() const { return m_pInPlaceEdit; }

  // ---- Keyboard ----
  void OnKeyDown(UINT nChar, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void OnChar(UINT nChar, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void OnImeChar(UINT nChar, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void OnTimer(UINT nIDEvent);
  // Another window took the mouse: auto-scrolling and dragging stop.
  void OnCaptureChanged();
  bool GetTabKeyWanted() const { return m_bTabKeyWanted; }

  // ---- Mouse ----
  void SetCommandHandler(GridCommandHandler handler) { m_pfnCommand = std::move(handler); }
  void OnLButtonDown(UINT nFlags, QPoint point);
  void OnLButtonUp(UINT nFlags, QPoint point);
  void OnLButtonDblClk(UINT nFlags, QPoint point);
  void OnMouseMove(UINT nFlags, QPoint point);
  void OnRButtonUp(UINT nFlags, QPoint point);
  void OnMouseWheel(UINT nFlags, int zDelta, QPoint point);
  bool OnSetCursor(QPoint point);
  bool IsOverRowBorder(QPoint point);
  bool IsOverColumnBorder(QPoint point);
  virtual void OnFixedRowClick(CCellID cell);
  virtual void OnFixedColumnClick(CCellID cell);
  CCellID GetSelectionAnchor() const { return m_cellSelStart; }
  CCellID GetLeftDownCell() const { return m_cellLeftDown; }
  CTitleTip& GetTitleTip() { return m_TitleTip; }
  // The whole text of a cell that shows only part of it, offered as the
  // cell's tooltip; empty when the cell shows its text whole.
  std::string GetCellToolTip(int nRow, int nCol);

  // ---- Clipboard, dragging and the Edit commands ----
  virtual void CutSelectedText();
  // The selected cells' texts, one line per row and tab-separated fields;
  // null without a selection. The caller owns the result.
  virtual QMimeData* CopyTextFromGrid();
  virtual bool PasteTextToGrid(CCellID cell, const QMimeData* pDataObject, bool bSelectPastedCells = true);
  virtual void OnBeginDrag();
  virtual void OnEditCut();
  virtual void OnEditCopy();
  virtual void OnEditPaste();
  virtual void OnEditSelectAll();
  void OnUpdateEditCut(QAction* action) const;
  void OnUpdateEditCopy(QAction* action) const;
  void OnUpdateEditPaste(QAction* action) const;
  void OnUpdateEditSelectAll(QAction* action) const;
  // The focus cell as a picture, with the hot spot at its far corner.
  virtual QPixmap CreateDragImage(QPoint* pHotSpot);
  void ReplaceCellText(int nRow, int nCol, const std::string& text);
  void ClearDropHighlight();
  CGridDropTarget& GetDropTarget() { return m_DropTarget; }
  CCellID GetDragOverCell() const { return m_cellDragOver; }
  void SetDragOverCell(CCellID cell) { m_cellDragOver = cell; }

  // ---- Sorting ----
  void SetSortOnHeadingClick(bool bSort) { m_bSortOnHeadingClick = bSort; }
  void SetCompareFunction(GridCompareFunc pfnCompare) { m_pfnCompare = pfnCompare; }
  bool SortByColumn(int nCol, bool bAscending = true);
  bool SortByColumnWith(GridCompareFunc pfnCompare, int nCol, bool bAscending = true);
  bool QuickSortRows(GridCompareFunc pfnCompare, int nCol, bool bAscending, int nLow, int nHigh);
  static int CompareCellText(const CGridCellBase* cell1, const CGridCellBase* cell2, LPARAM lParam);

  // ---- Printing ----
  // A view that owns the grid hands it its print steps: begin (page
  // count), each page, end. The context's painter works on the printer.
  virtual void OnBeginPrinting(GridDC* pDC, CPrintInfo* pInfo);
  virtual void OnPrint(GridDC* pDC, CPrintInfo* pInfo);
  virtual void OnEndPrinting(GridDC* pDC, CPrintInfo* pInfo);
  virtual void PrintFixedRowCells(int nStartColumn, int nStopColumn, int row, CRect& rect, GridDC* pDC);
  int GetPrintPageCount() const { return m_nNumPages; }
  void SetPrintAtScreenScale(bool bScreenScale) { m_bPrintAtScreenScale = bScreenScale; }
  virtual void PrintColumnHeadings(GridDC* pDC, CPrintInfo* pInfo);
  virtual void PrintHeader(GridDC* pDC, CPrintInfo* pInfo);
  virtual void PrintFooter(GridDC* pDC, CPrintInfo* pInfo);
  virtual void PrintRowHeadings(GridDC* pDC, CPrintInfo* pInfo);

  // ---- System colours ----
  void OnSysColorChange();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

  // The client area's paint event.
  void OnPaint(QPaintEvent* event);
  void OnSize();

  // Draws a place that heads or belongs to a merged block; false for a
  // plain cell.
  bool DrawMergedPlace(GridDC* pDC, int nRow, int nCol, CGridCellBase* cell);

  // Hides the title tip before the view moves or a cell is edited.
  void HideTitleTip();
  // Ends the editor wherever it is open, before cells change under it.
  void EndOpenEdit();
  // Runs the drag of the selection's text and says what the drop did.
  virtual Qt::DropAction RunDragDrop(QMimeData* pSource);
  // The cursor position in client coordinates, for the auto-scroll timer.
  virtual QPoint CursorClientPos() const;

  void InvalidateAll();
  void InvalidateRect(const CRect& rect);
  void ResetTopLeftCache() { m_cellTopLeftCache = CCellID(-1, -1); }
  void ReportMemoryError();

 private:
  void LayoutChildren();
  void ShowScrollBar(int nBar, bool bShow);
  void PostCommand(UINT notifyCode);
  // The inverted band that follows a dragged row or column border.
  void DrawSizingBand(QPoint point);
  void EraseSizingBand();
  QPoint ClampToCursorClip(QPoint point) const;
  bool PointInCellText(const CCellID& cell, QPoint point);
  void StartColumnSizing(QPoint point);
  void StartRowSizing(QPoint point);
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
  bool m_bMouseCaptured = false;
  QPoint m_ptLeftDown;
  QPoint m_ptLastMouse;
  UINT m_nAutoScrollTimer = 0;
  QBasicTimer m_autoScrollTimer;
  // The rectangle the cursor is held in while a border is dragged (empty
  // when free), and the sizing band shown.
  CRect m_rectCursorClip;
  CRect m_rectSizingBand;
  GridCommandHandler m_pfnCommand;

  // Editing, title tip, drop target, sorting, printing.
  QPointer<CInPlaceEdit> m_pInPlaceEdit;
  CTitleTip m_TitleTip;
  CGridDropTarget m_DropTarget;
  GridCompareFunc m_pfnCompare = nullptr;
  QFont m_fontPrint;
  QSize m_CharSize;
  QSize m_LogicalPageSize;
  QSize m_PaperSize;
  int m_nPageHeight = 0;
  int m_nPageWidth = 0;
  int m_nPageMultiplier = 1;
  int m_nPrintColumn = 0;
  int m_nCurrPrintRow = 0;
  int m_nNumPages = 0;
  static constexpr int m_nHeaderHeight = 2;
  static constexpr int m_nFooterHeight = 2;
  static constexpr int m_nLeftMargin = 4;
  static constexpr int m_nRightMargin = 4;
  static constexpr int m_nTopMargin = 1;
  static constexpr int m_nBottomMargin = 1;
  static constexpr int m_nGap = 1;
};
