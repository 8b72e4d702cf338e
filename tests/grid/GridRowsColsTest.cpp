/*
 * Checks how CGridCtrl builds, resizes and tears down its rows and columns. It covers counts and
 * fixed counts, cell creation and the fixed-state bits stamped on cells, row insertion and
 * deletion, sizes and their sums, auto-sizing, and the scroll ranges that sizes drive. FailingGrid
 * overrides CreateCell so a test can make allocation throw std::bad_alloc after a set number of
 * cells, to see what a half-built change leaves behind. Tests that need real geometry or scroll
 * bars use ShownGrid from GridTestSupport.h; the rest work on a bare grid that is never shown.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include <new>

#include "GridTestSupport.h"
#include "grid/GridCtrl.h"
#include "platform/Host.h"

namespace {

// A grid whose cell allocation fails after a given number of cells.
class FailingGrid : public CGridCtrl {
 public:
  // Counts down once per created cell, and the call that finds it at 0 throws, so 1 lets exactly
  // one cell through. Negative values match neither branch and allow every cell.
  int cellsBeforeFailure = -1;  // -1: never
  CGridCellBase* CreateCell(int nRow, int nCol) override {
    // The throw comes before the base CreateCell runs, so no cell is made for the failing call.
    if (cellsBeforeFailure == 0) throw std::bad_alloc();
    if (cellsBeforeFailure > 0) --cellsBeforeFailure;
    return CGridCtrl::CreateCell(nRow, nCol);
  }
};

TEST(GridRowsColsTest, NewGridIsEmpty) {
  CGridCtrl grid;
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
  EXPECT_EQ(grid.GetFixedColumnCount(), 0);
  // (-1, -1) is the no-focus value throughout these tests.
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  // GetCell answers nullptr for positions outside the grid instead of failing.
  EXPECT_EQ(grid.GetCell(0, 0), nullptr);
}

TEST(GridRowsColsTest, NegativeCountsAreRefused) {
  CGridCtrl grid;
  grid.SetRowCount(3);
  grid.SetColumnCount(2);
  grid.SetFixedRowCount(1);
  grid.SetFixedColumnCount(1);
  // Each refused call returns false and leaves every count and cell as it was, as the checks below
  // show.
  EXPECT_FALSE(grid.SetRowCount(-1));
  EXPECT_FALSE(grid.SetColumnCount(-2));
  EXPECT_FALSE(grid.SetFixedRowCount(-1));
  EXPECT_FALSE(grid.SetFixedColumnCount(-1));
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetColumnCount(), 2);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  EXPECT_EQ(grid.GetFixedColumnCount(), 1);
  EXPECT_NE(grid.GetCell(2, 1), nullptr);
}

TEST(GridRowsColsTest, CountsBuildAndDestroyCells) {
  CGridCtrl grid;
  EXPECT_TRUE(grid.SetRowCount(2));
  EXPECT_TRUE(grid.SetColumnCount(3));
  // A fixed row count equal to the whole row count is accepted.
  EXPECT_TRUE(grid.SetFixedRowCount(2));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) ASSERT_NE(grid.GetCell(r, c), nullptr);
  // Positions one past the end or negative on either axis give nullptr.
  EXPECT_EQ(grid.GetCell(2, 0), nullptr);
  EXPECT_EQ(grid.GetCell(0, 3), nullptr);
  EXPECT_EQ(grid.GetCell(-1, 0), nullptr);
  EXPECT_EQ(grid.GetCell(0, -1), nullptr);

  // Fewer rows than fixed rows: the fixed count follows.
  EXPECT_TRUE(grid.SetRowCount(1));
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  // The surviving row's cell still carries the fixed-row bit.
  EXPECT_NE(grid.GetCell(0, 0)->IsFixedRow(), 0u);
  EXPECT_TRUE(grid.SetRowCount(0));
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
  EXPECT_EQ(grid.GetCell(0, 0), nullptr);

  // Added columns take the fixed-column default cell's width, added rows
  // the normal default cell's height.
  grid.SetRowCount(2);
  // The first argument picks the fixed-row default and the second the fixed-column one. The
  // fixed-column default's width, not the normal one's, sizes the column added below.
  grid.GetDefaultCell(false, true)->SetWidth(77);
  grid.GetDefaultCell(false, false)->SetHeight(19);
  grid.SetColumnCount(4);
  grid.SetRowCount(3);
  // Column 3 is the one added by SetColumnCount(4), and row 2 the one added by SetRowCount(3).
  EXPECT_EQ(grid.GetColumnWidth(3), 77);
  EXPECT_EQ(grid.GetRowHeight(2), 19);
  // Out-of-range size queries return -1 rather than a size.
  EXPECT_EQ(grid.GetColumnWidth(4), -1);
  EXPECT_EQ(grid.GetRowHeight(-1), -1);
}

TEST(GridRowsColsTest, FixedCountsStampTheCells) {
  CGridCtrl grid;
  // A fixed row on an empty grid creates the row.
  ASSERT_TRUE(grid.SetColumnCount(2));
  ASSERT_TRUE(grid.SetFixedColumnCount(1));
  ASSERT_TRUE(grid.SetFixedRowCount(1));
  EXPECT_EQ(grid.GetRowCount(), 1);
  // Cell (0,0) lies in both the fixed row and the fixed column, so it gets all three bits; (0,1)
  // gets only the row bits.
  EXPECT_EQ(grid.GetItemState(0, 0), UINT(kCellFixed | kCellFixedRow | kCellFixedCol));
  EXPECT_EQ(grid.GetItemState(0, 1), UINT(kCellFixed | kCellFixedRow));

  grid.SetRowCount(3);
  grid.SetColumnCount(3);
  // The colour and the modified bit on (1,2) show what turning a row fixed does to existing cells:
  // the colour goes back to kColorNotSet and the modified bit survives.
  grid.GetCell(1, 2)->SetBackClr(RGB(1, 1, 1));
  grid.SetItemState(1, 2, grid.GetItemState(1, 2) | kCellModified);
  ASSERT_TRUE(grid.SetFixedRowCount(2));
  EXPECT_EQ(grid.GetItemState(1, 2), UINT(kCellFixed | kCellFixedRow | kCellModified));
  EXPECT_EQ(grid.GetCell(1, 2)->GetBackClr(), kColorNotSet);
  EXPECT_EQ(grid.GetItemState(1, 0), UINT(kCellFixed | kCellFixedRow | kCellFixedCol));

  // Shrinking clears exactly the bits that stop applying: a heading-column
  // cell stays fixed; a cell whose bits were cleared meanwhile stays clear.
  grid.SetItemState(1, 1, kCellModified);
  ASSERT_TRUE(grid.SetFixedRowCount(1));
  // Row 1 leaves the fixed rows, but (1,0) is still in the fixed column, so kCellFixed stays along
  // with kCellFixedCol.
  EXPECT_EQ(grid.GetItemState(1, 0), UINT(kCellFixed | kCellFixedCol));
  // (1,1) was overwritten with kCellModified alone, so no fixed bit is left to clear and it stays
  // just modified.
  EXPECT_EQ(grid.GetItemState(1, 1), UINT(kCellModified));
  EXPECT_EQ(grid.GetItemState(1, 2), UINT(kCellModified));

  // Dropping the fixed column leaves (1,0), which had only column bits, at 0, while (0,0) keeps
  // its row bits.
  ASSERT_TRUE(grid.SetFixedColumnCount(0));
  EXPECT_EQ(grid.GetItemState(1, 0), 0u);
  EXPECT_EQ(grid.GetItemState(0, 0), UINT(kCellFixed | kCellFixedRow));
  // Two fixed columns stamp column 1 in every row, adding to the row bits already on (0,1).
  ASSERT_TRUE(grid.SetFixedColumnCount(2));
  EXPECT_EQ(grid.GetItemState(2, 1), UINT(kCellFixed | kCellFixedCol));
  EXPECT_EQ(grid.GetItemState(0, 1), UINT(kCellFixed | kCellFixedRow | kCellFixedCol));
}

TEST(GridRowsColsTest, InsertRowResults) {
  struct Case {
    const char* what;
    int rows, fixedRows, cols;
    int insertAt;
    int expected;
    int expectedRows;
  };
  // Each case builds the grid, inserts heading "h" at insertAt and expects the returned index (-1
  // when refused) and the row count after. With 3 rows and 1 fixed row, position 0 (a heading), 3
  // and 9 are refused. Any negative position appends as row 3, and 1 inserts before the first data
  // row.
  const Case cases[] = {
      {"among the headings", 3, 1, 2, 0, -1, 3},
      {"at the row count", 3, 1, 2, 3, -1, 3},
      {"past the end", 3, 1, 2, 9, -1, 3},
      {"append with -1", 3, 1, 2, -1, 3, 4},
      {"append with another negative", 3, 1, 2, -7, 3, 4},
      {"before a data row", 3, 1, 2, 1, 1, 4},
      {"into an empty grid", 0, 0, 0, -1, 0, 1},
      {"into an empty grid at 0", 0, 0, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGridCtrl grid;
    grid.SetRowCount(c.rows);
    grid.SetColumnCount(c.cols);
    grid.SetFixedRowCount(c.fixedRows);
    EXPECT_EQ(grid.InsertRow("h", c.insertAt), c.expected);
    EXPECT_EQ(grid.GetRowCount(), c.expectedRows);
    // On success the heading text lands in column 0 of the new row and marks it modified. The
    // empty-grid case therefore also needs a column to have been created.
    if (c.expected >= 0) {
      EXPECT_GE(grid.GetColumnCount(), 1);
      EXPECT_EQ(grid.GetItemText(c.expected, 0), "h");
      EXPECT_NE(grid.GetItemState(c.expected, 0) & kCellModified, 0u);
    }
  }
}

TEST(GridRowsColsTest, InsertedRowMovesLaterRowsWithTheirHeights) {
  CGridCtrl grid;
  grid.SetColumnCount(2);
  grid.SetRowCount(3);
  grid.SetFixedRowCount(1);
  grid.SetItemText(1, 1, "one");
  grid.SetItemText(2, 1, "two");
  grid.SetRowHeight(1, 31);
  grid.SetRowHeight(2, 32);
  // The fixed-row default height of 25 is what the empty heading inserted below should get.
  grid.GetDefaultCell(true, false)->SetHeight(25);

  // Inserting at 2 shifts old row 2 to row 3, taking its text and its height of 32 along.
  ASSERT_EQ(grid.InsertRow("", 2), 2);
  EXPECT_EQ(grid.GetItemText(1, 1), "one");
  EXPECT_EQ(grid.GetItemText(3, 1), "two");
  EXPECT_EQ(grid.GetRowHeight(1), 31);
  EXPECT_EQ(grid.GetRowHeight(3), 32);
  // An empty heading gives the fixed-row default height.
  EXPECT_EQ(grid.GetRowHeight(2), 25);

  // With no position the row is appended; a non-empty heading sizes the row to the text extent of
  // its column-0 cell.
  const int row = grid.InsertRow("测区");
  EXPECT_EQ(grid.GetRowHeight(row), grid.GetCell(row, 0)->GetTextExtent("测区").height());
}

TEST(GridRowsColsTest, DeleteRowAdjustsFixedRowsAndSelection) {
  CGridCtrl grid;
  grid.SetColumnCount(2);
  grid.SetRowCount(4);
  // Rows 0 and 1 are fixed, so deleting row 1 below removes a fixed row and the fixed count drops
  // to 1.
  grid.SetFixedRowCount(2);
  grid.SetItemText(3, 1, "last");
  // A selection and focus inside the surviving rows show that a row deletion clears both anyway.
  grid.SetSelectedRange(2, 1, 3, 1);
  grid.SetFocusCell(3, 1);

  // Row 4 is one past the end and -1 is negative: both are refused.
  EXPECT_FALSE(grid.DeleteRow(4));
  EXPECT_FALSE(grid.DeleteRow(-1));
  EXPECT_TRUE(grid.DeleteRow(1));
  EXPECT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  EXPECT_EQ(grid.GetItemText(2, 1), "last");
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  // A successful deletion marks the grid as changed.
  EXPECT_TRUE(grid.IsGridChanged());

  // RemoveAllCells resets the fixed counts to 0 as well as the counts.
  EXPECT_TRUE(grid.RemoveAllCells());
  EXPECT_EQ(grid.GetRowCount(), 0);
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(grid.GetFixedRowCount(), 0);
}

TEST(GridRowsColsTest, RunningOutOfMemoryLeavesAConsistentGrid) {
  // RecordingHost collects the messages shown to the user; ScopedHost makes it the host while the
  // test runs.
  platform::RecordingHost host;
  platform::ScopedHost scoped(host);
  FailingGrid grid;
  grid.SetColumnCount(3);
  grid.SetRowCount(2);
  grid.SetRowHeight(0, 11);
  grid.SetRowHeight(1, 12);
  grid.SetItemText(1, 2, "kept");

  // A failed insertion is -1, not a row index, and changes nothing.
  grid.cellsBeforeFailure = 1;
  EXPECT_EQ(grid.InsertRow("x", 1), -1);
  EXPECT_EQ(grid.GetRowCount(), 2);
  EXPECT_EQ(grid.GetRowHeight(0), 11);
  EXPECT_EQ(grid.GetRowHeight(1), 12);
  EXPECT_EQ(grid.GetItemText(1, 2), "kept");

  // Rows completely built before the failure stay.
  grid.cellsBeforeFailure = 4;
  EXPECT_FALSE(grid.SetRowCount(4));
  EXPECT_EQ(grid.GetRowCount(), 3);
  // Row 3 was not kept, so its height query is out of range.
  EXPECT_EQ(grid.GetRowHeight(3), -1);
  for (int c = 0; c < 3; ++c) EXPECT_NE(grid.GetCell(2, c), nullptr);

  // The column count never claims columns without cells.
  grid.cellsBeforeFailure = 2;
  EXPECT_FALSE(grid.SetColumnCount(5));
  EXPECT_EQ(grid.GetColumnCount(), 3);
  EXPECT_EQ(grid.GetColumnWidth(3), -1);
  EXPECT_EQ(grid.GetCell(0, 3), nullptr);
  EXPECT_EQ(grid.GetItemText(1, 2), "kept");

  grid.cellsBeforeFailure = -1;
  // With no limit the same widening succeeds and reaches the last row and column.
  EXPECT_TRUE(grid.SetColumnCount(5));
  EXPECT_NE(grid.GetCell(2, 4), nullptr);
  // Three messages are expected after the three failed calls above, the first being the
  // out-of-memory text.
  ASSERT_EQ(host.messages().size(), 3u);
  EXPECT_EQ(host.messages()[0].text, "Out of memory.");
}

TEST(GridRowsColsTest, SizesAreCheckedAndSummed) {
  CGridCtrl grid;
  grid.SetRowCount(3);
  grid.SetColumnCount(3);
  grid.SetFixedRowCount(1);
  grid.SetFixedColumnCount(2);
  // Sizes chosen so the sums below are easy to trace.
  const int heights[] = {11, 12, 13};
  const int widths[] = {21, 22, 23};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(grid.SetRowHeight(i, heights[i]));
    EXPECT_TRUE(grid.SetColumnWidth(i, widths[i]));
  }
  // A negative height, a column past the end and a negative row are all refused; row 1 keeps its
  // 12.
  EXPECT_FALSE(grid.SetRowHeight(1, -1));
  EXPECT_FALSE(grid.SetColumnWidth(3, 10));
  EXPECT_FALSE(grid.SetRowHeight(-1, 10));
  EXPECT_EQ(grid.GetRowHeight(1), 12);
  // Fixed sizes sum only the fixed rows or columns: one fixed row gives 11, and two fixed columns
  // give 21 + 22 = 43.
  EXPECT_EQ(grid.GetFixedRowHeight(), 11);
  EXPECT_EQ(grid.GetFixedColumnWidth(), 43);
  // Totals sum every row and column: 11 + 12 + 13 = 36 and 21 + 22 + 23 = 66.
  EXPECT_EQ(grid.GetTotalHeight(), 36);
  EXPECT_EQ(grid.GetTotalWidth(), 66);
  // Zero is a valid height, and the total then drops by 13 to 23.
  EXPECT_TRUE(grid.SetRowHeight(2, 0));
  EXPECT_EQ(grid.GetTotalHeight(), 23);
}

TEST(GridRowsColsTest, AutoSizeFitsContentsAndKeepsHiddenSizes) {
  ShownGrid shown;
  CGridCtrl* grid = shown.grid;
  shown.Build(3, 3, 1, 0);
  grid->SetItemText(0, 0, "a");
  grid->SetItemText(2, 0, "a much longer text");
  grid->SetItemText(1, 1, "hidden column text");
  grid->SetItemText(2, 2, "x");
  // Width 0 hides column 1 and height 0 hides row 2; AutoSize must leave both at 0.
  grid->SetColumnWidth(1, 0);
  grid->SetRowHeight(2, 0);
  grid->AutoSize();
  EXPECT_EQ(grid->GetColumnWidth(1), 0);
  EXPECT_EQ(grid->GetRowHeight(2), 0);
  // Row 2 is hidden: column 0 sizes to its widest visible cell.
  EXPECT_EQ(grid->GetColumnWidth(0), grid->GetCell(0, 0)->GetCellExtent(nullptr).width());
  EXPECT_EQ(grid->GetRowHeight(0), grid->GetCell(0, 0)->GetCellExtent(nullptr).height());

  // Giving row 2 a height again makes its long text count when column 0 is sized.
  grid->SetRowHeight(2, 20);
  EXPECT_TRUE(grid->AutoSizeColumn(0));
  EXPECT_EQ(grid->GetColumnWidth(0), grid->GetCell(2, 0)->GetCellExtent(nullptr).width());
  // Column 1 still has width 0, and column 3 is past the end: both return false.
  EXPECT_FALSE(grid->AutoSizeColumn(1));
  EXPECT_FALSE(grid->AutoSizeColumn(3));
  // Only the fixed rows measured: the long text in row 2 no longer counts.
  EXPECT_TRUE(grid->AutoSizeColumn(0, 1));
  EXPECT_EQ(grid->GetColumnWidth(0), grid->GetCell(0, 0)->GetCellExtent(nullptr).width());
  // Row 2 has a height now, so it can be auto-sized; row 5 does not exist.
  EXPECT_TRUE(grid->AutoSizeRow(2));
  EXPECT_EQ(grid->GetRowHeight(2), grid->GetCell(2, 0)->GetCellExtent(nullptr).height());
  EXPECT_FALSE(grid->AutoSizeRow(5));
}

TEST(GridRowsColsTest, ScrollRangesFollowTheSizes) {
  ShownGrid shown(300, 200);
  CGridCtrl* grid = shown.grid;
  // The client rect before any bar appears, used as the baseline for the shrinking checks.
  const CRect client = grid->GetClientRect();
  // Everything fits: no bars, ranges 0.
  shown.Build(5, 3, 1, 1, 20, 50);
  // Takes the first scroll bar child; in this fitting case it is hidden.
  EXPECT_FALSE(grid->findChildren<QScrollBar*>()[0]->isVisible());
  EXPECT_EQ(grid->GetScrollLimit(SB_VERT), 0);
  EXPECT_EQ(grid->GetScrollLimit(SB_HORZ), 0);
  EXPECT_EQ(grid->GetClientRect(), client);

  // Too many rows: a vertical bar takes room on the right; the last position
  // shows the last row at the bottom.
  shown.Build(30, 3, 1, 1, 20, 50);
  const CRect narrower = grid->GetClientRect();
  // The vertical bar takes GetScrollBarExtent pixels of width and none of the height.
  EXPECT_EQ(narrower.Width(), client.Width() - grid->GetScrollBarExtent());
  EXPECT_EQ(narrower.Height(), client.Height());
  // The limit is the height of the 29 scrolling rows (29 x 20 = 580) minus the room left below the
  // 20-pixel fixed row. At the limit the last row sits at the bottom edge.
  EXPECT_EQ(grid->GetScrollLimit(SB_VERT), 29 * 20 - (client.Height() - 20));
  EXPECT_EQ(grid->GetScrollLimit(SB_HORZ), 0);

  // Wide as well: both bars.
  shown.Build(30, 10, 1, 1, 20, 50);
  // The horizontal bar takes its extent from the height.
  EXPECT_EQ(grid->GetClientRect().Height(), client.Height() - grid->GetScrollBarExtent());
  // The horizontal limit is 9 scrolling columns x 50 = 450 minus the width left beside the
  // 50-pixel fixed column. That width was already narrowed by the vertical bar.
  EXPECT_EQ(grid->GetScrollLimit(SB_HORZ), 9 * 50 - (narrower.Width() - 50));

  // Back to fitting: both bars go.
  shown.Build(2, 2, 1, 1, 20, 50);
  EXPECT_EQ(grid->GetClientRect(), client);
}

TEST(GridRowsColsTest, VerticalBarOfTheStyleStaysDisabled) {
  // WS_VSCROLL in the style asks for a vertical bar from the start.
  ShownGrid shown(300, 200, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
  CGridCtrl* grid = shown.grid;
  shown.Build(3, 2, 1, 0);
  QScrollBar* vertical = nullptr;
  for (QScrollBar* bar : grid->findChildren<QScrollBar*>())
    if (bar->orientation() == Qt::Vertical) vertical = bar;
  ASSERT_NE(vertical, nullptr);
  // With 3 rows nothing needs scrolling, so the bar stays visible but disabled; 40 rows overflow
  // and enable it.
  EXPECT_TRUE(vertical->isVisible());
  EXPECT_FALSE(vertical->isEnabled());
  shown.Build(40, 2, 1, 0);
  EXPECT_TRUE(vertical->isEnabled());
}

}  // namespace
