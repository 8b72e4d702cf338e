// Bringing the main form in line with the records: the current member's
// parameters and statistics, the member grid, the test-area grid and the
// picture; emptying the form; running the computation and applying what it
// asks of the form.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include "app/AppState.h"
#include "app/Records.h"
#include "calc/Curves.h"
#include "form/Ctest_FDSX.h"
#include "form/DatePicker.h"
#include "form/GridText.h"
#include "form/MemberGrid.h"
#include "form/MemberDisplay.h"
#include "form/TextFromStart.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "platform/qt/DialogTemplate.h"
#include "res/FormTemplate3303.h"

namespace {

// The test-area grid's empty table: ten numbered rows under the headings.
constexpr int kEmptyAreaRows = 10;

template <class T>
T* Control(const Ctest_FDSX& form, int id) {
  return platform::GetDlgItemAs<T>(&form, id);
}

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

void SetEditText(QLineEdit* edit, const std::string& text) {
  if (!edit) return;
  edit->setText(ToQt(text));
  ShowFromStart(edit);
}

// Programmatic selections must not look like the user's choice to the
// handlers that store a control's value into the member.
void SelectComboItem(QComboBox* box, int item) {
  if (!box) return;
  const QSignalBlocker blocker(box);
  box->setCurrentIndex(item < box->count() ? item : -1);
  if (box->currentIndex() < 0 && box->isEditable()) box->clearEditText();
  ShowFromStart(box);
}

// Selects the item with exactly this text; no such item empties the box.
void SelectComboText(QComboBox* box, const char* text) {
  if (!box) return;
  SelectComboItem(box, text && *text ? box->findText(QString::fromUtf8(text)) : -1);
}

void SetChecked(QCheckBox* check, bool checked) {
  if (!check) return;
  const QSignalBlocker blocker(check);
  check->setChecked(checked);
}

void SetEnabled(QWidget* widget, bool enabled) {
  if (widget) widget->setEnabled(enabled);
}

// Removes the four "贵州曲线"-only angles for other curves and brings them back
// for that curve, before the member's angle is looked up among the items.
void FitAngleList(QComboBox* angles, bool guizhou) {
  if (!angles) return;
  const QSignalBlocker blocker(angles);
  if (angles->count() == kAngleItemsWithGuizhou && !guizhou) {
    for (std::size_t n = 0; n < kGuizhouOnlyAngles.size(); ++n)
      angles->removeItem(kFirstGuizhouOnlyAngleItem);
  } else if (angles->count() == kAngleItemsWithoutGuizhou && guizhou) {
    for (const char* text : kGuizhouOnlyAngles) angles->addItem(QString::fromUtf8(text));
  }
}

// The parameter controls of member i, with the curve-dependent states.
void ShowParameters(Ctest_FDSX& form, int i) {
  MemberRawRecord& raw = MemberRaw[i];
  const MemberInfoRecord& info = MemberInfo[i];
  const MemberInfoRecord& project = MemberInfo[0];

  auto* face = Control<QComboBox>(form, IDC_SURFACE);
  auto* angle = Control<QComboBox>(form, IDC_ANGLE);
  auto* pumped = Control<QCheckBox>(form, IDC_PUMPED);

  SetEditText(Control<QLineEdit>(form, IDC_MEMBER_NAME), raw.strName);
  SelectComboItem(face, SurfaceItem(raw.strCastingFace));
  FitAngleList(angle, CurveOf(info.strCurve) == Curve::Guizhou);
  SelectComboText(angle, AngleItemText(raw.strAngleDirection, raw.strAngle));
  SetChecked(pumped, PumpedTick(raw.strPumped).value_or(false));

  const CurveControls curve = CurveControlsOf(info.strCurve, raw.strPumped);
  SelectComboItem(Control<QComboBox>(form, IDC_CURVE), curve.curveItem);
  if (curve.fixedPumped) {
    raw.strPumped = curve.fixedPumped;
    SetChecked(pumped, PumpedTick(raw.strPumped).value_or(false));
  }
  SetEnabled(pumped, curve.pumpedEnabled);
  SetEnabled(face, curve.surfaceEnabled);
  SetEnabled(angle, curve.angleEnabled);
  if (curve.hebeiCastBottom) {
    SelectComboItem(face, SurfaceItem("00"));
    SelectComboText(angle, AngleItemText("00", "00"));
  }

  SelectComboText(Control<QComboBox>(form, IDC_MOISTURE), project.strMoisture.c_str());
  SelectComboText(Control<QComboBox>(form, IDC_FINISH), project.strFinish.c_str());
  ShowDate(Control<QDateEdit>(form, IDC_CASTING_DATE), info.strCastingDate);
  ShowDate(Control<QDateEdit>(form, IDC_TEST_DATE), info.strTestDate);
  SelectComboText(Control<QComboBox>(form, IDC_MEMBER_TYPE), info.strMemberType.c_str());
  SelectComboText(Control<QComboBox>(form, IDC_MOULD), project.strMould.c_str());
  SelectComboText(Control<QComboBox>(form, IDC_LAYOUT), project.strLayout.c_str());

  struct TextField {
    int id;
    const std::string& text;
  };
  const TextField fields[] = {
      {IDC_INSTRUMENT_MODEL, project.strInstrumentModel}, {IDC_POSITION, info.strPosition},
      {IDC_CALIBRATION_NO, project.strCalibrationNo},     {IDC_INSTRUMENT_NO, project.strInstrumentNo},
      {IDC_CONCRETE_NO, project.strConcreteNo},           {IDC_COORDINATES, project.strCoordinates},
  };
  for (const TextField& field : fields) SetEditText(Control<QLineEdit>(form, field.id), field.text);

  SelectComboText(Control<QComboBox>(form, IDC_DESIGN_GRADE),
                  DesignGradeItemText(info.strDesignGrade).c_str());
}

// The result edits of member i and the coefficient-of-variation check.
void ShowResults(Ctest_FDSX& form, int i, CvLimitNotice& cvNotice) {
  // Their colours depend on the texts; repaint them with the new ones.
  static constexpr int kResultEdits[] = {IDC_STRENGTH_MIN, IDC_STRENGTH_MEAN, IDC_STRENGTH_STDDEV,
                                         IDC_STRENGTH_ESTIMATED, IDC_CARBONATION_MEAN};
  for (int id : kResultEdits)
    if (QWidget* edit = platform::GetDlgItem(&form, id)) edit->update();

  SetEditText(Control<QLineEdit>(form, IDC_CARBONATION_MEAN),
              TwoDecimalText(MemberResult[i].fCarbonationMean));

  const StatisticsTexts statistics = StatisticsTextsOf(i);
  SetEditText(Control<QLineEdit>(form, IDC_STRENGTH_MIN), statistics.min);
  SetEditText(Control<QLineEdit>(form, IDC_STRENGTH_MEAN), statistics.mean);
  SetEditText(Control<QLineEdit>(form, IDC_STRENGTH_STDDEV), statistics.stdDev);
  SetEditText(Control<QLineEdit>(form, IDC_STRENGTH_ESTIMATED), statistics.estimated);

  const CvDisplay cv = CvDisplayOf(i);
  SetEditText(Control<QLineEdit>(form, IDC_CV), cv.text);
  cvNotice.Show(i, cv);
}

}  // namespace

