// The form's "曲线编辑" and "批量处理" buttons and what the curve editor's OK
// leaves on the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "calc/StrengthComputation.h"
#include "datafiles/NumberText.h"
#include "dialogs/BjqxView.h"
#include "dialogs/Bjqx_TxView.h"
#include "dialogs/PclView.h"
#include "platform/qt/DialogTemplate.h"
#include "res/CurveEditorTemplates.h"
#include "res/FormTemplate3303.h"
#include "tables/StandardTables.h"

namespace {

// Fills member i with a default record: the name "M" plus i+1, the given curve and area count,
// "00" for the pumped, angle, direction and casting-face codes, carbonation "1.0" for each area,
// and 16 readings of "35" per area. Area k's readings sit at 16*k to 16*k+15, so area 2 starts at
// index 32.
void SetMember(int i, const char* curve, int areas) {
  MemberRaw[i].strName = "M" + std::to_string(i + 1);
  MemberRaw[i].nAreaCount = areas;
  MemberRaw[i].strPumped = MemberRaw[i].strAngle = MemberRaw[i].strAngleDirection = "00";
  MemberRaw[i].strCastingFace = "00";
  for (int k = 0; k < areas; ++k) {
    MemberRaw[i].strCarbonation[k] = "1.0";
    for (int j = 0; j < 16; ++j) MemberRaw[i].strReadings[16 * k + j] = "35";
  }
  MemberInfo[i].strCurve = curve;
  // The count only grows, to at least i+1, so members can be set in any order and the highest
  // index sets the count.
  MemberCount() = std::max(MemberCount(), i + 1);
}

// The table editors among the form's children (the dialogs have no meta
// object of their own, so findChildren cannot tell them apart).
std::vector<Bjqx_TxView*> TableEditors(const Ctest_FDSX& form) {
  // Only visible editors are collected, so an editor that has been hidden after its OK no longer
  // counts, which is what the last check of the second test relies on.
  std::vector<Bjqx_TxView*> editors;
  for (QDialog* dialog : form.findChildren<QDialog*>())
    if (auto* editor = dynamic_cast<Bjqx_TxView*>(dialog); editor && editor->isVisible()) editors.push_back(editor);
  return editors;
}

}  // namespace

TEST(CurveBatchCommandsGuiTest, BatchButtonRefusesAndThenOpensOnce) {
  ShownForm shown;
  // Each case builds its members, calls the batch command, and expects either exactly one refusal
  // with the given text or the open dialog. The cases are no members, one member with 9 areas, and
  // two members whose curve names differ only by a trailing space; those two names count as
  // different curves.
  struct Case {
    int members, areas;
    const char* secondCurve;
    const char* message;  // nullptr: the dialog opens
  } cases[] = {
      {0, 0, "", "构件数量太少！"},
      {1, 9, "", "测区数量太少！"},
      {2, 5, "国家统一新版 ", "批构件中存在不同的规程曲线！"},
      {2, 5, "国家统一新版", nullptr},
  };
  for (const Case& c : cases) {
    ResetAllRecords();
    // Only the member at index 1 gets secondCurve; with zero or one member it is never used.
    for (int i = 0; i < c.members; ++i) SetMember(i, i == 1 ? c.secondCurve : "国家统一新版", c.areas);
    // Clearing the host keeps the messages of earlier cases out of the count.
    shown.host.clear();
    shown.form->OnBatchProcess();
    if (c.message) {
      ASSERT_EQ(shown.host.messages().size(), 1u) << c.message;
      EXPECT_EQ(shown.host.messages()[0].text, c.message);
      EXPECT_EQ(shown.host.messages()[0].caption, "批量处理");
      EXPECT_EQ(shown.form->m_bBatchDialogOpen, 0);
    } else {
      EXPECT_TRUE(shown.host.messages().empty());
      ASSERT_EQ(shown.form->m_bBatchDialogOpen, 1);
      PclView* dialog = shown.form->m_pBatchDialog;
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(dialog->m_listMembers->rowCount(), 2);
      // A second call while the dialog is open must leave the same dialog in place rather than
      // open another.
      shown.form->OnBatchProcess();  // once at a time
      EXPECT_EQ(shown.form->m_pBatchDialog, dialog);
      dialog->OnCloseButton();
      // Lets the close request finish before the open flag is checked.
      QApplication::processEvents();
      EXPECT_EQ(shown.form->m_bBatchDialogOpen, 0);
    }
  }
}

