/*
 * Draws, prints and measures a grid cell through its virtual getters alone, so each subclass
 * inherits the same painting. Draw takes each colour from the cell or, where unset, from the
 * grid's default cell for the cell's fixed-row and fixed-column kind. It paints background, focus
 * frame and heading edge, then image, sort arrow and text. GetDrawnTextRect repeats Draw's insets,
 * so ShowsWholeText measures the same area Draw writes into. GetTextExtent and GetCellExtent size
 * a cell from its text, margins and image, and PrintCell is a simpler paper path that shrinks the
 * font instead of cutting the text.
 */
#include "grid/GridCellBase.h"

#include <QFont>

#include <algorithm>
#include <optional>

#include "grid/GridCell.h"
#include "grid/GridColors.h"
#include "grid/GridCtrl.h"
#include "grid/GridDC.h"

namespace {

// Space between a sort arrow and the cell's edges.
constexpr int kSortArrowOffset = 2;

// On paper a text wider than its cell is drawn smaller rather than cut at the
// cell's edge: a column sized on screen holds less in the printer's font.
void ShrinkFontToWidth(GridDC* pDC, const std::string& text, const CRect& rect, UINT format) {
  // Empty text or a cell with no width is drawn as it is.
  if (text.empty() || rect.Width() <= 0) return;
  // Measures on a copy of the rectangle with DT_CALCRECT, so the target stays unchanged; the
  // result depends on whichever font is selected at the time of the call.
  const auto widthAt = [&] {
    CRect probe = rect;
    pDC->DrawText(text, probe, format | DT_CALCRECT);
    return probe.Width();
  };
  const int width = widthAt();
  if (width <= rect.Width()) return;
  const QFont original = pDC->GetFont();
  // The first try is the ratio of room to need: 80 px of room for 100 px of text gives 0.8. Each
  // failed try multiplies the factor by 0.95 (0.76, 0.722, ...), for at most 20 tries. If none
  // fits, the last and smallest font stays selected.
  double factor = static_cast<double>(rect.Width()) / width;
  for (int step = 0; step < 20; ++step, factor *= 0.95) {
    // Every try scales the original font, not the previous try, so rounding does not build up.
    QFont smaller = original;
    // A Qt font is sized either in pixels or in points, and pixelSize is -1 for a point-sized
    // font. Whichever unit is in use is scaled, never below 1.
    if (original.pixelSize() > 0)
      smaller.setPixelSize(std::max(1, static_cast<int>(original.pixelSize() * factor)));
    else
      smaller.setPointSizeF(std::max(1.0, original.pointSizeF() * factor));
    pDC->SelectFont(smaller);
    if (widthAt() <= rect.Width()) return;
  }
}

// The raised edge of a heading cell: light along the top and left, dark along
// the right and bottom.
void DrawRaisedEdge(GridDC* pDC, const CRect& rect) {
  // The old pen is kept so that the last line can put it back for the caller.
  const GridDC::Pen oldPen = pDC->SelectPen(GridDC::SolidPen(GetSysColor(COLOR_3DHIGHLIGHT)));
  pDC->MoveTo(rect.right, rect.top);
  pDC->LineTo(rect.left, rect.top);
  pDC->LineTo(rect.left, rect.bottom);
  pDC->SelectPen(GridDC::SolidPen(GetSysColor(COLOR_3DDKSHADOW)));
  pDC->MoveTo(rect.right, rect.top);
  pDC->LineTo(rect.right, rect.bottom);
  pDC->LineTo(rect.left, rect.bottom);
  pDC->SelectPen(oldPen);
}

// Moves to the first point and draws a line to each later one; repeating the first point at the
// end closes the shape.
void Polyline(GridDC* pDC, std::initializer_list<QPoint> points) {
  bool first = true;
  for (const QPoint& p : points) {
    if (first) pDC->MoveTo(p.x(), p.y());
    else pDC->LineTo(p.x(), p.y());
    first = false;
  }
}

// The triangle of a sorted column's heading: up for ascending, down for
// descending, in a box of side s at (x, y).
void DrawSortArrow(GridDC* pDC, int x, int y, int s, bool ascending) {
  // The highlight outline is drawn one pixel down and right and the shadow outline over it at (x,
  // y). With s = 8 at (0, 0), ascending, the shadow runs (0,8), (4,0), (8,8) and back.
  const GridDC::Pen oldPen = pDC->SelectPen(GridDC::SolidPen(GetSysColor(COLOR_BTNHIGHLIGHT)));
  if (ascending) {
    Polyline(pDC, {{x + 1, y + s + 1}, {x + s / 2 + 1, y + 1}, {x + s + 1, y + s + 1}, {x + 1, y + s + 1}});
    pDC->SelectPen(GridDC::SolidPen(GetSysColor(COLOR_BTNSHADOW)));
    Polyline(pDC, {{x, y + s}, {x + s / 2, y}, {x + s, y + s}, {x, y + s}});
  } else {
    Polyline(pDC, {{x + 1, y + 1}, {x + s / 2 + 1, y + s + 1}, {x + s + 1, y + 1}, {x + 1, y + 1}});
    pDC->SelectPen(GridDC::SolidPen(GetSysColor(COLOR_BTNSHADOW)));
    Polyline(pDC, {{x, y}, {x + s / 2, y + s}, {x + s, y}, {x, y}});
  }
  pDC->SelectPen(oldPen);
}

}  // namespace

