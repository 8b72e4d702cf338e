/*
 * Four panels of the member view, each a widget built from a dialog template and refilled from the
 * shared member records. They are a ticked member list, a table of readings per test area with a
 * cell editor, a box of member parameters, and a picture viewer. After changing records, a panel
 * sets m_bDataChanged and KeepMemberGrid as needed and calls the view's OnRecordsChanged or
 * RecomputeAllMembers, which refill every panel. Context menus appear only in operator mode, and
 * modal dialogs and menus run through the view's replaceable hooks. Results of modal dialogs are
 * dropped when MemberSetChanges moved while the dialog ran.
 */
#include "oldview/Panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>
#include <span>
#include <string_view>

#include "app/AppState.h"
#include "app/DialogLook.h"
#include "app/MemberEditing.h"
#include "app/Messages.h"
#include "calc/Curves.h"
#include "dialogs/MemberDialogs.h"
#include "form/DatePicker.h"
#include "form/GridText.h"
#include "form/ImgButton.h"
#include "form/MemberDisplay.h"
#include "form/MemberGrid.h"
#include "form/ParameterDefaults.h"
#include "form/Pictures.h"
#include "form/UploadList.h"
#include "grid/GridCtrl.h"
#include "oldview/CVelmoraView.h"
#include "platform/Format.h"
#include "platform/Profile.h"
#include "platform/qt/DialogTemplate.h"
#include "res/ContextMenus.h"
#include "res/OldViewTemplates.h"

using namespace res;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Both flags must be exactly 1.
bool OperatorMode() { return State().m_bHiddenMode == 1 && State().m_bOperatorUnlocked == 1; }

// Return and keypad Enter both count, and only on key press.
bool IsEnterKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A menu of `menu` in the current language whose rows run `commands`.
template <class Panel>
void PopupMenu(CVelmoraView& view, Panel* panel, const MenuResource& menu, void (Panel::*const* commands)()) {
  // Outside operator mode, or for a language other than 0 or 1, no menu appears; 1 takes the
  // English rows and 0 the other texts.
  if (!OperatorMode()) return;
  const int language = State().m_nLanguage;
  if (language != 0 && language != 1) return;
  QMenu popup(panel);
  // Row r runs commands[r], so the caller's array must hold one command per menu row.
  for (std::size_t r = 0; r < menu.rowCount; ++r) {
    const MenuRow& row = menu.rows[r];
    QAction* action = popup.addAction(QString::fromUtf8(language == 1 ? row.textEn : row.textZh));
    action->setData(language == 1 ? row.idEn : row.idZh);
    const auto command = commands[r];
    // The action's handler is bound to the panel, so it goes with the panel.
    QObject::connect(action, &QAction::triggered, panel, [panel, command] { (panel->*command)(); });
  }
  if (view.m_popupMenu)
    view.m_popupMenu(popup);
  else
    popup.exec(QCursor::pos());
}

// The view's test hook when set, otherwise the dialog's own exec.
int RunModal(CVelmoraView& view, QDialog& dialog) { return view.m_runModal ? view.m_runModal(dialog) : dialog.exec(); }

}  // namespace

// ====================== member list ======================

GJLB_View::GJLB_View(CVelmoraView& view) : QWidget(&view), view_(view) {
  platform::BuildDialogControls(this, kGjlbTemplate);
  // The template's list and box stay hidden under the grid.
  for (int id : {kOvListButton, kOvHiddenList})
    if (QWidget* control = platform::GetDlgItem(this, id)) control->hide();
  // The list control is a child of the hidden box, so it stays hidden too, sized to the box.
  if (QWidget* place = platform::GetDlgItem(this, kOvHiddenList)) {
    m_list = new my_listcontrol(place, kMemberListFocusBackColor);
    m_list->setGeometry(0, 0, place->width(), place->height());
  }
  // The grid is created without a parent and wrapped by MemberGrid together with the shared
  // MemberListSelection; the MemberGrid is then made a child of this panel.
  m_pGrid = new CGridCtrl;
  m_memberGrid = new MemberGrid(m_pGrid, MemberListSelection);
  m_memberGrid->setParent(this);
}

void GJLB_View::OnInitDialog() {
  setGeometry(ScreenPanelPlacement().members);
  m_memberGrid->Create(this, CRect(0, 0, width(), height()), kOvMemberGrid);
  // Only left and right clicks reach the panel; every notification is answered with 0.
  m_pGrid->SetNotifyHandler([this](NMHDR* header) -> LRESULT {
    if (header->code == NM_CLICK) OnGridClick(*static_cast<GridNotify*>(header));
    if (header->code == NM_RCLICK) OnGridRightClick(*static_cast<GridNotify*>(header));
    return 0;
  });
  show();
}

void GJLB_View::Refill() {
  // With no members the grid is cleared and the selection emptied, so printing finds no indexes
  // left from before.
  if (MemberCount() <= 0) {
    m_memberGrid->Clear();
    MemberListSelection = MemberSelectionList{};
    return;
  }
  // Rows rebuilt unticked hold no selection any more.
  if (m_memberGrid->Fill(nullptr)) MemberListSelection = MemberSelectionList{};
  m_pGrid->Refresh();
}

void GJLB_View::OnGridClick(const GridNotify& notify) {
  const int row = notify.iRow;
  // A click with row below 0 does nothing.
  if (MemberCount() <= 0 || row < 0) return;
  // The top-left heading cell goes to OnHeadingClick. The selection is rebuilt after every click,
  // so ticks changed by the grid or by menu commands reach MemberListSelection here.
  if (row == 0 && notify.iColumn == 0) m_memberGrid->OnHeadingClick();
  m_memberGrid->RebuildSelection();
  // Row r shows member r - 1. Clicking row 3 makes member 2 current, resets the picture index and
  // keeps the rows.
  if (row >= 1 && row <= MemberCount()) {
    KeepMemberGrid = 1;
    if (view_.m_pPicturePanel) view_.m_pPicturePanel->PictureIndex = 0;
    State().m_bDataChanged = true;
    State().m_nCurMember = row - 1;
    view_.OnRecordsChanged();
  }
}

