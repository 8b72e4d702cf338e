/*
 * Tests the grid's clipboard and drop handling. Covered: tab and line-feed text built from
 * selected cells; delimited text pasted to the right of and below a start cell; parent
 * notifications that veto single cells; the Cut, Copy, Paste and Select All handlers and their
 * enable state; and the drop target, fed both directly and through Qt drag events. The fixture
 * fills a grid with texts "rc" so that each expected string names its cell.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <memory>

#include "GridTestSupport.h"

namespace {

// Returns an empty array for null data, so a copy that yields nothing still compares.
QByteArray PlainText(const QMimeData* data) { return data ? data->data(QStringLiteral("text/plain")) : QByteArray(); }

std::unique_ptr<QMimeData> TextData(const char* text) {
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("text/plain"), QByteArray(text));
  return data;
}

// 6 rows x 5 columns, one fixed row and column; cell (r, c) holds "rc".
class ClipboardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.Build(6, 5, 1, 1, 20, 50);
    grid = shown.grid;
    for (int r = 1; r < 6; ++r)
      for (int c = 1; c < 5; ++c) grid->SetItemText(r, c, std::to_string(r) + std::to_string(c));
    // Drops the notifications raised while filling, so each test sees only its own.
    shown.notes.clear();
  }
  ShownGrid shown;
  CGridCtrl* grid = nullptr;
};

TEST_F(ClipboardFixture, CopiedTextIsTabsAndLineFeeds) {
  struct Case {
    const char* what;
    std::vector<CCellID> selected;
    QByteArray expected;
  };
  // Copy spans the bounding rectangle of the selected cells, and unselected cells inside it give
  // empty fields. For (1, 1) and (2, 2): rows 1..2 and columns 1..2 give "11", tab, newline, tab,
  // "22". With nothing selected the result is null.
  const Case cases[] = {
      {"side by side", {{1, 1}, {1, 2}}, QByteArray("11\t12")},
      {"stacked", {{1, 1}, {2, 1}}, QByteArray("11\n21")},
      {"sparse: unselected cells give empty fields", {{1, 1}, {2, 2}}, QByteArray("11\t\n\t22")},
      {"one cell", {{3, 3}}, QByteArray("33")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->ResetSelectedRange();
    for (const CCellID& cell : c.selected)
      grid->SetItemState(cell.row, cell.col, grid->GetItemState(cell.row, cell.col) | kCellSelected);
    std::unique_ptr<QMimeData> data(grid->CopyTextFromGrid());
    EXPECT_EQ(PlainText(data.get()), c.expected);
  }
  grid->ResetSelectedRange();
  EXPECT_EQ(grid->CopyTextFromGrid(), nullptr);
}

// Rows 2..4 and columns 1..3 lose column 2 (width 0) and row 3 (height 0), leaving cells 21, 23,
// 41 and 43.
TEST_F(ClipboardFixture, HiddenRowsAndColumnsAreLeftOut) {
  grid->SetColumnWidth(2, 0);
  grid->SetRowHeight(3, 0);
  grid->SetSelectedRange(2, 1, 4, 3);
  std::unique_ptr<QMimeData> data(grid->CopyTextFromGrid());
  EXPECT_EQ(PlainText(data.get()), QByteArray("21\t23\n41\t43"));
}

// Commas and tabs both split fields, and CR LF ends a line. Passing true selects exactly the
// pasted 2x2 block, and (1, 3) is left alone.
TEST_F(ClipboardFixture, PasteFillsCellsToTheRightAndBelow) {
  const auto data = TextData("a,b\r\nc\td");
  ASSERT_TRUE(grid->PasteTextToGrid(CCellID(1, 1), data.get(), true));
  EXPECT_EQ(grid->GetItemText(1, 1), "a");
  EXPECT_EQ(grid->GetItemText(1, 2), "b");
  EXPECT_EQ(grid->GetItemText(2, 1), "c");
  EXPECT_EQ(grid->GetItemText(2, 2), "d");
  EXPECT_EQ(grid->GetItemText(1, 3), "13");
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(1, 1, 2, 2));
  EXPECT_EQ(grid->GetSelectedCount(), 4);
}

TEST_F(ClipboardFixture, SeparatorsDecideWhichCellsChange) {
  struct Case {
    const char* text;
    std::vector<const char*> row3;  // texts of (3, 1) .. (3, 4) afterwards
    std::vector<const char*> row4;
  };
  // An empty field between separators clears its cell, but a single trailing comma adds no field.
  // Spaces around fields are trimmed. A leading newline skips row 3. Fields past column 4 and
  // lines past row 5 are dropped without growing the grid.
  const Case cases[] = {
      {"x,,y", {"x", "", "y", "34"}, {"41", "42", "43", "44"}},
      {"x,", {"x", "32", "33", "34"}, {"41", "42", "43", "44"}},
      {"  x  ,\ty ", {"x", "", "y", "34"}, {"41", "42", "43", "44"}},
      {"\nz", {"31", "32", "33", "34"}, {"z", "42", "43", "44"}},
      {"1,2,3,4,5,6\n7", {"1", "2", "3", "4"}, {"7", "42", "43", "44"}},
      {"p\nq\nr\ns", {"p", "32", "33", "34"}, {"q", "42", "43", "44"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int r = 3; r < 6; ++r)
      for (int col = 1; col < 5; ++col) grid->SetItemText(r, col, std::to_string(r) + std::to_string(col));
    const auto data = TextData(c.text);
    ASSERT_TRUE(grid->PasteTextToGrid(CCellID(3, 1), data.get(), false));
    for (int col = 1; col < 5; ++col) {
      EXPECT_EQ(grid->GetItemText(3, col), c.row3[col - 1]);
      EXPECT_EQ(grid->GetItemText(4, col), c.row4[col - 1]);
    }
    EXPECT_EQ(grid->GetSelectedCount(), 0);
  }
  // The last case's third line reached the last row; its fourth was dropped.
  EXPECT_EQ(grid->GetItemText(5, 1), "r");
  EXPECT_EQ(grid->GetRowCount(), 6);
}

// A read-only start cell makes the paste fail and change nothing. A read-only cell inside a wider
// paste is skipped while its neighbours change. A start cell outside the grid, or null data,
// returns false.
TEST_F(ClipboardFixture, ReadOnlyCellsAreNotPastedOver) {
  grid->SetItemState(2, 2, grid->GetItemState(2, 2) | kCellReadOnly);
  const auto onto = TextData("x");
  EXPECT_FALSE(grid->PasteTextToGrid(CCellID(2, 2), onto.get(), true));
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
  const auto across = TextData("a\tb\tc");
  EXPECT_TRUE(grid->PasteTextToGrid(CCellID(2, 1), across.get(), true));
  EXPECT_EQ(grid->GetItemText(2, 1), "a");
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
  EXPECT_EQ(grid->GetItemText(2, 3), "c");
  EXPECT_FALSE(grid->PasteTextToGrid(CCellID(9, 9), across.get(), true));
  EXPECT_FALSE(grid->PasteTextToGrid(CCellID(1, 1), nullptr, true));
}

// A -1 reply to GRIDN_BEGINEDIT keeps column 1 from changing. A -1 reply to GRIDN_ENDEDIT puts
// column 2's old text back. Column 3 takes the paste, and the paste still reports success.
TEST_F(ClipboardFixture, ParentRepliesGuardEachReplacedCell) {
  int calls = 0;
  grid->SetNotifyHandler([&](NMHDR* header) -> LRESULT {
    const auto* n = static_cast<GridNotify*>(header);
    ++calls;
    if (header->code == GRIDN_BEGINEDIT && n->iColumn == 1) return -1;  // column 1 refuses
    if (header->code == GRIDN_ENDEDIT && n->iColumn == 2) return -1;    // column 2 takes back
    return 0;
  });
  const auto data = TextData("a\tb\tc");
  ASSERT_TRUE(grid->PasteTextToGrid(CCellID(1, 1), data.get(), false));
  EXPECT_EQ(grid->GetItemText(1, 1), "11");
  EXPECT_EQ(grid->GetItemText(1, 2), "12");
  EXPECT_EQ(grid->GetItemText(1, 3), "c");
  EXPECT_GT(calls, 0);
}

// Copy writes to the system clipboard and Cut clears the selected cells. Paste lands at the focus
// cell (4, 1) and selects the 2x2 block it wrote.
TEST_F(ClipboardFixture, EditCommandsGoThroughTheClipboard) {
  grid->SetSelectedRange(2, 2, 3, 3);
  grid->OnEditCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("22\t23\n32\t33"));
  grid->OnEditCut();
  EXPECT_EQ(grid->GetItemText(2, 2), "");
  EXPECT_EQ(grid->GetItemText(3, 3), "");
  grid->SetFocusCell(4, 1);
  grid->SetSelectedRange(4, 1, 4, 1);
  grid->OnEditPaste();
  EXPECT_EQ(grid->GetItemText(4, 1), "22");
  EXPECT_EQ(grid->GetItemText(5, 2), "33");
  EXPECT_EQ(grid->GetSelectionBounds(), GridCellRange(4, 1, 5, 2));

  shown.notes.clear();
  // Select All covers the 5 x 4 = 20 non-fixed cells and sends exactly SELECTING then SELECTED.
  grid->OnEditSelectAll();
  EXPECT_EQ(grid->GetSelectedCount(), 20);
  EXPECT_EQ(shown.Codes(), (std::vector<int>{GRIDN_SELECTING, GRIDN_SELECTED}));
}

TEST_F(ClipboardFixture, WithoutEditingOnlyCopyWorks) {
  QAction cut(nullptr), copy(nullptr), paste(nullptr), selectAll(nullptr);
  grid->SetFocusCell(2, 2);
  grid->SetSelectedRange(2, 2, 2, 2);
  QApplication::clipboard()->setText(QStringLiteral("new"));
  grid->OnUpdateEditCut(&cut);
  grid->OnUpdateEditCopy(&copy);
  grid->OnUpdateEditPaste(&paste);
  grid->OnUpdateEditSelectAll(&selectAll);
  EXPECT_TRUE(cut.isEnabled() && copy.isEnabled() && paste.isEnabled() && selectAll.isEnabled());

  // With editing off, Cut and Paste are disabled and do nothing: the cell and the clipboard's
  // "new" are unchanged. Copy still works.
  grid->SetEditEnabled(false);
  grid->OnUpdateEditCut(&cut);
  grid->OnUpdateEditCopy(&copy);
  grid->OnUpdateEditPaste(&paste);
  EXPECT_FALSE(cut.isEnabled());
  EXPECT_TRUE(copy.isEnabled());
  EXPECT_FALSE(paste.isEnabled());
  grid->OnEditCut();
  grid->OnEditPaste();
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("new"));
  grid->OnEditCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("22"));

  // With selection off, both Select All and Copy are disabled.
  grid->EnableSelection(false);
  grid->OnUpdateEditSelectAll(&selectAll);
  grid->OnUpdateEditCopy(&copy);
  EXPECT_FALSE(selectAll.isEnabled());
  EXPECT_FALSE(copy.isEnabled());
}

// While an in-place editor is open, Paste goes into the editor text, after its "22". The cell
// changes only when EndEditing commits the editor.
TEST_F(ClipboardFixture, PasteIntoAnOpenEditorGoesToTheEditor) {
  QApplication::clipboard()->setText(QStringLiteral("xyz"));
  grid->SetFocusCell(2, 2);
  grid->OnEditCell(2, 2, QPoint(-1, -1), VK_LBUTTON);
  ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
  grid->OnEditPaste();
  EXPECT_EQ(grid->GetInPlaceEdit()->text(), QStringLiteral("22xyz"));
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
  grid->EndEditing();
  EXPECT_EQ(grid->GetItemText(2, 2), "22xyz");
}

// ---- Dropping ----

class DropFixture : public ClipboardFixture {
 protected:
  // Drag and drop is enabled on the shown grid. area is the client widget that receives the drag
  // events.
  void SetUp() override {
    ClipboardFixture::SetUp();
    grid->EnableDragDrop(true);
    area = grid->ClientArea();
  }
  CGridDropTarget& Target() { return grid->GetDropTarget(); }
  QWidget* area = nullptr;
};

// A grid that is never shown has no registered drop target.
TEST_F(DropFixture, DropTargetIsRegisteredAtTheFirstSize) {
  EXPECT_TRUE(Target().IsRegistered());
  EXPECT_TRUE(area->acceptDrops());
  CGridCtrl hidden;
  EXPECT_FALSE(hidden.GetDropTarget().IsRegistered());
}

TEST_F(DropFixture, DragOverMarksEditableCellsAndOffersCopyWithCtrl) {
  const auto data = TextData("x");
  // Cell (2, 2) covers x 100..149, y 40..59.
  EXPECT_EQ(Target().OnDragEnter(area, data.get(), 0, QPoint(110, 45)), DROPEFFECT_MOVE);
  EXPECT_NE(grid->GetItemState(2, 2) & kCellDropHighlighted, 0u);
  EXPECT_EQ(Target().OnDragOver(area, data.get(), MK_CONTROL, QPoint(160, 45)), DROPEFFECT_COPY);
  EXPECT_EQ(grid->GetItemState(2, 2) & kCellDropHighlighted, 0u);
  EXPECT_NE(grid->GetItemState(2, 3) & kCellDropHighlighted, 0u);

  // A read-only cell refuses and leaves the mark where it was.
  grid->SetItemState(3, 3, grid->GetItemState(3, 3) | kCellReadOnly);
  EXPECT_EQ(Target().OnDragOver(area, data.get(), 0, QPoint(160, 65)), DROPEFFECT_NONE);
  EXPECT_NE(grid->GetItemState(2, 3) & kCellDropHighlighted, 0u);
  EXPECT_EQ(grid->GetDragOverCell(), CCellID(2, 3));

  // A heading refuses and takes the mark away.
  EXPECT_EQ(Target().OnDragOver(area, data.get(), 0, QPoint(110, 5)), DROPEFFECT_NONE);
  EXPECT_EQ(grid->GetItemState(2, 3) & kCellDropHighlighted, 0u);
  EXPECT_EQ(grid->GetDragOverCell(), CCellID(-1, -1));

  // A null window refuses. OnDragScroll reports copy when Control is held.
  EXPECT_EQ(Target().OnDragOver(nullptr, data.get(), 0, QPoint(110, 45)), DROPEFFECT_NONE);
  EXPECT_EQ(Target().OnDragScroll(area, MK_CONTROL, QPoint(110, 45)), DROPEFFECT_COPY);
}

// The drop pastes from the cell under the pointer, removes the highlight and leaves nothing
// selected.
TEST_F(DropFixture, DropPastesSeveralLinesFromTheCellUnderThePointer) {
  const auto data = TextData("a\tb\nc,d");
  Target().OnDragEnter(area, data.get(), 0, QPoint(110, 45));
  EXPECT_TRUE(Target().OnDrop(area, data.get(), DROPEFFECT_MOVE, QPoint(110, 45)));
  EXPECT_EQ(grid->GetItemText(2, 2), "a");
  EXPECT_EQ(grid->GetItemText(2, 3), "b");
  EXPECT_EQ(grid->GetItemText(3, 2), "c");
  EXPECT_EQ(grid->GetItemText(3, 3), "d");
  EXPECT_EQ(grid->GetItemState(2, 2) & kCellDropHighlighted, 0u);
  EXPECT_EQ(grid->GetSelectedCount(), 0);
}

// The drop is refused when drag and drop is off, when the pointer is over a heading, or when
// editing is off. The cell keeps its text in every case.
TEST_F(DropFixture, NothingIsDroppedWithoutDragAndDropOrOnAHeading) {
  const auto data = TextData("x");
  grid->EnableDragDrop(false);
  EXPECT_EQ(Target().OnDragEnter(area, data.get(), 0, QPoint(110, 45)), DROPEFFECT_NONE);
  EXPECT_FALSE(Target().OnDrop(area, data.get(), DROPEFFECT_MOVE, QPoint(110, 45)));
  grid->EnableDragDrop(true);
  EXPECT_EQ(Target().OnDragEnter(area, data.get(), 0, QPoint(110, 5)), DROPEFFECT_NONE);
  EXPECT_FALSE(Target().OnDrop(area, data.get(), DROPEFFECT_MOVE, QPoint(110, 5)));
  grid->SetEditEnabled(false);
  EXPECT_EQ(Target().OnDragOver(area, data.get(), 0, QPoint(110, 45)), DROPEFFECT_NONE);
  EXPECT_EQ(grid->GetItemText(2, 2), "22");
}

// Qt drag events sent to the client widget must reach the drop target. Control maps to
// Qt::CopyAction, and a move over a heading is not accepted.
TEST_F(DropFixture, QtDragEventsReachTheDropTarget) {
  const auto data = TextData("q");
  const QPoint point(160, 45);  // cell (2, 3)
  QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(area, &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(move.dropAction(), Qt::CopyAction);
  QDragMoveEvent overHeading(QPoint(160, 5), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                             Qt::NoModifier);
  QApplication::sendEvent(area, &overHeading);
  EXPECT_FALSE(overHeading.isAccepted());
  // The move over (2, 3) is sent again after the heading, then the drop lands there.
  QApplication::sendEvent(area, &move);
  QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(grid->GetItemText(2, 3), "q");
}

}  // namespace
