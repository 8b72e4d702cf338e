/*
 * Tests the basic grid cell and the grid's default cells, one per fixed-row and fixed-column kind.
 * Covered: how format, margin and font fall back to the default cell of the cell's kind; the
 * read-only default cell; the state-bit getters; copying and reset; text measurement; printing;
 * and virtual mode, where the grid asks its parent for each cell's content. Most tests build a
 * CGridCtrl without showing it. The virtual-mode test uses a shown grid.
 */
#include "grid/GridCell.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "GridTestSupport.h"
#include "grid/GridDC.h"

namespace {

// The format that new cells and new default cells report: left-aligned, vertically centred, single
// line, no prefix and an end ellipsis.
constexpr UINT kDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

TEST(GridCellTest, CellFallsBackToTheDefaultCellOfItsKind) {
  CGridCtrl grid;
  grid.SetRowCount(3);
  grid.SetColumnCount(3);
  grid.SetFixedRowCount(1);
  grid.SetFixedColumnCount(1);
  // Each default cell gets a format and margin of its own.
  struct Kind {
    bool fixedRow, fixedCol;
    UINT format;
    int margin;
  };
  // Each kind gets a distinct format and margin, so a fallback to the wrong default cell shows up
  // as a mismatch.
  const Kind kinds[] = {{false, false, DT_RIGHT, 7}, {true, false, DT_CENTER, 8}, {false, true, DT_BOTTOM, 9},
                        {true, true, DT_WORDBREAK, 10}};
  for (const Kind& kind : kinds) {
    grid.GetDefaultCell(kind.fixedRow, kind.fixedCol)->SetFormat(kind.format);
    grid.GetDefaultCell(kind.fixedRow, kind.fixedCol)->SetMargin(kind.margin);
  }
  struct Case {
    int row, col;
    const Kind& kind;
  };
  // (2, 2) is an ordinary cell, (0, 2) is in the fixed row, (2, 0) is in the fixed column, and (0,
  // 0) is in both.
  const Case cases[] = {{2, 2, kinds[0]}, {0, 2, kinds[1]}, {2, 0, kinds[2]}, {0, 0, kinds[3]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.col);
    CGridCellBase* cell = grid.GetCell(c.row, c.col);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetDefaultCell(), grid.GetDefaultCell(c.kind.fixedRow, c.kind.fixedCol));
    // New cells hold the concrete format they were created with; -1 hands it back.
    EXPECT_EQ(cell->GetFormat(), kDefaultFormat);
    // kFormatDefault makes the cell read its format from its default cell, while an explicit value
    // such as 5 overrides that.
    cell->SetFormat(kFormatDefault);
    EXPECT_EQ(cell->GetFormat(), c.kind.format);
    cell->SetFormat(5);
    EXPECT_EQ(cell->GetFormat(), 5u);
    // The cell's margin was never set, so it reads through to the default cell until SetMargin(2).
    EXPECT_EQ(cell->GetMargin(), c.kind.margin);
    cell->SetMargin(2);
    EXPECT_EQ(cell->GetMargin(), 2);
    // Colours never fall back: "not set" is what the cell reports.
    EXPECT_EQ(cell->GetTextClr(), kColorNotSet);
    EXPECT_EQ(cell->GetBackClr(), kColorNotSet);
    EXPECT_EQ(cell->GetFont(), grid.GetDefaultCell(c.kind.fixedRow, c.kind.fixedCol)->GetFont());
    EXPECT_TRUE(cell->IsDefaultFont());
  }
}

// A cell with no grid has no default cell, so its getters return zero, null or empty. Draw refuses
// even before touching the null paint device.
TEST(GridCellTest, CellWithoutGridHasNoFallback) {
  CGridCell cell;
  EXPECT_EQ(cell.GetDefaultCell(), nullptr);
  EXPECT_EQ(cell.GetFormat(), 0u);
  EXPECT_EQ(cell.GetMargin(), 0);
  EXPECT_EQ(cell.GetFont(), nullptr);
  EXPECT_EQ(cell.GetText(), "");
  GridDC dc(static_cast<QPaintDevice*>(nullptr));
  EXPECT_FALSE(cell.Draw(&dc, 0, 0, CRect(0, 0, 10, 10)));
}