CGridCellBase::CGridCellBase() = default;

CGridDefaultCell* CGridCellBase::GetDefaultCell() const {
  const CGridCtrl* grid = GetGrid();
  if (!grid) return nullptr;
  // The two bits pick one of the grid's default cells: normal, fixed row, fixed column or fixed
  // corner.
  return grid->GetDefaultCell(IsFixedRow() != 0, IsFixedCol() != 0);
}

CGridCellBase& CGridCellBase::operator=(const CGridCellBase& cell) {
  // Assigning a cell to itself changes nothing.
  if (this == &cell) return *this;
  SetGrid(cell.GetGrid());
  SetText(cell.GetText());
  SetImage(cell.GetImage());
  SetData(cell.GetData());
  SetState(cell.GetState());
  SetFormat(cell.GetFormat());
  SetTextClr(cell.GetTextClr());
  SetBackClr(cell.GetBackClr());
  // A cell on its default font passes null, so the target also follows the default rather than
  // holding a font of its own.
  SetFont(cell.IsDefaultFont() ? nullptr : cell.GetFont());
  SetMargin(cell.GetMargin());
  const CCellID master = cell.GetMergedMasterCell();
  // Goes through SetMergedMasterCell so that IsMerged follows the master's row: -1 clears it.
  SetMergedMasterCell(master.row, master.col);
  m_MergeRange = cell.GetMergeRange();
  m_bHide = !cell.IsShown();
  return *this;
}

// Clears only the state bits, merge and hide data kept here; text, colours and font are left to
// overriding classes.
void CGridCellBase::Reset() {
  m_nState = 0;
  m_MergeRange = GridCellRange();
  m_bMergeWithOthers = false;
  m_MergeCellID = CCellID();
  m_bHide = false;
}

void CGridCellBase::SetMergedMasterCell(int row, int col) {
  m_MergeCellID = CCellID(row, col);
  // A row of -1 means no master, whatever the column.
  m_bMergeWithOthers = (row != -1);
}

bool CGridCellBase::OnSetCursor() {
  if (CGridCtrl* grid = GetGrid()) grid->ClientArea()->setCursor(Qt::ArrowCursor);
  // Returns true to report the cursor as set.
  return true;
}

bool CGridCellBase::GetImageSize(int image, QSize& size) const {
  const CGridCtrl* grid = GetGrid();
  // No grid, a negative index, no image list, an index past its end or a null pixmap all give
  // false and leave size unchanged.
  if (!grid || image < 0) return false;
  const GridImageList* images = grid->GetImageList();
  if (!images || image >= static_cast<int>(images->size()) || (*images)[image].isNull()) return false;
  size = (*images)[image].size();
  return true;
}

