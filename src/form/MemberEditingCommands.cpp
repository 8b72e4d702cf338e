// The form's member editing: the grids' context menus, adding and deleting
// members and test areas, the in-place editor of the test-area grid and the
// member parameter fields. The rules live in app/MemberEditing; these
// handlers read the controls, call them and show the result.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include <cstdint>
#include <iterator>

#include "app/AppState.h"
#include "app/MemberEditing.h"
#include "app/Messages.h"
#include "app/Records.h"
#include "calc/Curves.h"
#include "form/Ctest_FDSX.h"
#include "form/MemberGrid.h"
#include "form/TextFromStart.h"
#include "dialogs/MemberDialogs.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "platform/qt/DialogTemplate.h"
#include "res/ContextMenus.h"
#include "res/FormTemplate3303.h"

// Reads the form's member-editing controls, calls the editing functions and redraws the result.
// Context menus are built from menu resources, and row r of a menu runs entry r of a command
// table. The member and test-area commands first close the in-place editor, then either show the
// member again (ShowMember, with KeepMemberGrid saying whether the grid rows may stay) or
// recompute all members. The editor over the test-area grid stores a reading after two typed
// characters, a carbonation value after three, or any text on Enter. Parameter fields are rows of
// kParameterFields handled by one dispatcher, and ConnectMemberEditing must run before any of
// these handlers can fire.
enum class FieldSignal : std::uint8_t { KillFocus, CloseUp, DateChange };
// Whom a field writes: Current is the current member when its index is in [0, kMaxMembers), Ticked
// is TickedScope of the ticked grid rows, Record0 is always record 0.
enum class FieldScope : std::uint8_t { Current, Ticked, Record0 };
// What OnParameterField does once the value is stored.
enum class FieldAfter : std::uint8_t { Nothing, ShowMember, SaveDefaults, Recompute };

// One parameter field: what it listens to, whom it writes and what follows.
struct ParameterField {
  // Dialog id used to find the widget, and matched against the id of a widget that loses the
  // focus.
  int control;
  // CloseUp connects the combo's activated signal, DateChange connects dateChanged, and KillFocus
  // is reached only through FilterMemberEditingEvent.
  FieldSignal signal;
  FieldScope scope;
  // Used only when `codes` is null; each member in scope gets the value in this MemberInfoRecord
  // field.
  std::string MemberInfoRecord::*info;                // the text field written, or
  // When set, `info` is ignored, the cell edit is closed first, and the function gets the box item
  // rather than a text.
  void (*codes)(const std::vector<int>&, int item);   // the codes of a box item
  const char* const* items;  // texts stored by item; nullptr: the control's own text
  // Bounds the item index against `items`; an item outside [0, itemCount) counts as empty.
  int itemCount;
  const char* emptyValue;    // stored for an empty text or no item; nullptr: nothing
  FieldAfter after;
  // When true, the field does nothing while there are no members.
  bool needsMembers;
};