void GJLB_View::OnGridRightClick(const GridNotify&) {
  // Commands in the order of the menu rows.
  static constexpr void (GJLB_View::*kCommands[])() = {&GJLB_View::OnAddMember, &GJLB_View::OnBatchAddMembers,
                                                        &GJLB_View::OnDeleteMembers, &GJLB_View::OnSelectAll,
                                                        &GJLB_View::OnInvertSelection};
  PopupMenu(view_, this, kMemberMenu, kCommands);
}

void GJLB_View::OnAddMember() {
  // No index means nothing was added; otherwise the new member becomes current and the rows are
  // rebuilt.
  const std::optional<int> added = AddOneMember();
  if (!added) return;
  KeepMemberGrid = 0;
  State().m_nCurMember = *added;
  State().m_bDataChanged = true;
  view_.OnRecordsChanged();
}

void GJLB_View::OnBatchAddMembers() {
  KeepMemberGrid = 0;
  // The refill comes only through the dialog's callback, and KeepMemberGrid is already cleared for
  // it.
  auto* dialog = new CPlzjView(&view_, [this] { view_.OnRecordsChanged(); });
  dialog->show();
}

void GJLB_View::OnDeleteMembers() {
  // The ticked members go to DeleteMembers; any result other than Declined marks the data changed
  // and rebuilds the rows.
  const MemberDeletion deletion = DeleteMembers(m_memberGrid->TickedMembers());
  if (deletion == MemberDeletion::Declined) return;
  KeepMemberGrid = 0;
  State().m_bDataChanged = true;
  view_.OnRecordsChanged();
}

// Neither changes MemberListSelection: the next click in the grid does.
void GJLB_View::OnSelectAll() { m_memberGrid->SelectAll(); }
void GJLB_View::OnInvertSelection() {
  m_memberGrid->SetTick(0, !m_memberGrid->IsTicked(0));
  m_memberGrid->Invert();
}

// ====================== test-area table ======================

SJXS_View::SJXS_View(CVelmoraView& view) : QWidget(&view), view_(view) {
  platform::BuildDialogControls(this, kSjxsTemplate);
  // The template's line edit becomes the cell editor; OpenEditor later moves it into the grid.
  m_editor = platform::GetDlgItemAs<QLineEdit>(this, kOvCellEditor);
  m_pGrid = new CGridCtrl;
}

void SJXS_View::OnInitDialog() {
  setGeometry(ScreenPanelPlacement().areas);
  CGridCtrl* grid = m_pGrid;
  // Eleven rows: a heading row and rows 1 to 10 for test areas, with column 0 holding the area
  // headings.
  grid->Create(CRect(0, 0, width(), height()), this, kOvAreaGrid, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  platform::SetControlId(grid, kOvAreaGrid);
  grid->SetBackgroundColor(RGB(173, 176, 176));
  grid->SetCellBackColor(RGB(0, 148, 143));
  grid->SetGridLineColor(RGB(250, 250, 250));
  grid->SetFixedBackColor(kDialogBackgroundColor);
  grid->EnableDragDrop(false);
  grid->SetEditEnabled(false);
  grid->SetRowCount(11);
  grid->SetColumnCount(kAreaGridColumns);
  grid->SetFixedRowCount(1);
  grid->SetFixedColumnCount(1);
  grid->AutoSize();
  grid->EnableSelection(false);
  grid->EnableTitleTips(false);
  const QFont font(QStringLiteral("Microsoft Sans Serif"), 9);
  grid->OnSetFont(&font);
  grid->SetRowHeight(0, 44);
  for (int r = 1; r <= 10; ++r) grid->SetRowHeight(r, 23);
  grid->SetColumnWidth(0, 62);
  // Columns 1 to 16 hold readings. Columns 17 to 24 carry the kHeadings texts, and column 23 is
  // wider.
  for (int c = 1; c <= 16; ++c) grid->SetColumnWidth(c, 35);
  for (int c = 17; c <= 24; ++c) grid->SetColumnWidth(c, c == 23 ? 60 : 53);
  static constexpr const char* kHeadings[] = {"碳化\n平均", "平均\n回弹", "角度\n修正", "面\n修正",
                                              "换算\n强度", "泵送\n修正", "修正后\n强度", "芯样\n修正"};
  // Reading headings start with a newline so the two digits sit on the second line beside the
  // two-line headings; column 5 shows "\n05".
  for (int c = 1; c <= kReadingsPerArea; ++c)
    SetGridItem(*grid, 0, c, platform::Sprintf("\n%02d", c), DT_CENTER | DT_VCENTER);
  for (int c = 17; c <= 24; ++c) SetGridItem(*grid, 0, c, kHeadings[c - 17], DT_CENTER | DT_VCENTER);
  for (int r = 1; r <= 10; ++r) SetGridItem(*grid, r, 0, AreaHeading(r), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  grid->SetNotifyHandler([this](NMHDR* header) -> LRESULT {
    if (header->code == NM_RCLICK) OnGridRClick(*static_cast<GridNotify*>(header));
    if (header->code == NM_DBLCLK) OnGridDblClick(*static_cast<GridNotify*>(header));
    return 0;
  });
  // At most 4 characters and no frame; the editor stays hidden until a double-click opens it.
  m_editor->hide();
  m_editor->setMaxLength(4);
  m_editor->setFrame(false);
  // textEdited fires only for user edits, so text put in by OpenEditor or by a commit does not
  // commit again.
  connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) { OnEditorChange(text); });
  // Both the editor and the grid's client area are filtered, so Enter is swallowed in both.
  m_editor->installEventFilter(this);
  m_pGrid->ClientArea()->installEventFilter(this);
  show();
}

void SJXS_View::Refill() {
  const int c = State().m_nCurMember;
  // Without a valid current member, the grid shrinks to its heading row and the editor closes.
  if (MemberCount() <= 0 || c < 0 || c >= MemberCount()) {
    m_editor->hide();
    m_pGrid->SetRowCount(1);
    m_pGrid->Refresh();
    return;
  }
  FillAreaGrid(*m_pGrid, c, DisplayRules::Earlier, CoreCorrectionTexts.data());
  m_pGrid->Refresh();
}

