/*
 * Tests the check-box grid cell: where its box sits in the cell, which clicks toggle it, how it
 * narrows the text rectangle and widens its extent, what SetCheck returns, and copying a plain
 * cell into it. The fixture turns cell (1, 1) of a shown grid into a check cell with margin 4,
 * then grabs once so the cell knows its rectangle. The side of the box is always the grid's
 * scroll-bar extent.
 */
#include "grid/GridCellCheck.h"

#include <gtest/gtest.h>

#include "GridTestSupport.h"

namespace {

// A shown grid whose cell (1, 1) is a check cell, drawn once so that it
// knows its rectangle.
class CheckCellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.Build(3, 3, 1, 1, 30, 80);
    ASSERT_TRUE(shown.grid->SetCellType<CGridCellCheck>(1, 1));
    check = dynamic_cast<CGridCellCheck*>(shown.grid->GetCell(1, 1));
    ASSERT_NE(check, nullptr);
    check->SetMargin(4);
    shown.Grab();
    ASSERT_TRUE(shown.grid->GetCellRect(1, 1, cellRect));
  }

  ShownGrid shown;
  CGridCellCheck* check = nullptr;
  CRect cellRect;
};

TEST_F(CheckCellFixture, ClickTogglesOnlyInsideTheBoxOfAnEditableCell) {
  const int b = shown.grid->GetScrollBarExtent();
  const CRect box = check->GetCheckBoxRect();
  // The box is the cell's top-left corner moved in by the margin, with side b. For example, a cell
  // at (80, 30) with b = 16 gives (84, 34, 100, 50).
  EXPECT_EQ(box, CRect(cellRect.left + 4, cellRect.top + 4, cellRect.left + 4 + b, cellRect.top + 4 + b));
  struct Case {
    const char* what;
    QPoint point;  // relative to the cell
    bool editable;
    bool readOnly;
    bool toggles;
  };
  // (4, 4) is the first box pixel and (3+b, 3+b) the last, since right and bottom are exclusive.
  // (4+b, 10) is one pixel past the box.
  const Case cases[] = {
      {"box top-left pixel", QPoint(4, 4), true, false, true},
      {"box last pixel", QPoint(3 + b, 3 + b), true, false, true},
      {"just right of the box", QPoint(4 + b, 10), true, false, false},
      {"on the text", QPoint(60, 10), true, false, false},
      {"in the margin above", QPoint(10, 2), true, false, false},
      {"grid not editable", QPoint(10, 10), false, false, false},
      {"cell read-only", QPoint(10, 10), true, true, false},
  };
  // Each case clicks twice. The first click must toggle only when expected, and the second must
  // leave the box unticked either way.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.grid->SetEditEnabled(c.editable);
    const UINT state = check->GetState();
    // Sets or clears only the read-only bit and keeps the cell's other state bits.
    check->SetState(c.readOnly ? (state | kCellReadOnly) : (state & ~UINT(kCellReadOnly)));
    check->SetCheck(false);
    check->OnClick(c.point);
    EXPECT_EQ(check->GetCheck(), c.toggles);
    check->OnClick(c.point);
    EXPECT_FALSE(check->GetCheck());
  }
}

TEST_F(CheckCellFixture, BoxIsCentredInALowCell) {
  const int b = shown.grid->GetScrollBarExtent();
  struct Case {
    int rowHeight;
    int expectedTopOffset;
  };
  // The cell rectangle is one pixel lower than its row (the last pixel row
  // holds the grid line). Tall enough for the box and two margins: one
  // margin down; lower: centred.
  const Case cases[] = {{b + 9, 4}, {b + 20, 4}, {b + 8, 3}, {b + 1, 0}, {b - 3, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowHeight);
    shown.grid->SetRowHeight(1, c.rowHeight);
    shown.Grab();
    CRect rect;
    ASSERT_TRUE(shown.grid->GetCellRect(1, 1, rect));
    const CRect box = check->GetCheckBoxRect();
    EXPECT_EQ(box.top, rect.top + c.expectedTopOffset);
    EXPECT_EQ(box.Height(), b);
  }
}

TEST_F(CheckCellFixture, NarrowColumnLeavesAnEmptyTextRectangle) {
  // A 10-pixel width cannot hold the box and its margins, so the text rectangle collapses to zero
  // width instead of being inverted. In a wide rectangle the text starts after the box plus two
  // margins (b + 8).
  CRect rect(100, 0, 110, 20);
  check->GetTextRect(rect);
  EXPECT_EQ(rect.left, rect.right);
  CRect wide(100, 0, 300, 20);
  check->GetTextRect(wide);
  EXPECT_EQ(wide.left, 100 + shown.grid->GetScrollBarExtent() + 8);
}

TEST_F(CheckCellFixture, ExtentMakesRoomForTheBox) {
  // Width is the text plus the box plus two margins. Height is the larger of the text height and
  // the box with two margins.
  check->SetText("abc");
  const int b = shown.grid->GetScrollBarExtent();
  const QSize text = check->GetTextExtent("abc");
  const QSize extent = check->GetCellExtent(nullptr);
  EXPECT_EQ(extent.width(), text.width() + b + 8);
  EXPECT_EQ(extent.height(), std::max(text.height(), b + 8));
}

// SetCheck returns the previous tick and needs neither a grid nor drawing.
TEST(GridCellCheckTest, SetCheckBeforeDrawingReturnsThePreviousState) {
  CGridCellCheck check;
  EXPECT_FALSE(check.SetCheck(true));
  EXPECT_TRUE(check.GetCheck());
  EXPECT_TRUE(check.SetCheck(false));
  EXPECT_FALSE(check.GetCheck());
}

// Assigning a plain cell copies its text but keeps the check cell's tick.
TEST(GridCellCheckTest, CopyingIntoACheckCellKeepsItsTick) {
  CGridCtrl grid;
  grid.SetRowCount(1);
  grid.SetColumnCount(1);
  grid.GetCell(0, 0)->SetText("t");
  CGridCellCheck check;
  check.SetCheck(true);
  check = *grid.GetCell(0, 0);
  EXPECT_TRUE(check.GetCheck());
  EXPECT_EQ(check.GetText(), "t");
}

}  // namespace
