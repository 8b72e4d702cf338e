/*
 * Tests keyboard handling of a shown grid. Arrow, tab, home, end and page keys move the focus
 * cell, and shift extends the selection from an anchor. Typed characters open the in-place editor,
 * and Ctrl keys run select-all, copy, paste and delete. The fixture writes each data cell's row
 * and column digits as its text, so cell (3, 3) holds "33", and clears recorded notifications
 * before each test. A final test subclasses the grid to place the pointer and drives the
 * auto-scroll timer by hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "GridTestSupport.h"

namespace {

// 8 rows x 6 columns, one fixed row and column, in a window that shows
// about 5 rows and 4 columns.
class KeyboardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.Build(8, 6, 1, 1, 30, 70);
    grid = shown.grid;
    for (int r = 1; r < 8; ++r)
      for (int c = 1; c < 6; ++c) grid->SetItemText(r, c, std::to_string(r) + std::to_string(c));
    // Drops whatever setup recorded, so tests compare only notifications caused by their own
    // actions.
    shown.notes.clear();
  }
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(grid, Qt::Key(key), modifiers); }

  ShownGrid shown{300, 180};
  CGridCtrl* grid = nullptr;
};

// With no focus cell, no key moves anything, notifies anything or opens an editor.
TEST_F(KeyboardFixture, WithoutAFocusCellKeysDoNothing) {
  for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Tab, Qt::Key_PageDown, Qt::Key_End, Qt::Key_F2}) Press(key);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(-1, -1));
  EXPECT_TRUE(shown.notes.empty());
  EXPECT_EQ(grid->GetInPlaceEdit(), nullptr);
}

// A move sends GRIDN_SELECTING then GRIDN_SELECTED for the new cell, selects only that cell and
// scrolls it into view. A key at an edge changes nothing and sends nothing. Tab wraps to column 1
// of the next row and shift+tab to column 5 of the row before.
TEST_F(KeyboardFixture, KeysMoveTheFocusAndStopAtTheEdges) {
  struct Case {
    const char* what;
    CCellID from;
    int key;
    Qt::KeyboardModifiers modifiers;
    CCellID to;
  };
  const Case cases[] = {
      {"down", {2, 2}, Qt::Key_Down, Qt::NoModifier, {3, 2}},
      {"down in the last row", {7, 2}, Qt::Key_Down, Qt::NoModifier, {7, 2}},
      {"up in the first scrollable row", {1, 2}, Qt::Key_Up, Qt::NoModifier, {1, 2}},
      {"right in the last column", {3, 5}, Qt::Key_Right, Qt::NoModifier, {3, 5}},
      {"left in the first scrollable column", {3, 1}, Qt::Key_Left, Qt::NoModifier, {3, 1}},
      {"tab", {3, 2}, Qt::Key_Tab, Qt::NoModifier, {3, 3}},
      {"tab in the last column", {3, 5}, Qt::Key_Tab, Qt::NoModifier, {4, 1}},
      {"tab in the last cell", {7, 5}, Qt::Key_Tab, Qt::NoModifier, {7, 5}},
      {"shift+tab in the first column", {3, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 5}},
      {"shift+tab in the first cell", {1, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 1}},
      {"home", {3, 4}, Qt::Key_Home, Qt::NoModifier, {3, 1}},
      {"ctrl+home", {5, 4}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
      {"end", {3, 2}, Qt::Key_End, Qt::NoModifier, {3, 5}},
      {"ctrl+end", {2, 2}, Qt::Key_End, Qt::ControlModifier, {7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->SetFocusCell(c.from);
    // Cleared after SetFocusCell so only notifications from the key itself are compared.
    shown.notes.clear();
    Press(c.key, c.modifiers);
    EXPECT_EQ(grid->GetFocusCell(), c.to);
    if (c.to == c.from) {
      EXPECT_TRUE(shown.notes.empty());
    } else {
      EXPECT_EQ(shown.notes, (std::vector<RecordedNotify>{{GRIDN_SELECTING, c.to.row, c.to.col},
                                                          {GRIDN_SELECTED, c.to.row, c.to.col}}));
      EXPECT_TRUE(grid->IsCellSelected(c.to.row, c.to.col));
      EXPECT_TRUE(grid->IsCellVisible(c.to.row, c.to.col));
      EXPECT_EQ(grid->GetSelectedCount(), 1);
    }
  }
}

// Row 3 and column 3 have zero size, so Down from (2, 2) lands on row 4, Right from (4, 2) on
// column 4, and Up from (4, 4) on row 2.
TEST_F(KeyboardFixture, HiddenRowsAndColumnsArePassedOver) {
  grid->SetRowHeight(3, 0);
  grid->SetColumnWidth(3, 0);
  grid->SetFocusCell(2, 2);
  Press(Qt::Key_Down);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 2));
  Press(Qt::Key_Right);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 4));
  Press(Qt::Key_Up);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 4));
}

// End scrolls right to show column 5. Tab from there wraps to (5, 1) and scrolls back to 0, and
// shift+tab returns to (4, 5) at the horizontal limit.
TEST_F(KeyboardFixture, TabLineChangeScrollsBackToTheLeft) {
  grid->SetFocusCell(4, 1);
  Press(Qt::Key_End);
  EXPECT_GT(grid->GetScrollPos32(SB_HORZ), 0);
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(5, 1));
  EXPECT_EQ(grid->GetScrollPos32(SB_HORZ), 0);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(4, 5));
  EXPECT_EQ(grid->GetScrollPos32(SB_HORZ), grid->GetScrollLimit(SB_HORZ));
}

// Starting with row 1 at the top, the focus moves by as many rows as the view scrolled, which is
// the new top-left row less 1.
TEST_F(KeyboardFixture, PageKeysFollowTheView) {
  grid->SetFocusCell(2, 2);
  Press(Qt::Key_PageDown);
  const int moved = grid->GetTopLeftScrollCell().row - 1;
  EXPECT_GT(moved, 0);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2 + moved, 2));
  // The view cannot move further: the focus goes to the last row.
  Press(Qt::Key_PageDown);
  Press(Qt::Key_PageDown);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(7, 2));
  Press(Qt::Key_PageUp);
  Press(Qt::Key_PageUp);
  Press(Qt::Key_PageUp);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 2));
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
}

// The anchor is the cell focused before shift was held, (3, 2). A plain move afterwards resets
// both the selection and the anchor to the new cell.
TEST_F(KeyboardFixture, ShiftExtendsTheSelectionFromTheAnchor) {
  grid->SetFocusCell(2, 2);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(3, 2, 4, 3));
  EXPECT_EQ(grid->GetSelectionAnchor(), CCellID(3, 2));
  Press(Qt::Key_Down);
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(5, 3, 5, 3));
  EXPECT_EQ(grid->GetSelectionAnchor(), CCellID(5, 3));

  grid->SetRowSelectMode(true);
  grid->SetFocusCell(2, 2);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down, Qt::ShiftModifier);
  // In row-select mode the range spans every scrollable column, 1 to 5.
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(3, 1, 4, 5));
}

// Printable characters open the editor holding that character. Space and Enter open it with the
// cell's own text. Escape, Ctrl combinations and non-character keys do not open it. Escape in the
// editor cancels, so the cell keeps "33".
TEST_F(KeyboardFixture, TypedCharactersOpenTheEditorAndKeysDoNot) {
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString typed;
    bool opens;
    const char* text;
  };
  const Case cases[] = {
      {"a letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true, "a"},
      {"an exclamation mark", Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"), true, "!"},
      {"a hash", Qt::Key_NumberSign, Qt::ShiftModifier, QStringLiteral("#"), true, "#"},
      {"an opening parenthesis", Qt::Key_ParenLeft, Qt::ShiftModifier, QStringLiteral("("), true, "("},
      {"space selects without typing", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true, "33"},
      {"enter keeps the text", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true, "33"},
      {"escape never opens", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), false, ""},
      {"ctrl+letter never opens", Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"), false, ""},
      {"page up is a key", Qt::Key_PageUp, Qt::NoModifier, QString(), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->SetFocusCell(3, 3);
    // The event carries the typed text along with the key code; page up carries none.
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.typed);
    QApplication::sendEvent(grid, &press);
    CInPlaceEdit* editor = grid->GetInPlaceEdit();
    EXPECT_EQ(editor != nullptr, c.opens);
    if (!editor) continue;
    EXPECT_EQ(editor->text().toStdString(), c.text);
    EXPECT_EQ(editor->GetRow(), 3);
    QTest::keyClick(editor, Qt::Key_Escape);
  }
  EXPECT_EQ(grid->GetItemText(3, 3), "33");
}

TEST_F(KeyboardFixture, F2OpensWithTheCaretAtTheEnd) {
  grid->SetFocusCell(4, 4);
  Press(Qt::Key_F2);
  ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
  // The editor starts with the cell's text "44" unselected and the caret after its two characters.
  EXPECT_EQ(grid->GetInPlaceEdit()->cursorPosition(), 2);
  EXPECT_TRUE(grid->GetInPlaceEdit()->selectedText().isEmpty());
  QTest::keyClick(grid->GetInPlaceEdit(), Qt::Key_Escape);
}

TEST_F(KeyboardFixture, CtrlKeysRunTheEditCommands) {
  grid->SetFocusCell(2, 2);
  Press(Qt::Key_A, Qt::ControlModifier);
  // Select-all covers every data cell, rows 1 to 7 and columns 1 to 5.
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(1, 1, 7, 5));
  grid->SetSelectedRange(2, 2, 2, 3);
  Press(Qt::Key_C, Qt::ControlModifier);
  // Cells of a row are copied tab-separated.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("22\t23"));
  grid->SetFocusCell(5, 4);
  grid->SetSelectedRange(5, 4, 5, 4);
  // Paste fills from the focus cell rightwards, so the two copied cells land in (5, 4) and (5, 5).
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid->GetItemText(5, 4), "22");
  EXPECT_EQ(grid->GetItemText(5, 5), "23");
  grid->SetSelectedRange(5, 4, 5, 5);
  // Delete empties only the selected cells; the source cell (2, 2) keeps its text.
  Press(Qt::Key_Delete);
  EXPECT_EQ(grid->GetItemText(5, 4), "");
  EXPECT_EQ(grid->GetItemText(5, 5), "");
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
}

// A grid whose pointer sits where the test puts it.
class PointedGrid : public CGridCtrl {
 public:
  // Pointer position in client coordinates, set by the test.
  QPoint cursor;

 protected:
  // Returns the test's point in place of the real pointer, so timer ticks act on a chosen
  // position.
  QPoint CursorClientPos() const override { return cursor; }
};

TEST(GridKeyboardTest, AutoScrollTimerExtendsTheSelectionBeyondTheEdge) {
  QWidget window;
  window.resize(320, 200);
  auto* grid = new PointedGrid;
  grid->Create(CRect(0, 0, 300, 180), &window, 1, WS_CHILD | WS_VISIBLE);
  window.show();
  grid->SetRowCount(12);
  grid->SetColumnCount(3);
  grid->SetFixedRowCount(1);
  for (int r = 0; r < 12; ++r) grid->SetRowHeight(r, 30);
  grid->ResetScrollBars();
  // Rows are 30 high and there is no fixed column, so (10, 40) falls in cell (1, 0).
  grid->OnLButtonDown(0, QPoint(10, 40));
  ASSERT_EQ(grid->GetSelectionBounds(), GridCellRange(1, 0, 1, 0));

  // 20 pixels below the client area, where ticks of the auto-scroll timer scroll down.
  grid->cursor = QPoint(10, grid->GetClientRect().bottom + 20);
  grid->OnTimer(1);  // not the auto-scroll timer
  EXPECT_EQ(grid->GetScrollPos32(SB_VERT), 0);
  // Each tick of the auto-scroll timer scrolls the view and extends the selection toward the
  // pointer; after eight, it reaches past row 7.
  for (int i = 0; i < 8; ++i) grid->OnTimer(kAutoScrollTimerId);
  EXPECT_GT(grid->GetScrollPos32(SB_VERT), 0);
  const GridCellRange selection = grid->GetSelectionBounds();
  EXPECT_EQ(selection.nMinRow, 1);
  EXPECT_GT(selection.nMaxRow, 7);
  // Releases the button so the drag that started the selection ends.
  grid->OnLButtonUp(0, grid->cursor);
}

}  // namespace