int SJXS_View::ClickedArea() const {
  const int c = State().m_nCurMember;
  if (MemberCount() <= 0 || c < 0 || c >= MemberCount()) return -1;
  // Grid row r is test area r - 1. With 4 areas, rows 1 to 4 give 0 to 3, while row 5 and the
  // heading row give -1.
  const int area = ClickedCellRow - 1;
  return area >= 0 && area < MemberAreaCount(c) ? area : -1;
}

void SJXS_View::OnGridRClick(const GridNotify& notify) {
  // The clicked cell is kept so that the menu commands know which area they act on.
  ClickedCellRow = notify.iRow;
  ClickedCellColumn = notify.iColumn;
  static constexpr void (SJXS_View::*kCommands[])() = {&SJXS_View::OnAddTestArea, &SJXS_View::OnModifyTestArea,
                                                        &SJXS_View::OnBatchModify, &SJXS_View::OnBatchAddTestAreas,
                                                        &SJXS_View::OnDeleteTestArea};
  PopupMenu(view_, this, kAreaMenu, kCommands);
}

void SJXS_View::OnGridDblClick(const GridNotify& notify) {
  if (MemberCount() <= 0) return;
  ClickedCellRow = notify.iRow;
  ClickedCellColumn = notify.iColumn;
  const int k = notify.iColumn;
  // Only reading columns 1 to 16, column 17 and column 24 open the editor, and only on a row that
  // has an area.
  if (ClickedArea() < 0 || !((k >= 1 && k <= 17) || k == 24)) return;
  // The member and MemberSetChanges at opening are kept; the edit is dropped if either changes
  // before it commits.
  editMember_ = State().m_nCurMember;
  editMemberSet_ = MemberSetChanges;
  OpenEditor(notify.iRow, k);
}

void SJXS_View::OpenEditor(int row, int col) {
  CRect rect;
  if (!m_pGrid->GetCellRect(row, col, rect)) return;
  m_editor->setParent(m_pGrid->ClientArea());
  m_editor->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  {
    // Signals are blocked while the cell text is put in, so loading it does not count as typing.
    const QSignalBlocker blocker(m_editor);
    m_editor->setText(Q(m_pGrid->GetItemText(row, col)));
  }
  m_editor->show();
  // With focus and the whole text selected, the first keystroke replaces the cell's text.
  m_editor->setFocus();
  m_editor->selectAll();
}

bool SJXS_View::EditStillValid() const {
  return m_editor->isVisible() && editMember_ == State().m_nCurMember && editMemberSet_ == MemberSetChanges &&
         ClickedArea() >= 0;
}

void SJXS_View::CommitReading(const std::string& typed, bool moveOn) {
  const int row = ClickedCellRow;
  const int col = ClickedCellColumn;
  const CellEntry entry = ReadingEntry(typed);
  // An out-of-range entry still gets stored, as the text ReadingEntry returns, after the message.
  if (entry.outOfRange) ShowMessage(msg::kCellOutOfRange);
  // The editor hides before storing; the recompute then refills every panel.
  m_editor->hide();
  StoreReading(editMember_, row - 1, col - 1, entry.text);
  State().m_bDataChanged = true;
  view_.RecomputeAllMembers();
  // After a commit the editor moves one column right while the row still has an area and the
  // member is unchanged. Since col + 1 may reach 17, two digits typed in column 16 move the editor
  // onto column 17.
  if (moveOn && col + 1 <= 17 && editMember_ == State().m_nCurMember && editMemberSet_ == MemberSetChanges &&
      ClickedArea() >= 0) {
    ClickedCellColumn = col + 1;
    OpenEditor(row, col + 1);
  }
}

void SJXS_View::CommitCarbonation(const std::string& typed) {
  const CellEntry entry = CarbonationEntry(typed, "00");
  if (entry.outOfRange) ShowMessage(msg::kCellOutOfRange);
  m_editor->hide();
  StoreCarbonation(editMember_, ClickedCellRow - 1, entry.text, false);
  State().m_bDataChanged = true;
  view_.RecomputeAllMembers();
}

void SJXS_View::OnEditorChange(const QString& text) {
  if (!EditStillValid()) return;
  const std::string typed = text.toStdString();
  const int k = ClickedCellColumn;
  // Commits happen while typing: two characters in a reading column, three in column 17. Column 24
  // updates its cell and CoreCorrectionTexts on every edit and is kept only there.
  if (k >= 1 && k <= 16 && text.size() == 2) {
    CommitReading(typed, true);
  } else if (k == 17 && text.size() == 3) {
    CommitCarbonation(typed);
  } else if (k == 24) {
    m_pGrid->SetItemText(ClickedCellRow, 24, typed);
    CoreCorrectionTexts[ClickedCellRow - 1] = typed;
  }
}

void SJXS_View::OnEditorEnter() {
  // Enter on a stale edit just closes the editor.
  if (!EditStillValid()) {
    m_editor->hide();
    return;
  }
  const std::string typed = m_editor->text().toStdString();
  const int k = ClickedCellColumn;
  // Enter commits whatever was typed, even fewer characters than the automatic commit needs, and
  // does not move on; in column 24 it only closes.
  if (k >= 1 && k <= 16)
    CommitReading(typed, false);
  else if (k == 17)
    CommitCarbonation(typed);
  else
    m_editor->hide();
}

// Leaving the editor drops any reading not yet committed.
void SJXS_View::OnEditorKillFocus() { m_editor->hide(); }

bool SJXS_View::eventFilter(QObject* watched, QEvent* event) {
  // Enter commits in the editor and reaches nothing else anywhere in the table.
  if (IsEnterKey(event)) {
    // Enter is swallowed for both watched objects, the grid's client area included.
    if (watched == m_editor) OnEditorEnter();
    return true;
  }
  // The focus-out still passes on to the base filter.
  if (watched == m_editor && event->type() == QEvent::FocusOut) OnEditorKillFocus();
  return QWidget::eventFilter(watched, event);
}

void SJXS_View::OnAddTestArea() {
  if (MemberCount() < 1) {
    ShowMessage(msg::kAddMemberFirst);
    return;
  }
  // When AddTestArea returns false, nothing is marked changed.
  if (!AddTestArea(State().m_nCurMember)) return;
  State().m_bDataChanged = true;
  view_.OnRecordsChanged();
}

