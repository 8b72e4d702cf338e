/*
 * Tests how the grid turns rows and columns into client-pixel rectangles and back, with and
 * without a scroll position. The fixture builds a 30 by 12 grid with two fixed rows and one fixed
 * column, widens column 0 to 40, and rebuilds the scroll ranges before any test scrolls. Tests
 * move the view with SetScrollPosition, OnVScroll, OnHScroll or ScrollCellIntoView. They then
 * check rectangles, hit tests, the top-left scroll cell and visibility against pixel positions
 * worked out from those sizes.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"

namespace {

// 2 fixed rows of 20 pixels, 1 fixed column of 40, then data rows of 20 and
// data columns of 50; 30 rows and 12 columns, so the view scrolls both ways.
class GeometryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.Build(30, 12, 2, 1, 20, 50);
    grid = shown.grid;
    grid->SetColumnWidth(0, 40);
    // Rebuilds the scroll ranges from the sizes just set; tests that change a width or height
    // again call it before scrolling.
    grid->ResetScrollBars();
  }
  ShownGrid shown{300, 200};
  CGridCtrl* grid = nullptr;
};

// Rectangles include both edges: cell (3, 2) starts at x 40 + 50 = 90 and y 3 * 20 = 60, and ends
// at 139 and 79, the last pixels it covers.
TEST_F(GeometryFixture, CellRectanglesWithAScrollPosition) {
  struct Case {
    int row, col;
    CRect expected;
  };
  // Unscrolled.
  const Case unscrolled[] = {
      {0, 0, CRect(0, 0, 39, 19)},
      {1, 0, CRect(0, 20, 39, 39)},
      {0, 1, CRect(40, 0, 89, 19)},
      {2, 1, CRect(40, 40, 89, 59)},
      {3, 2, CRect(90, 60, 139, 79)},
  };
  for (const Case& c : unscrolled) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    CRect rect;
    ASSERT_TRUE(grid->GetCellRect(c.row, c.col, rect));
    EXPECT_EQ(rect, c.expected);
  }
  // Two columns and three rows scrolled away: headings stay, data moves; the
  // cells scrolled off lie left of and above the fixed cells.
  grid->SetScrollPosition(SB_HORZ, 100);
  grid->SetScrollPosition(SB_VERT, 60);
  EXPECT_EQ(grid->GetTopLeftScrollCell(), CCellID(5, 3));
  // Cell (2, 1) still gets a rectangle while scrolled off: its unscrolled x 40 less 100 gives -60,
  // its y 40 less 60 gives -20.
  const Case scrolled[] = {
      {0, 0, CRect(0, 0, 39, 19)},
      {0, 3, CRect(40, 0, 89, 19)},
      {5, 0, CRect(0, 40, 39, 59)},
      {5, 3, CRect(40, 40, 89, 59)},
      {6, 4, CRect(90, 60, 139, 79)},
      {2, 1, CRect(-60, -20, -11, -1)},
  };
  for (const Case& c : scrolled) {
    SCOPED_TRACE(testing::Message() << "scrolled " << c.row << "," << c.col);
    CRect rect;
    ASSERT_TRUE(grid->GetCellRect(c.row, c.col, rect));
    EXPECT_EQ(rect, c.expected);
  }
  QPoint topLeft;
  ASSERT_TRUE(grid->GetCellTopLeft(2, 1, topLeft));
  EXPECT_LT(topLeft.x(), 0);
  EXPECT_FALSE(grid->IsCellVisible(2, 1));
  // Row 6 is on screen, but column 2 is scrolled away, so the cell does not count as visible.
  EXPECT_FALSE(grid->IsCellVisible(6, 2));
  EXPECT_TRUE(grid->IsCellVisible(5, 3));
  EXPECT_TRUE(grid->IsCellVisible(0, 0));
  CRect outside;
  // Row 30 is one past the last of the 30 rows, so there is no rectangle.
  EXPECT_FALSE(grid->GetCellRect(30, 0, outside));
  // The point is made relative to the cell's top-left, (95, 70) less (90, 60) giving (5, 10); a
  // cell with no rectangle gives (0, 0).
  EXPECT_EQ(grid->GetPointInCell(6, 4, QPoint(95, 70)), QPoint(5, 10));
  EXPECT_EQ(grid->GetPointInCell(30, 4, QPoint(95, 70)), QPoint(0, 0));
  CRect range;
  ASSERT_TRUE(grid->GetRangeRect(GridCellRange(5, 3, 6, 4), range));
  EXPECT_EQ(range, CRect(40, 40, 139, 79));
}

// Each axis is resolved separately. A fixed row or column gives -1 when includeFixed is false. So
// does a point left of or above the client area, or past the last column: column 11 ends at 40 + 8
// * 50 + 49 = 489 when scrolled by 100.
TEST_F(GeometryFixture, HitTestWithAndWithoutFixedCells) {
  grid->SetScrollPosition(SB_HORZ, 100);
  grid->SetScrollPosition(SB_VERT, 60);
  struct Case {
    QPoint point;
    bool includeFixed;
    CCellID expected;
  };
  const Case cases[] = {
      {QPoint(0, 0), true, CCellID(0, 0)},
      {QPoint(39, 19), true, CCellID(0, 0)},
      {QPoint(40, 20), true, CCellID(1, 3)},
      {QPoint(40, 40), true, CCellID(5, 3)},
      {QPoint(89, 59), true, CCellID(5, 3)},
      {QPoint(90, 60), true, CCellID(6, 4)},
      {QPoint(10, 45), true, CCellID(5, 0)},
      {QPoint(10, 45), false, CCellID(5, -1)},
      {QPoint(10, 10), false, CCellID(-1, -1)},
      {QPoint(-1, 45), true, CCellID(5, -1)},
      {QPoint(95, -1), true, CCellID(-1, 4)},
      {QPoint(40 + 9 * 50, 45), true, CCellID(5, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y() << " fixed " << c.includeFixed);
    EXPECT_EQ(grid->HitTestCell(c.point, c.includeFixed), c.expected);
  }
}

// Column 1 is 80 wide, so column 2 starts at 80 and column 3 at 130; any position from 1 to 80
// gives column 2 and 81 gives column 3.
TEST_F(GeometryFixture, TopLeftCellIsTheFirstStartingAtOrBeyondThePosition) {
  grid->SetColumnWidth(1, 80);
  grid->SetColumnWidth(2, 50);
  grid->ResetScrollBars();
  grid->SetScrollPosition(SB_HORZ, 1);
  EXPECT_EQ(grid->GetTopLeftScrollCell().col, 2);
  grid->SetScrollPosition(SB_HORZ, 80);
  EXPECT_EQ(grid->GetTopLeftScrollCell().col, 2);
  grid->SetScrollPosition(SB_HORZ, 81);
  EXPECT_EQ(grid->GetTopLeftScrollCell().col, 3);
  grid->SetScrollPosition(SB_HORZ, 0);
  EXPECT_EQ(grid->GetTopLeftScrollCell().col, 1);
}

// A partly shown last row or column counts: with a client 160 high, 2 + (160 - 41) / 20 = 7 is the
// last row listed.
TEST_F(GeometryFixture, VisibleRangeEndsAtTheClientEdgeOrTheLastCell) {
  const CRect client = grid->GetClientRect();
  CRect rect;
  const GridCellRange range = grid->GetVisibleScrollRange(&rect);
  EXPECT_EQ(range.nMinRow, 2);
  EXPECT_EQ(range.nMinCol, 1);
  EXPECT_EQ(range.nMaxRow, 2 + (client.Height() - 40 - 1) / 20);
  EXPECT_EQ(range.nMaxCol, 1 + (client.Width() - 40 - 1) / 50);
  EXPECT_EQ(rect, CRect(0, 0, client.right, client.bottom));

  // No scrollable rows at all: an invalid range from the row count.
  grid->SetRowCount(2);
  const GridCellRange none = grid->GetVisibleScrollRange(&rect);
  EXPECT_EQ(none.nMinRow, 2);
  EXPECT_EQ(none.nMaxRow, 1);
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(rect.bottom, 40);
  EXPECT_EQ(grid->HitTestCell(QPoint(50, 50), false), CCellID(-1, -1));
}

// Row 2 has no height, so one line down passes over it and moves by row 3's 35 pixels, making row
// 4 the top-left row.
TEST_F(GeometryFixture, LineScrollingStepsByRowsAndStopsAtTheEnd) {
  grid->SetRowHeight(2, 0);
  grid->SetRowHeight(3, 35);
  grid->ResetScrollBars();
  grid->OnVScroll(SB_LINEDOWN);
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 35);  // the hidden row is passed over
  EXPECT_EQ(grid->GetTopLeftScrollCell().row, 4);
  grid->OnVScroll(SB_LINEUP);
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
  grid->OnHScroll(SB_LINERIGHT);
  EXPECT_EQ(grid->GetScrollPos32(SB_HORZ), 50);
  // A page to the right adds the client width less the 40-pixel fixed column, capped at the scroll
  // limit.
  grid->OnHScroll(SB_PAGERIGHT);
  EXPECT_EQ(grid->GetScrollPos32(SB_HORZ), std::min(grid->GetScrollLimit(SB_HORZ), 50 + grid->GetClientRect().Width() - 40));

  grid->OnVScroll(SB_BOTTOM);
  const int limit = grid->GetScrollLimit(SB_VERT);
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), limit);
  const CCellID topLeft = grid->GetTopLeftScrollCell();
  // At the limit, further line and page steps leave both the position and the top-left cell
  // unchanged.
  grid->OnVScroll(SB_LINEDOWN);
  grid->OnVScroll(SB_PAGEDOWN);
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), limit);
  EXPECT_EQ(grid->GetTopLeftScrollCell(), topLeft);
  grid->OnVScroll(SB_TOP);
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

TEST_F(GeometryFixture, ScrollCellIntoViewCountsHiddenColumnsWithoutScrolling) {
  const GridCellRange visible = grid->GetVisibleScrollRange();
  const int target = visible.nMaxCol + 4;
  // Two zero-width columns lie between the visible range and the target.
  grid->SetColumnWidth(visible.nMaxCol + 1, 0);
  grid->SetColumnWidth(visible.nMaxCol + 2, 0);
  grid->ResetScrollBars();
  grid->ScrollCellIntoView(5, target);
  // Two line steps for the two shown columns in between, then as many as the
  // target still needs to show completely.
  EXPECT_TRUE(grid->IsCellVisible(5, target));
  CRect rect;
  ASSERT_TRUE(grid->GetCellRect(5, target, rect));
  EXPECT_LE(rect.right, grid->GetClientRect().right);
  EXPECT_EQ(grid->GetScrollPos32(SB_HORZ) % 50, 0);
  // The view lands on a column boundary rather than part-way into a column.
  EXPECT_EQ(grid->GetTopLeftScrollCell().col, 1 + grid->GetScrollPos32(SB_HORZ) / 50);

  // Column 1 lies left of the current view, so this call scrolls back horizontally as well as down
  // to the last row.
  grid->ScrollCellIntoView(29, 1);
  EXPECT_TRUE(grid->IsCellVisible(29, 1));
  EXPECT_EQ(grid->GetTopLeftScrollCell().col, 1);
}

TEST(GridGeometryTest, ScrollCellIntoViewEndsWhenTheViewCannotMove) {
  // Squeezed below its headings, the grid keeps the scroll range it had when
  // it was larger: the view stops at that range's end with the cell still
  // below it, and the call must return.
  ShownGrid shown(300, 200);
  shown.Build(12, 5, 2, 1, 20, 50);
  CGridCtrl* grid = shown.grid;
  const int limit = grid->GetScrollLimit(SB_VERT);
  ASSERT_GT(limit, 0);
  // The new client area ends above the 40 pixels of fixed rows, so no data row can show at any
  // scroll position.
  grid->resize(120, 30);
  ASSERT_LT(grid->GetClientRect().bottom, grid->GetFixedRowHeight());
  grid->ScrollCellIntoView(11, 3);
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), limit);
  EXPECT_FALSE(grid->IsCellVisible(11, 3));
}

}  // namespace
