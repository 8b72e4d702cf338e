/*
 * Checks the in-place editor CGridCtrl opens over a cell. It covers how the first character or key
 * sets the starting text and selection, and how Enter, Escape, arrows and Tab end or move the
 * edit. It also covers how the parent's replies to GRIDN_BEGINEDIT and GRIDN_ENDEDIT refuse an
 * edit or take it back, and what happens when the grid or cell changes under an open editor. The
 * fixture shows a 5 x 4 grid of 22 x 60-pixel cells, with "rc" in each data cell and the focus on
 * (2,2). Its notes are cleared so each test sees only its own notifications.
 */
#include "grid/InPlaceEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "GridTestSupport.h"

namespace {

// 5 rows x 4 columns, one fixed row and column; cell (r, c) holds "rc".
class EditFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.Build(5, 4, 1, 1, 22, 60);
    grid = shown.grid;
    for (int r = 1; r < 5; ++r)
      for (int c = 1; c < 4; ++c) grid->SetItemText(r, c, std::to_string(r) + std::to_string(c));
    grid->SetFocusCell(2, 2);
    shown.notes.clear();
  }
  // Returns nullptr whenever no edit is open; tests use this to see when an editor has closed.
  CInPlaceEdit* Editor() const { return grid->GetInPlaceEdit(); }

  ShownGrid shown;
  CGridCtrl* grid = nullptr;
};

TEST_F(EditFixture, FirstCharacterDecidesHowTheEditorOpens) {
  struct Case {
    const char* what;
    UINT firstChar;
    const char* text;
    const char* selected;
    int cursor;
  };
  // Each case opens (2,2), which holds "22", and checks the text, selected text and caret.
  // Printable characters replace the text. kEditByKey marks a value as a key, so '!' and '(' are
  // typed characters, while the same codes with the bit set are the Page Up and Down keys.
  const Case cases[] = {
      {"typed character replaces the text", 'x', "x", "", 1},
      {"typed '!' is a character, not Page Up", '!', "!", "", 1},
      {"typed '(' is a character, not Down", '(', "(", "", 1},
      {"typed Chinese character", U'测', "测", "", 1},
      {"mouse or F2 keeps the text, caret at the end", VK_LBUTTON, "22", "", 2},
      {"Enter keeps the text, caret at the end", VK_RETURN, "22", "", 2},
      {"Backspace removes the last character", VK_BACK, "2", "", 1},
      {"Space selects the text and types nothing", VK_SPACE, "22", "22", 2},
      {"Tab selects the text", VK_TAB, "22", "22", 2},
      {"Page Up as a key selects the text", VK_PRIOR | kEditByKey, "22", "22", 2},
      {"Down as a key selects the text", VK_DOWN | kEditByKey, "22", "22", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->OnEditCell(2, 2, QPoint(-1, -1), c.firstChar);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text().toStdString(), c.text);
    EXPECT_EQ(Editor()->selectedText().toStdString(), c.selected);
    EXPECT_EQ(Editor()->cursorPosition(), c.cursor);
    EXPECT_TRUE(grid->GetCell(2, 2)->IsEditing());
    // Escape: nothing stored.
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(grid->GetCell(2, 2)->IsEditing());
    EXPECT_EQ(grid->GetItemText(2, 2), "22");
  }
  // Each case sends one GRIDN_BEGINEDIT and, since it ends with Escape, no GRIDN_ENDEDIT.
  EXPECT_EQ(shown.Codes(), std::vector<int>(std::size(cases), GRIDN_BEGINEDIT));
}

TEST_F(EditFixture, EnterStoresTheTextAndTellsTheParent) {
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'a');
  // The opening 'a' plus the typed "bc" gives "abc".
  QTest::keyClicks(Editor(), "bc");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(grid->GetItemText(2, 2), "abc");
  EXPECT_NE(grid->GetItemState(2, 2) & kCellModified, 0u);
  // Both the begin and the end notice carry the edited cell's row and column.
  EXPECT_EQ(shown.notes, (std::vector<RecordedNotify>{{GRIDN_BEGINEDIT, 2, 2}, {GRIDN_ENDEDIT, 2, 2}}));
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 2));
  // Queued events run here, after which the closed editor is no longer a child of the client area.
  QApplication::processEvents();
  EXPECT_EQ(grid->ClientArea()->findChildren<CInPlaceEdit*>().size(), 0u);
}