void Ctest_FDSX::ShowMember() {
  const AppState& state = State();
  const int count = MemberCount();
  // No member left (a load of none, the last one deleted): nothing of the
  // members that were there may stay on the form.
  if (count <= 0) {
    ClearForm();
    return;
  }
  const int i = state.m_nCurMember;
  const bool showCurrent = state.m_bDataChanged && count > 0 && i >= 0 && i < count;

  if (showCurrent) {
    ShowParameters(*this, i);
    ShowResults(*this, i, cvLimitNotice_);
  }
  if (m_pMemberGrid) {
    if (state.m_bDataChanged && count > 0) {
      const bool restore = MemberSelection.nCount >= 1 && RestoreMemberChecks == 1;
      if (m_memberGrid->Fill(restore ? &MemberSelection : nullptr) && restore) RestoreMemberChecks = 0;
    }
    m_pMemberGrid->Refresh();
  }
  // A member without a name still shows its own test areas, and the default
  // picture rather than another member's.
  if (showCurrent) {
    if (m_pAreaGrid) FillAreaGrid(*m_pAreaGrid, i);
    ShowMemberPicture();
  }
}

void Ctest_FDSX::ClearForm() {
  SetEditText(Control<QLineEdit>(*this, IDC_MEMBER_NAME), "");
  SelectComboItem(Control<QComboBox>(*this, IDC_DESIGN_GRADE), 0);
  LoadParameterDefaults();
  // The coefficient of variation belongs to the members just removed as much
  // as the statistics do.
  static constexpr int kResultEdits[] = {IDC_STRENGTH_MIN, IDC_STRENGTH_MEAN, IDC_CARBONATION_MEAN,
                                         IDC_STRENGTH_ESTIMATED, IDC_STRENGTH_STDDEV, IDC_CV};
  for (int id : kResultEdits) SetEditText(Control<QLineEdit>(*this, id), "");

  if (m_pMemberGrid) {
    m_pMemberGrid->SetRowCount(1);
    m_pMemberGrid->Refresh();
  }
  if (m_pAreaGrid) {
    m_pAreaGrid->SetRowCount(1);
    m_pAreaGrid->SetRowCount(kEmptyAreaRows + 1);
    for (int row = 1; row <= kEmptyAreaRows; ++row) m_pAreaGrid->SetItemText(row, 0, AreaHeading(row));
  }
  ShowDefaultPicture();
}

void Ctest_FDSX::ComputeAllMembers() { ApplyComputeEffects(::ComputeAllMembers()); }

void Ctest_FDSX::ApplyComputeEffects(const ComputeEffects& effects) {
  auto* face = Control<QComboBox>(*this, IDC_SURFACE);
  auto* angle = Control<QComboBox>(*this, IDC_ANGLE);
  if (effects.hebeiCastBottom) {
    // Only what the boxes show changes; the members keep their codes.
    SelectComboItem(face, SurfaceItem("00"));
    SelectComboText(angle, AngleItemText("00", "00"));
    SetEnabled(face, false);
    SetEnabled(angle, false);
  }
  if (effects.hebeiCastSide) {
    SetEnabled(face, true);
    SetEnabled(angle, true);
  }
  if (effects.showMember) ShowMember();
}
