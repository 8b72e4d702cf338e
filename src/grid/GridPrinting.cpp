// Printing the grid: the rows laid out on pages of equal height, the
// heading rows and columns repeated on every page, a header with the
// window's title and a footer with the page number and the date.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintDevice>

#include <ctime>

#include "grid/GridCtrl.h"
#include "grid/GridDC.h"
#include "platform/Format.h"

namespace {

// Window origin of the page's logical coordinates: logical (x, y) lands on
// the paper's top-left corner.
void SetWindowOrg(GridDC* pDC, QSize logicalPage, int x, int y) {
  // QPainter::setWindow maps the logical rectangle that starts at (x, y) and has the logical
  // page's size onto the viewport, so a negative x such as -3 * 6 = -18 puts logical x = 0
  // eighteen logical units in from the paper's left edge.
  pDC->Painter()->setWindow(x, y, logicalPage.width(), logicalPage.height());
}

}  // namespace

// Measures the print font, picks the logical page size and counts the pages. It must run before
// OnPrint, which reads m_CharSize, m_PaperSize, m_LogicalPageSize, m_nPageHeight, m_nPageWidth and
// m_nPageMultiplier from here. With a null device context, print info or painter it returns at
// once and sets none of them.
void CGridCtrl::OnBeginPrinting(GridDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !pDC->Painter()) return;
  QPaintDevice* printer = pDC->Painter()->device();
  const int printerDpiX = printer->logicalDpiX();
  const int printerDpiY = printer->logicalDpiY();
  const int screenDpiX = m_pClientArea->logicalDpiX();
  const int screenDpiY = m_pClientArea->logicalDpiY();

  m_fontPrint = QFont(QStringLiteral("Arial"));
  m_fontPrint.setPixelSize(10);
  m_fontPrint.setWeight(QFont::Normal);
  const QFont oldFont = pDC->SelectFont(m_fontPrint);

  const QSize sample = pDC->GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ");
  // The sample's width divided by 52 is the character width, and its height is the line height.
  // These two are the units for the margins (in characters) and for the header, footer and gap (in
  // lines).
  m_CharSize = QSize(sample.width() / 52, sample.height());

  m_PaperSize = QSize(printer->width(), printer->height());
  // At screen scale the logical page is the paper converted to screen pixels, then times 3/4,
  // evaluated left to right in integers. For example, 4960 device units at 600 dpi on a 96 dpi
  // screen gives 4960 * 96 / 600 = 793, then 793 * 3 / 4 = 594.
  if (m_bPrintAtScreenScale) {
    m_LogicalPageSize = QSize(m_PaperSize.width() * screenDpiX / printerDpiX * 3 / 4,
                              m_PaperSize.height() * screenDpiY / printerDpiY * 3 / 4);
  } else {
    // Otherwise the page is exactly as wide as every column plus the margins, and its height keeps
    // the paper's aspect ratio. The long long product avoids overflow, and max(1, …) guards a zero
    // paper width. For example, width 1000 on 4960 x 7016 paper gives 1000 * 7016 / 4960 = 1414.
    const int width = GetTotalWidth() + (m_nLeftMargin + m_nRightMargin) * m_CharSize.width();
    m_LogicalPageSize = QSize(width, static_cast<int>(static_cast<long long>(width) * m_PaperSize.height() /
                                                      std::max(1, m_PaperSize.width())));
  }

  // The height left for data rows: header, footer and two gaps (in lines) are subtracted, and so
  // are the fixed rows, which are repeated on every page.
  m_nPageHeight = m_LogicalPageSize.height() - (m_nHeaderHeight + m_nFooterHeight + 2 * m_nGap) * m_CharSize.height() -
                  GetFixedRowHeight();
  m_nNumPages = 1;
  int totalRowHeight = 0;
  // A row that overflows the page starts the next page and counts alone there. With page height
  // 100 and rows of 40, 40 and 40, the totals run 40, 80, then 120 > 100, so the third row opens
  // page 2 and the result is 2 pages.
  for (int row = m_nFixedRows; row < m_nRows; ++row) {
    totalRowHeight += GetRowHeight(row);
    if (totalRowHeight > m_nPageHeight) {
      ++m_nNumPages;
      totalRowHeight = GetRowHeight(row);
    }
  }

  // The width left for data columns once the fixed columns and both margins are taken off.
  m_nPageWidth = m_LogicalPageSize.width() - GetFixedColumnWidth() - (m_nLeftMargin + m_nRightMargin) * m_CharSize.width();
  m_nPageMultiplier = 1;
  // Only at screen scale can the columns need several page widths, counted with the same overflow
  // rule as the rows. The page count becomes row pages times column strips. Otherwise the page was
  // sized to the whole grid, so the multiplier stays 1.
  if (m_bPrintAtScreenScale) {
    int totalColWidth = 0;
    for (int col = m_nFixedCols; col < m_nCols; ++col) {
      totalColWidth += GetColumnWidth(col);
      if (totalColWidth > m_nPageWidth) {
        ++m_nPageMultiplier;
        totalColWidth = GetColumnWidth(col);
      }
    }
    m_nNumPages *= m_nPageMultiplier;
  }

  pInfo->m_nMaxPage = m_nNumPages;
  pInfo->m_nCurPage = 1;
  pDC->SelectFont(oldFont);
}