void SJXS_View::OnModifyTestArea() {
  if (MemberCount() < 1) {
    ShowMessage(msg::kSelectMemberFirst);
    return;
  }
  const int area = ClickedArea();
  if (area < 0) {
    ShowMessage(msg::kSelectTestArea);
    return;
  }
  const int c = State().m_nCurMember;
  std::array<std::string, kReadingsPerArea> readings;
  // Readings of area a lie together: with n readings per area, indexes n·a to n·a + n - 1, so for
  // n = 16 and area 2, indexes 32 to 47.
  for (int j = 0; j < kReadingsPerArea; ++j) readings[j] = MemberRaw[c].strReadings[kReadingsPerArea * area + j];
  XgsjView dialog(&view_, readings, MemberRaw[c].strCarbonation[area]);
  const unsigned memberSet = MemberSetChanges;
  // The dialog's values apply only when it was accepted and the member set did not change while it
  // ran.
  if (RunModal(view_, dialog) != QDialog::Accepted || memberSet != MemberSetChanges) return;
  ReplaceTestArea(c, area, dialog.Readings(), dialog.Carbonation());
  view_.RecomputeAllMembers();
}

void SJXS_View::OnBatchModify() {
  if (MemberCount() < 1) {
    ShowMessage(msg::kSelectMemberFirst);
    // Without a member the recompute still runs after the message. An accepted dialog whose
    // ApplyBatchChange returns false leaves without recomputing; every other path recomputes.
    view_.RecomputeAllMembers();
    return;
  }
  PlxgView dialog(&view_);
  const unsigned memberSet = MemberSetChanges;
  if (RunModal(view_, dialog) == QDialog::Accepted && memberSet == MemberSetChanges) {
    // The two all-areas and all-members flags count as on only when equal to 1.
    const BatchChange change{dialog.m_nMin, dialog.m_nMax, dialog.m_strCarbonation, dialog.m_nAllAreas == 1,
                             dialog.m_nAllMembers == 1};
    if (!ApplyBatchChange(State().m_nCurMember, ClickedCellRow - 1, change)) return;
  }
  view_.RecomputeAllMembers();
}

void SJXS_View::OnBatchAddTestAreas() {
  if (MemberCount() < 1) {
    ShowMessage(msg::kSelectMemberFirst);
    return;
  }
  plzjcqView dialog(&view_);
  const unsigned memberSet = MemberSetChanges;
  // A count of zero or less adds nothing.
  if (RunModal(view_, dialog) != QDialog::Accepted || memberSet != MemberSetChanges || dialog.m_nCount <= 0) return;
  if (!AddTestAreas(State().m_nCurMember, dialog.m_nCount)) return;
  State().m_bDataChanged = true;
  view_.OnRecordsChanged();
}

void SJXS_View::OnDeleteTestArea() {
  // Only a clicked area is required; ClickedArea already gives -1 when there are no members.
  const int area = ClickedArea();
  if (area < 0) {
    ShowMessage(msg::kSelectTestArea);
    return;
  }
  if (!DeleteTestArea(State().m_nCurMember, area)) return;
  State().m_bDataChanged = true;
  view_.RecomputeAllMembers();
}

// ====================== member parameters ======================

namespace {

// The controls whose values are loaded from and saved to the parameter defaults.
constexpr ParameterDefaultControls kPanelDefaultControls = {
    kOvInstrumentModel, kOvInstrumentNo, kOvCalibrationNo, kOvConcreteNo, kOvPosition, kOvCoordinates,
    kOvMemberType,      kOvMould,        kOvLayout,        kOvMoisture,   kOvFinish,
};
constexpr int kUnitBoxes[] = {kOvUnitMin, kOvUnitMean, kOvUnitStdDev, kOvUnitEstimated, kOvUnitCarbonation};
constexpr int kReadOnlyBoxes[] = {kOvStrengthMin, kOvStrengthMean, kOvStrengthStdDev, kOvStrengthEstimated,
                                  kOvCarbonationMean, kOvCv};
// Read-only boxes let the panel's colour through; the units sit on grey.
constexpr BoxColour kPanelBoxColours[] = {
    {kOvStrengthMin, kDialogBackgroundColor},  {kOvStrengthMean, kDialogBackgroundColor},
    {kOvStrengthStdDev, kDialogBackgroundColor}, {kOvStrengthEstimated, kDialogBackgroundColor},
    {kOvCarbonationMean, kDialogBackgroundColor}, {kOvCv, kDialogBackgroundColor},
    {kOvUnitMin, kUnitBoxColor},               {kOvUnitMean, kUnitBoxColor},
    {kOvUnitStdDev, kUnitBoxColor},            {kOvUnitEstimated, kUnitBoxColor},
    {kOvUnitCarbonation, kUnitBoxColor},
};

// What choosing a curve does in this panel, in the curve box's order. It
// differs from the main form's choice where the two views always differed:
// 安徽高强度 leaves the angle free, 江苏泵送 leaves face and angle free, and
// 四川高强度 is pumped (its earlier computation writes nothing unpumped).
// 国家高强度 and 浙江 keep the horizontal angle: the stored codes are horizontal.
constexpr CurveChoice kEarlierCurveChoices[] = {
    {"山东曲线", false, false, false, false},
    {"北京曲线", true, true, false, true},
    {"辽宁曲线", true, false, false, false, true},
    {"国家统一新版", false, false, false, false},
    {"安徽低强度", true, true, true, false},
    {"安徽高强度", true, true, true, false},
    {"方程模板", false, true, true, false},
    {"专业曲线", false, false, false, false},
    {"江苏泵送", true, true, false, false},
    {"国家高强度4.5J", false, true, true, true},
    {"国家高强度5.5J", false, true, true, true},
    {"山东高强度曲线", false, true, false, false},
    {"青岛曲线", false, false, false, false},
    {"青岛高强度曲线", false, true, false, false},
    {"浙江卵石", true, true, true, true},
    {"浙江碎石", true, true, true, true},
    {"福建卵石", false, true, false, false},
    {"福建碎石", false, true, false, false},
    {"福建泵送", true, true, false, false},
    {"河北曲线", false, false, false, false},
    {"甘肃庆阳预拌混凝土曲线", false, true, false, false},
    {"宁夏泵送", true, true, false, false},
    {"贵州曲线", false, false, false, false},
    {"河南商品混凝土曲线", false, true, false, false},
    {"四川高强度", true, true, true, true},
    {"上海结构混凝土曲线", false, true, false, false},
    {"水运工程2.207J", false, true, false, false},
    {"铁路工程曲线", false, false, false, false},
    {"陕西泵送曲线", true, true, false, false},
    {"", false, false, false, false},
};

// Checked at compile time: the panel's table names the same curves in the same order as
// kCurveChoices, since one curve-box item indexes both.
constexpr bool SameCurveNames(std::span<const CurveChoice> a, std::span<const CurveChoice> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::string_view(a[i].name) != std::string_view(b[i].name)) return false;
  return true;
}
static_assert(SameCurveNames(kEarlierCurveChoices, kCurveChoices), "one curve box, one order");