namespace {

// Columns 1 to 16 of the test-area grid hold readings (column c is reading c - 1), column 17 holds
// the carbonation depth and column 24 the core correction.
constexpr int kColumnCarbonation = 17;
constexpr int kColumnCore = 24;

// Length of an item table, so itemCount always follows the table it describes.
template <std::size_t N>
constexpr int Count(const char* const (&)[N]) {
  return static_cast<int>(N);
}

// The connected lambdas keep references to these entries, which exist for the whole program.
// Example: the instrument-model edit left empty stores "00" into record 0 but skips
// SaveParameterDefaults, because the value was empty. Date fields have no emptyValue, but a date
// edit's text is never treated as empty, so it is always stored.
constexpr ParameterField kParameterFields[] = {
    {IDC_CASTING_DATE, FieldSignal::DateChange, FieldScope::Current, &MemberInfoRecord::strCastingDate, nullptr,
     nullptr, 0, nullptr, FieldAfter::Nothing, true},
    {IDC_TEST_DATE, FieldSignal::DateChange, FieldScope::Current, &MemberInfoRecord::strTestDate, nullptr, nullptr,
     0, nullptr, FieldAfter::Nothing, true},
    {IDC_DESIGN_GRADE, FieldSignal::CloseUp, FieldScope::Ticked, &MemberInfoRecord::strDesignGrade, nullptr,
     nullptr, 0, nullptr, FieldAfter::ShowMember, true},
    {IDC_INSTRUMENT_MODEL, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strInstrumentModel,
     nullptr, nullptr, 0, "00", FieldAfter::SaveDefaults, false},
    {IDC_INSTRUMENT_NO, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strInstrumentNo, nullptr,
     nullptr, 0, "00", FieldAfter::SaveDefaults, false},
    {IDC_CALIBRATION_NO, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strCalibrationNo, nullptr,
     nullptr, 0, "00", FieldAfter::SaveDefaults, false},
    {IDC_CONCRETE_NO, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strConcreteNo, nullptr,
     nullptr, 0, "00", FieldAfter::SaveDefaults, false},
    {IDC_POSITION, FieldSignal::KillFocus, FieldScope::Current, &MemberInfoRecord::strPosition, nullptr, nullptr,
     0, "00", FieldAfter::SaveDefaults, false},
    {IDC_COORDINATES, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strCoordinates, nullptr,
     nullptr, 0, "00", FieldAfter::SaveDefaults, false},
    {IDC_MEMBER_TYPE, FieldSignal::CloseUp, FieldScope::Ticked, &MemberInfoRecord::strMemberType, nullptr,
     kMemberTypes, Count(kMemberTypes), "", FieldAfter::SaveDefaults, false},
    {IDC_MOULD, FieldSignal::CloseUp, FieldScope::Record0, &MemberInfoRecord::strMould, nullptr, kMoulds,
     Count(kMoulds), "", FieldAfter::SaveDefaults, false},
    {IDC_LAYOUT, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strLayout, nullptr, kLayouts,
     Count(kLayouts), "", FieldAfter::SaveDefaults, false},
    {IDC_SURFACE, FieldSignal::CloseUp, FieldScope::Ticked, nullptr, &SetCastingFace, nullptr, 0, nullptr,
     FieldAfter::Recompute, true},
    {IDC_ANGLE, FieldSignal::CloseUp, FieldScope::Ticked, nullptr, &SetTestAngle, nullptr, 0, nullptr,
     FieldAfter::Recompute, true},
    {IDC_FINISH, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strFinish, nullptr, kFinishes,
     Count(kFinishes), "", FieldAfter::SaveDefaults, false},
    {IDC_MOISTURE, FieldSignal::KillFocus, FieldScope::Record0, &MemberInfoRecord::strMoisture, nullptr,
     kMoistures, Count(kMoistures), "", FieldAfter::SaveDefaults, false},
};

// The command of each menu row, in the rows' order.
constexpr void (Ctest_FDSX::*kMemberMenuCommands[])() = {
    &Ctest_FDSX::OnAddMember, &Ctest_FDSX::OnBatchAddMembers, &Ctest_FDSX::OnDeleteMembers,
    &Ctest_FDSX::OnSelectAllMembers, &Ctest_FDSX::OnInvertMemberSelection,
};
// BuildContextMenu indexes these tables by menu row, so each table needs at least as many entries
// as its menu resource has rows.
constexpr void (Ctest_FDSX::*kAreaMenuCommands[])() = {
    &Ctest_FDSX::OnAddTestArea, &Ctest_FDSX::OnModifyTestArea, &Ctest_FDSX::OnBatchModify,
    &Ctest_FDSX::OnBatchAddTestAreas, &Ctest_FDSX::OnDeleteTestArea,
};

// Context menus open only when both flags are exactly 1.
bool OperatorMode() { return State().m_bHiddenMode == 1 && State().m_bOperatorUnlocked == 1; }

// Both the main Return key and the keypad Enter count.
bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// ---- Context menus ----

QMenu* Ctest_FDSX::BuildContextMenu(const res::MenuResource& menu, void (Ctest_FDSX::*const* commands)(),
                                    QWidget* parent) {
  // The popup belongs to `parent`. The language flag picks the menu id, each row's text and the id
  // stored as the action's data.
  auto* popup = new QMenu(parent);
  const bool english = State().m_nLanguage == 1;
  popup->setObjectName(QString::number(english ? menu.idEn : menu.idZh));
  for (std::size_t r = 0; r < menu.rowCount; ++r) {
    const res::MenuRow& row = menu.rows[r];
    QAction* action = popup->addAction(QString::fromUtf8(english ? row.textEn : row.textZh));
    action->setData(english ? row.idEn : row.idZh);
    // The lambda captures the member pointer by value, so each action calls its own command on
    // this form.
    const auto command = commands[r];
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
  }
  return popup;
}

QMenu* Ctest_FDSX::BuildMemberMenu(QWidget* parent) {
  return BuildContextMenu(res::kMemberMenu, kMemberMenuCommands, parent);
}

QMenu* Ctest_FDSX::BuildAreaMenu(QWidget* parent) { return BuildContextMenu(res::kAreaMenu, kAreaMenuCommands, parent); }

// Does nothing outside operator mode. A set m_popupMenu hook receives the menu instead of it being
// run at the cursor.
void Ctest_FDSX::ShowContextMenu(const res::MenuResource& menu, void (Ctest_FDSX::*const* commands)()) {
  if (!OperatorMode()) return;
  QMenu* popup = BuildContextMenu(menu, commands, this);
  if (m_popupMenu)
    m_popupMenu(*popup);
  else
    popup->exec(QCursor::pos());
  // Deleted later rather than at once, because the chosen action's handler may still be running
  // from this menu.
  popup->deleteLater();
}

void Ctest_FDSX::OnMemberGridRightClick(const GridNotify& notify) {
  // The clicked cell is kept for the commands: test-area commands take LastGridCell.row - 1 as the
  // area, so grid row 1 is area 0.
  LastGridCell = {notify.iRow, notify.iColumn};
  ShowContextMenu(res::kMemberMenu, kMemberMenuCommands);
}

void Ctest_FDSX::OnAreaGridRightClick(const GridNotify& notify) {
  LastGridCell = {notify.iRow, notify.iColumn};
  ShowContextMenu(res::kAreaMenu, kAreaMenuCommands);
}

// ---- Members ----

std::vector<int> Ctest_FDSX::TickedMembers() const { return m_memberGrid->TickedMembers(); }

// AddOneMember gives the new member's index, or nothing when no member was added, in which case
// nothing else changes.
void Ctest_FDSX::OnAddMember() {
  EndCellEdit();
  const std::optional<int> added = AddOneMember();
  if (!added) return;
  // The rebuilt list ticks again what the grid shows ticked now.
  UpdateMemberSelection();
  // KeepMemberGrid 0 makes MemberGrid::Fill rebuild the rows, and RestoreMemberChecks 1 asks for
  // the ticks to be put back.
  KeepMemberGrid = 0;
  RestoreMemberChecks = 1;
  // The added member becomes the current one before it is shown.
  State().m_nCurMember = *added;
  State().m_bDataChanged = true;
  ShowMember();
}

// The dialog is modeless and the flags are set before it opens; its callback refreshes the
// selection and shows the member.
void Ctest_FDSX::OnBatchAddMembers() {
  EndCellEdit();
  KeepMemberGrid = 0;
  RestoreMemberChecks = 1;
  auto* dialog = new CPlzjView(this, [this] {
    UpdateMemberSelection();
    ShowMember();
  });
  dialog->show();
}

// Works on the ticked members. Declined leaves everything as it was, and AllDeleted empties the
// form instead of showing a member.
void Ctest_FDSX::OnDeleteMembers() {
  EndCellEdit();
  const MemberDeletion deletion = DeleteMembers(TickedMembers());
  if (deletion == MemberDeletion::Declined) return;
  // Old ticks are not put back, since the deletion changes which member each index stands for.
  RestoreMemberChecks = 0;
  if (deletion == MemberDeletion::AllDeleted) {
    ClearForm();
    update();
    return;
  }
  KeepMemberGrid = 0;
  State().m_bDataChanged = true;
  ShowMember();
}

// ---- Test areas ----

bool Ctest_FDSX::BeginTestAreaCommand() {
  // Closes any cell edit; without a member the command stops with a message.
  EndCellEdit();
  if (MemberCount() > 0) return true;
  ShowMessage(msg::kSelectMemberFirst);
  return false;
}

// Marks the data changed and lets MemberGrid::Fill keep the member rows, which it still rebuilds
// when the row count no longer matches.
void Ctest_FDSX::ShowMemberKeepingRows() {
  State().m_bDataChanged = true;
  KeepMemberGrid = 1;
  ShowMember();
}

// MemberSetChanges is compared before and after the modal run, so an accepted dialog still counts
// as declined when the member set changed meanwhile.
bool Ctest_FDSX::RunModalOnTheSameMembers(QDialog& dialog) {
  const unsigned memberSet = MemberSetChanges;
  // A file loaded meanwhile holds other members than those the dialog was for.
  return m_runModal(dialog) == QDialog::Accepted && memberSet == MemberSetChanges;
}

void Ctest_FDSX::OnAddTestArea() {
  EndCellEdit();
  // AddTestArea decides with the current member on its own; only success shows the member again.
  if (!AddTestArea(State().m_nCurMember)) return;
  ShowMemberKeepingRows();
}

void Ctest_FDSX::OnModifyTestArea() {
  if (!BeginTestAreaCommand()) return;
  const int member = State().m_nCurMember;
  const int area = LastGridCell.row - 1;
  // The current member and the clicked area must both exist; otherwise the user is asked to pick a
  // test area.
  if (member < 0 || member >= MemberCount() || area < 0 || area >= MemberAreaCount(member)) {
    ShowMessage(msg::kSelectTestArea);
    return;
  }
  std::array<std::string, kReadingsPerArea> readings;
  // An area's readings lie one after another in strReadings: area k starts at kReadingsPerArea *
  // k.
  for (int j = 0; j < kReadingsPerArea; ++j) readings[j] = MemberRaw[member].strReadings[kReadingsPerArea * area + j];
  XgsjView dialog(this, readings, MemberRaw[member].strCarbonation[area]);
  if (!RunModalOnTheSameMembers(dialog)) return;
  ReplaceTestArea(member, area, dialog.Readings(), dialog.Carbonation());
  ComputeAllMembers();
}

void Ctest_FDSX::OnBatchModify() {
  if (!BeginTestAreaCommand()) return;
  PlxgView dialog(this);
  if (!RunModalOnTheSameMembers(dialog)) return;
  // The dialog's all-areas and all-members settings count as set only when they are exactly 1.
  const BatchChange change{dialog.m_nMin, dialog.m_nMax, dialog.m_strCarbonation, dialog.m_nAllAreas == 1,
                           dialog.m_nAllMembers == 1};
  // Applied from the current member and the clicked area; a false result leaves the data
  // unrecomputed.
  if (!ApplyBatchChange(State().m_nCurMember, LastGridCell.row - 1, change)) return;
  ComputeAllMembers();
}

void Ctest_FDSX::OnBatchAddTestAreas() {
  if (!BeginTestAreaCommand()) return;
  plzjcqView dialog(this);
  if (!RunModalOnTheSameMembers(dialog)) return;
  // m_nCount is the number of areas the dialog asked for.
  if (!AddTestAreas(State().m_nCurMember, dialog.m_nCount)) return;
  ShowMemberKeepingRows();
}

void Ctest_FDSX::OnDeleteTestArea() {
  EndCellEdit();
  // The clicked row gives the area; a false result changes nothing here.
  if (!DeleteTestArea(State().m_nCurMember, LastGridCell.row - 1)) return;
  State().m_bDataChanged = true;
  ComputeAllMembers();
}

// ---- The in-place editor ----

void Ctest_FDSX::OnAreaGridDblClick(const GridNotify& notify) {
  // Double clicks do nothing without members or on the heading row. Only the reading, carbonation
  // and core columns open the editor, though LastGridCell is updated either way.
  if (MemberCount() <= 0) return;
  LastGridCell = {notify.iRow, notify.iColumn};
  const int row = notify.iRow;
  const int col = notify.iColumn;
  if (row < 1) return;
  if ((col >= 1 && col <= kColumnCarbonation) || col == kColumnCore) OpenCellEditor(row, col);
}

void Ctest_FDSX::OpenCellEditor(int row, int col) {
  CRect rect;
  // When the grid gives no rectangle for the cell, any open edit is closed instead.
  if (!m_pAreaGrid->GetCellRect(row, col, rect)) {
    EndCellEdit();
    return;
  }
  QLineEdit* editor = m_editAreaCell;
  {
    // What the form puts in is not typing.
    const QSignalBlocker blocker(editor);
    editor->setGeometry(rect.ToQRect());
    editor->setText(QString::fromStdString(m_pAreaGrid->GetItemText(row, col)));
  }
  // Records what the edit belongs to, including the member-set counter at opening, for
  // CellEditStillValid to check against.
  cellEdit_ = {true, State().m_nCurMember, row, col, MemberSetChanges};
  editor->show();
  editor->raise();
  editor->setFocus();
  editor->selectAll();
}

// An edit is valid only while open, while its member is still the current one and exists, while
// the member set is unchanged, while LastGridCell is still on its cell, and while its row is
// within the member's areas.
bool Ctest_FDSX::CellEditStillValid() const {
  const CellEdit& edit = cellEdit_;
  return edit.open && edit.member == State().m_nCurMember && edit.member >= 0 && edit.member < MemberCount() &&
         edit.memberSet == MemberSetChanges && LastGridCell == GridCellPosition{edit.row, edit.col} &&
         edit.row >= 1 && edit.row <= MemberAreaCount(edit.member);
}

// Can be called any number of times; it only hides a visible editor.
void Ctest_FDSX::EndCellEdit() {
  cellEdit_.open = false;
  if (m_editAreaCell && m_editAreaCell->isVisible()) m_editAreaCell->hide();
}

void Ctest_FDSX::OnCellEditKillFocus() { EndCellEdit(); }

// Runs on each user edit (textEdited). The core column is stored on every keystroke and only its
// cell is redrawn, with no recompute. Readings commit at exactly two characters and carbonation at
// exactly three; other lengths wait for more typing or Enter.
void Ctest_FDSX::OnCellEditChange(const QString& text) {
  if (!cellEdit_.open) return;
  if (!CellEditStillValid()) {
    EndCellEdit();
    return;
  }
  // Copied, because EndCellEdit and the recompute below can change cellEdit_.
  const CellEdit edit = cellEdit_;
  const int area = edit.row - 1;
  const qsizetype length = text.length();
  if (edit.col == kColumnCore) {
    StoreCoreColumnText(edit.row, text.toStdString());
    m_pAreaGrid->SetItemText(edit.row, edit.col, text.toStdString());
    m_pAreaGrid->InvalidateCell(edit.row, edit.col);
    return;
  }
  // Example: typing "3" then "5" in column 5 stores the entry as reading 4 of area row - 1,
  // recomputes, and opens the editor on column 6. From column 16 the editor moves on to the
  // carbonation column.
  if (edit.col < kColumnCarbonation && length == 2) {
    const CellEntry entry = ReadingEntry(text.toStdString());
    EndCellEdit();
    if (entry.outOfRange) ShowMessage(msg::kCellOutOfRange);
    StoreReading(edit.member, area, edit.col - 1, entry.text);
    State().m_bDataChanged = true;
    ComputeAllMembers();
    // Two characters fill a reading; the editor moves on along the row.
    LastGridCell.col = edit.col + 1;
    // Moves on only while the edited member is still current after the recompute.
    if (LastGridCell.col <= kColumnCarbonation && edit.member == State().m_nCurMember)
      OpenCellEditor(edit.row, LastGridCell.col);
    return;
  }
  if (edit.col == kColumnCarbonation && length == 3) {
    // On typing, the carbonation fallback is "0.0" and the stored flag is whether the value was in
    // range; the Enter path passes "00" and false.
    const CellEntry entry = CarbonationEntry(text.toStdString(), "0.0");
    EndCellEdit();
    if (entry.outOfRange) ShowMessage(msg::kCellOutOfRange);
    StoreCarbonation(edit.member, area, entry.text, !entry.outOfRange);
    State().m_bDataChanged = true;
    ComputeAllMembers();
  }
}

// Enter commits text of any length. Empty text and the core column, which is stored while typing,
// only close the editor.
void Ctest_FDSX::OnCellEditEnter() {
  if (!cellEdit_.open) return;
  if (!CellEditStillValid()) {
    EndCellEdit();
    return;
  }
  const CellEdit edit = cellEdit_;
  const std::string text = m_editAreaCell->text().toStdString();
  EndCellEdit();
  if (edit.col == kColumnCore || text.empty()) return;
  // Only columns 1 to 17 get this far, so column 17 is the only carbonation case.
  const CellEntry entry = edit.col < kColumnCarbonation ? ReadingEntry(text) : CarbonationEntry(text, "00");
  if (entry.outOfRange) ShowMessage(msg::kCellOutOfRange);
  if (edit.col < kColumnCarbonation)
    StoreReading(edit.member, edit.row - 1, edit.col - 1, entry.text);
  else
    StoreCarbonation(edit.member, edit.row - 1, entry.text, false);
  State().m_bDataChanged = true;
  ComputeAllMembers();
}

// ---- Parameter fields ----

void Ctest_FDSX::OnMemberNameKillFocus() {
  // Ignores empty and unchanged names and names with no current member. A name another member
  // holds is refused, and the edit shows the stored name again without emitting signals.
  auto* edit = platform::GetDlgItemAs<QLineEdit>(this, IDC_MEMBER_NAME);
  const int member = State().m_nCurMember;
  const std::string name = edit->text().toStdString();
  if (MemberCount() <= 0 || member < 0 || member >= MemberCount() || name.empty()) return;
  if (name == MemberRaw[member].strName) return;
  if (NameTakenByAnotherMember(name, member)) {
    ShowMessage(msg::kDuplicateMemberName);
    const QSignalBlocker blocker(edit);
    edit->setText(QString::fromStdString(MemberRaw[member].strName));
    ShowFromStart(edit);
    return;
  }
  // The name is written to both the info record and the raw record, so the two keep the same name.
  StoreField(MemberInfo[member].strName, name);
  StoreField(MemberRaw[member].strName, name);
  State().m_bDataChanged = true;
  ShowMember();
}

// `item` comes from the activated signal. A refused curve only redraws, so the box shows the
// member's curve again.
void Ctest_FDSX::OnCurveCloseUp(int item) {
  if (MemberCount() <= 0) return;
  EndCellEdit();
  const int member = State().m_nCurMember;
  if (ChooseCurve(member, item).refused) {
    // The box shows the member's own curve again.
    ShowMemberKeepingRows();
    return;
  }
  // With more than one member the user is asked whether to apply the curve to all of them; the
  // members are recomputed whatever the answer.
  if (MemberCount() > 1 &&
      ShowMessage(msg::kApplyCurveToAllMembers, platform::MB_YESNO) == platform::IDYES)
    ApplyCurveToAllMembers(member);
  ComputeAllMembers();
}

void Ctest_FDSX::OnPumpedClicked(bool ticked) {
  if (MemberCount() <= 0) return;
  const int member = State().m_nCurMember;
  if (member < 0 || member >= MemberCount()) return;
  // Checked before the pumped code is stored, from the member's curve in MemberInfo.
  const bool hebei = CurveOf(MemberInfo[member].strCurve) == Curve::Hebei;
  StoreField(MemberRaw[member].strPumped, ticked ? "01" : "00");
  // Unticking under "河北曲线" enables the angle and face boxes again.
  if (!ticked && hebei) {
    m_comboAngle->setEnabled(true);
    m_comboFace->setEnabled(true);
  }
  // No results of the old code stay behind a casting-side dialog that is cancelled.
  ComputeAllMembers();
  // The casting-side dialog is modeless; its callback recomputes once more with what was chosen.
  if (ticked && hebei) {
    auto* dialog = new CcqxzwzView(this, [this] { ComputeAllMembers(); });
    dialog->show();
  }
}

// The value comes from the control's kind: a line edit's text (empty when blank), a date edit's
// text, or for a combo the item's entry in `items`, else the combo's own item text. Example: the
// member-type box activated at item 2 stores kMemberTypes[2] into the ticked members; an item at
// or past itemCount stores "".
void Ctest_FDSX::OnParameterField(const ParameterField& field, int item) {
  if (field.needsMembers && MemberCount() <= 0) return;
  QWidget* control = platform::GetDlgItem(this, field.control);
  std::string value;
  bool empty = false;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    value = edit->text().toStdString();
    empty = value.empty();
  } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
    value = date->text().toStdString();
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (field.items) {
      empty = item < 0 || item >= field.itemCount;
      if (!empty) value = field.items[item];
    } else {
      empty = item < 0 || item >= combo->count();
      if (!empty) value = combo->itemText(item).toStdString();
    }
  }
  // An empty value with no emptyValue stops here, so nothing is written and nothing follows.
  if (empty && !field.emptyValue) return;
  if (empty) value = field.emptyValue;

  std::vector<int> members;
  switch (field.scope) {
    case FieldScope::Current:
      // An out-of-range current member leaves the list empty, so nothing is written but the after
      // step still runs.
      if (State().m_nCurMember >= 0 && State().m_nCurMember < kMaxMembers) members.push_back(State().m_nCurMember);
      break;
    case FieldScope::Ticked:
      members = TickedScope(TickedMembers());
      break;
    case FieldScope::Record0:
      members.push_back(0);
      break;
  }
  if (field.codes) {
    EndCellEdit();
    // The code setters get the box item, not a text.
    field.codes(members, item);
  } else {
    for (int i : members) StoreField(MemberInfo[i].*field.info, value);
  }

  switch (field.after) {
    case FieldAfter::Nothing:
      break;
    case FieldAfter::ShowMember:
      ShowMemberKeepingRows();
      break;
    case FieldAfter::SaveDefaults:
      // Defaults are saved only for a real value, not for the emptyValue stored in its place.
      if (!empty) SaveParameterDefaults();
      break;
    case FieldAfter::Recompute:
      ComputeAllMembers();
      break;
  }
}