void CGridCtrl::OnPrint(GridDC* pDC, CPrintInfo* pInfo) {
  if (!pDC || !pInfo || !pDC->Painter()) return;
  QPainter* painter = pDC->Painter();
  painter->save();
  const QFont oldFont = pDC->SelectFont(m_fontPrint);
  const int charWidth = m_CharSize.width();
  const int charHeight = m_CharSize.height();
  painter->setViewport(0, 0, m_PaperSize.width(), m_PaperSize.height());
  SetWindowOrg(pDC, m_LogicalPageSize, -m_nLeftMargin * charWidth, 0);

  // Header.
  pInfo->m_rectDraw = CRect(0, 0, m_LogicalPageSize.width() - (m_nLeftMargin + m_nRightMargin) * charWidth,
                            m_nHeaderHeight * charHeight);
  PrintHeader(pDC, pInfo);
  const int headerBottom = (m_nHeaderHeight + m_nGap) * charHeight;
  SetWindowOrg(pDC, m_LogicalPageSize, -m_nLeftMargin * charWidth, -headerBottom - GetFixedRowHeight());

  // Which rows and columns this page shows.
  const int pageRow = (pInfo->m_nCurPage + m_nPageMultiplier - 1) / m_nPageMultiplier;
  int pageColumn = pInfo->m_nCurPage % m_nPageMultiplier;
  if (pageColumn == 0) pageColumn = m_nPageMultiplier;

  // Walks the earlier row pages with the same overflow rule as OnBeginPrinting, so this page
  // starts where that count expects. On reaching the target page it breaks before advancing, which
  // leaves m_nCurrPrintRow on the row that overflowed, the first row of this page.
  m_nCurrPrintRow = m_nFixedRows;
  int totalRowHeight = 0;
  for (int page = 1; page < pageRow && m_nCurrPrintRow < m_nRows;) {
    totalRowHeight += GetRowHeight(m_nCurrPrintRow);
    if (totalRowHeight > m_nPageHeight) {
      ++page;
      if (page == pageRow) break;
      totalRowHeight = GetRowHeight(m_nCurrPrintRow);
    }
    ++m_nCurrPrintRow;
  }
  // Each earlier strip consumes columns until one overflows m_nPageWidth; that column then starts
  // the next strip.
  m_nPrintColumn = m_nFixedCols;
  for (int page = 1; page < pageColumn; ++page) {
    int totalColWidth = 0;
    while (m_nPrintColumn < m_nCols) {
      totalColWidth += GetColumnWidth(m_nPrintColumn);
      if (totalColWidth > m_nPageWidth) break;
      ++m_nPrintColumn;
    }
  }

  // Row headings use the origin set just above: at the left margin, shifted down past the header,
  // the gap and the fixed rows.
  PrintRowHeadings(pDC, pInfo);
  SetWindowOrg(pDC, m_LogicalPageSize, -m_nLeftMargin * charWidth, -headerBottom);
  PrintColumnHeadings(pDC, pInfo);
  // The data cells start right of the fixed columns and below the fixed rows.
  SetWindowOrg(pDC, m_LogicalPageSize, -m_nLeftMargin * charWidth - GetFixedColumnWidth(),
               -headerBottom - GetFixedRowHeight());

  // The cells of the page.
  CRect rect;
  // Rectangles are inclusive: starting from bottom -1, the first top is 0 and each bottom is top +
  // height - 1, so the next row begins one unit lower.
  rect.bottom = -1;
  int printedHeight = 0;
  for (int row = m_nCurrPrintRow; row < m_nRows; ++row) {
    // Rows of height zero are not printed and take no space, and the first row that does not fit
    // ends the page. Columns follow the same two rules.
    if (GetRowHeight(row) <= 0) continue;
    if (printedHeight + GetRowHeight(row) > m_nPageHeight) break;
    printedHeight += GetRowHeight(row);
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + GetRowHeight(row) - 1;
    rect.right = -1;
    int printedWidth = 0;
    for (int col = m_nPrintColumn; col < m_nCols; ++col) {
      if (GetColumnWidth(col) <= 0) continue;
      if (printedWidth + GetColumnWidth(col) > m_nPageWidth) break;
      printedWidth += GetColumnWidth(col);
      rect.left = rect.right + 1;
      rect.right = rect.left + GetColumnWidth(col) - 1;
      CGridCellBase* cell = GetCell(row, col);
      // The rectangle has already moved on, so a skipped cell still keeps its space. A cell whose
      // merge range covers more than one cell is printed at the range's full size from its own
      // top-left corner.
      if (!cell || cell->IsMerged()) continue;
      CRect cellRect = rect;
      const GridCellRange merge = cell->GetMergeRange();
      if (merge.Count() > 1) {
        CRect range;
        if (GetRangeRect(merge, range)) {
          cellRect.right = cellRect.left + range.Width();
          cellRect.bottom = cellRect.top + range.Height();
        }
      }
      cell->PrintCell(pDC, row, col, cellRect);
    }
  }
  // Below the last row the page stays white.
  pDC->FillSolidRect(CRect(-GetFixedColumnWidth(), rect.bottom + 1, m_LogicalPageSize.width(), m_LogicalPageSize.height()),
                     RGB(255, 255, 255));

  // Footer.
  pInfo->m_rectDraw.bottom = m_nFooterHeight * charHeight;
  // Moves the origin so that logical y = 0 lies one footer height above the page's bottom.
  // m_rectDraw keeps top 0, with bottom now the footer height.
  SetWindowOrg(pDC, m_LogicalPageSize, -m_nLeftMargin * charWidth,
               m_nFooterHeight * charHeight - m_LogicalPageSize.height());
  PrintFooter(pDC, pInfo);

  pDC->SelectFont(oldFont);
  // Undoes the viewport and window changes made for this page, which were saved by
  // painter->save().
  painter->restore();
}