TEST(CurveBatchCommandsGuiTest, TheFormShowsTheNewValuesAfterTheEditorsOk) {
  ShownForm shown;
  LoadShippedTables();
  SetMember(0, "国家统一新版", 3);
  State().m_nCurMember = 0;
  shown.form->ComputeAllMembers();
  shown.Grab();
  auto* minimum = platform::GetDlgItemAs<QLineEdit>(shown.form.get(), IDC_STRENGTH_MIN);
  auto* curve = platform::GetDlgItemAs<QComboBox>(shown.form.get(), IDC_CURVE);
  // The minimum must differ from 33.0 beforehand, so the final check proves that the editor's OK
  // changed it.
  ASSERT_NE(minimum->text(), QStringLiteral("33.0"));

  shown.form->OnEditCurve();
  ASSERT_EQ(shown.form->m_bCurveDialogOpen, 1);
  BjqxView* selection = shown.form->m_pCurveDialog;
  // OK in the selection dialog closes it and opens the table editor as a child of the form.
  platform::GetDlgItemAs<QPushButton>(selection, res::kBjqxOk)->click();
  QApplication::processEvents();
  EXPECT_EQ(shown.form->m_bCurveDialogOpen, 0);
  // The table editor belongs to the form, not to the selection dialog.
  auto editors = TableEditors(*shown.form);
  ASSERT_EQ(editors.size(), 1);
  Bjqx_TxView* editor = editors[0];
  // With A=33, B=0 and C=0, every area's strength is 33 whatever its rebound mean, so the member's
  // minimum must read "33.0".
  editor->m_comboEquation->setCurrentIndex(1);  // A + B·Rm + C·Rm²
  const int ids[] = {res::kBjqxTxEditA, res::kBjqxTxEditB, res::kBjqxTxEditC};
  const char* values[] = {"33", "0", "0"};
  for (int p = 0; p < 3; ++p)
    platform::GetDlgItemAs<QLineEdit>(editor, ids[p])->setText(QString::fromUtf8(values[p]));
  platform::GetDlgItemAs<QPushButton>(editor, res::kBjqxTxOk)->click();
  QApplication::processEvents();
  EXPECT_EQ(MemberInfo[0].strCurve, "方程模板");
  EXPECT_EQ(curve->currentText(), QStringLiteral("方程模板"));
  EXPECT_EQ(minimum->text(), QStringLiteral("33.0"));
  // The editor must be hidden or gone once its OK has been handled.
  EXPECT_TRUE(TableEditors(*shown.form).empty());
}

namespace {

// The size of carbonation gives the member's area count; the other fields are the raw codes and
// the single reading used for every area.
struct MemberSetup {
  const char* curve;
  const char* pumped;
  const char* angle;
  const char* direction;
  const char* reading;
  std::vector<const char*> carbonation;  // one per test area
};

// Calls the plain overload first to set the name, the curve, the count and the defaults, then
// overwrites the codes, the carbonations and all 16 readings of every area.
void SetMember(int i, const MemberSetup& m) {
  SetMember(i, m.curve, static_cast<int>(m.carbonation.size()));
  MemberRaw[i].strPumped = m.pumped;
  MemberRaw[i].strAngle = m.angle;
  MemberRaw[i].strAngleDirection = m.direction;
  for (size_t k = 0; k < m.carbonation.size(); ++k) {
    MemberRaw[i].strCarbonation[k] = m.carbonation[k];
    for (int j = 0; j < 16; ++j) MemberRaw[i].strReadings[16 * k + j] = m.reading;
  }
}

struct Snapshot {
  std::vector<MemberResultRecord> results;
  std::vector<float> cv;
};

// Copies the result record and the coefficient of variation of each member, in index order, up to
// the current member count.
Snapshot TakeSnapshot() {
  Snapshot s;
  for (int i = 0; i < MemberCount(); ++i) {
    s.results.push_back(MemberResult[i]);
    s.cv.push_back(MemberCV[i]);
  }
  return s;
}

}  // namespace