// ---- Wiring ----

void Ctest_FDSX::ConnectMemberEditing() {
  // A runner set already is kept; otherwise dialogs run with exec.
  if (!m_runModal) m_runModal = [](QDialog& dialog) { return dialog.exec(); };

  // The editor lies over the cells, in the grid's own coordinates.
  m_editAreaCell->setParent(m_pAreaGrid->ClientArea());
  m_editAreaCell->hide();
  connect(m_editAreaCell, &QLineEdit::textEdited, this, [this](const QString& text) { OnCellEditChange(text); });

  // Connects each CloseUp field to activated and each DateChange field to dateChanged; KillFocus
  // fields need no connection here.
  for (const ParameterField& field : kParameterFields) {
    QWidget* control = platform::GetDlgItem(this, field.control);
    if (field.signal == FieldSignal::CloseUp) {
      // A choice, also of the item already shown; a list closed without one
      // does nothing.
      connect(qobject_cast<QComboBox*>(control), qOverload<int>(&QComboBox::activated), this,
              [this, &field](int item) { OnParameterField(field, item); });
    } else if (field.signal == FieldSignal::DateChange) {
      connect(qobject_cast<QDateEdit*>(control), &QDateEdit::dateChanged, this,
              [this, &field] { OnParameterField(field, -1); });
    }
  }
  connect(m_comboCurve, qOverload<int>(&QComboBox::activated), this, [this](int item) { OnCurveCloseUp(item); });
  connect(m_checkPumped, &QCheckBox::clicked, this, [this](bool ticked) { OnPumpedClicked(ticked); });

  // Enter anywhere in the form and the fields that act on losing the focus;
  // dialogs are windows of their own and keep their Enter.
  installEventFilter(this);
  // Only widgets that exist at this call are filtered. Any widget in the form's window, or inside
  // the form, gets the filter.
  for (QWidget* child : findChildren<QWidget*>())
    if (child->window() == window() || isAncestorOf(child)) child->installEventFilter(this);
}