bool CGridCellBase::Draw(GridDC* pDC, int nRow, int nCol, CRect rect, bool bEraseBkgnd) {
  // A hidden cell is skipped and reported as drawn, unless its merge range covers more than one
  // cell.
  if (!IsShown() && m_MergeRange.Count() <= 1) return true;
  CGridCtrl* pGrid = GetGrid();
  if (!pGrid || !pDC) return false;
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;

  // From here on, each return restores the device first, so the caller's pen, font and colours
  // come back as they were.
  pDC->SaveDC();
  CGridDefaultCell* pDefaultCell = GetDefaultCell();
  if (!pDefaultCell) {
    pDC->RestoreDC();
    return false;
  }

  COLORREF textColor = (GetTextClr() == kColorNotSet) ? pDefaultCell->GetTextClr() : GetTextClr();
  COLORREF backColor = pDefaultCell->GetBackClr();
  // A background of the cell's own is always painted, even when the caller asked for no erasing.
  if (GetBackClr() != kColorNotSet) {
    backColor = GetBackClr();
    bEraseBkgnd = true;
  }

  // The caller's rectangle is kept because the text layout below starts again from it, while rect
  // is changed for the frame and edges.
  const CRect passed = rect;
  if (IsFocused() || IsDropHighlighted()) {
    if (IsSelected()) {
      backColor = GetSysColor(COLOR_HIGHLIGHT);
      textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
      bEraseBkgnd = true;
    }
    // The fill reaches one pixel further right and down, over the place of the grid line; with
    // grid lines shown the frame is pulled back inside them.
    rect.right++;
    rect.bottom++;
    if (bEraseBkgnd) pDC->FillSolidRect(rect, backColor);
    if (pGrid->GetGridLines() != 0) {
      rect.right--;
      rect.bottom--;
    }
    if (pGrid->GetFrameFocusCell()) pDC->FrameRect(rect, textColor);
    pDC->SetTextColor(textColor);
    // The text area drops one pixel at the top, right and bottom, as GetDrawnTextRect does for a
    // focused cell.
    rect = CRect(passed.left, passed.top + 1, passed.right - 1, passed.bottom - 1);
  } else if (IsSelected()) {
    // A selected cell that is not focused is always filled with the highlight colour, whatever
    // bEraseBkgnd says.
    pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    if (bEraseBkgnd) pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), backColor);
    pDC->SetTextColor(textColor);
  }

  if (IsFixed() && pGrid->GetGridLines() != 0) {
    const CCellID focus = pGrid->GetFocusCell();
    // A heading in the focus cell's row or column looks sunken when the grid marks focus headings;
    // it is grown by one pixel first, so after the deflation only its top and left lose a pixel.
    if (pGrid->GetMarkFocusHeadings() && pGrid->IsValidCell(focus) && (focus.row == nRow || focus.col == nCol)) {
      rect.right++;
      rect.bottom++;
      pDC->DrawSunkenInnerEdge(rect);
      rect.DeflateRect(1, 1);
    } else {
      DrawRaisedEdge(pDC, rect);
      rect.DeflateRect(1, 1);
    }
  }

  // On a printing device the font selected by the caller is kept.
  if (!pDC->IsPrinting()) {
    if (const QFont* font = GetFontObject()) pDC->SelectFont(*font);
  }

  const int nMargin = GetMargin();
  // The margin is taken from the left and right only.
  rect.DeflateRect(nMargin, 0);

  QSize imageSize;
  if (GetImageSize(GetImage(), imageSize)) {
    // An image wider than the cell before its margins were taken off is not drawn at all.
    if (imageSize.width() <= rect.Width() + 2 * nMargin && imageSize.height() <= rect.Height() + 2 * nMargin) {
      pDC->DrawPixmap(rect.TopLeft(), (*pGrid->GetImageList())[GetImage()]);
    }
  }

  if (const int s = SortArrowSize(pDC, nRow, nCol, rect); s > 0) {
    // The arrow sits against the right edge, raised kSortArrowOffset pixels above the bottom.
    DrawSortArrow(pDC, rect.right - s, rect.bottom - s - kSortArrowOffset, s, pGrid->GetSortAscending());
  }

  // The text rectangle comes from the caller's rectangle through GetDrawnTextRect, so Draw and
  // ShowsWholeText always agree on where the text goes.
  CRect textRect = GetDrawnTextRect(pDC, nRow, nCol, passed);
  pDC->DrawText(GetText(), textRect, DrawnTextFormat());

  pDC->RestoreDC();
  return true;
}

// DT_NOPREFIX keeps an ampersand literal; DT_END_ELLIPSIS ends an overlong text with an ellipsis.
UINT CGridCellBase::DrawnTextFormat() const { return GetFormat() | DT_NOPREFIX | DT_END_ELLIPSIS; }

