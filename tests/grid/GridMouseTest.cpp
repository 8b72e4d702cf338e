/*
 * Exercises the grid control's mouse handling: clicks with and without modifiers, selection drags,
 * heading clicks, row drag-and-drop, border sizing and fitting, right clicks, check boxes, wheel
 * scrolling, title tips and tooltips. Most tests call the grid's On* handlers directly at points
 * computed from MouseFixture's fixed geometry, then check selection, focus cell, mouse mode, and
 * the notifications and posted commands that ShownGrid records. DragFixture swaps in DragGrid,
 * whose drag hook records the payload and returns a chosen drop result instead of starting a real
 * drag. Both fixtures clear recorded notifications after set-up, so each test sees only its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "GridTestSupport.h"
#include "grid/GridCellCheck.h"

namespace {

// 10 rows x 5 columns, one fixed row (25 high) and column (40 wide); data
// rows 20 high, data columns 60 wide. Cell (r, c), r, c >= 1, starts at
// x = 40 + 60(c-1), y = 25 + 20(r-1).
class MouseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built with uniform sizes first; the fixed row and column are then resized to 25 and 40,
    // which the At() arithmetic depends on.
    shown.Build(10, 5, 1, 1, 20, 60);
    grid = shown.grid;
    grid->SetRowHeight(0, 25);
    grid->SetColumnWidth(0, 40);
    // Scroll ranges are recomputed after the sizes changed.
    grid->ResetScrollBars();
    // Each data cell holds its row and column digits as text, e.g. cell (3, 2) holds "32"; later
    // tests read these back or rely on their width fitting the cell.
    for (int r = 1; r < 10; ++r)
      for (int c = 1; c < 5; ++c) grid->SetItemText(r, c, std::to_string(r) + std::to_string(c));
    // Notifications raised while building are discarded.
    shown.notes.clear();
  }
  // Gives a point offset by (dx, dy) from a cell's top-left corner; e.g. At(3, 2) is x = 40 + 60 +
  // 10 = 110, y = 25 + 40 + 5 = 70. Row 0 and column 0 start at 0.
  static QPoint At(int row, int col, int dx = 10, int dy = 5) {
    return QPoint((col == 0 ? 0 : 40 + 60 * (col - 1)) + dx, (row == 0 ? 0 : 25 + 20 * (row - 1)) + dy);
  }
  // Press and release at one point with the same flags, bypassing real mouse events and their
  // double-click timing.
  void Click(QPoint p, UINT flags = 0) {
    grid->OnLButtonDown(flags, p);
    grid->OnLButtonUp(flags, p);
  }

  ShownGrid shown{400, 300};
  CGridCtrl* grid = nullptr;
};

// Only this click goes through a real Qt mouse event on the client area; the expected order is
// selecting, selected, then NM_CLICK, all for cell (3, 2).
TEST_F(MouseFixture, ClickOnADataCellSelectsItAndNotifiesInOrder) {
  QTest::mouseClick(grid->ClientArea(), Qt::LeftButton, Qt::NoModifier, At(3, 2));
  EXPECT_EQ(shown.notes, (std::vector<RecordedNotify>{
                             {GRIDN_SELECTING, 3, 2}, {GRIDN_SELECTED, 3, 2}, {NM_CLICK, 3, 2}}));
  EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 2));
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(3, 2, 3, 2));
  EXPECT_EQ(grid->GetSelectedCount(), 1);
  EXPECT_TRUE(shown.commands.empty());  // posted: arrives after the click
  QApplication::processEvents();
  EXPECT_EQ(shown.commands, (std::vector<std::pair<UINT, UINT>>{{BN_CLICKED, 1370u}}));

  // In row-select mode the click selects data columns 1 to 4 of row 5, yet the focus stays on the
  // clicked cell.
  grid->SetRowSelectMode(true);
  Click(At(5, 3));
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(5, 1, 5, 4));
  EXPECT_EQ(grid->GetFocusCell(), CCellID(5, 3));
}

TEST_F(MouseFixture, PressOutsideTheCellsOnlyReportsTheRelease) {
  grid->SetFocusCell(2, 2);
  // Rows end at y = 205 and columns at x = 320, so this point hits no cell.
  const QPoint below(390, 280);  // beyond the last row and the last column
  grid->OnLButtonDown(0, below);
  EXPECT_TRUE(shown.notes.empty());
  EXPECT_EQ(grid->GetLeftDownCell(), CCellID(-1, -1));
  grid->OnLButtonUp(0, below);
  // The release still reports GRIDN_SELECTED for the existing focus cell (2, 2), then NM_CLICK
  // with (-1, -1).
  EXPECT_EQ(shown.notes, (std::vector<RecordedNotify>{{GRIDN_SELECTED, 2, 2}, {NM_CLICK, -1, -1}}));
  QApplication::processEvents();
  EXPECT_TRUE(shown.commands.empty());
}

TEST_F(MouseFixture, DoubleClickSendsItsNotificationsBetweenTwoClicks) {
  // Down, up, double click, up is the sequence a real double click delivers; GRIDN_BEGINEDIT comes
  // before NM_DBLCLK, and the last release adds a second selected and click pair, so two commands
  // are posted.
  const QPoint p = At(4, 3);
  grid->OnLButtonDown(0, p);
  grid->OnLButtonUp(0, p);
  grid->OnLButtonDblClk(0, p);
  grid->OnLButtonUp(0, p);
  EXPECT_EQ(shown.Codes(), (std::vector<int>{GRIDN_SELECTING, GRIDN_SELECTED, NM_CLICK, GRIDN_BEGINEDIT, NM_DBLCLK,
                                            GRIDN_SELECTED, NM_CLICK}));
  QApplication::processEvents();
  EXPECT_EQ(shown.commands.size(), 2u);
  // The double click on the text opened the editor.
  ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
  EXPECT_EQ(grid->GetInPlaceEdit()->GetRow(), 4);
  QTest::keyClick(grid->GetInPlaceEdit(), Qt::Key_Escape);
}

TEST_F(MouseFixture, PressOnTheFocusCellTextEditsAtTheRelease) {
  Click(At(2, 2));
  shown.notes.clear();
  // A press on the text of the cell that already has focus only arms MOUSE_PREPARE_EDIT; the
  // editor opens at the release.
  grid->OnLButtonDown(0, At(2, 2));
  EXPECT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_PREPARE_EDIT);
  EXPECT_EQ(grid->GetInPlaceEdit(), nullptr);
  grid->OnLButtonUp(0, At(2, 2));
  ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
  // The caret is placed at 2, the end of the two-character text "22".
  EXPECT_EQ(grid->GetInPlaceEdit()->cursorPosition(), 2);
  QTest::keyClick(grid->GetInPlaceEdit(), Qt::Key_Escape);

  // With the recorded handler's reply set to -1, GRIDN_BEGINEDIT is still sent but no editor
  // opens.
  shown.reply = -1;
  grid->OnLButtonDown(0, At(2, 2));
  grid->OnLButtonUp(0, At(2, 2));
  EXPECT_EQ(grid->GetInPlaceEdit(), nullptr);
  EXPECT_EQ(shown.notes.back().code, GRIDN_BEGINEDIT);
}

TEST_F(MouseFixture, CtrlPressOnASelectedCellDeselectsItQuietly) {
  grid->SetSelectedRange(2, 1, 3, 3);
  // Ctrl on an already selected cell removes just that cell, moves the focus to it and sends
  // nothing.
  grid->OnLButtonDown(MK_CONTROL, At(2, 2));
  EXPECT_FALSE(grid->IsCellSelected(2, 2));
  EXPECT_TRUE(grid->IsCellSelected(2, 1));
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 2));
  EXPECT_TRUE(shown.notes.empty());

  grid->SetRowSelectMode(true);
  grid->SetSelectedRange(2, 1, 3, 4);
  // In row-select mode the same press removes the whole of row 3, leaving row 2's columns 1 to 4.
  grid->OnLButtonDown(MK_CONTROL, At(3, 2));
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(2, 1, 2, 4));
  EXPECT_TRUE(shown.notes.empty());
}

TEST_F(MouseFixture, CtrlClickAddsToTheSelection) {
  Click(At(2, 1));
  Click(At(4, 3), MK_CONTROL);
  EXPECT_TRUE(grid->IsCellSelected(2, 1));
  EXPECT_TRUE(grid->IsCellSelected(4, 3));
  EXPECT_EQ(grid->GetSelectedCount(), 2);
}

// The press cell (2, 1) is the anchor; the move spans the rectangle to (4, 3) and the focus
// follows the pointer.
TEST_F(MouseFixture, DraggingExtendsTheSelectionFromTheAnchor) {
  grid->OnLButtonDown(0, At(2, 1));
  grid->OnMouseMove(MK_LBUTTON, At(4, 3));
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(2, 1, 4, 3));
  EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 3));
  grid->OnLButtonUp(0, At(4, 3));
  EXPECT_EQ(grid->GetSelectionAnchor(), CCellID(2, 1));
  // Shift keeps the anchor.
  Click(At(5, 4), MK_SHIFT);
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(2, 1, 5, 4));
}

TEST_F(MouseFixture, HeadingClicksSelectColumnsRowsOrEverything) {
  struct Case {
    const char* what;
    QPoint point;
    GridCellRange expected;
  };
  // A column heading selects data rows 1 to 9 of that column, a row heading data columns 1 to 4,
  // and the corner every data cell; each clears the focus cell to (-1, -1).
  const Case cases[] = {
      {"column heading", At(0, 2), GridCellRange(1, 2, 9, 2)},
      {"row heading", At(3, 0), GridCellRange(3, 1, 3, 4)},
      {"corner", At(0, 0), GridCellRange(1, 1, 9, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(c.point);
    EXPECT_EQ(grid->GetSelectionBounds(), c.expected);
    EXPECT_EQ(grid->GetFocusCell(), CCellID(-1, -1));
  }
  // Dragging along the column headings widens the column selection.
  grid->OnLButtonDown(0, At(0, 2));
  grid->OnMouseMove(MK_LBUTTON, At(0, 3));
  grid->OnLButtonUp(0, At(0, 3));
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(1, 2, 9, 3));
}

// A grid that records drags instead of running them.
class DragGrid : public CGridCtrl {
 public:
  // Number of times the drag hook ran.
  int drags = 0;
  // The text/plain payload of the last drag.
  QByteArray dragged;
  // Drop result the hook returns, chosen by each test.
  Qt::DropAction result = Qt::IgnoreAction;

 protected:
  // Records the drag's text and deletes the mime data itself, then reports `result` as if a drop
  // had happened.
  Qt::DropAction RunDragDrop(QMimeData* source) override {
    ++drags;
    dragged = source->data(QStringLiteral("text/plain"));
    delete source;
    return result;
  }
};

class DragFixture : public ::testing::Test {
 protected:
  // Five rows by three columns, one fixed row and no fixed column; rows are 20 high and columns 60
  // wide, so row r spans y = 20r to 20r + 20 and column c spans x = 60c to 60c + 60.
  void SetUp() override {
    window.resize(420, 320);
    grid = new DragGrid;
    grid->Create(CRect(0, 0, 400, 300), &window, 1283, WS_CHILD | WS_VISIBLE);
    // Records each notification's code, row and column; returning 0 lets the grid go on.
    grid->SetNotifyHandler([this](NMHDR* header) -> LRESULT {
      const auto* n = static_cast<GridNotify*>(header);
      notes.push_back({header->code, n->iRow, n->iColumn});
      return 0;
    });
    window.show();
    grid->SetRowCount(5);
    grid->SetColumnCount(3);
    grid->SetFixedRowCount(1);
    for (int r = 0; r < 5; ++r) grid->SetRowHeight(r, 20);
    for (int c = 0; c < 3; ++c) grid->SetColumnWidth(c, 60);
    for (int r = 1; r < 5; ++r)
      for (int c = 0; c < 3; ++c) grid->SetItemText(r, c, std::to_string(r) + std::to_string(c));
    grid->SetRowSelectMode(true);
    grid->SetSingleRowOnly(true);
    grid->EnableDragDrop(true);
    // The click at (70, 45) lands on cell (2, 1); with single-row selection it selects all of row
    // 2, as the first test asserts.
    grid->OnLButtonDown(0, QPoint(70, 45));
    grid->OnLButtonUp(0, QPoint(70, 45));
    notes.clear();
  }
  QWidget window;
  DragGrid* grid = nullptr;
  std::vector<RecordedNotify> notes;
};

TEST_F(DragFixture, ReleaseOnASelectedRowWithoutMovingClearsTheSelection) {
  ASSERT_EQ(grid->GetSelectionBounds(), GridCellRange(2, 0, 2, 2));
  // Another cell of the selected row (the focus cell's text would edit).
  grid->OnLButtonDown(0, QPoint(130, 45));
  EXPECT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_PREPARE_DRAG);
  grid->OnLButtonUp(0, QPoint(130, 45));
  EXPECT_EQ(grid->GetSelectedCount(), 0);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(-1, -1));
  // NM_CLICK comes first, then the selecting and selected pair that empties the selection.
  EXPECT_EQ(notes, (std::vector<RecordedNotify>{{NM_CLICK, 2, 2}, {GRIDN_SELECTING, 2, 2}, {GRIDN_SELECTED, -1, -1}}));
  EXPECT_EQ(grid->drags, 0);
}

TEST_F(DragFixture, AJitterIsAClickNotADrag) {
  grid->OnLButtonDown(0, QPoint(130, 45));
  // A one-pixel move each way stays under the start-drag distance, so no drag starts and the row's
  // text stays.
  grid->OnMouseMove(MK_LBUTTON, QPoint(131, 46));
  EXPECT_EQ(grid->drags, 0);
  EXPECT_EQ(grid->GetItemText(2, 1), "21");
  grid->OnLButtonUp(0, QPoint(131, 46));
  EXPECT_EQ(grid->drags, 0);
  EXPECT_EQ(notes.front().code, NM_CLICK);
}

TEST_F(DragFixture, AMoveBeyondTheDragDistanceDragsTheRowAndAMoveEmptiesIt) {
  grid->result = Qt::MoveAction;
  grid->OnLButtonDown(0, QPoint(80, 45));
  // Moving down by exactly the start-drag distance starts the drag.
  grid->OnMouseMove(MK_LBUTTON, QPoint(80, 45 + QApplication::startDragDistance()));
  EXPECT_EQ(grid->drags, 1);
  // The payload is row 2's three cells joined by tabs, although the press was in column 1.
  EXPECT_EQ(grid->dragged, QByteArray("20\t21\t22"));
  EXPECT_EQ(notes.front(), (RecordedNotify{GRIDN_BEGINDRAG, 2, 0}));
  EXPECT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_DRAGGING);
  // The drop was a move: the source row is emptied.
  EXPECT_EQ(grid->GetItemText(2, 0), "");
  EXPECT_EQ(grid->GetItemText(2, 2), "");
  // Only the dragged row is emptied; row 3 keeps its text.
  EXPECT_EQ(grid->GetItemText(3, 1), "31");
}

TEST_F(MouseFixture, DraggingAColumnBorderSizesTheColumn) {
  // Column 2 starts at x = 100; its left border is grabbed 2 pixels left of it.
  grid->OnMouseMove(0, QPoint(98, 10));
  EXPECT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_OVER_COL_DIVIDE);
  grid->OnLButtonDown(0, QPoint(98, 10));
  EXPECT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_SIZING_COL);
  // An intermediate move does not fix the width; the release position decides it.
  grid->OnMouseMove(MK_LBUTTON, QPoint(120, 10));
  grid->OnLButtonUp(0, QPoint(80, 10));
  // Column 1 starts at x = 40, so releasing at 80 makes it 80 - 40 = 40 wide.
  EXPECT_EQ(grid->GetColumnWidth(1), 40);
  EXPECT_EQ(grid->GetColumnWidth(2), 60);

  // The pointer cannot pass the column's left edge: the narrowest is 1.
  grid->OnMouseMove(0, QPoint(79, 10));
  grid->OnLButtonDown(0, QPoint(79, 10));
  grid->OnLButtonUp(0, QPoint(5, 10));
  EXPECT_EQ(grid->GetColumnWidth(1), 1);

  // Releasing where it was pressed changes nothing.
  grid->OnMouseMove(0, QPoint(39, 10));
  grid->OnLButtonDown(0, QPoint(39, 10));
  grid->OnLButtonUp(0, QPoint(39, 10));
  EXPECT_EQ(grid->GetColumnWidth(0), 40);
  EXPECT_TRUE(shown.notes.empty());
}

TEST_F(MouseFixture, DraggingARowBorderSizesTheRow) {
  // Row 2 starts at y = 45; its top border is grabbed in the heading column.
  grid->OnMouseMove(0, QPoint(10, 44));
  EXPECT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_OVER_ROW_DIVIDE);
  grid->OnLButtonDown(0, QPoint(10, 44));
  // Row 1 starts at y = 25, so releasing at 60 makes it 60 - 25 = 35 high.
  grid->OnLButtonUp(0, QPoint(10, 60));
  EXPECT_EQ(grid->GetRowHeight(1), 35);
}

TEST_F(MouseFixture, DoubleClickOnABorderFitsTheColumnOrRow) {
  grid->SetItemText(3, 1, "a much longer text than fits");
  // x = 101 is one pixel past the border at 100 and still grabs it; the double click fits column
  // 1, the column left of the border, to its widest text.
  grid->OnMouseMove(0, QPoint(101, 10));
  grid->OnLButtonDblClk(0, QPoint(101, 10));
  EXPECT_EQ(grid->GetColumnWidth(1), grid->GetCell(3, 1)->GetCellExtent(nullptr).width());
  EXPECT_EQ(grid->GetColumnWidth(2), 60);

  QFont big(QStringLiteral("WenQuanYi Micro Hei"), 20);
  grid->GetCell(2, 3)->SetFont(&big);
  // Row 2 spans y = 45 to 65, so y = 66 grabs its bottom border; the row fits the cell with the
  // larger font.
  grid->OnMouseMove(0, QPoint(10, 66));
  ASSERT_EQ(grid->GetMouseMode(), CGridCtrl::MOUSE_OVER_ROW_DIVIDE);
  grid->OnLButtonDblClk(0, QPoint(10, 66));
  EXPECT_EQ(grid->GetRowHeight(2), grid->GetCell(2, 3)->GetCellExtent(nullptr).height());
}

TEST_F(MouseFixture, RightClickMovesTheFocusOnlyOnACell) {
  grid->SetFocusCell(2, 2);
  // This point is below the last row: NM_RCLICK reports (-1, -1) and the focus stays at (2, 2).
  grid->OnRButtonUp(0, QPoint(60, 280));
  EXPECT_EQ(shown.notes, (std::vector<RecordedNotify>{{NM_RCLICK, -1, -1}}));
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 2));
  grid->OnRButtonUp(0, At(4, 3));
  EXPECT_EQ(shown.notes.back(), (RecordedNotify{NM_RCLICK, 4, 3}));
  EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 3));
  grid->OnRButtonUp(0, At(0, 3));
  EXPECT_EQ(shown.notes.back(), (RecordedNotify{NM_RCLICK, 0, 3}));
  // On a column heading the notification reports row 0, but the focus moves to the first data row
  // of that column.
  EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 3));
}

TEST_F(MouseFixture, ClickInACheckBoxTicksIt) {
  ASSERT_TRUE(grid->SetCellType<CGridCellCheck>(3, 1));
  auto* check = static_cast<CGridCellCheck*>(grid->GetCell(3, 1));
  // The grid is painted before the check box rectangle is read.
  shown.Grab();
  const CRect box = check->GetCheckBoxRect();
  const QPoint inBox(box.left + 2, box.top + 2);
  Click(inBox);
  EXPECT_TRUE(check->GetCheck());
  // A click on the cell's text, 50 pixels in, leaves the box as it was.
  Click(At(3, 1, 50, 5));  // on the text
  EXPECT_TRUE(check->GetCheck());
  Click(inBox);
  EXPECT_FALSE(check->GetCheck());
}

// Each case builds a fresh grid of 40 rows 20 high scrolled to 200 pixels; one notch of 120 moves
// wheelScrollLines rows and a negative delta scrolls down. For {1, -240, 2}: two notches of one
// line are 2 rows, 40 pixels, giving 240.
TEST(GridMouseTest, WheelNotchScrollsByTheSystemLines) {
  struct Case {
    int wheelLines;
    int delta;
    int expectedChange;  // in rows of 20 pixels
  };
  const int original = QApplication::wheelScrollLines();
  const Case cases[] = {{3, -120, 3}, {3, 120, -3}, {1, -240, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    QApplication::setWheelScrollLines(c.wheelLines);
    ShownGrid shown(300, 200);
    shown.Build(40, 2, 1, 0, 20, 50);
    shown.grid->SetScrollPosition(SB_VERT, 200);
    shown.grid->OnMouseWheel(0, c.delta, QPoint(10, 50));
    // Pending events are processed before the position is read.
    QApplication::processEvents();
    EXPECT_EQ(shown.grid->GetScrollPos32(SB_VERT), 200 + 20 * c.expectedChange);
  }
  // The application-wide wheel setting is restored for later tests.
  QApplication::setWheelScrollLines(original);
}

TEST_F(MouseFixture, TitleTipShowsAClippedTextAndGoesWhenThePointerLeaves) {
  grid->SetItemText(2, 2, "a text far too long for its cell");
  grid->OnMouseMove(0, At(2, 2));
  CTitleTip& tip = grid->GetTitleTip();
  ASSERT_TRUE(tip.IsTipShown());
  // The tip's text carries one space on each side of the cell text.
  EXPECT_EQ(tip.GetShownText(), QStringLiteral(" a text far too long for its cell "));
  CRect cell;
  grid->GetCellRect(2, 2, cell);
  // The hover area is the cell rectangle widened by one pixel to the right and bottom.
  EXPECT_EQ(tip.GetHoverRect(), CRect(cell.left, cell.top, cell.right + 1, cell.bottom + 1));
  grid->OnMouseMove(0, At(2, 2, 20, 6));
  EXPECT_TRUE(tip.IsTipShown());
  grid->OnMouseMove(0, At(3, 2));
  EXPECT_FALSE(tip.IsTipShown());

  // A text that fits shows none; keys and clicks hide a shown one.
  grid->OnMouseMove(0, At(4, 2));
  EXPECT_FALSE(tip.IsTipShown());
  grid->OnMouseMove(0, At(2, 2));
  ASSERT_TRUE(tip.IsTipShown());
  QTest::keyClick(grid, Qt::Key_Shift);
  EXPECT_FALSE(tip.IsTipShown());
  grid->OnMouseMove(0, At(3, 2));
  grid->OnMouseMove(0, At(2, 2));
  ASSERT_TRUE(tip.IsTipShown());
  grid->OnLButtonDown(0, At(2, 2));
  EXPECT_FALSE(tip.IsTipShown());
  grid->OnLButtonUp(0, At(2, 2));

  grid->EnableTitleTips(false);
  grid->OnMouseMove(0, At(3, 2));
  grid->OnMouseMove(0, At(2, 2));
  EXPECT_FALSE(tip.IsTipShown());
}

// GetCellToolTip gives the whole text only when the cell shows part of it, headings included; a
// fitting text, an empty cell and row 20, beyond the ten rows, give an empty string.
TEST_F(MouseFixture, ACellShowingPartOfItsTextOffersTheWholeTextAsTooltip) {
  const std::string name = "一层柱KZ-1(A-3至A-7轴交汇处)加固后复测";
  grid->SetItemText(2, 2, name);
  grid->GetCell(2, 2)->SetFormat(DT_CENTER);
  grid->SetItemText(3, 2, "短");
  grid->GetCell(3, 2)->SetFormat(DT_CENTER);
  grid->SetItemText(0, 3, name);
  struct Case {
    const char* what;
    int row, col;
    std::string tip;
  };
  const Case cases[] = {
      {"a name far wider than its cell", 2, 2, name},
      {"a text that fits", 3, 2, ""},
      {"a heading too long", 0, 3, name},
      {"an empty cell", 4, 4, ""},
      {"no cell", 20, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(grid->GetCellToolTip(c.row, c.col), c.tip);
  }

  // The pointer resting on the cell brings the tip up through the usual
  // tooltip event, and not over a cell whose text fits.
  QWidget* area = grid->ClientArea();
  // A tooltip help event over the long cell sets the client area's tooltip to the full name and
  // shows it; over a fitting cell the area's tooltip is emptied.
  QHelpEvent overLong(QEvent::ToolTip, At(2, 2), area->mapToGlobal(At(2, 2)));
  QApplication::sendEvent(area, &overLong);
  EXPECT_EQ(QToolTip::text().toStdString(), name);
  EXPECT_EQ(area->toolTip().toStdString(), name);
  QHelpEvent overShort(QEvent::ToolTip, At(3, 2), area->mapToGlobal(At(3, 2)));
  QApplication::sendEvent(area, &overShort);
  EXPECT_TRUE(area->toolTip().isEmpty());
  QToolTip::hideText();

  // Widened until the text fits, the cell offers no tip.
  grid->SetColumnWidth(2, 360);
  EXPECT_EQ(grid->GetCellToolTip(2, 2), "");
}

}  // namespace
