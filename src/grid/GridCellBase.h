#pragma once
// What every grid cell has, and the operations through which the grid reads,
// draws, edits and notifies a cell.
#include <QPoint>
#include <QSize>

#include <string>

#include "grid/GridTypes.h"

class CGridDefaultCell;
class CInPlaceEdit;
class GridDC;
class QFont;

class CGridCellBase {
 public:
  CGridCellBase();
  CGridCellBase(const CGridCellBase&) = delete;
  virtual ~CGridCellBase() = default;

  // Setters.
  virtual void SetText(const std::string& text) = 0;
  virtual void SetImage(int image) = 0;
  virtual void SetData(LPARAM data) = 0;
  virtual void SetState(UINT state) { m_nState = state; }
  virtual void SetFormat(UINT format) = 0;
  virtual void SetTextClr(COLORREF color) = 0;
  virtual void SetBackClr(COLORREF color) = 0;
  virtual void SetFont(const QFont* font) = 0;
  virtual void SetMargin(int margin) = 0;
  virtual void SetGrid(CGridCtrl* grid) = 0;
  virtual void SetCoords(int row, int col) = 0;

  // Getters.
  virtual std::string GetText() const = 0;
  virtual std::string GetTipText() const { return GetText(); }
  virtual int GetImage() const = 0;
  virtual LPARAM GetData() const = 0;
  virtual UINT GetState() const { return m_nState; }
  virtual UINT GetFormat() const = 0;
  virtual COLORREF GetTextClr() const = 0;
  virtual COLORREF GetBackClr() const = 0;
  virtual const QFont* GetFont() const = 0;
  virtual const QFont* GetFontObject() const = 0;
  virtual CGridCtrl* GetGrid() const = 0;
  virtual CInPlaceEdit* GetEditWnd() const = 0;
  virtual int GetMargin() const = 0;
  // The owning grid's default cell for this cell's fixed-row and fixed-column
  // bits; null without a grid.
  virtual CGridDefaultCell* GetDefaultCell() const;

  virtual bool IsDefaultFont() const = 0;
  virtual bool IsEditing() const = 0;
  // Each test returns the state bit itself.
  virtual UINT IsFocused() const { return GetState() & kCellFocused; }
  virtual UINT IsFixed() const { return GetState() & kCellFixed; }
  virtual UINT IsFixedCol() const { return GetState() & kCellFixedCol; }
  virtual UINT IsFixedRow() const { return GetState() & kCellFixedRow; }
  virtual UINT IsSelected() const { return GetState() & kCellSelected; }
  virtual UINT IsReadOnly() const { return GetState() & kCellReadOnly; }
  virtual UINT IsModified() const { return GetState() & kCellModified; }
  virtual UINT IsDropHighlighted() const { return GetState() & kCellDropHighlighted; }

  // Takes every property of `cell` through the setters; a default format,
  // margin or font is copied as the concrete value the other cell shows.
  CGridCellBase& operator=(const CGridCellBase& cell);
  virtual void Reset();

  // Drawing and measuring.
  virtual bool Draw(GridDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd = true);
  virtual bool GetTextRect(CRect& rect);
  virtual bool GetTipTextRect(CRect& rect) { return GetTextRect(rect); }
  // Where Draw puts the text of this cell drawn over `rect`: inside the focus
  // frame or heading edge, the margins, an image and a sort arrow.
  CRect GetDrawnTextRect(GridDC* pDC, int nRow, int nCol, CRect rect);
  // Whether the text shows whole when the cell is drawn over `rect`; a text
  // too wide is shortened at its end so that its start stays readable.
  bool ShowsWholeText(GridDC* pDC, int nRow, int nCol, const CRect& rect);
  // A null text measures as the default cell's size.
  virtual QSize GetTextExtent(const char* szText, GridDC* pDC = nullptr);
  virtual QSize GetCellExtent(GridDC* pDC);
  virtual bool PrintCell(GridDC* pDC, int nRow, int nCol, CRect rect);

  // Editing.
  // A plain base cell cannot be edited.
  virtual bool Edit(int /*nRow*/, int /*nCol*/, CRect /*rect*/, QPoint /*point*/, UINT /*nID*/, UINT /*nChar*/) {
    return false;
  }
  virtual bool ValidateEdit(const std::string& /*text*/) { return true; }
  virtual void EndEdit() {}
  virtual void OnEndEdit() {}

  // Mouse hooks, called by the grid's mouse handling.
  virtual void OnMouseOver() {}
  virtual void OnClick(QPoint /*pointCellRelative*/) {}
  virtual void OnClickDown(QPoint /*pointCellRelative*/) {}
  virtual void OnRClick(QPoint /*pointCellRelative*/) {}
  virtual void OnDblClick(QPoint /*pointCellRelative*/) {}
  virtual bool OnSetCursor();

  // Hiding and merging.
  virtual bool IsShown() const { return !m_bHide; }
  virtual GridCellRange GetMergeRange() const { return m_MergeRange; }
  virtual bool IsMerged() const { return m_bMergeWithOthers; }
  virtual CCellID GetMergedMasterCell() const { return m_MergeCellID; }
  virtual void SetMergedMasterCell(int row, int col);
  void SetMergeRange(const GridCellRange& range) { m_MergeRange = range; }

 protected:
  // The image's size when the grid has an image list holding `image`.
  bool GetImageSize(int image, QSize& size) const;
  // The side of the sort arrow of a sorted column's heading drawn in `rect`,
  // 0 for none.
  int SortArrowSize(GridDC* pDC, int nRow, int nCol, const CRect& rect) const;
  UINT DrawnTextFormat() const;

  UINT m_nState = 0;
  GridCellRange m_MergeRange;
  bool m_bMergeWithOthers = false;
  CCellID m_MergeCellID;
  bool m_bHide = false;
};
