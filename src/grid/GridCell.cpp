/*
 * Grid cells that keep only the values set on them and fall back to the grid's default cell for
 * format, font and margin. CGridDefaultCell is such a cell: its constructor fills every value and
 * its SetFont derives margin, default width and height from the font. Edit opens an in-place edit
 * over the cell; EndEdit asks it to finish, and OnEndEdit clears the cell's edit state.
 */
#include "grid/GridCell.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "grid/GridCtrl.h"
#include "grid/InPlaceEdit.h"

// ---- CGridCell ----

CGridCell::CGridCell() = default;

CGridCell::~CGridCell() = default;

// A null font drops the cell's own font so GetFont falls back to the default cell; otherwise the
// copy is made once, then overwritten.
void CGridCell::SetFont(const QFont* font) {
  if (!font) {
    m_plfFont.reset();
    return;
  }
  if (!m_plfFont) m_plfFont = std::make_unique<QFont>(*font);
  else *m_plfFont = *font;
}

UINT CGridCell::GetFormat() const {
  // kFormatDefault means no format of the cell's own; with no default cell the format is 0.
  if (m_nFormat != kFormatDefault) return m_nFormat;
  const CGridDefaultCell* defaultCell = GetDefaultCell();
  return defaultCell ? defaultCell->GetFormat() : 0;
}

const QFont* CGridCell::GetFont() const {
  if (m_plfFont) return m_plfFont.get();
  const CGridDefaultCell* defaultCell = GetDefaultCell();
  return defaultCell ? defaultCell->GetFont() : nullptr;
}

const QFont* CGridCell::GetFontObject() const {
  if (m_plfFont) return m_plfFont.get();
  const CGridDefaultCell* defaultCell = GetDefaultCell();
  return defaultCell ? defaultCell->GetFontObject() : nullptr;
}

int CGridCell::GetMargin() const {
  // -1 means no margin of the cell's own, and 0 is the result when there is no default cell
  // either.
  if (m_nMargin != -1) return m_nMargin;
  const CGridDefaultCell* defaultCell = GetDefaultCell();
  return defaultCell ? defaultCell->GetMargin() : 0;
}

// Every override is cleared, so each getter falls back again; the grid and edit window are
// forgotten without ending the edit.
void CGridCell::Reset() {
  CGridCellBase::Reset();
  m_strText.clear();
  m_nImage = -1;
  m_pGrid = nullptr;
  m_bEditing = false;
  m_pEditWnd = nullptr;
  m_nFormat = kFormatDefault;
  m_crBkClr = kColorNotSet;
  m_crFgClr = kColorNotSet;
  m_nMargin = -1;
  m_plfFont.reset();
}

bool CGridCell::Edit(int nRow, int nCol, CRect rect, QPoint /*point*/, UINT nID, UINT nChar) {
  // A key arriving while the cell already edits goes to the open edit instead of opening a second
  // one.
  if (m_bEditing) {
    if (m_pEditWnd) m_pEditWnd->SendChar(nChar);
    return true;
  }
  UINT style = ES_LEFT;
  const UINT format = GetFormat();
  // When both bits are set, right alignment wins over centring.
  if (format & DT_RIGHT) style = ES_RIGHT;
  else if (format & DT_CENTER) style = ES_CENTER;
  m_bEditing = true;
  CGridCtrl* grid = GetGrid();
  m_pEditWnd = grid ? new CInPlaceEdit(grid, rect, style, nID, nRow, nCol, GetText(), nChar) : nullptr;
  return true;
}

void CGridCell::EndEdit() {
  if (m_pEditWnd) m_pEditWnd->EndEdit();
}

// Called when the edit finishes; the pointer is dropped, not deleted, here.
void CGridCell::OnEndEdit() {
  m_bEditing = false;
  m_pEditWnd = nullptr;
}

// ---- CGridDefaultCell ----

CGridDefaultCell::CGridDefaultCell() {
  m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  m_crFgClr = kColorNotSet;
  m_crBkClr = kColorNotSet;
  m_nWidth = 30;
  m_nHeight = 10;
  if (QGuiApplication::instance()) {
    const QFont systemFont = QGuiApplication::font();
    SetFont(&systemFont);
  } else {
    // Without an application the default-constructed m_Font is passed back, so SetFont takes its
    // fixed-size branch.
    SetFont(&m_Font);
  }
}

void CGridDefaultCell::SetFont(const QFont* font) {
  if (!font) return;
  // A copy is taken first because the constructor may pass m_Font itself.
  const QFont copy = *font;
  m_Font = copy;
  CGridCell::SetFont(&copy);
  if (QGuiApplication::instance()) {
    const QFontMetrics metrics(copy);
    // Margin is one space; default width fits a space, twelve X's and a space; height is 1.5
    // lines, e.g. a 16-pixel line gives 24.
    m_nMargin = metrics.horizontalAdvance(QStringLiteral(" "));
    m_nWidth = metrics.horizontalAdvance(QStringLiteral(" XXXXXXXXXXXX "));
    m_nHeight = metrics.height() * 3 / 2;
  } else {
    // Without a screen to measure on.
    m_nMargin = 3;
    m_nWidth = 40;
    m_nHeight = 16;
  }
}