int CGridCellBase::SortArrowSize(GridDC* pDC, int nRow, int nCol, const CRect& rect) const {
  const CGridCtrl* pGrid = GetGrid();
  // Only row 0 of the grid's sort column gets an arrow.
  if (!pGrid || pGrid->GetSortColumn() != nCol || nRow != 0) return 0;
  // The side follows the font: a capital M 14 px high gives 10. In a rectangle 8 px high the side
  // becomes 8 - 4 = 4; a side of 0 or less, or one that will not fit, gives no arrow.
  int s = pDC->GetTextExtent("M").height() - 2 * kSortArrowOffset;
  if (s >= rect.Height()) s = rect.Height() - 2 * kSortArrowOffset;
  return s > 0 && rect.left + s < rect.right + 2 * GetMargin() ? s : 0;
}

// Repeats Draw's insets step by step; a change to Draw's geometry has to be made here as well, or
// ShowsWholeText will judge the wrong area.
CRect CGridCellBase::GetDrawnTextRect(GridDC* pDC, int nRow, int nCol, CRect rect) {
  const CGridCtrl* pGrid = GetGrid();
  if (!pGrid || !pDC) return rect;
  if (IsFocused() || IsDropHighlighted()) rect = CRect(rect.left, rect.top + 1, rect.right - 1, rect.bottom - 1);
  if (IsFixed() && pGrid->GetGridLines() != 0) {
    const CCellID focus = pGrid->GetFocusCell();
    if (pGrid->GetMarkFocusHeadings() && pGrid->IsValidCell(focus) && (focus.row == nRow || focus.col == nCol)) {
      // Only the sunken heading is grown before the one-pixel deflation, as in Draw.
      rect.right++;
      rect.bottom++;
    }
    rect.DeflateRect(1, 1);
  }
  rect.DeflateRect(GetMargin(), 0);
  // The arrow's side comes off the right edge, so text never runs under it.
  rect.right -= SortArrowSize(pDC, nRow, nCol, rect);
  // Virtual, so subclasses take off their own parts, such as a check box, after the image.
  GetTextRect(rect);
  return rect;
}

bool CGridCellBase::ShowsWholeText(GridDC* pDC, int nRow, int nCol, const CRect& rect) {
  // Without a device there is nothing to measure, so the text counts as whole.
  if (!pDC) return true;
  // The caller's font is restored after measuring, so the device comes back unchanged.
  const QFont oldFont = pDC->GetFont();
  if (const QFont* font = GetFontObject()) pDC->SelectFont(*font);
  const bool fits = pDC->TextFits(GetText(), GetDrawnTextRect(pDC, nRow, nCol, rect), DrawnTextFormat());
  pDC->SelectFont(oldFont);
  return fits;
}

bool CGridCellBase::GetTextRect(CRect& rect) {
  QSize imageSize;
  // The text starts after the image, one pixel and one margin to its right.
  if (GetImageSize(GetImage(), imageSize)) rect.left += imageSize.width() + 1 + GetMargin();
  return true;
}

QSize CGridCellBase::GetTextExtent(const char* szText, GridDC* pDC) {
  CGridDefaultCell* pDefaultCell = GetDefaultCell();
  if (!pDefaultCell) return QSize(0, 0);
  const QSize defaultSize(pDefaultCell->GetWidth(), pDefaultCell->GetHeight());
  if (!szText) return defaultSize;

  // Without a device, a temporary GridDC on the grid's client area is used; it is destroyed when
  // the method returns.
  std::optional<GridDC> windowDC;
  if (!pDC) {
    CGridCtrl* pGrid = GetGrid();
    if (!pGrid) return defaultSize;
    windowDC.emplace(pGrid->ClientArea());
    pDC = &*windowDC;
  }

  QFont oldFont = pDC->GetFont();
  if (const QFont* font = GetFontObject()) pDC->SelectFont(*font);

  const std::string text(szText);
  QSize size;
  const UINT nFormat = GetFormat();
  // For word-wrapped text over several lines, the widest line split at line feeds, plus one pixel,
  // becomes the wrap width; DT_CALCRECT then gives the height. In "ab\nlonger" the width of
  // "longer" is used.
  if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE)) {
    int widest = 0;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      widest = std::max(widest, pDC->GetTextExtent(line).width());
      if (end == std::string::npos) break;
      start = end + 1;
    }
    CRect rect(0, 0, widest + 1, 0);
    pDC->DrawText(text, rect, nFormat | DT_CALCRECT);
    size = QSize(rect.Width(), rect.Height());
  } else {
    size = pDC->GetTextExtent(text);
  }
  size.rwidth() += pDC->GetOverhang();
  pDC->SelectFont(oldFont);

  const int nMargin = GetMargin();
  // The width gains four margins and the height two: a margin of 3 adds 12 and 6.
  size.rwidth() += 4 * nMargin;
  size.rheight() += 2 * nMargin;
  return size;
}

