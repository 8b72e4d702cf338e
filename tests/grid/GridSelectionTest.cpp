/*
 * Checks focus and selection in CGridCtrl: how the focus cell and selected ranges are kept out of
 * fixed rows and columns, and how they are replaced, cleared or disabled. It also covers how the
 * row-select modes and count changes affect them. Every test runs on the 5 x 4 fixture grid with
 * one fixed row and column. SelectedCells reads each cell's kCellSelected bit to compare against
 * what GetSelectedCount and GetSelectionBounds report.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"

namespace {

// 5 rows x 4 columns with one fixed row and one fixed column.
class SelectionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetRowCount(5);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
  }
  // Scans row by row, so cells come out in row-major order, as the expected vectors list them.
  std::vector<CCellID> SelectedCells() const {
    std::vector<CCellID> cells;
    for (int r = 0; r < grid.GetRowCount(); ++r)
      for (int c = 0; c < grid.GetColumnCount(); ++c)
        if (grid.GetItemState(r, c) & kCellSelected) cells.emplace_back(r, c);
    return cells;
  }
  CGridCtrl grid;
};

TEST_F(SelectionFixture, FocusNeverFallsOnAHeading) {
  // SetFocusCell returns the previous focus cell. A heading position is moved to the first data
  // row and column, so (0,0) becomes (1,1) and (3,0) becomes (3,1).
  EXPECT_EQ(grid.SetFocusCell(0, 0), CCellID(-1, -1));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
  EXPECT_NE(grid.GetItemState(1, 1) & kCellFocused, 0u);
  EXPECT_EQ(grid.SetFocusCell(3, 0), CCellID(1, 1));
  EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 1));
  EXPECT_EQ(grid.GetItemState(1, 1) & kCellFocused, 0u);

  // (-1,-1) removes the focus and clears the old cell's focus bit; a second call reports that
  // there was none.
  EXPECT_EQ(grid.SetFocusCell(-1, -1), CCellID(3, 1));
  EXPECT_EQ(grid.GetItemState(3, 1) & kCellFocused, 0u);
  EXPECT_EQ(grid.SetFocusCell(-1, -1), CCellID(-1, -1));
}

TEST_F(SelectionFixture, LosingTheFocusClearsOnlyTheFocusBit) {
  grid.SetFocusCell(2, 2);
  // The focus cell's state was rewritten without its focus bit meanwhile:
  // moving the focus must leave the other bits alone.
  grid.SetItemState(2, 2, kCellModified);
  grid.SetFocusCell(3, 3);
  EXPECT_EQ(grid.GetItemState(2, 2), UINT(kCellModified));
  grid.SetItemState(3, 3, kCellFocused | kCellReadOnly);
  grid.SetFocusCell(-1, -1);
  EXPECT_EQ(grid.GetItemState(3, 3), UINT(kCellReadOnly));
}

TEST_F(SelectionFixture, RangeBoundsAreRaisedOutOfTheHeadings) {
  // (0,0)-(2,2) starts inside the headings; both lower bounds rise to 1, leaving a 2 x 2 block.
  grid.SetSelectedRange(0, 0, 2, 2, false, true);
  EXPECT_EQ(SelectedCells(), (std::vector<CCellID>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
  EXPECT_EQ(grid.GetSelectedCount(), 4);
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(1, 1, 2, 2));

  // Deselecting part of it keeps the rest.
  grid.SetSelectedRange(2, 2, 2, 2, false, false);
  EXPECT_EQ(SelectedCells(), (std::vector<CCellID>{{1, 1}, {1, 2}, {2, 1}}));

  // A new range replaces the old selection.
  grid.SetSelectedRange(3, 3, 4, 3, false, true);
  EXPECT_EQ(SelectedCells(), (std::vector<CCellID>{{3, 3}, {4, 3}}));
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(3, 3, 4, 3));
}

TEST_F(SelectionFixture, RangeBeyondTheGridOnlyDeselects) {
  // The second range reaches row 5, outside the 5-row grid, so nothing is selected and the earlier
  // selection is gone too.
  grid.SetSelectedRange(1, 1, 2, 2);
  grid.SetSelectedRange(1, 1, 5, 2);
  EXPECT_TRUE(SelectedCells().empty());
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  // Empty bounds run from the row and column counts down to -1.
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(5, 4, -1, -1));
}

TEST_F(SelectionFixture, SelectAllRowsAndCells) {
  grid.SelectAll();
  // SelectAll leaves out the headings: rows 1-4 by columns 1-3, so 4 x 3 = 12 cells.
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(1, 1, 4, 3));
  EXPECT_EQ(grid.GetSelectedCount(), 12);

  grid.SetFocusCell(2, 2);
  grid.SetMouseMode(CGridCtrl::MOUSE_SELECT_CELLS);
  grid.SelectCellsTo(CCellID(3, 3));  // anchor (-1, -1): nothing but the old selection goes
  EXPECT_EQ(grid.GetSelectedCount(), 0);

  grid.SetSelectedRange(2, 2, 2, 2);
  // ResetSelectedRange clears the focus cell as well as the selection.
  grid.ResetSelectedRange();
  EXPECT_TRUE(SelectedCells().empty());
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
}

TEST_F(SelectionFixture, SingleRowModeSelectsExactlyTheClickedRow) {
  grid.SetRowSelectMode(true);
  grid.SetSingleRowOnly(true);
  // In row-select mode a click on (3,2) selects only data columns 1-3 of row 3.
  grid.SelectRowsTo(CCellID(3, 2));
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(3, 1, 3, 3));
  grid.SelectRowsTo(CCellID(2, 1));
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(2, 1, 2, 3));
  EXPECT_EQ(grid.GetSelectedCount(), 3);
  // A heading row selects nothing.
  grid.SelectRowsTo(CCellID(0, 1));
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(2, 1, 2, 3));
}

TEST_F(SelectionFixture, DisabledSelectionSelectsNothingButFocusStillClears) {
  grid.SetSelectedRange(1, 1, 1, 1);
  grid.SetFocusCell(2, 2);
  // Turning selection off drops the selection and the focus at once; the range and select-all
  // calls that follow select nothing. ResetSelectedRange still clears the focus.
  grid.EnableSelection(false);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  grid.SetSelectedRange(1, 1, 3, 3);
  grid.SelectAll();
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_FALSE(grid.IsCellSelected(1, 1));
  grid.SetFocusCell(2, 2);
  grid.ResetSelectedRange();
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
}

TEST_F(SelectionFixture, CountChangesClearFocusOutsideTheGrid) {
  // Focus in row 4 or column 3 falls outside the grid once it shrinks to 4 rows or 3 columns, so
  // it is cleared.
  grid.SetFocusCell(4, 3);
  grid.SetRowCount(4);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  grid.SetFocusCell(3, 3);
  grid.SetColumnCount(3);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
}

}  // namespace