// What showing a member's curve does to this panel's boxes, in the curve box's
// order: the pumped code some curves force (written without a recomputation)
// and the boxes they lock. The angle box is never locked by showing.
struct EarlierCurveDisplay {
  // fixedPumped, when not null, replaces the member's pumped code during Refill; a false enabled
  // flag disables that box.
  const char* fixedPumped;
  bool pumpedEnabled;
  bool surfaceEnabled;
};
constexpr EarlierCurveDisplay kFree{nullptr, true, true};
constexpr EarlierCurveDisplay kPumpedLocked{nullptr, false, true};
constexpr EarlierCurveDisplay kPumpedAndFaceLocked{nullptr, false, false};
constexpr EarlierCurveDisplay kPumped{"01", true, true};
constexpr EarlierCurveDisplay kNotPumped{"00", true, true};

// Indexed by the curve item that CurveControlsOf returns, so it needs one entry per curve, which
// the assertion below checks.
constexpr EarlierCurveDisplay kEarlierCurveDisplays[] = {
    kFree,                 // 山东曲线
    kFree,                 // 北京曲线
    kPumped,               // 辽宁曲线
    kFree,                 // 国家统一新版
    kPumpedAndFaceLocked,  // 安徽低强度
    kPumpedAndFaceLocked,  // 安徽高强度
    kFree,                 // 方程模板
    kFree,                 // 专业曲线
    kPumpedLocked,         // 江苏泵送
    kPumpedAndFaceLocked,  // 国家高强度4.5J
    kPumpedAndFaceLocked,  // 国家高强度5.5J
    kFree,                 // 山东高强度曲线
    kFree,                 // 青岛曲线
    kFree,                 // 青岛高强度曲线
    kPumpedAndFaceLocked,  // 浙江卵石
    kPumpedAndFaceLocked,  // 浙江碎石
    kNotPumped,            // 福建卵石
    kNotPumped,            // 福建碎石
    kPumped,               // 福建泵送
    kFree,                 // 河北曲线
    kPumpedLocked,         // 甘肃庆阳预拌混凝土曲线
    kPumped,               // 宁夏泵送
    kFree,                 // 贵州曲线
    kFree,                 // 河南商品混凝土曲线
    kFree,                 // 四川高强度
    kPumpedLocked,         // 上海结构混凝土曲线
    kPumpedLocked,         // 水运工程2.207J
    kFree,                 // 铁路工程曲线
    kPumped,               // 陕西泵送曲线
    kFree,                 // " "
};
static_assert(std::size(kEarlierCurveDisplays) == std::size(kEarlierCurveChoices));

template <class T>
T* Item(const QWidget* panel, int id) {
  return platform::GetDlgItemAs<T>(panel, id);
}

// Signals are blocked while the index changes. An item at or past the count shows nothing: item 7
// in a 5-item box selects -1.
void Select(QComboBox* box, int item) {
  if (!box) return;
  const QSignalBlocker blocker(box);
  box->setCurrentIndex(item < box->count() ? item : -1);
}

void SelectText(QComboBox* box, const std::string& text) {
  // An empty text, or one the box does not hold (findText gives -1), shows no item.
  if (box) Select(box, text.empty() ? -1 : box->findText(Q(text)));
}

void SetText(const QWidget* panel, int id, const std::string& text) {
  if (auto* edit = Item<QLineEdit>(panel, id)) edit->setText(Q(text));
}

}  // namespace

SFCK_View::SFCK_View(CVelmoraView& view) : QWidget(&view), view_(view) {
  platform::BuildDialogControls(this, kSfckTemplate);
  // Statistic and unit boxes are read-only; the unit boxes get their text in OnInitDialog.
  for (int id : kReadOnlyBoxes)
    if (auto* edit = Item<QLineEdit>(this, id)) edit->setReadOnly(true);
  for (int id : kUnitBoxes)
    if (auto* edit = Item<QLineEdit>(this, id)) edit->setReadOnly(true);
  ColourBoxes(this, kPanelBoxColours);
}

void SFCK_View::OnInitDialog() {
  setGeometry(ScreenPanelPlacement().parameters);
  for (int id : kUnitBoxes) SetText(this, id, "Mpa");
  LoadParameterDefaults();

  // Enter is consumed wherever the focus is; fields act when they lose it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  auto connectCombo = [this](int id, void (SFCK_View::*handler)(int)) {
    auto* box = Item<QComboBox>(this, id);
    // activated fires only on a user choice, so Select's index changes never reach these handlers.
    connect(box, qOverload<int>(&QComboBox::activated), this, [this, handler](int item) { (this->*handler)(item); });
  };
  connectCombo(kOvCurve, &SFCK_View::OnCurveCloseUp);
  connectCombo(kOvDesignGrade, &SFCK_View::OnGradeCloseUp);
  connectCombo(kOvMemberType, &SFCK_View::OnMemberTypeCloseUp);
  connectCombo(kOvSurface, &SFCK_View::OnSurfaceCloseUp);
  connectCombo(kOvAngle, &SFCK_View::OnAngleCloseUp);
  connect(Item<QCheckBox>(this, kOvPumped), &QCheckBox::clicked, this, [this](bool on) { OnPumpedClicked(on); });
  for (auto [id, field] : {std::pair{kOvCastingDate, &MemberInfoRecord::strCastingDate},
                           std::pair{kOvTestDate, &MemberInfoRecord::strTestDate}}) {
    auto* picker = Item<QDateEdit>(this, id);
    // A date change writes the picker's displayed text straight into the current member's info,
    // with no recompute and without marking the data changed. It also fires when Refill shows a
    // date.
    connect(picker, &QDateEdit::dateChanged, this, [picker, field] {
      const int c = State().m_nCurMember;
      if (MemberCount() != 0 && c >= 0 && c < MemberCount()) MemberInfo[c].*field = picker->text().toStdString();
    });
  }
  show();
}

