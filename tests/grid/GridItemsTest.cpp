/*
 * Tests cell data and state on a grid that is never shown as a window. It covers SetItem and its
 * mask, item state and the selection map it feeds, text of missing cells, replacing a cell's type,
 * and fonts and colours on the four default cells. It also covers row-select mode, selection keys
 * and the response to a palette change. The fixture grid has 4 rows and 3 columns with one fixed
 * row. Each test writes through the grid's setters and reads back through GetCell or the grid's
 * getters.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "GridTestSupport.h"
#include "grid/GridCellCheck.h"
#include "grid/GridColors.h"

namespace {

class GridItemsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetRowCount(4);
    grid.SetColumnCount(3);
    grid.SetFixedRowCount(1);
  }
  CGridCtrl grid;
};

// Only fields named in the mask are copied: the text colour is set on the item but stays
// kColorNotSet on the cell. A successful call also marks the cell modified.
TEST_F(GridItemsFixture, SetItemAppliesTheMaskedFieldsAndMarksTheCell) {
  GridItem item;
  item.row = 2;
  item.col = 1;
  item.mask = kItemText | kItemFormat | kItemBackColor | kItemMargin | kItemData;
  item.strText = "构件1";
  item.nFormat = DT_CENTER;
  item.crBkClr = RGB(9, 8, 7);
  item.crFgClr = RGB(1, 1, 1);  // not in the mask
  item.nMargin = 6;
  item.lParam = 5;
  ASSERT_TRUE(grid.SetItem(&item));
  const CGridCellBase* cell = grid.GetCell(2, 1);
  EXPECT_EQ(cell->GetText(), "构件1");
  EXPECT_EQ(cell->GetFormat(), UINT(DT_CENTER));
  EXPECT_EQ(cell->GetBackClr(), RGB(9, 8, 7));
  EXPECT_EQ(cell->GetTextClr(), kColorNotSet);
  EXPECT_EQ(cell->GetMargin(), 6);
  EXPECT_EQ(cell->GetData(), 5);
  EXPECT_NE(cell->IsModified(), 0u);

  // Row 9 lies past the 4 rows, so the call fails, as it does for no item at all.
  item.row = 9;
  EXPECT_FALSE(grid.SetItem(&item));
  EXPECT_FALSE(grid.SetItem(nullptr));
}

// Cell (1, 1) lies in the sorted column; its state is read before and after to show that dropping
// the sort mark leaves cell state alone.
TEST_F(GridItemsFixture, AnyChangeInTheSortedColumnTakesTheSortMarkAway) {
  struct Case {
    const char* what;
    std::function<void(CGridCtrl&)> change;
    int expectedSortColumn;
  };
  const Case cases[] = {
      {"SetItem with mask 0 in the sorted column",
       [](CGridCtrl& g) {
         GridItem item;
         item.row = 2;
         item.col = 1;
         g.SetItem(&item);
       },
       -1},
      {"text in the sorted column", [](CGridCtrl& g) { g.SetItemText(3, 1, "z"); }, -1},
      {"text in another column", [](CGridCtrl& g) { g.SetItemText(3, 2, "z"); }, 1},
      {"the whole grid", [](CGridCtrl& g) { g.SetModified(); }, -1},
      {"a new row count", [](CGridCtrl& g) { g.SetRowCount(6); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.SetSortColumn(1);
    const UINT before = grid.GetItemState(1, 1);
    c.change(grid);
    EXPECT_EQ(grid.GetSortColumn(), c.expectedSortColumn);
    EXPECT_EQ(grid.GetItemState(1, 1), before);
  }
  GridItem item;
  item.row = 2;
  item.col = 2;
  // With the state cleared first, a mask-0 SetItem leaves exactly the modified bit set.
  grid.SetItemState(2, 2, 0);
  grid.SetItem(&item);
  EXPECT_EQ(grid.GetItemState(2, 2), UINT(kCellModified));
}

// The kCellSelected bit in the item's state is mirrored into the selection map, so the selected
// count rises and falls with it.
TEST_F(GridItemsFixture, SelectedBitKeepsTheSelectionMapInStep) {
  GridItem item;
  item.row = 2;
  item.col = 1;
  item.mask = kItemState;
  item.nState = kCellSelected;
  ASSERT_TRUE(grid.SetItem(&item));
  EXPECT_EQ(grid.GetSelectedCount(), 1);
  EXPECT_TRUE(grid.IsCellSelected(2, 1));
  item.nState = 0;
  ASSERT_TRUE(grid.SetItem(&item));
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_FALSE(grid.IsCellSelected(2, 1));
}

TEST_F(GridItemsFixture, StateOfAPlaceWithoutACellNeverReachesTheSelection) {
  EXPECT_FALSE(grid.SetItemState(9, 0, kCellSelected));
  EXPECT_FALSE(grid.SetItemState(-1, -1, kCellSelected));
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_EQ(grid.GetItemState(9, 0), 0u);
  // An empty selection's bounds start from the row and column counts for the minimums and -1 for
  // the maximums.
  EXPECT_EQ(grid.GetSelectionBounds(), GridCellRange(4, 3, -1, -1));
}

TEST_F(GridItemsFixture, TextOfAMissingCellIsEmpty) {
  grid.SetItemText(1, 2, "x");
  EXPECT_EQ(grid.GetItemText(1, 2), "x");
  // Row -1, column 3 and row 4 each lie outside the 4 by 3 grid; all read as empty text, and
  // writing there fails.
  EXPECT_EQ(grid.GetItemText(-1, 0), "");
  EXPECT_EQ(grid.GetItemText(1, 3), "");
  EXPECT_EQ(grid.GetItemText(4, 0), "");
  EXPECT_FALSE(grid.SetItemText(4, 0, "x"));
}

// Cell (0, 0) is both in a fixed row and a fixed column, so its state carries both fixed flags;
// the replacement keeps text, state and grid pointer.
TEST_F(GridItemsFixture, SetCellTypeReplacesTheCellKeepingItsProperties) {
  grid.SetItemText(0, 0, "序号");
  CGridCellBase* old = grid.GetCell(0, 0);
  const UINT state = old->GetState();
  EXPECT_EQ(state & (kCellFixed | kCellFixedRow), UINT(kCellFixed | kCellFixedRow));
  ASSERT_TRUE(grid.SetCellType<CGridCellCheck>(0, 0));
  CGridCellBase* replaced = grid.GetCell(0, 0);
  ASSERT_NE(dynamic_cast<CGridCellCheck*>(replaced), nullptr);
  EXPECT_EQ(replaced->GetText(), "序号");
  EXPECT_EQ(replaced->GetState(), state);
  EXPECT_EQ(replaced->GetGrid(), &grid);
  // Row 4 is past the last row, and a null type is refused, so both calls fail.
  EXPECT_FALSE(grid.SetCellType<CGridCellCheck>(4, 0));
  EXPECT_FALSE(grid.SetCellType(1, 1, nullptr));
}

TEST_F(GridItemsFixture, FontGoesToAllDefaultCellsAndKeepsSizes) {
  grid.SetColumnWidth(1, 44);
  // A null font is accepted with the same return value as a real one.
  EXPECT_EQ(grid.OnSetFont(nullptr), 0);
  const QFont before = grid.OnGetFont();
  const QFont font(QStringLiteral("WenQuanYi Micro Hei"), 16);
  EXPECT_EQ(grid.OnSetFont(&font), 0);
  for (bool fixedRow : {false, true})
    for (bool fixedCol : {false, true}) EXPECT_EQ(*grid.GetDefaultCell(fixedRow, fixedCol)->GetFontObject(), font);
  EXPECT_EQ(grid.OnGetFont(), font);
  EXPECT_NE(grid.OnGetFont(), before);
  // A width set by hand before the font change is kept.
  EXPECT_EQ(grid.GetColumnWidth(1), 44);
}

TEST_F(GridItemsFixture, ColourSettersReachTheDefaultCells) {
  grid.SetCellBackColor(RGB(255, 255, 255));
  // The fixed colour goes to every default cell with a fixed row, a fixed column or both.
  grid.SetFixedBackColor(RGB(198, 223, 223));
  EXPECT_EQ(grid.GetDefaultCell(false, false)->GetBackClr(), RGB(255, 255, 255));
  EXPECT_EQ(grid.GetDefaultCell(true, false)->GetBackClr(), RGB(198, 223, 223));
  EXPECT_EQ(grid.GetDefaultCell(false, true)->GetBackClr(), RGB(198, 223, 223));
  EXPECT_EQ(grid.GetDefaultCell(true, true)->GetBackClr(), RGB(198, 223, 223));
  EXPECT_EQ(grid.GetFixedBackColor(), RGB(198, 223, 223));
}

TEST_F(GridItemsFixture, RowSelectModeClearsSelectionAndSortMark) {
  grid.SetSelectedRange(1, 0, 2, 2);
  grid.SetFocusCell(2, 2);
  grid.SetSortColumn(2);
  grid.SetRowSelectMode(true);
  EXPECT_TRUE(grid.GetRowSelectMode());
  EXPECT_EQ(grid.GetSelectedCount(), 0);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  EXPECT_EQ(grid.GetSortColumn(), -1);
}

// The key packs column * 65536 + row, so row 65536 gives the same key as row 0.
TEST_F(GridItemsFixture, RowsBeyond65535ShareSelectionKeys) {
  EXPECT_EQ(CGridCtrl::SelectionKey(65536, 2), CGridCtrl::SelectionKey(0, 2));
  EXPECT_EQ(CGridCtrl::SelectionKey(3, 2), 2u * 65536u + 3u);
}

// Default colours follow the palette: Base for plain cells, Button for fixed cells, Text for text.
// The fixed-row default set by hand keeps its colour. The original palette is put back at the end
// so later tests see it.
TEST(GridItemsTest, DefaultCellsFollowASystemColourChangeUnlessChanged) {
  const QPalette original = QGuiApplication::palette();
  CGridCtrl grid;
  grid.GetDefaultCell(true, false)->SetBackClr(RGB(198, 223, 223));
  QPalette changed = original;
  changed.setColor(QPalette::Base, QColor(10, 20, 30));
  changed.setColor(QPalette::Button, QColor(40, 50, 60));
  changed.setColor(QPalette::Text, QColor(70, 80, 90));
  QGuiApplication::setPalette(changed);
  grid.OnSysColorChange();
  EXPECT_EQ(grid.GetDefaultCell(false, false)->GetBackClr(), RGB(10, 20, 30));
  EXPECT_EQ(grid.GetDefaultCell(false, true)->GetBackClr(), RGB(40, 50, 60));
  EXPECT_EQ(grid.GetDefaultCell(true, false)->GetBackClr(), RGB(198, 223, 223));
  EXPECT_EQ(grid.GetDefaultCell(true, true)->GetTextClr(), RGB(70, 80, 90));
  QGuiApplication::setPalette(original);
}

}  // namespace
