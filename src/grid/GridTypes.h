#pragma once
// The small value types of the grid control: colours in the Windows
// 0x00BBGGRR order, rectangles with exclusive right and bottom edges, cell
// coordinates and ranges, cell state and item-mask bits, text-drawing flags
// and the notification records the grid hands its parent.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class CGridCtrl;

using UINT = unsigned;
using LRESULT = std::intptr_t;
using LPARAM = std::intptr_t;

// 0x00BBGGRR. The value kColorNotSet means "no colour chosen": the cell's
// default cell (or the title tip) decides.
using COLORREF = std::uint32_t;
constexpr COLORREF kColorNotSet = 0xFF000000;
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// A rectangle as the Windows drawing functions see it: the right and bottom
// edges lie one pixel beyond the last pixel filled.
struct CRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr CRect() = default;
  constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  explicit CRect(const QRect& r) : left(r.left()), top(r.top()), right(r.left() + r.width()), bottom(r.top() + r.height()) {}

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool PtInRect(QPoint p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
  constexpr QPoint TopLeft() const { return QPoint(left, top); }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  // The intersection; empty (all zero) when there is none.
  bool IntersectRect(const CRect& a, const CRect& b) {
    *this = CRect(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                  a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    if (IsRectEmpty()) *this = CRect();
    return !IsRectEmpty();
  }
  // Pixels covered, for Qt: a rectangle with no width or height covers none.
  QRect ToQRect() const { return QRect(left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0); }
  constexpr bool operator==(const CRect&) const = default;
};

// A cell by row and column; (-1, -1) names no cell.
struct CCellID {
  int row = -1;
  int col = -1;
  constexpr CCellID() = default;
  constexpr CCellID(int r, int c) : row(r), col(c) {}
  constexpr bool operator==(const CCellID&) const = default;
};

// An inclusive block of cells.
struct GridCellRange {
  int nMinRow = -1;
  int nMinCol = -1;
  int nMaxRow = -1;
  int nMaxCol = -1;
  constexpr GridCellRange() = default;
  constexpr GridCellRange(int minRow, int minCol, int maxRow, int maxCol)
      : nMinRow(minRow), nMinCol(minCol), nMaxRow(maxRow), nMaxCol(maxCol) {}
  constexpr bool IsValid() const {
    return nMinRow >= 0 && nMinCol >= 0 && nMaxRow >= 0 && nMaxCol >= 0 && nMinRow <= nMaxRow && nMinCol <= nMaxCol;
  }
  constexpr bool InRange(int row, int col) const {
    return row >= nMinRow && row <= nMaxRow && col >= nMinCol && col <= nMaxCol;
  }
  // Number of cells; 0 for an invalid range.
  constexpr int Count() const { return IsValid() ? (nMaxRow - nMinRow + 1) * (nMaxCol - nMinCol + 1) : 0; }
  constexpr bool operator==(const GridCellRange&) const = default;
};

// Cell state bits.
enum : UINT {
  kCellFocused = 0x01,
  kCellSelected = 0x02,
  kCellDropHighlighted = 0x04,
  kCellReadOnly = 0x08,
  kCellFixed = 0x10,
  kCellFixedRow = 0x20,
  kCellFixedCol = 0x40,
  kCellModified = 0x80,
};

// Which fields of a GridItem apply.
enum : UINT {
  kItemText = 0x001,
  kItemImage = 0x002,
  kItemData = 0x004,
  kItemState = 0x008,
  kItemBackColor = 0x010,
  kItemTextColor = 0x020,
  kItemFormat = 0x040,
  kItemFont = 0x080,
  kItemMargin = 0x100,
  kItemAll = 0xFFFFFFFF,
};

// Text-drawing flags; a cell's format is a set of these.
enum : UINT {
  DT_LEFT = 0x0000,
  DT_CENTER = 0x0001,
  DT_RIGHT = 0x0002,
  DT_VCENTER = 0x0004,
  DT_BOTTOM = 0x0008,
  DT_WORDBREAK = 0x0010,
  DT_SINGLELINE = 0x0020,
  DT_EXPANDTABS = 0x0040,
  DT_NOCLIP = 0x0100,
  DT_CALCRECT = 0x0400,
  DT_NOPREFIX = 0x0800,
  DT_END_ELLIPSIS = 0x8000,
};
// A cell format of -1: take the default cell's.
constexpr UINT kFormatDefault = 0xFFFFFFFF;

// Notification codes the grid sends its parent.
enum : int {
  NM_CLICK = -2,
  NM_DBLCLK = -3,
  NM_RCLICK = -5,
  GRIDN_SELECTING = -100,
  GRIDN_SELECTED = -101,
  GRIDN_BEGINEDIT = -105,
  GRIDN_ENDEDIT = -106,
  GRIDN_BEGINDRAG = -109,
  GRIDN_CACHEHINT = -113,
  GRIDN_GETDISPINFO = -150,
};

// Scroll bars and scroll requests.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3 };
enum : UINT {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_LEFT = 6,
  SB_BOTTOM = 7,
  SB_RIGHT = 7,
  SB_ENDSCROLL = 8,
};

// Window styles of Create that mean something here.
enum : UINT {
  WS_VSCROLL = 0x00200000,
  WS_HSCROLL = 0x00100000,
  WS_BORDER = 0x00800000,
  WS_TABSTOP = 0x00010000,
  WS_VISIBLE = 0x10000000,
  WS_CHILD = 0x40000000,
};

// Keys, by their Windows numbers (letters are their upper-case codes).
enum : UINT {
  VK_LBUTTON = 0x01,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F2 = 0x71,
};

// What started an edit: a typed character (its code point), VK_LBUTTON for
// the mouse and F2, or a navigation key marked with this bit. Page Up and
// "!" are both 33; the mark keeps a key from being taken for a character.
constexpr UINT kEditByKey = 0x80000000;

// Mouse-message flags.
enum : UINT { MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08 };

// What a drop does with the dragged text.
enum : int { DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2 };

// Alignment of the in-place editor.
enum : UINT { ES_LEFT = 0, ES_CENTER = 1, ES_RIGHT = 2 };

// The in-place editor's control identifier.
constexpr UINT kInPlaceEditId = 8;

// The command a left-button release posts to the parent.
constexpr UINT BN_CLICKED = 0;

// Properties of one cell, set at once with CGridCtrl::SetItem.
struct GridItem {
  int row = 0;
  int col = 0;
  UINT mask = 0;
  UINT nState = 0;
  UINT nFormat = 0;
  int iImage = -1;
  COLORREF crBkClr = kColorNotSet;
  COLORREF crFgClr = kColorNotSet;
  LPARAM lParam = 0;
  QFont lfFont;
  int nMargin = 0;
  std::string strText;
};

// The header every notification starts with: the grid, or its in-place
// editor for the end of an edit.
struct NMHDR {
  QWidget* hwndFrom = nullptr;
  UINT idFrom = 0;
  int code = 0;
};

// Notifications carrying one cell: clicks, selection, editing, dragging.
struct GridNotify : NMHDR {
  int iRow = -1;
  int iColumn = -1;
};

// GRIDN_CACHEHINT: the cells about to be read in virtual mode.
struct GridRangeNotify : NMHDR {
  GridCellRange range;
};

// GRIDN_GETDISPINFO (virtual mode) and the in-place editor's end of edit.
struct GridDispInfo : NMHDR {
  GridItem item;
};

// The parent's side of WM_NOTIFY: called synchronously; the record's code says
// which of the records above it is. The result is the parent's reply.
using GridNotifyHandler = std::function<LRESULT(NMHDR* header)>;

// The parent's side of WM_COMMAND: a notification code and the grid's
// identifier, delivered after the event that posted it has been handled.
using GridCommandHandler = std::function<void(UINT notifyCode, UINT id)>;

// The display-info callback of virtual mode; its result is ignored.
using GridCallback = std::function<bool(GridDispInfo* info, LPARAM param)>;