TEST(CurveBatchCommandsGuiTest, TheEditorsOkComputesEveryMemberAsEveryOtherCommandDoes) {
  ShownForm shown;
  LoadShippedTables();
  // Members whose results the earlier computation gives differently: a high
  // strength estimate with its minimum between 20 and 50, an unpumped and a
  // pumped Sichuan member, a Guizhou member at an angle, a carbonation mean
  // that falls between half steps, a Shandong member with its coefficient of
  // variation.
  const MemberSetup members[] = {
      {"国家统一新版", "00", "00", "00", "35", {"1.0", "1.0", "1.0"}},
      {"国家高强度4.5J", "00", "00", "00", "47", {"1.0", "1.5", "1.0", "0.5", "1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
      {"四川高强度", "00", "00", "00", "47", {"1.0", "1.0", "1.0"}},
      {"四川高强度", "01", "00", "00", "45", {"1.0", "1.5", "2.0"}},
      {"贵州曲线", "00", "2D", "01", "38", {"1.0", "1.0", "1.0"}},
      {"国家统一新版", "00", "00", "00", "33", {"1.0", "1.5", "1.5"}},
      {"山东曲线", "01", "1E", "00", "36", {"2.0", "2.0", "2.5"}},
  };
  for (int i = 0; i < static_cast<int>(std::size(members)); ++i) SetMember(i, members[i]);
  State().m_nCurMember = 0;
  shown.form->ComputeAllMembers();
  const Snapshot before = TakeSnapshot();
  // These preconditions make sure member 1 really has its minimum between 20 and 50 and a nonzero
  // estimate, so the comparisons below exercise that case.
  ASSERT_GT(before.results[1].fMin, 20.0f);
  ASSERT_LT(before.results[1].fMin, 50.0f);
  ASSERT_NE(before.results[1].fEstimated, 0.0f);

  shown.form->OnEditCurve();
  platform::GetDlgItemAs<QPushButton>(shown.form->m_pCurveDialog, res::kBjqxOk)->click();
  QApplication::processEvents();
  auto editors = TableEditors(*shown.form);
  ASSERT_EQ(editors.size(), 1);
  editors[0]->m_comboEquation->setCurrentIndex(1);
  const int ids[] = {res::kBjqxTxEditA, res::kBjqxTxEditB, res::kBjqxTxEditC};
  // A=30 with B=C=0 makes member 0's strength 30 in every area, so its minimum must format as
  // "30.0".
  const char* values[] = {"30", "0", "0"};
  for (int p = 0; p < 3; ++p)
    platform::GetDlgItemAs<QLineEdit>(editors[0], ids[p])->setText(QString::fromUtf8(values[p]));
  platform::GetDlgItemAs<QPushButton>(editors[0], res::kBjqxTxOk)->click();
  QApplication::processEvents();
  ASSERT_EQ(MemberInfo[0].strCurve, "方程模板");
  const Snapshot afterOk = TakeSnapshot();

  // The members the editor did not touch keep exactly what they had, and
  // every member holds what the form's computation gives for its data.
  for (int i = 1; i < MemberCount(); ++i) {
    // memcmp compares the whole record byte for byte, which is stricter than comparing floats with
    // ==; for example, it tells -0.0 from 0.0.
    EXPECT_EQ(std::memcmp(&afterOk.results[i], &before.results[i], sizeof(MemberResultRecord)), 0)
        << members[i].curve << " " << before.results[i].fEstimated << " -> " << afterOk.results[i].fEstimated;
    EXPECT_EQ(afterOk.cv[i], before.cv[i]) << i;
  }
  ::ComputeAllMembers();
  const Snapshot recomputed = TakeSnapshot();
  for (int i = 0; i < MemberCount(); ++i)
    EXPECT_EQ(std::memcmp(&afterOk.results[i], &recomputed.results[i], sizeof(MemberResultRecord)), 0) << i;
  EXPECT_EQ(OneDecimalText(afterOk.results[0].fMin), "30.0");
  auto* estimated = platform::GetDlgItemAs<QLineEdit>(shown.form.get(), IDC_STRENGTH_ESTIMATED);
  // The form's estimate field must show member 0's new estimate, formatted the same way.
  EXPECT_EQ(estimated->text().toStdString(), OneDecimalText(afterOk.results[0].fEstimated));
}
