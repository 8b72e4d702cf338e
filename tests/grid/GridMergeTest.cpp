#include <gtest/gtest.h>

#include "GridTestSupport.h"

namespace {

// Cells (2, 1) to (3, 2) form one block headed by (2, 1); rows 20 high,
// columns 50 wide, one fixed row and column of the same sizes.
class MergeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.Build(6, 5, 1, 1, 20, 50);
    grid = shown.grid;
    grid->GetCell(2, 1)->SetMergeRange(GridCellRange(2, 1, 3, 2));
    for (CCellID member : {CCellID(2, 2), CCellID(3, 1), CCellID(3, 2)})
      grid->GetCell(member.row, member.col)->SetMergedMasterCell(2, 1);
    grid->SetItemText(2, 1, "block");
    grid->GetCell(2, 1)->SetBackClr(RGB(200, 0, 0));
  }
  ShownGrid shown{400, 300};
  CGridCtrl* grid = nullptr;
};

TEST_F(MergeFixture, TheBlockActsAsOneCell) {
  EXPECT_EQ(grid->GetMasterCell(3, 2), CCellID(2, 1));
  EXPECT_EQ(grid->GetMasterCell(2, 1), CCellID(2, 1));
  EXPECT_EQ(grid->GetMasterCell(4, 4), CCellID(4, 4));
  EXPECT_EQ(grid->GetSpanWidth(3, 2), 100);
  EXPECT_EQ(grid->GetSpanHeight(2, 2), 40);
  EXPECT_EQ(grid->GetSpanWidth(4, 4), 50);
  CRect rect;
  ASSERT_TRUE(grid->GetCellRect(2, 1, rect));
  EXPECT_EQ(rect, CRect(50, 40, 149, 79));
  EXPECT_EQ(grid->HitTestCell(QPoint(120, 70), false), CCellID(2, 1));
  EXPECT_EQ(grid->HitTestCell(QPoint(160, 70), false), CCellID(3, 3));
}

TEST_F(MergeFixture, TheBlockIsDrawnOverItsWholeRectangle) {
  const QImage image = shown.Grab();
  // Inside, across the member cells' grid lines, the master's colour.
  EXPECT_EQ(PixelColor(image, 99, 70), RGB(200, 0, 0));
  EXPECT_EQ(PixelColor(image, 120, 59), RGB(200, 0, 0));
  EXPECT_EQ(PixelColor(image, 140, 75), RGB(200, 0, 0));
  // Outside it, an ordinary cell.
  EXPECT_EQ(PixelColor(image, 160, 70), grid->GetDefaultCell(false, false)->GetBackClr());
}

TEST_F(MergeFixture, SizingABorderGivesTheWholeBlockTheDraggedSize) {
  // Hidden heading: put the block in the heading row to reach its border.
  grid->GetCell(0, 1)->SetMergeRange(GridCellRange(0, 1, 0, 2));
  grid->GetCell(0, 2)->SetMergedMasterCell(0, 1);
  EXPECT_EQ(grid->GetSpanWidth(0, 2), 100);
  // The block's right border at x = 150 is grabbed; releasing at x = 180
  // makes the block 130 wide: the first column takes the difference.
  grid->OnMouseMove(0, QPoint(148, 10));
  ASSERT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_OVER_COL_DIVIDE);
  grid->OnLButtonDown(0, QPoint(148, 10));
  grid->OnLButtonUp(0, QPoint(180, 10));
  EXPECT_EQ(grid->GetColumnWidth(1), 80);
  EXPECT_EQ(grid->GetColumnWidth(2), 50);
  EXPECT_EQ(grid->GetSpanWidth(0, 1), 130);
}

}  // namespace