// The default cell ignores SetState and SetData. Its state always reads as just the read-only bit,
// and its data stays 0.
TEST(GridCellTest, DefaultCellIsReadOnlyAndKeepsNoStateOrData) {
  CGridDefaultCell cell;
  cell.SetState(kCellSelected | kCellFocused);
  cell.SetData(42);
  EXPECT_EQ(cell.GetState(), UINT(kCellReadOnly));
  EXPECT_EQ(cell.GetData(), 0);
  EXPECT_NE(cell.IsReadOnly(), 0u);
  EXPECT_EQ(cell.IsSelected(), 0u);
  EXPECT_EQ(cell.GetFormat(), kDefaultFormat);
}

// The getters return the masked bit rather than a bool, so only IsFocused equals 1. The bits run
// 0x01 to 0x80 in the order set.
TEST(GridCellTest, StateTestsReturnTheBitItself) {
  CGridCell cell;
  cell.SetState(kCellFocused | kCellSelected | kCellDropHighlighted | kCellReadOnly | kCellFixed | kCellFixedRow |
                kCellFixedCol | kCellModified);
  EXPECT_EQ(cell.IsFocused(), 0x01u);
  EXPECT_EQ(cell.IsSelected(), 0x02u);
  EXPECT_EQ(cell.IsDropHighlighted(), 0x04u);
  EXPECT_EQ(cell.IsReadOnly(), 0x08u);
  EXPECT_EQ(cell.IsFixed(), 0x10u);
  EXPECT_EQ(cell.IsFixedRow(), 0x20u);
  EXPECT_EQ(cell.IsFixedCol(), 0x40u);
  EXPECT_EQ(cell.IsModified(), 0x80u);
}

// The default cell derives its margin from one space, its width from a space, twelve X and a
// space, and its height from 1.5 line heights (a 20-pixel line gives 30). SetFont(nullptr) keeps
// the sizes and font it had.
TEST(GridCellTest, DefaultCellTakesItsSizesFromItsFont) {
  CGridDefaultCell cell;
  QFont font(QStringLiteral("WenQuanYi Micro Hei"), 14);
  cell.SetFont(&font);
  const QFontMetrics metrics(font);
  EXPECT_EQ(cell.GetMargin(), metrics.horizontalAdvance(QStringLiteral(" ")));
  EXPECT_EQ(cell.GetWidth(), metrics.horizontalAdvance(QStringLiteral(" XXXXXXXXXXXX ")));
  EXPECT_EQ(cell.GetHeight(), metrics.height() * 3 / 2);
  EXPECT_EQ(*cell.GetFontObject(), font);

  const int width = cell.GetWidth(), height = cell.GetHeight(), margin = cell.GetMargin();
  cell.SetFont(nullptr);
  EXPECT_EQ(cell.GetWidth(), width);
  EXPECT_EQ(cell.GetHeight(), height);
  EXPECT_EQ(cell.GetMargin(), margin);
  EXPECT_EQ(*cell.GetFont(), font);
}

// Assignment copies every property, including the grid pointer and the merge master.
TEST(GridCellTest, CopyTakesEveryPropertyAndMakesTheDefaultFormatConcrete) {
  CGridCtrl grid;
  grid.SetRowCount(2);
  grid.SetColumnCount(2);
  CGridCellBase* source = grid.GetCell(1, 1);
  source->SetFormat(kFormatDefault);
  source->SetText("abc");
  source->SetImage(3);
  source->SetData(77);
  source->SetState(kCellFixed | kCellFixedRow | kCellModified);
  source->SetBackClr(RGB(1, 2, 3));
  source->SetTextClr(RGB(4, 5, 6));
  const QFont font(QStringLiteral("WenQuanYi Micro Hei"), 20);
  source->SetFont(&font);
  source->SetMergedMasterCell(0, 0);

  CGridCell copy;
  copy = *source;
  EXPECT_EQ(copy.GetGrid(), &grid);
  EXPECT_EQ(copy.GetText(), "abc");
  EXPECT_EQ(copy.GetImage(), 3);
  EXPECT_EQ(copy.GetData(), 77);
  EXPECT_EQ(copy.GetState(), UINT(kCellFixed | kCellFixedRow | kCellModified));
  EXPECT_EQ(copy.GetBackClr(), RGB(1, 2, 3));
  EXPECT_EQ(copy.GetTextClr(), RGB(4, 5, 6));
  ASSERT_FALSE(copy.IsDefaultFont());
  EXPECT_EQ(*copy.GetFont(), font);
  EXPECT_TRUE(copy.IsMerged());
  EXPECT_EQ(copy.GetMergedMasterCell(), CCellID(0, 0));

  // The copy keeps the format it was given when the default cell changes.
  const UINT copiedFormat = copy.GetFormat();
  // The source's state includes kCellFixedRow, so its default cell is the fixed-row one. Only the
  // source follows the change, because the copy holds a concrete format.
  grid.GetDefaultCell(true, false)->SetFormat(DT_CENTER);
  EXPECT_EQ(source->GetFormat(), UINT(DT_CENTER));
  EXPECT_EQ(copy.GetFormat(), copiedFormat);
}