void SFCK_View::paintEvent(QPaintEvent*) { PaintDialogBackground(this); }

void SFCK_View::LoadParameterDefaults() { ::LoadParameterDefaults(this, kPanelDefaultControls); }
bool SFCK_View::SaveParameterDefaults() { return ::SaveParameterDefaults(this, kPanelDefaultControls); }

void SFCK_View::Refill() {
  const int count = MemberCount();
  const int c = State().m_nCurMember;
  // Without a valid member, only the name and statistic boxes are cleared.
  if (count <= 0 || c < 0 || c >= count) {
    SetText(this, kOvMemberName, "");
    for (int id : kReadOnlyBoxes) SetText(this, id, "");
    return;
  }
  MemberRawRecord& raw = MemberRaw[c];
  const MemberInfoRecord& info = MemberInfo[c];
  // Fields read through project come from member 0's record, whichever member is current.
  const MemberInfoRecord& project = MemberInfo[0];
  SetText(this, kOvMemberName, raw.strName);
  // A face code none of the three shows no item, as on the form: not the last member's face.
  Select(Item<QComboBox>(this, kOvSurface), SurfaceItem(raw.strCastingFace));

  auto* angle = Item<QComboBox>(this, kOvAngle);
  const bool guizhou = CurveOf(info.strCurve) == Curve::Guizhou;
  {
    // The four extra angles are the earlier view's "向上15" … texts, only for 贵州曲线.
    static constexpr const char* kGuizhouAngles[] = {"向上15", "向上75", "向下15", "向下75"};
    const QSignalBlocker blocker(angle);
    // The four extra items are added when the member's curve is Guizhou and removed otherwise.
    // Each removal at kFirstGuizhouOnlyAngleItem drops the next extra item in turn.
    if (angle->count() == kAngleItemsWithGuizhou && !guizhou) {
      while (angle->count() > kAngleItemsWithoutGuizhou) angle->removeItem(kFirstGuizhouOnlyAngleItem);
    } else if (angle->count() == kAngleItemsWithoutGuizhou && guizhou) {
      for (const char* text : kGuizhouAngles) angle->addItem(QString::fromUtf8(text));
    }
  }
  // Codes none of its items stands for show no item, as the face box does.
  int angleItem = -1;
  // The item whose direction and angle codes both match. The search stops at the box's item count,
  // so the extra codes match only while the box holds them.
  for (int item = 0; item < static_cast<int>(std::size(kAngleCodes)) && item < angle->count(); ++item)
    if (raw.strAngleDirection == kAngleCodes[item].direction && raw.strAngle == kAngleCodes[item].angle) {
      angleItem = item;
      break;
    }
  Select(angle, angleItem);

  const int curveItem = CurveControlsOf(info.strCurve, raw.strPumped).curveItem;
  Select(Item<QComboBox>(this, kOvCurve), curveItem);
  // The same curve item picks the row of kEarlierCurveDisplays.
  const EarlierCurveDisplay& curve = kEarlierCurveDisplays[curveItem];
  if (curve.fixedPumped) raw.strPumped = curve.fixedPumped;
  // PumpedTick gives no value for an unknown code; the box then keeps its tick.
  if (const std::optional<bool> tick = PumpedTick(raw.strPumped)) {
    auto* pumped = Item<QCheckBox>(this, kOvPumped);
    const QSignalBlocker blocker(pumped);
    pumped->setChecked(*tick);
  }
  if (!curve.pumpedEnabled) Item<QCheckBox>(this, kOvPumped)->setEnabled(false);
  if (!curve.surfaceEnabled) Item<QComboBox>(this, kOvSurface)->setEnabled(false);

  // Empty dates and texts leave their boxes as they were.
  if (!info.strCastingDate.empty()) ShowDate(Item<QDateEdit>(this, kOvCastingDate), info.strCastingDate);
  if (!info.strTestDate.empty()) ShowDate(Item<QDateEdit>(this, kOvTestDate), info.strTestDate);
  SelectText(Item<QComboBox>(this, kOvMoisture), project.strMoisture);
  SelectText(Item<QComboBox>(this, kOvFinish), project.strFinish);
  SelectText(Item<QComboBox>(this, kOvMemberType), info.strMemberType);
  SelectText(Item<QComboBox>(this, kOvMould), project.strMould);
  SelectText(Item<QComboBox>(this, kOvLayout), project.strLayout);
  const struct {
    int id;
    const std::string& text;
  } texts[] = {{kOvInstrumentModel, project.strInstrumentModel}, {kOvPosition, info.strPosition},
               {kOvCalibrationNo, project.strCalibrationNo},     {kOvInstrumentNo, project.strInstrumentNo},
               {kOvConcreteNo, project.strConcreteNo},           {kOvCoordinates, project.strCoordinates}};
  for (const auto& field : texts)
    if (!field.text.empty()) SetText(this, field.id, field.text);
  // A grade missing from the box leaves the selection unchanged.
  if (const int grade = Item<QComboBox>(this, kOvDesignGrade)->findText(Q(info.strDesignGrade)); grade >= 0)
    Select(Item<QComboBox>(this, kOvDesignGrade), grade);

  // The statistic boxes fill only when EarlierStatisticsTextsOf has a value.
  if (const std::optional<StatisticsTexts> statistics = EarlierStatisticsTextsOf(c)) {
    SetText(this, kOvStrengthMin, statistics->min);
    SetText(this, kOvStrengthMean, statistics->mean);
    SetText(this, kOvStrengthStdDev, statistics->stdDev);
    SetText(this, kOvStrengthEstimated, statistics->estimated);
    SetText(this, kOvCarbonationMean, TwoDecimalText(MemberResult[c].fCarbonationMean));
  }
  // Told from a refill, never from painting.
  const CvDisplay cv = CvDisplayOf(c, DisplayRules::Earlier);
  SetText(this, kOvCv, cv.text);
  cvLimitNotice_.Show(c, cv);
}