TEST_F(EditFixture, UnchangedTextSendsNoEndOfEdit) {
  // The state is cleared first so that any modified bit seen below can only come from this edit.
  grid->SetItemState(2, 2, 0);
  grid->OnEditCell(2, 2, QPoint(-1, -1), VK_LBUTTON);
  QTest::keyClick(Editor(), Qt::Key_Return);
  // The text is unchanged at Enter, so there is no GRIDN_ENDEDIT and the cell stays unmodified.
  EXPECT_EQ(shown.Codes(), std::vector<int>{GRIDN_BEGINEDIT});
  EXPECT_EQ(grid->GetItemState(2, 2) & kCellModified, 0u);
}

TEST_F(EditFixture, ParentRepliesRefuseOrTakeBack) {
  // A reply of -1 to GRIDN_BEGINEDIT keeps the editor from opening.
  shown.reply = -1;
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'x');
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_FALSE(grid->GetCell(2, 2)->IsEditing());

  // Refusing only the end: the text goes back.
  grid->SetNotifyHandler([&](NMHDR* header) -> LRESULT {
    shown.notes.push_back({header->code, 0, 0});
    return header->code == GRIDN_ENDEDIT ? -1 : 0;
  });
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'x');
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
  EXPECT_EQ(shown.Codes(), (std::vector<int>{GRIDN_BEGINEDIT, GRIDN_BEGINEDIT, GRIDN_ENDEDIT}));

  // Read-only cells, and a grid with editing disabled, open no editor.
  grid->GetCell(3, 3)->SetState(grid->GetItemState(3, 3) | kCellReadOnly);
  grid->OnEditCell(3, 3, QPoint(-1, -1), 'x');
  EXPECT_EQ(Editor(), nullptr);
  grid->SetEditEnabled(false);
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'x');
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(EditFixture, ArrowsEndATypedEditAndCarryItOn) {
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'x');
  // An edit opened by typing ends on an arrow key. The text is stored, the focus moves right, and
  // a new editor opens on (2,3) with its text selected.
  QTest::keyClick(Editor(), Qt::Key_Right);
  EXPECT_EQ(grid->GetItemText(2, 2), "x");
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 3));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->GetColumn(), 3);
  EXPECT_EQ(Editor()->selectedText(), QStringLiteral("23"));

  // Down from the new editor: the edit goes on below.
  QTest::keyClick(Editor(), Qt::Key_Down);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 3));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->GetRow(), 3);
  QTest::keyClick(Editor(), Qt::Key_Escape);
}

TEST_F(EditFixture, ArrowsMoveTheCaretOfAnEditOpenedByTheMouse) {
  grid->OnEditCell(2, 2, QPoint(-1, -1), VK_LBUTTON);
  // In an edit opened by the mouse, arrows move the caret inside the text, while Ctrl+Right moves
  // the edit to the next cell.
  QTest::keyClick(Editor(), Qt::Key_Left);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->cursorPosition(), 1);
  QTest::keyClick(Editor(), Qt::Key_Home);
  EXPECT_EQ(Editor()->cursorPosition(), 0);
  QTest::keyClick(Editor(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Editor()->GetRow(), 2);
  EXPECT_EQ(Editor()->GetColumn(), 3);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 3));
  QTest::keyClick(Editor(), Qt::Key_Escape);
}

TEST_F(EditFixture, TabAndShiftTabMoveAlongTheRow) {
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'x');
  QTest::keyClick(Editor(), Qt::Key_Tab);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 3));
  ASSERT_NE(Editor(), nullptr);
  // Shift+Tab arrives as Key_Backtab.
  QTest::keyClick(Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 2));
  ASSERT_NE(Editor(), nullptr);
  QTest::keyClick(Editor(), Qt::Key_Escape);
  // The text stored when Tab left (2,2) stays, even though Escape closes the later editor.
  EXPECT_EQ(grid->GetItemText(2, 2), "x");
}