// The print font is dropped once printing ends; OnBeginPrinting builds it again for the next job.
void CGridCtrl::OnEndPrinting(GridDC*, CPrintInfo*) { m_fontPrint = QFont(); }

// Continues rect from its current right edge and updates it by reference, so a second call carries
// on after the first. It stops at the first cell whose right edge would pass m_nPageWidth.
void CGridCtrl::PrintFixedRowCells(int nStartColumn, int nStopColumn, int row, CRect& rect, GridDC* pDC) {
  for (int col = nStartColumn; col < nStopColumn; ++col) {
    rect.left = rect.right + 1;
    rect.right = rect.left + GetColumnWidth(col) - 1;
    if (rect.right > m_nPageWidth) break;
    if (CGridCellBase* cell = GetCell(row, col)) cell->PrintCell(pDC, row, col, rect);
  }
}

// Heading rows start at the fixed columns' left edge, so the page width is widened by the fixed
// width while they print and put back before returning.
void CGridCtrl::PrintColumnHeadings(GridDC* pDC, CPrintInfo*) {
  const QFont oldFont = pDC->SelectFont(m_fontPrint);
  // The heading columns share the width of this page's columns.
  m_nPageWidth += GetFixedColumnWidth();
  CRect rect;
  rect.bottom = -1;
  for (int row = 0; row < m_nFixedRows; ++row) {
    rect.top = rect.bottom + 1;
    rect.bottom = rect.top + GetRowHeight(row) - 1;
    rect.right = -1;
    // On a later strip the fixed columns print first, followed directly by the strip's first
    // column; on the first strip everything runs from column 0.
    if (m_nPrintColumn > m_nFixedCols) {
      PrintFixedRowCells(0, m_nFixedCols, row, rect, pDC);
      PrintFixedRowCells(m_nPrintColumn, m_nCols, row, rect, pDC);
    } else {
      PrintFixedRowCells(0, m_nCols, row, rect, pDC);
    }
  }
  m_nPageWidth -= GetFixedColumnWidth();
  pDC->SelectFont(oldFont);
}