QSize CGridCellBase::GetCellExtent(GridDC* pDC) {
  QSize size = GetTextExtent(GetText().c_str(), pDC);
  QSize imageSize;
  if (GetImageSize(GetImage(), imageSize)) {
    // The image list reports inclusive rectangles: one pixel more each way.
    size.rwidth() += imageSize.width() + 1;
    // The height is at least the image's height plus one.
    size.rheight() = std::max(size.height(), imageSize.height() + 1);
  }
  return size;
}

bool CGridCellBase::PrintCell(GridDC* pDC, int nRow, int nCol, CRect rect) {
  (void)nRow;
  (void)nCol;
  // Hidden cells are skipped as in Draw.
  if (!IsShown() && m_MergeRange.Count() <= 1) return true;
  CGridCtrl* pGrid = GetGrid();
  if (!pGrid || !pDC) return false;
  if (rect.Width() <= 0 || rect.Height() <= 0) return false;

  pDC->SaveDC();
  // The border lies one pixel outside the cell on every side.
  pDC->Rectangle(CRect(rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1));

  // Unless the grid prints in colour, the text stays COLORREF 0, black.
  COLORREF textColor = 0;
  if (pGrid->GetPrintInColour()) {
    CGridDefaultCell* pDefaultCell = GetDefaultCell();
    if (!pDefaultCell) {
      pDC->RestoreDC();
      return false;
    }
    bool hasBackColor = false;
    COLORREF backColor = 0;
    // A heading always gets a background on paper; a normal cell only when it has a colour of its
    // own that differs from the default cell's.
    if (IsFixed()) {
      backColor = GetBackClr() != kColorNotSet ? GetBackClr() : pDefaultCell->GetBackClr();
      hasBackColor = true;
    } else if (GetBackClr() != kColorNotSet && GetBackClr() != pDefaultCell->GetBackClr()) {
      backColor = GetBackClr();
      hasBackColor = true;
    }
    textColor = GetTextClr() != kColorNotSet ? GetTextClr() : pDefaultCell->GetTextClr();
    // On a two-colour device with no background, each channel of the text colour is scaled by its
    // own factor; otherwise any background is filled.
    if (pDC->NumColors() == 2 && !hasBackColor) {
      const auto scale = [](unsigned channel, double factor) { return static_cast<unsigned>(channel * factor) & 0xFF; };
      textColor = RGB(scale(textColor & 0xFF, 0.3), scale((textColor >> 8) & 0xFF, 0.59),
                      scale((textColor >> 16) & 0xFF, 0.11));
    } else if (hasBackColor) {
      pDC->FillSolidRect(CRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1), backColor);
    }
  }
  pDC->SetTextColor(textColor);

  // Unlike Draw, the cell's font is selected even though the device prints.
  if (const QFont* font = GetFontObject()) pDC->SelectFont(*font);

  if (IsFixed() && pGrid->GetGridLines() != 0) {
    // On paper every heading gets the raised edge; focus marking does not apply.
    DrawRaisedEdge(pDC, rect);
    rect.DeflateRect(1, 1);
  }

  const int nMargin = GetMargin();
  rect.DeflateRect(nMargin, 0);
  QSize imageSize;
  if (GetImageSize(GetImage(), imageSize)) {
    pDC->DrawPixmap(rect.TopLeft(), (*pGrid->GetImageList())[GetImage()]);
    rect.left += imageSize.width() + nMargin;
  }

  // No ellipsis on paper: the font is shrunk first, and the same format then draws the text.
  ShrinkFontToWidth(pDC, GetText(), rect, GetFormat() | DT_NOPREFIX);
  pDC->DrawText(GetText(), rect, GetFormat() | DT_NOPREFIX);
  pDC->RestoreDC();
  return true;
}
