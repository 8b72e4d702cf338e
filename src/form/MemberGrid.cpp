/*
 * Runs the member grid: a heading row with a tick box that ticks or clears every row, and one row
 * per member with a tick cell in column 0. Create must run first; it sets up the grid and the
 * event filter that records the heading's state before each mouse press, which OnHeadingClick
 * needs. Fill writes MemberRowTexts into the rows, rebuilding them unless KeepMemberGrid allows
 * keeping them. RebuildSelection copies the ticks into the MemberSelectionList shared at
 * construction. FillAreaGrid fills a member's test-area grid from AreaRowTexts.
 */
#include "form/MemberGrid.h"

#include <QEvent>
#include <QFont>

#include <algorithm>
#include <iterator>

#include "app/DialogLook.h"
#include "form/GridText.h"
#include "form/MemberDisplay.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "platform/qt/DialogTemplate.h"

namespace {

constexpr unsigned kWhite = RGB(255, 255, 255);
constexpr int kGridLinesBoth = 3;

constexpr const char* kHeadings[kMemberGridColumns] = {"序号", "编号", "测区数", "等级", "龄期"};
// Wide enough for "序号" beside the heading's tick box, a twelve-character
// name and "28天以上" in the grid's font.
constexpr int kWidths[kMemberGridColumns] = {55, 104, 48, 37, 56};

// Gives nullptr for no grid, a row out of range, a grid without columns, or a column-0 cell that
// is not a tick cell, so IsTicked is then false and SetTick does nothing.
CGridCellCheck* CheckCell(const CGridCtrl* grid, int row) {
  if (!grid || row < 0 || row >= grid->GetRowCount() || grid->GetColumnCount() < 1) return nullptr;
  return dynamic_cast<CGridCellCheck*>(grid->GetCell(row, 0));
}

}  // namespace

MemberGrid::MemberGrid(CGridCtrl* grid, MemberSelectionList& selection) : grid_(grid), selection_(selection) {}