bool SFCK_View::eventFilter(QObject* watched, QEvent* event) {
  // Enter is swallowed in every child.
  if (IsEnterKey(event)) return true;
  if (event->type() == QEvent::FocusOut) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Controls without a positive id are ignored. The member name has its own handler; every other
    // id goes to OnTextFieldKillFocus, which acts only on the ids it lists.
    const int id = platform::ControlId(widget);
    if (id == kOvMemberName)
      OnMemberNameKillFocus();
    else if (id > 0)
      OnTextFieldKillFocus(id);
  }
  return QWidget::eventFilter(watched, event);
}

void SFCK_View::OnMemberNameKillFocus() {
  const int c = State().m_nCurMember;
  auto* edit = Item<QLineEdit>(this, kOvMemberName);
  const std::string name = edit->text().toStdString();
  if (MemberCount() <= 0 || c < 0 || c >= MemberCount() || name.empty()) return;
  if (NameTakenByAnotherMember(name, c)) {
    // Never refused silently: the message in the current language, and the stored name back.
    ShowMessage(msg::kDuplicateMemberName);
    edit->setText(Q(MemberRaw[c].strName));
    return;
  }
  // Leaving the edit without a change changes nothing, ticks included.
  if (name == MemberRaw[c].strName && name == MemberInfo[c].strName) return;
  MemberRaw[c].strName = name;
  MemberInfo[c].strName = name;
  State().m_bDataChanged = true;
  // The same members: their rows and ticks stay.
  KeepMemberGrid = 1;
  view_.OnRecordsChanged();
}

void SFCK_View::OnTextFieldKillFocus(int id) {
  const std::string text = platform::ControlText(platform::GetDlgItem(this, id));
  MemberInfoRecord& project = MemberInfo[0];
  const int c = State().m_nCurMember;
  const struct {
    int id;
    std::string* field;
  } fields[] = {{kOvInstrumentModel, &project.strInstrumentModel},
                {kOvInstrumentNo, &project.strInstrumentNo},
                {kOvCalibrationNo, &project.strCalibrationNo},
                {kOvConcreteNo, &project.strConcreteNo},
                {kOvCoordinates, &project.strCoordinates},
                {kOvPosition, c >= 0 && c < kMemberRecords ? &MemberInfo[c].strPosition : nullptr}};
  for (const auto& f : fields) {
    if (f.id != id || !f.field) continue;
    // An emptied field stores "00" and does not save the defaults; any other text is stored and
    // the defaults saved.
    if (text.empty()) {
      *f.field = "00";
      return;
    }
    StoreField(*f.field, text);
    SaveParameterDefaults();
    return;
  }
  const struct {
    int id;
    std::string* field;
  } choices[] = {{kOvMould, &project.strMould},
                 {kOvLayout, &project.strLayout},
                 {kOvFinish, &project.strFinish},
                 {kOvMoisture, &project.strMoisture}};
  for (const auto& f : choices) {
    if (f.id != id) continue;
    auto* box = Item<QComboBox>(this, id);
    // A choice box stores its current text, or an empty string when nothing is selected.
    StoreField(*f.field, box->currentIndex() >= 0 ? box->currentText().toStdString() : std::string());
    SaveParameterDefaults();
  }
}

std::vector<int> SFCK_View::SelectedScope() const {
  std::vector<int> ticked;
  // At most nCount indexes are read, and never more than kMemberRecords.
  for (int s = 0; s < MemberListSelection.nCount && s < kMemberRecords; ++s)
    ticked.push_back(MemberListSelection.nIndex[s]);
  // Indexes beyond the members are dropped; nothing ticked writes the current member.
  return TickedScope(ticked);
}

void SFCK_View::OnCurveCloseUp(int item) {
  if (MemberCount() <= 0) return;
  const int c = State().m_nCurMember;
  // All three boxes are enabled first; the outcome then decides which stay enabled.
  Item<QCheckBox>(this, kOvPumped)->setEnabled(true);
  Item<QComboBox>(this, kOvSurface)->setEnabled(true);
  Item<QComboBox>(this, kOvAngle)->setEnabled(true);
  auto* pumped = Item<QCheckBox>(this, kOvPumped);
  auto* face = Item<QComboBox>(this, kOvSurface);
  auto* angle = Item<QComboBox>(this, kOvAngle);
  const CurveChoiceOutcome outcome = ChooseCurve(c, item, kEarlierCurveChoices);
  // The boxes show the codes the choice stored: side cast, horizontal, and the pumped tick.
  {
    const QSignalBlocker blockPumped(pumped);
    pumped->setChecked(MemberRaw[c].strPumped == "01");
  }
  // The boxes are reset even for a refused choice, which then returns before the locks, the
  // question and the recompute.
  Select(face, 0);
  Select(angle, 4);
  if (outcome.refused) return;
  if (const CurveChoice* choice = outcome.choice) {
    pumped->setEnabled(!choice->pumpedLocked);
    face->setEnabled(!choice->surfaceSide);
    angle->setEnabled(!choice->angleHorizontal);
  }
  // With more than one member the user is asked whether the curve applies to all; with one member
  // there is no question.
  if (MemberCount() > 1 && ShowMessage(msg::kApplyCurveToAllMembers, platform::MB_YESNO) == platform::IDYES)
    ApplyCurveToAllMembers(c, kEarlierCurveChoices);
  view_.RecomputeAllMembers();
}

void SFCK_View::OnGradeCloseUp(int item) {
  if (MemberCount() <= 0 || item < 0) return;
  const std::string grade = Item<QComboBox>(this, kOvDesignGrade)->itemText(item).toStdString();
  // Every ticked member gets the grade, or the current member when nothing is ticked. Only a
  // refill follows, with rows kept and no recompute.
  for (int m : SelectedScope()) StoreField(MemberInfo[m].strDesignGrade, grade);
  State().m_bDataChanged = true;
  KeepMemberGrid = 1;
  view_.OnRecordsChanged();
}

