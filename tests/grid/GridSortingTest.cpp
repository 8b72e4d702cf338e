/*
 * Checks row sorting in CGridCtrl. Whole rows, heights included, move under a column's order, and
 * text compares byte by byte. A caller's compare function replaces the default, and the sort
 * column and direction react to edits and heading clicks. The fixture's Fill writes one data row
 * per key below a heading row: heading "h" plus the key, the key itself, "v" plus the key, and a
 * height of 10 + index. Each later check can then tell whether a row stayed whole.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GridTestSupport.h"

namespace {

// One fixed row and column; column 1 holds the keys, column 0 the row
// headings, and each row has its own height.
class SortFixture : public ::testing::Test {
 protected:
  void Fill(const std::vector<std::string>& keys) {
    // One extra row for the fixed heading row, so data rows start at 1.
    grid.SetRowCount(static_cast<int>(keys.size()) + 1);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
      grid.SetItemText(i + 1, 0, "h" + keys[i]);
      grid.SetItemText(i + 1, 1, keys[i]);
      grid.SetItemText(i + 1, 2, "v" + keys[i]);
      grid.SetRowHeight(i + 1, 10 + i);
    }
  }
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    // Starts at 1 to skip the heading row.
    for (int r = 1; r < grid.GetRowCount(); ++r) texts.push_back(grid.GetItemText(r, col));
    return texts;
  }
  CGridCtrl grid;
};

TEST_F(SortFixture, RowsMoveWholeInEitherDirection) {
  Fill({"B", "A", "C"});
  ASSERT_TRUE(grid.SortByColumn(1, true));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"hA", "hB", "hC"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"vA", "vB", "vC"}));
  // Key A was second in Fill (height 11) and B first (height 10). After the sort, row 1 holds A
  // and row 2 holds B, each with its own height.
  EXPECT_EQ(grid.GetRowHeight(1), 11);
  EXPECT_EQ(grid.GetRowHeight(2), 10);
  EXPECT_EQ(grid.GetSortColumn(), 1);
  EXPECT_TRUE(grid.GetSortAscending());

  ASSERT_TRUE(grid.SortByColumn(1, false));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"hC", "hB", "hA"}));
  EXPECT_FALSE(grid.GetSortAscending());
  // The heading row takes no part in the sort and keeps its empty text.
  EXPECT_EQ(grid.GetItemText(0, 1), "");
}

TEST_F(SortFixture, TextsCompareByteByByte) {
  Fill({"9", "a", "10", "B", "测", "A1", "Z"});
  ASSERT_TRUE(grid.SortByColumn(1));
  // Plain byte order puts digits before capitals before lower case, so "10" precedes "9" and "A1"
  // precedes "B". The multi-byte UTF-8 character comes last.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"10", "9", "A1", "B", "Z", "a", "测"}));
}

TEST_F(SortFixture, ManyRowsWithEqualKeysSortCompletely) {
  std::vector<std::string> keys;
  // (i * 37) % 11 yields only 11 distinct keys over 60 rows, so many rows share a key.
  for (int i = 0; i < 60; ++i) keys.push_back(std::to_string((i * 37) % 11));
  Fill(keys);
  ASSERT_TRUE(grid.SortByColumn(1, false));
  const std::vector<std::string> sorted = Column(1);
  // Reverse iterators check for descending order.
  EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));
  // Every row kept its own cells together.
  for (int r = 1; r < grid.GetRowCount(); ++r) EXPECT_EQ("v" + grid.GetItemText(r, 1), grid.GetItemText(r, 2));
}

TEST_F(SortFixture, NothingToSortStillSetsTheMarkAndClearsTheSelection) {
  Fill({"only"});
  grid.SetSelectedRange(1, 1, 1, 2);
  grid.SetFocusCell(1, 1);
  // A single data row returns false, yet the sort column becomes 2 and the selection and focus are
  // cleared. Column 3 is past the end and changes nothing.
  EXPECT_FALSE(grid.SortByColumn(2));
  EXPECT_EQ(grid.GetSortColumn(), 2);
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  EXPECT_FALSE(grid.SortByColumn(3));
  EXPECT_EQ(Column(1), std::vector<std::string>{"only"});
}

TEST_F(SortFixture, ChangesInTheSortedColumnTakeTheMarkAway) {
  Fill({"b", "a"});
  grid.SortByColumn(1);
  grid.SetItemText(1, 2, "other column");
  EXPECT_EQ(grid.GetSortColumn(), 1);
  grid.SetItemText(2, 1, "sorted column");
  // Only an edit in the sorted column resets the sort column to -1.
  EXPECT_EQ(grid.GetSortColumn(), -1);
}

// Orders cells by text length; the LPARAM is unused.
int ByLength(const CGridCellBase* a, const CGridCellBase* b, LPARAM) {
  return static_cast<int>(a->GetText().size()) - static_cast<int>(b->GetText().size());
}

TEST_F(SortFixture, ACompareFunctionOfTheCallersOrdersTheRows) {
  Fill({"ccc", "a", "bb"});
  ASSERT_TRUE(grid.SortByColumnWith(&ByLength, 1, true));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "bb", "ccc"}));
  grid.SetCompareFunction(&ByLength);
  ASSERT_TRUE(grid.SortByColumn(1, false));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"ccc", "bb", "a"}));
}

TEST(GridSortingTest, HeadingClickSortsWhenAskedTo) {
  ShownGrid shown;
  shown.Build(4, 2, 1, 0, 20, 60);
  CGridCtrl* grid = shown.grid;
  grid->SetItemText(1, 1, "b");
  grid->SetItemText(2, 1, "c");
  grid->SetItemText(3, 1, "a");
  // With 60-pixel columns and a 20-pixel heading row, (70,5) falls on heading cell (0,1).
  grid->OnLButtonDown(0, QPoint(70, 5));
  grid->OnLButtonUp(0, QPoint(70, 5));
  // Heading-click sorting is off by default, so the order stays b, c, a.
  EXPECT_EQ(grid->GetItemText(1, 1), "b");
  grid->SetSortOnHeadingClick(true);
  grid->OnLButtonDown(0, QPoint(70, 5));
  grid->OnLButtonUp(0, QPoint(70, 5));
  EXPECT_EQ(grid->GetItemText(1, 1), "a");
  // A second click on the same heading reverses the order.
  grid->OnLButtonDown(0, QPoint(70, 5));
  grid->OnLButtonUp(0, QPoint(70, 5));
  EXPECT_EQ(grid->GetItemText(1, 1), "c");
  EXPECT_FALSE(grid->GetSortAscending());
}

}  // namespace