void MemberGrid::Create(QWidget* parent, const CRect& rect, int id) {
  CGridCtrl* grid = grid_;
  grid->Create(rect, parent, id, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
  platform::SetControlId(grid, id);
  grid->SetRowSelectMode(true);
  grid->SetBackgroundColor(kWhite);
  grid->SetCellBackColor(kWhite);
  grid->SetFixedBackColor(kDialogBackgroundColor);
  grid->EnableDragDrop(true);
  grid->SetGridLines(kGridLinesBoth);
  grid->SetRowCount(1);
  grid->SetColumnCount(kMemberGridColumns);
  grid->SetFixedRowCount(1);
  grid->AutoSize();
  grid->SetSingleRowOnly(true);
  const QFont font(QStringLiteral("Microsoft Sans Serif"), 9);
  grid->OnSetFont(&font);
  grid->SetRowHeight(0, 20);
  for (int c = 0; c < kMemberGridColumns; ++c) grid->SetColumnWidth(c, kWidths[c]);
  for (int c = 0; c < kMemberGridColumns; ++c)
    SetGridItem(*grid, 0, c, kHeadings[c], DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // Row 0's first cell becomes the heading's tick box.
  grid->SetCellType<CGridCellCheck>(0, 0);
  grid->SetGridLineColor(RGB(224, 224, 224));
  // A click inside the heading's tick box toggles it before the click is
  // reported; the state before the press tells the two kinds of click apart.
  grid->ClientArea()->installEventFilter(this);
}

bool MemberGrid::eventFilter(QObject* watched, QEvent* event) {
  // Recorded on every press in the client area, not only on the heading.
  if (watched == grid_->ClientArea() && event->type() == QEvent::MouseButtonPress)
    headingTickedBeforePress_ = IsTicked(0);
  return QObject::eventFilter(watched, event);
}

bool MemberGrid::Fill(const MemberSelectionList* restoreTicks) {
  CGridCtrl& grid = *grid_;
  const int count = std::clamp(MemberCount(), 0, kMaxMembers);
  // Rows that no longer match the members are rebuilt whatever a click asked.
  const bool rebuild = KeepMemberGrid == 0 || grid.GetRowCount() != count + 1;
  if (rebuild) {
    // Shrinking to the heading first drops the old rows, so every member row gets fresh cells and
    // each row gets a tick cell again.
    grid.SetRowCount(1);
    grid.SetRowCount(count + 1);
    for (int row = 0; row <= count; ++row) grid.SetCellType<CGridCellCheck>(row, 0);
    // Reset, so the next Fill rebuilds unless KeepMemberGrid is set again.
    KeepMemberGrid = 0;
    if (restoreTicks) {
      // Member m is ticked on row m + 1. Entries past nCount or kMemberRecords are not read, and
      // indices outside the members are skipped.
      for (int s = 0; s < restoreTicks->nCount && s < kMemberRecords; ++s) {
        const int member = restoreTicks->nIndex[s];
        if (member >= 0 && member < count) SetTick(member + 1, true);
      }
    }
    headingTickedBeforePress_ = IsTicked(0);
  }
  // Texts are written on every call, also when the rows are kept; the return value tells the
  // caller whether the rows were rebuilt.
  for (int i = 0; i < count; ++i) {
    const auto texts = MemberRowTexts(i);
    for (int col = 0; col < kMemberGridColumns; ++col) SetGridItem(grid, i + 1, col, texts[col], DT_CENTER);
  }
  return rebuild;
}

void MemberGrid::Clear() {
  grid_->SetRowCount(1);
  grid_->Refresh();
}

void MemberGrid::OnHeadingClick() {
  // A click inside the box has ticked or cleared it already and that is what
  // the user asked for; a click beside it asks for the other state.
  const bool ticked = IsTicked(0);
  // Example: with the heading clear, a click beside the box leaves it clear, which equals the
  // state before the press, so every row becomes ticked.
  const bool allTicked = ticked != headingTickedBeforePress_ ? ticked : !ticked;
  for (int r = 0; r < grid_->GetRowCount(); ++r) SetTick(r, allTicked);
}

void MemberGrid::RebuildSelection() {
  // Only rows that stand for an existing member count.
  const int members = std::clamp(std::min(MemberCount(), grid_->GetRowCount() - 1), 0, kMaxMembers);
  // The heading is ticked only when there is at least one member and every member row is ticked.
  bool allTicked = members > 0;
  for (int j = 0; j < members && allTicked; ++j) allTicked = IsTicked(j + 1);
  SetTick(0, allTicked);

  // The selection starts empty and lists the ticked member indices in row order.
  selection_ = MemberSelectionList{};
  for (int j = 0; j < members; ++j)
    if (IsTicked(j + 1)) selection_.nIndex[selection_.nCount++] = j;
  headingTickedBeforePress_ = IsTicked(0);
}

void MemberGrid::SelectAll() {
  for (int r = 0; r < grid_->GetRowCount(); ++r) SetTick(r, true);
}

void MemberGrid::Invert() {
  // Row 0 is skipped, so the heading keeps its tick until RebuildSelection sets it again.
  for (int r = 1; r < grid_->GetRowCount(); ++r) SetTick(r, !IsTicked(r));
}

bool MemberGrid::IsTicked(int row) const {
  const CGridCellCheck* cell = CheckCell(grid_, row);
  return cell && cell->GetCheck();
}

void MemberGrid::SetTick(int row, bool ticked) {
  if (CGridCellCheck* cell = CheckCell(grid_, row)) cell->SetCheck(ticked);
}

std::vector<int> MemberGrid::TickedMembers() const {
  std::vector<int> ticked;
  // Counted the same way as RebuildSelection, so rows beyond the members are never reported.
  const int members = std::clamp(std::min(MemberCount(), grid_->GetRowCount() - 1), 0, kMaxMembers);
  for (int j = 0; j < members; ++j)
    if (IsTicked(j + 1)) ticked.push_back(j);
  return ticked;
}

void FillAreaGrid(CGridCtrl& grid, int i, DisplayRules rules, const std::string* coreTexts) {
  const int areas = MemberAreaCount(i);
  // The test-area grid is always rebuilt, one row per area below the heading.
  grid.SetRowCount(1);
  grid.SetRowCount(areas + 1);
  for (int k = 0; k < areas; ++k) {
    const auto texts = AreaRowTexts(i, k, rules, coreTexts);
    for (int col = 0; col < kAreaGridColumns; ++col) SetGridItem(grid, k + 1, col, texts[col], DT_CENTER);
  }
}