// Ignores widgets outside the form. Enter is swallowed for every widget of the form and commits
// the cell editor only when the editor is the target or has the focus. Focus-out events always
// pass on after they are handled.
bool Ctest_FDSX::FilterMemberEditingEvent(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || (widget != this && !isAncestorOf(widget))) return false;
  if (IsEnter(event)) {
    if (widget == m_editAreaCell || m_editAreaCell->hasFocus()) OnCellEditEnter();
    return true;
  }
  if (event->type() != QEvent::FocusOut) return false;
  if (widget == m_editAreaCell) {
    OnCellEditKillFocus();
    return false;
  }
  // A combo box's line edit loses the focus on behalf of its box.
  QWidget* control = widget;
  // The line edit of an editable combo is mapped to its box, so the id lookup finds the box's
  // field.
  if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->lineEdit() == widget)
    control = combo;
  // The member name has a handler of its own; the other ids are looked up in the parameter table.
  const int id = platform::ControlId(control);
  if (id == IDC_MEMBER_NAME) {
    OnMemberNameKillFocus();
    return false;
  }
  // A box whose own list takes the focus has not been left.
  if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
  for (const ParameterField& field : kParameterFields) {
    if (field.control != id || field.signal != FieldSignal::KillFocus) continue;
    const auto* combo = qobject_cast<QComboBox*>(control);
    // A combo passes its current index as the item, and any other control passes -1.
    OnParameterField(field, combo ? combo->currentIndex() : -1);
  }
  return false;
}