void SFCK_View::OnMemberTypeCloseUp(int item) {
  // An item outside kMemberTypes stores an empty type. The type is stored without marking the data
  // changed or refilling.
  const std::string type = item >= 0 && item < static_cast<int>(std::size(kMemberTypes)) ? kMemberTypes[item] : "";
  for (int m : SelectedScope()) StoreField(MemberInfo[m].strMemberType, type);
  SaveParameterDefaults();
}

void SFCK_View::OnSurfaceCloseUp(int item) {
  if (MemberCount() <= 0) return;
  SetCastingFace(SelectedScope(), item);
  view_.RecomputeAllMembers();
}

void SFCK_View::OnAngleCloseUp(int item) {
  if (MemberCount() <= 0) return;
  SetTestAngle(SelectedScope(), item);
  view_.RecomputeAllMembers();
}

void SFCK_View::OnPumpedClicked(bool ticked) {
  const int c = State().m_nCurMember;
  if (MemberCount() <= 0 || c < 0 || c >= MemberCount()) return;
  MemberRaw[c].strPumped = ticked ? "01" : "00";
  // Ticking pumped under the Hebei curve opens a further dialog and leaves the recompute to its
  // callback; otherwise the recompute runs at once.
  if (ticked && CurveOf(MemberInfo[c].strCurve) == Curve::Hebei) {
    auto* dialog = new CcqxzwzView(&view_, [this] { view_.RecomputeAllMembers(); });
    dialog->show();
    return;
  }
  view_.RecomputeAllMembers();
}

// ====================== pictures ======================

TPXS_View::TPXS_View(CVelmoraView& view) : QWidget(&view), view_(view) {
  platform::BuildDialogControls(this, kTpxsTemplate);
  // Four template buttons that nothing handles stay hidden.
  for (int id : {kOvPreviousHidden, kOvNextHidden, kOvCloudHidden, kOvLocalCloudHidden})
    if (QWidget* button = platform::GetDlgItem(this, id)) button->hide();
}

void TPXS_View::OnInitDialog() {
  setGeometry(ScreenPanelPlacement().pictures);
  const int w = width();
  const int h = height();
  m_wndPicture = new QLabel(this);
  platform::SetControlId(m_wndPicture, kOvPicture);
  m_wndPicture->setFrameShape(QFrame::Box);
  // The picture takes the left part, w / 2 - 200 wide; with w = 1102 that is 351, and the upload
  // list then starts at 471 with width 461.
  m_wndPicture->setGeometry(0, 0, w / 2 - 200, h);
  m_wndPicture->show();

  // The upload list takes the template's place and stays empty.
  QWidget* place = platform::GetDlgItem(this, kOvUploadList);
  place->setGeometry(w / 2 - 80, 0, w / 2 - 90, h);
  m_list = new my_listcontrol(place);
  m_list->setGeometry(0, 0, place->width(), place->height());
  m_list->SetUpColumns();

  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setPixelSize(14);
  font.setWeight(QFont::Light);
  const struct {
    int id;
    const char* caption;
    ButtonFace face;
    int left, top;
  } buttons[] = {{kOvPreviousPicture, "上一张", ButtonFace::Small, w / 2 - 185, 20},
                 {kOvNextPicture, "下一张", ButtonFace::Small, w / 2 - 185, 60},
                 {kOvCloudOptions, "云操作选项", ButtonFace::Large, w - 155, 20},
                 {kOvLocalCloudData, "本地云数据", ButtonFace::Large, w - 155, 80}};
  // m_pButtons follows the table order, so entries 0 and 1 are previous and next; the two cloud
  // buttons get no handlers here.
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    auto* button = new CImgButton(QString::fromUtf8(buttons[i].caption), buttons[i].face, this);
    platform::SetControlId(button, buttons[i].id);
    button->move(buttons[i].left, buttons[i].top);
    button->SizeToContent();
    button->m_crText = RGB(0, 148, 143);
    button->setFont(font);
    button->show();
    m_pButtons[i] = button;
  }
  connect(m_pButtons[0], &QPushButton::clicked, this, [this] { OnPreviousPicture(); });
  connect(m_pButtons[1], &QPushButton::clicked, this, [this] { OnNextPicture(); });
  show();
}

void TPXS_View::paintEvent(QPaintEvent*) { PaintDialogBackground(this); }

void TPXS_View::Refill() {
  // Every entry is cleared before listing, so a member with fewer pictures keeps none from the
  // previous member.
  for (std::string& entry : PictureList) entry.clear();
  PictureCount = 0;
  const int c = State().m_nCurMember;
  // Pictures are listed from the member's own folder under image/ in the app directory, at most
  // kMaxPictures of them; a member without a name lists none.
  if (MemberCount() > 0 && c >= 0 && c < MemberCount() && !MemberRaw[c].strName.empty())
    PictureCount = ListPictures(State().m_strAppDir + "image/" + MemberRaw[c].strName, PictureList.data(),
                                kMaxPictures);
  // An index out of range, such as after switching to a member with fewer pictures, starts again
  // at 0.
  if (PictureIndex < 0 || PictureIndex >= PictureCount) PictureIndex = 0;
  ShowPicture();
}

void TPXS_View::ShowPicture() {
  // A member without a loadable picture shows an empty area, never the last member's.
  const QImage image = PictureCount > 0 ? QImage(Q(PictureList[PictureIndex])) : QImage();
  const QSize size = m_wndPicture->contentsRect().size();
  // A picture that fails to load, or a label with no room, clears the label.
  if (image.isNull() || size.isEmpty()) {
    m_wndPicture->clear();
    return;
  }
  m_wndPicture->setPixmap(StretchedPicture(image, size));
}

void TPXS_View::OnPreviousPicture() {
  // Wraps around: with 5 pictures, going back from 0 gives 4; with none, the index stays 0.
  PictureIndex = PictureIndex - 1 < 0 ? std::max(PictureCount - 1, 0) : PictureIndex - 1;
  ShowPicture();
}

void TPXS_View::OnNextPicture() {
  // Going forward from the last picture gives 0; with no pictures the index stays 0 and
  // ShowPicture clears the label.
  PictureIndex = PictureIndex + 1 >= PictureCount ? 0 : PictureIndex + 1;
  ShowPicture();
}