// Reset restores every field: empty text, zero state, no grid, image -1, no back colour, default
// font, and no merge (master and range both -1).
TEST(GridCellTest, ResetClearsTheCell) {
  CGridCtrl grid;
  CGridCell cell;
  cell.SetGrid(&grid);
  cell.SetText("x");
  cell.SetState(kCellSelected);
  cell.SetFormat(1);
  cell.SetMargin(4);
  cell.SetBackClr(0);
  const QFont font;
  cell.SetFont(&font);
  cell.SetMergedMasterCell(1, 1);
  cell.Reset();
  EXPECT_EQ(cell.GetText(), "");
  EXPECT_EQ(cell.GetState(), 0u);
  EXPECT_EQ(cell.GetGrid(), nullptr);
  EXPECT_EQ(cell.GetImage(), -1);
  EXPECT_EQ(cell.GetBackClr(), kColorNotSet);
  EXPECT_TRUE(cell.IsDefaultFont());
  EXPECT_FALSE(cell.IsMerged());
  EXPECT_EQ(cell.GetMergedMasterCell(), CCellID(-1, -1));
  EXPECT_EQ(cell.GetMergeRange(), GridCellRange(-1, -1, -1, -1));
}

// With null text the extent is the default cell's width and height. Otherwise it is the text size
// plus margins: with margin 3, width grows by 12 and height by 6.
TEST(GridCellTest, TextExtentAddsMarginsAndMeasuresTheWidestLine) {
  CGridCtrl grid;
  grid.SetRowCount(1);
  grid.SetColumnCount(1);
  CGridCellBase* cell = grid.GetCell(0, 0);
  const CGridDefaultCell* defaultCell = grid.GetDefaultCell(false, false);
  EXPECT_EQ(cell->GetTextExtent(nullptr), QSize(defaultCell->GetWidth(), defaultCell->GetHeight()));

  cell->SetMargin(3);
  const QFontMetrics metrics(*cell->GetFontObject(), grid.ClientArea());
  EXPECT_EQ(cell->GetTextExtent("abc"), QSize(metrics.horizontalAdvance(QStringLiteral("abc")) + 12, metrics.height() + 6));

  // With word break, the width comes from the widest line and the height from the line count, here
  // 2.
  cell->SetFormat(DT_WORDBREAK);
  EXPECT_EQ(cell->GetTextExtent("ab\nabcdefgh"),
            QSize(metrics.horizontalAdvance(QStringLiteral("abcdefgh")) + 12, 2 * metrics.height() + 6));
}