// Goes column by column down the same rows the cell loop prints, with the same skip and stop
// rules, so the headings line up with the cells. m_nCurrPrintRow must already be set by OnPrint.
void CGridCtrl::PrintRowHeadings(GridDC* pDC, CPrintInfo*) {
  const QFont oldFont = pDC->SelectFont(m_fontPrint);
  CRect rect;
  rect.right = -1;
  for (int col = 0; col < m_nFixedCols; ++col) {
    rect.left = rect.right + 1;
    rect.right = rect.left + GetColumnWidth(col) - 1;
    rect.bottom = -1;
    int printedHeight = 0;
    for (int row = m_nCurrPrintRow; row < m_nRows; ++row) {
      if (GetRowHeight(row) <= 0) continue;
      if (printedHeight + GetRowHeight(row) > m_nPageHeight) break;
      printedHeight += GetRowHeight(row);
      rect.top = rect.bottom + 1;
      rect.bottom = rect.top + GetRowHeight(row) - 1;
      if (CGridCellBase* cell = GetCell(row, col)) cell->PrintCell(pDC, row, col, rect);
      // Grid-line modes 1 and 3 draw horizontal rules: one above the first printed row and one
      // under each row, each one unit outside the inclusive rectangle.
      if (m_nGridLines == 1 || m_nGridLines == 3) {
        if (row == m_nCurrPrintRow) {
          pDC->MoveTo(rect.left - 1, rect.top - 1);
          pDC->LineTo(rect.right + 1, rect.top - 1);
        }
        pDC->MoveTo(rect.left - 1, rect.bottom + 1);
        pDC->LineTo(rect.right + 1, rect.bottom + 1);
      }
    }
    // Modes 2 and 3 draw vertical rules, one left of the first column and one right of each
    // column, from y = -1 down to the last printed row's bottom.
    if (m_nGridLines == 2 || m_nGridLines == 3) {
      if (col == 0) {
        pDC->MoveTo(rect.left - 1, -1);
        pDC->LineTo(rect.left - 1, rect.bottom + 1);
      }
      pDC->MoveTo(rect.right + 1, -1);
      pDC->LineTo(rect.right + 1, rect.bottom + 1);
    }
  }
  pDC->SelectFont(oldFont);
}

// Draws the window title centred and the application's display name right-aligned, both bold
// within m_rectDraw. It then rules a line along the rectangle's bottom edge, and every pen and
// font it selects is put back afterwards.
void CGridCtrl::PrintHeader(GridDC* pDC, CPrintInfo* pInfo) {
  // The title of the nearest window above the grid that has one.
  QString title;
  // Climbs the parent chain until a title is found; with no titled ancestor the title stays empty
  // and is not drawn.
  for (QWidget* window = parentWidget(); window && title.isEmpty(); window = window->parentWidget())
    title = window->windowTitle();
  const QString appTitle = QApplication::applicationDisplayName();

  QFont bold = m_fontPrint;
  bold.setWeight(QFont::Bold);
  const QFont oldFont = pDC->SelectFont(bold);
  CRect rect = pInfo->m_rectDraw;
  if (!title.isEmpty()) pDC->DrawText(title.toStdString(), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (!appTitle.isEmpty())
    pDC->DrawText(appTitle.toStdString(), rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  const GridDC::Pen oldPen = pDC->SelectPen(GridDC::SolidPen(0));
  pDC->MoveTo(rect.left, rect.bottom);
  pDC->LineTo(rect.right, rect.bottom);
  pDC->SelectPen(oldPen);
  pDC->SelectFont(oldFont);
}

// Rules a line along the top of m_rectDraw, then writes "Page n of m" on the left and the current
// local date and time on the right, in bold. The pen, font and text colour are all restored.
void CGridCtrl::PrintFooter(GridDC* pDC, CPrintInfo* pInfo) {
  CRect rect = pInfo->m_rectDraw;
  const GridDC::Pen oldPen = pDC->SelectPen(GridDC::SolidPen(0));
  pDC->MoveTo(rect.left, rect.top);
  pDC->LineTo(rect.right, rect.top);
  pDC->SelectPen(oldPen);

  QFont bold = m_fontPrint;
  bold.setWeight(QFont::Bold);
  const QFont oldFont = pDC->SelectFont(bold);
  const COLORREF oldColor = pDC->SetTextColor(0);
  const std::string page = platform::Sprintf("Page %d of %d", pInfo->m_nCurPage, pInfo->m_nMaxPage);
  pDC->DrawText(page, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  char date[128] = {};
  const std::time_t now = std::time(nullptr);
  // %c gives the current locale's usual date-and-time text.
  std::strftime(date, sizeof date, "%c", std::localtime(&now));
  pDC->DrawText(date, rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldColor);
  pDC->SelectFont(oldFont);
}