TEST_F(EditFixture, EditorGrowsUpToTheClientEdge) {
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'a');
  const int startWidth = Editor()->GetEditRect().Width();
  QTest::keyClicks(Editor(), "bcdefghijk");
  EXPECT_GT(Editor()->GetEditRect().Width(), startWidth);
  QTest::keyClicks(Editor(), QString(200, QLatin1Char('m')));
  // The left edge stays at 120 (the 60-pixel fixed column plus column 1), while the right side
  // grows with the text up to the client edge.
  EXPECT_EQ(Editor()->GetEditRect().right, grid->GetClientRect().right);
  EXPECT_EQ(Editor()->GetEditRect().left, 120);
  QTest::keyClick(Editor(), Qt::Key_Escape);
}

TEST_F(EditFixture, ASecondLossOfFocusWhileReportingSendsNothing) {
  int endEdits = 0;
  grid->SetNotifyHandler([&](NMHDR* header) -> LRESULT {
    if (header->code == GRIDN_ENDEDIT) {
      ++endEdits;
      // The parent moves the focus around while it is told.
      if (CInPlaceEdit* editor = grid->GetCell(2, 2)->GetEditWnd()) editor->EndEdit();
      shown.Window()->setFocus();
    }
    return 0;
  });
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'z');
  QTest::keyClick(Editor(), Qt::Key_Return);
  // Exactly one end notice is sent, and the text is still stored.
  EXPECT_EQ(endEdits, 1);
  EXPECT_EQ(grid->GetItemText(2, 2), "z");
}

TEST_F(EditFixture, ChangingTheRowsEndsTheEditFirst) {
  grid->OnEditCell(4, 3, QPoint(-1, -1), 'q');
  ASSERT_NE(Editor(), nullptr);
  // Row 4 is removed while it is being edited; the edit ends first and reports row 4.
  grid->SetRowCount(3);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(shown.notes.back().code, GRIDN_ENDEDIT);
  EXPECT_EQ(shown.notes.back().row, 4);
  QApplication::processEvents();

  // The parent rebuilding the grid while it is told of the end of an edit:
  // the cell is gone and nothing more touches it.
  grid->SetNotifyHandler([&](NMHDR* header) -> LRESULT {
    if (header->code != GRIDN_ENDEDIT) return 0;
    grid->SetRowCount(1);
    return -1;
  });
  grid->OnEditCell(2, 1, QPoint(-1, -1), 'w');
  // Right ends the typed edit, and the handler then cuts the grid to 1 row and refuses the end.
  // The cell and the editor are gone, and no new editor opens.
  QTest::keyClick(Editor(), Qt::Key_Right);
  EXPECT_EQ(grid->GetRowCount(), 1);
  EXPECT_EQ(Editor(), nullptr);
  QApplication::processEvents();
}

TEST_F(EditFixture, ChangingTheCellTypeEndsTheEditFirst) {
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'k');
  // Replacing the cell type ends the edit and stores the edited text into the cell first.
  ASSERT_TRUE(grid->SetCellType<CGridCell>(2, 2));
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(grid->GetItemText(2, 2), "k");
  EXPECT_FALSE(grid->GetCell(2, 2)->IsEditing());
}

TEST_F(EditFixture, EndOfEditForACellReplacedMeanwhileIsIgnored) {
  grid->OnEditCell(2, 2, QPoint(-1, -1), 'n');
  CInPlaceEdit* editor = Editor();
  // Replaced behind the grid's back (no edit ends on the way).
  CGridCellBase* old = grid->GetCell(2, 2);
  auto* fresh = new CGridCell;
  *fresh = *old;
  fresh->OnEndEdit();
  grid->SetCell(2, 2, fresh);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
  EXPECT_EQ(shown.Codes(), std::vector<int>{GRIDN_BEGINEDIT});
  // The test frees the replaced cell itself.
  delete old;
}

}  // namespace