// Prints one cell into a white image through a printing GridDC. The fixed rows print green and
// other cells blue. Each case checks the black frame one pixel outside (10..190), the fill near
// the bottom-right corner where the text never reaches, and that some pixel has the expected text
// colour.
TEST(GridCellTest, PrintedCellsAreFramedAndColouredByThePrinter) {
  CGridCtrl grid;
  grid.SetRowCount(2);
  grid.SetColumnCount(2);
  grid.SetFixedRowCount(1);
  grid.SetFixedBackColor(RGB(0, 200, 0));
  grid.SetCellBackColor(RGB(0, 0, 200));
  const QFont big(QStringLiteral("WenQuanYi Micro Hei"), 30, QFont::Black);
  struct Case {
    const char* what;
    bool inColour;
    int numColors;
    int row;  // 0: a heading cell
    COLORREF back;
    COLORREF expectedFill;  // white: nothing filled
    COLORREF expectedText;
  };
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF text = RGB(200, 100, 50);
  // An own back colour equal to the grid's cell back colour prints no fill, and a heading with no
  // colour of its own takes the fixed back colour. Printing not in colour gives black text and no
  // fill.
  const Case cases[] = {
      {"two-colour printer, no back colour", true, 2, 1, kColorNotSet, white, RGB(60, 59, 5)},
      {"own back colour", true, 2, 1, RGB(200, 0, 0), RGB(200, 0, 0), text},
      {"back colour equal to the default", true, -1, 1, RGB(0, 0, 200), white, text},
      {"heading without its own colour", true, -1, 0, kColorNotSet, RGB(0, 200, 0), text},
      {"printing in black", false, -1, 1, RGB(200, 0, 0), white, RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.SetPrintInColour(c.inColour);
    grid.SetGridLines(0);
    CGridCellBase* cell = grid.GetCell(c.row, 1);
    cell->SetBackClr(c.back);
    cell->SetTextClr(text);
    cell->SetFont(&big);
    cell->SetText("W");
    cell->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without antialiasing, text pixels carry exactly the text colour the search looks for.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    GridDC dc(&painter, true, c.numColors);
    ASSERT_TRUE(cell->PrintCell(&dc, c.row, 1, CRect(10, 10, 190, 90)));
    painter.end();
    EXPECT_EQ(PixelColor(image, 9, 50), RGB(0, 0, 0));  // the frame one pixel outside
    EXPECT_EQ(PixelColor(image, 185, 85), c.expectedFill);
    bool textFound = false;
    for (int y = 10; y < 90 && !textFound; ++y)
      for (int x = 10; x < 100 && !textFound; ++x) textFound = PixelColor(image, x, y) == c.expectedText;
    EXPECT_TRUE(textFound);
  }
}

// In virtual mode, GetCell returns one shared cell that is refilled through GRIDN_GETDISPINFO with
// mask kItemAll on each call. A second call yields the same pointer with new text and the
// fixed-row bit. A row past the end gives null.
TEST(GridCellTest, VirtualModeServesOneCellAskedFromTheParent) {
  ShownGrid shown;
  CGridCtrl* grid = shown.grid;
  grid->SetVirtualMode(true);
  grid->SetRowCount(4);
  grid->SetColumnCount(3);
  grid->SetFixedRowCount(1);
  std::vector<std::pair<int, int>> asked;
  grid->SetNotifyHandler([&](NMHDR* header) -> LRESULT {
    if (header->code != GRIDN_GETDISPINFO) return 0;
    auto* info = static_cast<GridDispInfo*>(header);
    asked.emplace_back(info->item.row, info->item.col);
    EXPECT_EQ(info->item.mask, UINT(kItemAll));
    info->item.strText = std::to_string(info->item.row) + ":" + std::to_string(info->item.col);
    return 0;
  });
  CGridCellBase* first = grid->GetCell(1, 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetText(), "1:2");
  CGridCellBase* second = grid->GetCell(0, 1);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->GetText(), "0:1");
  EXPECT_NE(first->IsFixedRow(), 0u);
  EXPECT_EQ(grid->GetCell(4, 0), nullptr);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 2}, {0, 1}}));
  // Cells are not stored in virtual mode.
  EXPECT_FALSE(grid->SetItemText(1, 1, "x"));
  EXPECT_FALSE(grid->SetCell(1, 1, nullptr));

  // Once a callback is set, it serves the text with its parameter 9, and the parent is not asked
  // again: asked stays at 2.
  grid->SetCallbackFunc(
      [](GridDispInfo* info, LPARAM param) {
        info->item.strText = "cb" + std::to_string(param);
        return true;
      },
      9);
  EXPECT_EQ(grid->GetCell(2, 2)->GetText(), "cb9");
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
